// What the tests share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "testbench/instance.h"
#include "testbench/library.h"

namespace testbench {

using Words = std::vector<std::string>;

// The lines of a file of the source tree, split at `separator` and trimmed. Leaves out empty
// words, empty lines and lines that begin with '#'.
std::vector<Words> readLines(const std::string& path, char separator = ' ');

// A case of a data file: its conditions, and the lines that say what to expect.
struct Case {
  std::string name;
  double temperature = roomTemperature;
  NamedValues parameters{};
  NamedValues nodes{};
  std::vector<Words> expected{};
};

std::vector<Case> readCases(const std::string& path);

NamedValues operator+(NamedValues first, const NamedValues& second);

// Switches on every effect that the defaults leave off, and moves the neutral factors off 1.
extern const NamedValues optionalEffects;

// Values for all nodes: the transistor conducts, with the channel and the drift region each in
// normal (+1) or reverse (-1) mode. The probe nodes do not change what the others get.
NodeValues workingBias(const Device& device, std::mt19937& random, int type, int channelMode,
                       int driftMode);

// Calls test(type, channelMode, driftMode) for the eight combinations of +1 and -1.
void forEachOrientation(const std::function<void(int, int, int)>& test);

double between(std::mt19937& random, double low, double high);

bool sameBits(double a, double b);
bool sameBits(const std::vector<double>& a, const std::vector<double>& b);

struct NamedArray {
  const char* name;
  Matrix Outputs::*matrix;
  std::int32_t flag;
};

inline constexpr std::array<NamedArray, 4> outputArrays{
    {{"branchCurrent", &Outputs::branchCurrent, EVAL_CURRENT},
     {"branchCharge", &Outputs::branchCharge, EVAL_CHARGE},
     {"dI_dV", &Outputs::dI_dV, EVAL_DI_DV},
     {"dQ_dV", &Outputs::dQ_dV, EVAL_DQ_DV}}};

// Calls visit(row, column) for every entry of a device's N x N arrays.
void forEachEntry(const Device& device, const std::function<void(int, int)>& visit);

// As in "[DI2][B]".
std::string entryName(const Device& device, int row, int column);

// The two slots of the instance record that an evaluation leaves changed.
inline constexpr int surfacePotentialCorrectionSlot = 123;
inline constexpr int dissipatedPowerSlot = 142;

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
