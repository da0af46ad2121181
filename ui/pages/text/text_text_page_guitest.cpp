// Properties on a text object in a design view under a display: the text sheet opens on the Text page, typed
// text is made bold and 24 pt with the page's toolbar and kept by OK; a Counter source takes its settings from
// the counter child. Leaves "text_text_page.png", "text_text_page_counter.png", "text_text_page_two_styles.png"
// and "text_text_page_nastaliq.png" in the working folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>
#include <wx/settings.h>
#include <wx/wx.h>
#include <wx/caret.h>
#include <wx/fontutil.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/insert_db_fields_dialog.h"
#include "model/apply_function_dlg.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "model/text_function_code.h"
#include "platform/framework/dialog_runner.h"
#include "ui/controls/numeric_edit.h"
#include "ui/model/apply_function_window.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/pages/text/text_text_page_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/work_area.h"
#include "ui/framework/x_pointer_testing.h"
#include "ui/app/program_driver_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text.h"
#include "testsupport/file_bytes.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::AddText;
using testing::OnTextPage;

TEST(TextTextPageWindowTest, TypedTextMadeBoldAnd24PointThroughTheToolbarIsKeptByOk) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page"});
  CLabelObject& text = AddText(f.view.State());

  bool shown = false;
  bool boldShown = false;
  int sizeShown = 0;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = testing::TypeBoldAnd24Point("Lot 4711", &shown);
  steps.push_back(OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    wxRichTextAttr style;
    if (page.EditorWindow()->GetStyle(2, style)) {
      boldShown = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
      sizeShown = style.GetFontSize();
    }
    EXPECT_TRUE(testing::WindowImage(d, "text_text_page.png").IsOk());
    testing::Press(d, wxID_OK);
  }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(boldShown);
  EXPECT_EQ(sizeShown, 24);
  EXPECT_EQ(text.dataSource, sourceUserInput);
  EXPECT_EQ(text.plainText, "Lot 4711");
  EXPECT_EQ(text.textFont.weight, 800);
  EXPECT_EQ(text.textFont.height, 24);
  EXPECT_NE(text.text.find("\\b"), std::string::npos) << text.text;
  EXPECT_NE(text.text.find("\\fs48"), std::string::npos) << text.text;
  EXPECT_NE(text.text.find("Lot 4711"), std::string::npos) << text.text;
  f.doc.SetModifiedFlag(false);
}

TEST(TextTextPageWindowTest, CounterSourceTakesTheCounterChildsSettings) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page counter"});
  CLabelObject& text = AddText(f.view.State());

  bool counterShown = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps =
      testing::CounterFromChild({.prefix = "LOT-", .start = "7", .step = "2", .digits = "3"}, &counterShown);
  steps.push_back(OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow&) {
    EXPECT_TRUE(testing::WindowImage(d, "text_text_page_counter.png").IsOk());
    testing::Press(d, wxID_OK);
  }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(counterShown);
  EXPECT_EQ(text.dataSource, sourceCounter);
  EXPECT_EQ(text.prefix, "LOT-");
  EXPECT_EQ(text.ParseCounterText(text.counterStartText), 7);
  EXPECT_EQ(text.counterWidth, 3);
  EXPECT_EQ(text.counterStep, 2);
  f.doc.SetModifiedFlag(false);
}

// Two database fields inserted in a row follow each other, and what is typed next follows them: the caret goes
// after what was inserted.
TEST(TextTextPageWindowTest, InsertDatabaseFieldLeavesTheCaretAfterTheField) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page fields"});
  CLabelObject& text = AddText(f.view.State());
  text.dataSource = sourceDatabase;
  std::deque<std::string> names = {"City", "Country"};
  CScopedDialogRunner<CInsertDBFieldsDlg> fields([&](CInsertDBFieldsDlg& d) {
    if (names.empty()) return false;
    d.m_chosenName = names.front();
    names.pop_front();
    return true;
  });
  std::string shown;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
    EXPECT_TRUE(testing::TypeKeys(editor, "Ship to "));
    auto* insert = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("Insert Database Field", &page));
    ASSERT_NE(insert, nullptr);
    const std::string inserted[] = {"Ship to [[City]]", "Ship to [[City]][[Country]]"};
    for (const std::string& expected : inserted) {
      wxCommandEvent click(wxEVT_BUTTON, insert->GetId());
      click.SetEventObject(insert);
      insert->GetEventHandler()->ProcessEvent(click);
      EXPECT_TRUE(testing::WaitFor("\"" + expected + "\" in the editor",
                                   [&] { return editor->GetValue().utf8_string() == expected; }));
    }
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::TypeKeys(editor, " now"));
    shown = editor->GetValue().utf8_string();
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown, "Ship to [[City]][[Country]] now");
}

// Apply Function shows the decimal places of Round inside the dialog, which grows to hold them, and OK keeps
// the number typed there.
TEST(TextTextPageWindowTest, ApplyFunctionShowsTheDecimalPlacesOfRound) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  CApplyFunctionDlg logic;
  logic.SetFunction(functionNone, 0, " ", 0);
  bool inside = false, shownOnScreen = false;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({testing::OnDialog("Apply Function", 5, [&](wxDialog& d) {
    auto& window = dynamic_cast<CApplyFunctionWindow&>(d);
    ASSERT_TRUE(testing::FocusOn(window.FunctionCombo()));
    EXPECT_TRUE(testing::PressKey(window.FunctionCombo(), 'a', wxMOD_CONTROL));
    EXPECT_TRUE(testing::TypeKeys(window.FunctionCombo(), "Round"));
    CNumericEdit* count = window.CountEdit();
    shownOnScreen = count->IsShownOnScreen();
    const wxRect client(d.GetClientAreaOrigin() + d.GetScreenPosition(), d.GetClientSize());
    inside = client.Contains(count->GetScreenRect()) && client.Contains(window.CountLabel()->GetScreenRect());
    testing::WindowImage(d, "apply_function_round.png");
    ASSERT_TRUE(testing::FocusOn(count));
    EXPECT_TRUE(testing::PressKey(count, 'a', wxMOD_CONTROL));
    EXPECT_TRUE(testing::TypeKeys(count, "2"));
    testing::Press(d, wxID_OK);
  })});
  EXPECT_TRUE(RunApplyFunctionDialog(logic));
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shownOnScreen);
  EXPECT_TRUE(inside) << "the decimal places lie outside the dialog";
  EXPECT_EQ(logic.m_function, functionRound);
  EXPECT_EQ(logic.m_count, 2);
}

