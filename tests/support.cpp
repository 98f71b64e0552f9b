#include "tests/support.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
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
