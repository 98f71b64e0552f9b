// The device HVPAFET520_EN: the transistor with its two probe terminals.
#include <array>
#include <cstdint>

#include "en_device/probes.h"
#include "equations/evaluation.h"
#include "equations/instance_setup.h"
#include "frame/devices.h"
#include "frame/nodes.h"
#include "host/ksim.h"

using namespace hvpa;

namespace {

// Binds the node list EnNodes to the shared equations. evaluateTransistor stamps the transistor
// first, and the CoreTransistor it returns is what stampProbes reads, so the two cannot change
// places. The host's entry point hands its arrays to dispatch, which picks one of four evaluations
// from evalFlags.
struct Device {
  using Nodes = EnNodes;

  static void evaluate(auto& stamps, InstanceRecord& instance, const ModelRecord& model) {
    stampProbes(stamps, evaluateTransistor(stamps, instance, model));
  }
};

void HVPAFET520_EN_evaluateDevice_currentcharge(const double* nodeValues, double* branchCurrent,
                                                double* branchCharge, InstanceRecord* instance,
                                                const ModelRecord* model) {
  // The null pointers take the places of dI_dV and dQ_dV, for which this evaluation has no arrays.
  run<Device, currentsAndCharges>({nodeValues, branchCurrent, branchCharge, nullptr, nullptr},
                                  *instance, *model);
}

}  // namespace

int boot_HVPAFET520_EN() {
  static constexpr std::array Descriptors{&HVPAFET520_EN_Descriptor};
  return load_ksim_devices(Descriptors.data(), Descriptors.size());
}

void HVPAFET520_EN_initializeInstance(const ModelRecord* model, InstanceRecord* instance) {
  initializeInstance(model, instance);
}

void HVPAFET520_EN_evaluateDevice(const double* nodeValues, double* branchCurrent,
                                  double* branchCharge, double* dI_dV, double* dQ_dV,
                                  InstanceRecord* instance, const ModelRecord* model,
                                  std::int32_t evalFlags) {
  // The currents-and-charges case calls the function named here, while dispatch instantiates the
  // other three itself. Flag bits outside fullEvaluation are masked off first.
  dispatch<Device, HVPAFET520_EN_evaluateDevice_currentcharge>(
      {nodeValues, branchCurrent, branchCharge, dI_dV, dQ_dV}, instance, model, evalFlags);
}