// Letters beyond Windows-1252 through the window: fields named in them inserted one after the other leave the
// caret after each (the caret counts letters, not bytes), and text pasted from the clipboard is kept by OK.
TEST(TextTextPageWindowTest, LettersBeyondTheCodePageInsertedAndPastedAreKept) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page letters"});
  CLabelObject& text = AddText(f.view.State());
  text.dataSource = sourceDatabase;
  std::deque<std::string> names = {"\u0141\u00F3d\u017A", "\u4E2D"};
  CScopedDialogRunner<CInsertDBFieldsDlg> fields([&](CInsertDBFieldsDlg& d) {
    if (names.empty()) return false;
    d.m_chosenName = names.front();
    names.pop_front();
    return true;
  });
  std::string shown;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
    EXPECT_TRUE(testing::TypeKeys(editor, "To "));
    auto* insert = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("Insert Database Field", &page));
    ASSERT_NE(insert, nullptr);
    for (const char* expected : {"To [[\u0141\u00F3d\u017A]]", "To [[\u0141\u00F3d\u017A]][[\u4E2D]]"}) {
      wxCommandEvent click(wxEVT_BUTTON, insert->GetId());
      click.SetEventObject(insert);
      insert->GetEventHandler()->ProcessEvent(click);
      EXPECT_TRUE(testing::WaitFor("\"" + std::string(expected) + "\" in the editor",
                                   [&] { return editor->GetValue().utf8_string() == expected; }));
    }
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(" \U0001F600\u00E9")));
      wxTheClipboard->Close();
    }
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
    EXPECT_TRUE(testing::WaitFor("the pasted letters in the editor", [&] {
      return editor->GetValue().utf8_string() == "To [[\u0141\u00F3d\u017A]][[\u4E2D]] \U0001F600\u00E9";
    }));
    shown = editor->GetValue().utf8_string();
    testing::Press(d, wxID_OK);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown, "To [[\u0141\u00F3d\u017A]][[\u4E2D]] \U0001F600\u00E9");
  EXPECT_EQ(FromCodePoints(ReadRtf(text.text).GetText()), shown);
  f.doc.SetModifiedFlag(false);
}

// The first place after the start where Pango lets a caret stand: the end of the first cluster.
size_t FirstCursorStop(const std::string& utf8) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, nullptr);
  size_t stop = 1;
  while (stop < ToCodePoints(utf8).size() && !attrs[stop].is_cursor_position) ++stop;
  g_object_unref(layout);
  g_object_unref(context);
  return stop;
}

// The caret of the Text page moves over whole clusters and in the direction the text shows: after Home, one step
// into the text (Right in Thai and Devanagari, Left in Arabic) and a typed letter, the letter follows the first
// cluster whole; in Arabic Home stands at the right end of the line.
TEST(TextTextPageWindowTest, TheCaretMovesOverWholeClustersAsTheScriptShows) {
  struct Case {
    const char* script;
    std::string text;
    int intoText;  // the key that steps into the text from its start
    std::string expected;
  };
  const Case cases[] = {
      {"Thai", "\u0E44\u0E21\u0E48", WXK_RIGHT, ""},
      {"Devanagari", "\u0915\u094D\u0937", WXK_RIGHT, ""},
      {"Arabic", "\u0633\u0644\u0627\u0645", WXK_LEFT, "\u0633X\u0644\u0627\u0645"},
  };
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page caret"});
  CLabelObject& text = AddText(f.view.State());
  std::vector<std::string> typed;
  int homeX = -1, endX = -1;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.script);
      ASSERT_TRUE(testing::FocusOn(editor));
      EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
      if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.text)));
        wxTheClipboard->Close();
      }
      EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
      EXPECT_TRUE(testing::WaitFor("the pasted text", [&] { return editor->GetValue().utf8_string() == c.text; }));
      if (std::string(c.script) == "Arabic") {
        EXPECT_TRUE(testing::PressKey(editor, WXK_END));
        endX = editor->GetCaret()->GetPosition().x;
      }
      EXPECT_TRUE(testing::PressKey(editor, WXK_HOME));
      if (std::string(c.script) == "Arabic") homeX = editor->GetCaret()->GetPosition().x;
      EXPECT_TRUE(testing::PressKey(editor, c.intoText));
      EXPECT_TRUE(testing::TypeKeys(editor, "X"));
      std::u32string letters = ToCodePoints(c.text);
      letters.insert(FirstCursorStop(c.text), U"X");
      const std::string expected = c.expected.empty() ? FromCodePoints(letters) : c.expected;
      EXPECT_TRUE(testing::WaitFor("X typed after the first cluster",
                                   [&] { return editor->GetValue().utf8_string() == expected; }))
          << editor->GetValue().utf8_string();
      typed.push_back(editor->GetValue().utf8_string());
    }
    testing::Press(d, wxID_OK);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(typed.size(), 3u);
  // Thai: the leading vowel is a cluster of its own, the consonant with its tone mark another; Devanagari: the
  // virama stays with its consonant.
  EXPECT_EQ(typed[0], "\u0E44X\u0E21\u0E48");
  EXPECT_NE(typed[1], "\u0915X\u094D\u0937");
  EXPECT_GT(homeX, endX) << "Home stands at the right end of an Arabic line";
  f.doc.SetModifiedFlag(false);
}

// In a right-to-left paragraph below another, Home stands at the right end of its line and End at the left.
TEST(TextTextPageWindowTest, TheCaretOfALaterRightToLeftParagraphStandsWhereItsTextBegins) {
  const std::string text = "Lot\n\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645";
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page caret below"});
  CLabelObject& object = AddText(f.view.State());
  int homeX = -1, endX = -1;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
      wxTheClipboard->Close();
    }
    EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
    EXPECT_TRUE(testing::WaitFor("the pasted text", [&] { return editor->GetNumberOfLines() == 2; }));
    EXPECT_TRUE(testing::PressKey(editor, WXK_END, wxMOD_CONTROL));
    EXPECT_TRUE(testing::PressKey(editor, WXK_END));
    endX = editor->GetCaret()->GetPosition().x;
    EXPECT_TRUE(testing::PressKey(editor, WXK_HOME));
    homeX = editor->GetCaret()->GetPosition().x;
    EXPECT_GT(editor->GetInsertionPoint(), 3) << "the caret is in the second paragraph";
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  EXPECT_GT(homeX, endX) << "Home stands at the right end of the Arabic line";
  f.doc.SetModifiedFlag(false);
}

