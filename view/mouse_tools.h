// What the design view's mouse tools keep between events: points of the drag in progress, the snap options
// that are not stored with the label, and the selection handles that the last drawing of the selection placed.
#pragma once

#include <array>
#include <cstdint>

#include "model/label_state.h"
#include "platform/graphics/geometry.h"

namespace zt {

enum DesignTool : int32_t {
  toolSelect = -1,
  toolRectangle = 0,
  toolEllipse = 1,
  // A rectangle with rounded corners, as the Tool Box's "Round Rectangle" makes.
  toolRoundRect = 2,
  toolLine = 3,
  toolBarcode = 4,
  toolText = 5,
  toolImage = 6,
  toolColourPick = 7,
  toolRfid = 8,
};

// Cursors the view asks its host for: the tracking cursors, or an icon by its resource id.
enum DesignCursor : int32_t {
  cursorArrow = 0,
  cursorFourWay = 1,
  cursorNorthSouth = 2,
  cursorWestEast = 3,
  cursorNorthWestSouthEast = 4,
  cursorNorthEastSouthWest = 5,
  cursorColourPick = 171,
  cursorLineTool = 172,
  cursorEllipseTool = 173,
  cursorRectangleTool = 174,
  cursorBarcodeTool = 175,
  cursorTextTool = 176,
  cursorImageTool = 248,
  cursorLocked = 288,
};

// Key flags of a mouse event.
inline constexpr unsigned kMouseShift = 0x4;
inline constexpr unsigned kMouseControl = 0x8;

struct MouseTools {
  LabelPoint current;   // the last button point, snapped; a move stores it raw
  LabelPoint lastDrag;  // each drag step moves by the difference from it
  LabelPoint contextPoint;
  bool snapLines = true;  // "Snap To Vertical and Horizontal Lines"
  // Slots 0 to 7 the handles of the current object, 8 its own rectangle; a code other than 0 disables a handle.
  std::array<RectF, 9> handles{};
  std::array<int32_t, 8> handleCodes{};
  int32_t cursor = cursorArrow;
};

}  // namespace zt
