// The device in a solved circuit, and several instances at once.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "testbench/dc_circuit.h"
#include "tests/support.h"

namespace testbench {
namespace {

TEST_P(EachDevice, SolvesToTheReferenceOperatingPoints) {
  std::vector<Words> rows = readLines("tests/data/operating-points.csv", ',');
  rows.erase(rows.begin());  // the header
  ASSERT_EQ(rows.size(), 10);
  for (const Words& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row));
    const auto cell = [&](int column) { return std::stod(row[column]); };
    const Model model(device, {{"type", cell(0)}});
    Instance instance(model);
    const OperatingPoint point = DcCircuit(instance).solve({cell(1), cell(2)}).value();

    EXPECT_NEAR(point.drainCurrent / cell(3), 1, 1e-6);
    EXPECT_NEAR(point.temperatureRise / cell(4), 1, 1e-6);
    ASSERT_EQ(point.probes.has_value(), hasProbes);
    if (!point.probes) continue;
    EXPECT_NEAR(point.probes->vids / cell(5), 1, 1e-6);
    EXPECT_NEAR(point.probes->iids / cell(6), 1, 1e-6);
  }
}

void expectBalances(Instance& instance, Sources sources, const OperatingPoint& point) {
  const Model& model = instance.model();
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-8 * std::abs(b) + 1e-9; };
  const double power = instance.slots()[dissipatedPowerSlot];
  EXPECT_EQ(point.dissipatedPower, power);
  EXPECT_PRED2(near, sources.drain * point.drainCurrent, power);  // the gate draws nothing

  const double ratio = (roomTemperature + point.temperatureRise) / (model.parameter("TR") + 273.15);
  const double thermalResistance =
      model.parameter("RTH") / model.parameter("NCELL") * std::pow(ratio, model.parameter("ATH"));
  EXPECT_PRED2(near, point.temperatureRise, power * thermalResistance);

  if (!point.probes) return;
  const auto at = [&](const char* node) { return point.nodeValues[model.device().node(node)]; };
  EXPECT_PRED2(near, point.probes->vids, std::abs(at("CORE_ID") - at("S")));
}

TEST_P(EachDevice, ConvergesAndBalancesOverTheWholeSweep) {
  for (const NamedValues& parameters :
       {NamedValues{}, NamedValues{{"type", -1}}, NamedValues{{"NCELL", 50}, {"TSCALE", 10}}}) {
    const Model model(device, parameters);
    Instance instance(model);
    const double halfVolt = 0.5 * model.parameter("type");
    for (int gate = 0; gate <= 20; ++gate) {
      DcCircuit circuit(instance);
      for (int drain = 0; drain <= 120; ++drain) {
        const Sources sources{gate * halfVolt, drain * halfVolt};
        SCOPED_TRACE(testing::Message() << testing::PrintToString(parameters) << ": "
                                        << sources.gate << " V, " << sources.drain << " V");
        expectBalances(instance, sources, circuit.solve(sources).value());
      }
    }
  }
}

TEST_P(EachDevice, ALongStepIntoReverseBiasStaysOnTheConductingSolution) {
  const Model model(device);
  Instance instance(model, 77);
  EXPECT_LT(DcCircuit(instance).solve({8, -5}).value().drainCurrent, -0.05);
}

TEST_P(EachDevice, ThreadsThatShareAModelGetTheResultsOfOneThread) {
  constexpr int threadCount = 8;
  const Model model(device, optionalEffects);
  const auto nonZeroEntries = [&](int seed) {
    Instance instance(model, roomTemperature + seed);
    std::mt19937 random(seed);
    std::vector<double> values;
    for (std::int32_t flags = 0; flags < 320; ++flags) {
      const NodeValues bias = workingBias(device, random, 1, seed % 2 == 0 ? 1 : -1, 1);
      const Outputs outputs = instance.evaluate(bias, flags);
      for (const NamedArray& array : outputArrays) {
        std::ranges::copy_if((outputs.*array.matrix).entries, std::back_inserter(values),
                             [](double entry) { return entry != 0; });
      }
    }
    return values;
  };

  std::array<std::vector<double>, threadCount> results;
  std::array<std::thread, threadCount> threads;
  for (int i = 0; i < threadCount; ++i)
    threads[i] = std::thread([&, i] { results[i] = nonZeroEntries(i); });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < threadCount; ++i) EXPECT_TRUE(sameBits(results[i], nonZeroEntries(i))) << i;
}

}  // namespace
}  // namespace testbench
