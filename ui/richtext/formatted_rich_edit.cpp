#include "ui/richtext/formatted_rich_edit.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/richtext/pango_line_hits.h"
#include "ui/controls/system_colours.h"

namespace zt {
namespace {

// The window measures indents in tenths of a millimetre, the core in twips.
int TenthsOfTwips(int twips) { return int(std::lround(twips * 254.0 / 1440.0)); }
int TwipsOfTenths(int tenths) { return int(std::lround(tenths * 1440.0 / 254.0)); }

wxTextAttrAlignment AlignmentOf(RichAlign align) {
  switch (align) {
    case RichAlign::Center:
      return wxTEXT_ALIGNMENT_CENTRE;
    case RichAlign::Right:
      return wxTEXT_ALIGNMENT_RIGHT;
    case RichAlign::Justify:
      return wxTEXT_ALIGNMENT_JUSTIFIED;
    default:
      return wxTEXT_ALIGNMENT_LEFT;
  }
}

RichAlign AlignOf(wxTextAttrAlignment alignment) {
  switch (alignment) {
    case wxTEXT_ALIGNMENT_CENTRE:
      return RichAlign::Center;
    case wxTEXT_ALIGNMENT_RIGHT:
      return RichAlign::Right;
    case wxTEXT_ALIGNMENT_JUSTIFIED:
      return RichAlign::Justify;
    default:
      return RichAlign::Left;
  }
}

wxRichTextAttr CharAttr(const RichCharFormat& f) {
  wxRichTextAttr a;
  a.SetFontFaceName(wxString::FromUTF8(f.face));
  a.SetFontPointSize(std::max(1, f.halfPoints / 2));
  a.SetFontWeight(f.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  a.SetFontStyle(f.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  a.SetFontUnderlined(f.underline);
  a.SetTextEffects(f.strike ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
  a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  a.SetTextColour(f.autoColor ? *wxBLACK : ColourToWx(f.color));
  return a;
}

// Whether the window's attributes show the format (what the window cannot hold, such as the font family
// word or the character set, does not count).
bool Shows(const wxRichTextAttr& a, const RichCharFormat& f) {
  const bool strike = a.HasTextEffects() && (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  const uint32_t colour = a.HasTextColour() ? ColourFromWx(a.GetTextColour()) : 0;
  return a.GetFontFaceName().utf8_string() == f.face && a.GetFontSize() == std::max(1, f.halfPoints / 2) &&
         (a.GetFontWeight() >= wxFONTWEIGHT_BOLD) == f.bold && (a.GetFontStyle() == wxFONTSTYLE_ITALIC) == f.italic &&
         a.GetFontUnderlined() == f.underline && strike == f.strike && colour == (f.autoColor ? 0 : f.color);
}

// The core's format that the attributes show, else one made from them.
RichCharFormat FormatOf(const wxRichTextAttr& a, const std::vector<RichCharFormat>& known) {
  for (const RichCharFormat& f : known)
    if (Shows(a, f)) return f;
  RichCharFormat f;
  if (a.HasFontFaceName()) f.face = a.GetFontFaceName().utf8_string();
  if (a.HasFontSize()) f.halfPoints = std::max(1, a.GetFontSize() * 2);
  f.bold = a.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  f.italic = a.GetFontStyle() == wxFONTSTYLE_ITALIC;
  f.underline = a.GetFontUnderlined();
  f.strike = a.HasTextEffects() && (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  const uint32_t colour = a.HasTextColour() ? ColourFromWx(a.GetTextColour()) : 0;
  f.autoColor = colour == 0;
  f.color = colour;
  return f;
}

gunichar PangoCharOf(wxUniChar ch) {
  // The window's line break is Pango's line separator.
  return ch.GetValue() == wxUniChar(wxRichTextLineBreakChar).GetValue() ? 0x2028 : gunichar(ch.GetValue());
}

// A drop lands where Pango's hit test of the line under the pointer puts the caret; the window's own hit test,
// which placed the caret while the drag went on, mirrors it on right-to-left lines.
class DropAtPangosPlace : public wxRichTextDropTarget {
 public:
  explicit DropAtPangosPlace(CFormattedRichEditWindow* edit) : wxRichTextDropTarget(edit), m_edit(edit) {}
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    if (const std::optional<long> at = m_edit->PositionAtPoint(wxPoint(x, y))) m_edit->SetCaretPosition(*at - 1);
    return wxRichTextDropTarget::OnData(x, y, def);
  }

 private:
  CFormattedRichEditWindow* m_edit;
};

}  // namespace

// In place of the window's own handlers of these (handlers bound to the window still see each first).
wxBEGIN_EVENT_TABLE(CFormattedRichEditWindow, wxRichTextCtrl)
  EVT_LEFT_DOWN(CFormattedRichEditWindow::OnLeftDown)
  EVT_LEFT_UP(CFormattedRichEditWindow::OnLeftUp)
  EVT_MOTION(CFormattedRichEditWindow::OnMotion)
  EVT_LEFT_DCLICK(CFormattedRichEditWindow::OnDoubleClick)
wxEND_EVENT_TABLE()

CFormattedRichEditWindow::CFormattedRichEditWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : wxRichTextCtrl(parent, id, wxEmptyString, pos, size, style) {
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    m_shown = false;
    e.Skip();
  });
  // A dragged selection travels, formatted, as the window's XML; without its handler the drag source cannot
  // write it and the drop reads nothing.
  if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML)) wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
  SetDropTarget(new DropAtPangosPlace(this));
  Show();
}

CFormattedRichEdit& CFormattedRichEditWindow::Edit() {
  ReadWindow();
  return m_edit;
}

wxRichTextAttr CFormattedRichEditWindow::LandingStyle(long at, bool replacing) {
  long from = at;
  if (!replacing && at > 0) {
    wxRichTextParagraph* para = GetFocusObject() ? GetFocusObject()->GetParagraphAtPosition(at) : nullptr;
    if (para && at > para->GetRange().GetStart()) from = at - 1;
  }
  wxRichTextAttr shown;
  GetStyle(from, shown);
  // The letters' own style only: the paragraph keeps its alignment and bullet.
  wxRichTextAttr letters;
  if (shown.HasFontFaceName()) letters.SetFontFaceName(shown.GetFontFaceName());
  if (shown.HasFontSize()) letters.SetFontPointSize(shown.GetFontSize());
  letters.SetFontWeight(shown.HasFontWeight() ? shown.GetFontWeight() : wxFONTWEIGHT_NORMAL);
  letters.SetFontStyle(shown.HasFontItalic() ? shown.GetFontStyle() : wxFONTSTYLE_NORMAL);
  letters.SetFontUnderlined(shown.HasFontUnderlined() && shown.GetFontUnderlined());
  letters.SetTextEffects(shown.HasTextEffects() ? shown.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
  letters.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  letters.SetTextColour(shown.HasTextColour() ? shown.GetTextColour() : *wxBLACK);
  return letters;
}

void CFormattedRichEditWindow::Paste() {
  if (!CanPaste()) return;
  // What this control copied keeps the styles it was copied with; only plain text takes the landing style.
  bool plain = true;
  if (wxTheClipboard->Open()) {
    plain = !wxTheClipboard->IsSupported(wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
    wxTheClipboard->Close();
  }
  long from = 0, to = 0;
  GetSelection(&from, &to);
  const bool replacing = from >= 0 && to > from;
  if (!replacing) from = GetInsertionPoint();
  const wxRichTextAttr landing = LandingStyle(from, replacing);
  const long kept = GetLastPosition() - (replacing ? to - from : 0);
  // One undo takes back the paste and its style together.
  BeginBatchUndo(_("Paste"));
  wxRichTextCtrl::Paste();
  // Positions count letters (an emoji is one), as the paste counted them: the pasted range is what was added.
  const long pasted = GetLastPosition() - kept;
  if (plain && pasted > 0)
    SetStyleEx(wxRichTextRange(from, from + pasted - 1), landing,
               wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
  EndBatchUndo();
  SetDefaultStyle(landing);
}

void CFormattedRichEditWindow::SetRTF(const std::string& rtf) {
  m_edit.SetRTF(rtf);
  Show();
}

void CFormattedRichEditWindow::ReadWindow() {
  RichTextBuffer& buffer = m_edit.Buffer();
  if (!m_shown) {
    const RichDocument before = buffer.GetDocument();
    std::vector<RichCharFormat> known;
    for (const RichParagraph& p : before.paragraphs) {
      for (const RichRun& r : p.runs) known.push_back(r.format);
      known.push_back(p.mark);
    }
    RichDocument doc;
    doc.paragraphs.clear();
    wxRichTextParagraphLayoutBox& box = GetBuffer();
    for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node;
         node = node->GetNext()) {
      auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
      if (!para) continue;
      const size_t index = doc.paragraphs.size();
      RichParagraph out;
      const wxRichTextAttr& pa = para->GetAttributes();
      out.align = pa.HasAlignment() ? AlignOf(pa.GetAlignment()) : RichAlign::Left;
      out.bullet = pa.HasBulletStyle() && (pa.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_STANDARD);
      const int indent = pa.HasLeftIndent() ? pa.GetLeftIndent() : 0;
      const int subIndent = pa.HasLeftIndent() ? pa.GetLeftSubIndent() : 0;
      // Indents the window shows unchanged keep the core's exact twips.
      const RichParagraph* was = index < before.paragraphs.size() ? &before.paragraphs[index] : nullptr;
      out.startIndent = was && TenthsOfTwips(was->startIndent) == indent ? was->startIndent : TwipsOfTenths(indent);
      out.offset = was && TenthsOfTwips(was->offset) == subIndent ? was->offset : TwipsOfTenths(subIndent);
      out.mark = was ? was->mark : RichCharFormat{};
      for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
           child = child->GetNext()) {
        auto* text = wxDynamicCast(child->GetData(), wxRichTextPlainText);
        if (!text || text->GetText().empty()) continue;
        const RichCharFormat format = FormatOf(para->GetCombinedAttributes(text->GetAttributes()), known);
        std::u32string chars;
        for (wxUniChar ch : text->GetText()) {
          const char32_t c = char32_t(ch.GetValue());
          chars += c == char32_t(wxRichTextLineBreakChar) ? kRichLineBreak : c;
        }
        if (!out.runs.empty() && out.runs.back().format == format)
          out.runs.back().text += chars;
        else
          out.runs.push_back(RichRun{format, chars});
        out.mark = format;
      }
      doc.paragraphs.push_back(std::move(out));
    }
    if (doc.paragraphs.empty()) doc.paragraphs.emplace_back();
    buffer.SetRTF(WriteRtf(doc));
    m_shown = true;
  }
  long from = 0, to = 0;
  GetSelection(&from, &to);
  if (from < 0 || to <= from)
    buffer.SetSel(int(GetInsertionPoint()), int(GetInsertionPoint()));
  else
    buffer.SetSel(int(from), int(to));
}

std::optional<long> CFormattedRichEditWindow::VisualStep(int direction) {
  wxRichTextParagraphLayoutBox* box = GetFocusObject();
  const long at = GetInsertionPoint();
  wxRichTextParagraph* para = box ? box->GetParagraphAtPosition(at) : nullptr;
  if (!para) return std::nullopt;
  const wxRichTextRange range = para->GetRange();
  const long start = range.GetStart(), length = range.GetEnd() - range.GetStart();
  if (at < start || at > start + length || length <= 0) return std::nullopt;
  std::string utf8;
  for (wxUniChar ch : para->GetTextForRange(wxRichTextRange(start, start + length - 1))) {
    // One character for one position.
    char buf[6];
    utf8.append(buf, size_t(g_unichar_to_utf8(PangoCharOf(ch), buf)));
  }
  if (long(g_utf8_strlen(utf8.c_str(), gssize(utf8.size()))) != length) return std::nullopt;
  // Cursor positions and the order of the text do not depend on the face: the same layout serves every font.
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
  const int index = int(g_utf8_offset_to_pointer(utf8.c_str(), at - start) - utf8.c_str());
  int newIndex = 0, trailing = 0;
  pango_layout_move_cursor_visually(layout, TRUE, index, 0, direction, &newIndex, &trailing);
  g_object_unref(layout);
  g_object_unref(context);
  // Off the paragraph's ends the text goes on as the buffer runs, to the next or the last paragraph.
  if (newIndex == G_MAXINT) return 1;
  if (newIndex < 0) return -1;
  const char* p = utf8.c_str() + newIndex;
  for (; trailing > 0 && *p; --trailing) p = g_utf8_next_char(p);
  return long(g_utf8_pointer_to_offset(utf8.c_str(), p)) - (at - start);
}

bool CFormattedRichEditWindow::Step(int direction, int flags) {
  const std::optional<long> step = VisualStep(direction);
  if (!step) return direction > 0 ? wxRichTextCtrl::MoveRight(1, flags) : wxRichTextCtrl::MoveLeft(1, flags);
  if (*step > 0) return wxRichTextCtrl::MoveRight(int(*step), flags);
  if (*step < 0) return wxRichTextCtrl::MoveLeft(int(-*step), flags);
  return false;
}

bool CFormattedRichEditWindow::MoveRight(int noPositions, int flags) {
  if (noPositions != 1) return wxRichTextCtrl::MoveRight(noPositions, flags);
  return Step(1, flags);
}

bool CFormattedRichEditWindow::MoveLeft(int noPositions, int flags) {
  if (noPositions != 1) return wxRichTextCtrl::MoveLeft(noPositions, flags);
  return Step(-1, flags);
}

namespace {

// One line of the window's text as the label lays it out: one Pango text whose runs keep their fonts and
// effects, so the paragraph's direction orders the runs as well as the letters inside each.
struct LineText {
  std::string utf8;
  PangoAttrList* attrs = pango_attr_list_new();
  int runs = 0;
  LineText() = default;
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;
  ~LineText() { pango_attr_list_unref(attrs); }
  void Add(PangoAttribute* a, guint from, guint to) {
    a->start_index = from;
    a->end_index = to;
    pango_attr_list_insert(attrs, a);
  }
};

void ReadLine(wxRichTextParagraph& para, const wxRichTextRange& range, LineText& out) {
  for (auto node = para.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* text = wxDynamicCast(node->GetData(), wxRichTextPlainText);
    if (!text) continue;
    const wxRichTextRange r = text->GetRange();
    const long from = std::max(r.GetStart(), range.GetStart()), to = std::min(r.GetEnd(), range.GetEnd());
    if (from > to) continue;
    const guint startByte = guint(out.utf8.size());
    for (wxUniChar ch : text->GetText().Mid(size_t(from - r.GetStart()), size_t(to - from + 1))) {
      char buf[6];
      out.utf8.append(buf, size_t(g_unichar_to_utf8(PangoCharOf(ch), buf)));
    }
    const guint endByte = guint(out.utf8.size());
    if (endByte == startByte) continue;
    ++out.runs;
    const wxRichTextAttr attr = para.GetCombinedAttributes(text->GetAttributes());
    const wxFont font = attr.GetFont();
    if (font.IsOk() && font.GetNativeFontInfo())
      out.Add(pango_attr_font_desc_new(font.GetNativeFontInfo()->description), startByte, endByte);
    if (attr.HasFontUnderlined() && attr.GetFontUnderlined())
      out.Add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), startByte, endByte);
    if (attr.HasTextEffects() && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
      out.Add(pango_attr_strikethrough_new(TRUE), startByte, endByte);
    if (attr.HasTextColour() && attr.GetTextColour().IsOk()) {
      const wxColour c = attr.GetTextColour();
      out.Add(pango_attr_foreground_new(guint16(c.Red() * 257), guint16(c.Green() * 257), guint16(c.Blue() * 257)),
              startByte, endByte);
    }
  }
}

// The line's text laid out in the paragraph's direction (a wrapped line goes on in the direction its paragraph
// starts in, as on the label).
PangoLayout* LayOutLine(PangoLayout* layout, wxRichTextParagraph& para, const LineText& line) {
  const wxRichTextRange whole = para.GetRange();
  const wxString paragraph = para.GetTextForRange(wxRichTextRange(whole.GetStart(), whole.GetEnd() - 1));
  const wxScopedCharBuffer utf8 = paragraph.utf8_str();
  pango_layout_set_text(layout, utf8.data(), int(utf8.length()));
  PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
  if (first) {
    pango_context_set_base_dir(pango_layout_get_context(layout), PangoDirection(first->resolved_dir));
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_context_changed(layout);
  }
  pango_layout_set_text(layout, line.utf8.c_str(), int(line.utf8.size()));
  pango_layout_set_attributes(layout, line.attrs);
  return layout;
}

// The line laid out as the window's text is, in a context of its own so that the paragraph's direction stays
// with this layout.
PangoLayout* WindowLineLayout(wxWindow& window, wxRichTextParagraph& para, const LineText& text) {
  PangoContext* widget = gtk_widget_get_pango_context(GTK_WIDGET(window.GetHandle()));
  PangoContext* context = pango_font_map_create_context(pango_context_get_font_map(widget));
  pango_cairo_context_set_resolution(context, pango_cairo_context_get_resolution(widget));
  pango_cairo_context_set_font_options(context, pango_cairo_context_get_font_options(widget));
  PangoLayout* layout = LayOutLine(pango_layout_new(context), para, text);
  g_object_unref(context);
  return layout;
}

// How far Pango's layout of the line reaches above and below its baseline, in whole pixels rounded as the
// window rounds its own measures; none for a line without text, which keeps the window's measure of its font.
struct Extents {
  int ascent = 0;
  int descent = 0;
};

std::optional<Extents> LineExtents(wxWindow& window, wxRichTextParagraph& para, const wxRichTextLine& line) {
  LineText text;
  ReadLine(para, line.GetAbsoluteRange(), text);
  if (text.utf8.empty()) return std::nullopt;
  PangoLayout* layout = WindowLineLayout(window, para, text);
  // A line break ending the line starts a second line in Pango's layout; the first is this one.
  PangoRectangle logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
  g_object_unref(layout);
  const int ascent = PANGO_PIXELS(-logical.y);
  return Extents{ascent, PANGO_PIXELS_CEIL(logical.height) - ascent};
}

// The window draws a run with its top the font's character height above the line's bottom, less the line's
// descent and plus the run's: the run's descent that puts the baseline of its text, as the device context lays
// it out, on the line's baseline.
void PutRunsOnTheBaseline(wxRichTextParagraph& para, wxDC& dc) {
  wxRichTextBuffer* buffer = para.GetBuffer();
  if (!buffer) return;
  for (auto node = para.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* text = wxDynamicCast(node->GetData(), wxRichTextPlainText);
    if (!text || text->GetText().empty()) continue;
    const wxFont font = buffer->GetFontTable().FindFont(para.GetCombinedAttributes(text->GetAttributes()));
    if (!font.IsOk()) continue;
    dc.SetFont(font);
    wxString shown = text->GetText();
    shown.Replace(wxString(wxRichTextLineBreakChar), " ");
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent(shown, &width, &height, &descent);
    text->SetDescent(dc.GetCharHeight() - (height - descent));
  }
}

bool HasRightToLeftRun(PangoLayout* layout) {
  PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
  for (GSList* runs = first ? first->runs : nullptr; runs; runs = runs->next)
    if (static_cast<PangoGlyphItem*>(runs->data)->item->analysis.level & 1) return true;
  return false;
}

}  // namespace

void CFormattedRichEditWindow::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                              const wxRect& rect, const wxRect& parentRect, int flags) {
  wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, rect, parentRect, flags);
  if (!GetHandle()) return;
  // Lines the window laid out anew have its heights; those it kept or only moved are grown already.
  int shift = 0;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!para) continue;
    if (shift) para->Move(para->GetPosition() + wxPoint(0, shift));
    PutRunsOnTheBaseline(*para, dc);
    int grown = 0;
    for (wxRichTextLine* line : para->GetLines()) {
      if (grown) line->SetPosition(line->GetPosition() + wxPoint(0, grown));
      const std::optional<Extents> pango = LineExtents(*this, *para, *line);
      if (!pango) continue;
      const wxSize size = line->GetSize();
      const int descent = std::max(line->GetDescent(), pango->descent);
      const int height = std::max(size.y - line->GetDescent(), pango->ascent) + descent;
      grown += height - size.y;
      line->SetSize(wxSize(size.x, height));
      line->SetDescent(descent);
    }
    if (grown) para->SetCachedSize(para->GetCachedSize() + wxSize(0, grown));
    shift += grown;
  }
  if (shift) buffer.SetCachedSize(buffer.GetCachedSize() + wxSize(0, shift));
}

