// The descriptors, and what `preSetUp` tells the host.
#include <array>
#include <cstring>
#include <map>
#include <numeric>

#include "tests/support.h"

namespace testbench {
namespace {

TEST_P(EachDevice, DescriptorHoldsItsWordsAtTheirOffsets) {
  const DeviceDescriptor& descriptor = *device.descriptor;
  std::array<std::int32_t, 44> words{};
  std::memcpy(words.data(), &descriptor, sizeof words);
  const int terminals = hasProbes ? 7 : 5;
  const std::map<int, int> atOffset{{0, 250},
                                    {4, 0},
                                    {24, 1824},
                                    {28, 1920},
                                    {32, hasProbes ? 33 : 32},
                                    {36, hasProbes ? 36 : 33},
                                    {40, terminals},
                                    {44, terminals},
                                    {64, 0},
                                    {68, 11},
                                    {72, 8},
                                    {76, 4},
                                    {152, 0},
                                    {156, 0},
                                    {160, 0},
                                    {164, 0}};
  for (const auto& [offset, word] : atOffset) EXPECT_EQ(words.at(offset / 4), word) << offset;

  EXPECT_STREQ(descriptor.description, "no description");
  EXPECT_EQ(descriptor.dcopNames[0], nullptr);
  const std::array<std::int32_t, 40> overrides{250};
  EXPECT_EQ(std::memcmp(descriptor.overrides, overrides.data(), sizeof overrides), 0);
  descriptor.dcopLoad();
  descriptor.deviceNoise();
  descriptor.strangeBehavior();
}

TEST_P(EachDevice, ReportsItsNodesAndMaps) {
  const int size = hasProbes ? 49 : 45;
  const MatrixMap empty(size, std::string(size, '.'));
  std::map<std::string, MatrixMap> maps{{"ptranDC", empty}, {"dQ_dV", empty}, {"dI_dV", empty}};
  Words nodes;
  for (const Words& line : readLines("tests/data/topology.txt")) {
    if (line[0] == "nodes") {
      nodes.insert(nodes.end(), line.begin() + 1, line.end());
    } else if (!lacks(line[1])) {
      std::string& row = maps.at(line[0]).at(device.node(line[1]));
      for (const std::string& column : Words(line.begin() + 2, line.end())) {
        const std::size_t colon = column.find(':');
        row.at(device.node(column.substr(0, colon))) =
            colon == std::string::npos ? '2' : column.back();
      }
    }
  }
  std::erase_if(nodes, [&](const std::string& node) { return lacks(node); });

  EXPECT_EQ(device.nodeNames, nodes);
  EXPECT_EQ(device.ptranDC_map, maps["ptranDC"]);
  EXPECT_EQ(device.dQ_dV_map, maps["dQ_dV"]);
  EXPECT_EQ(device.dI_dV_map, maps["dI_dV"]);
}

TEST_P(EachDevice, ReservesInternalNodesAndPairsTerminals) {
  const int terminals = device.descriptor->terminalCount;
  std::vector<int> internalNodes(device.nodeCount() - terminals);
  std::iota(internalNodes.begin(), internalNodes.end(), terminals);

  int handle = 0;
  for (const bool withContext : {true, false}) {
    const Host& host = freshHost();
    device.descriptor->preSetUp(withContext ? &host : nullptr, &handle);

    std::vector<TerminalPair> pairs;
    for (int b = 0; b < terminals; ++b) {
      for (int a = b + 1; a < terminals; ++a)
        pairs.push_back({withContext ? &handle : nullptr, a, b});
    }
    EXPECT_EQ(host.terminalPairs, pairs);
    EXPECT_EQ(host.internalNodes, internalNodes);
    EXPECT_EQ(host.nodeMap, std::string(device.nodeCount(), '2'));
  }
}

}  // namespace
}  // namespace testbench
