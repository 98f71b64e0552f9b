// The points where the plain formulas fail, and the absurd biases that a solver tries.
#include <algorithm>
#include <cmath>

#include "tests/support.h"

namespace testbench {
namespace {

const NamedValues noWarnings{{"VDSBR", 1e9}};

bool allFinite(const Outputs& outputs) {
  return std::ranges::all_of(outputArrays, [&](const NamedArray& array) {
    return std::ranges::all_of((outputs.*array.matrix).entries,
                               [](double entry) { return std::isfinite(entry); });
  });
}

// Half of the values are of full size, a tenth exactly 0, the rest anywhere down to millivolts.
void expectFiniteUpTo(double volts, int samples, const Model& model, std::mt19937& random) {
  const Device& device = model.device();
  Instance instance(model);
  NodeValues bias(device.nodeCount());
  for (int i = 0; i < samples; ++i) {
    for (double& value : bias) {
      const double kind = between(random, 0, 1);
      const double size = kind < 0.5 ? 1 : kind < 0.6 ? 0 : std::pow(10, between(random, -6, 0));
      value = size * between(random, -volts, volts);
    }
    bias[device.node("TINT")] = between(random, -500, 2000);
    ASSERT_TRUE(allFinite(instance.evaluate(bias))) << testing::PrintToString(bias);
  }
}

TEST_P(EachDevice, IsFiniteUpToAKilovolt) {
  std::mt19937 random(6);
  for (const NamedValues& parameters :
       {NamedValues{},
        optionalEffects,
        {{"MEXP", 200}, {"PSAT", 400}, {"NU", 300}, {"THESAT", 50}}}) {
    for (const int type : {1, -1}) {
      SCOPED_TRACE(testing::PrintToString(parameters) + ", type " + std::to_string(type));
      const Model model(device, parameters + noWarnings + NamedValues{{"type", type}});
      expectFiniteUpTo(1000, 5000, model, random);
    }
  }
}

// Here rounding takes the voltage that is left until pinch-off to 0 and below.
TEST_P(EachDevice, IsFiniteUpToAMegavolt) {
  std::mt19937 random(8);
  expectFiniteUpTo(1e6, 5000, Model(device, noWarnings), random);
}

TEST_P(EachDevice, IsFiniteWithAnyParameterOnABound) {
  std::mt19937 random(7);
  testing::internal::CaptureStderr();  // VDSBR has a bound too
  for (const Parameter& parameter : device.parameters) {
    if (parameter.name == "TR" || parameter.name == "KO") continue;  // 0 K, or no body at all
    const auto [lower, upper] = boundsOf(parameter);
    for (const double bound : {lower, upper}) {
      if (std::isinf(bound)) continue;
      for (const int type : {1, -1}) {
        SCOPED_TRACE(testing::Message() << parameter.name << " " << bound << ", type " << type);
        const Model model(device,
                          noWarnings + NamedValues{{"type", type}, {parameter.name, bound}});
        expectFiniteUpTo(100, 150, model, random);
      }
    }
  }
  testing::internal::GetCapturedStderr();
}

const NamedValues saturated{{"GI2", 5}, {"CORE_ID", 6}, {"DI2", 20}, {"TINT", 10}};

TEST_P(EachDevice, SingularPointsTakeTheValueOfTheirNeighbours) {
  const struct {
    NamedValues singular, neighbour;
  } cases[] = {
      {{{"BET", 0}}, {{"BET", 1e-30}}},
      {{{"ETAMOB", 0}}, {{"ETAMOB", 1e-40}}},
      {{{"MEXP", 1e9}, {"PSAT", 1e9}}, {{"MEXP", 100}, {"PSAT", 100}}},
      {{{"type", -1}, {"NU", 1e9}}, {{"type", -1}, {"NU", 300}}},
      {{{"DTA", -1000}}, {{"DTA", 20 - roomTemperature - 10}}},
  };
  for (const auto& [singular, neighbour] : cases) {
    SCOPED_TRACE(testing::PrintToString(singular));
    const auto evaluate = [&](const NamedValues& parameters) {
      const Model model(device, parameters);
      return Instance(model).evaluate(nodeValuesOf(device, saturated));
    };
    const Outputs outputs = evaluate(singular);
    const Outputs expected = evaluate(neighbour);
    for (const auto matrix : {&Outputs::branchCurrent, &Outputs::branchCharge}) {
      forEachEntry(device, [&](int row, int column) {
        const double entry = (expected.*matrix)(row, column);
        EXPECT_NEAR((outputs.*matrix)(row, column), entry, 1e-9 * std::abs(entry) + 1e-28)
            << entryName(device, row, column);
      });
    }
  }
}

TEST_P(EachDevice, CurrentsStayRightWhereALimitHolds) {
  const auto current = [&](const char* from, const char* to, const NamedValues& parameters,
                           const NamedValues& nodes) {
    const Model model(device, parameters);
    return Instance(model)
        .evaluate(nodeValuesOf(device, saturated + nodes))
        .branchCurrent(device.node(from), device.node(to));
  };

  // A thousandth of the channel is left.
  EXPECT_NEAR(
      current("CORE_ID", "S", {{"ALP", 0.3}}, {}) / current("CORE_ID", "S", {{"ALP", 1e-8}}, {}),
      1000, 1e-3);

  // With B at 0 V it hardly matters whether the pinch voltage counts from the substrate.
  EXPECT_NEAR(current("DI2", "CORE_ID", {{"DSUB", 0}}, {}) / current("DI2", "CORE_ID", {}, {}), 1,
              1e-4);

  // Far below the substrate nothing is depleted, and the region is the plain resistor.
  const NamedValues belowSubstrate{{"B", 40}};
  const NamedValues farPinchOff{{"DSUB", 0}, {"VPDR", 1e7}};
  EXPECT_NEAR(current("DI2", "CORE_ID", farPinchOff, belowSubstrate) /
                  current("DI2", "CORE_ID", {{"DSUB", -1}}, belowSubstrate),
              1, 1e-6);

  // The current has no step where the low end alone passes VSUB below the substrate.
  const NamedValues plainLowEnd{{"DSUB", 0}, {"VDEP", 0}, {"TR", 37}};  // TR is the device's own
  EXPECT_NEAR(current("DI2", "CORE_ID", plainLowEnd, {{"B", 6.6 + 1e-6}}) /
                  current("DI2", "CORE_ID", plainLowEnd, {{"B", 6.6 - 1e-6}}),
              1, 1e-6);

  // Only differences count, also where the pinch voltage is below ground and takes its other form.
  NamedValues lowered{{"GI2", 5}, {"CORE_ID", 6}, {"DI2", 20}, {"S", 0}, {"CORE_B1", 0}, {"B", 0}};
  for (auto& node : lowered) node.second -= 30;
  EXPECT_NEAR(current("DI2", "CORE_ID", {}, lowered) / current("DI2", "CORE_ID", {}, {}), 1, 1e-9);
}

TEST_P(EachDevice, NoLimitSwallowsANaN) {
  const Model model(device);
  Instance instance(model);
  for (const char* node : {"TINT", "GI2", "S", "CORE_ID", "CORE_B1", "DI2", "B"}) {
    const Outputs outputs =
        instance.evaluate(nodeValuesOf(device, saturated + NamedValues{{node, NAN}}));
    EXPECT_TRUE(std::isnan(outputs.branchCurrent(device.node("DI2"), device.node("CORE_ID"))))
        << node;
    EXPECT_TRUE(std::isnan(outputs.branchCharge(device.node("DI2"), device.node("B")))) << node;
  }
}

}  // namespace
}  // namespace testbench
