/*
 * Turns a model record and the host's circuit temperature into the numbers that an instance's
 * evaluations start from. Each step writes its results into the shared WorkingValues, and later
 * steps read them there, so the order of the calls in initializeInstance is part of the
 * calculation. The size ratios come first, and the feed inductances must be complete before the
 * ladders divide them. At the end the working values are copied into the saved slots, from which
 * restoreWorkingValues refills them for an evaluation.
 */
#include "equations/instance_setup.h"

#include <cmath>
#include <numbers>

#include "equations/feed_inductance.h"
#include "equations/instance_record.h"
#include "equations/thermal_voltage.h"
#include "frame/model_record.h"
#include "host/ksim.h"

namespace hvpa {
namespace {

using std::numbers::pi;

// Ratios are taken against the reference size. A finger twice as long as LGFR gives a ratio of 2,
// which doubles betScaled and the capacitances and halves ronScaled and rbbScaled. The cell count
// is left out of these values because cellMultiplier brings it in later.
void scaleToSize(const ModelRecord& model, WorkingValues& working) {
  working.fingerLengthRatio = working.fingerLengthRatioDuplicate = model.LGF / model.LGFR;
  working.cellCountRatio = working.cellCountRatioDuplicate = model.NCELL / model.NCELLR;
  working.cellPitchRatio = model.PCELL / model.PCELLR;
  // Carries the sign of model.type along with the cell ratio, so charges worked out from
  // type-oriented voltages get their polarity back when multiplied by it.
  working.cellMultiplier = working.cellCountRatio * model.type;

  const double length = working.fingerLengthRatio;
  working.betScaled = length * model.BET;
  working.coxScaled = length * model.COX;
  working.cdiode1Scaled = length * model.CDIODE1;
  working.cdiode2Scaled = length * model.CDIODE2;
  working.cdiode3Scaled = length * model.CDIODE3;
  working.ronScaled = model.RON / length;
  working.rbbScaled = model.RBB / length;
}

void setUpTemperatures(const ModelRecord& model, WorkingValues& working) {
  constexpr double zeroCelsius = 273.15;  // K
  // TR is in degrees Celsius, while the host already reports kelvin, so only TR gets the offset.
  working.referenceTemperature = model.TR + zeroCelsius;
  working.referenceThermalVoltage = thermalVoltage(working.referenceTemperature);
  working.circuitTemperature = ksim_get_circuit_tempK();
}

void setUpThermalNetwork(const ModelRecord& model, WorkingValues& working) {
  constexpr double openCircuit = 1e12;
  constexpr double shortCircuit = 1e-9;
  working.textGroundResistance = model.RTHSW != 0 ? openCircuit : shortCircuit;
  working.referenceThermalResistance = model.RTH / model.TSCALE;
  // Needs the ratios from scaleToSize: twice the cells with fingers 1.5 times as long leave a
  // third of the reference resistance.
  working.thermalResistance =
      working.referenceThermalResistance / (working.cellCountRatio * working.fingerLengthRatio);
  working.thermalCapacitance = model.TSCALE * model.CTH;
  working.dissipatedPower = 0;
}

void setUpCoreTransistor(const ModelRecord& model, WorkingValues& working) {
  // With KPINV at 0 this factor is 1 and the root coefficient below is 0.
  working.gateDepletionFactor = model.KO * model.KO * model.KPINV * model.KPINV + 1;
  working.gateDepletionRootCoefficient = 4 * model.KPINV * model.KPINV;
  constexpr double limiterScale = 2.6;  // in thermal voltages, for KO = 1
  working.potentialLimiterFactor = limiterScale * limiterScale / model.KO;
  working.surfacePotentialCorrection = 0;

  // The inversion layer lies a little below the surface, deeper for holes than for electrons.
  constexpr double oxidePermittivity = 3.45313324863e-11;  // F/m
  const double carrierFactor = isNType(model) ? 5.951993 : 7.448711;
  // For a TOX of 3.45e-8 m the ratio is about 1e-3 F/m^2, its 2/3 power 1e-2, and the n-type base
  // about 0.0595.
  working.coxCorrectionBase = std::pow(oxidePermittivity / model.TOX, 2.0 / 3) * carrierFactor;
  constexpr double depthShare = 0.4;
  working.coxCorrectionCoefficient = depthShare * working.coxCorrectionBase;
}

void setUpDriftRegion(const ModelRecord& model, WorkingValues& working) {
  // A negative DSUB acts as a switch and discards VPDR too. A DSUB of exactly 0 still keeps VPDR.
  const bool noPinchOff = model.DSUB < 0;
  working.dsubEffective = noPinchOff ? 0 : model.DSUB;
  working.vpdrEffective = noPinchOff ? 0 : model.VPDR;

  constexpr double twiceChargeTimesPermittivity = 3.319549146584e-29;  // of silicon, C F/m
  const double doping = working.dsubEffective;
  // The two dopings combine as product over sum, so the lighter one dominates and equal ones count
  // half. Zero doping takes the other branch, which also avoids 0/0 when DCH is 0.
  working.depletionChargeFactor =
      doping > 0
          ? std::sqrt(doping * twiceChargeTimesPermittivity * model.DCH / (doping + model.DCH))
          : 0;
}

// The share of the built-in voltage at which a junction leaves the depletion law.
double switchFraction(double grading) { return 1 - std::pow((grading + 1) / 3, 1 / grading); }

// These fractions depend on the grading alone, so they are formed once, and depletionCharge
// multiplies them by the built-in voltage at temperature. A grading of 0.5 gives 1 - 0.5^2 = 0.75,
// which puts the switch at 0.45 V for 0.6 V. The grading must not be 0, as its reciprocal is the
// exponent.
void setUpJunctions(const ModelRecord& model, WorkingValues& working) {
  working.bandGapConstant = 1.2;  // V; VGAP belongs to the drift region alone
  working.diode1SwitchFraction = switchFraction(model.PDIODE1);
  working.diode2SwitchFraction = switchFraction(model.PDIODE2);
  working.diode3SwitchFraction = switchFraction(model.PDIODE3);
}

constexpr double negligibleCapacitance = 1e-18;  // F

// The substrate puts a resistance in series with each capacitance to bulk.
double seriesResistance(double capacitance) {
  // Resistance times capacitance stays nearly constant: 0.1 pF gets about 4.8 ohms. The added term
  // keeps the quotient finite at zero capacitance.
  constexpr double substrateTimeConstant = 4.8e-13;  // s
  return substrateTimeConstant / (capacitance + negligibleCapacitance);
}

void setUpCapacitances(const ModelRecord& model, WorkingValues& working) {
  const double cells = working.cellCountRatio;
  const double length = working.fingerLengthRatio;
  const double pitch = working.cellPitchRatio;
  const auto barCapacitance = [&](double included, double reference) {
    return isOn(included) ? reference * cells * pitch : negligibleCapacitance;
  };
  constexpr double cigb4Unit = 1e-14;  // F

  working.gateBarBulkCapacitance = barCapacitance(model.INCGATEBARCAP, model.CIGB1);
  // Here cells is the ratio to the reference, so at the reference size the CIGB2 and CIGB3 terms
  // count twice and the last term once.
  working.gateFingerBulkCapacitance = model.CIGB2 * (cells + 1) +
                                      (cells + 1) * model.CIGB3 * length +
                                      (model.CIGB42 * pitch + model.CIGB41) * cells * cigb4Unit;
  working.gateSourceCapacitance = model.CIGGS * length * cells;
  working.gateBulkCapacitance = model.CIGGB * cells;
  working.gateDrainCapacitance = (model.CIGD1 * length + model.CIGD2) * cells;
  working.drainBarBulkCapacitance = barCapacitance(model.INCDRAINBARCAP, model.CIDB1);
  working.drainFingerBulkCapacitance = model.CIDB2 * cells + model.CIDB3 * cells * length;
  working.drainBulkCapacitance = model.CIDDB * cells;

  // These read the capacitances set above, so they have to follow them.
  working.gateBarBulkResistance = seriesResistance(working.gateBarBulkCapacitance);
  working.gateFingerBulkResistance = seriesResistance(working.gateFingerBulkCapacitance);
  working.drainBarBulkResistance = seriesResistance(working.drainBarBulkCapacitance);
  working.drainFingerBulkResistance = seriesResistance(working.drainFingerBulkCapacitance);
}

// The fringe of the current that spreads through the substrate, for the device's shape ratio u.
double spreadingFactor(double u) {
  // Needs u above 0, since both terms divide by it. At u = 1 the result is about 0.814.
  return 1 / (u - (2 * u / pi) * std::atan(2 * u) + std::log(4 * u * u + 1) / (2 * pi)) - 1 / u;
}

// The crowding into a contact that covers only part of a cell: none at full coverage, and
// without bound as the contact vanishes.
double coverageFactor(double coverage) {
  // The formula divides by c and takes its logarithm, so zero or negative coverage is replaced by
  // this floor, which yields about 4.27.
  constexpr double leastCoverage = 1e-6;
  if (coverage >= 1) return 0;
  const double c = coverage <= 0 ? leastCoverage : coverage;
  return ((c * c + 1) * (1 / c) * std::log((1 + c) / (1 - c)) - 2 * std::log(4 * c / (1 - c * c))) /
         (2 * pi);
}

void setUpSourceResistance(const ModelRecord& model, WorkingValues& working) {
  const double halfPerimeter = model.LGF + model.PCELL * model.NCELL;
  working.spreadingFactor =
      spreadingFactor(model.LGF * model.PCELL * model.NCELL / halfPerimeter / model.TSUB);
  // The first term is the straight column under the device, the second its fringe along the edges.
  // For a 100 um square on 50 um of substrate, u is 1 and the sum about 3.63e-4 m, before the
  // division by RSUB.
  working.substrateConductance = (model.LGF * model.NCELL * model.PCELL / model.TSUB +
                                  halfPerimeter * working.spreadingFactor) /
                                 model.RSUB;
  working.coverageFactor = coverageFactor(model.DPCOVERAGE);
  working.coverageResistance = working.coverageFactor * model.RSUB / (model.NCELL * model.LGF);
  working.sourceBulkResistance = 1 / working.substrateConductance + working.coverageResistance;
}

void setUpFingerResistances(const ModelRecord& model, WorkingValues& working) {
  // A single contact feeds the polysilicon from one end: half of a span between two contacts.
  const double spans = model.NGATECON == 1 ? 0.5 : model.NGATECON - 1;
  // The polysilicon term falls with the square of the spans: three contacts make 2 spans and a
  // divisor of 48, while a single contact gives 12 * 0.25 = 3.
  working.singleGateFingerResistance =
      effectiveFingerLength(model, model.LEXTG) * model.RMETAL / model.WGATE +
      0.5 * model.LGF * model.RPOLY / (12 * model.WGATEPOLY * spans * spans);
  working.gateFingerResistance = working.singleGateFingerResistance / model.NCELL;

  working.fingerEffectiveLength = effectiveFingerLength(model, model.LEXTD);
  working.singleDrainFingerResistance = working.fingerEffectiveLength / model.WDRAIN * model.RMETAL;
  working.drainFingerResistance = working.singleDrainFingerResistance / model.NCELL;
}

// Each bar is a ladder of three shunted inductors, in fitted proportions.
void setUpLadders(const ModelRecord& model, WorkingValues& working) {
  const double shape = working.substrateShapeRatio = 2 * model.TSUB / model.LGF;
  // Smallest when the shape ratio is 1, that is when LGF is twice TSUB, and larger on either side
  // of that.
  const double shunt = working.barSubstrateResistance =
      (1 / shape + shape) * model.RSUB / (model.PCELL * model.NCELL);
  working.gateShuntResistance1 = working.drainShuntResistance1 = 0.6724 * shunt;
  working.gateShuntResistance2 = working.drainShuntResistance2 = 2.799 * shunt;
  working.gateShuntResistance3 = working.drainShuntResistance3 = 19.12 * shunt;

  // The three shares add up to 1, so the segments together keep the bar's whole inductance.
  // Changing one share means adjusting the others.
  const auto split = [](double total, double& segment1, double& segment2, double& segment3) {
    segment1 = 0.3261 * total;
    segment2 = 0.2486 * total;
    segment3 = 0.4253 * total;
  };
  split(working.gateFeedInductance, working.gateSegmentInductance1, working.gateSegmentInductance2,
        working.gateSegmentInductance3);
  split(working.drainFeedInductance, working.drainSegmentInductance1,
        working.drainSegmentInductance2, working.drainSegmentInductance3);

  // With a small fraction of a cell, the gate's inductance comes out negative.
  const double product = working.gateFeedInductance * working.drainFeedInductance;
  // A negative product would make the square root NaN, so the coupling is dropped instead.
  const double mean = working.feedInductanceGeometricMean = product < 0 ? 0 : std::sqrt(product);
  // MUTUALON is a multiplier here, not a tested flag: 0 removes the coupling and 0.5 halves it.
  working.feedMutualInductance1 = mean * 0.2221 * model.MUTUALON;
  working.feedMutualInductance2 = mean * 0.5939 * model.MUTUALON;
  working.feedMutualInductance3 = mean * 0.184 * model.MUTUALON;
}

}  // namespace

void initializeInstance(const ModelRecord* model, InstanceRecord* instance) {
  WorkingValues& working = instance->working;
  scaleToSize(*model, working);
  setUpTemperatures(*model, working);
  setUpThermalNetwork(*model, working);
  setUpCoreTransistor(*model, working);
  setUpDriftRegion(*model, working);
  setUpJunctions(*model, working);
  setUpCapacitances(*model, working);
  setUpSourceResistance(*model, working);
  setUpFingerResistances(*model, working);
  setUpFeedInductances(*model, working);
  setUpLadders(*model, working);

  for (const SavedCopy& copy : savedCopyMap) {
    // Cleared before the copy, so the working value and its saved slot both hold 0.
    if (copy.use == Use::unused) working.*copy.value = 0;
    instance->saved[copy.slot] = working.*copy.value;
  }
}

}  // namespace hvpa
