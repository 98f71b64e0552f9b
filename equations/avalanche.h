// Impact ionization, in the channel and in the drift region alike.
#pragma once

#include "equations/dual.h"

namespace hvpa {

// Up to this overdrive the exponential below is 0 in doubles.
inline double avalancheOnset(double voltageScale) {
  constexpr double maxExponent = 800;
  return voltageScale / maxExponent;
}

// The current that `current` ionizes where the voltage passes saturation by `overdrive`.
template <class Real, class Thermal>
Real avalancheCurrent(const Real& current, const Real& overdrive, const Thermal& prefactor,
                      double voltageScale) {
  if (value(prefactor) == 0 || avalancheOnset(voltageScale) >= value(overdrive)) return Real(0);
  return prefactor * current * exp(-voltageScale / overdrive);
}

}  // namespace hvpa
