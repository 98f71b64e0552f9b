// The inductance of the two feed bars, from the layout of the fingers.
#pragma once

#include "equations/instance_record.h"
#include "frame/model_record.h"

namespace hvpa {

// The current falls off along the active part of a finger, so a third of that part counts.
inline double effectiveFingerLength(const ModelRecord& model, double extension) {
  return model.LGF / 3 + extension;
}

// Sets gateFeedInductance, drainFeedInductance and the intermediates that lead to them.
void setUpFeedInductances(const ModelRecord& model, WorkingValues& working);

}  // namespace hvpa
