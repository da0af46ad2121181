// Moving and sizing the selection without the mouse: the arrow keys, and the Arrange commands that size,
// align, space, group and lock objects relative to each other; also the group geometry they keep.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/units.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "view/label_view.h"
#include "view/object_picking.h"
#include "view/spacing_dialog.h"

namespace zt {
namespace {

// Nudge and KeyboardResize store these two marks in m_lastKeyboardEdit. While the mark already
// matches, a repeated key saves no further undo snapshot, so a run of the same edit is undone in
// one step.
constexpr int32_t kLastEditNudge = 5;
constexpr int32_t kLastEditResize = 10;
// Added straight to object coordinates, which SpaceEvenly counts at 1440 to the inch, so one key
// press moves or sizes by 1/144 inch.
constexpr int32_t kKeyStep = 10;

// Saturates instead of wrapping: callers do their sums in 64 bits and narrow here, so an object
// pushed past the int32_t range stops at its limit rather than jumping to the opposite side.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Widens before taking the absolute value, because the smallest int32_t has no positive
// counterpart in 32 bits.
int64_t Abs64(int32_t value) { return std::abs(int64_t{value}); }

// A line keeps its direction in the sign of its extent. When this is true, left is the line's
// right end, or top its upper end, so the edge arithmetic below must swap ends. Other kinds never
// count as negative here.
bool IsNegativeLine(const CLabelObject& o, bool horizontal) {
  return o.kind == kindLine && (horizontal ? o.width : o.height) < 0;
}

// Offsets and relative geometry of a group's children from the group's own rectangle.
void StoreChildGeometry(CLabelObject& group, CLabelObject& child) {
  // Offsets are measured from the group's corner: with the group at left 100 and width 400, a
  // child at left 200 and width 100 gets offset 100, relativeLeft 0.25 and relativeWidth 0.25.
  child.childOffsetX = Clamped(int64_t{child.left} - group.left);
  child.childOffsetY = Clamped(int64_t{child.top} - group.top);
  // A group with no width or no height cannot be divided by. All four fractions become zero
  // instead, a pattern that CanResizeGroup recognises and answers by refusing to resize the group.
  if (group.width == 0 || group.height == 0) {
    child.relativeLeft = child.relativeTop = child.relativeWidth = child.relativeHeight = 0.0;
    return;
  }
  // The doubles matter: dividing the int32_t fields directly would truncate nearly every fraction
  // to zero.
  const double w = group.width, h = group.height;
  child.relativeLeft = child.childOffsetX / w;
  child.relativeTop = child.childOffsetY / h;
  child.relativeWidth = child.width / w;
  child.relativeHeight = child.height / h;
}

// Starts inverted, minimums at the largest value and maximums at the smallest, so the first Add
// replaces all four. Until then the edges mean nothing and empty must be tested first. Y grows
// upwards, so top is the larger value.
struct Bounds {
  int64_t left = std::numeric_limits<int64_t>::max(), right = std::numeric_limits<int64_t>::min();
  int64_t bottom = std::numeric_limits<int64_t>::max(), top = std::numeric_limits<int64_t>::min();
  bool empty = true;
  // Both ends on each axis count, so lines and negative extents are covered whichever way they point.
  void Add(const CLabelObject& o) {
    const int64_t x2 = int64_t{o.left} + o.width, y2 = int64_t{o.top} + o.height;
    left = std::min({left, int64_t{o.left}, x2});
    right = std::max({right, int64_t{o.left}, x2});
    bottom = std::min({bottom, int64_t{o.top}, y2});
    top = std::max({top, int64_t{o.top}, y2});
    empty = false;
  }
};

}  // namespace

void CLabelView::RegisterArrangeCommands() {
  static constexpr struct {
    uint32_t id;
    int32_t dx, dy;
  } kKeys[] = {{ID_EDIT_NUDGE_LEFT, -kKeyStep, 0},
               {ID_EDIT_NUDGE_RIGHT, kKeyStep, 0},
               {ID_EDIT_NUDGE_UP, 0, kKeyStep},
               {ID_EDIT_NUDGE_DOWN, 0, -kKeyStep}};
  // The steps are copied into each handler, so it needs nothing from the loop once registration is
  // over.
  for (const auto& k : kKeys) OnCommand(k.id, [this, dx = k.dx, dy = k.dy] { Nudge(dx, dy); });
  // Here right and up enlarge the current object and left and down shrink it; its left and top
  // fields stay put.
  static constexpr struct {
    uint32_t id;
    int32_t dw, dh;
  } kShifts[] = {{ID_EDIT_SHIFT_LEFT, -kKeyStep, 0},
                 {ID_EDIT_SHIFT_RIGHT, kKeyStep, 0},
                 {ID_EDIT_SHIFT_UP, 0, kKeyStep},
                 {ID_EDIT_SHIFT_DOWN, 0, -kKeyStep}};
  for (const auto& k : kShifts) OnCommand(k.id, [this, dw = k.dw, dh = k.dh] { KeyboardResize(dw, dh); });

  // Builds one enabling rule per command. The command is on when more than one entry is selected,
  // the current object exists, and every other selected object can be stretched along each axis
  // the command changes; the first that cannot ends the loop.
  auto sameSizeRule = [this](bool width, bool height) {
    return [this, width, height](CCmdUI& ui) {
      if (!GetLabelDoc()) return ui.Enable(false);
      const LabelState& s = State();
      bool on = s.selection.size() > 1 && HasObjectAt(s, s.currentObject);
      for (int32_t index : s.selection) {
        if (!on) break;
        // The current object supplies the size, so it need not be stretchable itself. Stale
        // indices are passed over and do not switch the command off.
        if (index == s.currentObject || !HasObjectAt(s, index)) continue;
        const CLabelObject* o = s.objects[index].get();
        if (o->kind == kindGroup)
          on = CanResizeGroup(o);
        else
          on = (!width || CanStretchWidthAt(index)) && (!height || CanStretchHeightAt(index));
      }
      ui.Enable(on);
    };
  };
  OnCommand(ID_ARRANGE_SAMESIZE_WIDTH, [this] { MakeSameSize(true, false); });
  OnUpdateCommand(ID_ARRANGE_SAMESIZE_WIDTH, sameSizeRule(true, false));
  OnCommand(ID_ARRANGE_SAMESIZE_HEIGHT, [this] { MakeSameSize(false, true); });
  OnUpdateCommand(ID_ARRANGE_SAMESIZE_HEIGHT, sameSizeRule(false, true));
  OnCommand(ID_ARRANGE_SAMESIZE_BOTH, [this] { MakeSameSize(true, true); });
  OnUpdateCommand(ID_ARRANGE_SAMESIZE_BOTH, sameSizeRule(true, true));

  for (uint32_t id : {ID_ARRANGE_ALIGNOBJECT_LEFT, ID_ARRANGE_ALIGNOBJECT_CENTER, ID_ARRANGE_ALIGNOBJECT_RIGHT,
                      ID_ARRANGE_ALIGNOBJECT_TOP, ID_ARRANGE_ALIGNOBJECT_MIDDLE, ID_ARRANGE_ALIGNOBJECT_BOTTOM}) {
    OnCommand(id, [this, id] { AlignToObject(id); });
    OnUpdateCommand(id, [this](CCmdUI& ui) {
      ui.Enable(GetLabelDoc() && State().selection.size() > 1 && State().currentObject != -1);
    });
  }
  // Counts raw selection entries, stale ones included, so an enabled command may still find too
  // little to work on; the handlers check the objects again.
  auto several = [this](CCmdUI& ui) { ui.Enable(GetLabelDoc() && State().selection.size() > 1); };
  OnCommand(ID_ARRANGE_SPACE_HORIZONTAL, [this] { SpaceEvenly(false); });
  OnUpdateCommand(ID_ARRANGE_SPACE_HORIZONTAL, several);
  OnCommand(ID_ARRANGE_SPACE_VERTICAL, [this] { SpaceEvenly(true); });
  OnUpdateCommand(ID_ARRANGE_SPACE_VERTICAL, several);
  OnCommand(ID_ARRANGE_GROUP, [this] { GroupSelection(); });
  OnUpdateCommand(ID_ARRANGE_GROUP, several);
  OnCommand(ID_ARRANGE_UNGROUP, [this] { UngroupSelection(); });
  OnUpdateCommand(ID_ARRANGE_UNGROUP, [this](CCmdUI& ui) {
    // The order of the tests matters: the size guards selection[0], and HasObjectAt guards the
    // access to objects.
    const bool on = GetLabelDoc() && State().selection.size() == 1 && HasObjectAt(State(), State().selection[0]) &&
                    State().objects[State().selection[0]]->kind == kindGroup;
    ui.Enable(on);
  });
  OnCommand(ID_ARRANGE_LOCK_OBJECTS, [this] {
    if (GetLabelDoc()) State().lockObjects = State().lockObjects ? 0 : 1;
  });
  OnUpdateCommand(ID_ARRANGE_LOCK_OBJECTS,
                  [this](CCmdUI& ui) { ui.SetCheck(GetLabelDoc() && State().lockObjects ? 1 : 0); });
}

void CLabelView::Nudge(int32_t dx, int32_t dy) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  for (int32_t index : s.selection) {
    if (!HasObjectAt(s, index)) continue;
    // Tested inside the loop, after HasObjectAt, so a selection without a single valid object
    // leaves the undo history alone. The first object moved sets the mark and the rest share its
    // snapshot.
    if (m_lastKeyboardEdit != kLastEditNudge) {
      SaveUndoSnapshot(UndoHistory::kViewCurrent);
      m_lastKeyboardEdit = kLastEditNudge;
    }
    CLabelObject& o = *s.objects[index];
    o.left = Clamped(int64_t{o.left} + dx);
    o.top = Clamped(int64_t{o.top} + dy);
    // Runs after both coordinates are clamped, so the children are placed from the position the
    // object really got.
    o.PlaceChildren(o.left, o.top);
  }
  Invalidate();
}

