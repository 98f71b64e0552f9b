#include "testbench/dc_circuit.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <utility>

namespace testbench {
namespace {

constexpr double probeLoad = 1;  // ohm

constexpr int mostIterations = 30;
constexpr int mostSourceSteps = 400;
constexpr double leastShare = 0x1p-20;  // of the way to the target, for one step of the sources

// The drain moves out through fixed waypoints, so the way to a point is always the same.
constexpr double waypointSpacing = 0.5;               // V
constexpr double relativeWaypointSpacing = 1. / 128;  // of the drain voltage, where that is more

// How much further than the drain CORE_ID may move in one step.
constexpr double longestLead = 0.01;  // V

// A node is balanced to currentTolerance, plus the rounding of the terms that meet there.
constexpr double termRounding = 1e-14;

// A node has settled when a Newton step moves it by no more than this.
constexpr double relativeTolerance = 1e-7;
constexpr double absoluteTolerance = 1e-9;

using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// In amperes. Even when pinched off, the drift region passes the rounding of its potentials times
// its full conductance, which grows with the device.
double currentTolerance(const Model& model) {
  constexpr double leastTolerance = 1e-12;     // A
  constexpr double potentialRounding = 5e-13;  // V, with a margin of about 20
  const double size = model.parameter("NCELL") / model.parameter("NCELLR") *
                      model.parameter("LGF") / model.parameter("LGFR");
  return std::max(leastTolerance, potentialRounding * size / model.parameter("RON"));
}

}  // namespace

DcCircuit::DcCircuit(Instance& instance)
    : instance_(&instance),
      device_(&instance.model().device()),
      gate_(device_->node("G")),
      drain_(device_->node("D")),
      coreDrain_(device_->node("CORE_ID")),
      currentTolerance_(currentTolerance(instance.model())) {
  if (device_->hasNode("IIDS")) iids_ = device_->node("IIDS");
}

std::optional<OperatingPoint> DcCircuit::solve(Sources target) {
  const auto waypoint = lastWaypointTowards(target);
  if (!waypoint) return std::nullopt;
  const auto solution = follow(*waypoint, target);
  if (!solution) return std::nullopt;
  return measure(*solution);
}

// Solves those waypoints short of the target that are not yet known.
std::optional<NodeValues> DcCircuit::lastWaypointTowards(Sources target) {
  if (!waypoints_.empty() &&
      (waypoints_.back()[gate_] != target.gate || waypoints_.back()[drain_] * target.drain < 0)) {
    waypoints_.clear();
  }
  double distance = 0;
  for (std::size_t i = 0;; ++i) {
    if (i == waypoints_.size()) {
      const auto next = follow(i == 0 ? NodeValues(device_->nodeCount()) : waypoints_.back(),
                               {target.gate, std::copysign(distance, target.drain)});
      if (!next) return std::nullopt;
      waypoints_.push_back(*next);
    }
    distance += std::max(waypointSpacing, relativeWaypointSpacing * distance);
    if (distance > std::abs(target.drain)) return waypoints_[i];
  }
}

// Moves the sources from a solution to the target in steps, halved where one fails.
std::optional<NodeValues> DcCircuit::follow(NodeValues from, Sources target) {
  const Sources start{from[gate_], from[drain_]};
  double reached = 0;
  double step = 1;
  for (int i = 0; i < mostSourceSteps && step >= leastShare; ++i) {
    const double share = std::min(reached + step, 1.0);
    const Sources sources{std::lerp(start.gate, target.gate, share),
                          std::lerp(start.drain, target.drain, share)};
    NodeValues values = from;
    if (!newton(sources, values) || jumps(from, values)) {
      step = (share - reached) / 2;
    } else if (share < 1) {
      from = values;
      reached = share;
      step *= 2;
    } else {
      return values;
    }
  }
  return std::nullopt;
}

// With the drain on the forward side of the bulk the model has a second solution, in which the
// channel hardly conducts and CORE_ID lies next to the drain. Newton's method may land on it,
// above all where the first one ends. CORE_ID then leaps, however short the step.
bool DcCircuit::jumps(const NodeValues& before, const NodeValues& after) const {
  const auto moved = [&](int node) { return std::abs(after[node] - before[node]); };
  const bool forward = after[drain_] * instance_->model().parameter("type") < 0;
  return forward && moved(coreDrain_) > moved(drain_) + longestLead;
}

// Goes on until all nodes are balanced and settled. In the off state CORE_ID may never settle, as
// it hangs on currents of the size of their own rounding; then the last balanced point will do.
bool DcCircuit::newton(Sources sources, NodeValues& values) {
  const int size = device_->nodeCount();
  const std::pair<int, double> driven[] = {{gate_, sources.gate},
                                           {drain_, sources.drain},
                                           {device_->node("B"), 0},
                                           {device_->node("TEXT"), 0}};
  Eigen::Map<Eigen::VectorXd> x(values.data(), size);
  Eigen::VectorXd residual(size);
  std::optional<NodeValues> balanced;
  bool settled = false;

  for (int iteration = 0; iteration < mostIterations; ++iteration) {
    Outputs outputs = instance_->evaluate(values, currentsAndDI_dV);
    Eigen::Map<RowMajorMatrix> jacobian(outputs.dI_dV.entries.data(), size, size);
    for (int node = 0; node < size; ++node) residual[node] = outputs.branchCurrent.netAt(node);
    if (iids_) {
      residual[*iids_] += x[*iids_] / probeLoad;
      jacobian(*iids_, *iids_) += 1 / probeLoad;
    }
    for (const auto& [node, voltage] : driven) {
      residual[node] = x[node] - voltage;
      jacobian.row(node) = Eigen::RowVectorXd::Unit(size, node);
    }
    const Eigen::ArrayXd terms = jacobian.cwiseAbs() * x.cwiseAbs();
    if ((residual.array().abs() <= termRounding * terms + currentTolerance_).all()) {
      balanced = values;
      if (settled) break;
    }

    const Eigen::VectorXd correction = jacobian.partialPivLu().solve(residual);
    x -= correction;
    for (const auto& [node, voltage] : driven) x[node] = voltage;  // free of the solve's rounding
    if (!x.allFinite()) break;
    // CORE_ID divides the drain voltage. Flung far outside it, any current would pass for rounding.
    x[coreDrain_] =
        std::clamp(x[coreDrain_], std::min(sources.drain, 0.0), std::max(sources.drain, 0.0));
    settled =
        (correction.array().abs() <= relativeTolerance * x.array().abs() + absoluteTolerance).all();
  }
  if (balanced) values = *balanced;
  return balanced.has_value();
}

// Only the evaluations with charges look for breakdown, so it is reported of solutions alone.
OperatingPoint DcCircuit::measure(const NodeValues& solution) {
  const Matrix currents = instance_->evaluate(solution, currentsAndCharges).branchCurrent;
  const int tint = device_->node("TINT");
  OperatingPoint point{.drainCurrent = currents.netAt(drain_),
                       .temperatureRise = instance_->model().parameter("TSCALE") * solution[tint],
                       .dissipatedPower = -currents(tint, tint),
                       .probes = {},
                       .nodeValues = solution};
  if (iids_) point.probes = {solution[device_->node("VIDS")], solution[*iids_] / probeLoad};
  return point;
}

}  // namespace testbench
