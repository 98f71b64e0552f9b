// The field along the channel at its drain end, in V/m, which reaches into the drift region.
#pragma once

#include "equations/weak_inversion.h"
#include "frame/model_record.h"

namespace hvpa {

// The field that drives the channel current I through the drain end's charge qD, which is
// I / (BET_T LENGTH qD), plus that of the voltage beyond saturation. The gain and qD can both be 0,
// so the gain is cancelled and each ratio to qD is formed from exponents.
template <class Real, class Thermal>
Real driftFieldEstimate(const ModelRecord& model, const Thermal& phiT,
                        const ExponentialCharge<Real>& source, const ExponentialCharge<Real>& drain,
                        const InversionBlend<Real>& blend, const Real& driftTermOverGain,
                        const Real& currentDenominator, const Real& drainExcessVoltage) {
  const Real chargeRatio = exp(source.exponent - drain.exponent) * (drain.divisor / source.divisor);
  const Real ofCurrent = (phiT * (chargeRatio - 1) + driftTermOverGain * blend.overDrainCharge) /
                         (currentDenominator * model.LENGTH);
  const Real ofExcess =
      (sqrt(drainExcessVoltage * drainExcessVoltage + model.VP * model.VP) - model.VP) /
      (model.LENGTH * model.ALP);
  return ofCurrent + ofExcess;
}

}  // namespace hvpa
