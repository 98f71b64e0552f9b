// The circuit elements, and the only code that indexes the host's arrays.
//
// A branch from a to b puts its value at [a][b], and its derivatives into row a and, negated,
// into row b. The stamps that dissipate also add up the power that heats TINT.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "equations/lanes.h"
#include "equations/node_values.h"
#include "frame/matrix_entries.h"
#include "frame/nodes.h"
#include "host/device_descriptor.h"

namespace hvpa {

// The arrays of one call. Those that the evaluation does not produce may be null.
struct HostArrays {
  const double* nodeValues;
  double* branchCurrent;
  double* branchCharge;
  double* dI_dV;
  double* dQ_dV;
};

// One N x N array. If it is not produced, nothing touches it and what feeds it is dead code.
template <class Nodes, bool produced>
class OutputMatrix {
 public:
  explicit OutputMatrix(double* entries) : entries_(entries) {}

  void clearChargeEntries() const {
    if constexpr (produced) {
      static constexpr auto offsets = chargeOffsets();
#pragma GCC unroll 64
      for (const int offset : offsets) entries_[offset] = 0;
    }
  }

  void add(Node row, Node column, double x) const {
    if constexpr (produced) entries_[Nodes::index(row) * Nodes::size + Nodes::index(column)] += x;
  }

  void addRow(Node row, std::initializer_list<Partial> partials) const {
#pragma GCC unroll 8
    for (const Partial& partial : partials) add(row, partial.node, partial.slope);
  }

  // The temperature does not depend on V(TEXT), but the maps promise the host that column.
  template <std::size_t count>
  void addRow(Node row, double factor, const Nodal<count>& x) const {
#pragma GCC unroll 8
    for (const Partial& partial : x.partials) add(row, partial.node, factor * partial.slope);
    add(row, TEXT, 0);
  }

  template <std::size_t count>
  void addBranch(Node from, Node to, const Nodal<count>& x) const {
    addRow(from, 1, x);
    addRow(to, -1, x);
  }

  void addLinearBranch(Node from, Node to, double slope) const {
    addRow(from, {{from, slope}, {to, -slope}});
    addRow(to, {{from, -slope}, {to, slope}});
  }

 private:
  static constexpr auto chargeOffsets() {
    const EntryMarks& marks = matrixEntries.branchCharge;
    std::array<int, matrixEntries.branchCharge.count<Nodes>()> offsets{};
    auto next = offsets.begin();
    for (int i = 0; i < Nodes::size * Nodes::size; ++i) {
      const Node row = Nodes::nodes[i / Nodes::size].node;
      if (marks.at(row, Nodes::nodes[i % Nodes::size].node) != noEntry) *next++ = i;
    }
    return offsets;
  }

  double* entries_;
};

// `outputs` holds the EVAL_ bits of the arrays to produce.
template <class Nodes, std::int32_t outputs>
class Stamps {
 public:
  static constexpr bool withCharges = (outputs & EVAL_CHARGE) != 0;
  static constexpr bool withSlopes = (outputs & EVAL_DI_DV) != 0;

  // The charge entries start from 0; the host clears the other arrays.
  explicit Stamps(const HostArrays& arrays)
      : nodes_(arrays.nodeValues),
        branchCurrent_(arrays.branchCurrent),
        branchCharge_(arrays.branchCharge),
        dI_dV_(arrays.dI_dV),
        dQ_dV_(arrays.dQ_dV) {
    branchCharge_.clearChargeEntries();
  }

  NodeValues<Nodes> nodes() const { return nodes_; }

  // Without charges nothing changes with time, and a q-node counts as 0 unread.
  double qValue(Node q) const { return withCharges ? nodes_[q] : 0; }

  // Adds to the current from a node to the reference, or to a flow node's or q-node's equation.
  void toReference(Node node, double current, std::initializer_list<Partial> partials) {
    branchCurrent_.add(node, node, current);
    dI_dV_.addRow(node, partials);
  }

  template <std::size_t count>
  void toReference(Node node, const Nodal<count>& current) {
    branchCurrent_.add(node, node, current.value);
    dI_dV_.addRow(node, 1, current);
  }

