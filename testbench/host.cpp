/*
 * Takes the calls that a device library makes to its host and records what they say in one Host
 * per thread. The record mixes answers to give, such as the temperature, with facts heard, so
 * freshHost has to run before each phase whose calls matter: loading, describing a device and
 * setting up an instance. Arguments expected to be constant are checked, but a wrong one only
 * raises a counter, which the Device constructor turns into an exception.
 */
#include "testbench/host.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "host/ksim.h"

namespace {

thread_local testbench::Host host;

void expectConstants(bool asAgreed) { host.malformedCalls += asAgreed ? 0 : 1; }

void declare(testbench::Parameter parameter, double defaultAgain, const char* range) {
  expectConstants(parameter.defaultValue == defaultAgain);
  if (range != nullptr) parameter.range = range;
  host.parameters.push_back(parameter);
}

bool isDeclaration(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, const void* e) {
  return a == 2 && b == 0 && c == 0 && d == 23 && e == nullptr;
}

}  // namespace

// Assigns in place, so references handed out earlier stay valid but see the emptied record.
testbench::Host& testbench::freshHost() { return host = Host{}; }

testbench::Bounds testbench::boundsOf(const Parameter& parameter) {
  if (!parameter.range) return {-HUGE_VAL, HUGE_VAL};
  const std::string& text = *parameter.range;
  // stod stops at the first character that is no part of a number. For "[0:10]" it reads "0:10]"
  // as 0 and "10]" as 10.
  return {std::stod(text.substr(text.find('[') + 1)), std::stod(text.substr(text.find(':') + 1))};
}

DeviceInstaller::DeviceInstaller(const char* name, int (*install)(), int one) {
  expectConstants(one == 1);
  static_assert(sizeof(testbench::Installer) <= sizeof hostData_);
  // The Installer is built inside the library's own object, so nothing is allocated or freed here.
  // The function is only noted; Library's constructor runs it later.
  host.installers.push_back(new (hostData_) testbench::Installer{name, install});
}

// The descriptors are recorded even if the device is refused. Only the first name decides, so at
// least one descriptor is required.
int load_ksim_devices(const DeviceDescriptor* const* descriptors, std::int32_t count) {
  host.descriptors.insert(host.descriptors.end(), descriptors, descriptors + count);
  return host.refusedDevices.contains(descriptors[0]->name) ? 0 : count;
}

void ksim_param_integer(std::int32_t a, std::int32_t id, const char* name, std::int32_t b,
                        std::int32_t c, std::int32_t d, const void* e, std::int32_t defaultValue,
                        std::int32_t defaultAgain, const char* range) {
  expectConstants(isDeclaration(a, b, c, d, e));
  declare({id, name, true, static_cast<double>(defaultValue), {}}, defaultAgain, range);
}

void ksim_param_real(std::int32_t a, std::int32_t id, const char* name, std::int32_t b,
                     std::int32_t c, std::int32_t d, const void* e, double defaultValue,
                     double defaultAgain, const char* range) {
  expectConstants(isDeclaration(a, b, c, d, e));
  declare({id, name, false, defaultValue, {}}, defaultAgain, range);
}

// The map functions keep bare pointers. The library's arrays must stay in place until Device has
// copied them.
void ksim_map_dI_dV(const char* const* rows) { host.dI_dV_map = rows; }
void ksim_map_dQ_dV(const char* const* rows) { host.dQ_dV_map = rows; }
void ksim_map_ptranDC(const char* const* rows) { host.ptranDC_map = rows; }
void ksim_map_nodes(const char* nodeMap) { host.nodeMap = nodeMap; }

void ksim_reserve_internal_node(std::int32_t index, std::int32_t a, std::int32_t b) {
  expectConstants(a == 0 && b == 0);
  host.internalNodes.push_back(index);
}

void ksim_describe_topology(void* handle, std::int32_t terminalA, std::int32_t a,
                            std::int32_t terminalB, std::int32_t b, std::int32_t c) {
  expectConstants(a == 1 && b == 1 && c == 1);
  host.terminalPairs.push_back({handle, terminalA, terminalB});
}

// Answers 0 K unless a temperature was set after the last freshHost, as Instance::setUp does.
double ksim_get_circuit_tempK() {
  ++host.temperatureQueries;
  return host.circuitTemperature;
}
