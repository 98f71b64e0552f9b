// One device's node names and maps in the host's formats, and the entry point that hands them over.
#pragma once

#include <array>

#include "frame/matrix_entries.h"
#include "frame/nodes.h"
#include "host/ksim.h"

namespace hvpa {

template <class Nodes>
class Topology {
  static constexpr int size = Nodes::size;
  using RowText = std::array<char, size + 1>;
  using Strings = std::array<const char*, size>;

  template <EntryMarks MatrixEntries::*matrix>
  static constexpr auto rowTexts = [] {
    std::array<RowText, size> rows{};
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        rows[row][column] =
            (matrixEntries.*matrix).at(Nodes::nodes[row].node, Nodes::nodes[column].node);
      }
    }
    return rows;
  }();

  static constexpr Strings pointersTo(const std::array<RowText, size>& rows) {
    Strings pointers{};
    for (int row = 0; row < size; ++row) pointers[row] = rows[row].data();
    return pointers;
  }

  static constexpr Strings dI_dV_map = pointersTo(rowTexts<&MatrixEntries::dI_dV>);
  static constexpr Strings dQ_dV_map = pointersTo(rowTexts<&MatrixEntries::dQ_dV>);
  static constexpr Strings ptranDC_map = pointersTo(rowTexts<&MatrixEntries::ptranDC>);

  static constexpr RowText node_map = [] {
    RowText text{};
    for (int i = 0; i < size; ++i) text[i] = computedEntry;
    return text;
  }();

 public:
  static constexpr Strings NodeNames = [] {
    Strings names{};
    for (int i = 0; i < size; ++i) names[i] = Nodes::nodes[i].name;
    return names;
  }();

  static void preSetUp(const void* context, void* handle) {
    ksim_map_dI_dV(dI_dV_map.data());
    ksim_map_dQ_dV(dQ_dV_map.data());
    ksim_map_ptranDC(ptranDC_map.data());
    ksim_map_nodes(node_map.data());
    for (int node = Nodes::terminalCount; node < size; ++node) {
      ksim_reserve_internal_node(node, 0, 0);
    }
    for (int b = 0; b < Nodes::terminalCount; ++b) {
      for (int a = b + 1; a < Nodes::terminalCount; ++a) {
        ksim_describe_topology(context != nullptr ? handle : nullptr, a, 1, b, 1, 1);
      }
    }
  }
};

}  // namespace hvpa
