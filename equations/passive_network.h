// The linear network around the transistor: interconnect capacitances, the source's path through
// the substrate, and the two feed bars.
#pragma once

#include <array>
#include <cstddef>

#include "equations/instance_record.h"
#include "frame/nodes.h"

namespace hvpa {

// Copies the working values of the gate and drain feeds into one common shape, then stamps both
// feeds with the same code, along with the fixed capacitors and the source-to-bulk resistor. Every
// element is linear, so its slopes do not depend on the bias. The resistors add their power to the
// running total in the stamps, so this network must be stamped before the thermal network injects
// that total into TINT.
struct SegmentValues {
  double inductance;
  double mutualInductance;
  double shuntResistance;  // from the segment's outer end to the ladder's inner end
};

struct FeedBarValues {
  double barCapacitance;
  double barSeriesResistance;
  double fingerResistance;
  double fingerCapacitance;
  double fingerSeriesResistance;
  std::array<SegmentValues, 3> segments;  // from the terminal inwards
};

// The segments run inwards from the terminal, so suffix 3 comes first and suffix 1 last. Their
// three values are positional doubles, and a swap would still compile.
inline FeedBarValues gateBarValues(const WorkingValues& w) {
  return {
      .barCapacitance = w.gateBarBulkCapacitance,
      .barSeriesResistance = w.gateBarBulkResistance,
      .fingerResistance = w.gateFingerResistance,
      .fingerCapacitance = w.gateFingerBulkCapacitance,
      .fingerSeriesResistance = w.gateFingerBulkResistance,
      .segments = {{{w.gateSegmentInductance3, w.feedMutualInductance3, w.gateShuntResistance3},
                    {w.gateSegmentInductance2, w.feedMutualInductance2, w.gateShuntResistance2},
                    {w.gateSegmentInductance1, w.feedMutualInductance1, w.gateShuntResistance1}}}};
}

// Reads the same mutual inductances as the gate bar, which keeps the coupling between facing
// segments equal in both directions.
inline FeedBarValues drainBarValues(const WorkingValues& w) {
  return {.barCapacitance = w.drainBarBulkCapacitance,
          .barSeriesResistance = w.drainBarBulkResistance,
          .fingerResistance = w.drainFingerResistance,
          .fingerCapacitance = w.drainFingerBulkCapacitance,
          .fingerSeriesResistance = w.drainFingerBulkResistance,
          .segments = {
              {{w.drainSegmentInductance3, w.feedMutualInductance3, w.drainShuntResistance3},
               {w.drainSegmentInductance2, w.feedMutualInductance2, w.drainShuntResistance2},
               {w.drainSegmentInductance1, w.feedMutualInductance1, w.drainShuntResistance1}}}};
}

// Resistances must not be 0, because each stamp divides by them.
template <class Stamps>
void stampFeedBar(Stamps& stamps, const FeedBarNodes& bar, const FeedBarValues& values) {
  stamps.capacitor(bar.terminal, bar.barCapacitor, values.barCapacitance);
  stamps.resistor(bar.barCapacitor, B, values.barSeriesResistance);
  stamps.resistor(bar.finger, bar.intrinsic, values.fingerResistance);
  stamps.capacitor(bar.intrinsic, bar.fingerCapacitor, values.fingerCapacitance);
  stamps.resistor(bar.fingerCapacitor, B, values.fingerSeriesResistance);
#pragma GCC unroll 3
  for (std::size_t i = 0; i < bar.segments.size(); ++i) {
    const SegmentValues& segment = values.segments[i];
    stamps.inductorSegment(bar.segments[i], segment.inductance, segment.mutualInductance);
    // Without charges the fluxes count as 0 and a segment is only 1e-12 ohm, so this shunt carries
    // next to nothing; it matters once the inductive voltage grows.
    stamps.resistor(bar.segments[i].from, bar.finger, segment.shuntResistance);
  }
}

template <class Stamps>
void stampPassiveNetwork(Stamps& stamps, const WorkingValues& working) {
  stamps.capacitor(GI2, DI2, working.gateDrainCapacitance);
  stamps.capacitor(GI2, S, working.gateSourceCapacitance);
  stamps.capacitor(GI2, B, working.gateBulkCapacitance);
  stamps.capacitor(DI2, B, working.drainBulkCapacitance);
  stamps.resistor(S, B, working.sourceBulkResistance);
  stampFeedBar(stamps, gateBarNodes, gateBarValues(working));
  stampFeedBar(stamps, drainBarNodes, drainBarValues(working));
}

}  // namespace hvpa
