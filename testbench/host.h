// The host's side of the interface: the functions that the library calls, and what they were told.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/device_descriptor.h"

namespace testbench {

// What this host keeps inside each of the library's DeviceInstaller objects.
struct Installer {
  const char* deviceName;
  int (*install)();
};

struct Parameter {
  int id;
  std::string name;
  bool isInteger;
  double defaultValue;
  std::optional<std::string> range;

  bool operator==(const Parameter&) const = default;
};

struct Bounds {
  double lower;
  double upper;
};

// The bounds in a parameter's range text; infinite where it has none.
Bounds boundsOf(const Parameter& parameter);

struct TerminalPair {
  void* handle;
  int a;
  int b;

  bool operator==(const TerminalPair&) const = default;
};

struct Host {
  // What the host answers.
  double circuitTemperature = 0;  // K
  std::set<std::string> refusedDevices;

  // What the library has said.
  std::vector<const Installer*> installers;  // valid while the library is loaded
  std::vector<const DeviceDescriptor*> descriptors;
  std::vector<Parameter> parameters;
  const char* nodeMap = nullptr;
  const char* const* ptranDC_map = nullptr;
  const char* const* dI_dV_map = nullptr;
  const char* const* dQ_dV_map = nullptr;
  std::vector<int> internalNodes;
  std::vector<TerminalPair> terminalPairs;
  int temperatureQueries = 0;
  int malformedCalls = 0;  // calls with a wrong value in one of the constant arguments
};

// The calling thread's host, reset to have heard nothing yet.
Host& freshHost();

}  // namespace testbench
