// What HVPAFET520_EN adds to HVPAFET520.
#include <cmath>

#include "tests/support.h"

namespace testbench {
namespace {

TEST(Probes, LeaveEverySharedEntryAndWorkingValueAsItIs) {
  const Library library;
  const Device& base = library.device("HVPAFET520");
  const Device& en = library.device("HVPAFET520_EN");
  std::vector<int> enIndex;
  for (const std::string& node : base.nodeNames) enIndex.push_back(en.node(node));

  forEachOrientation([&](int type, int channelMode, int driftMode) {
    const NamedValues parameters = optionalEffects + NamedValues{{"type", type}};
    const Model baseModel(base, parameters);
    const Model enModel(en, parameters);
    Instance baseInstance(baseModel);
    Instance enInstance(enModel);
    for (std::int32_t flags = 0; flags < 16; ++flags) {
      const auto evaluate = [&](Instance& instance) {
        std::mt19937 random(flags);
        const Device& device = instance.model().device();
        return instance.evaluate(workingBias(device, random, type, channelMode, driftMode), flags);
      };
      const Outputs expected = evaluate(baseInstance);
      const Outputs outputs = evaluate(enInstance);

      EXPECT_TRUE(sameBits(enInstance.slots(), baseInstance.slots())) << flags;
      for (const NamedArray& array : outputArrays) {
        forEachEntry(base, [&](int row, int column) {
          EXPECT_TRUE(sameBits((outputs.*array.matrix)(enIndex[row], enIndex[column]),
                               (expected.*array.matrix)(row, column)))
              << array.name << entryName(base, row, column) << ", flags " << flags;
        });
      }
    }
  });
}

TEST(Probes, ReportTheChannelInItsOwnOrientation) {
  const Library library;
  const Device& device = library.device("HVPAFET520_EN");
  const int source = device.node("S");
  const int drain = device.node("CORE_ID");
  const int bulk = device.node("CORE_B1");
  const int vids = device.node("_VIDSGND");
  const int iids = device.node("IIDS");
  const int displacement = device.node("q235");

  for (const int type : {1, -1}) {
    const Model model(device, {{"type", type}, {"PART", 0.4}});  // unequal charges at the ends
    for (const double voltage : {6.0, -6.0, 0.0}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", " << voltage << " V");
      const Outputs outputs = Instance(model).evaluate(
          nodeValuesOf(device, {{"GI2", 5 * type},
                                {voltage >= 0 ? "CORE_ID" : "S", std::abs(voltage) * type},
                                {"IIDS", NAN}}));
      const Matrix& current = outputs.branchCurrent;
      const int mode = voltage >= 0 ? 1 : -1;

      EXPECT_EQ(current(vids, vids), std::abs(voltage));
      EXPECT_EQ(outputs.dI_dV(vids, drain), type * mode);
      EXPECT_EQ(outputs.dI_dV(vids, source), -type * mode);

      const double intoIids = -current(iids, iids);
      EXPECT_EQ(intoIids * type > 0, voltage != 0);
      EXPECT_EQ(intoIids, mode * current(drain, source) + current(mode > 0 ? drain : source, bulk));
      EXPECT_EQ(outputs.branchCharge(displacement, displacement),
                outputs.branchCharge(drain, device.node("GI2")));
    }
  }
}

}  // namespace
}  // namespace testbench
