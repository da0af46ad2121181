// Edit menu commands on the object list as a whole (cut, copy, paste, delete), the drawing order, alignment
// and stretching to the label, the grid switches, and the stretch tests the arrange commands share.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/object_clipboard.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "view/design_view_environment.h"
#include "view/grid_options.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Callers widen one operand to 64 bits before adding, so the sum itself cannot overflow and is
// limited here: 2147483000 + 1000 becomes 2147483647 instead of wrapping to a negative position.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The smallest int32_t has no positive counterpart, so it comes back unchanged and the result can
// still be negative in that one case.
int32_t Abs(int32_t value) { return value == std::numeric_limits<int32_t>::min() ? value : std::abs(value); }

// Closes the gaps that cut and delete leave. Indices after a gap shift down, so this must run
// after the last use of the selection's indices.
void RemoveEmptySlots(std::vector<std::unique_ptr<CLabelObject>>& objects) {
  std::erase_if(objects, [](const std::unique_ptr<CLabelObject>& o) { return !o; });
}

// Symbologies whose module layout fixes the symbol's proportions: POSTNET, the truncated and stacked DataBar
// variants, Data Matrix, QR Code, Micro QR Code and the four-state postal codes.
bool HasFixedProportions(uint32_t symbology) {
  switch (symbology) {
    case kSymPostnet:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymMicroQR:
    case kSymAusPost:
    case kSymRoyalMail:
    case kSymUSPSOneCode:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Binds each command to its handler and, where there is one, to the rule that enables its menu
// item or button. A handler can be run without its rule being asked, so the handlers test the
// document and their indices again.
void CLabelView::RegisterEditCommands() {
  auto hasCurrent = [this](CCmdUI& ui) { ui.Enable(GetLabelDoc() && State().currentObject != -1); };
  OnCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
  OnUpdateCommand(ID_EDIT_CUT, hasCurrent);
  OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
  OnUpdateCommand(ID_EDIT_COPY, hasCurrent);
  OnCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
  // A clipboard that holds an empty list also enables Paste; PasteWithOffset then returns before
  // it changes anything.
  OnUpdateCommand(ID_EDIT_PASTE, [this](CCmdUI& ui) { ui.Enable(Clipboard() && Clipboard()->Get()); });
  OnCommand(ID_POPUP_PASTE, [this] { OnPopupPaste(); });
  OnCommand(ID_EDIT_DELETE, [this] { OnEditDelete(); });
  OnUpdateCommand(ID_EDIT_DELETE, hasCurrent);
  OnCommand(ID_TOOLBAR_DELETE, [this] { OnDeleteCurrentObject(); });

  // Ordering moves one list entry, so it is offered for exactly one selected object.
  auto single = [this](CCmdUI& ui) {
    ui.Enable(GetLabelDoc() && State().currentObject != -1 && State().selection.size() == 1);
  };
  for (uint32_t id :
       {ID_ARRANGE_BRINGTOFRONT, ID_ARRANGE_SENDTOBACK, ID_ARRANGE_BRINGFORWARD, ID_ARRANGE_SENDBACKWARD}) {
    OnCommand(id, [this, id] { OnOrderCommand(id); });
    OnUpdateCommand(id, single);
  }
  for (uint32_t id : {ID_ARRANGE_ALIGNLABEL_LEFT, ID_ARRANGE_ALIGNLABEL_CENTER, ID_ARRANGE_ALIGNLABEL_RIGHT,
                      ID_ARRANGE_ALIGNLABEL_TOP, ID_ARRANGE_ALIGNLABEL_MIDDLE, ID_ARRANGE_ALIGNLABEL_BOTTOM}) {
    OnCommand(id, [this, id] { AlignToLabel(id); });
    OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(GetLabelDoc() && !State().selection.empty()); });
  }

  // The stretch and symmetry rules: one object selected and current, a group only when it can be resized.
  auto stretchRule = [this](bool width, bool height, int32_t minAbsH, int32_t minW) {
    // The limits are captured by value because the rule is called long after this function has
    // returned.
    return [=, this](CCmdUI& ui) {
      if (!GetLabelDoc()) return ui.Enable(false);
      const LabelState& s = State();
      const int32_t c = s.currentObject;
      const CLabelObject* o = HasObjectAt(s, c) ? s.objects[c].get() : nullptr;
      bool on = s.selection.size() == 1 && c != -1 && CanResizeGroup(o);
      if (width) on = on && CanStretchWidthAt(c);
      if (height) on = on && CanStretchHeightAt(c);
      // The width will be set from this height, so a height under the limit disables the command:
      // a rectangle 5 twips high cannot be made 5 twips wide.
      if (o && Abs(o->height) < minAbsH) on = false;
      // The width is compared with its sign, so a line drawn leftwards, such as one of width -400,
      // does not pass a limit of 10.
      if (o && o->width < minW) on = false;
      ui.Enable(on);
    };
  };
  // No int32_t is below this value, so the two limit tests in the rule can never fail when it is
  // passed.
  constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
  OnCommand(ID_ARRANGE_STRETCH_WIDTH, [this] { StretchToWidth(); });
  OnUpdateCommand(ID_ARRANGE_STRETCH_WIDTH, stretchRule(true, false, kNone, kNone));
  OnCommand(ID_ARRANGE_STRETCH_HEIGHT, [this] { StretchToHeight(); });
  OnUpdateCommand(ID_ARRANGE_STRETCH_HEIGHT, stretchRule(false, true, kNone, kNone));
  OnCommand(ID_ARRANGE_STRETCH_BOTH, [this] { StretchToBoth(); });
  OnUpdateCommand(ID_ARRANGE_STRETCH_BOTH, stretchRule(true, true, kNone, kNone));
  OnCommand(ID_ARRANGE_SYMMETRIC_WIDTH, [this] { MakeSymmetric(true); });
  OnUpdateCommand(ID_ARRANGE_SYMMETRIC_WIDTH, stretchRule(true, false, 10, kNone));
  OnCommand(ID_ARRANGE_SYMMETRIC_HEIGHT, [this] { MakeSymmetric(false); });
  OnUpdateCommand(ID_ARRANGE_SYMMETRIC_HEIGHT, stretchRule(false, true, kNone, 10));

  for (uint32_t id : {ID_VIEW_DISPLAY_GRID, ID_TOOLBAR_DISPLAY_GRID}) {
    OnCommand(id, [this] {
      if (!GetLabelDoc()) return;
      // Any value other than 0 switches off, while the check mark needs exactly 1. The grid is a
      // view setting, so no undo snapshot is taken.
      State().displayGrid = State().displayGrid == 0 ? 1 : 0;
      Invalidate();
    });
    OnUpdateCommand(id, [this](CCmdUI& ui) { ui.SetCheck(GetLabelDoc() && State().displayGrid == 1 ? 1 : 0); });
  }
  for (uint32_t id : {ID_VIEW_SNAP_TO_GRID, ID_TOOLBAR_SNAP_TO_GRID}) {
    // The mouse reads the flag at its next press; nothing on the screen changes.
    OnCommand(id, [this] {
      if (GetLabelDoc()) State().snapToGrid = State().snapToGrid == 0 ? 1 : 0;
    });
    OnUpdateCommand(id, [this](CCmdUI& ui) { ui.SetCheck(GetLabelDoc() && State().snapToGrid == 1 ? 1 : 0); });
  }
  OnCommand(ID_VIEW_GRID_OPTIONS, [this] { OnGridOptions(); });
}

