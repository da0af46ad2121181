// The mouse side of the design view: one state machine over the tool, the state, the selection, the current
// and the hovered object, driven by the window's button and move events.
#include <algorithm>
#include <cstdio>

#include "model/label_doc.h"
#include "model/units.h"
#include "resources/command_ids.h"
#include "view/context_menu.h"
#include "view/design_colours.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"
#include "view/object_picking.h"
#include "view/selection_handles.h"

namespace zt {

namespace {

// These tools make an object by dragging out its extent. The button and move handlers test for
// them before the select tool, so a new drawing tool missing from this list would get no drag at
// all.
bool IsCreationTool(int32_t tool) {
  return tool == toolRectangle || tool == toolRoundRect || tool == toolEllipse || tool == toolLine ||
         tool == toolBarcode || tool == toolText ||
         tool == toolImage || tool == toolRfid;
}

int32_t ToolCursor(int32_t tool) {
  switch (tool) {
    case toolRectangle:
    case toolRoundRect:
      return cursorRectangleTool;
    case toolEllipse:
      return cursorEllipseTool;
    case toolLine:
      return cursorLineTool;
    case toolBarcode:
      return cursorBarcodeTool;
    case toolText:
    case toolRfid:
      return cursorTextTool;
    case toolImage:
      return cursorImageTool;
    case toolColourPick:
      return cursorColourPick;
    default:
      return cursorArrow;
  }
}

// Half open: the left and top edges belong to the rectangle, the right and bottom ones do not.
// With X 100 and Width 50 it takes 100 to 149, and a rectangle without width or height contains
// nothing.
bool Contains(const RectF& r, int32_t u, int32_t v) {
  return r.X <= float(u) && float(u) < r.X + r.Width && r.Y <= float(v) && float(v) < r.Y + r.Height;
}

}  // namespace

// The state column is the value m_mouseState takes when the tool is chosen: 2 is a drawing tool
// waiting for its press, 0 is the select tool at rest, 12 belongs to colour picking. The handlers
// copy tool and state out of the table entry.
void CLabelView::RegisterToolCommands() {
  static constexpr struct {
    uint32_t id;
    int32_t tool, state;
  } kTools[] = {
      {ID_TOOL_RECTANGLE, toolRectangle, 2}, {ID_TOOL_ELLIPSE, toolEllipse, 2}, {ID_TOOL_ROUNDRECT, toolRoundRect, 2},
      {ID_TOOL_LINE, toolLine, 2},           {ID_TOOL_BARCODE, toolBarcode, 2}, {ID_TOOL_TEXT, toolText, 2},
      {ID_TOOL_IMAGE, toolImage, 2},         {ID_TOOL_SELECT, toolSelect, 0},   {ID_TOOL_COLORPICK, toolColourPick, 12},
      {ID_TOOL_RFID, toolRfid, 2},
  };
  m_drawMarks = [this](Graphics& graphics) { DrawSelectionMarks(graphics); };
  CurrentDesignColours() = DesignColours{};
  for (const auto& t : kTools) {
    OnCommand(t.id, [this, tool = t.tool, state = t.state] { SelectTool(tool, state); });
    // The document test comes first, so State() is not read without a document and the buttons
    // then show no check.
    OnUpdateCommand(
        t.id, [this, tool = t.tool](CCmdUI& ui) { ui.SetCheck(GetLabelDoc() && State().currentTool == tool ? 1 : 0); });
  }
}

// The handle rectangles and codes that the mouse code tests live in m_tools, which is handed to
// the drawing here. The handle size is worked out from the screen resolution and the current zoom.
void CLabelView::DrawSelectionMarks(Graphics& graphics) {
  const LabelState& s = State();
  SelectionDrawInput in;
  in.state = m_mouseState;
  in.handleSize = SelectionHandleSize(m_dpiX, CurrentZoom(m_geometry, s.zoomMode, s.zoomPercent));
  in.nativeDesign = m_nativeDesign != 0;
  in.symbologies = &ProgramSymbologyTable();
  DrawSelection(graphics, s, in, m_tools);
}

// Reads the colour from the bitmap of the last paint, whose origin in the window is m_lastPaintX,
// m_lastPaintY: with an origin of 10, 20 the window point 15, 25 is pixel 5, 5. Before the first
// paint, or outside the bitmap, it returns false and leaves colour untouched.
bool CLabelView::PickColourAt(int32_t x, int32_t y, Color& colour) const {
  if (!m_lastPaint) return false;
  const int32_t bx = x - m_lastPaintX, by = y - m_lastPaintY;
  if (bx < 0 || by < 0 || bx >= m_lastPaint->GetWidth() || by >= m_lastPaint->GetHeight()) return false;
  colour = m_lastPaint->GetPixel(bx, by);
  return true;
}

// The left button sets the foreground and the right button the background. A point without a
// painted pixel changes neither colour, though the cursor is set all the same.
void CLabelView::PickColour(int32_t x, int32_t y, bool background) {
  SetCursor(cursorColourPick);
  Color picked;
  if (!PickColourAt(x, y, picked)) return;
  // Opaque, whatever the pixel held.
  const Color opaque(picked.GetR(), picked.GetG(), picked.GetB());
  (background ? CurrentDesignColours().background : CurrentDesignColours().foreground) = opaque;
  if (m_environment) m_environment->InvalidateColourSwatches();
}

// Tool and state are set together because the handlers read them as a pair: a drawing tool without
// state 2 would ignore its press.
void CLabelView::SelectTool(int32_t tool, int32_t state) {
  State().currentTool = tool;
  m_mouseState = state;
}

// The cursor is recorded in m_tools even when the view has no host window to show it.
void CLabelView::SetCursor(int32_t cursor) {
  m_tools.cursor = cursor;
  if (GetHost()) GetHost()->SetCursor(cursor);
}

LabelPoint CLabelView::SnapToGrid(int32_t x, int32_t y) const {
  if (!State().snapToGrid) return {x, y};
  return SnapPointToGrid({x, y}, State().gridStep);
}

// Only the objects go. The selection, the current object and the hovered object are indices into
// this list and are not reset here.
void CLabelView::DeleteAllObjects() { State().objects.clear(); }

void CLabelView::DeleteAllDatabaseLinks() { State().links.clear(); }

// States 4 to 11 are the eight handle drags, and they act on the current object. Identity is
// compared by pointer, so an equal object elsewhere does not count.
bool CLabelView::IsResizingWithHandle(const CLabelObject* object) const {
  const LabelState& s = State();
  return object && m_mouseState >= 4 && m_mouseState <= 11 && HasObjectAt(s, s.currentObject) &&
         s.objects[s.currentObject].get() == object;
}

// Takes label coordinates and changes the cursor only over a handle of the current object;
// elsewhere the cursor stays as it was.
void CLabelView::SetHoverCursor(int32_t u, int32_t v) {
  const LabelState& s = State();
  if (!HasObjectAt(s, s.currentObject)) return;
  const CLabelObject& o = *s.objects[s.currentObject];
  if (o.kind == kindLine) {
    if (Contains(m_tools.handles[0], u, v) || Contains(m_tools.handles[1], u, v)) SetCursor(cursorFourWay);
    return;
  }
  // Extents may be negative, and a frame mirrored along one axis swaps its diagonals. Width 400
  // with height 200 gives handles 0 and 3 the north-east to south-west cursor; width 400 with
  // height -200 gives them the other one.
  const bool sameSign = (o.width < 0) == (o.height < 0);
  const int32_t rising = sameSign ? cursorNorthEastSouthWest : cursorNorthWestSouthEast;
  const int32_t falling = sameSign ? cursorNorthWestSouthEast : cursorNorthEastSouthWest;
  for (int32_t i = 0; i < 9; ++i) {
    if (!Contains(m_tools.handles[i], u, v)) continue;
    // A handle with a non-zero code ends the search without a cursor, just as PickHandleState
    // starts no resize from it. Handle 8, the move handle, has no such code test.
    if (i < 8 && m_tools.handleCodes[i] != 0) return;
    // The first four entries are fillers, since the corner handles take rising or falling instead.
    static constexpr int32_t kByHandle[9] = {
        0, 1, 1, 0, cursorNorthSouth, cursorWestEast, cursorNorthSouth, cursorWestEast, cursorFourWay};
    SetCursor(i == 0 || i == 3 ? rising : i == 1 || i == 2 ? falling : kByHandle[i]);
    return;
  }
}

// Chooses the cursor from the drag state rather than from the pointer's place, since the pointer
// may run ahead of the handle. The signs are read anew on each call, so dragging a side past its
// opposite swaps the diagonal cursors in the middle of a drag.
void CLabelView::SetResizeCursor(int32_t state) {
  const LabelState& s = State();
  int32_t cursor = cursorArrow;
  if (state == 4 || state == 5) cursor = cursorNorthSouth;
  if (state == 6 || state == 7) cursor = cursorWestEast;
  if (state == 8 || state == 11) cursor = cursorNorthWestSouthEast;
  if (state == 9 || state == 10) cursor = cursorNorthEastSouthWest;
  if (HasObjectAt(s, s.currentObject)) {
    const CLabelObject& o = *s.objects[s.currentObject];
    if ((o.width < 0) != (o.height < 0)) {
      if (state == 9 || state == 10) cursor = cursorNorthWestSouthEast;
      if (state == 8 || state == 11) cursor = cursorNorthEastSouthWest;
    }
  }
  SetCursor(cursor);
}

// Decides what a press does while something is selected, by setting m_mouseState: 4 to 11 resize,
// 15 and 16 drag a line end, 14 moves the selection, 1 moves one unselected object, 0 means empty
// ground. The early returns for a coded handle or a kind without handles leave the state as it
// was.
void CLabelView::PickHandleState(int32_t u, int32_t v) {
  LabelState& s = State();
  if (!HasObjectAt(s, s.currentObject)) return;
  const CLabelObject& o = *s.objects[s.currentObject];
  if (HasFrameHandles(o.kind)) {
    // Maps handle to drag state and must agree with the cursors in SetResizeCursor: handle 0
    // becomes state 10, a diagonal, and handle 4 becomes state 5, a vertical resize.
    static constexpr int32_t kStateByHandle[8] = {10, 11, 8, 9, 5, 7, 4, 6};
    for (int32_t i = 0; i < 8; ++i) {
      if (!Contains(m_tools.handles[i], u, v)) continue;
      if (m_tools.handleCodes[i] == 0) m_mouseState = kStateByHandle[i];
      return;
    }
    if (Contains(m_tools.handles[8], u, v)) {
      m_mouseState = 14;
      return;
    }
  } else if (o.kind == kindLine) {
    // The ends are tested before the body, because a point on an end may also hit the line, and
    // would then move it whole.
    if (Contains(m_tools.handles[0], u, v)) {
      m_mouseState = 15;
      return;
    }
    if (Contains(m_tools.handles[1], u, v)) {
      m_mouseState = 16;
      return;
    }
    if (HitTestObjects(s.objects, u, v, s.currentObject) == s.currentObject) {
      m_mouseState = 14;
      return;
    }
  } else {
    return;
  }
  // No handle was hit, so the object found by the last move decides. Over empty ground the current
  // object is dropped as well, which is why OnLButtonDown remembers it beforehand.
  if (!HasObjectAt(s, s.objectUnderMouse)) {
    m_mouseState = 0;
    s.currentObject = -1;
  } else if (FindInSelection(s.selection, s.objectUnderMouse) == -1) {
    m_mouseState = 1;
    m_tools.lastDrag = {u, v};
  } else {
    m_mouseState = 14;
  }
}

void CLabelView::OnLButtonDown(unsigned flags, int x, int y) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  m_pressX = x, m_pressY = y;
  m_pointerMovedSincePress = false;
  const LabelPoint raw = ClientToLabel(x, y);
  // The snapped point is where a band or a new object starts; hit tests and drags of existing
  // objects use the raw point.
  m_tools.current = SnapToGrid(raw.x, raw.y);
  const bool ctrl = (flags & kMouseControl) != 0;
  // State 3 is a drag in progress, for the selection band as well as for the drawing tools. The
  // capture keeps moves and the release coming when the pointer leaves the view.
  auto startBand = [&] {
    m_mouseState = 3;
    m_dragStart = m_dragEnd = m_tools.current;
    m_dragFeedback = ScreenOverlay::Drag::SelectBand;
    if (GetHost()) GetHost()->SetCapture();
  };

