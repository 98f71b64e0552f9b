// The core has no terminals of its own; VIDS and IIDS let a circuit watch it. They read the same
// in both modes and load nothing.
#pragma once

#include "equations/evaluation.h"
#include "equations/lanes.h"
#include "frame/nodes.h"

namespace hvpa {

template <class Stamps, class Real>
void stampProbes(Stamps& stamps, const CoreTransistor<Real>& core) {
  const auto nodes = stamps.nodes();
  const Orientation& channel = core.bias.channelMode;

  // V(VIDS) = |V(CORE_ID) - V(S)|, whatever current the circuit draws.
  const double sign = core.bias.channelVoltageSign;
  stamps.toReference(flowVIDSGND, value(core.bias.orientedChannelVoltage) - nodes[VIDS],
                     {{CORE_ID, sign}, {S, -sign}, {VIDS, -1}});
  stamps.toReference(VIDS, nodes[flowVIDSGND], {{flowVIDSGND, 1}});

  // The intrinsic drain current flows into IIDS: channel, avalanche and displacement current.
  const Real conducted = core.current.channelAvalancheCurrent + core.current.orientedChannelCurrent;
  stamps.qNode(q235, byNode(core.charges.drainCharge, channel));
  stamps.toReference(IIDS, byNode(-conducted, channel));
  stamps.toReference(IIDS, stamps.qValue(q235), {{q235, 1}});
}

}  // namespace hvpa
