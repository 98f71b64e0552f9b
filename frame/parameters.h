// The entry points that deal with the model parameters, common to both devices.
#pragma once

#include "host/device_descriptor.h"

namespace hvpa {

DefineParameters defineParameters;
GetParamPtr getParamPtr;
InitializeModel initializeModel;

}  // namespace hvpa