// Null when the view has no environment; callers test for that.
ObjectClipboard* CLabelView::Clipboard() const { return m_environment ? m_environment->Clipboard() : nullptr; }

// Called after objects have left the list, when the stored indices no longer name the same
// objects. The indices are dropped before the bars are updated, so that the bars do not read a
// stale selection.
void CLabelView::AfterListChange(int32_t mouseState) {
  LabelState& s = State();
  s.currentObject = -1;
  s.selection.clear();
  m_mouseState = mouseState;
  s.objectUnderMouse = -1;
  Invalidate();
  UpdateBarsFromSelection();
}

// Moves the objects themselves to the clipboard, field names included, in the order of the
// selection and not of the list. A later paste therefore adds them in selection order.
void CLabelView::OnEditCut() {
  ObjectClipboard* clipboard = Clipboard();
  // Without a program clipboard the cut objects would be lost.
  if (!GetLabelDoc() || !clipboard) return;
  LabelState& s = State();
  // The snapshot has to come before the moves, since afterwards the slots are empty and Undo would
  // have nothing to restore.
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  auto cut = std::make_unique<LabelObjectArray>();
  // Slots are emptied first and removed in one go afterwards, so the remaining indices stay valid
  // whatever order the selection is in.
  for (int32_t index : s.selection)
    if (HasObjectAt(s, index)) cut->push_back(std::move(s.objects[index]));
  RemoveEmptySlots(s.objects);
  clipboard->Set(std::move(cut));
  AfterListChange(0);
}

