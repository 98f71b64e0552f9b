/*
 * Loads a device library and turns its registrations into Device objects that can be searched by
 * name. Loading fills the thread's host with installers, running these adds descriptors, and each
 * descriptor is then made to describe its device to a freshly reset host. The answers are copied
 * into the Device, since the next reset erases them.
 */
#include "testbench/library.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace testbench {
namespace {

std::runtime_error unknown(const Device& device, const char* kind, std::string_view name) {
  return std::runtime_error(std::string(device.descriptor->name) + " has no " + kind + " '" +
                            std::string(name) + "'");
}

}  // namespace

// Given a bare file name, dlopen would search the system's folders and not the current one.
SharedObject::SharedObject(const std::string& path)
    : handle_(dlopen((std::filesystem::path(".") / path).c_str(), RTLD_NOW | RTLD_LOCAL), dlclose) {
  // RTLD_NOW binds all functions at once, so an unresolved one fails here and not at its first
  // call.
  if (!handle_) throw std::runtime_error("cannot load '" + path + "': " + dlerror());
}

void* SharedObject::symbol(const char* name) const { return dlsym(handle_.get(), name); }

Device::Device(const DeviceDescriptor& source) : descriptor(&source) {
  Host& host = freshHost();
  source.defineParameters();
  source.preSetUp(&host, nullptr);
  // Checked before anything is copied, so a device that passed wrong constants never becomes
  // usable.
  if (host.malformedCalls != 0) {
    throw std::runtime_error(std::string(source.name) + " made malformed calls to the host");
  }

  // The node map has one character per node, so its length is the node count. The names and the
  // three matrix maps must each hold at least that many entries, and preSetUp must have announced
  // all the maps.
  const std::size_t count = std::strlen(host.nodeMap);
  parameters = host.parameters;
  nodeNames.assign(source.NodeNames, source.NodeNames + count);
  ptranDC_map.assign(host.ptranDC_map, host.ptranDC_map + count);
  dI_dV_map.assign(host.dI_dV_map, host.dI_dV_map + count);
  dQ_dV_map.assign(host.dQ_dV_map, host.dQ_dV_map + count);
}

bool Device::hasNode(std::string_view name) const {
  return std::ranges::find(nodeNames, name) != nodeNames.end();
}

// The index is the node's place in NodeValues and its row and column in the matrices.
int Device::node(std::string_view name) const {
  const auto found = std::ranges::find(nodeNames, name);
  if (found == nodeNames.end()) throw unknown(*this, "node", name);
  return static_cast<int>(found - nodeNames.begin());
}

const Parameter& Device::parameter(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &Parameter::name);
  if (found == parameters.end()) throw unknown(*this, "parameter", name);
  return *found;
}

// The argument is evaluated before the other constructor loads the file, so the host is already
// empty when registrations arrive.
Library::Library(const std::string& path) : Library(path, freshHost()) {}

Library::Library(const std::string& path, const Host& host) : object_(path) {
  for (const Installer* installer : host.installers) {
    if (installer->install() != 0) {
      throw std::runtime_error("'" + path + "' failed to install " + installer->deviceName);
    }
  }
  const auto descriptors = host.descriptors;  // a copy: describing a device resets the host
  if (descriptors.empty()) throw std::runtime_error("'" + path + "' registers no device");
  // The devices point at descriptors inside the library. Since object_ is declared before
  // devices_, it is unloaded after they are gone.
  for (const DeviceDescriptor* descriptor : descriptors) devices_.emplace_back(*descriptor);
}

const Device& Library::device(std::string_view name) const {
  std::string known;
  for (const Device& device : devices_) {
    if (device.descriptor->name == name) return device;
    known += std::string(known.empty() ? "" : ", ") + device.descriptor->name;
  }
  throw std::runtime_error("unknown device '" + std::string(name) + "'; the library has " + known);
}

}  // namespace testbench