void CFormattedRichEditWindow::PositionCaret(wxRichTextParagraphLayoutBox* container) {
  wxRichTextCtrl::PositionCaret(container);
  wxCaret* caret = GetCaret();
  wxRichTextParagraphLayoutBox* box = container ? container : GetFocusObject();
  if (!caret || !box || !GetHandle()) return;
  const long at = GetInsertionPoint();
  wxRichTextParagraph* para = box->GetParagraphAtPosition(at);
  wxRichTextLine* line = para ? box->GetLineAtPosition(at) : nullptr;
  if (!line) return;
  const wxRichTextRange range = line->GetAbsoluteRange();
  if (at < range.GetStart() || at > range.GetEnd() + 1) return;
  LineText text;
  ReadLine(*para, range, text);
  PangoLayout* layout = WindowLineLayout(*this, *para, text);
  // Only a line with right-to-left text is placed anew; the window places left-to-right text itself.
  const long offset =
      std::min<long>(at - range.GetStart(), long(g_utf8_strlen(text.utf8.c_str(), gssize(text.utf8.size()))));
  if (HasRightToLeftRun(layout)) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(
        layout, int(g_utf8_offset_to_pointer(text.utf8.c_str(), offset) - text.utf8.c_str()), &strong, nullptr);
    const int x = line->GetAbsolutePosition().x + int(std::lround(double(strong.x) / PANGO_SCALE));
    caret->Move(GetPhysicalPoint(wxPoint(x, 0)).x, caret->GetPosition().y);
  }
  g_object_unref(layout);
}