// A line of the editor as Pango lays it out alone: its text in the font of its start, in the direction its first
// strong letter gives.
class PangoLine {
 public:
  PangoLine(CFormattedRichEditWindow& editor, wxRichTextParagraph& para, wxRichTextLine& line)
      : m_range(line.GetAbsoluteRange()) {
    m_text = para.GetTextForRange(wxRichTextRange(m_range.GetStart(), m_range.GetEnd())).utf8_string();
    wxRichTextAttr style;
    editor.GetStyle(m_range.GetStart(), style);
    PangoContext* widget = gtk_widget_get_pango_context(GTK_WIDGET(editor.GetHandle()));
    PangoContext* context = pango_font_map_create_context(pango_context_get_font_map(widget));
    pango_cairo_context_set_resolution(context, pango_cairo_context_get_resolution(widget));
    pango_cairo_context_set_font_options(context, pango_cairo_context_get_font_options(widget));
    m_layout = pango_layout_new(context);
    g_object_unref(context);
    pango_layout_set_font_description(m_layout, style.GetFont().GetNativeFontInfo()->description);
    pango_layout_set_auto_dir(m_layout, TRUE);
    pango_layout_set_text(m_layout, m_text.c_str(), int(m_text.size()));
  }
  ~PangoLine() { g_object_unref(m_layout); }
  PangoLine(const PangoLine&) = delete;
  PangoLine& operator=(const PangoLine&) = delete;

  int Width() const {
    int width = 0;
    pango_layout_get_pixel_size(m_layout, &width, nullptr);
    return width;
  }
  // The position in the editor's text where Pango's hit test puts the caret for a point x pixels from the line's
  // left edge.
  long IndexAt(int x) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(m_layout, x * PANGO_SCALE, 0, &index, &trailing);
    const long letters = long(g_utf8_strlen(m_text.c_str(), gssize(m_text.size())));
    return m_range.GetStart() +
           std::min(long(g_utf8_pointer_to_offset(m_text.c_str(), m_text.c_str() + index)) + trailing, letters);
  }
  // x of a point a quarter into the letter from its leading edge, the letter counted from the line's start.
  int IntoLetter(long letter) const {
    PangoRectangle at;
    pango_layout_index_to_pos(m_layout, int(g_utf8_offset_to_pointer(m_text.c_str(), letter) - m_text.c_str()), &at);
    return int(std::lround((at.x + at.width / 4.0) / PANGO_SCALE));
  }
  // Pango's logical extents of the line (ink: the extents of its letters' ink), from its layout's top left.
  PangoRectangle Extents(bool ink = false) const {
    PangoRectangle inked, logical;
    pango_layout_get_pixel_extents(m_layout, &inked, &logical);
    return ink ? inked : logical;
  }
  // The letter drawn at x, from the line's start (Pango's hit without its trailing half).
  long LetterAt(int x) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(m_layout, x * PANGO_SCALE, 0, &index, &trailing);
    return long(g_utf8_pointer_to_offset(m_text.c_str(), m_text.c_str() + index));
  }
  // The word around a letter, in the editor's text: from the word boundary Pango puts at or before it to the next
  // after it.
  std::pair<long, long> WordAround(long letter) const {
    int count = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(m_layout, &count);
    long from = letter, to = letter + 1;
    while (from > 0 && !attrs[from].is_word_start && !attrs[from].is_word_end) --from;
    while (to < count - 1 && !attrs[to].is_word_start && !attrs[to].is_word_end) ++to;
    return {m_range.GetStart() + from, m_range.GetStart() + to};
  }
  // Where Pango draws the letters [from, to) of the editor's text, in pixels from the line's left.
  std::vector<std::pair<double, double>> XRanges(long from, long to) const {
    const char* text = m_text.c_str();
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(
        pango_layout_get_line_readonly(m_layout, 0),
        int(g_utf8_offset_to_pointer(text, from - m_range.GetStart()) - text),
        int(g_utf8_offset_to_pointer(text, to - m_range.GetStart()) - text), &ranges, &count);
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(ranges[2 * i] / double(PANGO_SCALE), ranges[2 * i + 1] / double(PANGO_SCALE));
    g_free(ranges);
    return out;
  }
  long Start() const { return m_range.GetStart(); }
  // The first letter of the line that is a space.
  long FirstSpace() const { return long(ToCodePoints(m_text).find(U' ')); }
  long Letters() const { return long(ToCodePoints(m_text).size()); }

 private:
  wxRichTextRange m_range;
  std::string m_text;
  PangoLayout* m_layout = nullptr;
};

// A click at the screen point puts the editor's caret at want, Pango's index for the point.
void ExpectClickPutsTheCaretAt(CFormattedRichEditWindow& editor, const wxPoint& screen, long want) {
  EXPECT_TRUE(testing::ClickAtPoint(screen));
  EXPECT_TRUE(testing::WaitFor("the caret placed", [&] { return editor.GetInsertionPoint() == want; }))
      << "the caret at " << editor.GetInsertionPoint() << ", Pango's index " << want;
}

// Scrolls the editor so that the line stands at the top of its window, as far as the text reaches: a few lines
// in Nastaliq fill it.
void ScrollToTop(CFormattedRichEditWindow& editor, const wxRichTextLine& line) {
  int ppuX = 0, ppuY = 0;
  editor.GetScrollPixelsPerUnit(&ppuX, &ppuY);
  if (ppuY > 0) editor.Scroll(-1, line.GetAbsolutePosition().y / ppuY);
}

bool FaceInstalled(const char* face) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face) == 0;
  g_free(families);
  return found;
}

// A line of one script for the Text page's editor.
struct Line {
  const char* script;
  std::string text;
  const char* face;  // set on the toolbar; null keeps the text's own
};

