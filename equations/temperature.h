// The device temperature and the parameters that follow it. X_T is X at that temperature.
#pragma once

#include "equations/instance_record.h"
#include "equations/lanes.h"
#include "equations/node_values.h"
#include "equations/smooth.h"
#include "equations/thermal_voltage.h"
#include "frame/model_record.h"

namespace hvpa {

template <class Real>
struct Temperature {
  Real phiT;      // thermal voltage
  Real logRatio;  // ln(T / Tr)

  // Core transistor
  Real PHIB_T, VFB_T;
  Real BET_T, THETH_T;
  Real THESR_T, THEPH_T, ETAMOB_T, NU_T, CS_T, THESAT_T;
  Real A1CH_T;

  // Drift region
  Real RON_T, VSAT_T, VSUB_T, A1DR_T;

  // Bulk and thermal resistance
  Real RBB_T, RTH_T;
};

// Newton's method will try any V(TINT); the power laws need a temperature well above 0 K.
inline constexpr double lowestTemperature = 20;  // K

template <class Real, class Nodes>
Temperature<Real> scaleToTemperature(const ModelRecord& model, const WorkingValues& working,
                                     NodeValues<Nodes> nodes) {
  const Real temperatureRise =
      model.TSCALE * variable<Real>(nodes.across(TINT, TEXT) + nodes[TEXT], temperatureLane);
  const double ambient = working.circuitTemperature + model.DTA;
  const Real T = atLeast(ambient + temperatureRise, lowestTemperature);
  const Real thermalResistanceTemperature =
      atLeast(ambient + temperatureRise * model.EXRTH, lowestTemperature);

  const double Tr = working.referenceTemperature;
  const Real tempRatio = T / Tr;
  const Real tempDelta = T - Tr;
  const Real logRatio = log(tempRatio);
  const auto ratioTo = [&](double exponent) { return exp(exponent * logRatio); };
  const auto linear = [&](double relativeSlope) { return 1 + relativeSlope * tempDelta; };
  const Real gainLaw = ratioTo(-model.ETABET);

  // The logarithm here is decimal; fitted parameter sets rely on it.
  constexpr double threeKOverQ = 0.0002585085;     // V/K
  constexpr double lowestSubstrateVoltage = 0.05;  // V
  const Real substrateVoltage =
      (1 - tempRatio) * model.VGAP + (model.VSUB * tempRatio + -threeKOverQ * T * log10(tempRatio));

  return {
      .phiT = thermalVoltage(T),
      .logRatio = logRatio,
      .PHIB_T = smoothPositive(model.STPHIB * tempDelta + model.PHIB, 0.02),
      .VFB_T = model.STVFB * tempDelta + model.VFB,
      .BET_T = working.betScaled * gainLaw,
      .THETH_T = model.THETH * gainLaw,
      .THESR_T = model.THESR * ratioTo(-model.ETASR),
      .THEPH_T = model.THEPH * ratioTo(model.ETAPH),
      .ETAMOB_T = model.ETAMOB * linear(model.STETAMOB),
      .NU_T = 1 + (model.NU - 1) * ratioTo(-model.NUEXP),
      .CS_T = model.CS * ratioTo(-model.ETACS),
      .THESAT_T = model.THESAT * ratioTo(-model.ETASAT),
      .A1CH_T = model.A1CH * linear(model.STA1CH),
      .RON_T = working.ronScaled * pow(tempRatio, model.ETARON),
      .VSAT_T = model.VSAT * pow(tempRatio, model.ETAVSAT),
      .VSUB_T = atLeast(substrateVoltage, lowestSubstrateVoltage),
      .A1DR_T = model.A1DR * linear(model.STA1DR),
      .RBB_T = working.rbbScaled * ratioTo(-model.ETARBB),
      .RTH_T = working.thermalResistance * exp(model.ATH * log(thermalResistanceTemperature / Tr)),
  };
}

}  // namespace hvpa
