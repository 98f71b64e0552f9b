// The thermal network, as a circuit: an ampere stands for a watt, and a volt for a rise of TSCALE
// kelvin.
#pragma once

#include "equations/instance_record.h"
#include "equations/lanes.h"
#include "equations/temperature.h"

namespace hvpa {

// Comes after every stamp that dissipates. Returns their power.
template <class TwoTerminal, class Stamps, class Thermal>
double stampThermalNetwork(Stamps& stamps, const WorkingValues& working,
                           const Temperature<Thermal>& temperature) {
  const auto nodes = stamps.nodes();
  const auto rise = variable<TwoTerminal>(nodes.across(TINT, TEXT), ownVoltageLane);
  stamps.branch(TINT, TEXT, byNode(rise / temperature.RTH_T, TINT, TEXT));
  stamps.capacitor(TINT, TEXT, working.thermalCapacitance);

  const double toAmbient = working.textGroundResistance;
  stamps.toReference(TEXT, nodes[TEXT] / toAmbient, {{TEXT, 1 / toAmbient}});
  return stamps.heatSource();
}

}  // namespace hvpa
