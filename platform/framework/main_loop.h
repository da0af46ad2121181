// Idle processing, timers and stop signals on the GLib main context. The window toolkit runs on the same
// context, so these behave alike with and without windows.
#pragma once

#include <functional>
#include <map>

namespace zt {

class CMainLoop {
 public:
  CMainLoop();
  ~CMainLoop();
  CMainLoop(const CMainLoop&) = delete;
  CMainLoop& operator=(const CMainLoop&) = delete;

  // Called with a count from 0 while the context has nothing else to do, until it returns false; Wake starts
  // a new round from count 0 (after each command, timer or other event).
  void SetIdleHandler(std::function<bool(long)> handler);
  void Wake();

  // A repeating timer; returns its id (never 0). KillTimer of an unknown id does nothing.
  unsigned SetTimer(unsigned milliseconds, std::function<void()> callback);
  void KillTimer(unsigned id);
  bool HasTimer(unsigned id) const { return m_timers.count(id) != 0; }

  // Calls handler with the signal number, on the main context, once the process was told to stop by SIGINT or
  // SIGTERM (stop_signals.h), also when that came before.
  void OnStopSignals(std::function<void(int)> handler);

  // The headless loop: runs the context until Quit.
  void Run();
  void Quit();
  bool IsRunning() const { return m_running; }

  // Runs what is ready on the context without blocking (tests).
  static void Pump();

 private:
  struct Timer;
  static int IdleCallback(void* self);
  static int TimerCallback(void* timer);
  static int StopCallback(int wakeup, void* self);

  std::function<bool(long)> m_idleHandler;
  unsigned m_idleSource = 0;
  long m_idleCount = 0;
  std::map<unsigned, Timer*> m_timers;
  std::function<void(int)> m_signalHandler;
  unsigned m_stopSource = 0;
  void* m_loop = nullptr;  // GMainLoop while Run runs
  bool m_running = false;
};

}  // namespace zt
