// Test helper: a runtime without a display whose main loop is a test's script. It can claim to have windows,
// so that a designer start runs as it would on a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/frame.h"
#include "platform/framework/window_runtime.h"

namespace zt::testing {

class ScriptedRuntime : public CHeadlessRuntime {
 public:
  bool HasWindows() const override { return windows; }
  void RunMessageLoop(CMainLoop&) override {
    ++loopRuns;
    if (script) script();
  }
  void QuitMessageLoop(CMainLoop&) override { ++quits; }
  void ShowUsage(std::string_view text, std::string_view title) override {
    usage.emplace_back(text);
    usageTitle = std::string(title);
  }
  bool PromptFileName(bool, const std::string&, const std::string&, std::string& path) override {
    path = fileToChoose;
    return !path.empty();
  }

  bool windows = true;
  std::function<void()> script;  // the main loop's work; the loop ends when it returns
  int loopRuns = 0;
  int quits = 0;
  std::vector<std::string> usage;
  std::string usageTitle;
  std::string fileToChoose;
};

}  // namespace zt::testing
