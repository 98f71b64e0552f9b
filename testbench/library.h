// Loads a device library and learns its devices from what it tells the host.
// Whatever fails here throws a std::runtime_error that names the file, device, parameter or node.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/device_descriptor.h"
#include "testbench/host.h"

namespace testbench {

// The library that was built along with this program.
inline constexpr const char* builtLibraryPath = HVPA_LIBRARY_PATH;

// A shared object, loaded for as long as this lives.
class SharedObject {
 public:
  explicit SharedObject(const std::string& path);

  // The address of an exported name, or null.
  void* symbol(const char* name) const;

 private:
  std::unique_ptr<void, int (*)(void*)> handle_;
};

using MatrixMap = std::vector<std::string>;

struct Device {
  explicit Device(const DeviceDescriptor& source);

  int nodeCount() const { return static_cast<int>(nodeNames.size()); }
  bool hasNode(std::string_view name) const;
  int node(std::string_view name) const;
  const Parameter& parameter(std::string_view name) const;

  const DeviceDescriptor* descriptor;
  std::vector<Parameter> parameters;
  std::vector<std::string> nodeNames;
  MatrixMap ptranDC_map;
  MatrixMap dI_dV_map;
  MatrixMap dQ_dV_map;
};

// A library registers its devices as it loads, so only one Library may hold a file at a time.
class Library {
 public:
  explicit Library(const std::string& path = builtLibraryPath);

  const Device& device(std::string_view name) const;

 private:
  Library(const std::string& path, const Host& host);

  SharedObject object_;
  std::vector<Device> devices_;
};

}  // namespace testbench
