// One evaluation of the transistor from node values to arrays, and the choice among the four.
#pragma once

#include <cstdint>

#include "equations/breakdown.h"
#include "equations/bulk_resistance.h"
#include "equations/channel_bias.h"
#include "equations/channel_current.h"
#include "equations/drift_region.h"
#include "equations/instance_record.h"
#include "equations/intrinsic_charges.h"
#include "equations/junctions.h"
#include "equations/lanes.h"
#include "equations/mobility.h"
#include "equations/passive_network.h"
#include "equations/saturation.h"
#include "equations/self_heating.h"
#include "equations/stamps.h"
#include "equations/temperature.h"

namespace hvpa {

// What an evaluation found in the core transistor, for a device that builds on it.
template <class Real>
struct CoreTransistor {
  ChannelBias<Real> bias;
  ChannelCurrent<Real> current;
  IntrinsicCharges<Real> charges;  // 0 in the evaluations without charges
};

template <class Stamps>
auto evaluateTransistor(Stamps& stamps, InstanceRecord& instance, const ModelRecord& model) {
  using Thermal = typename Numbers<Stamps::withSlopes>::Thermal;
  using TwoTerminal = typename Numbers<Stamps::withSlopes>::TwoTerminal;
  using Core = typename Numbers<Stamps::withSlopes>::Core;
  using Drift = typename Numbers<Stamps::withSlopes>::Drift;

  const auto nodes = stamps.nodes();
  WorkingValues& working = restoreWorkingValues<Stamps::withCharges>(instance);
  if constexpr (Stamps::withCharges) warnOfBreakdown(model, nodes);

  const auto temperature = scaleToTemperature<Thermal>(model, working, nodes);
  const auto bias = channelBias<Core>(model, working, temperature, nodes);
  const auto saturation = channelSaturation(model, working, temperature, bias);
  const auto mobility = channelMobility(model, working, temperature, bias, saturation);
  const auto current = channelCurrent(model, working, temperature, bias, saturation, mobility);
  stampChannel(stamps, bias.channelMode, current);

  const auto linear =
      linearizeCharge(model, working, temperature, bias, saturation, mobility, current);
  IntrinsicCharges<Core> charges{};
  if constexpr (Stamps::withCharges) {
    charges = intrinsicCharges(model, working, temperature, bias, saturation, mobility, linear);
  }
  stampIntrinsicCharges(stamps, bias.channelMode, charges);

  const auto drift = driftRegion<Drift>(model, working, temperature, current.driftFieldEstimate,
                                        linear.linearizedAverageCharge, nodes);
  stampDriftRegion(stamps, working, bias.channelMode, drift);

  JunctionCharges<TwoTerminal, Drift> junctions{};
  if constexpr (Stamps::withCharges) {
    junctions = junctionCharges<TwoTerminal>(model, working, temperature, drift, nodes);
  }
  stampJunctions(stamps, bias.channelMode, drift.driftMode, junctions);

  stampBulkResistance<TwoTerminal>(stamps, model, working, temperature);
  stampPassiveNetwork(stamps, working);
  working.dissipatedPower += stampThermalNetwork<TwoTerminal>(stamps, working, temperature);
  working.surfacePotentialCorrection = value(bias.gate.surfacePotentialCorrection);

  return CoreTransistor<Core>{bias, current, charges};
}

// One evaluation of a Device, which names its Nodes and says how to `evaluate` into stamps.
// Flattened, it is straight-line code in which the index of nearly every entry is a constant.
template <class Device, std::int32_t outputs>
[[gnu::flatten]] void run(const HostArrays& arrays, InstanceRecord& instance,
                          const ModelRecord& model) {
  Stamps<typename Device::Nodes, outputs> stamps(arrays);
  Device::evaluate(stamps, instance, model);
}

// Three combinations of the flags have evaluations of their own; every other gets the full one.
template <class Device, auto evaluateCurrentsAndCharges>
void dispatch(const HostArrays& arrays, InstanceRecord* instance, const ModelRecord* model,
              std::int32_t evalFlags) {
  switch (evalFlags & fullEvaluation) {
    case currentsOnly:
      return run<Device, currentsOnly>(arrays, *instance, *model);
    case currentsAndDI_dV:
      return run<Device, currentsAndDI_dV>(arrays, *instance, *model);
    case currentsAndCharges:
      return evaluateCurrentsAndCharges(arrays.nodeValues, arrays.branchCurrent,
                                        arrays.branchCharge, instance, model);
    default:
      return run<Device, fullEvaluation>(arrays, *instance, *model);
  }
}

}  // namespace hvpa
