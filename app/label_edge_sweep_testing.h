// Where to put an object so that its printed ink stands a given gap inside each edge of its label, or past it:
// from the ink of a print with room around it, read off the page. The edge tables of barcodes and texts move an
// object by these placements and hold the program's verdict against what the page shows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace zt::testing