std::optional<CFormattedRichEditWindow::PointerHit> CFormattedRichEditWindow::HitAtPoint(const wxPoint& client,
                                                                                        bool nearest) {
  if (!GetHandle()) return std::nullopt;
  const wxPoint at = GetLogicalPoint(client);
  // Between, above or below the lines a point takes the nearest line above it, else the first.
  wxRichTextParagraph *hitPara = nullptr, *abovePara = nullptr, *firstPara = nullptr;
  wxRichTextLine *hitLine = nullptr, *aboveLine = nullptr, *firstLine = nullptr;
  wxRichTextParagraphLayoutBox& box = GetBuffer();
  for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node && !hitLine;
       node = node->GetNext()) {
    auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!para) continue;
    for (wxRichTextLine* line : para->GetLines()) {
      const wxRect rect(line->GetAbsolutePosition(), line->GetSize());
      if (!firstLine) firstPara = para, firstLine = line;
      if (at.y < rect.y) continue;
      abovePara = para, aboveLine = line;
      if (at.y < rect.y + rect.height) {
        hitPara = para, hitLine = line;
        break;
      }
    }
  }
  if (!hitLine && nearest) {
    hitPara = aboveLine ? abovePara : firstPara;
    hitLine = aboveLine ? aboveLine : firstLine;
  }
  if (!hitLine) return std::nullopt;
  const wxRichTextRange range = hitLine->GetAbsoluteRange();
  LineText text;
  ReadLine(*hitPara, range, text);
  PangoLayout* layout = WindowLineLayout(*this, *hitPara, text);
  const int x = (at.x - hitLine->GetAbsolutePosition().x) * PANGO_SCALE;
  const long start = range.GetStart();
  PointerHit hit;
  hit.caret = start + LetterAtX(layout, x, true);
  hit.letter = start + LetterAtX(layout, x, false);
  const LetterRange word = WordAround(layout, hit.letter - start);
  hit.wordFrom = start + word.from;
  hit.wordTo = start + word.to;
  hit.lineFrom = start;
  hit.lineTo = start + long(g_utf8_strlen(text.utf8.c_str(), gssize(text.utf8.size())));
  g_object_unref(layout);
  return hit;
}

