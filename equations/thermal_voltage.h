#pragma once

namespace hvpa {

// Not the latest measured values: parameter sets are fitted with these.
inline constexpr double boltzmannConstant = 1.3806226e-23;  // J/K
inline constexpr double elementaryCharge = 1.60217733e-19;  // C

template <class Real>
Real thermalVoltage(const Real& temperature) {
  return temperature * boltzmannConstant / elementaryCharge;
}

}  // namespace hvpa
