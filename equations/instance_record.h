// What the set-up works out for one instance, and every evaluation starts from.
#pragma once

#include <array>
#include <cstddef>

#include "frame/devices.h"

namespace hvpa {

struct WorkingValues {
#define WORKING_VALUE(name, savedSlot, use) double name;
#include "equations/working_values.def"
};

enum class Use {
  currents,  // belongs to all four evaluations
  charges,   // belongs to the two that form charges
  setUp,     // an intermediate of the set-up
  unused,    // only keeps its place
};

struct SavedCopy {
  double WorkingValues::*value;
  std::size_t slot;
  Use use;
};

inline constexpr auto savedCopyMap = std::to_array<SavedCopy>({
#define WORKING_VALUE(name, savedSlot, use) {&WorkingValues::name, savedSlot, Use::use},
#include "equations/working_values.def"
});

// Only the set-up writes the saved copies, so nothing passes from one evaluation to the next.
struct InstanceRecord {
  std::array<double, savedCopyMap.size()> saved;
  WorkingValues working;
};

static_assert(sizeof(InstanceRecord) == instanceRecordSize);
static_assert(offsetof(InstanceRecord, working) == 114 * sizeof(double));
static_assert(offsetof(InstanceRecord, working.dissipatedPower) == 142 * sizeof(double));
static_assert(offsetof(InstanceRecord, working.cellMultiplier) == 144 * sizeof(double));

// An evaluation with charges restores every working value, one without only its own.
template <bool withCharges>
WorkingValues& restoreWorkingValues(InstanceRecord& instance) {
#pragma GCC unroll 128
  for (const SavedCopy& copy : savedCopyMap) {
    if (withCharges || copy.use == Use::currents) {
      instance.working.*copy.value = instance.saved[copy.slot];
    }
  }
  return instance.working;
}

}  // namespace hvpa
