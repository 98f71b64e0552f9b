// The bias of the core transistor: its oriented voltages, the gate drive and the source end.
#pragma once

#include "equations/lanes.h"
#include "equations/orientation.h"
#include "equations/smooth.h"
#include "equations/surface_potential.h"
#include "equations/temperature.h"

namespace hvpa {

template <class Real>
struct ChannelBias {
  Orientation channelMode;
  double channelVoltageSign;    // the slope of orientedChannelVoltage in V(CORE_ID)
  Real orientedChannelVoltage;  // never negative
  Real sourceBulkVoltage;
  GateControl<Real> gate;
  ChannelEnd<Real> source;
};

inline constexpr double gateDriveWidth = 0.02;  // V

// The drain adds to the gate drive: by barrier lowering in weak inversion, by static feedback in
// strong inversion.
template <class Real, class Thermal>
Real drainFeedback(const ModelRecord& model, const WorkingValues& working,
                   const Temperature<Thermal>& temperature, const Real& gateBulkVoltage,
                   const Real& sourceBulkPotential, const Real& orientedChannelVoltage) {
  const double correction = working.surfacePotentialCorrection;  // as restored, not yet this call's
  const Real drive = smoothPositive(gateBulkVoltage - temperature.VFB_T, gateDriveWidth);
  const Real pinchOff = depletionPotential(model, working, correction + drive) - correction;
  const Real strong = sqrt(smoothPositive(pinchOff - sourceBulkPotential, 0.04)) * model.SSF;
  const Real weak = sqrt(sourceBulkPotential) * model.SDIBL;
  const Real coefficient = smoothPositive(strong - weak, model.SSF * 0.1) + weak;

  // The channel voltage, flattened to its fourth power near 0 to keep the device symmetric there.
  const Thermal knee = temperature.phiT * 4;
  const Real squared = orientedChannelVoltage * orientedChannelVoltage;
  const Real softened = squared + knee * knee;
  return coefficient * (squared * squared / (softened * sqrt(softened)));
}

template <class Real, class Thermal>
GateControl<Real> gateControl(const ModelRecord& model, const WorkingValues& working,
                              const Thermal& phiT, const Real& gateDrive) {
  const Real effective = smoothPositive(gateDrive, gateDriveWidth);

  // The slope of the surface potential in the gate drive at flat band.
  const Thermal flatBandSlope = 1 / (model.KO / sqrt(phiT + phiT) + 1);
  const Real correction = (exp(-((effective - gateDriveWidth) * flatBandSlope) / phiT) - 1) * phiT;

  const Real belowFlatBand = (gateDrive - effective) * flatBandSlope;
  const Real estimate = limitPotential(working, belowFlatBand, phiT);
  const Real field = (belowFlatBand / flatBandSlope - estimate) / model.KO;

  return {
      .gateDrive = gateDrive,
      .effectiveGateDrive = effective,
      .surfacePotentialCorrection = correction,
      .pinchOffPotential = depletionPotential(model, working, effective + correction) - correction,
      .accumulationPotential = log((field * field - estimate + phiT) / phiT) * phiT};
}

template <class Real, class Thermal, class Nodes>
ChannelBias<Real> channelBias(const ModelRecord& model, const WorkingValues& working,
                              const Temperature<Thermal>& temperature, NodeValues<Nodes> nodes) {
  const Orientation channel = orient(model, nodes, CORE_ID, S);
  const auto oriented = [&](Node from, Node to, Lane lane) {
    return variable<Real>(nodes.across(from, to), lane) * model.type;
  };
  const Real gateBulkVoltage = oriented(GI2, CORE_B1, gateLane);
  const Real sourceBulkVoltage = oriented(channel.low, CORE_B1, sourceLane);
  const Real orientedChannelVoltage = oriented(channel.high, channel.low, channelLane);

  const Real sourceBulkPotential = junctionPotential(sourceBulkVoltage, temperature.PHIB_T);
  const Real feedback = drainFeedback(model, working, temperature, gateBulkVoltage,
                                      sourceBulkPotential, orientedChannelVoltage);
  const GateControl<Real> gate =
      gateControl(model, working, temperature.phiT, gateBulkVoltage + feedback - temperature.VFB_T);

  return {
      .channelMode = channel,
      .channelVoltageSign = model.type * channel.sign,
      .orientedChannelVoltage = orientedChannelVoltage,
      .sourceBulkVoltage = sourceBulkVoltage,
      .gate = gate,
      .source = channelEndPotentials(model, working, temperature.phiT, gate, sourceBulkPotential)};
}

}  // namespace hvpa
