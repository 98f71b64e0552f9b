// The device in a solved circuit, and several instances at once.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "testbench/dc_circuit.h"
#include "tests/support.h"

namespace testbench {
namespace {

// Solves the device in a DC circuit and holds the results against reference figures, against the
// circuit's own power and heat balance, and against each other. A test builds a Model, an Instance
// on it and a DcCircuit on that instance. Solving leaves the dissipated power in the instance's
// record, where the balance check reads it, so that check has to follow its solve directly. Two
// circuits can take turns on one instance, while threads get an instance each and share the model.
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

    // Dividing by the reference makes 1e-6 a relative tolerance: a current of 2 A may be off by 2
    // uA. A reference of 0 could not pass.
    EXPECT_NEAR(point.drainCurrent / cell(3), 1, 1e-6);
    EXPECT_NEAR(point.temperatureRise / cell(4), 1, 1e-6);
    ASSERT_EQ(point.probes.has_value(), hasProbes);
    if (!point.probes) continue;
    EXPECT_NEAR(point.probes->vids / cell(5), 1, 1e-6);
    EXPECT_NEAR(point.probes->iids / cell(6), 1, 1e-6);
  }
}

// Call this right after the solve that gave the point, since the power comes from the slot that
// the instance's last evaluation filled. Source voltage times current must give that power, and
// power times thermal resistance must give the temperature rise.
void expectBalances(Instance& instance, Sources sources, const OperatingPoint& point) {
  const Model& model = instance.model();
  // The tolerance scales with the second argument; the added 1e-9 keeps values near 0 from having
  // to match almost exactly.
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-8 * std::abs(b) + 1e-9; };
  const double power = instance.slots()[dissipatedPowerSlot];
  EXPECT_EQ(point.dissipatedPower, power);
  EXPECT_PRED2(near, sources.drain * point.drainCurrent, power);  // the gate draws nothing

  // TR is in degrees Celsius and the room temperature in kelvin, hence the 273.15. Cells share the
  // heat, so NCELL 50 leaves a fiftieth of RTH before the temperature factor.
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
    // The sign of type mirrors the sweep: gate 4 and drain 10 mean 2 V and 5 V for type 1, but -2
    // V and -5 V for type -1. It is read from the model because not every parameter set names it.
    const double halfVolt = 0.5 * model.parameter("type");
    for (int gate = 0; gate <= 20; ++gate) {
      // One circuit follows the drain from 0 to 60 V, and the next gate voltage starts with a new
      // one.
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
  // A new circuit goes to -5 V without any solve in between. The bound lies clearly below 0, so a
  // solution with almost no current fails.
  EXPECT_LT(DcCircuit(instance).solve({8, -5}).value().drainCurrent, -0.05);
}

// On the forward side a second solution carries a thousandth of the current or less.
TEST_P(EachDevice, AForwardDrainGivesTheConductingSolutionOrNoneInAnyOrder) {
  const struct {
    double type, cells, temperature, gate;
    int lastVolt;  // the conducting solution ends before the next
  } cases[] = {{1, 1, roomTemperature, 5, 8},
               {1, 1, roomTemperature, 4, 6},
               {1, 300, 233, 3.5, 7},
               {-1, 1, 398, 3.5, 3}};
  for (const auto& curve : cases) {
    const Model model(device, {{"type", curve.type}, {"NCELL", curve.cells}});
    Instance instance(model, curve.temperature);
    DcCircuit swept(instance);
    swept.solve({curve.type * 3, curve.type * -2}).value();  // another curve before this one
    // The order mixes long jumps, sign changes and failures. With lastVolt 6, the first two
    // voltages have no solution, yet 4 V must still solve after them, and the closing 7 V must
    // fail although 6 V was solved just before.
    for (const double volts : {8.0, 7.0, 4.0, 2.3, -28.0, 0.7, 3.0, 6.0, 7.0}) {
      const Sources sources{curve.type * curve.gate, curve.type * -volts};
      SCOPED_TRACE(testing::Message() << sources.gate << " V, " << sources.drain << " V");
      const auto point = swept.solve(sources);
      const auto alone = DcCircuit(instance).solve(sources);
      ASSERT_EQ(point.has_value(), volts <= curve.lastVolt);
      ASSERT_EQ(alone.has_value(), point.has_value());
      if (!point) continue;
      // Exact equality, because the path to a point must not show even in the last bit.
      EXPECT_EQ(point->drainCurrent, alone->drainCurrent);
      // The floor grows with the device, 5 mA for one cell and 1.5 A for 300, and so tells the
      // conducting solution from the weak one.
      EXPECT_GT(std::abs(point->drainCurrent), 5e-3 * curve.cells);
    }
  }
}

// Below threshold the currents come close to their own rounding.
TEST_P(EachDevice, TransferCurvesRiseFromTheOffStateAtAnySizeAndWithoutGmin) {
  const struct {
    NamedValues parameters;
    double temperature, drain;
  } cases[] = {{{{"NCELL", 2000}, {"LGF", 1e-3}}, roomTemperature, 28},
               {{{"NCELL", 2000}, {"LGF", 1e-3}, {"type", -1}}, 233, 60},
               {{{"NCELL", 20}, {"GMIN", 0}}, 233, 28},
               {{{"NCELL", 100}, {"GMIN", 0}, {"type", -1}}, roomTemperature, 5}};
  for (const auto& [parameters, temperature, drain] : cases) {
    const Model model(device, parameters);
    const double type = model.parameter("type");
    Instance instance(model, temperature);
    DcCircuit circuit(instance);
    // Lets the first gate voltage pass with any finite current, while a NaN still fails.
    double previous = -HUGE_VAL;
    for (const double gate : {0.0, 0.8, 1.6, 2.4, 4.0}) {
      SCOPED_TRACE(testing::Message()
                   << testing::PrintToString(parameters) << ", " << gate << " V");
      // For type -1 both sources and the current change sign; multiplying by type again makes the
      // current rise with the gate in either case.
      const double current = type * circuit.solve({type * gate, type * drain}).value().drainCurrent;
      EXPECT_GT(current, previous);
      previous = current;
    }
  }
}

TEST_P(EachDevice, ThreadsThatShareAModelGetTheResultsOfOneThread) {
  constexpr int threadCount = 8;
  const Model model(device, optionalEffects);
  // The seed fixes the temperature, the biases and the channel direction, so a second call with
  // the same seed must repeat the same numbers. The instance and the generator are local, which
  // leaves the model and its device as what the threads share.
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
  // The index is captured by value because the loop changes it while threads run. Each thread
  // writes its own element of results, so no lock is needed.
  for (int i = 0; i < threadCount; ++i)
    threads[i] = std::thread([&, i] { results[i] = nonZeroEntries(i); });
  for (std::thread& thread : threads) thread.join();
  // The comparison runs are made here one after another, once every thread has been joined.
  for (int i = 0; i < threadCount; ++i) EXPECT_TRUE(sameBits(results[i], nonZeroEntries(i))) << i;
}

}  // namespace
}  // namespace testbench
