// Loading the library: its symbols, its installers and its answer to the host's query.
#include <gmock/gmock.h>

#include <sstream>

#include "tests/support.h"

namespace testbench {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

Words dynamicSymbols(const std::string& option) {
  const auto [status, output] =
      runCommand("nm -D -j --without-symbol-versions " + option + " '" + builtLibraryPath + "'");
  EXPECT_EQ(status, 0);
  Words names;
  std::istringstream lines(output);
  for (std::string name; lines >> name;) names.push_back(name);
  return names;
}

TEST(Symbols, SeventeenNamesAreExported) {
  Words expected{"sim_query_info"};
  for (const std::string device : {"HVPAFET520", "HVPAFET520_EN"}) {
    expected.push_back("boot_" + device);
    for (const char* suffix : {"_device", "_Descriptor", "_overrides", "_defineParameters",
                               "_getParamPtr", "_dcopLoad", "_deviceNoise"}) {
      expected.push_back(device + suffix);
    }
  }
  EXPECT_THAT(dynamicSymbols("--defined-only"), testing::UnorderedElementsAreArray(expected));
}

TEST(Symbols, NothingImportedAllocatesLocksThrowsOrRunsAtUnload) {
  const Words imported = dynamicSymbols("--undefined-only");
  EXPECT_THAT(imported, testing::Contains("load_ksim_devices"));
  EXPECT_THAT(imported, testing::Each(testing::Not(testing::ContainsRegex(
                            "^_Zn[wa]|alloc$|pthread|cxa_guard|throw|personality|atexit"))));
}

TEST(Registration, BothDevicesBootOnceWhetherOrNotTheHostTakesThem) {
  const std::set<std::string> refusals[] = {
      {}, {"HVPAFET520"}, {"HVPAFET520_EN"}, {"HVPAFET520", "HVPAFET520_EN"}};
  for (const auto& refused : refusals) {
    SCOPED_TRACE(testing::PrintToString(refused));
    Host& host = freshHost();
    host.refusedDevices = refused;
    const SharedObject object(builtLibraryPath);
    ASSERT_THAT(host.installers, ElementsAre(object.symbol("HVPAFET520_device"),
                                             object.symbol("HVPAFET520_EN_device")));
    EXPECT_STREQ(host.installers[0]->deviceName, "HVPAFET520");
    EXPECT_STREQ(host.installers[1]->deviceName, "HVPAFET520_EN");
    EXPECT_TRUE(host.descriptors.empty());

    EXPECT_EQ(host.installers[1]->install(), refused.empty() ? 0 : 1);
    EXPECT_EQ(host.installers[0]->install(), 0);
    EXPECT_THAT(host.descriptors, ElementsAre(object.symbol("HVPAFET520_Descriptor"),
                                              object.symbol("HVPAFET520_EN_Descriptor")));
    EXPECT_EQ(host.malformedCalls, 0);
  }
}

TEST(Registration, OnlyTheExactKeyListsTheDevices) {
  const SharedObject object(builtLibraryPath);
  const auto query =
      reinterpret_cast<int (*)(const char*, const void**)>(object.symbol("sim_query_info"));

  const void* answer = nullptr;
  ASSERT_EQ(query("deviceNames", &answer), 0);
  const auto* names = static_cast<const char* const*>(answer);
  EXPECT_STREQ(names[0], "HVPAFET520");
  EXPECT_STREQ(names[1], "HVPAFET520_EN");
  EXPECT_EQ(names[2], nullptr);

  for (const char* key : {"", "deviceName", "deviceNames2", "devicenames"}) {
    answer = names;
    EXPECT_EQ(query(key, &answer), 1) << key;
    EXPECT_EQ(answer, nullptr) << key;
  }
}

TEST(StandInHost, ErrorsNameWhatIsUnknown) {
  const auto names = [](const char* what) {
    return ThrowsMessage<std::runtime_error>(HasSubstr(what));
  };
  const Library library;
  const Device& device = library.device("HVPAFET520");
  EXPECT_THAT([] { Library("missing.so"); }, names("'missing.so'"));
  EXPECT_THAT([&] { library.device("HVPAFET"); }, names("'HVPAFET'"));
  EXPECT_THAT([&] { device.parameter("VTH"); }, names("'VTH'"));
  EXPECT_THAT([&] { device.node("VIDS"); }, names("'VIDS'"));
}

}  // namespace
}  // namespace testbench
