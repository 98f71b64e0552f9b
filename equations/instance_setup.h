#pragma once

#include "host/device_descriptor.h"

namespace hvpa {

// Fills the instance record from the model and the host's circuit temperature.
InitializeInstance initializeInstance;

}  // namespace hvpa
