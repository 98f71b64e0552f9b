// The parameter declarations and the model record.
#include <algorithm>
#include <array>
#include <cstdint>

#include "tests/support.h"

namespace testbench {
namespace {

// Compares the declared parameters with the table in the documentation, then checks how a model
// record stores them. The table is parsed into the same Parameter type that the device uses, so
// the two lists can be compared item by item. The record is tested through getParamPtr on a plain
// block of words, with a second block that tracks what it should contain.
std::vector<Parameter> documentedParameters() {
  std::vector<Parameter> parameters;
  for (const Words& cells : readLines("docs/parameters.md", '|')) {
    // Skips prose, the header and the separator, since only parameter rows have six cells and
    // begin with a backtick.
    if (cells.size() != 6 || cells[0][0] != '`') continue;
    parameters.push_back({.id = std::stoi(cells[1]),
                          .name = cells[0].substr(1, cells[0].size() - 2),
                          .isInteger = cells[3] == "integer",
                          .defaultValue = std::stod(cells[4]),
                          .range = {}});
    if (cells[5] != "-") parameters.back().range = "from " + cells[5] + " warn";
  }
  // The table may have any order, but the comparison goes by position.
  std::ranges::sort(parameters, {}, &Parameter::id);
  return parameters;
}

TEST_P(EachDevice, DeclaresTheDocumentedParametersInIdOrder) {
  const std::vector<Parameter> documented = documentedParameters();
  ASSERT_EQ(documented.size(), 122);
  ASSERT_EQ(device.parameters.size(), 122);
  for (std::size_t i = 0; i < documented.size(); ++i) {
    EXPECT_TRUE(device.parameters[i] == documented[i]) << documented[i].name;
  }
}

TEST_P(EachDevice, HandsOutEveryParameterInAllThreeGroupsOfModes) {
  // Every bit but the lowest is set, so marking a parameter as given must turn it into 0xFFFFFFFF
  // without touching the other bits.
  constexpr std::uint32_t notGiven = 0xFFFFFFFE;
  alignas(double) std::array<std::uint32_t, 1920 / 4> words{};
  words.fill(notGiven);
  void* place = nullptr;
  const auto call = [&](int id, int mode) {
    // Starts from a non-null address that is no parameter, so a call that leaves the pointer alone
    // is noticed.
    place = &place;
    return device.descriptor->getParamPtr(reinterpret_cast<hvpa::ModelRecord*>(words.data()), id,
                                          mode, &place);
  };

  auto expected = words;
  std::size_t word = 0;
  for (const Parameter& parameter : device.parameters) {
    SCOPED_TRACE(parameter.name);
    // A double starts on an even word. After an integer at word 0 and its flag at word 1, a double
    // takes words 2 and 3 and its flag word 4; another double then skips word 5.
    if (!parameter.isInteger) word += word % 2;
    const void* value = &words.at(word);
    const auto expectInModes = [&](std::initializer_list<int> modes, int result) {
      for (const int mode : modes) {
        EXPECT_EQ(call(parameter.id, mode), result) << mode;
        EXPECT_EQ(place, value) << mode;
      }
      ASSERT_TRUE(words == expected);
    };
    expectInModes({0, 1, 4, 5, 8}, 0);
    // Not given yet, so these modes return 6, but they still hand out the address.
    expectInModes({2, 3, 7, 10, 14}, 6);
    word += parameter.isInteger ? 1 : 2;
    expected.at(word++) |= 1;
    // Mode 6 comes first because it sets the flag, after which modes 2, 3 and 7 succeed.
    expectInModes({6, 2, 3, 7, 0}, 0);
  }

  for (const int id : {1000, 1123, 0, -5}) {
    for (const int mode : {0, 2, 6}) {
      EXPECT_EQ(call(id, mode), 6);
      EXPECT_EQ(place, nullptr);
    }
  }
}

TEST_P(EachDevice, PolarityOverwritesFourGivenExponents) {
  const struct {
    const char* name;
    double nType, other;
  } exponents[] = {
      {"ETASR", 0.005, 0.5}, {"ETAPH", 1.35, 3.75}, {"NUEXP", 5.25, 3.23}, {"ETASAT", 1.1, 0.86}};
  for (const auto& [name, nType, other] : exponents) {
    // Type 0 belongs with -1: ETASR becomes 0.005 for type 1 and 0.5 for both others, and the
    // given 9 is lost each time.
    for (const int type : {1, 0, -1}) {
      const Model model(device, {{"type", type}, {name, 9}});
      EXPECT_EQ(model.parameter(name), type == 1 ? nType : other) << name << ' ' << type;
    }
  }
}

}  // namespace
}  // namespace testbench