std::optional<long> CFormattedRichEditWindow::PositionAtPoint(const wxPoint& client) {
  const std::optional<PointerHit> hit = HitAtPoint(client);
  return hit ? std::optional<long>(hit->caret) : std::nullopt;
}

void CFormattedRichEditWindow::SelectFrom(long anchor, long to) {
  if (anchor == to) {
    SetInsertionPoint(to);
  } else {
    SetSelection(std::min(anchor, to), std::max(anchor, to));
    SetSelectionAnchor(anchor - 1);
    SetCaretPosition(to - 1);
    PositionCaret();
  }
  // The window refreshes what its own measure says changed; the selection is drawn by Pango's.
  Refresh(false);
}

bool CFormattedRichEditWindow::ThirdClick(const wxMouseEvent& event) const {
  gint time = 400, distance = 5;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, "gtk-double-click-distance", &distance,
               nullptr);
  const wxPoint moved = event.GetPosition() - m_doubleClickAt;
  return m_doubleClickTime != 0 && wxGetLocalTimeMillis() - m_doubleClickTime <= time &&
         std::abs(moved.x) <= distance && std::abs(moved.y) <= distance;
}

void CFormattedRichEditWindow::OnLeftDown(wxMouseEvent& event) {
  const std::optional<PointerHit> hit = HitAtPoint(event.GetPosition());
  if (ThirdClick(event)) {
    // A third click takes the line.
    m_doubleClickTime = 0;
    SetFocus();
    SetPreDrag(false);
    if (hit) SelectFrom(hit->lineFrom, hit->lineTo);
    return;
  }
  if (event.ShiftDown()) {
    // From where the selection began (the caret when none) to the point; a drag goes on from there.
    SetFocus();
    const long anchor = HasSelection() ? GetSelectionAnchor() + 1 : GetInsertionPoint();
    if (hit) SelectFrom(anchor, hit->caret);
    SetPreDrag(false);
    SetDragging(true);
    if (!HasCapture()) CaptureMouse();
    return;
  }
  long from = 0, to = 0;
  GetSelection(&from, &to);
  if (hit && to > from && hit->letter >= from && hit->letter < to && hit->caret > from && hit->caret <= to + 1) {
    // On the selected letters: a drag moves them, a click without one puts the caret (on the release).
    SetFocus();
    SetDragging(false);
    SetPreDrag(true);
    SetDragStartPoint(event.GetPosition());
    SetDragStartTime(wxDateTime::UNow());
    return;
  }
  // The window's own handling for the focus and the mouse capture; the place is Pango's.
  wxRichTextCtrl::OnLeftClick(event);
  event.Skip(false);  // else the window's own handler runs again
  SetPreDrag(false);
  if (!hit) return;
  SetInsertionPoint(hit->caret);
  Refresh(false);
}

