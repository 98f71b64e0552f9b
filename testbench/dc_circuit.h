// One instance in a DC circuit: sources on D and G, B grounded, TEXT on an ideal heat sink, and
// IIDS, where there is one, loaded to ground. TINT is free, so the device heats itself.
#pragma once

#include <optional>
#include <vector>

#include "testbench/instance.h"

namespace testbench {

struct Sources {
  double gate;   // V
  double drain;  // V
};

struct ProbeOutputs {
  double vids;  // V
  double iids;  // A, into the load
};

struct OperatingPoint {
  double drainCurrent;     // A, into D
  double temperatureRise;  // K
  double dissipatedPower;  // W
  std::optional<ProbeOutputs> probes;
  NodeValues nodeValues;
};

class DcCircuit {
 public:
  explicit DcCircuit(Instance& instance);

  bool hasProbes() const { return iids_.has_value(); }

  // The point that is reached by setting the gate with the drain at 0 V and then moving the drain
  // away from 0. Gives nothing if that solution ends before the target, or cannot be followed.
  // Earlier calls save work, but change no bit of the answer.
  std::optional<OperatingPoint> solve(Sources target);

 private:
  std::optional<NodeValues> lastWaypointTowards(Sources target);
  std::optional<NodeValues> follow(NodeValues from, Sources target);
  bool jumps(const NodeValues& before, const NodeValues& after) const;
  bool newton(Sources sources, NodeValues& values);
  OperatingPoint measure(const NodeValues& solution);

  Instance* instance_;
  const Device* device_;
  int gate_;
  int drain_;
  int coreDrain_;
  double currentTolerance_;
  std::optional<int> iids_;
  std::vector<NodeValues> waypoints_;  // solved at one gate voltage, from a drain at 0 V outwards
};

}  // namespace testbench