// Puts clones on the clipboard and leaves the label as it is, hence no snapshot. With nothing
// selected it still replaces the clipboard's content with an empty list.
void CLabelView::OnEditCopy() {
  ObjectClipboard* clipboard = Clipboard();
  if (!GetLabelDoc() || !clipboard) return;
  const LabelState& s = State();
  auto copied = std::make_unique<LabelObjectArray>();
  for (int32_t index : s.selection)
    if (HasObjectAt(s, index)) copied->push_back(s.objects[index]->Clone());
  clipboard->Set(std::move(copied));
}

void CLabelView::OnEditPaste() {
  // One pair of draws for the whole paste, taken even when there is nothing to paste.
  const int32_t dx = m_random() % 1440 - 720;
  // A draw of 0 or more gives -720 to 719 twips, up to half an inch either way: 100 gives -620 and
  // 1500 gives -660. Separate statements fix that the first draw is the horizontal one.
  const int32_t dy = m_random() % 1440 - 720;
  PasteWithOffset(dx, dy);
}

void CLabelView::OnPopupPaste() {
  ObjectClipboard* clipboard = Clipboard();
  if (!clipboard || !clipboard->HasObjects()) return;
  // The clipboard's left edge and upper edge go to the point of the right click.
  int64_t left = std::numeric_limits<int64_t>::max(), upper = std::numeric_limits<int64_t>::min();
  for (const auto& object : *clipboard->Get()) {
    if (!object) continue;
    left = std::min<int64_t>(left, object->left);
    // With a positive height, top is the lower edge and top + height the upper one: top -400 and
    // height 200 reach up to -200.
    upper = std::max<int64_t>(upper, int64_t{object->top} + object->height);
  }
  const LabelPoint point = m_tools.contextPoint;
  PasteWithOffset(Clamped(point.x - left), Clamped(point.y - upper));
}

// Shared by both paste commands. Clones of the clipboard's objects join the end of the list,
// become the selection and are then settled on the label. The clipboard keeps its own objects, so
// the same content can be pasted again.
void CLabelView::PasteWithOffset(int32_t dx, int32_t dy) {
  ObjectClipboard* clipboard = Clipboard();
  if (!GetLabelDoc() || !clipboard || !clipboard->HasObjects()) return;
  LabelFootprint added;
  added.AddObjects(*clipboard->Get());
  // Asked before the snapshot, so a refused paste leaves both the label and its history untouched.
  if (!LabelTakes(added)) return;
  LabelState& s = State();
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  s.selection.clear();
  int32_t last = -1;
  for (const auto& entry : *clipboard->Get()) {
    if (!entry) continue;
    std::unique_ptr<CLabelObject> copy = entry->Clone();
    // Tested before it joins the label, so a name survives only when nothing on the label uses it yet.
    copy->ClearConflictingFieldName(this);
    copy->left = Clamped(int64_t{copy->left} + dx);
    copy->top = Clamped(int64_t{copy->top} + dy);
    // Children hold label coordinates of their own and would stay behind if only the group moved.
    copy->PlaceChildren(copy->left, copy->top);
    s.objects.push_back(std::move(copy));
    last = static_cast<int32_t>(s.objects.size()) - 1;
    s.selection.push_back(last);
  }
  // The offset scatters copies on the label, never off it: what is pasted lands where the user sees it.
  const bool larger = LandOnLabel(s.selection);
  // Runs after LandOnLabel because being pushed back from the same edge is what can put two copies
  // in the same place.
  UnstackFromOthers(s.selection);
  if (larger) TellLargerThanLabel();
  s.currentObject = last;
  m_mouseState = 13;
  s.objectUnderMouse = -1;
  Invalidate();
  UpdateBarsFromSelection();
}