// The lines pasted over the editor's text, one paragraph each, a line with a face set to it on the page's toolbar.
template <size_t N>
void PasteLines(CTextTextPageWindow& page, const Line (&lines)[N]) {
  CFormattedRichEditWindow* editor = page.EditorWindow();
  ASSERT_TRUE(testing::FocusOn(editor));
  EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
  std::string all;
  for (const Line& line : lines) all += (all.empty() ? "" : "\n") + line.text;
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(all)));
    wxTheClipboard->Close();
  }
  EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
  ASSERT_TRUE(testing::WaitFor("the pasted lines", [&] { return editor->GetNumberOfLines() == int(N); }));
  long start = 0;
  for (const Line& line : lines) {
    const long end = start + long(ToCodePoints(line.text).size());
    if (line.face) {
      editor->SetSelection(start, end);
      testing::Enter(page.Toolbar()->FaceList(), line.face);
      wxRichTextAttr style;
      ASSERT_TRUE(editor->GetStyle(start, style));
      ASSERT_EQ(style.GetFontFaceName().utf8_string(), line.face) << line.script;
    }
    start = end + 1;
  }
}

// On a 1366 x 768 screen, a click on the Text page puts the caret where Pango's hit test of the drawn line puts it,
// on Arabic, Hebrew and mixed lines in the text's face and on an Urdu line set in Nastaliq on the page's toolbar:
// at a line's right-hand start, between its first two words and near its left end. Clicked at its mirror image each
// point would put the caret elsewhere.
TEST(TextTextPageWindowTest, AClickPutsTheCaretWherePangoHitsTheDrawnLine) {
  const char* const nastaliq = "Noto Nastaliq Urdu";
  const Line lines[] = {
      {"Urdu", "\u06CC\u06C1 \u0627\u06CC\u06A9 \u0645\u062B\u0627\u0644 \u06C1\u06D2", nastaliq},
      {"Arabic", "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u064A\u0627 \u0635\u062F\u064A\u0642", nullptr},
      {"Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D9\u05E7\u05E8", nullptr},
      {"mixed", "\u0645\u0631\u062D\u0628\u0627 Lot 4711 \u05E9\u05DC\u05D5\u05DD", nullptr},
  };
  ASSERT_TRUE(FaceInstalled(nastaliq)) << "the font \"" << nastaliq
                                       << "\" is missing (tools/install-deps installs fonts-noto-core)";
  if (!testing::RunsOnScreenOf(1366, 768)) return;
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page clicks"});
  CLabelObject& text = AddText(f.view.State());
  int clicks = 0;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    EXPECT_TRUE(WorkAreaOf(d).Contains(d.GetScreenRect()))
        << "the sheet lies beyond the screen: " << d.GetScreenRect().width << " x " << d.GetScreenRect().height;
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_NO_FATAL_FAILURE(PasteLines(page, lines));
    testing::Settle(100);
    wxRichTextParagraphLayoutBox& box = editor->GetBuffer();
    const Line* shown = lines;
    for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node;
         node = node->GetNext(), ++shown) {
      auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
      ASSERT_NE(para, nullptr);
      ASSERT_EQ(para->GetLines().size(), 1u) << shown->script;
      wxRichTextLine* line = para->GetLines().front();
      const wxRect at(line->GetAbsolutePosition(), line->GetSize());
      const PangoLine pango(*editor, *para, *line);
      // Its first letter (at the right), its first space, its last letter (at the left).
      for (const long letter : {0L, pango.FirstSpace(), pango.Letters() - 1}) {
        const int x = pango.IntoLetter(letter);
        SCOPED_TRACE(std::string(shown->script) + ", letter " + std::to_string(letter) + " at " + std::to_string(x) +
                     " px from the line's left");
        const long want = pango.IndexAt(x);
        EXPECT_NE(pango.IndexAt(pango.Width() - x), want) << "the point's mirror image is hit alike";
        // Clicked from elsewhere, so that each click moves the caret.
        editor->SetInsertionPoint(want == 0 ? editor->GetLastPosition() : 0);
        ScrollToTop(*editor, *line);
        const wxPoint client = editor->GetPhysicalPoint(wxPoint(at.x + x, at.y + at.height / 2));
        ASSERT_TRUE(wxRect(editor->GetClientSize()).Contains(client)) << "the point is not shown";
        ExpectClickPutsTheCaretAt(*editor, editor->ClientToScreen(client), want);
        ++clicks;
      }
    }
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(clicks, 3 * int(std::size(lines)));
  EXPECT_FALSE(f.doc.IsModified());
  f.doc.SetModifiedFlag(false);
}

// Errors the toolkit logs while it lives (what a user would see in a message box), each line kept.
class LoggedErrors : public wxLog {
 public:
  LoggedErrors() : m_was(wxLog::SetActiveTarget(this)) {}
  ~LoggedErrors() override { wxLog::SetActiveTarget(m_was); }
  std::string said;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Error) said += msg.utf8_string() + "\n";
  }

 private:
  wxLog* m_was;
};

// The selection's colour on the editor's line shows over Pango's place of the selected letters and nowhere else:
// every highlighted column of the editor lies in one of the letters' x ranges, and each range shows some.
::testing::AssertionResult SelectionPaintedOver(CFormattedRichEditWindow& editor, const wxRichTextLine& line,
                                                const PangoLine& pango, long from, long to) {
  const std::vector<std::pair<double, double>> ranges = pango.XRanges(from, to);
  const wxPoint client = editor.ClientToScreen(wxPoint(0, 0)) - editor.GetScreenPosition();
  const wxRect band(editor.GetPhysicalPoint(line.GetAbsolutePosition()) + client, line.GetSize());
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  std::string last;
  const bool ok = testing::WaitFor("the selection painted", [&] {
    const wxImage shot = testing::WindowImage(editor);
    if (!shot.IsOk()) return false;
    std::vector<int> shown(ranges.size(), 0);
    int stray = 0, strayX = -1, strayY = -1;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x) {
        if (std::abs(shot.GetRed(x, y) - highlight.Red()) >= 12 ||
            std::abs(shot.GetGreen(x, y) - highlight.Green()) >= 12 ||
            std::abs(shot.GetBlue(x, y) - highlight.Blue()) >= 12)
          continue;
        bool inside = false;
        for (size_t i = 0; i < ranges.size() && !inside; ++i)
          if (band.Contains(x, y) && x >= band.x + ranges[i].first - 1 && x <= band.x + ranges[i].second + 1) {
            inside = true;
            ++shown[i];
          }
        if (!inside && !stray++) strayX = x, strayY = y;
      }
    last = std::to_string(stray) + " highlighted pixels off the letters (first at " + std::to_string(strayX) + "," +
           std::to_string(strayY) + "), line band x " + std::to_string(band.x) + " y " + std::to_string(band.y) +
           ".." + std::to_string(band.GetBottom()) + "; per range:";
    bool each = !ranges.empty();
    for (size_t i = 0; i < ranges.size(); ++i) {
      last += " [" + std::to_string(band.x + ranges[i].first) + "," + std::to_string(band.x + ranges[i].second) +
              "]=" + std::to_string(shown[i]);
      each = each && shown[i] > 0;
    }
    return stray == 0 && each;
  });
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << last;
}

