/*
 * Keeps a stack of collectors per thread, linked from the innermost outward, and hands a noted
 * reading to each of them. A kept set of readings is checked by reading every source again and
 * comparing the texts.
 */
#include "platform/core/outside_reads.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/core/local_clock.h"

namespace zt {

namespace {

thread_local OutsideReadings* t_innermost = nullptr;

}  // namespace

// Construction pushes and destruction pops, so collectors must end in reverse order, on the thread
// that made them.
OutsideReadings::OutsideReadings() : m_outer(t_innermost) { t_innermost = this; }

OutsideReadings::~OutsideReadings() { t_innermost = m_outer; }

void NoteOutsideReading(const OutsideReading& reading) {
  for (OutsideReadings* c = t_innermost; c; c = c->m_outer)
    if (std::find(c->m_taken.begin(), c->m_taken.end(), reading) == c->m_taken.end()) c->m_taken.push_back(reading);
}

OutsideReading FileReading(const std::string& path) {
  struct stat st {};
  std::string found = "absent";
  if (::stat(path.c_str(), &st) == 0)
    found = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino);
  return {OutsideReading::Of::file, path, found};
}

bool ReadingsStillHold(const std::vector<OutsideReading>& readings) {
  for (const OutsideReading& r : readings) {
    std::string now;
    switch (r.of) {
      case OutsideReading::Of::utcYear:
        // The two clock calls note their readings as well, so a collector alive during this check
        // also receives the present values.
        now = std::to_string(CurrentUtcYear());
        break;
      case OutsideReading::Of::localTime:
        now = LocalTimeText(CurrentLocalTime());
        break;
      case OutsideReading::Of::file:
        now = FileReading(r.what).found;
        break;
    }
    if (now != r.found) return false;
  }
  return true;
}

}  // namespace zt
