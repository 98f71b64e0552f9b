/*
 * Turns the command line into Arguments, and a range text into the list of voltages to sweep.
 * CLI11 collects the texts, then parseNumber applies one strict rule to temperatures, parameter
 * values and range bounds. parseArguments leaves the ranges as text, so their errors surface only
 * when parseRange is called. Bad input leaves as an exception, while a help request returns an
 * empty optional.
 */
#include "sweep/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace sweep {
namespace {

double parseNumber(const std::string& what, const std::string& text) {
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // On empty text strtod stops at the terminator, which would pass the second test, so emptiness
  // is checked first. '1.5V' fails on the leftover V, and '1e999' overflows to infinity and fails
  // the last test.
  if (text.empty() || *end != '\0' || !std::isfinite(number)) {
    throw std::runtime_error(what + ": '" + text + "' is not a finite number");
  }
  return number;
}

std::pair<std::string, double> parseAssignment(const std::string& text) {
  // Splits at the first '=', so in 'A=1=2' the value is '1=2', which parseNumber rejects.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) throw std::runtime_error("'" + text + "' is not NAME=VALUE");
  const std::string name = text.substr(0, equals);
  return {name, parseNumber(name, text.substr(equals + 1))};
}

}  // namespace

std::optional<Arguments> parseArguments(int argc, const char* const* argv) {
  Arguments arguments;
  std::optional<std::string> temperature;
  std::vector<std::string> assignments;

  CLI::App app("Prints the transistor's DC output characteristics, with self-heating, as CSV.");
  app.add_option("--library", arguments.library, "The device library (default: the one built here)")
      ->type_name("FILE");
  app.add_option("--device", arguments.device, "HVPAFET520, or HVPAFET520_EN with its two outputs")
      ->type_name("NAME")
      ->capture_default_str();
  app.add_option("--temperature", temperature, "The circuit temperature")
      ->type_name("KELVIN")
      ->default_val(arguments.temperature);
  app.add_option("--gate", arguments.gateRange, "The gate voltages")
      ->type_name("RANGE")
      ->default_str(defaultGateRange);
  app.add_option("--drain", arguments.drainRange, "The drain voltages")
      ->type_name("RANGE")
      ->default_str(defaultDrainRange);
  app.add_option("parameters", assignments, "Model parameters; docs/parameters.md lists them")
      ->type_name("NAME=VALUE");
  app.footer(
      "A RANGE is START:STOP:STEP or a single value, in volts. With type=-1 the default ranges\n"
      "are mirrored. Exit status: 0 if all went well, 1 if a point did not converge, 2 on errors.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    app.exit(help);
    return std::nullopt;
  }

  if (temperature) arguments.temperature = parseNumber("--temperature", *temperature);
  if (arguments.temperature <= 0) throw std::runtime_error("--temperature must be above 0 K");
  // Keeps the order given, and keeps both entries if a name is repeated.
  for (const std::string& text : assignments) arguments.parameters.push_back(parseAssignment(text));
  return arguments;
}

std::vector<double> parseRange(const std::string& option, const std::string& text) {
  const std::size_t first = text.find(':');
  if (first == std::string::npos) return {parseNumber(option, text)};
  if (std::ranges::count(text, ':') != 2) {
    throw std::runtime_error(option + ": '" + text + "' is not START:STOP:STEP");
  }
  const std::size_t last = text.rfind(':');
  const double start = parseNumber(option, text.substr(0, first));
  const double stop = parseNumber(option, text.substr(first + 1, last - first - 1));
  const double step = parseNumber(option, text.substr(last + 1));

  constexpr double mostSteps = 1e6;
  constexpr double rounding = 1e-9;  // of a step: lets 0.1 reach 0.3, and pass through exactly 0
  // Equal ends count as zero steps whatever the step, which avoids 0/0: '1:1:0' yields just 1.
  const double steps = start == stop ? 0 : (stop - start) / step;
  // A step of the wrong sign makes the count negative: '0:1:-0.1' gives -10. A zero step divides
  // to infinity, so it is caught here, ahead of the limit below.
  if (steps < 0 || (step == 0 && start != stop)) {
    throw std::runtime_error(option + ": '" + text + "' never reaches its end");
  }
  if (steps > mostSteps) {
    throw std::runtime_error(option + ": '" + text + "' has more than a million steps");
  }
  std::vector<double> values;
  // For '0:0.3:0.1' the quotient is just under 3, and the tolerance admits i = 3. A stop off the
  // grid is left out: '0:1:0.4' gives 0, 0.4 and 0.8.
  for (int i = 0; i <= steps + rounding; ++i) {
    // Multiplying instead of adding up steps keeps rounding errors from accumulating.
    const double value = start + i * step;
    // In '-0.3:0.3:0.1' the fourth value comes out near 5.6e-17, below the threshold of 1e-10, and
    // becomes 0.
    values.push_back(std::abs(value) < rounding * std::abs(step) ? 0 : value);
  }
  return values;
}

}  // namespace sweep
