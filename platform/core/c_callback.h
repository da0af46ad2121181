// A C library's frames cannot carry an exception: unwinding through them aborts the program or leaves the
// library's state half changed. Every callback the program hands to a C library (SQLite, GLib, libxml2, Cairo,
// image codecs) runs its body through RunCallback, which keeps what was thrown and answers the library with the
// callback's failure value; the code that called the library throws the kept exception again once the library
// has returned, or, where nobody called (a timer of the main loop), the keeper reports it.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

namespace zt {

class CallbackFault {
 public:
  CallbackFault() = default;
  // A keeper that nobody asks: each fault goes to report as one line, when it is kept; a fault whose text was
  // reported already is not reported again (a persistent fault would be told at every tick).
  explicit CallbackFault(std::function<void(const std::string&)> report) : m_report(std::move(report)) {}

  // The exception being handled; the first one stays when more follow.
  void KeepCurrent() noexcept;
  bool Failed() const noexcept { return static_cast<bool>(m_error); }
  // The kept exception's own text (empty when even that could not be kept).
  const std::string& What() const noexcept { return m_what; }
  // Throws the kept exception, once; nothing when none is kept.
  void Rethrow();
  void Clear() noexcept {
    m_error = nullptr;
    m_what.clear();
  }

 private:
  std::exception_ptr m_error;
  std::string m_what;
  std::function<void(const std::string&)> m_report;
  std::unordered_set<std::string> m_reported;
};

// body's result, or failed when it throws (the exception then kept in fault).
template <typename R, typename F>
R RunCallback(CallbackFault& fault, R failed, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    fault.KeepCurrent();
    return failed;
  }
}

// The keeper of the main loop's callbacks (timers, idle handlers, watches, the toolkit's signals and event
// handlers): it writes each fault to the user through the program's messages, once, and the loop goes on. Main
// thread only; a worker thread keeps its faults itself and hands them to the main loop.
CallbackFault& MainLoopFaults();

}  // namespace zt
