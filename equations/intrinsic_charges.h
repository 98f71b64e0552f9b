// The charges of the core transistor's drain, source and bulk. The gate holds their opposite.
#pragma once

#include <cmath>

#include "equations/channel_bias.h"
#include "equations/channel_current.h"
#include "equations/lanes.h"
#include "equations/mobility.h"
#include "equations/saturation.h"
#include "equations/smooth.h"
#include "equations/surface_potential.h"
#include "equations/temperature.h"

namespace hvpa {

// The point about which the charge along the channel is linearised. The drift region needs it
// too, so every evaluation forms it.
template <class Real>
struct ChargeLinearization {
  Real chargePotential;
  Real potentialRoot;
  Real depletionRoot;
  Real chargeThermalTerm;
  Real linearizedAverageCharge;
};

// In coulombs, of all cells.
template <class Real>
struct IntrinsicCharges {
  Real drainCharge;   // at CORE_ID, in either mode
  Real sourceCharge;  // at S
  Real bulkCharge;
};

// The lower of the two potentials by an eighth-power norm, kept above 0.
template <class Real>
Real chargePotential(const Real& average, const Real& pinchOff) {
  const Real powers = pow(average, 8.0) + pow(pinchOff, 8.0);
  const Real lower = value(powers) == 0 ? Real(0) : average * pinchOff / pow(powers, 0.125);
  return smoothPositive(lower, 1e-4);
}

template <class Real, class Thermal>
ChargeLinearization<Real> linearizeCharge(const ModelRecord& model, const WorkingValues& working,
                                          const Temperature<Thermal>& temperature,
                                          const ChannelBias<Real>& bias,
                                          const ChannelSaturation<Real>& saturation,
                                          const ChannelMobility<Real>& mobility,
                                          const ChannelCurrent<Real>& current) {
  const Real chargeAveragePotential =
      0.5 * (saturation.drain.surfacePotential + model.XDEP1 * current.drainExcessVoltage +
             bias.source.surfacePotential);
  const Real potential = chargePotential(chargeAveragePotential, bias.gate.pinchOffPotential);
  const Real potentialRoot = sqrt(positivePotential(bias.gate, potential));
  const Real depletionRoot = gateDepletionRoot(working, bias.gate.effectiveGateDrive - potential);
  const Real thermalTerm =
      model.KO * temperature.phiT / potentialRoot + temperature.phiT / depletionRoot;

  return {.chargePotential = potential,
          .potentialRoot = potentialRoot,
          .depletionRoot = depletionRoot,
          .chargeThermalTerm = thermalTerm,
          .linearizedAverageCharge = mobility.averageInversionCharge + thermalTerm};
}

// The inversion layer lies below the surface, which adds to the oxide's thickness. A strong
// field presses it closer.
template <class Real, class Thermal>
Real effectiveGateCapacitance(const WorkingValues& working, const Temperature<Thermal>& temperature,
                              const Real& gateCharge, const Real& inversionCharge) {
  const Thermal& eta = temperature.ETAMOB_T;
  constexpr double negligibleEta = 1e-100;  // the field below is as good as infinite, or overflows
  if (std::abs(value(eta)) < negligibleEta) return Real(working.coxScaled);

  const Real fieldCharge = inversionCharge + eta * (gateCharge - inversionCharge);
  const Thermal floor = 4 * temperature.phiT;  // five of these keep the field above 0
  const Real confinement =
      pow(fieldCharge * fieldCharge / (eta * eta) + 25 * (floor * floor), 1.0 / 6);
  return working.coxScaled / (working.coxCorrectionCoefficient / confinement + 1);
}

template <class Real, class Thermal>
IntrinsicCharges<Real> intrinsicCharges(const ModelRecord& model, const WorkingValues& working,
                                        const Temperature<Thermal>& temperature,
                                        const ChannelBias<Real>& bias,
                                        const ChannelSaturation<Real>& saturation,
                                        const ChannelMobility<Real>& mobility,
                                        const ChargeLinearization<Real>& linear) {
  const GateControl<Real>& gate = bias.gate;
  const Real gateCharge =
      oxideVoltage(gate.gateDrive - model.ADJ * linear.chargePotential + gate.accumulationPotential,
                   linear.depletionRoot);
  const Real inversionCharge =
      oxideVoltage(gate.effectiveGateDrive - linear.chargePotential, linear.depletionRoot) -
      model.KO * linear.potentialRoot;
  const Real capacitance =
      effectiveGateCapacitance(working, temperature, gateCharge, inversionCharge);

  // PART divides the mean charge between the ends; DELQ lets the charge's tilt shift the shares.
  const Real& mean = mobility.averageInversionCharge;
  const Real difference =
      model.DELQ * 0.5 * (bias.source.inversionCharge - saturation.drain.inversionCharge);
  const Real tilt = difference / linear.linearizedAverageCharge;
  const Real curvature = 0.2 * (tilt * tilt);
  const Real drainEndCharge =
      -capacitance * (model.PART * mean + (tilt + curvature - 1) * difference / 6);
  const Real sourceEndCharge =
      -capacitance * ((1 - model.PART) * mean + (1 + tilt - curvature) * difference / 6);
  const Real gateTilt = (temperature.phiT / linear.depletionRoot) *
                        (tilt / linear.chargeThermalTerm) * (difference / 3);
  const Real bulk = -(drainEndCharge + sourceEndCharge) - capacitance * (gateCharge + gateTilt);

  const bool normal = bias.channelMode.sign > 0;
  return {.drainCharge = working.cellMultiplier * (normal ? drainEndCharge : sourceEndCharge),
          .sourceCharge = working.cellMultiplier * (normal ? sourceEndCharge : drainEndCharge),
          .bulkCharge = working.cellMultiplier * bulk};
}

template <class Stamps, class Real>
void stampIntrinsicCharges(Stamps& stamps, const Orientation& channel,
                           const IntrinsicCharges<Real>& charges) {
  stamps.dissipatingCharge(CORE_ID, GI2, q189, byNode(charges.drainCharge, channel));
  stamps.dissipatingCharge(S, GI2, q190, byNode(charges.sourceCharge, channel));
  stamps.dissipatingCharge(CORE_B1, GI2, q191, byNode(charges.bulkCharge, channel));
  stamps.qNode(q234, byNode(charges.drainCharge, channel));
}

}  // namespace hvpa
