// Where pasted and dropped objects come to rest: whole on the label, in the layout they came with where that fits
// on it, never exactly over what the label held already; the user is told of an object larger than the label.
//
// The label runs from 0 to its width W across and from 0 down to minus its height H. Distances "down" below are
// measured from the label's upper edge, so that both axes run from 0 to the label's size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "model/label_doc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/label_refusal.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Paste upon paste of the same objects steps this far aside (a tenth of an inch): far enough to see each copy.
constexpr int64_t kUnstackStep = 144;
// The design screen's label number (no label of a job).
constexpr int32_t kScreenLabel = -10000;

int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The shift along one axis that brings [low, high] inside [0, size]: none when it lies there already; one that
// puts its low edge at 0 (fromHigh: its high edge at size) when it is larger than the label.
int64_t ShiftInto(int64_t low, int64_t high, int64_t size, bool fromHigh) {
  if (size <= 0) return 0;
  if (high - low > size) return fromHigh ? size - high : -low;
  if (low < 0) return -low;
  if (high > size) return size - high;
  return 0;
}

// An object's extent on one axis, both ends counted whichever way its extent points (lines, negative extents).
struct Span {
  int64_t low = 0, high = 0;
  int64_t Size() const { return high - low; }
};
Span Across(const CLabelObject& o) {
  const int64_t a = o.left, b = a + o.width;
  return {std::min(a, b), std::max(a, b)};
}
Span Down(const CLabelObject& o) {
  const int64_t a = -int64_t{o.top}, b = a - o.height;
  return {std::min(a, b), std::max(a, b)};
}

// The shift that lands one object of a set larger than the label on an axis of the label's size: its centre goes
// to the same fraction of the label as it had of the set, so the set keeps its order and spreads over the label,
// and the object lies whole on it. One larger than the label itself starts at 0.
int64_t SpreadShift(Span object, Span set, int64_t size) {
  if (object.Size() >= size) return -object.low;
  const long double fraction = ((object.low + object.high) / 2.0L - set.low) / (set.high - set.low);
  const int64_t low = std::llround(fraction * size - object.Size() / 2.0L);
  return std::clamp<int64_t>(low, 0, size - object.Size()) - object.low;
}

// The extent of the objects at the indices on both axes.
struct SetSpans {
  Span across{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}, down = across;
};
SetSpans SpansOf(const LabelState& s, const std::vector<int32_t>& indices) {
  SetSpans set;
  for (int32_t index : indices) {
    if (!HasObjectAt(s, index)) continue;
    const Span a = Across(*s.objects[index]), d = Down(*s.objects[index]);
    set.across = {std::min(set.across.low, a.low), std::max(set.across.high, a.high)};
    set.down = {std::min(set.down.low, d.low), std::max(set.down.high, d.high)};
  }
  return set;
}

int64_t ToTwips(double value, bool up) {
  constexpr double kFar = 1e15;
  return static_cast<int64_t>(std::clamp(up ? std::ceil(value) : std::floor(value), -kFar, kFar));
}

// Where the object reaches on both axes: its box, widened by the ink the label's edges judge outside it (a
// symbol's digits beside its bars, letters past their box). A symbol's ink depends on the dots its modules are put
// on: it is judged as the design screen judges it (on the printer's dots) and as a file prints it (at the widths
// asked, the widest, as a printer's dots only narrow a module that fits its box).
SetSpans ReachOf(CLabelObject& o, int32_t printerDpi) {
  SetSpans reach{Across(o), Down(o)};
  for (const int32_t dpi : {printerDpi, 0}) {
    if (const std::optional<InkBox> ink = EdgeJudgedInk(o, kScreenLabel, dpi)) {
      reach.across = {std::min(reach.across.low, ToTwips(ink->left, false)),
                      std::max(reach.across.high, ToTwips(ink->right, true))};
      reach.down = {std::min(reach.down.low, ToTwips(-ink->high, false)),
                    std::max(reach.down.high, ToTwips(-ink->low, true))};
    }
    if (printerDpi == 0) break;
  }
  return reach;
}

// What comes to rest whole on a label of W by H: on each axis the reach where it fits the label, else the boxes
// (a set larger than the label lands by them).
SetSpans Landing(const SetSpans& reach, const SetSpans& boxes, int64_t W, int64_t H) {
  return {reach.across.Size() <= W ? reach.across : boxes.across, reach.down.Size() <= H ? reach.down : boxes.down};
}

