// libFuzzer target: the command line. The input is the arguments after the program name, each ended by a zero
// byte; they are parsed as a start parses them, and the job options copied as each drop file copies them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments = {"zentagra"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) arguments.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  zt::CLabelCommandLineInfo info;
  zt::ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
  zt::CLabelCommandLineInfo copy;
  copy.CopyJobOptions(info);
  copy.ResetJobOptions();
  return 0;
}
