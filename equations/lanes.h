// What each derivative lane stands for, and how lanes turn back into matrix columns.
// A quantity carries only the lanes that it can have, and those always begin the list.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "equations/dual.h"
#include "equations/orientation.h"
#include "frame/nodes.h"

namespace hvpa {

enum Lane : int {
  temperatureLane,  // V(TINT)
  gateLane,         // V(GI2) - V(CORE_B1)
  sourceLane,       // V(channel's low end) - V(CORE_B1)
  channelLane,      // V(channel's high end) - V(channel's low end)
  driftHighLane,    // V(drift region's high end)
  driftLowLane,     // V(drift region's low end)
  substrateLane,    // V(B)

  // A two-terminal element has its own voltage here, and never mixes with the core's quantities.
  ownVoltageLane = gateLane,
};

using ThermalDual = Dual<temperatureLane + 1>;
using TwoTerminalDual = Dual<ownVoltageLane + 1>;
using CoreDual = Dual<channelLane + 1>;
using DriftDual = Dual<substrateLane + 1>;

// The number types of an evaluation: plain doubles unless it produces derivatives.
template <bool withSlopes>
struct Numbers {
  using Thermal = std::conditional_t<withSlopes, ThermalDual, double>;
  using TwoTerminal = std::conditional_t<withSlopes, TwoTerminalDual, double>;
  using Core = std::conditional_t<withSlopes, CoreDual, double>;
  using Drift = std::conditional_t<withSlopes, DriftDual, double>;
};

// A derivative with respect to one node's value.
struct Partial {
  Node node;
  double slope;
};

// A temperature-dependent current or charge, ready to stamp. A node may occur more than once.
template <std::size_t count>
struct Nodal {
  double value;
  std::array<Partial, count> partials;
};

inline Nodal<0> byNode(double x, const auto&...) { return {x, {}}; }

inline Nodal<3> byNode(const TwoTerminalDual& x, Node from, Node to) {
  const double own = x.slopes[ownVoltageLane];
  return {x.value, {{{TINT, x.slopes[temperatureLane]}, {from, own}, {to, -own}}}};
}

// Reads only the core's lanes.
template <int lanes>
Nodal<5> byNode(const Dual<lanes>& x, const Orientation& channel) {
  const auto& slopes = x.slopes;
  return {x.value,
          {{{TINT, slopes[temperatureLane]},
            {GI2, slopes[gateLane]},
            {channel.high, slopes[channelLane]},
            {channel.low, slopes[sourceLane] - slopes[channelLane]},
            {CORE_B1, -(slopes[gateLane] + slopes[sourceLane])}}}};
}

inline Nodal<8> byNode(const DriftDual& x, const Orientation& channel, const Orientation& drift) {
  const auto [tint, gate, high, low, bulk] = byNode(x, channel).partials;
  const Partial driftHigh{drift.high, x.slopes[driftHighLane]};
  const Partial driftLow{drift.low, x.slopes[driftLowLane]};
  const Partial substrate{B, x.slopes[substrateLane]};
  return {x.value, {tint, gate, high, low, bulk, driftHigh, driftLow, substrate}};
}

}  // namespace hvpa
