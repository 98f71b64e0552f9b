// The sweep program, run as a user runs it.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/support.h"

namespace testbench {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

struct Sweep {
  explicit Sweep(const std::string& arguments) {
    testing::internal::CaptureStderr();
    result = runCommand("'" HVPA_SWEEP_PATH "' " + arguments);
    errors = testing::internal::GetCapturedStderr();
  }

  long rowCount() const { return std::ranges::count(result.output, '\n') - 1; }

  CommandResult result;
  std::string errors;
};

TEST(SweepProgram, PrintsOneRowForEachPoint) {
  const struct {
    const char* arguments;
    long rows;
    const char* pattern;
  } cases[] = {
      {"", 7L * 81, "^gate voltage .V.,[^\n]*,dissipated power .W.\n2,0,0,0,0\n"},
      {"type=-1", 7L * 81, "\n-4,-28,-0.028267063[0-9]*,92.0272"},
      {"--device HVPAFET520_EN --gate 4 --drain 28", 1,
       ",VIDS .V.,IIDS "
       ".A.\n4,28,0.025430028[0-9]*,79.3208[0-9]*,0.712040[0-9]*,3.46031[0-9]*,0.0254293"},
      {"--temperature 320.15 DTA=-20 --gate 4 --drain 28", 1, "\n4,28,0.025430028"},
      {"--gate 4 --drain -0.3:0.3:0.1", 7, "\n4,0,.*\n4,0.3,"},
  };
  for (const auto& [arguments, rows, pattern] : cases) {
    SCOPED_TRACE(arguments);
    const Sweep sweep(arguments);
    EXPECT_EQ(sweep.result.status, 0);
    EXPECT_EQ(sweep.errors, "");
    EXPECT_EQ(sweep.rowCount(), rows);
    EXPECT_THAT(sweep.result.output, testing::ContainsRegex(pattern));
  }
}

TEST(SweepProgram, BadInputGetsOneLineThatNamesIt) {
  const std::pair<const char*, const char*> cases[] = {{"--library none.so", "none.so"},
                                                       {"--device FET", "FET"},
                                                       {"--verbose", "--verbose"},
                                                       {"VTH=1", "VTH"},
                                                       {"VFB", "VFB"},
                                                       {"VFB=1V", "1V"},
                                                       {"VFB=nan", "nan"},
                                                       {"MO=9 type=0.5", "type"},
                                                       {"--temperature -5", "0 K"},
                                                       {"--gate 0:5:0", "0:5:0"},
                                                       {"--gate 0:5:-1", "0:5:-1"},
                                                       {"--drain 0:1:1e-300", "1e-300"},
                                                       {"--drain 0:inf:1", "inf"},
                                                       {"--drain 0:1", "0:1"},
                                                       {">/dev/full", "write"}};
  for (const auto& [arguments, named] : cases) {
    SCOPED_TRACE(arguments);
    const Sweep sweep(arguments);
    EXPECT_EQ(sweep.result.status, 2);
    EXPECT_EQ(sweep.result.output, "");
    EXPECT_THAT(sweep.errors, testing::AllOf(MatchesRegex("error: [^\n]*\n"), HasSubstr(named)));
  }
}

TEST(SweepProgram, WarnsOfDoubtfulValuesAndGoesOn) {
  const std::string point = "--gate 2 --drain 5 ";
  const Sweep sweep(point + "MO=0.7 ETASR=1");
  EXPECT_EQ(sweep.result.status, 0);
  EXPECT_THAT(sweep.errors, MatchesRegex("warning: .*ETASR=1 by 0.005\nwarning: MO=0.7 .*\n"));
  EXPECT_EQ(sweep.rowCount(), 1);
  EXPECT_NE(sweep.result.output, Sweep(point + "MO=0.5").result.output);
}

TEST(SweepProgram, APointThatDoesNotConvergeIsNoResult) {
  const Sweep sweep("--gate 4 --drain 10 KO=0");
  EXPECT_EQ(sweep.result.status, 1);
  EXPECT_EQ(sweep.rowCount(), 0);
  EXPECT_THAT(sweep.errors, HasSubstr("no convergence at V(G) = 4 V, V(D) = 10 V"));
}

}  // namespace
}  // namespace testbench
