// For tests: a launcher that records what the program asked to open or start, and answers as told.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/shell_launcher.h"

namespace zt::testing {

struct RecordingLauncher : IShellLauncher {
  bool OpenUri(const std::string& uri) override {
    uris.push_back(uri);
    return answer;
  }
  bool Spawn(const std::string& program, const std::vector<std::string>& args) override {
    programs.push_back(program);
    arguments.push_back(args);
    return answer;
  }
  std::vector<std::string> uris, programs;
  std::vector<std::vector<std::string>> arguments;
  bool answer = true;
};

}  // namespace zt::testing
