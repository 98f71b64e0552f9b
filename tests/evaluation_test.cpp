// The contract of an evaluation: what the flags select, which entries it writes, what it prints.
#include <cmath>
#include <limits>
#include <set>

#include "tests/support.h"

namespace testbench {
namespace {

// Pins down what an evaluation writes for given flags: which arrays, which entries in them,
// whether a value is added or replaced, and when a warning goes to stderr. The tests share a small
// model of the contract, in which producedBy maps the flags to arrays and isMarked maps an array
// to its entries. They compare real evaluations with that model, often bit for bit. Biases are
// drawn at random from fixed seeds, so a failure can be repeated.
bool isQNode(const Device& device, int node) { return device.nodeNames[node][0] == 'q'; }

// The arrays that a value of the flags must produce.
std::int32_t producedBy(std::int32_t flags) {
  // Just the low four bits count, and a combination other than 1, 3 or 5 gives all four arrays. So
  // 17 acts as 1 and -13 as 3, while 0, 2 and -16 all end up as 15.
  const std::int32_t low = flags & 15;
  return low == 1 || low == 3 || low == 5 ? low : 15;
}

// The order of the checks matters: dQ_dV goes by its map alone, while in the other three arrays
// the diagonal entry of a q-node counts as written whatever the map says. The charges have no map
// here and use the list of branches.
bool isMarked(const Device& device, std::int32_t array, int row, int column) {
  static const std::set<std::string> chargeBranches{
      "[D][DIBAR]",   "[G][GIBAR]",     "[TINT][TEXT]",  "[DI2][B]", "[DI2][DIFIN]",
      "[GI2][B]",     "[GI2][DI2]",     "[GI2][GIFIN]",  "[GI2][S]", "[S][GI2]",
      "[CORE_ID][B]", "[CORE_ID][GI2]", "[CORE_B1][GI2]"};
  if (array == EVAL_DQ_DV) return device.dQ_dV_map[row][column] == '2';
  if (row == column && isQNode(device, row)) return true;
  if (array == EVAL_CURRENT) return device.ptranDC_map[row][column] == '2';
  if (array == EVAL_DI_DV) return device.dI_dV_map[row][column] == '2';
  return chargeBranches.contains(entryName(device, row, column));
}

// Adding anything to a signalling NaN, even 0, changes its bits.
TEST_P(EachDevice, WritesExactlyTheEntriesThatTheMapsMark) {
  constexpr double untouched = std::numeric_limits<double>::signaling_NaN();
  std::mt19937 random(2);
  forEachOrientation([&](int type, int channelMode, int driftMode) {
    const Model model(device, {{"type", type}});
    Instance instance(model);
    const NodeValues bias = workingBias(device, random, type, channelMode, driftMode);
    for (const auto flags : {currentsOnly, currentsAndDI_dV, currentsAndCharges, fullEvaluation}) {
      Outputs outputs(device.nodeCount(), untouched);
      instance.evaluateInto(outputs, bias, flags);
      for (const NamedArray& array : outputArrays) {
        forEachEntry(device, [&](int row, int column) {
          // This works in both directions: a marked entry of a selected array must change even if
          // the value added is 0, and all others must keep their exact bits.
          EXPECT_EQ(!sameBits((outputs.*array.matrix)(row, column), untouched),
                    (flags & array.flag) != 0 && isMarked(device, array.flag, row, column))
              << array.name << entryName(device, row, column) << ", flags " << flags;
        });
      }
    }
  });
}

TEST_P(EachDevice, ASecondCallReplacesChargesAndAddsToTheRest) {
  const Model model(device, optionalEffects);
  Instance instance(model);
  std::mt19937 random(3);
  const NodeValues bias = workingBias(device, random, 1, 1, 1);
  const Outputs once = instance.evaluate(bias);
  Outputs twice = once;
  // The second call starts from the results of the first. A current of 0.3 must become 0.6, but a
  // charge of 2e-12 must stay 2e-12. The tolerance is there because adding onto a non-zero start
  // rounds differently.
  instance.evaluateInto(twice, bias, fullEvaluation);

  for (const NamedArray& array : outputArrays) {
    forEachEntry(device, [&](int row, int column) {
      const double expected =
          (array.flag == EVAL_CHARGE ? 1 : 2) * (once.*array.matrix)(row, column);
      EXPECT_NEAR((twice.*array.matrix)(row, column), expected, 1e-9 * std::abs(expected))
          << array.name << entryName(device, row, column);
    });
  }
}

// Without charges the q-nodes count as 0; filling them with NaN shows that they are not even read.
TEST_P(EachDevice, EveryValueOfTheFlagsAgreesWithTheFullEvaluationBitForBit) {
  std::mt19937 random(4);
  forEachOrientation([&](int type, int channelMode, int driftMode) {
    const Model model(device, optionalEffects + NamedValues{{"type", type}});
    Instance instance(model);
    // 48 values take each pattern of the low four bits three times, with negative flags and with
    // higher bits set as well.
    for (std::int32_t flags = -16; flags < 32; ++flags) {
      const std::int32_t produced = producedBy(flags);
      NodeValues bias = workingBias(device, random, type, channelMode, driftMode);
      NodeValues asSeen = bias;
      for (int node = 0; node < device.nodeCount(); ++node) {
        // The two biases differ only at q-nodes, and only if no charges are produced; otherwise
        // both calls see the same voltages.
        if ((produced & EVAL_CHARGE) != 0 || !isQNode(device, node)) continue;
        bias[node] = NAN;
        asSeen[node] = 0;
      }
      const Outputs full = instance.evaluate(asSeen);
      const Outputs outputs = instance.evaluate(bias, flags);
      for (const NamedArray& array : outputArrays) {
        // An array that was not asked for has nothing to compare with the full evaluation.
        if ((produced & array.flag) == 0) continue;
        EXPECT_TRUE(sameBits((outputs.*array.matrix).entries, (full.*array.matrix).entries))
            << array.name << ", flags " << flags;
      }
    }
  });
}

TEST_P(EachDevice, WarnsOnEveryCallWithChargesAboveBreakdown) {
  const std::string warning = "Warning: voltage applied above breakdown voltage (50.5 V).\n";
  // S is at 1 V, so the voltage that counts is type * (drain - 1). 51.5 V gives exactly 50.5 V,
  // which does not warn yet; 51.6 V gives 50.6 V and does, as does -49.6 V with type -1. The
  // opposite polarity and a NaN stay silent.
  const struct {
    int type;
    double drain;
    bool above;
  } cases[] = {{1, 51.5, false},  {1, 51.6, true}, {1, -80, false},
               {-1, -49.6, true}, {-1, 80, false}, {1, NAN, false}};
  for (const auto& [type, drain, above] : cases) {
    const Model model(device, {{"type", type}, {"VDSBR", 50.5}});
    Instance instance(model);
    for (std::int32_t flags = 0; flags < 16; ++flags) {
      // Capturing around a single call shows that the warning comes once per call and is not held
      // back after the first.
      testing::internal::CaptureStderr();
      instance.evaluate(nodeValuesOf(device, {{"DI2", drain}, {"S", 1}}), flags);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                above && (producedBy(flags) & EVAL_CHARGE) != 0 ? warning : "")
          << drain << " V, flags " << flags;
    }
  }
}

}  // namespace
}  // namespace testbench
