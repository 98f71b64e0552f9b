// The instance set-up, and what the evaluations do to its record.
#include <algorithm>
#include <cmath>

#include "tests/support.h"

namespace testbench {
namespace {

// Checks the record of numbers that an instance keeps, in which a working slot is paired with a
// saved copy. Set-up fills both, and an evaluation brings working values back from the copies
// before it uses them. A data file lists the pairs with their expected values, and the tests find
// out who writes a slot by filling the record with NaN or a known number first.
struct Slot {
  // Cell 0 is not used. Name and value come together, so a line with more than four cells needs
  // six; without them the expected value is 0.
  explicit Slot(const Words& line)
      : working(std::stoi(line[1])),
        saved(std::stoi(line[2])),
        restoredByAll(line[3] == "all"),
        name(line.size() > 4 ? line[4] : ""),
        value(line.size() > 4 ? std::stod(line[5]) : 0) {}

  int working;
  int saved;
  // If false, only evaluations that produce charges restore the slot.
  bool restoredByAll;
  std::string name;
  double value;
};

// The slots are built from the conditions, so the conditions must stay declared first.
struct RecordData {
  Case conditions = readCases("tests/data/instance-record.txt").at(0);
  std::vector<Slot> slots{conditions.expected.begin(), conditions.expected.end()};

  int slotOf(const std::string& name) const {
    // For an unknown name the search ends at size(), and at() then throws instead of giving a
    // wrong slot.
    return slots.at(std::ranges::find(slots, name, &Slot::name) - slots.begin()).working;
  }
};

TEST_P(EachDevice, SetUpFillsEverySlotAndItsSavedCopy) {
  const RecordData data;
  const Model model(device, data.conditions.parameters);
  Instance instance(model);
  std::vector<double>& record = instance.slots();
  // A slot that set-up skips stays NaN and fails both comparisons below, since NaN equals nothing.
  std::ranges::fill(record, NAN);
  // Taken just before the set-up, so that the one temperature query counted is the one made by
  // this call.
  const Host& host = freshHost();
  instance.setUp(data.conditions.temperature);

  EXPECT_EQ(host.temperatureQueries, 1);
  ASSERT_EQ(data.slots.size(), 114);
  for (const Slot& slot : data.slots) {
    EXPECT_NEAR(record[slot.working], slot.value, 1e-11 * std::abs(slot.value)) << slot.name;
    EXPECT_EQ(record[slot.saved], record[slot.working]) << slot.name;
  }
}

TEST_P(EachDevice, SetUpHandlesSwitchesAndSingularLayouts) {
  // Marks slots that set-up leaves alone: with both bar inductances off, verticalBarLength must
  // still be 7.
  constexpr double earlierContent = 7;
  const RecordData data;
  const auto valueOf = [&](const NamedValues& parameters, const std::string& name) {
    const Model model(device, parameters);
    Instance instance(model);
    std::ranges::fill(instance.slots(), earlierContent);
    instance.setUp(roomTemperature);
    return instance.slots()[data.slotOf(name)];
  };
  // Gives an expected value that is not a number from a table but the result of another set-up,
  // for inputs that must act alike, such as INCGATEBARIND 0.99 and 0.
  const auto asWith = [&](const NamedValues& other, const char* name) {
    return std::pair{name, valueOf(other, name)};
  };
  // The values sit on or next to the points where a switch flips or a layout formula breaks down.
  // The loop counter, for instance, ends at 3 for 3 cells but stops at 1000001 for 1e16.
  const struct {
    NamedValues parameters;
    std::pair<std::string, double> expected;
  } cases[] = {
      {{{"RTHSW", -3}}, {"textGroundResistance", 1e12}},
      {{{"INCGATEBARCAP", 0.99}}, {"gateBarBulkResistance", 240000}},
      {{{"INCDRAINBARCAP", 2}}, {"drainBarBulkCapacitance", 1e-18}},
      {{{"INCGATEBARIND", 0.99}}, asWith({{"INCGATEBARIND", 0}}, "gateFeedInductance")},
      {{{"INCGATEBARIND", 0}}, asWith({}, "drainFeedInductance")},
      {{{"INCGATEBARIND", 0}, {"INCDRAINBARIND", 0}}, {"verticalBarLength", earlierContent}},
      {{{"DSUB", -0.5}}, {"vpdrEffective", 0}},
      {{{"DSUB", 0}}, {"vpdrEffective", 24}},
      {{{"DPCOVERAGE", 1}}, {"coverageFactor", 0}},
      {{{"DPCOVERAGE", 0}}, asWith({{"DPCOVERAGE", 1e-6}}, "coverageFactor")},
      {{{"NGATECON", 1}}, asWith({{"NGATECON", 1.5}}, "gateFingerResistance")},
      {{{"NCELL", 0.1}}, {"feedInductanceGeometricMean", 0}},
      {{{"NCELL", 3}}, {"cellLoopCounter", 3}},
      {{{"NCELL", 1e16}}, {"cellLoopCounter", 1e6 + 1}},
  };
  for (const auto& [parameters, expected] : cases) {
    EXPECT_DOUBLE_EQ(valueOf(parameters, expected.first), expected.second)
        << testing::PrintToString(parameters);
  }
}

TEST_P(EachDevice, EachEvaluationRestoresExactlyItsWorkingValues) {
  const RecordData data;
  const Model model(device, optionalEffects);
  std::mt19937 random(1);
  const NodeValues bias = workingBias(device, random, 1, 1, 1);
  for (const auto flags : {currentsOnly, currentsAndDI_dV, currentsAndCharges, fullEvaluation}) {
    SCOPED_TRACE(flags);
    Instance untouched(model);
    // A copy, taken before the evaluation can change the record.
    const std::vector<double> afterSetUp = untouched.slots();
    const Outputs expected = untouched.evaluate(bias, flags);

    Instance spoiled(model);
    std::vector<double>& record = spoiled.slots();
    // An evaluation that used a working value without restoring it would carry the NaN into its
    // outputs, and the comparison with the untouched instance would fail.
    for (const Slot& slot : data.slots) record[slot.working] = NAN;
    const Outputs outputs = spoiled.evaluate(bias, flags);

    for (const NamedArray& array : outputArrays) {
      EXPECT_EQ((outputs.*array.matrix).entries, (expected.*array.matrix).entries) << array.name;
    }
    EXPECT_EQ(record[dissipatedPowerSlot],
              -outputs.branchCurrent(device.node("TINT"), device.node("TINT")));
    EXPECT_LT(record[surfacePotentialCorrectionSlot], -0.02);  // about -phiT when conducting
    // The evaluation leaves results in these two slots, so they go back to 0 before the record is
    // compared with its state after set-up.
    record[dissipatedPowerSlot] = record[surfacePotentialCorrectionSlot] = 0;
    for (const Slot& slot : data.slots) {
      // Slots that these flags do not restore must still hold the NaN, which shows that nothing
      // more than needed was written.
      const bool restored = slot.restoredByAll || (flags & EVAL_CHARGE) != 0;
      EXPECT_TRUE(sameBits(record[slot.working], restored ? afterSetUp[slot.working] : NAN))
          << slot.name;
      EXPECT_EQ(record[slot.saved], afterSetUp[slot.saved]) << slot.name;
    }
  }
}

}  // namespace
}  // namespace testbench
