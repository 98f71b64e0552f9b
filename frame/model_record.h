#pragma once

#include <cstddef>
#include <cstdint>

namespace hvpa {

// Every parameter's value, followed by the word whose bit 0 says that the netlist gave it.
// The members are flat because an integer packs into the padding behind a real's word.
struct ModelRecord {
#define PARAMETER(name, Type, defaultValue, range) \
  Type name;                                       \
  std::uint32_t name##_given;
#include "frame/parameters.def"
};

static_assert(sizeof(ModelRecord) == 1920);
static_assert(offsetof(ModelRecord, TR) == 16);
static_assert(offsetof(ModelRecord, RTHSW) == 1260);
static_assert(offsetof(ModelRecord, NCELL) == 1272);
static_assert(offsetof(ModelRecord, DODEBUG) == 1380);
static_assert(offsetof(ModelRecord, CIGD2_given) == 1912);

// The laws that differ by polarity treat every `type` but 1 as p-type.
inline bool isNType(const ModelRecord& model) { return model.type == 1; }

// For the INC... parameters, which are reals: 0.99 and 2 both mean off.
inline bool isOn(double switchParameter) { return switchParameter == 1.0; }

}  // namespace hvpa
