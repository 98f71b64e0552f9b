// What the tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testbench/instance.h"
#include "testbench/library.h"

namespace testbench {

using Words = std::vector<std::string>;

// The lines of a file of the source tree, split at `separator` and trimmed. Leaves out empty
// words, empty lines and lines that begin with '#'.
std::vector<Words> readLines(const std::string& path, char separator = ' ');

struct CommandResult {
  int status;
  std::string output;
};

// Runs a shell command and collects its standard output.
CommandResult runCommand(const std::string& command);

// Whether this is one of the four nodes that only HVPAFET520_EN has.
bool isProbeNode(const std::string& name);

// Runs a test once for each device, on a freshly loaded library.
class EachDevice : public testing::TestWithParam<const char*> {
 protected:
  const Library library;
  const Device& device = library.device(GetParam());
  const bool hasProbes = GetParam() == std::string("HVPAFET520_EN");

  bool lacks(const std::string& node) const { return !hasProbes && isProbeNode(node); }
};

}  // namespace testbench
