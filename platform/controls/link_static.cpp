/*
 * Holds the state of a hyperlink text and computes its colour, underline and size. OnMouseMove
 * starts the hover state, and OnTimer ends it once the pointer has left; their results tell the
 * window when to start or stop its timer.
 */
#include "platform/controls/link_static.h"

#include "platform/framework/html_help.h"

namespace zt {

std::string CLinkStatic::Subclass(const std::string& windowText) {
  // An address that is already set wins over the window text, so SetURL may be called before this.
  if (m_url.empty()) m_url = windowText;
  return windowText.empty() ? m_url : windowText;
}

void CLinkStatic::SetColours(uint32_t link, uint32_t visited, uint32_t hover) {
  m_linkColour = link;
  m_visitedColour = visited;
  m_hoverColour = hover == 0xFFFFFFFF ? CurrentSystemColours().highlight : hover;
}

void CLinkStatic::SetUnderline(int32_t mode) {
  if (mode == m_underlineMode) return;
  m_underlineMode = mode;
  // The hover mode depends on the present pointer state, so a change of mode while hovering shows
  // at once.
  m_underlined = mode == kUnderlineAlways || (mode == kUnderlineHover && m_hovering);
}

uint32_t CLinkStatic::TextColour() const {
  if (m_hovering) return m_hoverColour;
  return m_visited ? m_visitedColour : m_linkColour;
}

bool CLinkStatic::OnMouseMove() {
  // Further moves during a hover return false, so the timer is not started again.
  if (m_hovering) return false;
  m_hovering = true;
  if (m_underlineMode == kUnderlineHover) m_underlined = true;
  return true;
}

bool CLinkStatic::OnTimer(bool pointerInside) {
  if (pointerInside) return false;
  m_hovering = false;
  if (m_underlineMode != kUnderlineAlways) m_underlined = false;
  return true;
}

bool CLinkStatic::OnClick() {
  m_hovering = false;
  if (m_helpContextId == 0) return false;
  ShowHelpContext(m_helpContextId);
  return true;
}

ControlRect CLinkStatic::FitToText(const ControlRect& window, int textWidth, int textHeight, int nonClientWidth,
                                   int nonClientHeight, Alignment alignment, bool centreVertically) {
  const int width = textWidth + nonClientWidth, height = textHeight + nonClientHeight;
  ControlRect r = window;
  if (centreVertically) {
    // Keeps the middle in place: a window from 10 to 50 with a height of 20 becomes 20 to 40.
    r.top = window.top + (window.Height() - height) / 2;
    r.bottom = r.top + height;
  }
  if (alignment == kAlignCenter) {
    r.left = window.left + (window.Width() - width) / 2;
    r.right = r.left + width;
  } else if (alignment == kAlignRight) {
    r.left = window.right - width;
  } else {
    r.right = window.left + width;
  }
  return r;
}

}  // namespace zt
