// Where to put an object so that its printed ink stands a given gap inside each edge of its label, or past it:
// from the ink of a print with room around it, read off the page. The edge tables of barcodes and texts move an
// object by these placements and hold the program's verdict against what the page shows.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/internal_fault.h"
#include "testsupport/decode.h"
#include "testsupport/program_run.h"

namespace zt::testing {

struct EdgePlacement {
  std::string edge;  // "left", "right", "top" or "bottom"
  int32_t left, top;  // the object's left and top (twips, y up)
};

// room: the ink of the object printed with its left and top at roomLeft and roomTop on a label wide by high
// twips, read at readDpi with the label at the page's top-left corner. gap: twips between the ink and each
// edge, inside the label (positive) or past it (negative).
inline std::vector<EdgePlacement> EdgePlacements(const InkBox& room, int readDpi, int32_t roomLeft, int32_t roomTop,
                                                 int32_t wide, int32_t high, double gap) {
  const double twips = 1440.0 / readDpi;
  // Where the ink stands from the object's left and top (twips, down the label).
  const double inkLeft = room.left * twips - roomLeft, inkRight = (room.right + 1) * twips - roomLeft;
  const double inkTop = room.top * twips + roomTop, inkBottom = (room.bottom + 1) * twips + roomTop;
  auto at = [](double v) { return int32_t(std::lround(v)); };
  return {{"left", at(gap - inkLeft), roomTop},
          {"right", at(wide - gap - inkRight), roomTop},
          {"top", roomLeft, at(inkTop - gap)},
          {"bottom", roomLeft, at(inkBottom - high + gap)}};
}

struct EdgePrint {
  ProgramEnding ending;
  InkBox ink;  // in dots of the resolution the page is read at
};

struct EdgeSweep {
  InkBox room;
  int32_t roomLeft, roomTop, wide, high;
  int dpi, readDpi;
};

// The object moved by print(left, top) so that its ink stands each gap (twips) inside each edge (positive) or past
// it (negative). Cut by more than a dot of the target's dpi, the job prints nothing and says one line that begins
// with refused + the edge + " edge: ", and with amounts goes on with how much of the ink the edge cuts, right to a
// dot; else it prints, its ink as with room (a dot either way on other dots of the page).
inline void SweepGaps(const EdgeSweep& s, const std::vector<double>& gaps,
                      const std::function<EdgePrint(int32_t left, int32_t top)>& print, const std::string& refused,
                      bool amounts) {
  const double dot = 1440.0 / s.dpi;
  for (const double gap : gaps) {
    const auto placements = EdgePlacements(s.room, s.readDpi, s.roomLeft, s.roomTop, s.wide, s.high, gap);
    for (const EdgePlacement& at : placements) {
      SCOPED_TRACE(std::to_string(gap / 20) + " pt from the " + at.edge + " edge");
      const EdgePrint printed = print(at.left, at.top);
      const std::string& said = printed.ending.standardError;
      if (-gap <= dot) {
        EXPECT_EQ(printed.ending.exitCode, 0) << said;
        if (printed.ending.exitCode != 0) continue;
        EXPECT_NEAR(printed.ink.Width(), s.room.Width(), 2 * s.readDpi / s.dpi + 1);
        EXPECT_NEAR(printed.ink.Height(), s.room.Height(), 2 * s.readDpi / s.dpi + 1);
        continue;
      }
      EXPECT_EQ(printed.ending.exitCode, 1) << "cut by " << -gap << " twips, it printed";
      const std::string start = refused + at.edge + " edge: ";
      EXPECT_EQ(said.rfind(start, 0), 0u) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      if (amounts && said.rfind(start, 0) == 0) {
        EXPECT_NEAR(std::stod(said.substr(start.size())) * 1440.0, -gap, dot) << said;
      }
    }
  }
}

// 1.5 dots inside each edge and 3 dots past it.
inline void SweepEdges(const EdgeSweep& s, const std::function<EdgePrint(int32_t left, int32_t top)>& print,
                       const std::string& refused) {
  const double dot = 1440.0 / s.dpi;
  SweepGaps(s, {1.5 * dot, -3 * dot}, print, refused, false);
}

using EdgePrinter = std::function<EdgePrint(int32_t left, int32_t top)>;

// What a sweep's process met that fails the sweep: internal faults, and what its printer adds there.
inline std::string& SweepFaults() {
  static std::string faults;
  return faults;
}

// The prints of a sweep, made in a process of its own and read back in the test's, where the sweep's checks then
// run on them: each print by where the object stood, and what failed the sweep there.
struct SweepPrints {
  struct At {
    int32_t left, top;
    EdgePrint print;
  };
  std::vector<At> prints;
  std::string faults;

