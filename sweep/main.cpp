// Prints the transistor's output characteristics as CSV.
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sweep/arguments.h"
#include "testbench/dc_circuit.h"
#include "testbench/instance.h"
#include "testbench/library.h"

namespace {

using namespace testbench;

// The range that was given, or else the default one with the sign of the device's polarity.
std::vector<double> voltages(const char* option, const std::optional<std::string>& given,
                             const char* byDefault, const Model& model) {
  std::vector<double> values = sweep::parseRange(option, given.value_or(byDefault));
  // A range typed by the user is never flipped. With a type below 0, the default "0:40:0.5" runs
  // from 0 down to -40. Its first value becomes -0.0, which printRow writes as 0.
  if (!given && model.parameter("type") < 0) {
    for (double& value : values) value = -value;
  }
  return values;
}

void warnOfDoubtfulValues(const Model& model, const NamedValues& parameters) {
  // Range insertion into a map keeps the first of equal keys, so reading backwards keeps the last
  // value given. For RON=1 and then RON=2 this checks 2, the value that Model also ends up with.
  const std::map<std::string, double> lastGiven(parameters.rbegin(), parameters.rend());
  for (const auto& [name, value] : lastGiven) {
    const Parameter& declared = model.device().parameter(name);
    const auto [lower, upper] = boundsOf(declared);
    if (value < lower || value > upper) {
      std::fprintf(stderr, "warning: %s=%.9g is outside its range [%g:%g]; using it\n",
                   name.c_str(), value, lower, upper);
    }
    // The model is read after initializeModel has run, so a difference means that the library
    // changed the value.
    if (model.parameter(name) != value) {
      std::fprintf(stderr, "warning: the library replaces %s=%.9g by %.9g\n", name.c_str(), value,
                   model.parameter(name));
    }
  }
}

void printRow(Sources sources, const OperatingPoint& point) {
  std::vector<double> row{sources.gate, sources.drain, point.drainCurrent, point.temperatureRise,
                          point.dissipatedPower};
  if (point.probes) row.insert(row.end(), {point.probes->vids, point.probes->iids});
  // The loop must bind by reference: the address comparison finds the last cell, and a copy would
  // never match it.
  for (const double& cell : row) {
    std::printf("%.9g%c", cell == 0 ? 0 : cell, &cell == &row.back() ? '\n' : ',');  // no "-0"
  }
}

// Returns whether every point converged.
bool printCharacteristics(const sweep::Arguments& arguments) {
  // Each of library, model, instance and circuit points into the one before it, so their order of
  // declaration matters: they are destroyed in reverse.
  const Library library(arguments.library);
  const Model model(library.device(arguments.device), arguments.parameters);
  const auto gates = voltages("--gate", arguments.gateRange, sweep::defaultGateRange, model);
  const auto drains = voltages("--drain", arguments.drainRange, sweep::defaultDrainRange, model);
  warnOfDoubtfulValues(model, arguments.parameters);

  Instance instance(model, arguments.temperature);
  DcCircuit circuit(instance);
  std::printf(
      "gate voltage (V),drain voltage (V),drain current (A),temperature rise (K),"
      "dissipated power (W)%s\n",
      circuit.hasProbes() ? ",VIDS (V),IIDS (A)" : "");

  bool allConverged = true;
  // The gate stays in the outer loop because the circuit keeps its solved waypoints for one gate
  // voltage only. Swapped loops would discard them whenever the gate changed.
  for (const double gate : gates) {
    for (const double drain : drains) {
      if (const auto point = circuit.solve({gate, drain})) {
        printRow({gate, drain}, *point);
      } else {
        std::fprintf(stderr, "error: no convergence at V(G) = %g V, V(D) = %g V\n", gate, drain);
        allConverged = false;
      }
    }
  }
  // Output is buffered, so a full disk may show only at the flush. ferror also catches a write
  // that failed earlier.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    throw std::runtime_error("cannot write the results");
  }
  return allConverged;
}

}  // namespace

int main(int argc, char** argv) try {
  const auto arguments = sweep::parseArguments(argc, argv);
  // Status 0 covers the help as well as a full sweep, 1 means that some point is absent from the
  // CSV, and 2 stands for an exception.
  return !arguments || printCharacteristics(*arguments) ? 0 : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "error: %s\n", error.what());
  return 2;
}