void CFormattedRichEditWindow::OnLeftUp(wxMouseEvent& event) {
  // A click on the selection that dragged nothing puts the caret.
  const bool clickedSelection = GetPreDrag();
  SetPreDrag(false);
  wxRichTextCtrl::OnLeftUp(event);
  event.Skip(false);
  if (!clickedSelection) return;
  if (const std::optional<PointerHit> hit = HitAtPoint(event.GetPosition())) SetInsertionPoint(hit->caret);
  Refresh(false);
}

void CFormattedRichEditWindow::OnMotion(wxMouseEvent& event) {
  if (GetPreDrag()) {
    // Far enough from the press, the window starts dragging the selection.
    wxRichTextCtrl::OnMoveMouse(event);
    event.Skip(false);
    return;
  }
  if (!GetDragging() || !event.LeftIsDown()) {
    wxRichTextCtrl::OnMoveMouse(event);
    event.Skip(false);
    return;
  }
  long from = 0, to = 0;
  GetSelection(&from, &to);
  const long anchor = to > from ? GetSelectionAnchor() + 1 : GetInsertionPoint();
  if (const std::optional<PointerHit> hit = HitAtPoint(event.GetPosition(), true)) {
    if (hit->caret != (to > from ? GetCaretPosition() + 1 : anchor)) SelectFrom(anchor, hit->caret);
  }
}