  void Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << faults.size() << "\n" << faults;
    for (const At& at : prints)
      out << at.left << " " << at.top << " " << at.print.ending.exitCode << " " << at.print.ink.left << " "
          << at.print.ink.top << " " << at.print.ink.right << " " << at.print.ink.bottom << " "
          << at.print.ending.standardError.size() << "\n" << at.print.ending.standardError;
  }
  static SweepPrints Load(const std::string& path) {
    SweepPrints read;
    std::ifstream in(path, std::ios::binary);
    size_t size = 0;
    auto text = [&in](size_t n) {
      std::string t(n, '\0');
      in.get();
      in.read(t.data(), std::streamsize(n));
      return t;
    };
    if (!(in >> size)) return read;
    read.faults = text(size);
    At at{};
    while (in >> at.left >> at.top >> at.print.ending.exitCode >> at.print.ink.left >> at.print.ink.top >>
           at.print.ink.right >> at.print.ink.bottom >> size) {
      at.print.ending.standardError = text(size);
      read.prints.push_back(at);
    }
    return read;
  }
  // The print made with the object at left and top; null when the sweep made none there.
  const EdgePrint* Find(int32_t left, int32_t top) const {
    for (const At& at : prints)
      if (at.left == left && at.top == top) return &at.print;
    return nullptr;
  }
};

// A sweep run in a forked process: sweep(printer) moves the object and checks each print, print makes one there
// (by the program's entry in that process, so that the program starts once a process rather than once a print),
// and path keeps what it made.
struct ForkedSweep {
  std::string name;
  std::function<void(const EdgePrinter&)> sweep;
  EdgePrinter print;
  std::string path;
};

// Runs the sweeps one after another in a process forked for them; its pid (0: not started).
inline pid_t StartSweeps(const std::vector<ForkedSweep>& sweeps) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid != 0) return pid > 0 ? pid : 0;
  SetInternalFaultHandler([](const std::string& what) { SweepFaults() += what + "\n"; });
  for (const ForkedSweep& s : sweeps) {
    SweepPrints made;
    SweepFaults().clear();
    s.sweep([&](int32_t left, int32_t top) {
      made.prints.push_back({left, top, s.print(left, top)});
      return made.prints.back().print;
    });
    made.faults = SweepFaults();
    made.Save(s.path);
  }
  _exit(0);
}

// Once the process of StartSweeps has ended, each sweep's checks on the prints it made there.
inline void CheckSweeps(pid_t pid, const std::vector<ForkedSweep>& sweeps);

// Each sweep in a process of its own, atOnce of them at a time, and checked once its process has ended.
inline void SweepEachInAProcessOfItsOwn(const std::vector<ForkedSweep>& sweeps, size_t atOnce) {
  for (size_t first = 0; first < sweeps.size(); first += atOnce) {
    std::vector<std::pair<pid_t, std::vector<ForkedSweep>>> started;
    for (size_t i = first; i < std::min(sweeps.size(), first + atOnce); ++i)
      started.emplace_back(StartSweeps({sweeps[i]}), std::vector<ForkedSweep>{sweeps[i]});
    for (const auto& [pid, own] : started) CheckSweeps(pid, own);
  }
}

inline void CheckSweeps(pid_t pid, const std::vector<ForkedSweep>& sweeps) {
  int status = -1;
  ASSERT_NE(pid, 0) << "the sweeps' process did not start";
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the sweeps' process ended with " << status;
  for (const ForkedSweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    const SweepPrints made = SweepPrints::Load(s.path);
    EXPECT_EQ(made.faults, "");
    EXPECT_FALSE(made.prints.empty()) << "the sweep's process printed nothing";
    s.sweep([&](int32_t left, int32_t top) {
      if (const EdgePrint* print = made.Find(left, top)) return *print;
      ADD_FAILURE() << "the sweep's process made no print with the object at " << left << ", " << top;
      return EdgePrint{};
    });
  }
}

}  // namespace zt::testing