// Works on the current object alone, unlike Nudge, which moves the whole selection.
void CLabelView::KeyboardResize(int32_t dw, int32_t dh) {
  if (!GetLabelDoc() || !HasObjectAt(State(), State().currentObject)) return;
  LabelState& s = State();
  CLabelObject& o = *s.objects[s.currentObject];
  if (o.rotation != 0) return;
  // Each key changes one side only, so an image that must keep its aspect ratio is refused. A
  // group qualifies only if CanResizeGroup accepts all its members.
  const bool resizable = o.kind == kindRectangle || o.kind == kindEllipse || (o.kind == kindImage && !o.keepAspect) ||
                         (o.kind == kindText && o.textFitMode == 1) || (o.kind == kindGroup && CanResizeGroup(&o));
  if (!resizable) return;
  if (m_lastKeyboardEdit != kLastEditResize) {
    SaveUndoSnapshot(UndoHistory::kViewCurrent);
    m_lastKeyboardEdit = kLastEditResize;
  }
  o.width = Clamped(int64_t{o.width} + dw);
  o.height = Clamped(int64_t{o.height} + dh);
  o.ResizeChildren(o.left, o.top, o.width, o.height);
  Invalidate();
}

void CLabelView::MakeSameSize(bool width, bool height) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  if (s.selection.empty() || !HasObjectAt(s, s.currentObject) || FindInSelection(s.selection, s.currentObject) == -1)
    return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  const CLabelObject& current = *s.objects[s.currentObject];
  const bool line = current.kind == kindLine;
  // Copied out before anything is resized. A line's length is compared without its sign, since the
  // sign only gives its direction.
  const int32_t refWidth = Clamped(line ? Abs64(current.width) : current.width);
  const int32_t refHeight = Clamped(line ? Abs64(current.height) : current.height);
  auto apply = [&](bool horizontal) {
    const int32_t ref = horizontal ? refWidth : refHeight;
    for (int32_t index : s.selection) {
      if (!HasObjectAt(s, index) || !(horizontal ? CanStretchWidthAt(index) : CanStretchHeightAt(index))) continue;
      CLabelObject& o = *s.objects[index];
      int32_t& extent = horizontal ? o.width : o.height;
      // A line keeps pointing the way it did: width -300 matched to a reference of 200 becomes
      // -200.
      extent = IsNegativeLine(o, horizontal) ? Clamped(-int64_t{ref}) : ref;
    }
    // Groups are laid out in a second pass, once the extents on this axis are set, so their
    // children are fitted to the new rectangle. With both axes requested this happens once per
    // axis.
    for (int32_t index : s.selection)
      if (HasObjectAt(s, index) && s.objects[index]->kind == kindGroup) {
        CLabelObject& g = *s.objects[index];
        g.ResizeChildren(g.left, g.top, g.width, g.height);
      }
  };
  if (width) apply(true);
  if (height) apply(false);
  Invalidate();
}

