// The sweep's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testbench/instance.h"

namespace sweep {

// Volts, for an n-type device.
inline constexpr const char* defaultGateRange = "2:5:0.5";
inline constexpr const char* defaultDrainRange = "0:40:0.5";

struct Arguments {
  std::string library = testbench::builtLibraryPath;
  std::string device = "HVPAFET520";
  double temperature = testbench::roomTemperature;
  std::optional<std::string> gateRange;
  std::optional<std::string> drainRange;
  testbench::NamedValues parameters;
};

// Gives nothing after printing the help. Both functions throw a one-line message on bad input.
std::optional<Arguments> parseArguments(int argc, const char* const* argv);

// The values of "START:STOP:STEP", or the one of "VALUE".
std::vector<double> parseRange(const std::string& option, const std::string& text);

}  // namespace sweep
