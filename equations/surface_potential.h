// The closed-form surface potential under the gate. Charges are normalised to the oxide
// capacitance, so they are in volts. surfacePotential and pinchOffPotential are kept less
// surfacePotentialCorrection.
#pragma once

#include "equations/instance_record.h"
#include "equations/smooth.h"
#include "frame/model_record.h"

namespace hvpa {

// What the gate sets for the whole channel.
template <class Real>
struct GateControl {
  Real gateDrive;           // above flat band, with the drain's feedback; of either sign
  Real effectiveGateDrive;  // its positive part
  Real surfacePotentialCorrection;
  Real pinchOffPotential;      // the surface potential without inversion charge
  Real accumulationPotential;  // all but 0 unless gateDrive is negative
};

template <class Real>
struct ChannelEnd {
  Real bulkPotential;  // of the junction at this end
  Real surfacePotential;
  Real positivePotential;  // the corrected surface potential, kept above 0
  Real surfacePotentialRoot;
  Real inversionCharge;
};

// The junction potential at a channel end. Forward bias can take nine tenths of PHIB_T from it.
template <class Real, class Thermal>
Real junctionPotential(const Real& voltageToBulk, const Thermal& PHIB_T) {
  return smoothPositive(voltageToBulk + PHIB_T * 0.9, 0.01) + PHIB_T * 0.1;
}

// The surface potential x without inversion charge: the root of k x + KO sqrt(x) = drive.
template <class Real>
Real depletionPotential(const ModelRecord& model, const WorkingValues& working, const Real& drive) {
  const double k = working.gateDepletionFactor;
  const Real root = (sqrt(drive * k + model.KO * model.KO * 0.25) - model.KO * 0.5) / k;
  return root * root;
}

// Some of the voltage from gate to surface is lost in the gate's own depletion layer. The share
// 2 / (gateDepletionRoot + 1) is left for the oxide.
template <class Real>
Real gateDepletionRoot(const WorkingValues& working, const Real& voltage) {
  return sqrt(working.gateDepletionRootCoefficient * voltage + 1);
}

template <class Real>
Real oxideVoltage(const Real& voltage, const Real& depletionRoot) {
  return voltage * 2 / (depletionRoot + 1);
}

template <class Real>
Real oxideVoltage(const WorkingValues& working, const Real& voltage) {
  return oxideVoltage(voltage, gateDepletionRoot(working, voltage));
}

// Follows a small potential, and levels off at a few thermal voltages.
template <class Real, class Thermal>
Real limitPotential(const WorkingValues& working, const Real& potential, const Thermal& phiT) {
  return potential /
         sqrt(potential * potential / (working.potentialLimiterFactor * phiT * phiT) + 1);
}

template <class Real>
Real positivePotential(const GateControl<Real>& gate, const Real& surfacePotential) {
  return smoothPositive(surfacePotential + gate.surfacePotentialCorrection, 0.01);
}

template <class Thermal>
Thermal subthresholdThermalVoltage(const ModelRecord& model, const Thermal& phiT) {
  return (1 + model.MO) * phiT;
}

// In weak inversion the surface follows pinchOffPotential; in strong inversion it stays a
// logarithm above the junction potential.
template <class Real, class Thermal>
ChannelEnd<Real> channelEndPotentials(const ModelRecord& model, const WorkingValues& working,
                                      const Thermal& phiT, const GateControl<Real>& gate,
                                      const Real& bulkPotential) {
  const Real lower = smoothMinimum(gate.pinchOffPotential, bulkPotential, 0.02);
  const Real estimate = limitPotential(working, gate.pinchOffPotential - lower, phiT) + lower;
  const Real field = oxideVoltage(working, gate.effectiveGateDrive - estimate) / model.KO;
  const Real inversion = (field * field - lower - gate.surfacePotentialCorrection + phiT) / phiT;
  const Real potential = log(inversion) * subthresholdThermalVoltage(model, phiT) + lower;

  const Real gateCharge = oxideVoltage(working, gate.effectiveGateDrive - potential);
  const Real positive = positivePotential(gate, potential);
  const Real root = sqrt(positive);
  return {.bulkPotential = bulkPotential,
          .surfacePotential = potential,
          .positivePotential = positive,
          .surfacePotentialRoot = root,
          .inversionCharge = smoothPositive(gateCharge - root * model.KO, 1e-4)};
}

}  // namespace hvpa
