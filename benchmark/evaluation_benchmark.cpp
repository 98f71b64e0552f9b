// The cost of one call of each evaluation of each device, over varied conducting biases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "testbench/instance.h"
#include "testbench/library.h"

namespace {

using namespace testbench;

// From just above threshold to fully on, and from the linear region to just below breakdown.
std::vector<NodeValues> conductingBiases(const Device& device) {
  std::mt19937 random(1);
  const auto between = [&](double low, double high) {
    return std::uniform_real_distribution(low, high)(random);
  };
  std::vector<NodeValues> biases;
  for (int i = 0; i < 1024; ++i) {
    const double gate = between(2.5, 9);
    const double drain = between(1, 60);
    NamedValues named{{"CORE_ID", between(0.1, 0.9) * std::min(drain, 8.0)},
                      {"S", between(0, 0.05)},
                      {"CORE_B1", between(0, 0.01)},
                      {"TINT", between(0, 150)}};
    for (const char* node : {"G", "GFIN3", "GFIN2", "GFIN1", "GI2"}) named.emplace_back(node, gate);
    for (const char* node : {"D", "DFIN3", "DFIN2", "DFIN1", "DI2"})
      named.emplace_back(node, drain);
    biases.push_back(nodeValuesOf(device, named));
  }
  return biases;
}

// The arrays are never cleared: that is the host's work, and would hide the library's.
void evaluate(benchmark::State& state, const Device* device, std::int32_t evalFlags) {
  const Model model(*device);
  Instance instance(model);
  Outputs outputs(device->nodeCount());
  const std::vector<NodeValues> biases = conductingBiases(*device);
  while (state.KeepRunningBatch(std::ssize(biases))) {
    for (const NodeValues& bias : biases) instance.evaluateInto(outputs, bias, evalFlags);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const Library library;
  for (const Device& device : library.devices()) {
    for (const auto& [name, evalFlags] : {std::pair{"/currents", currentsOnly},
                                          {"/currents+dI_dV", currentsAndDI_dV},
                                          {"/currents+charges", currentsAndCharges},
                                          {"/full", fullEvaluation}}) {
      const std::string title = std::string(device.descriptor->name) + name;
      benchmark::RegisterBenchmark(title.c_str(), evaluate, &device, evalFlags);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