  if (s.currentTool == toolColourPick) {
    PickColour(x, y, false);
    return;
  }
  if (IsCreationTool(s.currentTool)) {
    SetCursor(ToolCursor(s.currentTool));
    // Only an armed tool starts a drag, so a second press during a drag does not move its start.
    if (m_mouseState == 2) {
      m_mouseState = 3;
      m_dragStart = m_dragEnd = m_tools.current;
      m_dragFeedback = s.currentTool == toolLine      ? ScreenOverlay::Drag::Line
                       : s.currentTool == toolEllipse ? ScreenOverlay::Drag::Ellipse
                                                      : ScreenOverlay::Drag::Rectangle;
      if (GetHost()) GetHost()->SetCapture();
    }
    return;
  }
  if (s.currentTool != toolSelect) return;

  // State 18 is a press on locked objects. If one is left over, it is first settled to rest: 13
  // with a selection, 0 without.
  if (m_mouseState == 18) m_mouseState = s.selection.empty() ? 0 : 13;
  if (m_mouseState == 0) {
    // The hovered object is the last move's hit test; the press makes none of its own.
    if (HasObjectAt(s, s.objectUnderMouse)) {
      m_tools.lastDrag = raw;
      m_mouseState = s.lockObjects ? 18 : 1;
      // The undo snapshot has to be taken before the first move changes the object; the release
      // compares against it and closes it.
      BeginMouseEditUndo(s.objectUnderMouse);
    } else {
      startBand();
    }
  } else if (m_mouseState == 13) {
    if (HasObjectAt(s, s.currentObject)) {
      // PickHandleState sets the current object to -1 on empty ground. A Ctrl press there keeps
      // the selection, so the index is put back and state 17 waits for the release.
      const int32_t before = s.currentObject;
      SetHoverCursor(raw.x, raw.y);
      PickHandleState(raw.x, raw.y);
      if (m_mouseState != 0) {
        if (s.lockObjects)
          m_mouseState = 18;
        else
          BeginMouseEditUndo(s.currentObject);
      } else if (ctrl) {
        m_mouseState = 17;
        s.currentObject = before;
      } else {
        startBand();
        s.selection.clear();
      }
      m_tools.lastDrag = raw;
      Invalidate();
    } else {
      s.currentObject = -1;
      SelectObjectIndex(s.selection, s.currentObject, ctrl, -1);
      startBand();
    }
  }
  UpdateBarsFromSelection();
}

