// A static text drawn as a hyperlink: link, visited and hover colours, underlined while the pointer is over
// it (by mode), a tooltip with its address; a click opens its help topic. The window reports pointer moves,
// the hover timer and clicks; the core says which colour and font to show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/system_colours.h"

namespace zt {

class CLinkStatic {
 public:
  static constexpr int kHoverTimerId = 100;
  static constexpr int kHoverTimerMs = 100;
  enum Underline : int32_t { kUnderlineHover = -1, kUnderlineNever = 0, kUnderlineAlways = 1 };
  // The static control's alignment styles that resizing to the text follows.
  enum Alignment { kAlignLeft, kAlignCenter, kAlignRight };

  // The help topic of a click; 0 for none. The owner sets it directly.
  int32_t m_helpContextId = 0;

  // When the window takes over its static control: the address and the window text fill each other in.
  // Returns the window text to show.
  std::string Subclass(const std::string& windowText);

  void SetURL(const std::string& url) { m_url = url; }
  const std::string& GetURL() const { return m_url; }
  // A hover colour of 0xFFFFFFFF (-1) is the desktop's highlight colour.
  void SetColours(uint32_t link, uint32_t visited, uint32_t hover = 0xFFFFFFFF);
  uint32_t GetLinkColour() const { return m_linkColour; }
  uint32_t GetVisitedColour() const { return m_visitedColour; }
  uint32_t GetHoverColour() const { return m_hoverColour; }
  void SetVisited(bool visited = true) { m_visited = visited; }
  bool GetVisited() const { return m_visited; }
  // Changing the mode shows the font that the new mode asks for now.
  void SetUnderline(int32_t mode);
  int32_t GetUnderline() const { return m_underlineMode; }
  void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
  bool GetAutoSize() const { return m_autoSize; }

  // The text colour: hover, else visited, else link.
  uint32_t TextColour() const;
  // Whether the shown font is the underlined one.
  bool ShowsUnderlined() const { return m_underlined; }
  bool IsHovering() const { return m_hovering; }

  // The pointer moved over the control: true when the hover timer is to start.
  bool OnMouseMove();
  // The hover timer: true when the pointer has left (the timer is to stop and the control repainted).
  bool OnTimer(bool pointerInside);
  // A click: the help topic when there is one (through ShowHelpContext). True when a topic was asked for.
  bool OnClick();

  // The window rectangle (parent coordinates) fitted to the text's extent plus the non-client size.
  static ControlRect FitToText(const ControlRect& window, int textWidth, int textHeight, int nonClientWidth,
                               int nonClientHeight, Alignment alignment, bool centreVertically);

 private:
  std::string m_url;
  uint32_t m_linkColour = 0xEE0000;     // RGB 0, 0, 238
  uint32_t m_visitedColour = 0x8B1A55;  // RGB 85, 26, 139
  uint32_t m_hoverColour = 0x0000FF;    // RGB 255, 0, 0
  bool m_hovering = false;
  bool m_visited = false;
  int32_t m_underlineMode = kUnderlineHover;
  bool m_autoSize = true;
  bool m_underlined = false;
};

}  // namespace zt
