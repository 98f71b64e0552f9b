// Where the channel saturates, and the drain end that results.
#pragma once

#include "equations/channel_bias.h"
#include "equations/smooth.h"
#include "equations/surface_potential.h"
#include "equations/temperature.h"

namespace hvpa {

template <class Real>
struct ChannelSaturation {
  Real saturationVoltage;
  Real effectiveDrainVoltage;  // the channel voltage, limited to saturationVoltage
  ChannelEnd<Real> drain;
  Real surfacePotentialAverage;
  Real surfacePotentialDifference;  // drain end less source end
};

// The strength of velocity saturation at an inversion charge, in 1/V. Positive for either sign
// of THESATG.
template <class Real, class Thermal>
Real velocityCoefficient(const ModelRecord& model, const Thermal& THESAT_T, const Real& charge) {
  if (model.THESATG >= 0) return (model.THESATG * charge + 1) * THESAT_T;
  return THESAT_T / (1 - model.THESATG * charge);
}

// The pinch-off voltage, lowered by velocity saturation and kept above four thermal voltages.
template <class Real, class Thermal>
Real saturationVoltage(const ModelRecord& model, const Temperature<Thermal>& temperature,
                       const ChannelBias<Real>& bias) {
  const Real pinchOff = bias.gate.pinchOffPotential - bias.source.bulkPotential;
  Real theta = velocityCoefficient(model, temperature.THESAT_T, bias.source.inversionCharge);
  if (!isNType(model)) theta = theta * sqrt(1 / sqrt(theta * theta * pinchOff * pinchOff + 1));

  // The sine goes from 0 without velocity saturation towards 1 where that rules. It can round to 1,
  // where the cosine would have an infinite slope.
  const Real sine = theta / sqrt(2 / (pinchOff * pinchOff + 0.1) + theta * theta);
  const Real cosine = value(sine) >= 1 ? Real(0) : sqrt(1 - sine * sine);
  const Real lowered = (1 - sine * 0.9 / (cosine + 1)) * pinchOff;

  const Thermal floor = temperature.phiT * 4;
  return smoothPositive(lowered - floor, 0.04) + floor;
}

template <class Real, class Thermal>
ChannelSaturation<Real> channelSaturation(const ModelRecord& model, const WorkingValues& working,
                                          const Temperature<Thermal>& temperature,
                                          const ChannelBias<Real>& bias) {
  const Real limit = saturationVoltage(model, temperature, bias);
  const Real effective = saturate(bias.orientedChannelVoltage, limit, model.MEXP * 2);
  const Real drainBulkPotential =
      junctionPotential(effective + bias.sourceBulkVoltage, temperature.PHIB_T);
  const ChannelEnd<Real> drain =
      channelEndPotentials(model, working, temperature.phiT, bias.gate, drainBulkPotential);

  return {.saturationVoltage = limit,
          .effectiveDrainVoltage = effective,
          .drain = drain,
          .surfacePotentialAverage = (drain.surfacePotential + bias.source.surfacePotential) * 0.5,
          .surfacePotentialDifference = drain.surfacePotential - bias.source.surfacePotential};
}

}  // namespace hvpa