// Reduces the current object to a reference edge, plus a span for centring, and then solves for
// each object's position. The current object goes through the same loop and comes out where it
// was.
void CLabelView::AlignToObject(uint32_t command) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  if (s.selection.empty() || !HasObjectAt(s, s.currentObject) || FindInSelection(s.selection, s.currentObject) == -1)
    return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  const CLabelObject& r = *s.objects[s.currentObject];
  const bool horizontal = command == ID_ARRANGE_ALIGNOBJECT_LEFT || command == ID_ARRANGE_ALIGNOBJECT_CENTER ||
                          command == ID_ARRANGE_ALIGNOBJECT_RIGHT;
  const bool refNegative = IsNegativeLine(r, horizontal);
  // One set of formulas serves both axes. The top field holds an ordinary object's lower edge,
  // which is why bottom pairs with left and top with right in the cases below.
  const int64_t rp = horizontal ? r.left : r.top, re = horizontal ? r.width : r.height;
  int64_t ref = 0, span = 0;
  switch (command) {
    case ID_ARRANGE_ALIGNOBJECT_LEFT:
    case ID_ARRANGE_ALIGNOBJECT_BOTTOM:
      // Edges are inclusive, hence the 1: a line at left 100 with width -40 has its left edge at
      // 59, and an object at left 100 with width 50 has its right edge at 149.
      ref = refNegative ? rp + re - 1 : rp;
      break;
    case ID_ARRANGE_ALIGNOBJECT_RIGHT:
    case ID_ARRANGE_ALIGNOBJECT_TOP:
      ref = refNegative ? rp : rp + re - 1;
      break;
    case ID_ARRANGE_ALIGNOBJECT_CENTER:
    case ID_ARRANGE_ALIGNOBJECT_MIDDLE:
      // For centring, ref is always the lower end and span the positive length, whichever way a
      // line points.
      ref = refNegative ? rp + re - 1 : rp;
      span = refNegative ? -re : re;
      break;
    default:
      return;
  }
  for (int32_t index : s.selection) {
    if (!HasObjectAt(s, index)) continue;
    CLabelObject& o = *s.objects[index];
    const bool negative = IsNegativeLine(o, horizontal);
    int32_t& position = horizontal ? o.left : o.top;
    const int64_t e = horizontal ? o.width : o.height;
    int64_t p = position;
    switch (command) {
      case ID_ARRANGE_ALIGNOBJECT_LEFT:
      case ID_ARRANGE_ALIGNOBJECT_BOTTOM:
        // Inverts the edge formula above: for ref 59, a line of width -40 gets 59 + 1 + 40 = 100,
        // its right end.
        p = negative ? ref + 1 - e : ref;
        break;
      case ID_ARRANGE_ALIGNOBJECT_RIGHT:
      case ID_ARRANGE_ALIGNOBJECT_TOP:
        // With ref 149, an object 20 wide goes to 149 - 19 = 130 and so ends on 149.
        p = negative ? ref : ref - (e - 1);
        break;
      default:  // centre or middle
        // With ref 100 and span 50, an object 20 wide goes to 100 + 30 / 2 = 115. A line of width
        // -20 goes to 100 + 21 + 15 = 136, which puts its lower end at 115 too.
        p = negative ? ref - (e - 1) + (e + span) / 2 : ref + (span - e) / 2;
        break;
    }
    position = Clamped(p);
    o.PlaceChildren(o.left, o.top);
  }
  Invalidate();
}

