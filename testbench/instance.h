// The records and arrays that a host owns. Each must not outlive what it was made from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testbench/library.h"

namespace testbench {

inline constexpr double roomTemperature = 300.15;  // K

// Values by name, of parameters or of nodes. Of two for one name, the later holds.
using NamedValues = std::vector<std::pair<std::string, double>>;

// A model record: the defaults, then the given values, then `initializeModel`.
class Model {
 public:
  explicit Model(const Device& device, const NamedValues& given = {});

  const Device& device() const { return *device_; }
  const hvpa::ModelRecord* record() const {
    return reinterpret_cast<const hvpa::ModelRecord*>(record_.data());
  }
  double parameter(std::string_view name) const;

 private:
  void* address(const Parameter& parameter, std::int32_t mode) const;
  void store(const Parameter& parameter, double value, std::int32_t mode);

  const Device* device_;
  std::vector<double> record_;
};

// One of the N x N arrays, row-major.
struct Matrix {
  explicit Matrix(int nodeCount, double fill)
      : size(nodeCount), entries(static_cast<std::size_t>(size) * size, fill) {}

  double operator()(int row, int column) const { return entries[row * size + column]; }

  // For a matrix of branches: the total that leaves a node.
  double netAt(int node) const;

  int size;
  std::vector<double> entries;
};

struct Outputs {
  explicit Outputs(int nodeCount, double fill = 0)
      : branchCurrent(nodeCount, fill),
        branchCharge(nodeCount, fill),
        dI_dV(nodeCount, fill),
        dQ_dV(nodeCount, fill) {}

  Matrix branchCurrent;
  Matrix branchCharge;
  Matrix dI_dV;
  Matrix dQ_dV;
};

using NodeValues = std::vector<double>;

// The named nodes at their values and every other at 0.
NodeValues nodeValuesOf(const Device& device, const NamedValues& named);

// An instance record, set up.
class Instance {
 public:
  explicit Instance(const Model& model, double circuitTemperature = roomTemperature);

  const Model& model() const { return *model_; }
  std::vector<double>& slots() { return record_; }

  void setUp(double circuitTemperature);

  // Adds to `outputs`. The library gets null for each array that `evalFlags` has no use for.
  void evaluateInto(Outputs& outputs, const NodeValues& nodeValues, std::int32_t evalFlags);

  // Evaluates into cleared arrays.
  Outputs evaluate(const NodeValues& nodeValues, std::int32_t evalFlags = fullEvaluation);

 private:
  hvpa::InstanceRecord* record() { return reinterpret_cast<hvpa::InstanceRecord*>(record_.data()); }

  const Model* model_;
  std::vector<double> record_;
};

}  // namespace testbench
