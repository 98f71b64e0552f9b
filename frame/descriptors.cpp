// The descriptor of each device, with the entry points and records that carry its name.
#include <array>
#include <cstdint>

#include "frame/devices.h"
#include "frame/matrix_entries.h"
#include "frame/model_record.h"
#include "frame/nodes.h"
#include "frame/parameters.h"
#include "frame/topology.h"
#include "host/device_descriptor.h"
#include "host/ksim.h"

namespace hvpa {

// The devices have no operating-point outputs and no noise, so three entry points do nothing.
#define DESCRIBE_DEVICE(device, Nodes)                                                         \
  constexpr auto device##_NodeNames = Topology<Nodes>::nodeNames();                            \
  constexpr auto device##_node_map = Topology<Nodes>::nodeMap();                               \
  constexpr auto device##_dI_dV_map = Topology<Nodes>::matrixMap<&MatrixEntries::dI_dV>();     \
  constexpr auto device##_dQ_dV_map = Topology<Nodes>::matrixMap<&MatrixEntries::dQ_dV>();     \
  constexpr auto device##_ptranDC_map = Topology<Nodes>::matrixMap<&MatrixEntries::ptranDC>(); \
                                                                                               \
  extern "C" void device##_defineParameters() { defineParameters(); }                          \
  extern "C" std::int32_t device##_getParamPtr(ModelRecord* model, std::int32_t id,            \
                                               std::int32_t mode, void** place) {              \
    return getParamPtr(model, id, mode, place);                                                \
  }                                                                                            \
  static void device##_initializeModel(ModelRecord* model) { initializeModel(model); }         \
  static void device##_preSetUp(const void* context, void* handle) {                           \
    ksim_map_dI_dV(device##_dI_dV_map.data());                                                 \
    ksim_map_dQ_dV(device##_dQ_dV_map.data());                                                 \
    ksim_map_ptranDC(device##_ptranDC_map.data());                                             \
    ksim_map_nodes(device##_node_map.data());                                                  \
    Topology<Nodes>::declareNodes(context != nullptr ? handle : nullptr);                      \
  }                                                                                            \
  extern "C" void device##_dcopLoad() {}                                                       \
  extern "C" void device##_deviceNoise() {}                                                    \
  static void device##_strangeBehavior() {}                                                    \
                                                                                               \
  constexpr std::array<const char*, 1> device##_dcopNames{nullptr};                            \
  extern "C" constexpr DeviceOverrides device##_overrides{};                                   \
  extern "C" constexpr DeviceDescriptor device##_Descriptor = {                                \
      .name = device##_name,                                                                   \
      .description = "no description",                                                         \
      .instanceSize = instanceRecordSize,                                                      \
      .modelSize = sizeof(ModelRecord),                                                        \
      .chargeEntryCount = matrixEntries.branchCharge.count<Nodes>(),                           \
      .ptranDCEntryCount = matrixEntries.ptranDC.count<Nodes>(),                               \
      .terminalCount = Nodes::terminalCount,                                                   \
      .terminalCount2 = Nodes::terminalCount,                                                  \
      .NodeNames = device##_NodeNames.data(),                                                  \
      .dcopNames = device##_dcopNames.data(),                                                  \
      .defineParameters = device##_defineParameters,                                           \
      .getParamPtr = device##_getParamPtr,                                                     \
      .initializeModel = device##_initializeModel,                                             \
      .initializeInstance = device##_initializeInstance,                                       \
      .evaluateDevice = device##_evaluateDevice,                                               \
      .preSetUp = device##_preSetUp,                                                           \
      .dcopLoad = device##_dcopLoad,                                                           \
      .deviceNoise = device##_deviceNoise,                                                     \
      .strangeBehavior = device##_strangeBehavior,                                             \
      .overrides = &device##_overrides,                                                        \
  }

// The first argument is pasted into every identifier, so HVPAFET520_name,
// HVPAFET520_initializeInstance and HVPAFET520_evaluateDevice must exist under exactly that
// spelling. C linkage makes the descriptor defined here, inside hvpa, the same object that
// devices.h declares at global scope. The maps and name tables have static storage, so the
// pointers that preSetUp and the descriptor hand out hold for as long as the library is loaded.
// BaseNodes has 45 nodes, 5 of them terminals: a matrix map is 45 strings of 45 characters, and
// preSetUp reserves nodes 5 to 44 and declares 10 terminal pairs.
DESCRIBE_DEVICE(HVPAFET520, BaseNodes);
// EnNodes has 49 nodes, 7 of them terminals, so preSetUp reserves nodes 7 to 48 and declares 21
// pairs. The two extra terminals shift the indices of the internal nodes, so a map or index of one
// device does not fit the other. Both sets of maps and entry counts come from the one
// matrixEntries, filtered to the pairs whose two nodes belong to the device. The parameter entry
// points forward to common functions, so both devices share ids, defaults and ModelRecord; the
// wrappers still need distinct names because two C-linkage functions of one name would clash.
DESCRIBE_DEVICE(HVPAFET520_EN, EnNodes);

}  // namespace hvpa
