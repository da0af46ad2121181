// The splash screen of start-up. The window runtime shows it on the main thread (the toolkit draws only
// there); the name stays that of the program's other halves, which ask for it by this class.
#pragma once

#include <memory>
#include <string>

namespace zt {

class ISplashWindow;
class IWindowRuntime;

class CSplashThread {
 public:
  CSplashThread();
  ~CSplashThread();

  // The bitmap to show (native path); given before ResumeThread.
  void SetBitmapFile(const std::string& path) { m_bitmapFile = path; }
  const std::string& GetBitmapFile() const { return m_bitmapFile; }
  // Shows the splash: up and painted when this returns. A runtime without windows shows none.
  void ResumeThread(IWindowRuntime& runtime);
  // Takes the window away at once; it never waits, so start-up cannot hang here.
  void HideSplash();
  bool IsShown() const;
  ISplashWindow* GetWindow() const { return m_window.get(); }

 private:
  std::string m_bitmapFile;
  std::unique_ptr<ISplashWindow> m_window;
};

// Hides the splash screen that the program-wide singleton points at, if any, and clears the entry.
void HideSplashScreen();

}  // namespace zt
