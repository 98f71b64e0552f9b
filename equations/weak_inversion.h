// The exponential charges that diffusion carries, and the passage to strong inversion.
#pragma once

#include "equations/channel_bias.h"
#include "equations/saturation.h"
#include "equations/surface_potential.h"

namespace hvpa {

// The inversion charge of a channel end as KO phiT exp(exponent) / divisor, which stays accurate
// deep in weak inversion.
template <class Real>
struct ExponentialCharge {
  Real exponent;
  Real divisor;
  Real charge;
};

template <class Real, class Thermal>
ExponentialCharge<Real> exponentialCharge(const ModelRecord& model, const Thermal& phiT,
                                          const ChannelEnd<Real>& end) {
  const Real exponent =
      (end.surfacePotential - end.bulkPotential) / subthresholdThermalVoltage(model, phiT);
  const Real density = exp(exponent);
  const Real divisor = sqrt(phiT * density + end.positivePotential) + end.surfacePotentialRoot;
  return {exponent, divisor, model.KO * phiT * density / divisor};
}

// The weight of the drift term: 0 in weak inversion, 1 once either end is strongly inverted.
template <class Real>
struct InversionBlend {
  Real factor;
  Real overDrainCharge;  // factor / qD; well defined even where both underflow
};

template <class Real, class Thermal>
InversionBlend<Real> inversionBlend(const ModelRecord& model, const Thermal& phiT,
                                    const ChannelBias<Real>& bias,
                                    const ChannelSaturation<Real>& saturation,
                                    const ExponentialCharge<Real>& drain) {
  const auto exponentAt = [&](const ChannelEnd<Real>& end) {
    return (2 / phiT) * (bias.gate.pinchOffPotential + phiT - end.bulkPotential);
  };
  const Real atSource = exponentAt(bias.source);
  const Real atDrain = exponentAt(saturation.drain);

  constexpr double fullyInverted = 80;
  if (value(atSource) > fullyInverted || value(atDrain) > fullyInverted) {
    return {Real(1), 1 / drain.charge};
  }
  const Real sum = exp(atSource) + exp(atDrain);
  const Real sumOverDensity = exp(atSource - drain.exponent) + exp(atDrain - drain.exponent);
  return {sum / (sum + 1), sumOverDensity / (sum + 1) * drain.divisor / (model.KO * phiT)};
}

}  // namespace hvpa
