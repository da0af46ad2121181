/*
 * Creates the splash window once per showing and drops it on hiding, so a repeated call does
 * nothing more.
 */
#include "app/splash_thread.h"

#include "app/app_globals.h"
#include "platform/framework/window_runtime.h"

namespace zt {

// Defaulted here, not in the header, where ISplashWindow is incomplete and the unique_ptr could
// not delete it.
CSplashThread::CSplashThread() = default;
CSplashThread::~CSplashThread() = default;

void CSplashThread::ResumeThread(IWindowRuntime& runtime) {
  if (!m_window) m_window = runtime.CreateSplashWindow(m_bitmapFile);
}

void CSplashThread::HideSplash() {
  if (m_window) m_window->Hide();
  m_window.reset();
}

bool CSplashThread::IsShown() const { return m_window && m_window->IsShown(); }

void HideSplashScreen() {
  CAppGlobals* globals = CAppGlobals::PeekInstance();
  if (!globals) return;
  if (CSplashThread* splash = globals->GetSplashThread()) splash->HideSplash();
  globals->SetSplashThread(nullptr);
}

}  // namespace zt
