// Registration: how a host that has just loaded the library finds its devices.
#include <array>
#include <cstdint>
#include <cstring>

#include "frame/devices.h"
#include "host/ksim.h"

namespace {

constexpr std::array<const char*, 3> devices{hvpa::HVPAFET520_name, hvpa::HVPAFET520_EN_name,
                                             nullptr};

// Boots both devices on the first call. Returns 1 if the host refused either of them.
int install_all_HVPAFET520_devices() {
  static std::int32_t called = 0;
  if (called != 0) return 0;
  called = 1;

  const int baseLoaded = boot_HVPAFET520();
  const int enLoaded = boot_HVPAFET520_EN();
  return baseLoaded == 0 || enLoaded == 0 ? 1 : 0;
}

}  // namespace

// Returns 0 if the library knows the key.
extern "C" int sim_query_info(const char* key, const void** answer) {
  *answer = nullptr;
  if (std::strcmp(key, "deviceNames") != 0) return 1;
  *answer = devices.data();
  return 0;
}

// These two constructors are all that runs at load.
DeviceInstaller HVPAFET520_device(hvpa::HVPAFET520_name, install_all_HVPAFET520_devices, 1);
DeviceInstaller HVPAFET520_EN_device(hvpa::HVPAFET520_EN_name, install_all_HVPAFET520_devices, 1);
