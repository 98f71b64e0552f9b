// The device HVPAFET520.
#include <array>
#include <cstdint>

#include "frame/devices.h"
#include "host/ksim.h"

// Registers the device through a one-entry table of descriptor pointers and returns the loader's
// result. The table is static, so it outlives the call.
int boot_HVPAFET520() {
  static constexpr std::array Descriptors{&HVPAFET520_Descriptor};
  return load_ksim_devices(Descriptors.data(), Descriptors.size());
}

void HVPAFET520_initializeInstance(const hvpa::ModelRecord*, hvpa::InstanceRecord*) {}

void HVPAFET520_evaluateDevice(const double*, double*, double*, double*, double*,
                               hvpa::InstanceRecord*, const hvpa::ModelRecord*, std::int32_t) {}
