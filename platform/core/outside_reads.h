// What the program read, on this thread, of what lies outside a label and can change while its file does not:
// the clock and picture files, each with what it found. A drawing of an object kept to be shown again holds as
// long as each of its readings finds the same again.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zt {

struct OutsideReading {
  enum class Of { utcYear, localTime, file };
  Of of;
  std::string what;   // the file's path
  std::string found;  // the year, the time to the second, or the file's size and time of change
  bool operator==(const OutsideReading&) const = default;
};

// Collects the readings made on this thread while it lives (collectors nest: each sees every reading).
class OutsideReadings {
 public:
  OutsideReadings();
  ~OutsideReadings();
  OutsideReadings(const OutsideReadings&) = delete;
  OutsideReadings& operator=(const OutsideReadings&) = delete;
  const std::vector<OutsideReading>& Taken() const { return m_taken; }

 private:
  friend void NoteOutsideReading(const OutsideReading& reading);
  std::vector<OutsideReading> m_taken;
  OutsideReadings* m_outer;
};

void NoteOutsideReading(const OutsideReading& reading);

// How a reading of the local clock writes what it found.
inline std::string LocalTimeText(std::chrono::local_seconds time) {
  return std::to_string(time.time_since_epoch().count());
}

// The reading of a file as it stands now (no collector is told).
OutsideReading FileReading(const std::string& path);

// Whether each reading finds what it found when read again now.
bool ReadingsStillHold(const std::vector<OutsideReading>& readings);

}  // namespace zt
