// The records through which the host sees a device. Their layout is binary interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The host allocates these two by the sizes in the descriptor and never looks inside.
namespace hvpa {
struct ModelRecord;
struct InstanceRecord;
}  // namespace hvpa

inline constexpr std::int32_t interfaceStamp = 250;

// The bits of `evalFlags`: the outputs that the host asks of an evaluation.
inline constexpr std::int32_t EVAL_CURRENT = 1;
inline constexpr std::int32_t EVAL_DI_DV = 2;
inline constexpr std::int32_t EVAL_CHARGE = 4;
inline constexpr std::int32_t EVAL_DQ_DV = 8;

// The four evaluations, by the arrays that they produce.
inline constexpr std::int32_t currentsOnly = EVAL_CURRENT;
inline constexpr std::int32_t currentsAndDI_dV = EVAL_CURRENT | EVAL_DI_DV;
inline constexpr std::int32_t currentsAndCharges = EVAL_CURRENT | EVAL_CHARGE;
inline constexpr std::int32_t fullEvaluation = currentsAndDI_dV | EVAL_CHARGE | EVAL_DQ_DV;

// Modes and results of `getParamPtr`.
inline constexpr std::int32_t paramModeAskGiven = 2;   // a bit, set in every mode that asks
inline constexpr std::int32_t paramModeMarkGiven = 6;  // marks first, so the answer is yes
inline constexpr std::int32_t paramFound = 0;
inline constexpr std::int32_t paramMissing = 6;

// The signatures of a device's entry points.
using DefineParameters = void();
using GetParamPtr = std::int32_t(hvpa::ModelRecord* model, std::int32_t id, std::int32_t mode,
                                 void** place);
using InitializeModel = void(hvpa::ModelRecord* model);
using InitializeInstance = void(const hvpa::ModelRecord* model, hvpa::InstanceRecord* instance);
using EvaluateDevice = void(const double* nodeValues, double* branchCurrent, double* branchCharge,
                            double* dI_dV, double* dQ_dV, hvpa::InstanceRecord* instance,
                            const hvpa::ModelRecord* model, std::int32_t evalFlags);
using PreSetUp = void(const void* context, void* handle);
using UnusedEntry = void();

struct DeviceOverrides {
  std::int32_t stamp = interfaceStamp;
  std::array<std::byte, 156> reserved{};
};

struct DeviceDescriptor {
  std::int32_t stamp = interfaceStamp;
  std::int32_t reservedWord = 0;
  const char* name;
  const char* description;
  std::int32_t instanceSize;
  std::int32_t modelSize;
  std::int32_t chargeEntryCount;
  std::int32_t ptranDCEntryCount;
  std::int32_t terminalCount;
  std::int32_t terminalCount2;
  const char* const* NodeNames;  // no terminator: the node map gives the length
  const char* const* dcopNames;  // ends with a null pointer
  std::int32_t hostWordA = 0;
  std::int32_t hostWordB = 11;
  std::int32_t hostWordC = 8;
  std::int32_t hostWordD = 4;
  DefineParameters* defineParameters;
  GetParamPtr* getParamPtr;
  InitializeModel* initializeModel;
  InitializeInstance* initializeInstance;
  EvaluateDevice* evaluateDevice;
  PreSetUp* preSetUp;
  UnusedEntry* dcopLoad;
  UnusedEntry* deviceNoise;
  UnusedEntry* strangeBehavior;
  std::array<const void*, 2> reservedSlots{};
  const DeviceOverrides* overrides;
};

static_assert(sizeof(DeviceOverrides) == 160);
static_assert(sizeof(DeviceDescriptor) == 176);
static_assert(offsetof(DeviceDescriptor, name) == 8);
static_assert(offsetof(DeviceDescriptor, instanceSize) == 24);
static_assert(offsetof(DeviceDescriptor, NodeNames) == 48);
static_assert(offsetof(DeviceDescriptor, hostWordA) == 64);
static_assert(offsetof(DeviceDescriptor, defineParameters) == 80);
static_assert(offsetof(DeviceDescriptor, evaluateDevice) == 112);
static_assert(offsetof(DeviceDescriptor, overrides) == 168);
