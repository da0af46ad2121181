/*
 * Holds the colour of a picker button, its sizing and the messages to its parent. A new colour
 * comes in through a setter, through OnClick and the modal dialog, or through the popup handlers.
 * Those handlers notify the parent; OnClick only redraws and reports OK by its result.
 */
#include "platform/controls/colour_picker.h"

#include <algorithm>

#include "platform/controls/colour_dialog.h"

namespace zt {

CColourPicker::CColourPicker()
    : m_colour(CurrentSystemColours().buttonFace), m_textColour(CurrentSystemColours().buttonText) {}

void CColourPicker::SetColour(uint32_t colour) {
  if (m_selectionMode == 1)
    SetTextColour(colour);
  else
    SetBkColour(colour);
}

void CColourPicker::SetBkColour(uint32_t colour) {
  m_colour = colour;
  Redraw();
}

void CColourPicker::SetTextColour(uint32_t colour) {
  m_textColour = colour;
  Redraw();
}

CColourPicker::Layout CColourPicker::ComputeLayout(const Metrics& m, int currentWidth, int) {
  // The arrow is a square with the largest of these sizes as its side: edges 3 by 4 and a thumb 8
  // by 8 give 20, hence a width of at least 46 and a height of 28.
  const int side = std::max(std::max(m.thumbWidth, 5 * m.edgeWidth), std::max(m.thumbHeight, 5 * m.edgeHeight));
  Layout layout;
  layout.width = std::max(currentWidth, 2 * m.edgeWidth + 2 * side);
  layout.height = side + 2 * m.edgeHeight;
  layout.arrow = {layout.width - side - m.edgeWidth, m.edgeHeight, layout.width - m.edgeWidth,
                  layout.height - m.edgeHeight};
  return layout;
}

uint32_t CColourPicker::SwatchColour(bool enabled) const {
  if (!enabled || m_colour == kDefaultColour) return CurrentSystemColours().buttonFace;
  return m_colour;
}

bool CColourPicker::OnClick() {
  CColorDialog dialog(m_colour, CColorDialog::kFullOpen | CColorDialog::kAnyColor);
  if (!dialog.DoModal()) return false;
  m_colour = dialog.GetColor();
  Redraw();
  return true;
}

bool CColourPicker::OnSelEndOK(uint32_t colour) {
  m_popupOpen = false;
  // Compared before SetColour, which would make the two equal and hide the change.
  const bool changed = colour != GetColour();
  SetColour(colour);
  Notify(kCloseUp, colour);
  Notify(kSelEndOk, colour);
  if (changed) Notify(kSelChange, colour);
  return true;
}

bool CColourPicker::OnSelEndCancel(uint32_t colour) {
  m_popupOpen = false;
  SetColour(colour);
  Notify(kCloseUp, colour);
  Notify(kSelEndCancel, colour);
  return true;
}

bool CColourPicker::OnSelChange(uint32_t colour) {
  // Without tracking the parent still hears of the change, but the stored colour stays.
  if (m_trackSelection) SetColour(colour);
  Notify(kSelChange, colour);
  return true;
}

void CColourPicker::Notify(uint32_t message, uint32_t colour) const {
  if (m_notify) m_notify(message, colour, m_controlId);
}

void CColourPicker::Redraw() const {
  if (m_redraw) m_redraw();
}

}  // namespace zt
