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

// The object moved by print(left, top) so that its ink stands 1.5 dots (of the target's dpi) inside each edge
// prints, its ink as with room (a dot either way on other dots of the page); 3 dots past it, the job prints
// nothing and says one line that begins with refused + the edge + " edge: ".
struct EdgeSweep {
  InkBox room;
  int32_t roomLeft, roomTop, wide, high;
  int dpi, readDpi;
};
inline void SweepEdges(const EdgeSweep& s, const std::function<EdgePrint(int32_t left, int32_t top)>& print,
                       const std::string& refused) {
  const double dot = 1440.0 / s.dpi;
  const auto inside = EdgePlacements(s.room, s.readDpi, s.roomLeft, s.roomTop, s.wide, s.high, 1.5 * dot);
  const auto past = EdgePlacements(s.room, s.readDpi, s.roomLeft, s.roomTop, s.wide, s.high, -3 * dot);
  for (size_t e = 0; e < inside.size(); ++e) {
    SCOPED_TRACE("at the " + inside[e].edge + " edge");
    const EdgePrint whole = print(inside[e].left, inside[e].top);
    EXPECT_EQ(whole.ending.exitCode, 0) << whole.ending.standardError;
    if (whole.ending.exitCode == 0) {
      EXPECT_NEAR(whole.ink.Width(), s.room.Width(), 2 * s.readDpi / s.dpi + 1);
      EXPECT_NEAR(whole.ink.Height(), s.room.Height(), 2 * s.readDpi / s.dpi + 1);
    }
    const EdgePrint cut = print(past[e].left, past[e].top);
    EXPECT_EQ(cut.ending.exitCode, 1) << "cut by 3 dots, it printed";
    const std::string& said = cut.ending.standardError;
    EXPECT_EQ(said.rfind(refused + past[e].edge + " edge: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

}  // namespace zt::testing
