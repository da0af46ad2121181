/*
 * Turns idle work, timers and the stop descriptor into sources on GLib's default context, each
 * calling back with a raw pointer to the loop or to a timer record. A nonzero source id means that
 * the source is still attached, which keeps a second idle or stop source from being added.
 * Handlers run through RunCallback, which is given the answer to use when a handler fails.
 */
#include "platform/framework/main_loop.h"

#include <glib-unix.h>
#include <glib.h>

#include <unistd.h>

#include "platform/core/c_callback.h"
#include "platform/core/stop_signals.h"

namespace zt {

struct CMainLoop::Timer {
  CMainLoop* loop;
  unsigned id;
  std::function<void()> callback;
};

CMainLoop::CMainLoop() = default;

// The sources hold raw pointers to this object and its timers, so they must go first. KillTimer
// would erase from the map while this loop walks it.
CMainLoop::~CMainLoop() {
  if (m_idleSource) g_source_remove(m_idleSource);
  for (auto& [id, timer] : m_timers) {
    g_source_remove(id);
    delete timer;
  }
  if (m_stopSource) g_source_remove(m_stopSource);
}

void CMainLoop::SetIdleHandler(std::function<bool(long)> handler) {
  m_idleHandler = std::move(handler);
  Wake();
}

void CMainLoop::Wake() {
  // Reset even when a source is already attached, so that a round in progress also starts again
  // from 0.
  m_idleCount = 0;
  if (!m_idleHandler || m_idleSource) return;
  m_idleSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &CMainLoop::IdleCallback, this, nullptr);
}

int CMainLoop::IdleCallback(void* self) {
  auto* loop = static_cast<CMainLoop*>(self);
  // a handler that failed is not called again until the loop is woken
  bool more = RunCallback(MainLoopFaults(), false,
                          [&] { return loop->m_idleHandler && loop->m_idleHandler(loop->m_idleCount++); });
  if (!more) loop->m_idleSource = 0;
  return more ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

unsigned CMainLoop::SetTimer(unsigned milliseconds, std::function<void()> callback) {
  auto* timer = new Timer{this, 0, std::move(callback)};
  // The id exists only once the source does, so the record starts with 0 and is completed here.
  timer->id = g_timeout_add(milliseconds, &CMainLoop::TimerCallback, timer);
  m_timers[timer->id] = timer;
  return timer->id;
}

void CMainLoop::KillTimer(unsigned id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end()) return;
  g_source_remove(id);
  delete it->second;
  m_timers.erase(it);
}

int CMainLoop::TimerCallback(void* data) {
  auto* timer = static_cast<Timer*>(data);
  // Loop and id are copied out first: if the callback kills its own timer, the record is deleted
  // and only these copies may be used. The map lookup at the end then finds no id and the source
  // is removed.
  CMainLoop* loop = timer->loop;
  unsigned id = timer->id;
  RunCallback(MainLoopFaults(), 0, [&] {
    // The callback may kill its own timer; keep a copy to run.
    auto callback = timer->callback;
    callback();
    loop->Wake();
    return 0;
  });
  return loop->m_timers.count(id) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void CMainLoop::OnStopSignals(std::function<void(int)> handler) {
  m_signalHandler = std::move(handler);
  // A later call replaces the handler but keeps the one watch.
  if (m_stopSource) return;
  const int wakeup = StopSignalWakeup();
  if (wakeup < 0) return;
  m_stopSource = g_unix_fd_add(
      wakeup, G_IO_IN, +[](int fd, GIOCondition, void* self) -> gboolean { return StopCallback(fd, self); }, this);
}

int CMainLoop::StopCallback(int wakeup, void* self) {
  auto* loop = static_cast<CMainLoop*>(self);
  // A forked child of this process shares the descriptor: what it was told is not this process's stop.
  if (!StopAsked()) {
    // Unread bytes would make the watch fire again at once, so they are drained and the watch
    // stays.
    char bytes[64];
    while (::read(wakeup, bytes, sizeof bytes) > 0) {
    }
    return G_SOURCE_CONTINUE;
  }
  // A stop is for good, and the descriptor stays readable: the handler hears it once.
  loop->m_stopSource = 0;
  RunCallback(MainLoopFaults(), 0, [&] {
    if (loop->m_signalHandler) loop->m_signalHandler(StopSignalReceived());
    return 0;
  });
  return G_SOURCE_REMOVE;
}

void CMainLoop::Run() {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  m_loop = loop;
  m_running = true;
  g_main_loop_run(loop);
  m_running = false;
  m_loop = nullptr;
  g_main_loop_unref(loop);
}

// Acts only while Run is running; a Quit before that is not remembered.
void CMainLoop::Quit() {
  if (m_loop) g_main_loop_quit(static_cast<GMainLoop*>(m_loop));
}

void CMainLoop::Pump() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

}  // namespace zt
