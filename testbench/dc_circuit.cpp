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

// With the drain volts below the bulk the model has a second solution, with hardly any current.
// Short steps keep to the one that is reached from the unbiased device.
constexpr double longestSourceStep = 0.5;  // V
constexpr double finestDivision = 128;     // unless that makes more steps than this

// A node is balanced to this current, plus the rounding of the terms that meet there.
constexpr double currentTolerance = 1e-12;  // A
constexpr double termRounding = 1e-14;

// A node has settled when a Newton step moves it by no more than this.
constexpr double relativeTolerance = 1e-7;
constexpr double absoluteTolerance = 1e-9;

using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

}  // namespace

DcCircuit::DcCircuit(Instance& instance)
    : instance_(&instance),
      device_(&instance.model().device()),
      gate_(device_->node("G")),
      drain_(device_->node("D")),
      solved_(device_->nodeCount()) {
  if (device_->hasNode("IIDS")) iids_ = device_->node("IIDS");
}

std::optional<OperatingPoint> DcCircuit::solve(Sources target) {
  const Sources start{solved_[gate_], solved_[drain_]};
  const double distance =
      std::max(std::abs(target.gate - start.gate), std::abs(target.drain - start.drain));
  const double longestShare = 1 / std::clamp(distance / longestSourceStep, 1.0, finestDivision);

  NodeValues reachedValues = solved_;
  double reached = 0;
  double step = 1;
  for (int i = 0; i < mostSourceSteps && step >= leastShare; ++i) {
    step = std::min(step, longestShare);
    const double share = std::min(reached + step, 1.0);
    NodeValues values = reachedValues;
    if (!newton({std::lerp(start.gate, target.gate, share),
                 std::lerp(start.drain, target.drain, share)},
                values)) {
      step = (share - reached) / 2;
    } else if (share < 1) {
      reachedValues = values;
      reached = share;
      step *= 2;
    } else {
      solved_ = values;
      return measure();
    }
  }
  return std::nullopt;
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
    if ((residual.array().abs() <= termRounding * terms + currentTolerance).all()) {
      balanced = values;
      if (settled) break;
    }

    const Eigen::VectorXd correction = jacobian.partialPivLu().solve(residual);
    x -= correction;
    for (const auto& [node, voltage] : driven) x[node] = voltage;  // free of the solve's rounding
    if (!x.allFinite()) break;
    settled =
        (correction.array().abs() <= relativeTolerance * x.array().abs() + absoluteTolerance).all();
  }
  if (balanced) values = *balanced;
  return balanced.has_value();
}

// Only the evaluations with charges look for breakdown, so it is reported of solutions alone.
OperatingPoint DcCircuit::measure() {
  const Matrix currents = instance_->evaluate(solved_, currentsAndCharges).branchCurrent;
  const int tint = device_->node("TINT");
  OperatingPoint point{.drainCurrent = currents.netAt(drain_),
                       .temperatureRise = instance_->model().parameter("TSCALE") * solved_[tint],
                       .dissipatedPower = -currents(tint, tint),
                       .probes = {},
                       .nodeValues = solved_};
  if (iids_) point.probes = {solved_[device_->node("VIDS")], solved_[*iids_] / probeLoad};
  return point;
}

}  // namespace testbench