// The left button pressed at one point and released at another, the pointer moved there step by step; ctrl holds
// Ctrl down throughout. A drag of the selection runs a loop of its own until the drop, so the steps after the
// press come from a timer, which that loop runs too, and go straight to the X server. True once the button is up.
::testing::AssertionResult DragBetween(CFormattedRichEditWindow& editor, wxPoint from, wxPoint to, bool ctrl) {
  if (auto onto = testing::MovePointerOnto(&editor, from); !onto) return onto;
  wxUIActionSimulator sim;
  if (ctrl) sim.KeyDown(WXK_CONTROL);
  testing::LeftReleases releases(&editor);
  const bool onSelection = editor.HasSelection();
  sim.MouseDown();
  auto failed = [&](::testing::AssertionResult why) {
    sim.MouseUp();
    if (ctrl) sim.KeyUp(WXK_CONTROL);
    return why;
  };
  if (onSelection) {
    if (auto pressed = testing::WaitFor("the press on the selection", [&] { return editor.GetPreDrag(); }); !pressed)
      return failed(pressed);
    // The window starts a drag only on a move some time after the press.
    if (auto held = testing::WaitFor("the press held long enough to drag", [&] {
          return (wxDateTime::UNow() - editor.GetDragStartTime()).GetMilliseconds() > 150;
        });
        !held)
      return failed(held);
  } else if (auto pressed = testing::WaitFor("the press", [&] { return editor.GetDragging(); }); !pressed) {
    return failed(pressed);
  }
  std::vector<wxPoint> path;
  const int steps = std::max(4, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 6);
  for (int i = 1; i <= steps; ++i)
    path.push_back(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
  path.push_back(to + wxPoint(1, 0));
  path.push_back(to);
  size_t next = 0;
  bool up = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (next < path.size()) {
      testing::MovePointer(path[next].x, path[next].y);
      ++next;
    } else if (!up) {
      up = testing::ReleaseButton();
    }
  });
  timer.Start(25);
  // A drag of the selection takes the release itself.
  const auto released = testing::WaitFor("the button released over the end", [&] {
    return up && (onSelection ? !editor.GetPreDrag() : releases.count > 0);
  });
  timer.Stop();
  if (ctrl) sim.KeyUp(WXK_CONTROL);
  return released;
}

