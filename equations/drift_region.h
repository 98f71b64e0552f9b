// The lightly doped extension from DI2 to the core drain: a resistor that saturates, and that the
// depletion from the substrate pinches off. Its potentials are node values times `type`.
#pragma once

#include "equations/avalanche.h"
#include "equations/instance_record.h"
#include "equations/lanes.h"
#include "equations/orientation.h"
#include "equations/smooth.h"
#include "equations/temperature.h"

namespace hvpa {

// The currents are those of one cell, from the high end.
template <class Real>
struct DriftRegion {
  Orientation driftMode;
  Real effectiveDriftSourceVoltage;  // the low end, raised by the depletion shift
  Real orientedDriftCurrent;
  Real driftAvalancheCurrent;
};

// The stretch of the region that conducts ohmically.
template <class Real>
struct DriftConduction {
  Real low;   // driftChannelPotential
  Real high;  // above it by effectiveDriftVoltage
  Real current;
};

inline constexpr double driftCornerSquared = 1e-8;  // V^2: rounds the two minima below

// |a - b|, with its corner rounded.
template <class Other, class Real>
Real smoothDistance(const Other& a, const Real& b) {
  return sqrt((a - b) * (a - b) + driftCornerSquared);
}

// The channel's field depletes the low end, by no more than the voltage across the region.
template <class Real, class Core>
Real depletionShift(const ModelRecord& model, const Core& driftFieldEstimate,
                    const Real& orientedDriftVoltage) {
  const Core field = driftFieldEstimate / model.EC;
  const Core shift = field * field * model.VDEP;
  return 2 * shift * orientedDriftVoltage /
         (shift + orientedDriftVoltage + smoothDistance(shift, orientedDriftVoltage));
}

// The drift voltage after saturation. Rounding can put the low end a step above the high end.
template <class Real>
Real effectiveDriftVoltage(const ModelRecord& model, const Real& highEnd, const Real& lowEnd,
                           const Real& driftSaturationVoltage) {
  if (value(driftSaturationVoltage) == 0) return Real(0);
  return saturate(atLeast(highEnd - lowEnd, 0), driftSaturationVoltage, model.PSAT);
}

// Half the integral of the substrate's depletion depth over z, the potential in units of VSUB_T.
// At z = -1 the depletion layer is gone, and the integral stays where it is.
template <class Real>
Real depletionIntegral(const Real& z) {
  if (value(z) <= -1) return Real(1.0 / 6);
  const Real depth = z / (sqrt(1 + z) + 1);
  return depth * depth * (depth / 3 + 0.5);
}

// In amperes, and negative: the conduction that the depletion takes away.
template <class Thermal>
Thermal driftPinchCoefficient(const WorkingValues& working,
                              const Temperature<Thermal>& temperature) {
  // The doping cancels, so where there is none any other will do.
  const double factor = working.depletionChargeFactor == 0 ? 1 : working.depletionChargeFactor;
  const Thermal& builtIn = temperature.VSUB_T;
  const Thermal root = sqrt(builtIn);
  const Thermal zeroBiasCapacitance = factor / (2 * root);
  const Thermal chargeAtPinchOff =
      factor * working.vpdrEffective / (sqrt(builtIn + working.vpdrEffective) + root);
  return builtIn * builtIn * (zeroBiasCapacitance * -4) / (chargeAtPinchOff * temperature.RON_T);
}

template <class Real, class Thermal>
DriftConduction<Real> ohmicConduction(const ModelRecord& model,
                                      const Temperature<Thermal>& temperature, const Real& highEnd,
                                      const Real& lowEnd, const Real& channelPotential,
                                      const Real& driftSaturationVoltage) {
  const Real high =
      effectiveDriftVoltage(model, highEnd, lowEnd, driftSaturationVoltage) + channelPotential;
  return {channelPotential, high, (high - channelPotential) / temperature.RON_T};
}

template <class Real, class Thermal>
DriftConduction<Real> pinchedConduction(const ModelRecord& model, const WorkingValues& working,
                                        const Temperature<Thermal>& temperature,
                                        const Real& highEnd, const Real& lowEnd, const Real& bulk) {
  const Thermal& builtIn = temperature.VSUB_T;
  Real driftSubstratePotential = bulk;
  Real driftPinchVoltage(working.vpdrEffective);
  if (working.dsubEffective > 0) {
    // The substrate's junction clamps forward bias near its built-in voltage.
    const Real clamp = builtIn + lowEnd;
    driftSubstratePotential = clamp - smoothPositive(clamp - bulk - 1e-4 / builtIn, 0.01);
    driftPinchVoltage = driftSubstratePotential + working.vpdrEffective;
  }

  // The lower of the low end and the pinch voltage. The first form is exact near a low end of 0.
  const Real sum = lowEnd + driftPinchVoltage;
  const Real distance = smoothDistance(lowEnd, driftPinchVoltage);
  const Real driftChannelPotential =
      value(driftPinchVoltage) >= 0
          ? (4 * lowEnd * driftPinchVoltage - driftCornerSquared) * 0.5 / (sum + distance)
          : (sum - distance) * 0.5;

  // The region saturates at VSAT_T, or sooner if less than that is left until pinch-off.
  const Thermal& VSAT_T = temperature.VSAT_T;
  const Real headroom = atLeast(driftPinchVoltage - driftChannelPotential, 0);
  const Real driftSaturationVoltage =
      2 * VSAT_T * headroom / (sqrt(VSAT_T * VSAT_T + headroom * headroom) + (headroom + VSAT_T));

  auto conduction = ohmicConduction(model, temperature, highEnd, lowEnd, driftChannelPotential,
                                    driftSaturationVoltage);
  const auto depletedAt = [&](const Real& potential) {
    return depletionIntegral((potential - driftSubstratePotential) / builtIn);
  };
  conduction.current =
      conduction.current + (depletedAt(conduction.high) - depletedAt(conduction.low)) *
                               driftPinchCoefficient(working, temperature);
  return conduction;
}

// The voltage beyond saturation that doubles the current. RSAT is not scaled with the finger
// length, as RON is; fitted parameter sets rely on that.
template <class Core, class Thermal>
Core quasiSaturationVoltage(const ModelRecord& model, const Temperature<Thermal>& temperature,
                            const Core& channelCharge) {
  const Thermal withoutCharge = temperature.VSAT_T * model.RSAT / temperature.RON_T;
  if (model.NSAT >= 0) return withoutCharge / (model.NSAT * channelCharge + 1);
  return (1 - model.NSAT * channelCharge) * withoutCharge;
}

template <class Real, class Core, class Thermal, class Nodes>
DriftRegion<Real> driftRegion(const ModelRecord& model, const WorkingValues& working,
                              const Temperature<Thermal>& temperature,
                              const Core& driftFieldEstimate, const Core& linearizedAverageCharge,
                              NodeValues<Nodes> nodes) {
  const Orientation driftMode = orient(model, nodes, DI2, CORE_ID);
  const auto oriented = [&](Node node, Lane lane) {
    return variable<Real>(nodes[node], lane) * model.type;
  };
  const Real driftDrainVoltage = oriented(driftMode.high, driftHighLane);
  const Real driftSourceVoltage = oriented(driftMode.low, driftLowLane);
  const Real orientedDriftVoltage = driftDrainVoltage - driftSourceVoltage;
  const Real shiftedSource =
      model.VDEP == 0
          ? driftSourceVoltage
          : driftSourceVoltage + depletionShift(model, driftFieldEstimate, orientedDriftVoltage);

  const DriftConduction<Real> ohmic =
      working.vpdrEffective > 0
          ? pinchedConduction(model, working, temperature, driftDrainVoltage, shiftedSource,
                              oriented(B, substrateLane))
          : ohmicConduction(model, temperature, driftDrainVoltage, shiftedSource, shiftedSource,
                            Real(temperature.VSAT_T));

  const Core doubling = quasiSaturationVoltage(model, temperature, linearizedAverageCharge);
  const Real current = ohmic.current * (1 + (driftDrainVoltage - ohmic.high) / doubling);

  // Unlike the channel's, this avalanche is also off where the overdrive is NaN.
  const Real overdrive = driftDrainVoltage - ohmic.low - (ohmic.high - ohmic.low) * model.A3DR;
  const Real avalanche = avalancheOnset(model.A2DR) < value(overdrive)
                             ? avalancheCurrent(current, overdrive, temperature.A1DR_T, model.A2DR)
                             : Real(0);

  return {.driftMode = driftMode,
          .effectiveDriftSourceVoltage = shiftedSource,
          .orientedDriftCurrent = current,
          .driftAvalancheCurrent = avalanche};
}

template <class Stamps, class Real>
void stampDriftRegion(Stamps& stamps, const WorkingValues& working, const Orientation& channel,
                      const DriftRegion<Real>& drift) {
  const Orientation& region = drift.driftMode;
  const Real current = (region.sign * working.cellMultiplier) * drift.orientedDriftCurrent;
  const Real avalanche = working.cellMultiplier * drift.driftAvalancheCurrent;
  stamps.dissipatingBranch(DI2, CORE_ID, byNode(current, channel, region));
  stamps.avalancheBranch(region, B, byNode(avalanche, channel, region));
}

}  // namespace hvpa
