/*
 * Declares the model parameters to the host and resolves their ids to places in a ModelRecord. One
 * constexpr table, expanded from the same parameters.def as the record, drives both, with an id
 * being a table position plus 1001. The only state changed is the caller's record; initializeModel
 * reads `type` from it, so that value must be in place first.
 */
#include "frame/parameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/model_record.h"
#include "host/ksim.h"

namespace hvpa {
namespace {

struct Parameter {
  const char* name;
  bool isInteger;
  double defaultValue;
  const char* range;
  std::size_t valueOffset;
  // A member pointer suffices here because these words share one type; the values are integers or
  // reals and need a byte offset.
  std::uint32_t ModelRecord::*given;
};

constexpr auto parameterTable = std::to_array<Parameter>({
#define PARAMETER(name, Type, defaultValue, range)   \
  {#name, std::is_integral_v<Type>,    defaultValue, \
   range, offsetof(ModelRecord, name), &ModelRecord::name##_given},
#include "frame/parameters.def"
});

// Ids follow the order of parameters.def, so inserting an entry renumbers all those behind it.
constexpr std::int32_t firstId = 1001;
constexpr std::int32_t lastId = firstId + parameterTable.size() - 1;
static_assert(lastId == 1122);

constexpr std::uint32_t givenBit = 1;

}  // namespace

void defineParameters() {
  for (std::int32_t id = firstId; id <= lastId; ++id) {
    const Parameter& parameter = parameterTable[id - firstId];
    const auto declare = [&](auto hostFunction, auto defaultValue) {
      hostFunction(2, id, parameter.name, 0, 0, 23, nullptr, defaultValue, defaultValue,
                   parameter.range);
    };
    if (parameter.isInteger) {
      declare(ksim_param_integer, static_cast<std::int32_t>(parameter.defaultValue));
    } else {
      declare(ksim_param_real, parameter.defaultValue);
    }
  }
}

std::int32_t getParamPtr(ModelRecord* model, std::int32_t id, std::int32_t mode, void** place) {
  if (id < firstId || id > lastId) {
    *place = nullptr;
    return paramMissing;
  }
  const Parameter& parameter = parameterTable[id - firstId];
  *place = reinterpret_cast<std::byte*>(model) + parameter.valueOffset;
  // The place is already set, so even an answer of paramMissing below leaves it usable.
  if ((mode & paramModeAskGiven) == 0) return paramFound;

  std::uint32_t& given = model->*parameter.given;
  // Mode 2 only asks; mode 6 sets the bit first.
  if (mode == paramModeMarkGiven) given |= givenBit;
  return (given & givenBit) != 0 ? paramFound : paramMissing;
}

// These four exponents replace even given values: fitted parameter sets rely on it.
void initializeModel(ModelRecord* model) {
  // The given words stay untouched, so getParamPtr still reports what the netlist set.
  const bool nType = isNType(*model);
  model->ETASR = nType ? 0.005 : 0.5;
  model->ETAPH = nType ? 1.35 : 3.75;
  model->NUEXP = nType ? 5.25 : 3.23;
  model->ETASAT = nType ? 1.1 : 0.86;
}

}  // namespace hvpa
