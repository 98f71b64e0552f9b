// The channel and the drift region conduct both ways. Their equations are written from the end
// at the higher potential (for p-type, the lower) to the other.
#pragma once

#include "equations/node_values.h"
#include "frame/model_record.h"
#include "frame/nodes.h"

namespace hvpa {

struct Orientation {
  double sign;  // +1 in normal mode, -1 in reverse mode
  Node high;    // the end that acts as the drain
  Node low;     // the end that acts as the source
};

// Exactly 0 V is normal mode.
template <class Nodes>
Orientation orient(const ModelRecord& model, NodeValues<Nodes> nodes, Node drain, Node source) {
  if (nodes.across(drain, source) * model.type >= 0) return {+1, drain, source};
  return {-1, source, drain};
}

}  // namespace hvpa