// Handles Escape, Return and Tab for the design area. True means the key has been used up, false
// leaves it to the caller.
bool CLabelView::OnSelectionKey(unsigned virtualKey, bool shift, bool alt) {
  constexpr unsigned kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;
  if (!GetLabelDoc()) return false;
  LabelState& s = State();
  // Escape puts down a tool that waits for its click, as the Select tool would.
  if (virtualKey == kEscape) {
    if (s.currentTool == toolSelect || (m_mouseState != 2 && m_mouseState != 12)) return false;
    OnCmdMsg(ID_TOOL_SELECT, nullptr);
    return true;
  }
  if (virtualKey != kTab && virtualKey != kReturn) return false;
  // Not in the middle of a drag, nor while another tool waits for its click.
  if (s.currentTool != toolSelect || (m_mouseState != 0 && m_mouseState != 13)) return false;
  if (virtualKey == kReturn) {
    if (shift) return false;
    // The command's own rule is asked first and the command runs if that enables it. The key
    // counts as used either way.
    CCmdUI ui(ID_EDIT_PROPERTIES);
    if (OnCmdMsg(ID_EDIT_PROPERTIES, &ui) && ui.m_bEnabled) OnCmdMsg(ID_EDIT_PROPERTIES, nullptr);
    return true;
  }
  if (alt) return false;
  const int32_t count = static_cast<int32_t>(s.objects.size());
  // Without objects Tab has nowhere to go but is still used up.
  if (count == 0) return true;
  int32_t next = 0;
  // Going back adds count - 1 instead of subtracting 1, so the remainder is not negative: with
  // three objects, back from 0 is (0 + 2) % 3 = 2. Without a current object, Tab starts at the
  // first and Shift+Tab at the last.
  if (HasObjectAt(s, s.currentObject))
    next = (s.currentObject + (shift ? count - 1 : 1)) % count;
  else if (shift)
    next = count - 1;
  s.selection = {next};
  s.currentObject = next;
  m_mouseState = 13;
  Invalidate();
  UpdateBarsFromSelection();
  return true;
}

void CLabelView::OnEditDelete() {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  // Emptying the slots keeps the other indices valid until the list is closed up below.
  for (int32_t index : s.selection)
    if (HasObjectAt(s, index)) s.objects[index].reset();
  RemoveEmptySlots(s.objects);
  AfterListChange(0);
}

// Removes the current object and no other, even when several are selected; OnEditDelete takes the
// whole selection.
void CLabelView::OnDeleteCurrentObject() {
  if (!GetLabelDoc()) return;
  RemoveObject(State().currentObject);
  // The entries after the removed one would name other objects now.
  AfterListChange(13);
}

// An index outside the list is ignored before the snapshot, so it adds no undo step. The result is
// 0 in either case.
int32_t CLabelView::RemoveObject(int32_t index) {
  LabelState& s = State();
  if (index < 0 || index >= static_cast<int32_t>(s.objects.size())) return 0;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  s.objects.erase(s.objects.begin() + index);
  return 0;
}

// The list order is the drawing order, with the last entry in front. No snapshot is taken here, so
// an Undo takes the new order back together with the edit before it.
void CLabelView::OnOrderCommand(uint32_t command) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  auto& list = s.objects;
  const int32_t n = static_cast<int32_t>(list.size());
  const int32_t c = s.currentObject;
  int32_t moved = -1;
  // Leaves when there is no current object or it is already at the end it would move to. The swaps
  // below rely on this, as they access the neighbour at c + 1 or c - 1 unchecked.
  if ((command == ID_ARRANGE_BRINGTOFRONT || command == ID_ARRANGE_BRINGFORWARD) && (c < 0 || c >= n - 1)) return;
  if ((command == ID_ARRANGE_SENDTOBACK || command == ID_ARRANGE_SENDBACKWARD) && (c < 1 || c >= n)) return;
  switch (command) {
    case ID_ARRANGE_BRINGTOFRONT: {
      // Taking the object out and adding it at the end keeps the others in their order; a swap
      // with the last one would not.
      std::unique_ptr<CLabelObject> object = std::move(list[c]);
      list.erase(list.begin() + c);
      list.push_back(std::move(object));
      moved = n - 1;
      break;
    }
    case ID_ARRANGE_SENDTOBACK: {
      std::unique_ptr<CLabelObject> object = std::move(list[c]);
      list.erase(list.begin() + c);
      list.insert(list.begin(), std::move(object));
      moved = 0;
      break;
    }
    case ID_ARRANGE_BRINGFORWARD:
      std::swap(list[c], list[c + 1]);
      moved = c + 1;
      break;
    case ID_ARRANGE_SENDBACKWARD:
      std::swap(list[c], list[c - 1]);
      moved = c - 1;
      break;
    default:
      return;
  }
  // The selection follows the object to its new index, so a repeated command moves the same object
  // on.
  s.selection = {moved};
  s.currentObject = moved;
  Invalidate();
}

