// The current of the core transistor: diffusion plus drift, with channel-length modulation.
#pragma once

#include "equations/avalanche.h"
#include "equations/channel_bias.h"
#include "equations/lanes.h"
#include "equations/mobility.h"
#include "equations/saturation.h"
#include "equations/smooth.h"
#include "equations/temperature.h"

namespace hvpa {

template <class Real>
struct ChannelCurrent {
  Real orientedChannelCurrent;   // of all cells, with GMIN; has the sign of `type` in both modes
  Real channelAvalancheCurrent;  // of all cells
  Real drainExcessVoltage;       // beyond saturation; all but 0 in reverse mode
  Real driftFieldEstimate;       // V/m, along the channel at its drain end
};

// The part of a channel voltage that lies beyond saturation.
template <class Real>
Real excessVoltage(const Real& channelVoltage, const ChannelSaturation<Real>& saturation) {
  return smoothPositive(channelVoltage - saturation.effectiveDrainVoltage, 1e-4);
}

// The share of the channel's length that is left; a large ALP would use it all up.
template <class Real>
Real channelLengthModulation(const ModelRecord& model, const Real& excess) {
  constexpr double shortestShare = 1e-3;
  const Real asinh = log((sqrt(excess * excess + model.VP * model.VP) + excess) / model.VP);
  return atLeast(1 - model.ALP * asinh, shortestShare);
}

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

template <class Real, class Thermal>
ChannelCurrent<Real> channelCurrent(const ModelRecord& model, const WorkingValues& working,
                                    const Temperature<Thermal>& temperature,
                                    const ChannelBias<Real>& bias,
                                    const ChannelSaturation<Real>& saturation,
                                    const ChannelMobility<Real>& mobility) {
  const Thermal& phiT = temperature.phiT;
  const Thermal& gain = temperature.BET_T;
  const Real& voltage = bias.orientedChannelVoltage;
  const Real& drop = saturation.surfacePotentialDifference;
  const Real& midCharge = mobility.midChannelInversionCharge;

  const Real clm = channelLengthModulation(model, excessVoltage(voltage, saturation));
  const Real denominator = drop * (temperature.THETH_T * voltage) * midCharge +
                           clm * (mobility.velocitySaturationFactor * mobility.mobilityFactor);

  const auto source = exponentialCharge(model, phiT, bias.source);
  const auto drain = exponentialCharge(model, phiT, saturation.drain);
  const auto blend = inversionBlend(model, phiT, bias, saturation, drain);
  const Real diffusion = gain * phiT * (source.charge - drain.charge);
  const Real drift = drop * (gain * midCharge) * blend.factor;
  const Real cellChannelCurrent = (diffusion + drift) / denominator;

  // The field that drives this current through the drain end's charge, I / (BET_T LENGTH qD).
  // The gain is cancelled and each ratio to qD formed from exponents, as both can be 0.
  const Real chargeRatio = exp(source.exponent - drain.exponent) * (drain.divisor / source.divisor);
  const Real channelField = (phiT * (chargeRatio - 1) + drop * midCharge * blend.overDrainCharge) /
                            (denominator * model.LENGTH);
  const Real excess = excessVoltage(voltage * bias.orientation.mode, saturation);
  const Real excessField =
      (sqrt(excess * excess + model.VP * model.VP) - model.VP) / (model.LENGTH * model.ALP);

  const Real cellAvalancheCurrent =
      avalancheCurrent(cellChannelCurrent, voltage - model.A3CH * saturation.saturationVoltage,
                       temperature.A1CH_T, model.A2CH);

  return {.orientedChannelCurrent =
              cellChannelCurrent * working.cellMultiplier + model.GMIN * voltage * model.type,
          .channelAvalancheCurrent = cellAvalancheCurrent * working.cellMultiplier,
          .drainExcessVoltage = excess,
          .driftFieldEstimate = channelField + excessField};
}

template <class Stamps, class Real>
void stampChannel(Stamps& stamps, const Orientation& channel, const ChannelCurrent<Real>& current) {
  stamps.dissipatingBranch(CORE_ID, S,
                           byNode(channel.mode * current.orientedChannelCurrent, channel));
  stamps.avalancheBranch(channel, CORE_B1, byNode(current.channelAvalancheCurrent, channel));
}

}  // namespace hvpa
