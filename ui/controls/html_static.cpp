/*
 * Draws tagged text in a control and makes its links clickable. The setters store state and ask
 * for a repaint; each paint gathers that state into a frame, lays the text out with the paint
 * context's font metrics and draws the resulting runs and rules. The layout is kept, and pointer
 * moves and clicks are looked up in it, so links answer where they were last drawn.
 */
#include "ui/controls/html_static.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

#include "platform/controls/named_color.h"
#include "platform/framework/shell_launcher.h"
#include "ui/core/text.h"

namespace zt {
namespace {

wxColour FromColorRef(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
uint32_t ToColorRef(const wxColour& c) { return RgbColor(c.Red(), c.Green(), c.Blue()); }

// Lets the layout code measure through a device context. The last font is remembered, so repeated
// measurements in one font do not build it again.
class DcMeasure : public ITaggedTextMeasure {
 public:
  explicit DcMeasure(wxDC& dc) : m_dc(dc) {}
  int TextWidth(const TaggedFont& font, std::string_view text) override { return Extent(font, text).x; }
  int TextHeight(const TaggedFont& font, std::string_view text) override { return Extent(font, text).y; }
  int Ascent(const TaggedFont& font) override {
    Select(font);
    wxFontMetrics metrics = m_dc.GetFontMetrics();
    return metrics.ascent;
  }
  int Descent(const TaggedFont& font) override {
    Select(font);
    return m_dc.GetFontMetrics().descent;
  }

 private:
  wxSize Extent(const TaggedFont& font, std::string_view text) {
    Select(font);
    wxCoord width = 0, height = 0;
    // Empty text is measured as a space, so it still has a line's height while its width is
    // reported as 0.
    m_dc.GetTextExtent(ToWx(text.empty() ? std::string_view(" ") : text), &width, &height);
    return wxSize(text.empty() ? 0 : width, height);
  }
  void Select(const TaggedFont& font) {
    // Holds only while nothing else changes the context's font; OnPaint sets its own fonts after
    // the layout is finished.
    if (m_selected && *m_selected == font) return;
    m_dc.SetFont(ToWxFont(font));
    m_selected = font;
  }
  wxDC& m_dc;
  std::optional<TaggedFont> m_selected;
};

}  // namespace

wxFont ToWxFont(const TaggedFont& font) {
  // The sign of the height is ignored: -13 and 13 both give 13 pixels, and 0 becomes 1.
  wxFontInfo info(wxSize(0, std::max(1, std::abs(font.height))));
  if (!font.face.empty()) info.FaceName(ToWx(font.face));
  // Weight has two steps here: 700 and above is bold, 600 is drawn as normal.
  info.Bold(font.weight >= 700).Italic(font.italic).Underlined(font.underline).Strikethrough(font.strikeOut);
  return wxFont(info);
}

CHtmlStatic::CHtmlStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
  // The auto-buffered paint context in OnPaint requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  ResetColours();
  Bind(wxEVT_PAINT, &CHtmlStatic::OnPaint, this);
  Bind(wxEVT_MOTION, &CHtmlStatic::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CHtmlStatic::OnLeftUp, this);
}

void CHtmlStatic::ResetColours() {
  m_background = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  m_textColour = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

void CHtmlStatic::SetText(const std::string& text) {
  m_text = text;
  // Colours set earlier are lost here, so SetBkColor and SetTextColor belong after SetText.
  ResetColours();
  // Drops the old link areas, so a click before the next paint cannot open a link of the former
  // text.
  m_layout = {};
  m_overLink = false;
  SetCursor(wxNullCursor);
  SetLabel(ToWx(text));
  Refresh();
  Update();
}

void CHtmlStatic::SetMargins(int left, int right) {
  m_leftMargin = left;
  m_rightMargin = right;
  Refresh();
}

void CHtmlStatic::SetLogFont(const TaggedFont& font) {
  m_font = font;
  Refresh();
}

uint32_t CHtmlStatic::SetBkColor(uint32_t color) {
  uint32_t previous = m_background;
  m_background = color;
  Refresh();
  return previous;
}
uint32_t CHtmlStatic::SetBkColor(const std::string& colorText) { return SetBkColor(CNamedColor(colorText).GetColor()); }

uint32_t CHtmlStatic::SetTextColor(uint32_t color) {
  uint32_t previous = m_textColour;
  m_textColour = color;
  Refresh();
  return previous;
}
uint32_t CHtmlStatic::SetTextColor(const std::string& colorText) {
  return SetTextColor(CNamedColor(colorText).GetColor());
}

TaggedTextFrame CHtmlStatic::Frame() const {
  TaggedTextFrame frame;
  const wxSize size = GetClientSize();
  frame.width = size.x;
  frame.height = size.y;
  frame.leftMargin = m_leftMargin;
  frame.rightMargin = m_rightMargin;
  if (m_font) {
    frame.font = *m_font;
  } else {
    const wxFont font = GetFont().IsOk() ? GetFont() : *wxNORMAL_FONT;
    frame.font.face = Left(FromWx(font.GetFaceName()), 31);
    // Negative like a logical font's character height: a 15-pixel font gives -15, which ToWxFont
    // turns back into 15.
    frame.font.height = -std::max(1, font.GetPixelSize().y);
  }
  frame.textColor = m_textColour;
  frame.background = m_background;
  return frame;
}

void CHtmlStatic::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(FromColorRef(m_background)));
  dc.Clear();
  DcMeasure measure(dc);
  m_layout = LayOutTaggedText(m_text, Frame(), measure);
  // In the default transparent mode the runs' background colours would not be drawn.
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  for (const TaggedTextRun& run : m_layout.runs) {
    dc.SetFont(ToWxFont(run.font));
    dc.SetTextForeground(FromColorRef(run.color));
    dc.SetTextBackground(FromColorRef(run.background));
    dc.DrawText(ToWx(run.text), run.x, run.y);
  }
  for (const TaggedRule& rule : m_layout.rules) {
    dc.SetPen(wxPen(FromColorRef(rule.color)));
    dc.SetBrush(wxBrush(FromColorRef(rule.color)));
    // The right edge is exclusive: left 10, right 110 and thickness 2 fill 100 by 2 pixels. Pen
    // and brush share the colour because the outline is part of that size.
    dc.DrawRectangle(rule.left, rule.top, rule.right - rule.left, rule.thickness);
  }
}

void CHtmlStatic::OnMotion(wxMouseEvent& event) {
  const bool over = FindTaggedLink(m_layout, event.GetX(), event.GetY()) != nullptr;
  // The cursor is set only when the pointer enters or leaves a link, not on each move.
  if (over != m_overLink) {
    m_overLink = over;
    SetCursor(over ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  }
  event.Skip();
}

void CHtmlStatic::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  const TaggedLinkArea* link = FindTaggedLink(m_layout, event.GetX(), event.GetY());
  if (!link) return;
  // An address that yields no target is ignored.
  if (std::optional<std::string> uri = TaggedLinkTarget(link->address)) ShellLauncher().OpenUri(*uri);
}

}  // namespace zt
