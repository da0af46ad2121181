/*
 * Stands in for the window layer when there is no display: frames only remember whether they would
 * be visible, usage text goes to stdout, and file prompts are declined. The message loop is the
 * CMainLoop the caller passes in, so Quit must get the same loop that Run was called on.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame.h"
#include "platform/framework/main_loop.h"
#include "platform/framework/window_runtime.h"

namespace zt {
namespace {

// A frame without a window keeps what a window would show, so that the program's logic sees the same state.
class CHeadlessFrameWindow : public IFrameWindow {
 public:
  // Hidden and minimized both count as not visible; any other show command makes the frame
  // visible.
  void Show(int showCommand) override { m_visible = showCommand != SW_HIDE && showCommand != SW_MINIMIZE; }
  bool IsVisible() const override { return m_visible; }
  void SetTitle(std::string_view) override {}
  void Activate() override {}

 private:
  bool m_visible = false;
};

}  // namespace

// A variable that is set but empty counts as unset, and no connection is tried: DISPLAY=":0" alone
// gives true.
bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<IFrameWindow> CHeadlessRuntime::CreateMainFrameWindow(CMDIFrameWnd&, uint32_t) {
  return std::make_unique<CHeadlessFrameWindow>();
}

std::unique_ptr<IFrameWindow> CHeadlessRuntime::CreateChildFrameWindow(CMDIFrameWnd&, CMDIChildWnd&, CView&) {
  return std::make_unique<CHeadlessFrameWindow>();
}

void CHeadlessRuntime::RunMessageLoop(CMainLoop& loop) { loop.Run(); }

void CHeadlessRuntime::QuitMessageLoop(CMainLoop& loop) { loop.Quit(); }

// Writes by length, since a string_view need not end in a null. "usage" and "usage\n" both print
// six bytes; empty text prints a bare newline.
void CHeadlessRuntime::ShowUsage(std::string_view text, std::string_view) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Nobody can answer a prompt here, so the last argument is left untouched.
bool CHeadlessRuntime::PromptFileName(bool, const std::string&, const std::string&, std::string&) { return false; }

void CHeadlessRuntime::ShowAboutDialog(std::string_view title, std::string_view text) {
  ShowUserMessage(text, title, MB_OK);
}

}  // namespace zt
