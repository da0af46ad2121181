// The Regions tab of the Customize Template dialog: the label's additional shapes, listed by name and edited
// one at a time in the result record.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "stock/customize_dlg.h"
#include "stock/customize_fields.h"

namespace zt {

namespace {

// The order is shared with the values arrays in ShowRegionControls and ShowCurrentRegion, which
// are paired with it by index. A box added or moved here has to be added or moved there too.
constexpr int32_t kRegionEdits[] = {CCustomizeDlg::kRegionLeft,        CCustomizeDlg::kRegionTop,
                                    CCustomizeDlg::kRegionWidth,       CCustomizeDlg::kRegionHeight,
                                    CCustomizeDlg::kRegionCornerWidth, CCustomizeDlg::kRegionCornerHeight};

std::string Numbered(const char* format, int32_t n) {
  char text[64];
  std::snprintf(text, sizeof text, format, int(n));
  return text;
}

// 'C' has corner sizes like 'R'. The shape box has no entry of its own for it and shows it as the
// rectangle, since everything but 'E' selects 0.
bool IsRectangle(char shape) { return shape == 'R' || shape == 'C'; }

}  // namespace

void CCustomizeDlg::EnableRegionEdits(bool enable) {
  m_controls->Enable(kRegionShape, enable);
  for (int32_t id : kRegionEdits) m_controls->Enable(id, enable);
}

// Has to come after EnableRegionEdits(true), which enables the corner boxes whatever the shape.
void CCustomizeDlg::EnableRegionCorners(char shape) {
  m_controls->Enable(kRegionCornerWidth, IsRectangle(shape));
  m_controls->Enable(kRegionCornerHeight, IsRectangle(shape));
}

// Fills the tab from the source record, while the later edits go to the result record. The boxes
// are written directly because OnRegionSelChanged, called at the end, returns at once while the
// dialog is initialising.
void CCustomizeDlg::ShowRegionControls() {
  IStockDialogControls& c = *m_controls;
  const CLabelStockTemplate& s = m_SourceTemplate;
  // The count comes from the record and may lie outside the arrays, so it is limited before it is
  // used as a bound.
  const int32_t count = std::clamp(s.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  m_CurrentRegion = 0;
  if (count == 0) {
    EnableRegionEdits(false);
    c.Enable(kRegionKind, false);
    c.Enable(kCreateRegion, true), c.Enable(kCreateCutout, true);
    c.Enable(kDeleteRegion, false), c.Enable(kAutoCenter, false);
  } else {
    EnableRegionEdits(true);
    EnableRegionCorners(s.RegionShapeType[0]);
    c.Enable(kAutoCenter, true);
    c.Enable(kCreateRegion, true), c.Enable(kCreateCutout, true), c.Enable(kDeleteRegion, true);
    c.SetSelection(kRegionShape, s.RegionShapeType[0] == 'E' ? 1 : 0);
    c.SetSelection(kRegionKind, s.RegionOperation[0] == 'D' ? 1 : 0);
    const double values[] = {s.RegionShiftX[0],      s.RegionShiftY[0],      s.RegionShapeWidth[0],
                             s.RegionShapeHeight[0], s.RegionCornerWidth[0], s.RegionCornerHeight[0]};
    for (int i = 0; i < 6; ++i) c.SetText(kRegionEdits[i], FormatLength(values[i]));
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i)
    names.push_back(Numbered(s.RegionOperation[i] == 'O' ? "Region %d" : "Cutout Shape %d", i + 1));
  c.SetItems(kRegionList, names);
  // The names run from 1 to count, so with three listed the next shape is number 4.
  m_NextShapeNumber = count + 1;
  if (count > 0) {
    c.SetSelection(kRegionList, m_CurrentRegion);
    OnRegionSelChanged();
  }
}

// Writes the box and then handles it like a typed change, so the record takes the rounded text:
// 1.23456 is shown as 1.235 and stored as 1.235.
void CCustomizeDlg::WriteRegionEdit(int32_t id, double value) {
  m_controls->SetText(id, FormatLength(value));
  OnRegionFieldChange(id);
}

void CCustomizeDlg::ShowCurrentRegion() {
  const int32_t slot = m_CurrentRegion;
  if (slot < 0 || slot >= std::min(m_ResultTemplate.regionCount, CLabelStockTemplate::kMaxRegions)) return;
  const CLabelStockTemplate& r = m_ResultTemplate;
  m_controls->SetSelection(kRegionShape, r.RegionShapeType[slot] == 'E' ? 1 : 0);
  m_controls->SetSelection(kRegionKind, r.RegionOperation[slot] == 'D' ? 1 : 0);
  const double values[] = {r.RegionShiftX[slot],      r.RegionShiftY[slot],      r.RegionShapeWidth[slot],
                           r.RegionShapeHeight[slot], r.RegionCornerWidth[slot], r.RegionCornerHeight[slot]};
  // Each of the six writes would otherwise ask for a preview while some boxes still show the
  // previous region. The flag ends at 0 whatever it was before, so a caller holding back previews
  // has to set it again.
  m_SuppressPreview = 1;
  for (int i = 0; i < 6; ++i) WriteRegionEdit(kRegionEdits[i], values[i]);
  m_SuppressPreview = 0;
}

// The list's own selection wins and is remembered. Without one, the remembered region is used as
// long as the list still reaches that far; otherwise the result is -1 and callers do nothing.
int32_t CCustomizeDlg::GetSelectedRegion() {
  const int32_t selected = m_controls->GetSelection(kRegionList);
  if (selected >= 0) return m_CurrentRegion = selected;
  if (m_CurrentRegion >= 0 && m_CurrentRegion < m_controls->GetItemCount(kRegionList)) return m_CurrentRegion;
  return -1;
}

void CCustomizeDlg::OnRegionSelChanged() {
  if (m_Initialising) return;
  const int32_t selected = m_controls->GetSelection(kRegionList);
  if (selected < 0 || selected >= std::min(m_ResultTemplate.regionCount, CLabelStockTemplate::kMaxRegions)) return;
  m_CurrentRegion = selected;
  EnableRegionCorners(m_ResultTemplate.RegionShapeType[selected]);
  ShowCurrentRegion();
}

// Stores one box in the matching field of the selected region. Unreadable text is stored as 0, and
// an id outside the six boxes changes nothing and draws nothing.
void CCustomizeDlg::OnRegionFieldChange(int32_t id) {
  if (m_Initialising) return;
  const int32_t slot = GetSelectedRegion();
  if (slot < 0 || slot >= std::min(m_ResultTemplate.regionCount, CLabelStockTemplate::kMaxRegions)) return;
  CLabelStockTemplate& r = m_ResultTemplate;
  const float value = float(ParseLength(m_controls->GetText(id)));
  switch (id) {
    case kRegionLeft:
      r.RegionShiftX[slot] = value;
      break;
    case kRegionTop:
      r.RegionShiftY[slot] = value;
      break;
    case kRegionWidth:
      r.RegionShapeWidth[slot] = value;
      break;
    case kRegionHeight:
      r.RegionShapeHeight[slot] = value;
      break;
    case kRegionCornerWidth:
      r.RegionCornerWidth[slot] = value;
      break;
    case kRegionCornerHeight:
      r.RegionCornerHeight[slot] = value;
      break;
    default:
      return;
  }
  UpdatePreview();
}

void CCustomizeDlg::OnRegionShapeChanged() {
  if (m_Initialising) return;
  const int32_t slot = GetSelectedRegion();
  if (slot < 0 || slot >= std::min(m_ResultTemplate.regionCount, CLabelStockTemplate::kMaxRegions)) return;
  if (m_controls->GetSelection(kRegionShape) == 1) {
    m_ResultTemplate.RegionShapeType[slot] = 'E';
    EnableRegionCorners('E');
  } else {
    // Going back to the rectangle starts with square corners. Choosing the ellipse leaves the
    // stored corner sizes alone, so a corner of 0.1 survives the change to an ellipse and is
    // cleared only here.
    m_ResultTemplate.RegionShapeType[slot] = 'R';
    EnableRegionCorners('R');
    m_controls->SetText(kRegionCornerWidth, FormatLength(0));
    m_controls->SetText(kRegionCornerHeight, FormatLength(0));
    m_ResultTemplate.RegionCornerWidth[slot] = m_ResultTemplate.RegionCornerHeight[slot] = 0.0f;
  }
  UpdatePreview();
}

void CCustomizeDlg::AddSlot(int32_t kind, const char* nameFormat, char operation) {
  IStockDialogControls& c = *m_controls;
  const int32_t before = c.GetItemCount(kRegionList);
  // A non-zero result means no slot was added, and then the list and the numbering must stay as
  // they are.
  if (m_ResultTemplate.AddRegion(kind) != 0) return;
  // The new region is the last one, so with a count of 3 it is slot 2, and its list position has
  // to match.
  const int32_t slot = m_ResultTemplate.regionCount - 1;
  c.InsertItem(kRegionList, slot, Numbered(nameFormat, m_NextShapeNumber++));
  m_CurrentRegion = slot;
  c.SetSelection(kRegionList, slot);
  OnRegionSelChanged();
  if (before == 0) {
    EnableRegionEdits(true);
    for (int32_t id : {kCreateRegion, kCreateCutout, kDeleteRegion, kAutoCenter}) c.Enable(id, true);
  }
  // Set only after OnRegionSelChanged has filled the boxes, which is why they are shown a second
  // time: the kind box has to follow the new operation.
  m_ResultTemplate.RegionOperation[slot] = operation;
  ShowCurrentRegion();
  UpdatePreview();
}

void CCustomizeDlg::OnCreateRegion() { AddSlot(1, "Region %d", 'O'); }

void CCustomizeDlg::OnCreateCutout() { AddSlot(0, "Cutout Shape %d", 'D'); }

void CCustomizeDlg::OnDeleteRegion() {
  IStockDialogControls& c = *m_controls;
  const int32_t slot = GetSelectedRegion();
  if (slot < 0 || m_ResultTemplate.DeleteRegion(slot) != 0) return;
  c.DeleteItem(kRegionList, slot);
  const int32_t left = c.GetItemCount(kRegionList);
  if (left > slot || left > 0) {
    // The next region moves up into the freed slot and is selected; after deleting the last one,
    // the one before it is. Of three, deleting slot 1 selects slot 1, and deleting slot 2 also
    // selects slot 1.
    m_CurrentRegion = left > slot ? slot : slot - 1;
    c.SetSelection(kRegionList, m_CurrentRegion);
    OnRegionSelChanged();
  } else {
    m_CurrentRegion = 0;
  }
  if (left == 0) {
    EnableRegionEdits(false);
    c.Enable(kCreateRegion, true), c.Enable(kCreateCutout, true);
    c.Enable(kDeleteRegion, false), c.Enable(kAutoCenter, false);
  } else {
    ShowCurrentRegion();
  }
  UpdatePreview();
  // Only cut-out names count: a list of regions alone starts again at 1.
  int32_t highest = 0;
  // The remaining names are not renumbered, so with "Region 1" and "Cutout Shape 4" left the
  // highest is 4 and the next shape gets 5.
  for (int32_t i = 0; i < left; ++i) {
    int n = 0;
    if (std::sscanf(c.GetItemText(kRegionList, i).c_str(), "Cutout Shape %d", &n) == 1) highest = std::max(highest, n);
  }
  m_NextShapeNumber = highest + 1;
}

void CCustomizeDlg::OnAutoCenter() {
  const int32_t slot = m_CurrentRegion;
  if (slot < 0 || slot >= std::min(m_ResultTemplate.regionCount, CLabelStockTemplate::kMaxRegions)) return;
  CLabelStockTemplate& r = m_ResultTemplate;
  // Half of the space left over: a region 1 wide on a label 4 wide starts at 1.5. A region wider
  // than the label gets a negative offset, such as -0.5 for 3 on 2.
  r.RegionShiftX[slot] = float((double(r.ShapeWidth) - r.RegionShapeWidth[slot]) / 2);
  r.RegionShiftY[slot] = float((double(r.ShapeHeight) - r.RegionShapeHeight[slot]) / 2);
  WriteRegionEdit(kRegionLeft, r.RegionShiftX[slot]);
  WriteRegionEdit(kRegionTop, r.RegionShiftY[slot]);
}

}  // namespace zt
