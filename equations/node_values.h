#pragma once

#include "frame/nodes.h"

namespace hvpa {

// The host's node values, by node name.
template <class Nodes>
class NodeValues {
 public:
  explicit NodeValues(const double* values) : values_(values) {}

  double operator[](Node node) const { return values_[Nodes::index(node)]; }
  double across(Node from, Node to) const { return (*this)[from] - (*this)[to]; }

 private:
  const double* values_;
};

}  // namespace hvpa
