#include "platform/core/c_callback.h"

#include <new>
#include <stdexcept>

#include "platform/core/user_messages.h"

namespace zt {

namespace {

std::string TextOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "There is not enough memory.";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "An unknown fault happened.";
  }
}

}  // namespace

void CallbackFault::KeepCurrent() noexcept {
  if (m_error && !m_report) return;
  const std::exception_ptr error = std::current_exception();
  try {
    m_what = TextOf(error);
  } catch (...) {
    m_what.clear();
  }
  if (!m_report) {
    m_error = error;
    return;
  }
  try {
    // Bounded: past it, faults are still told, each time.
    constexpr size_t kMaxRemembered = 256;
    if (m_reported.count(m_what)) return;
    if (m_reported.size() < kMaxRemembered) m_reported.insert(m_what);
    m_report(m_what);
  } catch (...) {
    // nobody is left to tell: the fault is dropped rather than thrown into the library
  }
}

void CallbackFault::Rethrow() {
  if (!m_error) return;
  std::exception_ptr error = std::move(m_error);
  Clear();
  std::rethrow_exception(error);
}

CallbackFault& MainLoopFaults() {
  static CallbackFault faults([](const std::string& what) { ShowUserMessage(what, "Zentagra", MB_OK | MB_ICONERROR); });
  return faults;
}

}  // namespace zt
