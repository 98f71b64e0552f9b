// The device HVPAFET520_EN.
#include <array>
#include <cstdint>

#include "frame/devices.h"
#include "host/ksim.h"

int boot_HVPAFET520_EN() {
  static constexpr std::array Descriptors{&HVPAFET520_EN_Descriptor};
  return load_ksim_devices(Descriptors.data(), Descriptors.size());
}

void HVPAFET520_EN_initializeInstance(const hvpa::ModelRecord*, hvpa::InstanceRecord*) {}

void HVPAFET520_EN_evaluateDevice(const double*, double*, double*, double*, double*,
                                  hvpa::InstanceRecord*, const hvpa::ModelRecord*, std::int32_t) {}
