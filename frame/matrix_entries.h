// Which entries of the host's arrays the devices fill, worked out at compile time from the
// elements of the equivalent circuit. An element added to the equations must be added here.
#pragma once

#include <array>
#include <initializer_list>

#include "frame/nodes.h"

namespace hvpa {

// The characters of a matrix map.
inline constexpr char noEntry = '.';
inline constexpr char computedEntry = '2';
inline constexpr char structuralEntry = '1';  // a q-node's diagonal, or across an inductor
inline constexpr char sourceEntry = '5';      // the diagonal of an ideal source, never written

// One mark for each pair of nodes, of both devices together.
class EntryMarks {
 public:
  using Columns = std::initializer_list<Node>;

  constexpr EntryMarks() {
    for (auto& row : marks_) row.fill(noEntry);
  }

  constexpr char at(Node row, Node column) const { return marks_[row][column]; }

  // A computed entry outranks every other mark.
  constexpr void mark(Node row, Columns columns, char kind = computedEntry) {
    for (Node column : columns) {
      if (at(row, column) != computedEntry) marks_[row][column] = kind;
    }
  }

  // The number of entries between the nodes of one device.
  template <class Nodes>
  constexpr int count() const {
    int entries = 0;
    for (const NodeInfo& row : Nodes::nodes) {
      for (const NodeInfo& column : Nodes::nodes) entries += at(row.node, column.node) != noEntry;
    }
    return entries;
  }

 private:
  std::array<std::array<char, nodeList.size()>, nodeList.size()> marks_{};
};

class MatrixEntries {
 public:
  EntryMarks ptranDC;  // the entries of branchCurrent, less the q-nodes' own
  EntryMarks branchCharge;
  EntryMarks dI_dV;
  EntryMarks dQ_dV;

  constexpr MatrixEntries() {
    const Columns core = {TINT, TEXT, GI2, S, CORE_ID, CORE_B1};
    const Columns drift = {TINT, TEXT, GI2, S, CORE_ID, CORE_B1, DI2, B};

    // Core transistor: channel, avalanche from either end, charges.
    dissipatingBranch(CORE_ID, S, core);
    dissipatingBranch(CORE_ID, CORE_B1, core);
    dissipatingBranch(S, CORE_B1, core);
    dissipatingCharge(CORE_ID, GI2, q189, core);
    dissipatingCharge(S, GI2, q190, core);
    dissipatingCharge(CORE_B1, GI2, q191, core);
    qNode(q234, core);

    // Drift region: conduction, avalanche from either end.
    dissipatingBranch(DI2, CORE_ID, drift);
    dissipatingBranch(DI2, B, drift);
    dissipatingBranch(CORE_ID, B, drift);

    // Junctions and bulk resistance.
    dissipatingCharge(CORE_ID, B, q210, {TINT, TEXT, CORE_ID, B});
    dissipatingCharge(DI2, B, q211, drift);
    dissipatingCharge(DI2, B, q212, {TINT, TEXT, DI2, B});
    dissipatingBranch(CORE_B1, B, {TINT, TEXT, CORE_B1, B});

    // Passive network.
    capacitor(GI2, DI2);
    capacitor(GI2, S);
    capacitor(GI2, B);
    capacitor(DI2, B);
    resistor(S, B);
    feedBar(gateBarNodes);
    feedBar(drainBarNodes);

    // Thermal network. The dissipating elements have marked the heat source's columns.
    branch(TINT, TEXT, {TINT, TEXT});
    toReference(TINT, {});
    capacitor(TINT, TEXT);
    toReference(TEXT, {TEXT});

    // Probes.
    idealSource(VIDS, {flowVIDSGND});
    idealSource(flowVIDSGND, {VIDS, S, CORE_ID});
    idealSource(IIDS, core);
    dI_dV.mark(IIDS, {q235});
    qNode(q235, core);
  }

 private:
  using Columns = EntryMarks::Columns;

  constexpr void toReference(Node node, Columns columns) {
    ptranDC.mark(node, {node});
    dI_dV.mark(node, columns);
  }

  constexpr void idealSource(Node node, Columns columns) {
    toReference(node, columns);
    dI_dV.mark(node, {node}, sourceEntry);
  }

  constexpr void branch(Node from, Node to, Columns columns) {
    ptranDC.mark(from, {to});
    dI_dV.mark(from, columns);
    dI_dV.mark(to, columns);
  }

  constexpr void dissipatingBranch(Node from, Node to, Columns columns) {
    branch(from, to, columns);
    dI_dV.mark(TINT, columns);
  }

  constexpr void resistor(Node from, Node to) { dissipatingBranch(from, to, {from, to}); }

  constexpr void charge(Node from, Node to, Columns columns) {
    branchCharge.mark(from, {to});
    dQ_dV.mark(from, columns);
    dQ_dV.mark(to, columns);
  }

  constexpr void capacitor(Node from, Node to) { charge(from, to, {from, to}); }

  constexpr void qNode(Node q, Columns columns) {
    branchCharge.mark(q, {q});
    dQ_dV.mark(q, columns);
    dI_dV.mark(q, {q}, structuralEntry);
  }

  constexpr void dissipatingCharge(Node from, Node to, Node q, Columns columns) {
    charge(from, to, columns);
    qNode(q, columns);
    dI_dV.mark(TINT, {from, to, q});
  }

  constexpr void inductorSegment(const SegmentNodes& segment) {
    const auto& [from, to, flow, facingFlow, ownFlux, mutualFlux] = segment;
    qNode(mutualFlux, {facingFlow});
    qNode(ownFlux, {flow});
    branch(from, to, {flow});
    toReference(flow, {from, to, flow, ownFlux, mutualFlux});
    dI_dV.mark(from, {to}, structuralEntry);
    dI_dV.mark(to, {from}, structuralEntry);
  }

  constexpr void feedBar(const FeedBarNodes& bar) {
    capacitor(bar.terminal, bar.barCapacitor);
    resistor(bar.barCapacitor, B);
    resistor(bar.finger, bar.intrinsic);
    capacitor(bar.intrinsic, bar.fingerCapacitor);
    resistor(bar.fingerCapacitor, B);
    for (const SegmentNodes& segment : bar.segments) {
      inductorSegment(segment);
      resistor(segment.from, bar.finger);
    }
  }
};

inline constexpr MatrixEntries matrixEntries;

}  // namespace hvpa
