// For gui tests: the window runtime of the toolkit with a file-name prompt that answers from the test.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/window_runtime.h"
#include "ui/wx_runtime.h"

namespace zt::testing {

// Window, message-loop, usage and about calls pass straight to m_wx; file-name prompts and print
// setup are answered here without opening a dialog.
class ScriptedFileRuntime : public IWindowRuntime {
 public:
  explicit ScriptedFileRuntime(CWxRuntime& wx) : m_wx(wx) {}
  bool HasWindows() const override { return true; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t id) override {
    return m_wx.CreateMainFrameWindow(frame, id);
  }
  std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) override {
    return m_wx.CreateChildFrameWindow(main, child, view);
  }
  void RunMessageLoop(CMainLoop& loop) override { m_wx.RunMessageLoop(loop); }
  void QuitMessageLoop(CMainLoop& loop) override { m_wx.QuitMessageLoop(loop); }
  void ShowUsage(std::string_view text, std::string_view title) override { m_wx.ShowUsage(text, title); }
  // Notes the open flag in prompts and hands back answer, ignoring the two strings between. An
  // empty answer plays a cancelled prompt: path is emptied and the result is false.
  bool PromptFileName(bool open, const std::string&, const std::string&, std::string& path) override {
    prompts.push_back(open);
    path = answer;
    return !path.empty();
  }
  bool RunPrintSetupDialog() override { return false; }
  void ShowAboutDialog(std::string_view title, std::string_view text) override { m_wx.ShowAboutDialog(title, text); }

  // Stays in force for each later prompt until the test changes it.
  std::string answer;
  std::vector<bool> prompts;

 private:
  // Not owned: the runtime must outlive this object.
  CWxRuntime& m_wx;
};

}  // namespace zt::testing