void CFormattedRichEditWindow::OnDoubleClick(wxMouseEvent& event) {
  SetFocus();
  SetPreDrag(false);
  const std::optional<PointerHit> hit = HitAtPoint(event.GetPosition());
  if (hit) SelectFrom(hit->wordFrom, hit->wordTo);
  m_doubleClickTime = wxGetLocalTimeMillis();
  m_doubleClickAt = event.GetPosition();
}

void CFormattedRichEditWindow::PaintAboveContent(wxDC& dc) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  cairo_t* cr = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (!cr) return;
  const wxRect visible(GetLogicalPoint(wxPoint(0, 0)), GetClientSize());
  long selFrom = 0, selTo = 0;
  GetSelection(&selFrom, &selTo);
  // The selection in the window's colours: the system's while it has the focus, its own grey when not.
  const bool focused = HasFocus();
  if (!focused && !HasUnfocusedSelection()) selTo = selFrom;
  wxRichTextParagraphLayoutBox& box = GetBuffer();
  for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!para) continue;
    for (wxRichTextLine* line : para->GetLines()) {
      const wxRect lineRect(line->GetAbsolutePosition(), line->GetSize());
      if (!lineRect.Intersects(visible)) continue;
      const wxRichTextRange range = line->GetAbsoluteRange();
      LineText text;
      ReadLine(*para, range, text);
      const long letters = long(g_utf8_strlen(text.utf8.c_str(), gssize(text.utf8.size())));
      const LetterRange selected{std::clamp(selFrom - range.GetStart(), 0L, letters),
                                 std::clamp(selTo - range.GetStart(), 0L, letters)};
      // The window draws each run alone, left to right in stored order, and its selection by its own measure of
      // each run: a line of several runs in right-to-left text, and any line with selected letters, is drawn
      // again whole as Pango lays it out, the selection over Pango's place of its letters.
      if (text.runs == 0 || (selected.to <= selected.from && text.runs < 2)) continue;
      PangoLayout* layout = WindowLineLayout(*this, *para, text);
      if (selected.to <= selected.from && !HasRightToLeftRun(layout)) {
        g_object_unref(layout);
        continue;
      }
      if (selected.to > selected.from && focused) {
        const wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        text.Add(pango_attr_foreground_new(guint16(c.Red() * 257), guint16(c.Green() * 257), guint16(c.Blue() * 257)),
                 guint(g_utf8_offset_to_pointer(text.utf8.c_str(), selected.from) - text.utf8.c_str()),
                 guint(g_utf8_offset_to_pointer(text.utf8.c_str(), selected.to) - text.utf8.c_str()));
        pango_layout_set_attributes(layout, text.attrs);
      }
      PangoRectangle ink, logical;
      pango_layout_get_pixel_extents(layout, &ink, &logical);
      const int baseline = lineRect.GetBottom() + 1 - line->GetDescent();
      const int x = lineRect.x, y = baseline - pango_layout_get_baseline(layout) / PANGO_SCALE;
      // Cover what the window drew, overhangs of its letters too.
      wxRect cover = lineRect.Union(wxRect(x + ink.x, y + ink.y, ink.width, ink.height)).Inflate(1, 0);
      cover.Intersect(wxRect(cover.x, lineRect.y, cover.width, lineRect.height));
      cairo_save(cr);
      const wxColour back = GetBackgroundColour();
      cairo_set_source_rgb(cr, back.Red() / 255.0, back.Green() / 255.0, back.Blue() / 255.0);
      cairo_rectangle(cr, cover.x, cover.y, cover.width, cover.height);
      cairo_fill(cr);
      const wxColour h =
          focused ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : wxRICHTEXT_DEFAULT_UNFOCUSSED_BACKGROUND;
      cairo_set_source_rgb(cr, h.Red() / 255.0, h.Green() / 255.0, h.Blue() / 255.0);
      for (const Span& span : SelectionSpans(layout, selected))
        cairo_rectangle(cr, x + span.left, lineRect.y, span.right - span.left, lineRect.height);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, x, y);
      pango_cairo_show_layout(cr, layout);
      cairo_restore(cr);
      g_object_unref(layout);
    }
  }
}