// Landing of the objects at the indices, as one.
SetSpans LandingSpans(LabelState& s, const std::vector<int32_t>& indices, int32_t printerDpi) {
  SetSpans reach;
  for (int32_t index : indices) {
    if (!HasObjectAt(s, index)) continue;
    const SetSpans r = ReachOf(*s.objects[index], printerDpi);
    reach.across = {std::min(reach.across.low, r.across.low), std::max(reach.across.high, r.across.high)};
    reach.down = {std::min(reach.down.low, r.down.low), std::max(reach.down.high, r.down.high)};
  }
  return Landing(reach, SpansOf(s, indices), s.pageSize.x, std::abs(int64_t{s.pageSize.y}));
}

void Move(CLabelObject& o, int64_t dx, int64_t dDown) {
  if (dx == 0 && dDown == 0) return;
  o.left = Clamped(int64_t{o.left} + dx);
  o.top = Clamped(int64_t{o.top} - dDown);
  o.PlaceChildren(o.left, o.top);
}

using Footprint = std::array<int32_t, 5>;
Footprint FootprintOf(const CLabelObject& o, int64_t dx, int64_t dDown) {
  return {o.kind, Clamped(int64_t{o.left} + dx), Clamped(int64_t{o.top} - dDown), o.width, o.height};
}

}  // namespace

LabelPoint CLabelView::ShiftOntoLabel(const LabelRect& box) const {
  // A box larger than the label keeps its left and upper edges on it, where the user starts reading it.
  const LabelState& s = State();
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  const int64_t dx = ShiftInto(box.left, box.right, W, false);
  const int64_t dy = ShiftInto(int64_t{box.bottom} + H, int64_t{box.top} + H, H, true);
  return {Clamped(dx), Clamped(dy)};
}

void CLabelView::KeepOnLabel(const std::vector<int32_t>& indices) {
  LabelState& s = State();
  if (GetSelectionBounds(&indices) == LabelRect{}) return;
  const SetSpans reach = LandingSpans(s, indices, m_printerDpi);
  const LabelPoint shift = ShiftOntoLabel({Clamped(reach.across.low), Clamped(-reach.down.low),
                                           Clamped(reach.across.high), Clamped(-reach.down.high)});
  if (shift.x == 0 && shift.y == 0) return;
  for (int32_t index : indices)
    if (HasObjectAt(s, index)) Move(*s.objects[index], shift.x, -int64_t{shift.y});
}

void CLabelView::TurnInPlace(CLabelObject& o, const std::function<void()>& turn) {
  const int32_t rotation = o.rotation;
  auto boxOf = [&o] { return std::array<int32_t, 5>{o.left, o.top, o.width, o.height, o.rotation}; };
  const Span across = Across(o), down = Down(o);
  int64_t middleX2 = across.low + across.high, middleDown2 = down.low + down.high;
  const auto kept = m_turnPlaces.find(&o);
  if (kept != m_turnPlaces.end() && kept->second.box == boxOf())
    middleX2 = kept->second.middleX2, middleDown2 = kept->second.middleDown2;
  turn();
  if (o.rotation == rotation) {
    // A symbol of fixed bar width carries out its angle in its drawing.
    if (o.kind == kindBarcode && o.reapplyRotation) SettleDrawnSize(o);
    if (o.rotation == rotation) return;
  }
  // A symbol's turned box is what its drawing gives it (its width fitted to its bars), settled before it is placed,
  // so that the place kept for its next turn is the one the screen shows. What the label's edges refused of it
  // before the turn no longer stands, and would keep its drawing from measuring it.
  if (o.kind == kindBarcode) {
    o.printRefusal.clear();
    SettleDrawnSize(o);
  }
  const Span turnedAcross = Across(o), turnedDown = Down(o);
  Move(o, (middleX2 - turnedAcross.low - turnedAcross.high) / 2, (middleDown2 - turnedDown.low - turnedDown.high) / 2);
  const LabelState& s = State();
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  const SetSpans reach = Landing(ReachOf(o, m_printerDpi), {Across(o), Down(o)}, W, H);
  Move(o, ShiftInto(reach.across.low, reach.across.high, W, false),
       ShiftInto(reach.down.low, reach.down.high, H, false));
  m_turnPlaces[&o] = {boxOf(), middleX2, middleDown2};
}