std::vector<int32_t> CLabelView::SortSelection(bool vertical) const {
  const LabelState& s = State();
  std::vector<int32_t> order;
  for (int32_t index : s.selection)
    if (HasObjectAt(s, index)) order.push_back(index);
  // Horizontal: the smallest left edge first; vertical: the highest upper edge first.
  auto key = [&](int32_t index) {
    const CLabelObject& o = *s.objects[index];
    if (!vertical) return IsNegativeLine(o, true) ? int64_t{o.left} + o.width - 1 : int64_t{o.left};
    // Negated so that the ascending sort puts the highest first: upper edges 900 and 500 give keys
    // -900 and -500.
    return -(IsNegativeLine(o, false) ? int64_t{o.top} : int64_t{o.top} + o.height);
  };
  // Stable, so objects with equal edges keep their order in the selection.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
  return order;
}

// The first object in sorted order stays where it is, and each later one is placed one gap beyond
// its predecessor. The current object has to be in the selection but does not act as the anchor.
void CLabelView::SpaceEvenly(bool vertical) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  CSpacingDlg dialog;
  dialog.SetView(this);
  dialog.spacing = s.nudgeStep;
  dialog.orientation = vertical ? 1 : 0;
  if (!RunDialog(dialog)) return;
  // Stored before the selection is checked, so the accepted spacing is offered again next time
  // even if nothing moves now.
  s.nudgeStep = dialog.spacing;
  // The spacing is in the user's unit; it goes to inches and then to coordinates, so 1 inch
  // becomes 1440.
  const double gap = ConvertUnitValue(s.measureUnit, unitInch, s.nudgeStep) * 1440.0;
  if (s.selection.empty() || !HasObjectAt(s, s.currentObject) || FindInSelection(s.selection, s.currentObject) == -1)
    return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  const std::vector<int32_t> order = SortSelection(vertical);
  if (order.empty()) return;
  // Converting a double beyond the int64_t range is undefined behaviour, so the value is limited
  // before the cast and narrowed afterwards.
  auto trunc = [](double v) { return Clamped(static_cast<int64_t>(std::clamp(v, -9.0e18, 9.0e18))); };
  const CLabelObject& first = *s.objects[order[0]];
  // Holds the near edge for the next object: its left edge when spacing horizontally, its upper
  // edge when spacing vertically.
  int32_t next;
  if (!vertical)
    next = IsNegativeLine(first, true) ? trunc(first.left + gap) : trunc(first.left + Abs64(first.width) + gap);
  else
    next = IsNegativeLine(first, false) ? trunc(first.top - Abs64(first.height) - gap) : trunc(first.top - gap);
  for (size_t i = 1; i < order.size(); ++i) {
    CLabelObject& o = *s.objects[order[i]];
    if (!vertical) {
      const int64_t w = Abs64(o.width);
      o.left = Clamped(IsNegativeLine(o, true) ? next + w : next);
      // With a first object at 0, 300 wide, and a gap of 144, next starts at 444; an object 200
      // wide is put there and next becomes 444 + 144 + 200 = 788.
      next = trunc(next + gap + static_cast<double>(w));
    } else {
      const int64_t h = Abs64(o.height);
      // Vertical spacing runs downwards. With next at 900, an object 200 high gets top 700, its
      // lower edge, while a negative line takes 900 itself because its top is the upper end.
      o.top = Clamped(IsNegativeLine(o, false) ? next : next - h);
      next = trunc(next - gap - static_cast<double>(h));
    }
  }
  for (int32_t index : order) s.objects[index]->PlaceChildren(s.objects[index]->left, s.objects[index]->top);
  Invalidate();
}