// On the Text page every mouse gesture takes its place from the line as Pango draws it, on each script: a
// Shift+click and a drag select from where they began to Pango's hit of the point, a double-click selects Pango's
// word, a triple-click the line, and the selection shows over Pango's place of its letters; a selected word
// dragged elsewhere in the line moves there (with Ctrl, a copy goes there), keeping its face, with no error.
TEST(TextTextPageWindowTest, MouseGesturesTakeTheirPlacesFromTheLineAsPangoDrawsIt) {
  const char* const nastaliq = "Noto Nastaliq Urdu";
  const Line lines[] = {
      {"Urdu", "\u06CC\u06C1 \u0627\u06CC\u06A9 \u0645\u062B\u0627\u0644 \u06C1\u06D2", nastaliq},
      {"Arabic", "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u064A\u0627 \u0635\u062F\u064A\u0642", nullptr},
      {"Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D9\u05E7\u05E8", nullptr},
      {"Thai", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A \u0E02\u0E2D\u0E1A\u0E04\u0E38\u0E13", nullptr},
      {"mixed", "\u05E9\u05DC\u05D5\u05DD Lot 4711 \u05E2\u05D5\u05DC\u05DD", nullptr},
      {"Latin", "Lot 4711 batch", nullptr},
      {"Japanese", "\u6771\u4EAC\u30BF\u30EF\u30FC \u5927\u962A\u57CE", nullptr},
  };
  enum class Gesture { ShiftClick, Drag, DoubleClick, TripleClick, DragMove, CtrlDragCopy };
  const std::pair<Gesture, const char*> gestures[] = {
      {Gesture::ShiftClick, "Shift+click"},   {Gesture::Drag, "drag"},
      {Gesture::DoubleClick, "double-click"}, {Gesture::TripleClick, "triple-click"},
      {Gesture::DragMove, "drag-move"},       {Gesture::CtrlDragCopy, "Ctrl+drag copy"},
  };
  ASSERT_TRUE(FaceInstalled(nastaliq)) << "the font \"" << nastaliq
                                       << "\" is missing (tools/install-deps installs fonts-noto-core)";
  if (!testing::RunsOnScreenOf(1366, 768)) return;
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  LoggedErrors errors;
  testing::DesignCanvas f({.title = "text page gestures"});
  CLabelObject& text = AddText(f.view.State());
  int cases = 0;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_NO_FATAL_FAILURE(PasteLines(page, lines));
    const wxString original = editor->GetValue();
    wxUIActionSimulator sim;
    wxRichTextParagraphLayoutBox& box = editor->GetBuffer();
    const Line* shown = lines;
    for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node;
         node = node->GetNext(), ++shown) {
      auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
      ASSERT_NE(para, nullptr);
      ASSERT_EQ(para->GetLines().size(), 1u) << shown->script;
      wxRichTextLine* line = para->GetLines().front();
      const PangoLine pango(*editor, *para, *line);
      wxRichTextAttr face;
      ASSERT_TRUE(editor->GetStyle(pango.Start(), face));
      // Into the first word's second letter, into the next word's second letter, into the last letter.
      const int x1 = pango.IntoLetter(1), x2 = pango.IntoLetter(pango.FirstSpace() + 2),
                x3 = pango.IntoLetter(pango.Letters() - 1);
      auto screen = [&](int x) {
        const wxRect at(line->GetAbsolutePosition(), line->GetSize());
        return editor->ClientToScreen(editor->GetPhysicalPoint(wxPoint(at.x + x, at.y + at.height / 2)));
      };
      const long c1 = pango.IndexAt(x1), c2 = pango.IndexAt(x2);
      const std::pair<long, long> word = pango.WordAround(pango.LetterAt(x2));
      ASSERT_LT(word.first, word.second) << shown->script << ": no word at the second point";
      for (const auto& [gesture, name] : gestures) {
        SCOPED_TRACE(std::string(shown->script) + ", " + name);
        watchdog.timer.Start(20000);  // the sheet stays open for the next case
        ASSERT_EQ(editor->GetValue(), original);
        ScrollToTop(*editor, *line);
        ASSERT_TRUE(wxRect(editor->GetClientSize()).Contains(editor->ScreenToClient(screen(x1))));
        // A press elsewhere first, so that no press of the case before makes one of this a double-click.
        EXPECT_TRUE(testing::ClickAtPoint(screen(x3)));
        editor->SetInsertionPoint(0);
        long wantFrom = 0, wantTo = 0;
        switch (gesture) {
          case Gesture::ShiftClick:
            EXPECT_TRUE(testing::ClickAtPoint(screen(x1)));
            EXPECT_TRUE(testing::WaitFor("the caret placed", [&] { return editor->GetInsertionPoint() == c1; }));
            sim.KeyDown(WXK_SHIFT);
            EXPECT_TRUE(testing::ClickAtPoint(screen(x2)));
            sim.KeyUp(WXK_SHIFT);
            wantFrom = std::min(c1, c2), wantTo = std::max(c1, c2);
            break;
          case Gesture::Drag:
            EXPECT_TRUE(DragBetween(*editor, screen(x2), screen(x1), false));
            wantFrom = std::min(c1, c2), wantTo = std::max(c1, c2);
            break;
          case Gesture::DoubleClick:
            EXPECT_TRUE(testing::ClickAtPoint(screen(x2), true));
            std::tie(wantFrom, wantTo) = word;
            break;
          case Gesture::TripleClick: {
            ASSERT_TRUE(testing::MovePointerOnto(editor, screen(x1)));
            testing::LeftReleases releases(editor);
            for (int i = 0; i < 3; ++i) sim.MouseClick();
            EXPECT_TRUE(testing::WaitFor("three clicks", [&] { return releases.count >= 2; }));
            wantFrom = pango.Start(), wantTo = pango.Start() + pango.Letters();
            break;
          }
          case Gesture::DragMove:
          case Gesture::CtrlDragCopy: {
            const bool copy = gesture == Gesture::CtrlDragCopy;
            editor->SetSelection(word.first, word.second);
            EXPECT_TRUE(DragBetween(*editor, screen(x2), screen(x1), copy));
            const wxString moved = original.Mid(size_t(word.first), size_t(word.second - word.first));
            wxString want = original;
            if (!copy) want.erase(size_t(word.first), size_t(word.second - word.first));
            want.insert(size_t(c1), moved);  // c1 lies before the word
            EXPECT_TRUE(testing::WaitFor("the word " + std::string(copy ? "copied" : "moved"),
                                         [&] { return editor->GetValue() == want; }))
                << "got \"" << editor->GetValue().utf8_string() << "\", want \"" << want.utf8_string() << "\"";
            wxRichTextAttr landed;
            EXPECT_TRUE(editor->GetStyle(c1, landed));
            EXPECT_EQ(landed.GetFontFaceName(), face.GetFontFaceName()) << "the word lost its face";
            EXPECT_EQ(errors.said, "");
            errors.said.clear();
            editor->Undo();
            ASSERT_TRUE(testing::WaitFor("the drop undone", [&] { return editor->GetValue() == original; }));
            ++cases;
            continue;
          }
        }
        long from = 0, to = 0;
        EXPECT_TRUE(testing::WaitFor("the selection Pango gives", [&] {
          editor->GetSelection(&from, &to);
          return from == wantFrom && to == wantTo;
        })) << "selected " << from << ".." << to << " \"" << editor->GetRange(from, to).utf8_string()
            << "\", Pango's " << wantFrom << ".." << wantTo << " \""
            << editor->GetRange(wantFrom, wantTo).utf8_string() << "\"";
        EXPECT_TRUE(SelectionPaintedOver(*editor, *line, pango, wantFrom, wantTo));
        ++cases;
      }
    }
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(cases, int(std::size(lines) * std::size(gestures)));
  EXPECT_EQ(errors.said, "");
  f.doc.SetModifiedFlag(false);
}

// The pixels whose colour differs much between two shots of a window, as a mask of the same size.
std::vector<bool> Changed(const wxImage& before, const wxImage& after) {
  std::vector<bool> changed(size_t(before.GetWidth()) * size_t(before.GetHeight()), false);
  if (!before.IsOk() || !after.IsOk() || before.GetSize() != after.GetSize()) return changed;
  for (int y = 0; y < before.GetHeight(); ++y)
    for (int x = 0; x < before.GetWidth(); ++x)
      changed[size_t(y) * size_t(before.GetWidth()) + size_t(x)] =
          std::abs(before.GetRed(x, y) - after.GetRed(x, y)) + std::abs(before.GetGreen(x, y) - after.GetGreen(x, y)) +
              std::abs(before.GetBlue(x, y) - after.GetBlue(x, y)) >
          192;
  return changed;
}

bool Dark(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 96;
}