void CLabelView::OnMouseMove(unsigned, int x, int y) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  // Once set, this stays set until the next press, so a drag that returns to its starting pixel
  // still counts as a drag.
  if (x != m_pressX || y != m_pressY) m_pointerMovedSincePress = true;
  const LabelPoint raw = ClientToLabel(x, y);
  if (GetHost()) {
    char status[96];
    // Label coordinates are twips, 1440 to the inch, with y falling below the top edge. The sign
    // is turned for display: a y of -2880 reads 2.00 in inches.
    std::snprintf(status, sizeof status, "X:%.2f    Y:%.2f", ConvertUnitValue(unitInch, s.measureUnit, raw.x / 1440.0),
                  ConvertUnitValue(unitInch, s.measureUnit, -raw.y / 1440.0));
    GetHost()->SetStatusText(status);
  }
  m_tools.current = raw;

  if (IsCreationTool(s.currentTool)) {
    SetCursor(ToolCursor(s.currentTool));
    if (m_mouseState == 3) {
      m_dragEnd = raw;
      Invalidate();
    }
    return;
  }
  if (s.currentTool == toolColourPick) {
    SetCursor(cursorColourPick);
    return;
  }
  if (s.currentTool != toolSelect) return;

  // The state fixed by the press decides what a move does, and the moves do not change it. They
  // pass false for snapping, so the object follows the pointer freely and meets the grid at the
  // release.
  switch (m_mouseState) {
    case 18:
      SetCursor(cursorLocked);
      break;
    case 3:
      m_dragEnd = raw;
      Invalidate();
      break;
    case 0:
    case 13: {
      if (m_mouseState == 13) SetHoverCursor(raw.x, raw.y);
      // The result is kept in objectUnderMouse, which the next press relies on. The view is
      // repainted only when the hovered object changes, not on every move.
      const int32_t hovered = HitTestObjects(s.objects, raw.x, raw.y, s.currentObject);
      if (hovered != s.objectUnderMouse) {
        s.objectUnderMouse = hovered;
        Invalidate();
      }
      break;
    }
    case 1:
      SetCursor(cursorFourWay);
      // State 1 moves the hovered object alone; state 14 passes true as the last argument and
      // moves the selection.
      if (DragMoveObject(raw.x, raw.y, s.objectUnderMouse, false, false) == 1) Invalidate();
      break;
    case 14:
      SetCursor(cursorFourWay);
      if (DragMoveObject(raw.x, raw.y, s.currentObject, false, true) == 1) Invalidate();
      break;
    case 15:
    case 16:
      SetCursor(cursorFourWay);
      if (DragLineEnd(raw.x, raw.y, s.currentObject, m_mouseState, false) == 1) Invalidate();
      break;
    default:
      if (m_mouseState >= 4 && m_mouseState <= 11) {
        SetResizeCursor(m_mouseState);
        if (DragResizeObject(raw.x, raw.y, s.currentObject, m_mouseState, false) == 1) Invalidate();
      }
      break;
  }
}

