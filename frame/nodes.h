// The nodes by name, and each device's numbering of them.
#pragma once

#include <algorithm>
#include <array>

namespace hvpa {

// Names a node in either device. It is not an index: see NodeIndexTable.
enum Node : int {
#define NODE(identifier, name, kind, owner) identifier,
#include "frame/nodes.def"
};

enum class NodeKind { terminal, internal, flow, q };
enum class NodeOwner { transistor, probe };

struct NodeInfo {
  Node node;
  const char* name;
  NodeKind kind;
  NodeOwner owner;
};

inline constexpr auto nodeList = std::to_array<NodeInfo>({
#define NODE(identifier, name, kind, owner) {identifier, name, NodeKind::kind, NodeOwner::owner},
#include "frame/nodes.def"
});

// One device's nodes, and the index of each in the host's arrays.
template <bool withProbes>
class NodeIndexTable {
  static constexpr auto belongs = [](const NodeInfo& info) {
    return withProbes || info.owner == NodeOwner::transistor;
  };

 public:
  static constexpr int size = std::ranges::count_if(nodeList, belongs);

  static constexpr auto nodes = [] {
    std::array<NodeInfo, size> own{};
    std::ranges::copy_if(nodeList, own.begin(), belongs);
    return own;
  }();

  static constexpr int terminalCount =
      std::ranges::count(nodes, NodeKind::terminal, &NodeInfo::kind);

  static constexpr int index(Node node) { return indices[node]; }

 private:
  static constexpr auto indices = [] {
    std::array<int, nodeList.size()> table{};
    for (int i = 0; i < size; ++i) table[nodes[i].node] = i;
    return table;
  }();
};

using BaseNodes = NodeIndexTable<false>;
using EnNodes = NodeIndexTable<true>;

static_assert(BaseNodes::size == 45 && BaseNodes::terminalCount == 5);
static_assert(EnNodes::size == 49 && EnNodes::terminalCount == 7);

// One inductor of a feed bar's ladder.
struct SegmentNodes {
  Node from;
  Node to;
  Node flow;        // its current
  Node facingFlow;  // the current of the other bar's facing segment
  Node ownFlux;     // q-node of the flux of its own current
  Node mutualFlux;  // q-node of the flux of the facing current
};

struct FeedBarNodes {
  Node terminal;
  Node barCapacitor;     // between the bar's capacitance and its series resistance
  Node finger;           // where the ladder ends and the finger resistance begins
  Node fingerCapacitor;  // between the fingers' capacitance and its series resistance
  Node intrinsic;
  std::array<SegmentNodes, 3> segments;  // from the terminal inwards: 3, 2, 1
};

inline constexpr FeedBarNodes gateBarNodes{
    .terminal = G,
    .barCapacitor = GIBAR,
    .finger = GFIN1,
    .fingerCapacitor = GIFIN,
    .intrinsic = GI2,
    .segments = {{{G, GFIN3, flowGGFIN3, flowDDFIN3, q219, q220},
                  {GFIN3, GFIN2, flowGFIN3GFIN2, flowDFIN3DFIN2, q221, q222},
                  {GFIN2, GFIN1, flowGFIN2GFIN1, flowDFIN2DFIN1, q223, q224}}}};

inline constexpr FeedBarNodes drainBarNodes{
    .terminal = D,
    .barCapacitor = DIBAR,
    .finger = DFIN1,
    .fingerCapacitor = DIFIN,
    .intrinsic = DI2,
    .segments = {{{D, DFIN3, flowDDFIN3, flowGGFIN3, q227, q228},
                  {DFIN3, DFIN2, flowDFIN3DFIN2, flowGFIN3GFIN2, q229, q230},
                  {DFIN2, DFIN1, flowDFIN2DFIN1, flowGFIN2GFIN1, q231, q232}}}};

}  // namespace hvpa