// Urdu lines set in Nastaliq through the page's face box, whose letters stand far taller than Latin ones, each
// take a band of the editor of their own: selected one at a time, a line's letters turn to the selection's colour
// inside its own band only, none over the next line; and a click on the lower part of a line's letters puts the
// caret in that line where Pango's hit test puts it. The Latin line below them keeps the height the window gives
// its font.
TEST(TextTextPageWindowTest, NastaliqLinesTakeTheHeightPangoGivesThem) {
  const char* const nastaliq = "Noto Nastaliq Urdu";
  const std::vector<std::string> lines = {
      "\u06CC\u06C1 \u0627\u06CC\u06A9 \u0645\u062B\u0627\u0644 \u06C1\u06D2",
      "\u0645\u06CC\u06BA \u0646\u06D2 \u06A9\u062A\u0627\u0628 \u067E\u0691\u06BE\u06CC",
      "\u0633\u0691\u06A9 \u0644\u0645\u0628\u06CC \u06C1\u06D2",
      "Lot 4711 Batch",
  };
  const size_t urdu = 3;  // the lines before the Latin one
  ASSERT_TRUE(FaceInstalled(nastaliq)) << "the font \"" << nastaliq
                                       << "\" is missing (tools/install-deps installs fonts-noto-core)";
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page nastaliq lines"});
  CLabelObject& text = AddText(f.view.State());
  int clicks = 0;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
    std::string all;
    std::vector<long> starts;
    for (const std::string& line : lines) {
      starts.push_back(long(ToCodePoints(all).size()) + (all.empty() ? 0 : 1));
      all += (all.empty() ? "" : "\n") + line;
    }
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(all)));
      wxTheClipboard->Close();
    }
    EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
    ASSERT_TRUE(
        testing::WaitFor("the pasted lines", [&] { return editor->GetNumberOfLines() == int(std::size(lines)); }));
    auto endOf = [&](size_t i) { return starts[i] + long(ToCodePoints(lines[i]).size()); };
    editor->SetSelection(starts[0], endOf(urdu - 1));
    testing::Enter(page.Toolbar()->FaceList(), nastaliq);
    // Each asked afresh: the style asked with tells the window whether to answer with the paragraph's.
    wxRichTextAttr urduStyle, latinStyle;
    ASSERT_TRUE(editor->GetStyle(starts[0], urduStyle));
    ASSERT_EQ(urduStyle.GetFontFaceName().utf8_string(), nastaliq);
    ASSERT_TRUE(editor->GetStyle(starts[urdu], latinStyle));
    ASSERT_NE(latinStyle.GetFontFaceName().utf8_string(), nastaliq);
    editor->SetInsertionPoint(0);
    ASSERT_TRUE(testing::WindowImage(*editor, "text_text_page_nastaliq.png").IsOk());

    std::vector<wxRichTextParagraph*> paragraphs;
    wxRichTextParagraphLayoutBox& box = editor->GetBuffer();
    for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
      auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
      ASSERT_NE(para, nullptr);
      ASSERT_EQ(para->GetLines().size(), 1u) << "paragraph " << paragraphs.size();
      paragraphs.push_back(para);
    }
    ASSERT_EQ(paragraphs.size(), lines.size());
    auto lineOf = [&](size_t i) { return paragraphs[i]->GetLines().front(); };
    for (size_t i = 0; i < urdu; ++i) {
      const PangoLine pango(*editor, *paragraphs[i], *lineOf(i));
      EXPECT_GE(lineOf(i)->GetSize().y, pango.Extents().height)
          << "Urdu line " << i << " is lower than Pango lays it out";
    }
    {
      // The Latin line is as tall as the window makes a line of its font, and as Pango lays it out.
      wxClientDC dc(editor);
      dc.SetFont(latinStyle.GetFont());
      EXPECT_EQ(lineOf(urdu)->GetSize().y, dc.GetCharHeight());
      const PangoLine pango(*editor, *paragraphs[urdu], *lineOf(urdu));
      EXPECT_EQ(lineOf(urdu)->GetSize().y, pango.Extents().height);
    }

    // The editor shows a few lines: each is scrolled to its top in turn. Its band in the editor's shot is the
    // window's line box, from the client area's corner.
    const wxPoint client = editor->ClientToScreen(wxPoint(0, 0)) - editor->GetScreenPosition();
    auto shownAtTop = [&](size_t i) {
      ScrollToTop(*editor, *lineOf(i));
      return wxRect(editor->GetPhysicalPoint(lineOf(i)->GetAbsolutePosition()) + client, lineOf(i)->GetSize());
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      // The line's letters: what changes when it is selected, the caret standing at its end both times.
      editor->SetInsertionPoint(endOf(i));
      const wxRect band = shownAtTop(i);
      ASSERT_TRUE(wxRect(client, editor->GetClientSize()).Contains(band)) << "the line is not shown whole";
      const wxImage before = testing::WindowImage(*editor);
      editor->SetSelection(starts[i], endOf(i));
      const wxImage after = testing::WindowImage(*editor);
      ASSERT_TRUE(before.IsOk() && after.IsOk());
      ASSERT_EQ(editor->GetPhysicalPoint(lineOf(i)->GetAbsolutePosition()) + client, band.GetPosition())
          << "the editor scrolled";
      const std::vector<bool> changed = Changed(before, after);
      int inside = 0, outside = 0, lowest = -1;
      for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x) {
          if (!changed[size_t(y) * size_t(before.GetWidth()) + size_t(x)]) continue;
          if (Dark(before, x, y)) lowest = std::max(lowest, y);
          if (!band.Contains(x, y))
            ++outside;
          else if (Dark(before, x, y))
            ++inside;
        }
      EXPECT_GT(inside, 0) << "no letters changed in the line's band";
      EXPECT_EQ(outside, 0) << "the line's letters change outside its band, rows " << band.y << ".."
                            << band.GetBottom() << ", down to row " << lowest;
      if (i >= urdu || lowest < 0) continue;

      // A click on the lower part of the letters: a letter's pixel in the bottom quarter of Pango's logical
      // extents, placed by the lowest ink the screen shows.
      const PangoLine pango(*editor, *paragraphs[i], *lineOf(i));
      const PangoRectangle logical = pango.Extents(), ink = pango.Extents(true);
      const int top = lowest + 1 - (ink.y + ink.height) + logical.y;
      wxPoint at(-1, -1);
      for (int y = top + logical.height - 1; y >= top + logical.height * 3 / 4 && at.x < 0; --y)
        for (int x = band.x; x < band.GetRight() && at.x < 0; ++x)
          if (y >= 0 && y < before.GetHeight() && Dark(before, x, y) && Dark(before, x + 1, y) &&
              changed[size_t(y) * size_t(before.GetWidth()) + size_t(x)])
            at = wxPoint(x, y);
      ASSERT_GE(at.x, 0) << "no letter reaches into the bottom quarter of the line";
      const long want = pango.IndexAt(at.x - band.x);
      // Clicked from the other end of the line, so that the click moves the caret.
      editor->SetInsertionPoint(want == starts[i] ? endOf(i) : starts[i]);
      SCOPED_TRACE("a click " + std::to_string(at.y - band.y) + " px below the line's top, Pango's height " +
                   std::to_string(logical.height));
      ASSERT_EQ(editor->GetPhysicalPoint(lineOf(i)->GetAbsolutePosition()) + client, band.GetPosition())
          << "the editor scrolled";
      ExpectClickPutsTheCaretAt(*editor, editor->GetScreenPosition() + at, want);
      ++clicks;
    }
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(clicks, int(urdu));
  EXPECT_FALSE(f.doc.IsModified());
  f.doc.SetModifiedFlag(false);
}

