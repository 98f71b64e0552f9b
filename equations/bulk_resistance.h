// The way out of the core's bulk, which the channel's avalanche current takes.
#pragma once

#include "equations/instance_record.h"
#include "equations/lanes.h"
#include "equations/temperature.h"

namespace hvpa {

template <class TwoTerminal, class Stamps, class Thermal>
void stampBulkResistance(Stamps& stamps, const ModelRecord& model, const WorkingValues& working,
                         const Temperature<Thermal>& temperature) {
  const auto voltage = variable<TwoTerminal>(stamps.nodes().across(CORE_B1, B), ownVoltageLane);
  const auto current = working.cellMultiplier * model.type * voltage / temperature.RBB_T;
  stamps.dissipatingBranch(CORE_B1, B, byNode(current, CORE_B1, B));
}

}  // namespace hvpa