void CLabelView::AlignToLabel(uint32_t command) {
  if (!GetLabelDoc()) return;
  LabelState& s = State();
  if (s.selection.empty()) return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  // One shift is worked out from the box around the whole selection, so several objects keep their
  // arrangement among themselves.
  const LabelRect box = GetSelectionBounds();
  // Label coordinates run from 0 at the upper edge down to -H, whichever sign the stored page
  // height has.
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  const int64_t left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  int64_t dx = 0, dy = 0;
  switch (command) {
    case ID_ARRANGE_ALIGNLABEL_LEFT:
      dx = -left;
      break;
    case ID_ARRANGE_ALIGNLABEL_CENTER:
      dx = (W - (right - left)) / 2 - left;
      break;
    case ID_ARRANGE_ALIGNLABEL_RIGHT:
      dx = W - right;
      break;
    case ID_ARRANGE_ALIGNLABEL_TOP:
      dy = -top;
      break;
    case ID_ARRANGE_ALIGNLABEL_MIDDLE:
      // For a box from -1000 to -800 on a label 1440 high: (-1440 - 200) / 2 = -820 is the new
      // lower edge, so dy is 180.
      dy = (-H - (top - bottom)) / 2 - bottom;
      break;
    case ID_ARRANGE_ALIGNLABEL_BOTTOM:
      dy = -H - bottom;
      break;
    default:
      break;
  }
  for (int32_t index : s.selection) {
    if (!HasObjectAt(s, index)) continue;
    CLabelObject& o = *s.objects[index];
    o.left = Clamped(o.left + dx);
    o.top = Clamped(o.top + dy);
    o.PlaceChildren(o.left, o.top);
  }
  Invalidate();
}

void CLabelView::StretchToWidth() {
  if (!GetLabelDoc() || !HasObjectAt(State(), State().currentObject)) return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  LabelState& s = State();
  CLabelObject& o = *s.objects[s.currentObject];
  const int32_t W = s.pageSize.x;
  // A line drawn from right to left keeps its direction.
  if (o.kind == kindLine && std::abs(int64_t{o.left}) >= std::abs(int64_t{o.left} + o.width - 1)) {
    o.left = W;
    o.width = -W;
  } else {
    o.left = 0;
    o.width = W;
  }
  // Children are scaled to the new frame in the same step; without this a group would grow around
  // contents of the old size.
  o.ResizeChildren(o.left, o.top, o.width, o.height);
  Invalidate();
}

// StretchToBoth passes false, because StretchToWidth has already taken the snapshot and one Undo
// should take back both directions.
void CLabelView::StretchToHeight(bool snapshot) {
  if (!GetLabelDoc() || !HasObjectAt(State(), State().currentObject)) return;
  if (snapshot) SaveUndoSnapshot(UndoHistory::kViewCurrent);
  LabelState& s = State();
  CLabelObject& o = *s.objects[s.currentObject];
  const int32_t H = Abs(s.pageSize.y);
  // The same comparison as for the width. A line from -1000 with height 900 runs upwards, 1000
  // against 101, so it starts at the lower edge and keeps a positive height.
  if (o.kind == kindLine && std::abs(int64_t{o.top}) >= std::abs(int64_t{o.top} + o.height - 1)) {
    o.top = -H;
    o.height = H;
  } else {
    o.top = 0;
    o.height = -H;
  }
  o.ResizeChildren(o.left, o.top, o.width, o.height);
  Invalidate();
}