// Cancel on Text Properties that a double-click on the text opened leaves a saved label as it was, unmodified:
// closing it asks nothing. The text stands on the grid, where the click's snap leaves it.
TEST(TextTextPageWindowTest, CancelAfterADoubleClickLeavesTheLabelUnmodified) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page cancel"});
  CLabelObject& text = AddText(f.view.State());
  text.left = 540, text.top = -540;
  text.plainText = "Lot 4711";
  ASSERT_TRUE(f.Repainted());
  f.doc.SetModifiedFlag(false);
  const std::string saved = testing::DescribeObject(text, true);
  // A point of the canvas over the middle of the text's box.
  wxPoint over(-1, -1);
  const wxSize size = f.canvas->GetClientSize();
  for (int y = 0; y < size.y && over.x < 0; y += 2)
    for (int x = 0; x < size.x && over.x < 0; x += 2) {
      const LabelPoint p = f.view.ClientToLabel(x, y);
      if (p.x > text.left + text.width / 2 && p.y < text.top + text.height / 2) over = wxPoint(x, y);
    }
  ASSERT_GE(over.x, 0);
  bool opened = false;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(5, [&](wxDialog& d, CTextTextPageWindow&) {
    opened = true;
    testing::Press(d, wxID_CANCEL);
  })});
  EXPECT_TRUE(testing::ClickAtPoint(f.canvas->ClientToScreen(over), true));
  EXPECT_TRUE(testing::WaitFor("the sheet opened and cancelled", [&] { return script.Finished(); }));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(f.doc.IsModified()) << "Exit would ask \"Save changes?\"";
  EXPECT_EQ(testing::DescribeObject(text, true), saved);
  f.doc.SetModifiedFlag(false);
}

// The stretches of columns of an image that hold ink, left to right; stretches a few pixels apart are one (the
// letters of a joined word), a stretch of a column or two (the caret) is none.
std::vector<std::pair<int, int>> InkedStretches(const wxImage& image, int inset) {
  std::vector<std::pair<int, int>> stretches;
  for (int x = inset; x < image.GetWidth() - inset; ++x) {
    bool ink = false;
    for (int y = inset; y < image.GetHeight() - inset && !ink; ++y)
      ink = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
    if (!ink) continue;
    if (!stretches.empty() && x - stretches.back().second <= 3)
      stretches.back().second = x;
    else
      stretches.emplace_back(x, x);
  }
  std::erase_if(stretches, [](const std::pair<int, int>& s) { return s.second - s.first < 4; });
  return stretches;
}

// A right-to-left line whose first word is bold shows its words in the order the label draws them, as
// pango-view draws the same text: the first word at the right.
TEST(TextTextPageWindowTest, ARightToLeftLineOfTwoStylesShowsItsWordsInTheLabelsOrder) {
  if (std::system("pango-view --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pango-view is not installed";
  const std::string first = "\u0633\u0644\u0633\u0628\u064A\u0644", second = "\u0628\u064A\u062A";
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  const std::string markup = display.temp / "line.txt", drawn = display.temp / "line.png";
  testing::WriteFileBytes(markup, "<b>" + first + "</b> " + second);
  const std::string command = "pango-view -q --margin=0 --dpi=96 --markup --font='Noto Sans Arabic 24' -o '" + drawn +
                              "' '" + markup + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  wxImage reference(wxString::FromUTF8(drawn), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(reference.IsOk());
  const std::vector<std::pair<int, int>> want = InkedStretches(reference, 0);
  ASSERT_EQ(want.size(), 2u) << "pango-view draws two words";

  testing::DesignCanvas f({.title = "text page two styles"});
  CLabelObject& text = AddText(f.view.State());
  std::vector<std::pair<int, int>> got;
  std::string kept;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    CFormattedRichEditWindow* editor = page.EditorWindow();
    ASSERT_TRUE(testing::FocusOn(editor));
    EXPECT_TRUE(testing::PressKey(editor, 'a', wxMOD_CONTROL));
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(first + " " + second)));
      wxTheClipboard->Close();
    }
    EXPECT_TRUE(testing::PressKey(editor, 'v', wxMOD_CONTROL));
    ASSERT_TRUE(testing::WaitFor("the pasted text",
                                 [&] { return editor->GetValue().utf8_string() == first + " " + second; }));
    editor->SelectAll();
    testing::Enter(page.Toolbar()->FaceList(), "Noto Sans Arabic");
    testing::Enter(page.Toolbar()->SizeList(), "24");
    editor->SetSelection(0, long(ToCodePoints(first).size()));
    testing::Toggle(page.Toolbar()->BoldButton());
    editor->SetInsertionPoint(editor->GetLastPosition());
    EXPECT_TRUE(testing::WaitFor("two words on the page", [&] {
      got = InkedStretches(testing::WindowImage(*editor, "text_text_page_two_styles.png"), 4);
      return got.size() == 2;
    }));
    // Selected whole, the line shows its selection across both words.
    ASSERT_TRUE(testing::FocusOn(editor));
    editor->SelectAll();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    EXPECT_TRUE(testing::WaitFor("the selection over both words", [&] {
      const wxImage shot = testing::WindowImage(*editor);
      if (!shot.IsOk() || got.size() != 2) return false;
      int first = -1, last = -1;
      for (int x = 0; x < shot.GetWidth(); ++x)
        for (int y = 0; y < shot.GetHeight(); ++y)
          if (std::abs(shot.GetRed(x, y) - highlight.Red()) < 12 &&
              std::abs(shot.GetGreen(x, y) - highlight.Green()) < 12 &&
              std::abs(shot.GetBlue(x, y) - highlight.Blue()) < 12) {
            if (first < 0) first = x;
            last = x;
            break;
          }
      return first >= 0 && first <= got[0].first + 2 && last >= got[1].second - 2;
    }));
    kept = editor->GetRTF();
    testing::Press(d, wxID_OK);
  })});
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_NE(kept.find("\\b"), std::string::npos) << kept;
  ASSERT_EQ(got.size(), 2u);
  auto width = [](const std::pair<int, int>& s) { return s.second - s.first + 1; };
  // The bold word of six letters is the wider; pango-view puts it at the right, and so must the page.
  EXPECT_GT(width(want[1]), width(want[0]));
  EXPECT_GT(width(got[1]), width(got[0])) << "the bold first word stands at the right of the plain one";
  EXPECT_NEAR(width(got[1]), width(want[1]), width(want[1]) / 8);
  EXPECT_NEAR(width(got[0]), width(want[0]), width(want[0]) / 8);
  EXPECT_NEAR(got[1].first - got[0].second, want[1].first - want[0].second, 4) << "the space between the words";
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