  template <std::size_t count>
  void branch(Node from, Node to, const Nodal<count>& current) {
    branchCurrent_.add(from, to, current.value);
    dI_dV_.addBranch(from, to, current);
  }

  template <std::size_t count>
  void dissipatingBranch(Node from, Node to, const Nodal<count>& current) {
    branch(from, to, current);
    const double voltage = nodes_.across(from, to);
    dissipate(from, to, current.value * voltage, current.value);
    dI_dV_.addRow(TINT, -voltage, current);
  }

  // A branch that leaves whichever end of a region acts as its drain.
  template <std::size_t count>
  void avalancheBranch(const Orientation& region, Node to, const Nodal<count>& current) {
    dissipatingBranch(region.high, to, current);
    branchCurrent_.add(region.low, to, 0);
  }

  void resistor(Node from, Node to, double resistance) {
    const double voltage = nodes_.across(from, to);
    const double current = voltage / resistance;
    branchCurrent_.add(from, to, current);
    dI_dV_.addLinearBranch(from, to, 1 / resistance);
    dissipate(from, to, voltage * voltage / resistance, 2 * current);
  }

  void capacitor(Node from, Node to, double capacitance) {
    branchCharge_.add(from, to, capacitance * nodes_.across(from, to));
    dQ_dV_.addLinearBranch(from, to, capacitance);
  }

  // The host solves V(q) + dX/dt = 0, which makes the time derivative of X a node value.
  template <std::size_t count>
  void qNode(Node q, const Nodal<count>& x) {
    qEquation(q, x.value);
    dQ_dV_.addRow(q, 1, x);
  }

  // A charge whose displacement current, -V(q), counts towards the power.
  template <std::size_t count>
  void dissipatingCharge(Node from, Node to, Node q, const Nodal<count>& charge) {
    branchCharge_.add(from, to, charge.value);
    dQ_dV_.addBranch(from, to, charge);
    qNode(q, charge);
    const double voltage = nodes_.across(from, to);
    if constexpr (withCharges) dissipate(from, to, -voltage * qValue(q), -qValue(q));
    dI_dV_.add(TINT, q, voltage);
  }

  // The flow node's equation is V(from) - V(to) = R I + d(own flux)/dt + d(mutual flux)/dt.
  void inductorSegment(const SegmentNodes& segment, double inductance, double mutualInductance) {
    constexpr double resistance = 1e-12;  // ohm
    const auto& [from, to, flow, facingFlow, ownFlux, mutualFlux] = segment;
    flux(mutualFlux, facingFlow, mutualInductance);
    flux(ownFlux, flow, inductance);

    const double current = nodes_[flow];
    branchCurrent_.add(from, to, current);
    dI_dV_.add(from, flow, 1);
    dI_dV_.add(to, flow, -1);
    toReference(
        flow, resistance * current - qValue(ownFlux) - qValue(mutualFlux) - nodes_.across(from, to),
        {{flow, resistance}, {ownFlux, -1}, {mutualFlux, -1}, {from, -1}, {to, 1}});
  }

  // Injects the power of all the stamps so far into TINT, and returns it.
  double heatSource() {
    branchCurrent_.add(TINT, TINT, -power_);
    return power_;
  }

 private:
  // `perVolt` is the slope of the power in V(from) - V(to).
  void dissipate(Node from, Node to, double power, double perVolt) {
    power_ += power;
    dI_dV_.addRow(TINT, {{from, -perVolt}, {to, perVolt}});
  }

  void qEquation(Node q, double x) {
    branchCharge_.add(q, q, x);
    toReference(q, qValue(q), {{q, 1}});
  }

  void flux(Node q, Node flow, double inductance) {
    qEquation(q, inductance * nodes_[flow]);
    dQ_dV_.add(q, flow, inductance);
  }

  NodeValues<Nodes> nodes_;
  OutputMatrix<Nodes, true> branchCurrent_;
  OutputMatrix<Nodes, withCharges> branchCharge_;
  OutputMatrix<Nodes, withSlopes> dI_dV_;
  OutputMatrix<Nodes, (outputs & EVAL_DQ_DV) != 0> dQ_dV_;
  double power_ = 0;
};

}  // namespace hvpa
