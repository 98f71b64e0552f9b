// The depletion charges between B and the drain side: diode 1 at the core drain, diode 2 along the
// drift region and diode 3 at the internal drain.
#pragma once

#include "equations/drift_region.h"
#include "equations/instance_record.h"
#include "equations/lanes.h"
#include "equations/smooth.h"
#include "equations/temperature.h"

namespace hvpa {

// One junction at the reference temperature.
struct Junction {
  double builtInVoltage;
  double capacitance;  // at zero bias
  double grading;
  double switchFraction;
};

// In coulombs, of all cells, on the drain side.
template <class TwoTerminal, class Drift>
struct JunctionCharges {
  TwoTerminal diode1;
  Drift diode2;
  TwoTerminal diode3;
};

// Heat takes the built-in voltage through 0, near 546 K for 0.6 V.
inline constexpr double lowestBuiltInVoltage = 1e-3;  // V

template <class Thermal>
Thermal builtInVoltageAt(const WorkingValues& working, const Temperature<Thermal>& temperature,
                         const Junction& junction) {
  const double phiTr = working.referenceThermalVoltage;
  const Thermal bandGapTerm =
      3 * temperature.logRatio + working.bandGapConstant * (1 / phiTr - 1 / temperature.phiT);
  return atLeast((junction.builtInVoltage / phiTr - bandGapTerm) * temperature.phiT,
                 lowestBuiltInVoltage);
}

// The capacitance C0 (1 - U/VBI)^-P has a pole at VBI, so shortly before it the curve is replaced
// by its tangent. The charge is the integral of that.
template <class Real, class Thermal>
Real depletionCharge(const WorkingValues& working, const Temperature<Thermal>& temperature,
                     const Junction& junction, const Real& forwardVoltage) {
  const double grading = junction.grading;
  const Thermal VBIDIODE_T = builtInVoltageAt(working, temperature, junction);
  const Thermal CDIODE_T =
      junction.capacitance * pow(junction.builtInVoltage / VBIDIODE_T, grading);
  const Thermal chargeScale = CDIODE_T * VBIDIODE_T / (1 - grading);
  const auto depletionLaw = [&](const auto& barrierShare) {
    return (1 - pow(barrierShare, 1 - grading)) * chargeScale;
  };

  const Thermal switchPoint = junction.switchFraction * VBIDIODE_T;
  if (value(forwardVoltage) < value(switchPoint)) {
    return depletionLaw(1 - forwardVoltage / VBIDIODE_T);
  }
  const double barrierShare = 1 - junction.switchFraction;
  const Thermal switchCapacitance = CDIODE_T * pow(barrierShare, -grading);
  const Real beyond = forwardVoltage - switchPoint;
  return switchCapacitance * beyond * (grading * 0.5 * beyond / (barrierShare * VBIDIODE_T) + 1) +
         depletionLaw(barrierShare);
}

template <class TwoTerminal, class Drift, class Thermal, class Nodes>
JunctionCharges<TwoTerminal, Drift> junctionCharges(const ModelRecord& model,
                                                    const WorkingValues& working,
                                                    const Temperature<Thermal>& temperature,
                                                    const DriftRegion<Drift>& drift,
                                                    NodeValues<Nodes> nodes) {
  const Junction diode1{model.VBIDIODE1, working.cdiode1Scaled, model.PDIODE1,
                        working.diode1SwitchFraction};
  const Junction diode2{model.VBIDIODE2, working.cdiode2Scaled, model.PDIODE2,
                        working.diode2SwitchFraction};
  const Junction diode3{model.VBIDIODE3, working.cdiode3Scaled, model.PDIODE3,
                        working.diode3SwitchFraction};

  const auto chargeAt = [&](Node node, const Junction& junction) {
    const auto forward = -variable<TwoTerminal>(nodes.across(node, B), ownVoltageLane) * model.type;
    return -working.cellMultiplier * depletionCharge(working, temperature, junction, forward);
  };

  // Diode 2 sees the drift region's low end, and the carriers of the drift current shrink it.
  const Drift forward =
      variable<Drift>(nodes[B], substrateLane) * model.type - drift.effectiveDriftSourceVoltage;
  const Drift modulation =
      pow(smoothPositive(1 - model.SDIODE2 * drift.orientedDriftCurrent, 0.1), model.NDIODE2);

  return {.diode1 = chargeAt(CORE_ID, diode1),
          .diode2 = depletionCharge(working, temperature, diode2, forward) *
                    (modulation * -working.cellMultiplier),
          .diode3 = chargeAt(DI2, diode3)};
}

template <class Stamps, class TwoTerminal, class Drift>
void stampJunctions(Stamps& stamps, const Orientation& channel, const Orientation& drift,
                    const JunctionCharges<TwoTerminal, Drift>& charges) {
  stamps.dissipatingCharge(CORE_ID, B, q210, byNode(charges.diode1, CORE_ID, B));
  stamps.dissipatingCharge(DI2, B, q211, byNode(charges.diode2, channel, drift));
  stamps.dissipatingCharge(DI2, B, q212, byNode(charges.diode3, DI2, B));
}

}  // namespace hvpa