void CFormattedRichEditWindow::Show() {
  const RichTextBuffer& buffer = m_edit.Buffer();
  const RichDocument doc = buffer.GetDocument();
  Freeze();
  Clear();
  std::vector<long> starts;
  for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
    if (i) Newline();
    starts.push_back(GetInsertionPoint());
    const RichParagraph& p = doc.paragraphs[i];
    if (p.runs.empty()) {
      BeginStyle(CharAttr(p.mark));
      EndStyle();
    }
    for (const RichRun& r : p.runs) {
      BeginStyle(CharAttr(r.format));
      std::u32string piece;
      auto flush = [&] {
        if (piece.empty()) return;
        wxString text;
        for (char32_t c : piece) text += wxUniChar(c);
        WriteText(text);
        piece.clear();
      };
      for (char32_t c : r.text) {
        if (c == kRichLineBreak) {
          flush();
          LineBreak();
        } else {
          piece += c;
        }
      }
      flush();
      EndStyle();
    }
  }
  starts.push_back(GetLastPosition() + 1);
  for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
    const RichParagraph& p = doc.paragraphs[i];
    wxRichTextAttr pa;
    pa.SetAlignment(AlignmentOf(p.align));
    pa.SetLeftIndent(TenthsOfTwips(p.startIndent), TenthsOfTwips(p.offset));
    pa.SetBulletStyle(p.bullet ? wxTEXT_ATTR_BULLET_STYLE_STANDARD : wxTEXT_ATTR_BULLET_STYLE_NONE);
    if (p.bullet) pa.SetBulletName("standard/circle");
    const long end = std::max(starts[i] + 1, starts[i + 1] - 1);
    SetStyleEx(wxRichTextRange(starts[i], end), pa, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
  }
  if (buffer.GetSelEnd() > buffer.GetSelStart())
    SetSelection(buffer.GetSelStart(), buffer.GetSelEnd());
  else
    SetInsertionPoint(buffer.GetSelStart());
  Thaw();
  m_shown = true;
}

}  // namespace zt