// Objects dropped with the pointer outside the view (over a tab, a bar) or wholly off the label come back onto
// it: off the label nothing is drawn, and the user would not find them again.
void CLabelView::KeepDroppedOnLabel(const std::vector<int32_t>& indices, int x, int y) {
  const LabelState& s = State();
  // A click that moved nothing leaves everything where it is, on the label or not.
  if (!m_undo.MouseEditMoved(s)) return;
  int width = 0, height = 0;
  if (GetHost()) GetHost()->GetClientSize(width, height);
  // The client area is half open too: in a view 800 wide, x = 800 is already outside. Without a
  // host nothing counts as outside.
  const bool outsideView = GetHost() && (x < 0 || y < 0 || x >= width || y >= height);
  const LabelRect box = GetSelectionBounds(&indices);
  // The height is widened before abs, since the smallest 32-bit value has no positive counterpart
  // in 32 bits.
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  // The page runs from 0 to W across and from 0 down to -H. With W = 5760, a box whose left is
  // 5760 is off the label and one at 5759 is still on it; merely touching an edge counts as off.
  const bool offLabel = box.right <= 0 || box.left >= W || box.bottom >= 0 || box.top <= -H;
  if (outsideView || offLabel) KeepOnLabel(indices);
}

// The drag's snapshot is settled even when the last step found no object (a Ctrl+release that deselected
// the last one), since the moves before it changed the label.
void CLabelView::EndDragSettle(int32_t dragResult) {
  EndMouseEditUndo();
  if (dragResult == 1) Invalidate();
}

