#include "tests/support.h"

#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace testbench {

std::vector<Words> readLines(const std::string& path, char separator) {
  std::ifstream file(HVPA_SOURCE_DIR "/" + path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<Words> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    Words& words = lines.emplace_back();
    std::istringstream text(line);
    for (std::string word; std::getline(text >> std::ws, word, separator);) {
      word.erase(word.find_last_not_of(' ') + 1);
      if (!word.empty()) words.push_back(word);
    }
  }
  return lines;
}

std::vector<Case> readCases(const std::string& path) {
  std::vector<Case> cases;
  for (const Words& line : readLines(path)) {
    if (line[0] == "case") {
      cases.push_back({line[1]});
    } else if (line[0] == "temperature") {
      cases.back().temperature = std::stod(line[1]);
    } else if (line[0] == "parameter") {
      cases.back().parameters.emplace_back(line[1], std::stod(line[2]));
    } else if (line[0] == "node") {
      cases.back().nodes.emplace_back(line[1], std::stod(line[2]));
    } else {
      cases.back().expected.push_back(line);
    }
  }
  return cases;
}

NamedValues operator+(NamedValues first, const NamedValues& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const NamedValues optionalEffects{
    {"KPINV", 0.2},  {"THETH", 0.005}, {"DELQ", 0.8},      {"PART", 0.4},    {"NU", 2.5},
    {"ETACS", 0.5},  {"ETARBB", 0.7},  {"STETAMOB", 1e-3}, {"STA1CH", 1e-3}, {"STA1DR", -1e-3},
    {"TSCALE", 2},   {"EXRTH", 0.5},   {"DTA", 5},         {"XDEP1", 0.5},   {"ADJ", 0.9},
    {"A2CH", 8},     {"A3CH", 0.8},    {"A2DR", 20},       {"A3DR", 0.7},    {"NCELL", 3.7},
    {"LGF", 1.5e-4}, {"RTHSW", 1}};

NodeValues workingBias(const Device& device, std::mt19937& random, int type, int channelMode,
                       int driftMode) {
  const double low = between(random, -0.3, 1);
  const double high = low + std::exp(between(random, -4, 2));
  const double coreDrain = channelMode > 0 ? high : low;
  const double drain = coreDrain + driftMode * std::exp(between(random, -3, 3.5));
  const double gate = low + between(random, 1, 8);
  const std::map<std::string, double> inner{{"S", channelMode > 0 ? low : high},
                                            {"CORE_ID", coreDrain},
                                            {"DI2", drain},
                                            {"TINT", type * between(random, -20, 100)}};
  NodeValues values;
  for (const std::string& node : device.nodeNames) {
    const double nearby = node[0] == 'G' ? gate : node[0] == 'D' ? drain : 0;
    const double offset = isProbeNode(node) ? 0.01 : between(random, -0.02, 0.02);
    values.push_back(type * (inner.contains(node) ? inner.at(node) : nearby + offset));
  }
  return values;
}

void forEachOrientation(const std::function<void(int, int, int)>& test) {
  for (const int type : {1, -1}) {
    for (const int channel : {1, -1}) {
      for (const int drift : {1, -1}) {
        SCOPED_TRACE(testing::Message()
                     << "type " << type << ", channel " << channel << ", drift " << drift);
        test(type, channel, drift);
      }
    }
  }
}

double between(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution(low, high)(random);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return std::ranges::equal(a, b, [](double x, double y) { return sameBits(x, y); });
}

void forEachEntry(const Device& device, const std::function<void(int, int)>& visit) {
  for (int row = 0; row < device.nodeCount(); ++row) {
    for (int column = 0; column < device.nodeCount(); ++column) visit(row, column);
  }
}

std::string entryName(const Device& device, int row, int column) {
  return "[" + device.nodeNames[row] + "][" + device.nodeNames[column] + "]";
}

CommandResult runCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) output += static_cast<char>(c);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool isProbeNode(const std::string& name) {
  return name == "VIDS" || name == "IIDS" || name == "_VIDSGND" || name == "q235";
}

INSTANTIATE_TEST_SUITE_P(, EachDevice, testing::Values("HVPAFET520", "HVPAFET520_EN"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace testbench
