// The library's one message.
#pragma once

#include <cstdio>

#include "equations/node_values.h"
#include "frame/model_record.h"

namespace hvpa {

// Warns on every call above breakdown, and changes no result.
template <class Nodes>
void warnOfBreakdown(const ModelRecord& model, NodeValues<Nodes> nodes) {
  if (model.type * nodes.across(DI2, S) > model.VDSBR) [[unlikely]] {
    std::fprintf(stderr, "Warning: voltage applied above breakdown voltage (%g V).\n", model.VDSBR);
    std::fflush(stderr);
  }
}

}  // namespace hvpa
