// What slows the carriers in the channel: the vertical field, and velocity saturation.
#pragma once

#include "equations/channel_bias.h"
#include "equations/saturation.h"
#include "equations/smooth.h"
#include "equations/surface_potential.h"
#include "equations/temperature.h"

namespace hvpa {

template <class Real>
struct ChannelMobility {
  Real midChannelInversionCharge;  // at the mean surface potential
  Real averageInversionCharge;     // the mean of the two ends' charges
  Real mobilityFactor;             // the two factors divide the current
  Real velocitySaturationFactor;
};

// Phonon, surface-roughness and Coulomb scattering. Electrons and holes have different laws.
template <class Real, class Thermal>
Real mobilityFactor(const ModelRecord& model, const Temperature<Thermal>& temperature,
                    const Real& gateCharge, const Real& inversionCharge) {
  const Real bulkCharge = gateCharge - inversionCharge;
  const Real coulomb =
      bulkCharge * bulkCharge * temperature.CS_T / (gateCharge * gateCharge + 0.01);

  constexpr double phononExponent = 0.333333;  // not 1/3: fitted parameter sets rely on it
  const Real field = smoothPositive(temperature.ETAMOB_T * bulkCharge + inversionCharge, 0.01);
  const Real phonon = pow(temperature.THEPH_T * field, phononExponent);
  const Real roughness = temperature.THESR_T * field;

  if (isNType(model)) return 1 + norm(temperature.NU_T, phonon, roughness * roughness) + coulomb;
  return norm(temperature.NU_T, Real(1), roughness, phonon) + coulomb;
}

// `drop` is the surface potential of the drain end less that of the source end.
template <class Real>
Real velocitySaturationFactor(const ModelRecord& model, const Real& theta, const Real& drop,
                              const Real& mobilityFactor) {
  Real divisor = sqrt(mobilityFactor);
  if (!isNType(model)) divisor = sqrt(sqrt((drop * theta) * (drop * theta) + 1)) * divisor;

  constexpr double seriesBelow = 1e-4;
  const Real x = drop * (theta + theta) / divisor;
  const Real root = sqrt(x * x + 1);
  const Real asinhOverX = value(x) < seriesBelow ? 1 - x * x / 6 : log(root + x) / x;
  return (root + asinhOverX) * 0.5;
}

template <class Real, class Thermal>
ChannelMobility<Real> channelMobility(const ModelRecord& model, const WorkingValues& working,
                                      const Temperature<Thermal>& temperature,
                                      const ChannelBias<Real>& bias,
                                      const ChannelSaturation<Real>& saturation) {
  const GateControl<Real>& gate = bias.gate;
  const Real& potential = saturation.surfacePotentialAverage;
  const Real averageSurfacePotentialRoot = sqrt(positivePotential(gate, potential));
  const Real overdrive = gate.effectiveGateDrive - potential;
  const Real oxideShare = 2 / (gateDepletionRoot(working, overdrive) + 1);
  const Real inversionCharge = overdrive * oxideShare - model.KO * averageSurfacePotentialRoot;
  const Real gateCharge = (gate.gateDrive - potential + gate.accumulationPotential) * oxideShare;
  const Real mobility = mobilityFactor(model, temperature, gateCharge, inversionCharge);

  const Real averageCharge = (bias.source.inversionCharge + saturation.drain.inversionCharge) * 0.5;
  const Real theta = velocityCoefficient(model, temperature.THESAT_T, averageCharge);

  return {.midChannelInversionCharge = inversionCharge,
          .averageInversionCharge = averageCharge,
          .mobilityFactor = mobility,
          .velocitySaturationFactor = velocitySaturationFactor(
              model, theta, saturation.surfacePotentialDifference, mobility)};
}

}  // namespace hvpa
