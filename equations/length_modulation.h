// Beyond saturation the end of the channel moves away from the drain.
#pragma once

#include "equations/saturation.h"
#include "equations/smooth.h"
#include "frame/model_record.h"

namespace hvpa {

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

}  // namespace hvpa
