/*
 * Owns the memory behind a device's model and instance records and drives the library's functions
 * on it through the device's descriptor. A Model is completed first, its parameters written at
 * addresses that the library supplies; an Instance is then set up from it, and each evaluation
 * hands both records to the library together with the output arrays.
 */
#include "testbench/instance.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "testbench/host.h"

namespace testbench {
namespace {

constexpr std::int32_t paramModePlain = 0;

// Zeroed storage for a record, aligned for its doubles.
std::vector<double> allocateRecord(std::int32_t bytes) {
  // Rounds up to whole doubles: 20 bytes give 27 / 8 = 3 doubles, or 24 bytes.
  return std::vector<double>((bytes + sizeof(double) - 1) / sizeof(double));
}

}  // namespace

Model::Model(const Device& device, const NamedValues& given)
    : device_(&device), record_(allocateRecord(device.descriptor->modelSize)) {
  // Defaults go in without the mark, so only values from the next loop count as given. That loop
  // must come second to overwrite them, and its order lets the later of two equal names win.
  for (const Parameter& declared : device.parameters) {
    store(declared, declared.defaultValue, paramModePlain);
  }
  for (const auto& [name, value] : given) store(device.parameter(name), value, paramModeMarkGiven);
  device.descriptor->initializeModel(reinterpret_cast<hvpa::ModelRecord*>(record_.data()));
}

// Uses the plain mode, so that reading a parameter does not mark it as given.
double Model::parameter(std::string_view name) const {
  const Parameter& declared = device_->parameter(name);
  const void* place = address(declared, paramModePlain);
  if (!declared.isInteger) return *static_cast<const double*>(place);
  std::int32_t integer = 0;
  std::memcpy(&integer, place, sizeof integer);
  return integer;
}

void* Model::address(const Parameter& parameter, std::int32_t mode) const {
  void* place = nullptr;
  auto* model = const_cast<hvpa::ModelRecord*>(record());  // only the marking mode writes
  if (device_->descriptor->getParamPtr(model, parameter.id, mode, &place) != paramFound) {
    throw std::runtime_error("the library has no place for parameter '" + parameter.name + "'");
  }
  return place;
}

void Model::store(const Parameter& parameter, double value, std::int32_t mode) {
  void* place = address(parameter, mode);
  if (!parameter.isInteger) {
    *static_cast<double*>(place) = value;
    return;
  }
  // This keeps the cast below defined. It turns away 2.5, infinity and NaN, which differs even
  // from itself, and also -2147483648, whose magnitude is one above the maximum.
  if (value != std::trunc(value) || std::abs(value) > std::numeric_limits<std::int32_t>::max()) {
    throw std::runtime_error("parameter '" + parameter.name + "' takes a 32-bit integer");
  }
  const auto integer = static_cast<std::int32_t>(value);
  std::memcpy(place, &integer, sizeof integer);
}

// An entry counts as flow from its row to its column, and the diagonal as flow that leaves without
// a partner. With (0,0) = 1, (0,1) = 3 and (1,0) = 2, node 0 has 1 + 3 - 2 = 2.
double Matrix::netAt(int node) const {
  double net = (*this)(node, node);
  for (int other = 0; other < size; ++other) {
    if (other != node) net += (*this)(node, other) - (*this)(other, node);
  }
  return net;
}

NodeValues nodeValuesOf(const Device& device, const NamedValues& named) {
  NodeValues values(device.nodeCount());
  for (const auto& [name, value] : named) values[device.node(name)] = value;
  return values;
}

Instance::Instance(const Model& model, double circuitTemperature)
    : model_(&model), record_(allocateRecord(model.device().descriptor->instanceSize)) {
  setUp(circuitTemperature);
}

void Instance::setUp(double circuitTemperature) {
  // The reset wipes the temperature too, so it is set afterwards, and before the library can ask
  // for it during initializeInstance.
  freshHost().circuitTemperature = circuitTemperature;
  model_->device().descriptor->initializeInstance(model_->record(), record());
}

void Instance::evaluateInto(Outputs& outputs, const NodeValues& nodeValues,
                            std::int32_t evalFlags) {
  const std::int32_t asked = evalFlags & fullEvaluation;
  // Arrays are withheld only for these three exact combinations. Any other mix of flags passes all
  // four, whether asked for or not.
  const bool partial =
      asked == currentsOnly || asked == currentsAndDI_dV || asked == currentsAndCharges;
  const auto array = [&](Matrix& matrix, std::int32_t flag) {
    return partial && (asked & flag) == 0 ? nullptr : matrix.entries.data();
  };
  model_->device().descriptor->evaluateDevice(
      nodeValues.data(), array(outputs.branchCurrent, EVAL_CURRENT),
      array(outputs.branchCharge, EVAL_CHARGE), array(outputs.dI_dV, EVAL_DI_DV),
      array(outputs.dQ_dV, EVAL_DQ_DV), record(), model_->record(), evalFlags);
}

Outputs Instance::evaluate(const NodeValues& nodeValues, std::int32_t evalFlags) {
  Outputs outputs(model_->device().nodeCount());
  evaluateInto(outputs, nodeValues, evalFlags);
  return outputs;
}

}  // namespace testbench
