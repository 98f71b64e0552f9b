// A device's node names and maps in the host's formats, and how they reach the host.
#pragma once

#include <array>

#include "frame/matrix_entries.h"
#include "frame/nodes.h"
#include "host/ksim.h"

namespace hvpa {

template <class Nodes>
struct Topology {
  static constexpr int size = Nodes::size;
  using RowText = std::array<char, size + 1>;
  using Strings = std::array<const char*, size>;

  static constexpr Strings nodeNames() {
    Strings names{};
    for (int i = 0; i < size; ++i) names[i] = Nodes::nodes[i].name;
    return names;
  }

  static constexpr RowText nodeMap() {
    // Zero-filled, so the extra last character ends the string.
    RowText text{};
    for (int i = 0; i < size; ++i) text[i] = computedEntry;
    return text;
  }

  template <EntryMarks MatrixEntries::*matrix>
  static constexpr Strings matrixMap() {
    Strings pointers{};
    // Points into the static rowTexts; a local array would leave the pointers dangling.
    for (int row = 0; row < size; ++row) pointers[row] = rowTexts<matrix>[row].data();
    return pointers;
  }

  // Reserves the internal nodes and declares every pair of terminals.
  static void declareNodes(void* handle) {
    // Internal indices start at terminalCount, which requires nodes.def to list a device's
    // terminals before its other nodes.
    for (int node = Nodes::terminalCount; node < size; ++node) {
      ksim_reserve_internal_node(node, 0, 0);
    }
    for (int b = 0; b < Nodes::terminalCount; ++b) {
      // Starting at b + 1 gives each unordered pair once and no node paired with itself.
      for (int a = b + 1; a < Nodes::terminalCount; ++a)
        ksim_describe_topology(handle, a, 1, b, 1, 1);
    }
  }

 private:
  template <EntryMarks MatrixEntries::*matrix>
  static constexpr auto rowTexts = [] {
    std::array<RowText, size> rows{};
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        // The marks are indexed by Node, the text by the device's own numbering, hence the
        // translation through Nodes::nodes.
        rows[row][column] =
            (matrixEntries.*matrix).at(Nodes::nodes[row].node, Nodes::nodes[column].node);
      }
    }
    return rows;
  }();
};

}  // namespace hvpa
