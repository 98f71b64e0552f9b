// The current of the core transistor: diffusion plus drift.
#pragma once

#include "equations/avalanche.h"
#include "equations/channel_bias.h"
#include "equations/drift_field.h"
#include "equations/lanes.h"
#include "equations/length_modulation.h"
#include "equations/mobility.h"
#include "equations/saturation.h"
#include "equations/temperature.h"
#include "equations/weak_inversion.h"

namespace hvpa {

// Turns the bias, saturation and mobility of one cell into the channel current, its avalanche
// current and the field at the drain end. channelCurrent works on oriented voltages and applies
// cellMultiplier only in its result. stampChannel then gives the currents their direction between
// the nodes, while the field stays unstamped, for the drift region to use.
template <class Real>
struct ChannelCurrent {
  Real orientedChannelCurrent;   // of all cells, with GMIN; has the sign of `type` in both modes
  Real channelAvalancheCurrent;  // of all cells
  Real drainExcessVoltage;       // beyond saturation; all but 0 in reverse mode
  Real driftFieldEstimate;       // V/m, along the channel at its drain end
};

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

  // Length modulation takes the oriented voltage, which is never negative, so it acts alike in
  // both modes.
  const Real clm = channelLengthModulation(model, excessVoltage(voltage, saturation));
  const Real denominator = drop * (temperature.THETH_T * voltage) * midCharge +
                           clm * (mobility.velocitySaturationFactor * mobility.mobilityFactor);

  const auto source = exponentialCharge(model, phiT, bias.source);
  const auto drain = exponentialCharge(model, phiT, saturation.drain);
  const auto blend = inversionBlend(model, phiT, bias, saturation, drain);
  const Real diffusion = gain * phiT * (source.charge - drain.charge);
  const Real drift = drop * (gain * midCharge) * blend.factor;
  const Real cellChannelCurrent = (diffusion + drift) / denominator;

  const Real channelVoltage = voltage * bias.channelMode.sign;  // negative in reverse mode
  // The signed voltage goes in here, unlike for clm: in reverse mode 5 V counts as -5 V, which
  // leaves next to no excess to add to the field.
  const Real excess = excessVoltage(channelVoltage, saturation);
  // With a voltage of 10, A3CH 0.5 and a saturation voltage of 4, the overdrive is 8; an A2CH of
  // 80 then scales the current by A1CH_T times exp(-10).
  const Real cellAvalancheCurrent =
      avalancheCurrent(cellChannelCurrent, voltage - model.A3CH * saturation.saturationVoltage,
                       temperature.A1CH_T, model.A2CH);

  // GMIN is added once for the whole device, after the cells are multiplied, and needs type for
  // its sign: at a voltage of 2 and type -1 it adds -2 GMIN.
  return {.orientedChannelCurrent =
              cellChannelCurrent * working.cellMultiplier + model.GMIN * voltage * model.type,
          .channelAvalancheCurrent = cellAvalancheCurrent * working.cellMultiplier,
          .drainExcessVoltage = excess,
          .driftFieldEstimate = driftFieldEstimate(model, phiT, source, drain, blend,
                                                   drop * midCharge, denominator, excess)};
}

template <class Stamps, class Real>
void stampChannel(Stamps& stamps, const Orientation& channel, const ChannelCurrent<Real>& current) {
  // This branch runs from CORE_ID to S in both modes, so the sign turns the oriented current round
  // in reverse mode.
  stamps.dissipatingBranch(CORE_ID, S,
                           byNode(channel.sign * current.orientedChannelCurrent, channel));
  // No sign is needed here, since the branch is given the orientation itself.
  stamps.avalancheBranch(channel, CORE_B1, byNode(current.channelAvalancheCurrent, channel));
}

}  // namespace hvpa