bool CLabelView::LandOnLabel(const std::vector<int32_t>& indices) {
  LabelState& s = State();
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  if (W <= 0 || H <= 0) return false;
  // As one where the set fits; else with its left and upper edges on the label, spread below.
  KeepOnLabel(indices);
  const SetSpans set = SpansOf(s, indices);
  const bool wide = set.across.Size() > W, tall = set.down.Size() > H;
  bool larger = false;
  for (int32_t index : indices) {
    if (!HasObjectAt(s, index)) continue;
    CLabelObject& o = *s.objects[index];
    const Span a = Across(o), d = Down(o);
    larger = larger || a.Size() > W || d.Size() > H;
    Move(o, wide ? SpreadShift(a, set.across, W) : 0, tall ? SpreadShift(d, set.down, H) : 0);
  }
  return larger;
}

void CLabelView::UnstackFromOthers(const std::vector<int32_t>& indices) {
  LabelState& s = State();
  std::vector<bool> landing(s.objects.size(), false);
  for (int32_t index : indices)
    if (HasObjectAt(s, index)) landing[size_t(index)] = true;
  std::set<Footprint> held;
  for (size_t i = 0; i < s.objects.size(); ++i)
    if (s.objects[i] && !landing[i]) held.insert(FootprintOf(*s.objects[i], 0, 0));
  auto stacked = [&](int64_t dx, int64_t dDown) {
    for (int32_t index : indices)
      if (HasObjectAt(s, index) && held.count(FootprintOf(*s.objects[index], dx, dDown))) return true;
    return false;
  };
  if (held.empty() || !stacked(0, 0)) return;
  const SetSpans set = LandingSpans(s, indices, m_printerDpi);
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  // On the label on an axis where the set fits it; one larger than the label is let hang over as before.
  auto fits = [](Span span, int64_t by, int64_t size) {
    return span.Size() > size || (span.low + by >= 0 && span.high + by <= size);
  };
  // Right and down first, as copies cascade elsewhere, then the other diagonals, then along one axis: the nearest
  // step that lands on the label and over nothing, else (a label with no room to step) the nearest over nothing.
  static constexpr std::pair<int, int> kWays[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const bool onLabel : {true, false})
    for (int64_t k = 1; k <= 32; ++k)
      for (const auto& [sx, sy] : kWays) {
        const int64_t dx = sx * k * kUnstackStep, dDown = sy * k * kUnstackStep;
        if ((onLabel && (!fits(set.across, dx, W) || !fits(set.down, dDown, H))) || stacked(dx, dDown)) continue;
        for (int32_t index : indices)
          if (HasObjectAt(s, index)) Move(*s.objects[index], dx, dDown);
        return;
      }
}

void CLabelView::TellLargerThanLabel() {
  if (!m_environment) return;
  m_environment->SetStatusText("An object larger than the label is placed at the label's top left corner.", 0);
  m_landingNoteShown = true;
}

bool CLabelView::TellObjectsOffLabel() {
  const LabelState& s = State();
  const int64_t W = s.pageSize.x, H = std::abs(int64_t{s.pageSize.y});
  size_t off = 0;
  for (const auto& o : s.objects) {
    if (!o) continue;
    const Span a = Across(*o), d = Down(*o);
    if (a.low < 0 || a.high > W || d.low < 0 || d.high > H) ++off;
  }
  if (off == 0) return false;
  if (m_environment) {
    m_environment->SetStatusText(off == 1 ? std::string("An object sticks out of the label: it prints cut.")
                                          : std::to_string(off) + " objects stick out of the label: they print cut.",
                                 0);
    m_landingNoteShown = true;
  }
  return true;
}

void CLabelView::ClearLandingNote() {
  if (!m_landingNoteShown) return;
  m_landingNoteShown = false;
  if (m_environment) m_environment->SetStatusText(std::string(), 0);
}

void CLabelView::SettleDrawnSize(int32_t index) {
  LabelState& s = State();
  if (HasObjectAt(s, index)) SettleDrawnSize(*s.objects[size_t(index)]);
}

void CLabelView::SettleDrawnSize(CLabelObject& o) {
  // Drawn as the screen draws it, on a pixel nobody sees, until a drawing leaves the frame as it was: a barcode's
  // second drawing may still move an edge that its first one set.
  Bitmap scratch(1, 1, m_dpiX, m_dpiY);
  Graphics graphics(scratch);
  graphics.SetPageUnit(Unit::Pixel);
  graphics.SetPageScale(1.0f);
  graphics.SetTransform(m_geometry.labelToPixels);
  for (int drawing = 0; drawing < 4; ++drawing) {
    const std::array<int32_t, 4> frame = {o.left, o.top, o.width, o.height};
    o.Draw(nullptr, 0, 0, 0, graphics, 0, 0, nullptr, kScreenLabel, 0, m_nativeDpi);
    if (frame == std::array<int32_t, 4>{o.left, o.top, o.width, o.height}) break;
  }
}

}  // namespace zt
