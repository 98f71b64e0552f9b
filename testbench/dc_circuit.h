// One instance in a DC circuit: sources on D and G, B grounded, TEXT on an ideal heat sink, and
// IIDS, where there is one, loaded to ground. TINT is free, so the device heats itself.
#pragma once

#include <optional>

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

  // Newton's method from the point solved last, at first the unbiased device. The sources move
  // in steps, halved where it fails. Gives nothing if they cannot reach the target.
  std::optional<OperatingPoint> solve(Sources target);

 private:
  bool newton(Sources sources, NodeValues& values);
  OperatingPoint measure();

  Instance* instance_;
  const Device* device_;
  int gate_;
  int drain_;
  std::optional<int> iids_;
  NodeValues solved_;
};

}  // namespace testbench