void CLabelView::OnLButtonUp(unsigned flags, int x, int y) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  const LabelPoint raw = ClientToLabel(x, y);
  m_tools.current = SnapToGrid(raw.x, raw.y);
  const bool ctrl = (flags & kMouseControl) != 0;
  const bool snap = s.snapToGrid != 0;
  // The grid applies to what the user drags: a press and release on one pixel moves nothing onto it.
  const bool dragged = m_pointerMovedSincePress || x != m_pressX || y != m_pressY;

  if (IsCreationTool(s.currentTool)) {
    SetCursor(ToolCursor(s.currentTool));
    if (m_mouseState == 3) {
      // The tool goes back to armed before the object is made, so the drag is over whatever
      // CreateToolObject does next.
      m_mouseState = 2;
      m_dragEnd = m_tools.current;
      m_dragFeedback = ScreenOverlay::Drag::None;
      if (GetHost()) GetHost()->ReleaseCapture();
      const bool dx = m_dragStart.x != m_dragEnd.x, dy = m_dragStart.y != m_dragEnd.y;
      // A line may be level or upright, so one differing coordinate is enough; the other shapes
      // need an area. The end is snapped by now, so a short drag that falls back onto its starting
      // grid point makes nothing.
      const bool drawn = s.currentTool == toolLine ? (dx || dy) : (dx && dy);
      if (drawn) CreateToolObject();
    }
  } else if (s.currentTool == toolColourPick) {
    SetCursor(cursorColourPick);
  } else if (s.currentTool == toolSelect) {
    switch (m_mouseState) {
      case 18:
        // Locked objects can still be selected by a click: this is the state when nothing lies
        // under the pointer, and the next lines handle a hit.
        m_mouseState = s.selection.empty() ? 0 : 13;
        if (HasObjectAt(s, s.objectUnderMouse)) {
          s.currentObject = s.objectUnderMouse;
          SelectObjectIndex(s.selection, s.currentObject, ctrl, s.objectUnderMouse);
          m_mouseState = 13;
        }
        break;
      case 3: {
        m_mouseState = 0;
        m_dragEnd = m_tools.current;
        m_dragFeedback = ScreenOverlay::Drag::None;
        if (GetHost()) GetHost()->ReleaseCapture();
        // A band without area picks nothing, and the selection stays as the press left it.
        if (m_dragStart.x == m_dragEnd.x || m_dragStart.y == m_dragEnd.y) break;
        // 64 bits, so that left + width and top + height below cannot overflow in the comparison.
        const int64_t x0 = std::min(m_dragStart.x, m_dragEnd.x), x1 = std::max(m_dragStart.x, m_dragEnd.x);
        const int64_t y0 = std::min(m_dragStart.y, m_dragEnd.y), y1 = std::max(m_dragStart.y, m_dragEnd.y);
        auto inside = [&](int64_t px, int64_t py) { return x0 <= px && px < x1 && y0 <= py && py < y1; };
        s.selection.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(s.objects.size()); ++i) {
          const CLabelObject* o = s.objects[i].get();
          // Both opposite corners must lie inside, so an object the band merely crosses is not
          // taken. The far edge is excluded: with a band from 0 to 1000, an object at 600 with
          // width 400 ends on 1000 and stays out.
          if (o && inside(o->left, o->top) && inside(int64_t(o->left) + o->width, int64_t(o->top) + o->height))
            s.selection.push_back(i);
        }
        // The current object is kept if the band caught it; otherwise the last one caught takes
        // over. With 4 current and 1 and 3 caught, 3 becomes current.
        if (FindInSelection(s.selection, s.currentObject) == -1)
          s.currentObject = s.selection.empty() ? -1 : s.selection.back();
        m_mouseState = s.selection.empty() ? 0 : 13;
        s.currentTool = toolSelect;
        break;
      }
      case 17:
        m_mouseState = s.selection.empty() ? 0 : 13;
        Invalidate();
        break;
      case 1: {
        m_mouseState = 13;
        const int32_t index = s.objectUnderMouse;
        // The object is selected at the release, not at the press, so dragging an unselected
        // object also selects it.
        s.currentObject = index;
        SelectObjectIndex(s.selection, s.currentObject, ctrl, index);
        const int32_t moved = dragged ? DragMoveObject(raw.x, raw.y, index, snap, false) : 0;
        // This comes before EndDragSettle, because it asks the open undo snapshot whether anything
        // moved, and bringing the object back then belongs to the same edit.
        KeepDroppedOnLabel({index}, x, y);
        EndDragSettle(moved);
        break;
      }
      case 14: {
        s.currentObject = s.objectUnderMouse;
        if (ctrl) SelectObjectIndex(s.selection, s.currentObject, true, s.objectUnderMouse);
        m_mouseState = s.currentObject == -1 ? 0 : 13;
        const int32_t moved = dragged ? DragMoveObject(raw.x, raw.y, s.currentObject, snap, true) : 0;
        KeepDroppedOnLabel(s.selection, x, y);
        EndDragSettle(moved);
        break;
      }
      case 15:
      case 16:
        // The state still tells which end is dragged, so it may return to 13 only after this call.
        EndDragSettle(dragged ? DragLineEnd(raw.x, raw.y, s.currentObject, m_mouseState, snap) : 0);
        m_mouseState = 13;
        break;
      default:
        if (m_mouseState >= 4 && m_mouseState <= 11) {
          const int32_t resized = dragged ? DragResizeObject(raw.x, raw.y, s.currentObject, m_mouseState, snap) : 0;
          if (resized == 1 && HasObjectAt(s, s.currentObject)) {
            CLabelObject& o = *s.objects[s.currentObject];
            if (o.kind != kindLine) {
              // The extents are put in order before the floor of 12 twips is applied: a width
              // still at -400 would otherwise be raised to 12 and the object would collapse.
              NormalizeExtents(o);
              if (o.width < 12) o.width = 12;
              if (o.height < 12) o.height = 12;
            }
            if (o.kind == kindText && o.textFitMode == 0 && o.fitVariableData && o.autoFit) o.textOption11 = 1;
          }
          EndDragSettle(resized);
          m_mouseState = 13;
        }
        break;
    }
  }
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::OnRButtonDown(unsigned, int x, int y) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  const LabelPoint raw = ClientToLabel(x, y);
  // With the colour tool the right button picks the background colour and no menu appears, since
  // the menu below belongs to the select tool.
  if (s.currentTool == toolColourPick) PickColour(x, y, true);
  if (s.currentTool == toolSelect && (m_mouseState == 0 || m_mouseState == 13)) {
    const int32_t hit = HitTestObjects(s.objects, raw.x, raw.y, s.currentObject);
    // A hit inside the selection keeps the whole selection, so the menu acts on it; a hit outside
    // replaces it. With 1 and 3 selected, a click on 3 keeps both, and a click on 2 leaves 2
    // alone.
    s.currentObject = hit;
    if (hit == -1)
      s.selection.clear();
    else if (FindInSelection(s.selection, hit) == -1)
      s.selection = {hit};
    Invalidate();
    // Stored before the menu opens, so that the chosen command can find the place of the click,
    // unsnapped.
    m_tools.contextPoint = raw;
    const ContextMenuChoice menu = ChooseContextMenu(s, hit, m_environment && m_environment->HasClipboardObjects());
    const uint32_t chosen = GetHost() ? GetHost()->TrackPopup(menu.menuId, menu.greyed, x, y) : 0;
    // Zero means nothing was chosen or there is no host. The greyed list is checked again here, so
    // a disabled entry is not run even if the host reports it.
    if (chosen != 0 && std::find(menu.greyed.begin(), menu.greyed.end(), chosen) == menu.greyed.end())
      OnCmdMsg(chosen, nullptr);
  }
  Invalidate();
  // The click may have changed the selection, whether or not the menu's choice changed anything after it.
  UpdateBarsFromSelection();
}

// Edits the object under the pointer through Edit > Properties; it stays current only when it is selected.
void CLabelView::OnLButtonDblClk(unsigned flags, int x, int y) {
  if (!GetLabelDoc() || (flags & kMouseControl)) return;
  LabelState& s = State();
  // A double click acts only at rest, in state 0 or 13, and not in the middle of a drag or under a
  // drawing tool.
  if (s.currentTool != toolSelect || (m_mouseState != 0 && m_mouseState != 13)) return;
  const LabelPoint raw = ClientToLabel(x, y);
  m_tools.current = SnapToGrid(raw.x, raw.y);
  const int32_t previous = s.currentObject;
  const int32_t hit = HitTestObjects(s.objects, raw.x, raw.y, s.currentObject);
  // The hit becomes current before the command is sent, because the command carries no object of
  // its own.
  s.currentObject = hit;
  Invalidate();
  OnCmdMsg(ID_EDIT_PROPERTIES, nullptr);
  if (FindInSelection(s.selection, hit) == -1) s.currentObject = previous;
}

}  // namespace zt