void CLabelView::StretchToBoth() {
  if (!GetLabelDoc() || !HasObjectAt(State(), State().currentObject)) return;
  StretchToWidth();
  StretchToHeight(false);
}

// Copies the size of one side to the other. For a line the sign is chosen from the direction it is
// drawn in; for other kinds a new height keeps the sign of the old one.
void CLabelView::MakeSymmetric(bool adjustWidth) {
  if (!GetLabelDoc() || !HasObjectAt(State(), State().currentObject)) return;
  LabelState& s = State();
  CLabelObject& o = *s.objects[s.currentObject];
  const int32_t w = Abs(o.width), h = Abs(o.height);
  if (adjustWidth) {
    if (o.kind == kindLine)
      o.width = std::abs(int64_t{o.left}) >= std::abs(int64_t{o.left} + o.width - 1) ? -h : h;
    else
      o.width = h;
  } else {
    // A flat line at the upper edge has 0 against 1 here, so it counts as running downwards: width
    // 400 gives height -400.
    if (o.kind == kindLine)
      o.height = std::abs(int64_t{o.top}) >= std::abs(int64_t{o.top} + o.height - 1) ? w : -w;
    else
      o.height = o.height < 0 ? -w : w;
  }
  o.ResizeChildren(o.left, o.top, o.width, o.height);
  Invalidate();
}

// Turns negative extents into positive ones over the same area. Lines are left alone because their
// signs hold the direction.
void CLabelView::NormalizeExtents(CLabelObject& object) {
  if (object.kind == kindLine) return;
  if (object.width < 0) {
    // The + 1 keeps the starting unit inside: left 500 with width -400 becomes left 101 with width
    // 400, which still ends at 500.
    object.left = Clamped(int64_t{object.left} + object.width + 1);
    object.width = Abs(object.width);
  }
  if (object.height < 0) {
    object.top = Clamped(int64_t{object.top} + object.height + 1);
    object.height = Abs(object.height);
  }
}

// Tells whether a kind of object can take a freely chosen width. Shapes, barcodes and text must be
// unrotated; a barcode also needs a size mode other than 0 and a symbology without fixed
// proportions. Kinds not listed, groups among them, pass.
bool CLabelView::CanStretchWidth(const CLabelObject* object) {
  if (!object) return false;
  switch (object->kind) {
    case kindRectangle:
    case kindEllipse:
    case kindLine:
    case kindImage:
      return object->rotation == 0;
    case kindFim:
      return false;
    case kindBarcode:
      return object->rotation == 0 && object->autoSize != 0 && !HasFixedProportions(object->symbology);
    case kindText:
      return object->rotation == 0 && object->textFitMode == 1;
    default:
      return true;
  }
}

// Differs from the width rule for barcodes alone. A linear code's bars can be of any length, so
// its height is free even where autoSize is 0 and its width is fixed.
bool CLabelView::CanStretchHeight(const CLabelObject* object) {
  if (!object || object->kind != kindBarcode) return CanStretchWidth(object);
  if (object->rotation != 0 || HasFixedProportions(object->symbology)) return false;
  // PDF417 and MicroPDF417 take their height from the rows unless stretched to fit.
  if (object->symbology == kSymPDF417 || object->symbology == kSymMicroPDF417) return object->autoSize != 0;
  return true;
}

bool CLabelView::CanStretchWidthAt(int32_t index) const {
  return GetLabelDoc() && HasObjectAt(State(), index) && CanStretchWidth(State().objects[index].get());
}

bool CLabelView::CanStretchHeightAt(int32_t index) const {
  return GetLabelDoc() && HasObjectAt(State(), index) && CanStretchHeight(State().objects[index].get());
}

void CLabelView::OnGridOptions() {
  if (!GetLabelDoc()) return;
  CGridOptions options;
  options.SetView(this);
  // The dialog writes its choices to the view itself, so all that remains after OK is a repaint.
  // After Cancel nothing has changed.
  if (RunDialog(options)) Invalidate();
}

}  // namespace zt
