// What the host simulator supplies. The library leaves all of it undefined until it is loaded.
// The unnamed arguments are constants whose meaning is the host's own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/device_descriptor.h"

// Constructing one announces a device; the host calls `install` when it wants the descriptors.
class DeviceInstaller {
 public:
  DeviceInstaller(const char* name, int (*install)(), int);

 private:
  // The host's own, for the name, the callback or whatever else. The library never touches it.
  alignas(std::max_align_t) std::byte hostData_[128];
};

static_assert(sizeof(DeviceInstaller) == 128);

extern "C" {

// Returns 0 if the host refuses the devices.
int load_ksim_devices(const DeviceDescriptor* const* descriptors, std::int32_t count);

// `range` is a text such as "from [0:inf] warn", or null.
void ksim_param_integer(std::int32_t, std::int32_t id, const char* name, std::int32_t, std::int32_t,
                        std::int32_t, const void*, std::int32_t defaultValue,
                        std::int32_t defaultAgain, const char* range);
void ksim_param_real(std::int32_t, std::int32_t id, const char* name, std::int32_t, std::int32_t,
                     std::int32_t, const void*, double defaultValue, double defaultAgain,
                     const char* range);

// A matrix map is one string for each node, with one character for each node.
void ksim_map_dI_dV(const char* const* rows);
void ksim_map_dQ_dV(const char* const* rows);
void ksim_map_ptranDC(const char* const* rows);
void ksim_map_nodes(const char* nodeMap);

void ksim_reserve_internal_node(std::int32_t index, std::int32_t, std::int32_t);
void ksim_describe_topology(void* handle, std::int32_t terminalA, std::int32_t,
                            std::int32_t terminalB, std::int32_t, std::int32_t);

double ksim_get_circuit_tempK();

}  // extern "C"
