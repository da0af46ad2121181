// A static control that draws its text as tagged text (platform/controls/tagged_text.h): wrapped to its width,
// with a hand pointer over links; a click opens the link through the shell launcher.
#pragma once

#include <wx/control.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls/tagged_text.h"

namespace zt {

class CHtmlStatic : public wxControl {
 public:
  CHtmlStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Tagged text; the colours go back to the window's defaults.
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_text; }
  void SetMargins(int left, int right);
  // The font the text starts in; without one the window's font.
  void SetLogFont(const TaggedFont& font);
  uint32_t SetBkColor(uint32_t color);
  uint32_t SetBkColor(const std::string& colorText);
  uint32_t SetTextColor(uint32_t color);
  uint32_t SetTextColor(const std::string& colorText);
  // What the last paint laid out (link areas included).
  const TaggedTextLayout& Layout() const { return m_layout; }

 private:
  void ResetColours();
  TaggedTextFrame Frame() const;
  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  wxSize DoGetBestSize() const override { return wxSize(200, 60); }

  std::string m_text;
  std::optional<TaggedFont> m_font;
  uint32_t m_background = 0xFFFFFF;
  uint32_t m_textColour = 0;
  int m_leftMargin = 0, m_rightMargin = 0;
  TaggedTextLayout m_layout;
  bool m_overLink = false;
};

// A toolkit font for a tagged-text font.
wxFont ToWxFont(const TaggedFont& font);

}  // namespace zt
