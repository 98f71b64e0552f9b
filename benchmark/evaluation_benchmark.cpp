// The cost of one call of each evaluation of each device, over varied conducting biases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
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
void evaluate(benchmark::State& state, const char* deviceName, std::int32_t evalFlags) {
  const Library library;
  const Device& device = library.device(deviceName);
  const Model model(device);
  Instance instance(model);
  Outputs outputs(device.nodeCount());
  const std::vector<NodeValues> biases = conductingBiases(device);
  while (state.KeepRunningBatch(std::ssize(biases))) {
    for (const NodeValues& bias : biases) instance.evaluateInto(outputs, bias, evalFlags);
  }
}

void HVPAFET520(benchmark::State& state, std::int32_t flags) { evaluate(state, __func__, flags); }
void HVPAFET520_EN(benchmark::State& state, std::int32_t flags) {
  evaluate(state, __func__, flags);
}

BENCHMARK_CAPTURE(HVPAFET520, currents, currentsOnly);
BENCHMARK_CAPTURE(HVPAFET520, currents_dI_dV, currentsAndDI_dV);
BENCHMARK_CAPTURE(HVPAFET520, currents_charges, currentsAndCharges);
BENCHMARK_CAPTURE(HVPAFET520, full, fullEvaluation);
BENCHMARK_CAPTURE(HVPAFET520_EN, currents, currentsOnly);
BENCHMARK_CAPTURE(HVPAFET520_EN, currents_dI_dV, currentsAndDI_dV);
BENCHMARK_CAPTURE(HVPAFET520_EN, currents_charges, currentsAndCharges);
BENCHMARK_CAPTURE(HVPAFET520_EN, full, fullEvaluation);

}  // namespace
