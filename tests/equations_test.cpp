// The values of the currents and charges, and their derivatives.
#include <algorithm>
#include <cmath>

#include "tests/support.h"

namespace testbench {
namespace {

TEST_P(EachDevice, MatchesTheReferenceFigures) {
  const std::vector<Case> cases = readCases("tests/data/evaluations.txt");
  ASSERT_EQ(cases.size(), 9);
  for (Case reference : cases) {
    SCOPED_TRACE(reference.name);
    std::erase_if(reference.nodes, [&](const auto& node) { return lacks(node.first); });
    const Model model(device, reference.parameters);
    Outputs outputs =
        Instance(model, reference.temperature).evaluate(nodeValuesOf(device, reference.nodes));

    for (const Words& line : reference.expected) {
      if (lacks(line[1])) continue;
      Matrix& matrix = line[0] == "current" ? outputs.branchCurrent : outputs.branchCharge;
      double& entry = matrix.entries[device.node(line[1]) * matrix.size + device.node(line[2])];
      const double expected = std::stod(line[3]);
      EXPECT_NEAR(entry, expected, 1e-9 * std::abs(expected)) << testing::PrintToString(line);
      entry = 0;
    }
    if (reference.name == "whole-network") {  // lists every entry, so none may be left
      const Matrix cleared(device.nodeCount(), 0);
      EXPECT_EQ(outputs.branchCurrent.entries, cleared.entries);
      EXPECT_EQ(outputs.branchCharge.entries, cleared.entries);
    }
  }
}

// The size of the terms that a node's net value is summed from, which sets its rounding error.
double termSize(const Matrix& branches, const Matrix& jacobian, const NodeValues& bias, int node) {
  double size = 0;
  for (int other = 0; other < branches.size; ++other) {
    size += std::abs(branches(node, other)) + std::abs(branches(other, node)) +
            std::abs(jacobian(node, other) * bias[other]);
  }
  return size;
}

void expectExactJacobians(Instance& instance, const NodeValues& bias) {
  constexpr double step = 2e-5;
  const Device& device = instance.model().device();
  const Outputs exact = instance.evaluate(bias);

  for (int column = 0; column < device.nodeCount(); ++column) {
    const auto shifted = [&](double steps) {
      NodeValues values = bias;
      values[column] += steps * step;
      return instance.evaluate(values, currentsAndCharges);
    };
    const std::array around{shifted(-2), shifted(-1), shifted(1), shifted(2)};

    const auto check = [&](const char* name, Matrix Outputs::*branches, const Matrix& jacobian,
                           double noise) {
      for (int row = 0; row < device.nodeCount(); ++row) {
        const auto net = [&](int i) { return (around[i].*branches).netAt(row); };
        const double difference = (8 * (net(2) - net(1)) - (net(3) - net(0))) / (12 * step);
        const double rounding =
            (2e-14 * termSize(exact.*branches, jacobian, bias, row) + noise) / step;
        EXPECT_NEAR(jacobian(row, column), difference, 1e-7 * std::abs(difference) + rounding)
            << name << entryName(device, row, column);
      }
    };
    // However small a value is, it is off by the last bit of some volts, on ohms or on 100 fF.
    check("dI_dV", &Outputs::branchCurrent, exact.dI_dV, 5e-15);
    check("dQ_dV", &Outputs::branchCharge, exact.dQ_dV, 1e-28);
  }
}

TEST_P(EachDevice, JacobiansMatchCentralDifferences) {
  // Between them these take every branch that a parameter selects, and reach the held limits.
  const NamedValues variants[] = {{},
                                  {{"THESATG", -0.1}, {"NSAT", -0.2}, {"MEXP", 5}},
                                  {{"DSUB", 0}, {"VDEP", 0}, {"ETAMOB", 0}},
                                  {{"DSUB", -1}, {"ALP", 0.3}, {"THESR", 0.5}},
                                  {{"DTA", 400}},
                                  {{"DTA", -600}, {"THESAT", 0.1}}};
  std::mt19937 random(5);
  for (const NamedValues& variant : variants) {
    SCOPED_TRACE(testing::PrintToString(variant));
    forEachOrientation([&](int type, int channelMode, int driftMode) {
      const Model model(device, optionalEffects + variant + NamedValues{{"type", type}});
      Instance instance(model);
      for (int i = 0; i < 3; ++i) {
        expectExactJacobians(instance, workingBias(device, random, type, channelMode, driftMode));
      }
    });
  }
}

// A solver's first guess: every difference is exactly 0, on the seam between the orientations.
TEST_P(EachDevice, ConductancesAtZeroVoltageAreTheirLimits) {
  const Model model(device);
  Instance instance(model);
  const auto conductances = [&](double step) {
    return instance
        .evaluate(nodeValuesOf(device, {{"GI2", 5}, {"CORE_ID", step}, {"DI2", 2 * step}}))
        .dI_dV;
  };
  const Matrix atZero = conductances(0);
  const int row = device.node("CORE_ID");
  for (const double step : {1e-8, -1e-8}) {
    for (const int column : {device.node("S"), row, device.node("DI2")}) {
      EXPECT_NEAR(conductances(step)(row, column) / atZero(row, column), 1, 1e-5) << column;
    }
  }
}

}  // namespace
}  // namespace testbench