LabelRect CLabelView::GetSelectionBounds(const std::vector<int32_t>* indices) const {
  const LabelState& s = State();
  Bounds bounds;
  // A null list means the current selection; GroupSelection passes its own filtered list instead.
  for (int32_t index : indices ? *indices : s.selection)
    if (HasObjectAt(s, index)) bounds.Add(*s.objects[index]);
  if (bounds.empty) return {};
  return {Clamped(bounds.left), Clamped(bounds.top), Clamped(bounds.right), Clamped(bounds.bottom)};
}

void CLabelView::GroupSelection() {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  // Stale or repeated entries do not count: a group holds at least two objects.
  std::vector<int32_t> members;
  for (int32_t index : s.selection)
    if (HasObjectAt(s, index) && std::find(members.begin(), members.end(), index) == members.end())
      members.push_back(index);
  if (members.size() < 2) return;
  // Checked before the snapshot and before any object moves, so a refusal changes nothing.
  if (!LabelTakes({1, 0})) return;  // the group is one object more
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  // Must be measured while the members are still in the document's list; the loop below moves them
  // out.
  const LabelRect box = GetSelectionBounds(&members);
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->left = box.left;
  // An object's top field is its lower edge, so the group takes the box's bottom and a positive
  // height.
  group->top = box.bottom;
  group->width = Clamped(int64_t{box.right} - box.left);
  group->height = Clamped(int64_t{box.top} - box.bottom);
  for (int32_t index : members) {
    // Moving the pointer out leaves an empty slot, so the remaining member indices stay valid
    // throughout the loop. The slots are erased together afterwards.
    std::unique_ptr<CLabelObject> child = std::move(s.objects[index]);
    // A circle inside a group follows the group's proportions.
    child->perfectCircle = 0;
    StoreChildGeometry(*group, *child);
    group->children.push_back(std::move(child));
  }
  std::erase_if(s.objects, [](const std::unique_ptr<CLabelObject>& o) { return !o; });
  s.objects.push_back(std::move(group));
  const int32_t index = static_cast<int32_t>(s.objects.size()) - 1;
  // Erasing slots shifts the later indices, so the old selection no longer applies. The group,
  // appended last, becomes both the selection and the current object.
  s.selection = {index};
  s.currentObject = index;
  m_mouseState = 13;
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::UngroupSelection() {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  if (s.selection.size() != 1 || !HasObjectAt(s, s.selection[0])) return;
  const int32_t at = s.selection[0];
  if (s.objects[at]->kind != kindGroup || s.objects[at]->children.empty()) return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  s.selection.clear();
  // Ownership is taken before the slot is erased; otherwise the children would be destroyed with
  // the group.
  std::unique_ptr<CLabelObject> group = std::move(s.objects[at]);
  s.objects.erase(s.objects.begin() + at);
  int32_t last = -1;
  for (auto& child : group->children) {
    if (!child) continue;
    // Children go to the end in group order. With five objects and a group of two at index 1, four
    // remain after the erase and the children land at 4 and 5; both are selected and 5 becomes
    // current.
    s.objects.push_back(std::move(child));
    last = static_cast<int32_t>(s.objects.size()) - 1;
    s.selection.push_back(last);
  }
  group->children.clear();
  s.currentObject = last;
  m_mouseState = 13;
  Invalidate();
  UpdateBarsFromSelection();
}

// Refits the group's rectangle around its children without moving them, then records their
// geometry afresh.
void CLabelView::RecomputeGroupBounds(CLabelObject& group) {
  if (group.kind != kindGroup) return;
  Bounds bounds;
  for (auto& child : group.children) {
    if (!child) continue;
    // Inner groups come first, because their corrected rectangles feed this group's bounds.
    if (child->kind == kindGroup) RecomputeGroupBounds(*child);
    bounds.Add(*child);
  }
  // A group without children keeps its old rectangle.
  if (bounds.empty) return;
  group.left = Clamped(bounds.left);
  group.top = Clamped(bounds.bottom);
  group.width = Clamped(bounds.right - bounds.left);
  group.height = Clamped(bounds.top - bounds.bottom);
  // Needs a second pass: offsets and fractions depend on the final rectangle, known only after
  // every child has been added.
  for (auto& child : group.children)
    if (child) StoreChildGeometry(group, *child);
}

bool CLabelView::CanResizeGroup(const CLabelObject* object) const {
  // Anything that is not a group, null included, passes, since this test only speaks for group
  // members.
  if (!object || object->kind != kindGroup) return true;
  for (const auto& child : object->children) {
    if (!child) continue;
    if (child->kind == kindGroup) {
      // One unsuitable member at any depth blocks the whole group.
      if (!CanResizeGroup(child.get())) return false;
      continue;
    }
    const bool noGeometry = child->relativeLeft == 0.0 && child->relativeTop == 0.0 && child->relativeWidth == 0.0 &&
                            child->relativeHeight == 0.0;
    // Both directions are required even when a command changes only one. A child whose four
    // fractions are all zero has no proportions to scale from, so it blocks resizing as well.
    if (!CanStretchWidth(child.get()) || !CanStretchHeight(child.get()) || noGeometry) return false;
  }
  return true;
}

}  // namespace zt
