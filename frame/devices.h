// What the frame and the two devices' units know of each other.
#pragma once

#include <cstdint>

#include "host/device_descriptor.h"

namespace hvpa {

inline constexpr const char* HVPAFET520_name = "HVPAFET520";
inline constexpr const char* HVPAFET520_EN_name = "HVPAFET520_EN";

// The equations define InstanceRecord and hold it to this size.
inline constexpr std::int32_t instanceRecordSize = 1824;

}  // namespace hvpa

extern "C" {

// Defined by the frame.
extern const DeviceDescriptor HVPAFET520_Descriptor;
extern const DeviceDescriptor HVPAFET520_EN_Descriptor;

// Defined by each device's unit.
int boot_HVPAFET520();
InitializeInstance HVPAFET520_initializeInstance;
EvaluateDevice HVPAFET520_evaluateDevice;

int boot_HVPAFET520_EN();
InitializeInstance HVPAFET520_EN_initializeInstance;
EvaluateDevice HVPAFET520_EN_evaluateDevice;

}  // extern "C"
