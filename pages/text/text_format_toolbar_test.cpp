/*
 * Checks that the toolbar keeps the rich-text editor, the label object and its own controls in
 * step. A test typically loads RTF, opens the toolbar on the fixture's shared object, editor and
 * font lists, puts a control into the state a click or a typed value would leave, and calls the
 * handler directly. Results are read back from the editor's formats, the object's fields and the
 * controls. Sizes come in three units: half-points in RTF, twips (a twentieth of a point) in the
 * editor, whole points in the object and the size list. Loops reuse the one fixture object, so
 * what a case changes in it must be reset before the next.
 */
#include "pages/text/text_format_toolbar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_types.h"
#include "model/special_text.h"
#include "pages/text/symbol_dlg.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "print/native/thermal_printer_tables.h"
#include "render/richtext/formatted_rich_edit.h"

namespace zt {
namespace {

using Toolbar = CTextFormatToolbar;

// "Hello World" in Arial 16 pt, with an optional group of control words over its first character.
std::string Rtf(const std::string& firstCharacter = "", const std::string& body = "ello World") {
  // "H" sits in its own group, so control words passed for it end at the closing brace and do not
  // reach the body. The added space ends the last control word; without it "\b" and "H" would read
  // as one word, "\bH". The size \fs32 is in half-points: 16 pt, which the editor reports as 320
  // twips.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\\pard\\f0\\fs32 {" +
         (firstCharacter.empty() ? "" : firstCharacter + " ") + "H}" + body + "\\par}";
}

// Owns everything the toolbar works on. The toolbar receives only pointers to these members, so a
// test declares its Toolbar as a local, which is destroyed before them, and may still change a
// list up to the moment it calls Open.
class TextFormatToolbarTest : public ::testing::Test {
 public:
  void SetUp() override {
    // These three sizes make "Resident" a face with a fixed size list. They are found for printer
    // class 1, the default in Open; with class 4 the same face gets the full list.
    tables.AddResidentFontEntry(1, 1, "Resident", 10, -1);
    tables.AddResidentFontEntry(1, 1, "Resident", 14, -1);
    tables.AddResidentFontEntry(1, 1, "Resident", 24, -1);
    editor.SetRTF(Rtf());
  }

  // Sets up the toolbar in the order the tests rely on: context, hook and linked check box first,
  // then Toolbar::Open. A test that wants printer fonts from the start sets object.usePrinterFont
  // before calling this, since the check box is copied from it here.
  void Open(Toolbar& toolbar, int32_t printerClass = 1) {
    toolbar.SetContext({.object = &object,
                        .editor = &editor,
                        .screenFonts = &screenFonts,
                        .screenCharsets = &screenCharsets,
                        .screenPitch = &screenPitch,
                        .printerFonts = &printerFonts,
                        .printerPitch = &printerPitch,
                        .tables = &tables,
                        .printerClass = printerClass});
    toolbar.hooks.refreshPreview = [this] { ++previews; };
    toolbar.whiteOnBlack = &whiteOnBlack;
    toolbar.usePrinterFonts.checked = object.usePrinterFont != 0;
    toolbar.Open();
  }

  // The format of the characters [start, end) of the editor; the selection is put back.
  RichCharFormatMasked FormatOf(int start, int end) {
    // The format can only be asked of the current selection, so the selection is moved and then
    // put back; an end of -1 reaches to the end of the text. In the result a mask bit is set only
    // where the attribute is the same over the whole range, so mixed text shows up as a missing
    // bit, not as a value.
    RichTextBuffer& buffer = editor.Buffer();
    const int s = buffer.GetSelStart(), e = buffer.GetSelEnd();
    buffer.SetSel(start, end);
    RichCharFormatMasked format = buffer.GetSelectionFormat(0xFFFFFFFF);
    buffer.SetSel(s, e);
    return format;
  }

  void SwitchPrinterFonts(Toolbar& toolbar, bool on) {
    // The box is changed before the handler runs because the handler reads the new state from it,
    // as after a real click.
    toolbar.usePrinterFonts.checked = on;
    toolbar.OnUsePrinterFonts();
  }

  void ChooseFace(Toolbar& toolbar, const std::string& face) {
    for (size_t i = 0; i < toolbar.fontFace.items.size(); ++i)
      if (toolbar.fontFace.items[i] == face) toolbar.fontFace.Select(int(i));
    // A face missing from the list leaves the old text in place and fails here. ASSERT leaves only
    // this helper, so the handler is not called but the calling test goes on.
    ASSERT_EQ(toolbar.fontFace.text, face);
    toolbar.OnSelChangeFontFace();
  }

  CLabelObject object;
  CFormattedRichEdit editor;
  CThermalPrinterTables tables;
  // This list and the next two run in parallel: entry i of each describes the same face. The
  // printer lists below are paired the same way, so a test that adds a face must add its pitch
  // too.
  std::vector<std::string> screenFonts = {"Arial", "Courier New", "Times New Roman", "Symbol"};
  std::vector<uint8_t> screenCharsets = {0, 0, 0, 2};
  // Courier New and "Font B" share the value 49, and no other face in the fixture has it, which
  // makes the match between the two families unambiguous.
  std::vector<uint8_t> screenPitch = {34, 49, 18, 18};
  std::vector<std::string> printerFonts = {"Font A", "Font B", "Resident"};
  std::vector<uint8_t> printerPitch = {34, 49, 34};
  // This box lives outside the toolbar and is reached through a pointer, yet the toolbar clears,
  // disables and enables it as printer fonts go on and off.
  PageCheck whiteOnBlack;
  int previews = 0;
};

TEST_F(TextFormatToolbarTest, StoredWeightFollowsTheFirstCharacter) {
  struct Case {
    std::string first, body;
    int32_t weight;
    uint8_t italic, underline;
  };
  // Only "H" counts. In the third case the body switches bold off and the weight is still 800; in
  // the fourth the whole body is bold and the weight stays 600, the value for text that is not
  // bold.
  const Case cases[] = {
      {"\\b", "ello World", 800, 0, 0},  {"", "ello World", 600, 0, 0},        {"\\b\\i", "\\b0 ello", 800, 1, 0},
      {"", "\\b ello World", 600, 0, 0}, {"\\i\\ul", "ello World", 600, 1, 1},
  };
  for (const Case& c : cases) {
    editor.SetRTF(Rtf(c.first, c.body));
    // The static form needs only an editor and an object, so no toolbar is opened here.
    Toolbar::SaveFontToObject(editor, object);
    EXPECT_EQ(object.textFont.weight, c.weight) << c.first << c.body;
    EXPECT_EQ(object.textFont.italic, c.italic) << c.first << c.body;
    EXPECT_EQ(object.textFont.underline, c.underline) << c.first << c.body;
    EXPECT_EQ(object.textFont.GetFaceName(), "Arial");
    EXPECT_EQ(object.textFont.height, 16);
  }
}

// The two paragraphs differ in alignment, centred then right, so the single stored alignment shows
// which one it came from.
TEST_F(TextFormatToolbarTest, SavedFontCarriesColourAlignmentAndBothPlainTexts) {
  editor.SetRTF(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\pard\\qc\\f0\\fs21\\cf1 Lot\\par\\pard\\qr 42\\par}");
  Toolbar::SaveFontToObject(editor, object);
  EXPECT_EQ(object.textFont.height, 10);  // 210 twips, truncated
  // The object keeps the colour as ARGB with full alpha, so red is 0xFFFF0000. The editor's colour
  // references hold red in the low byte instead, 0x0000FF.
  EXPECT_EQ(object.textColor.argb, 0xFFFF0000u);
  // The first paragraph decides: centred is stored as 1. The editor numbers alignments differently
  // and calls centred 3.
  EXPECT_EQ(object.textFontOption, 1);
  // A paragraph break becomes CR LF, and the \par that ends the last paragraph adds none.
  EXPECT_EQ(object.plainText, "Lot\r\n42");
  EXPECT_EQ(object.wideText, "Lot\r\n42");
  // The editor's selection is left alone.
  EXPECT_EQ(editor.Buffer().GetSelStart(), 0);
  EXPECT_EQ(editor.Buffer().GetSelEnd(), 0);
}

// A face longer than the font record holds is kept whole, for the page to refuse, never cut.
TEST_F(TextFormatToolbarTest, LongPrinterFaceIsKeptWholeNotCut) {
  const std::string longFace = "Resident Font With A Long Name 1";
  // Pins the name to the first length that no longer fits: the font record has 32 places and one
  // goes to the terminator. A shorter name put here by a later edit would make the test prove
  // nothing.
  ASSERT_EQ(longFace.size(), 32u);
  printerFonts.push_back(longFace);
  printerPitch.push_back(34);
  object.usePrinterFont = 1;
  Toolbar toolbar;
  Open(toolbar);
  ChooseFace(toolbar, longFace);
  toolbar.SaveFontToObject();
  EXPECT_EQ(object.textFont.GetFaceName(), longFace);
  // FaceNameDoesNotFit answers with a message, so a non-empty string means the name was refused.
  EXPECT_NE(LogFont::FaceNameDoesNotFit(object.textFont.GetFaceName()), "");
}

// The toolbar remembers one face for screen fonts and one for printer fonts, and each switch
// brings back the face last used in the family being entered.
TEST_F(TextFormatToolbarTest, PrinterFontsOffAndOnReturnEachFamilysFace) {
  // Both the first character and the body are set to Courier New bold. With a uniform text the
  // controls have one face and one weight to show.
  editor.SetRTF(Rtf("\\f1\\b", "\\f1\\b ello"));
  Toolbar toolbar;
  Open(toolbar);
  EXPECT_EQ(toolbar.fontFace.text, "Courier New");
  EXPECT_TRUE(toolbar.bold.checked);

  // No printer face yet: the first with the screen face's pitch and family, over the whole text, plain.
  SwitchPrinterFonts(toolbar, true);
  EXPECT_EQ(object.usePrinterFont, 1);
  EXPECT_EQ(toolbar.fontFace.items, printerFonts);
  // Courier New has pitch 49 and printerPitch is {34, 49, 34}, so the match is entry 1, "Font B",
  // and not simply the first entry.
  EXPECT_EQ(toolbar.fontFace.text, "Font B");
  RichCharFormatMasked all = FormatOf(0, -1);
  EXPECT_EQ(all.faceName, "Font B");
  // The mask bit with the effect bit clear means that no character is bold. Without the mask
  // check, a half-bold text would pass the next line as well.
  EXPECT_TRUE(all.mask & kCfmBold);
  EXPECT_FALSE(all.effects & kCfeBold);
  EXPECT_EQ(all.pitchAndFamily, 49);
  EXPECT_FALSE(toolbar.bold.enabled);
  EXPECT_FALSE(toolbar.symbol.enabled);
  EXPECT_FALSE(toolbar.textColour.enabled);

  // "Font A" is chosen because the pitch match would give "Font B". When printer fonts come back
  // on below, "Font A" can only come from the remembered face.
  ChooseFace(toolbar, "Font A");
  SwitchPrinterFonts(toolbar, false);
  EXPECT_EQ(toolbar.fontFace.items, screenFonts);
  EXPECT_EQ(toolbar.fontFace.text, "Courier New");
  EXPECT_EQ(FormatOf(0, -1).faceName, "Courier New");
  EXPECT_TRUE(toolbar.bold.enabled);
  EXPECT_TRUE(whiteOnBlack.enabled);

  SwitchPrinterFonts(toolbar, true);
  EXPECT_EQ(toolbar.fontFace.text, "Font A");
  EXPECT_EQ(FormatOf(0, -1).faceName, "Font A");
  SwitchPrinterFonts(toolbar, false);
  EXPECT_EQ(toolbar.fontFace.text, "Courier New");
}

TEST_F(TextFormatToolbarTest, FirstPrinterFaceAndArialStandInForUnlistedFaces) {
  struct Case {
    std::vector<uint8_t> printerPitch;
    std::string screenFace;
    std::string printerFace, backToScreen;
  };
  // In order: 34 is found at entry 0; 49 is found at entry 2, "Resident"; 49 is found nowhere, so
  // the first printer face is used; and a face outside the screen list has no pitch to match, so
  // it also gets the first, then returns as Arial.
  const Case cases[] = {
      {{34, 49, 34}, "Arial", "Font A", "Arial"},
      {{18, 18, 49}, "Courier New", "Resident", "Courier New"},
      {{18, 18, 18}, "Courier New", "Font A", "Courier New"},
      {{18, 18, 18}, "Gone Face", "Font A", "Arial"},
  };
  for (const Case& c : cases) {
    printerPitch = c.printerPitch;
    editor.SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss " + c.screenFace + ";}}\\pard\\f0\\fs24 Hi\\par}");
    // The previous round ends with printer fonts on. Without this reset the toolbar would open in
    // printer mode and have no screen face to start from.
    object.usePrinterFont = 0;
    Toolbar toolbar;
    Open(toolbar);
    SwitchPrinterFonts(toolbar, true);
    EXPECT_EQ(toolbar.fontFace.text, c.printerFace) << c.screenFace;
    SwitchPrinterFonts(toolbar, false);
    EXPECT_EQ(toolbar.fontFace.text, c.backToScreen) << c.screenFace;
    EXPECT_EQ(FormatOf(0, -1).faceName, c.backToScreen);
    // A face the printer no longer lists gives way to its first.
    toolbar.m_printerFace = "Unplugged";
    SwitchPrinterFonts(toolbar, true);
    EXPECT_EQ(toolbar.fontFace.text, "Font A") << c.screenFace;
  }
}

// With an empty printer list the face list holds a single placeholder entry, which must never
// reach the text as a face name.
TEST_F(TextFormatToolbarTest, NoPrinterFontsGivesTheNoteAndThePlaceholder) {
  CRecordingMessages messages;
  // Messages go to the recorder while this object lives, so the note can be counted instead of
  // stopping the test in a message box.
  ScopedUserMessages scope(messages);
  printerFonts.clear();
  printerPitch.clear();
  // Checked beforehand so that the switch to printer fonts has something to clear.
  whiteOnBlack.checked = true;
  Toolbar toolbar;
  Open(toolbar);
  SwitchPrinterFonts(toolbar, true);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No Printer Fonts Detected For Default Printer");
  EXPECT_EQ(messages.shown[0].title, "Note");
  EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(toolbar.fontFace.items, std::vector<std::string>{Toolbar::kNoPrinterFonts});
  EXPECT_EQ(toolbar.fontFace.text, Toolbar::kNoPrinterFonts);
  EXPECT_FALSE(whiteOnBlack.checked);
  EXPECT_FALSE(whiteOnBlack.enabled);
  // The placeholder is no face: choosing it changes nothing.
  toolbar.OnSelChangeFontFace();
  EXPECT_EQ(FormatOf(0, -1).faceName, "Arial");

  // Once a printer face is remembered the note is not repeated.
  toolbar.m_printerFace = "Font A";
  SwitchPrinterFonts(toolbar, false);
  SwitchPrinterFonts(toolbar, true);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(toolbar.fontFace.text, Toolbar::kNoPrinterFonts);
}

TEST_F(TextFormatToolbarTest, ResidentSizesFitTheAskedSize) {
  struct Case {
    std::string asked;
    std::string shown;
    int32_t twips;
  };
  // The list is 10, 14, 24. 12 lies as near to 10 as to 14 and goes up to 14, or 280 twips; 30 is
  // above the list and takes the last size; 5 is below it and takes the first, as does text that
  // is no number. 14 is listed, so nothing is refitted and the text keeps its 320 twips.
  const Case cases[] = {
      {"12", "14", 280}, {"30", "24", 480}, {"14", "14", 320}, {"5", "10", 200}, {"none", "10", 200},
  };
  for (const Case& c : cases) {
    editor.SetRTF(Rtf());
    object.usePrinterFont = 1;
    Toolbar toolbar;
    Open(toolbar);
    // No selection plus a text is how a size typed into the box looks. It has to be set after
    // Open, which fills the controls, and before the face is chosen, since that handler does the
    // fitting.
    toolbar.fontSize.selection = -1;
    toolbar.fontSize.text = c.asked;
    ChooseFace(toolbar, "Resident");
    EXPECT_EQ(toolbar.fontSize.items, (std::vector<std::string>{"10", "14", "24"})) << c.asked;
    EXPECT_EQ(toolbar.fontSize.text, c.shown) << c.asked;
    // An exact size keeps the text's own (16 pt here); a fitted one is applied with the face.
    const RichCharFormatMasked all = FormatOf(0, -1);
    EXPECT_EQ(all.faceName, "Resident") << c.asked;
    EXPECT_EQ(all.height, c.twips) << c.asked;
  }
}

TEST_F(TextFormatToolbarTest, SizeListIsFourToNinetySixUnlessResident) {
  struct Case {
    int32_t printerClass, usePrinterFont;
    std::string face;
    size_t count;
  };
  // The short list needs all three: a printer class with table entries, printer fonts in use and a
  // face with resident sizes. Each later case takes one of them away and gets 4 to 96, which is 93
  // entries.
  const Case cases[] = {{1, 1, "Resident", 3}, {4, 1, "Resident", 93}, {1, 0, "Resident", 93}, {1, 1, "Font A", 93}};
  for (const Case& c : cases) {
    object.usePrinterFont = c.usePrinterFont;
    Toolbar toolbar;
    Open(toolbar, c.printerClass);
    toolbar.FillFontSizeList(c.face);
    EXPECT_EQ(toolbar.fontSize.items.size(), c.count) << c.printerClass << c.usePrinterFont << c.face;
    if (c.count == 93) {
      EXPECT_EQ(toolbar.fontSize.items.back(), "96");
    }
  }
}

// For these kinds of text a command ignores the partial selection, formats every character and
// leaves the caret at the end of the text.
TEST_F(TextFormatToolbarTest, FaceAndSizeOnCircularOrCurrencyTextApplyToAllWithTheCaretAtTheEnd) {
  struct Case {
    const char* name;
    std::function<void(CLabelObject&)> kind;
    // The fixture is passed along with the toolbar because choosing a face goes through its
    // ChooseFace helper.
    std::function<void(TextFormatToolbarTest&, Toolbar&)> command;
    std::function<void(const RichCharFormatMasked&)> check;
  };
  const Case cases[] = {
      {"circular face", [](CLabelObject& o) { o.textFitMode = 2; },
       [](TextFormatToolbarTest& t, Toolbar& b) { t.ChooseFace(b, "Times New Roman"); },
       [](const RichCharFormatMasked& f) { EXPECT_EQ(f.faceName, "Times New Roman"); }},
      {"circular size", [](CLabelObject& o) { o.textFitMode = 2; },
       [](TextFormatToolbarTest&, Toolbar& b) {
         // The list starts at 4, so entry 20 is 24 pt, which the check below expects as 480 twips.
         b.fontSize.Select(20);  // "24"
         b.OnSelChangeFontSize();
       },
       [](const RichCharFormatMasked& f) { EXPECT_EQ(f.height, 480); }},
      {"currency bold", [](CLabelObject& o) { o.textVariant = 1; },
       [](TextFormatToolbarTest&, Toolbar& b) { b.OnBold(); },
       [](const RichCharFormatMasked& f) { EXPECT_TRUE(f.effects & kCfeBold); }},
      {"currency size", [](CLabelObject& o) { o.textVariant = 1; },
       [](TextFormatToolbarTest&, Toolbar& b) {
         // A typed size takes the same path as a listed one: 30 pt becomes 600 twips.
         b.fontSize.selection = -1;
         b.fontSize.text = "30";
         b.OnSelChangeFontSize();
       },
       [](const RichCharFormatMasked& f) { EXPECT_EQ(f.height, 600); }},
  };
  for (const Case& c : cases) {
    // Both fields go back to ordinary text before the case sets its own, or the circular cases
    // would still be in force when the currency cases run.
    object.textFitMode = 1;
    object.textVariant = 0;
    c.kind(object);
    editor.SetRTF(Rtf());
    Toolbar toolbar;
    Open(toolbar);
    // Selects only "lo", so formatting that stopped at the selection would leave the text mixed.
    editor.Buffer().SetSel(3, 5);
    c.command(*this, toolbar);
    const int length = editor.Buffer().GetTextLength();
    EXPECT_EQ(editor.Buffer().GetSelStart(), length) << c.name;
    EXPECT_EQ(editor.Buffer().GetSelEnd(), length) << c.name;
    const RichCharFormatMasked all = FormatOf(0, length);
    // All three mask bits must be set, meaning face, size and weight are each uniform from the
    // first character to the last. The value check that follows relies on this.
    EXPECT_EQ(all.mask & (kCfmFace | kCfmSize | kCfmBold), kCfmFace | kCfmSize | kCfmBold) << c.name;
    c.check(all);
  }
}

// With printer fonts a face change spreads over the whole text and leaves it all selected, whereas
// circular and currency text end with just a caret.
TEST_F(TextFormatToolbarTest, PrinterFontsKeepTheWholeTextSelectedAfterAFaceChange) {
  object.usePrinterFont = 1;
  Toolbar toolbar;
  Open(toolbar);
  editor.Buffer().SetSel(2, 3);
  ChooseFace(toolbar, "Font B");
  EXPECT_EQ(editor.Buffer().GetSelStart(), 0);
  EXPECT_EQ(editor.Buffer().GetSelEnd(), editor.Buffer().GetTextLength());
  EXPECT_EQ(FormatOf(0, -1).faceName, "Font B");
  EXPECT_EQ(FormatOf(0, -1).pitchAndFamily, 49);
}

// Each toolbar command on "ello" (a selection) and at the caret (the next typed character).
TEST_F(TextFormatToolbarTest, CommandsFormatTheSelectionOrTheNextTypedCharacter) {
  struct Case {
    const char* name;
    std::function<void(Toolbar&)> command;
    std::function<bool(const RichCharFormatMasked&)> formatted;
  };
  // Each predicate must be false for the starting text, Arial 16 pt and plain, because it is also
  // used to prove that the neighbouring characters were left alone.
  const Case cases[] = {
      {"bold", [](Toolbar& b) { b.OnBold(); }, [](const RichCharFormatMasked& f) { return f.effects & kCfeBold; }},
      {"italic", [](Toolbar& b) { b.OnItalic(); },
       [](const RichCharFormatMasked& f) { return f.effects & kCfeItalic; }},
      {"underline", [](Toolbar& b) { b.OnUnderline(); },
       [](const RichCharFormatMasked& f) { return f.effects & kCfeUnderline; }},
      {"size",
       [](Toolbar& b) {
         b.fontSize.Select(20);
         b.OnSelChangeFontSize();
       },
       [](const RichCharFormatMasked& f) { return f.height == 480; }},
      {"face",
       [](Toolbar& b) {
         // Entry 1 of screenFonts is Courier New.
         b.fontFace.Select(1);
         b.OnSelChangeFontFace();
       },
       [](const RichCharFormatMasked& f) { return f.faceName == "Courier New"; }},
      {"colour",
       [](Toolbar& b) {
         // A colour reference with red in the low byte. The check also wants the automatic colour
         // switched off, since that flag would override the value.
         b.textColour.colorRef = 0x0000FF;
         b.OnTextColour();
       },
       [](const RichCharFormatMasked& f) { return !(f.effects & kCfeAutoColor) && f.textColor == 0x0000FF; }},
  };
  for (const Case& c : cases) {
    editor.SetRTF(Rtf());
    Toolbar toolbar;
    Open(toolbar);
    // Cleared after Open so that the count below belongs to the command alone: one command, one
    // refresh.
    previews = 0;
    editor.Buffer().SetSel(1, 5);
    c.command(toolbar);
    // Characters 1 to 5 are "ello"; the "H" before them and the space after them must keep their
    // format.
    EXPECT_TRUE(c.formatted(FormatOf(1, 5))) << c.name;
    EXPECT_FALSE(c.formatted(FormatOf(0, 1))) << c.name;
    EXPECT_FALSE(c.formatted(FormatOf(5, 6))) << c.name;
    EXPECT_EQ(previews, 1) << c.name;

    editor.SetRTF(Rtf());
    // The first half left an effect button pressed, and its handler toggles. Opening again on the
    // fresh text brings the controls back to it, so the command switches the effect on, not off.
    Open(toolbar);
    editor.Buffer().SetSel(2, 2);
    c.command(toolbar);
    // With only a caret there is nothing to format yet, so the command has to last until the next
    // character. The "x" lands at 2 to 3 and is the only one to take the format.
    editor.Buffer().ReplaceSel("x");
    EXPECT_TRUE(c.formatted(FormatOf(2, 3))) << c.name;
    EXPECT_FALSE(c.formatted(FormatOf(1, 2))) << c.name;
    EXPECT_FALSE(c.formatted(FormatOf(3, 4))) << c.name;
  }
}

TEST_F(TextFormatToolbarTest, EffectButtonsToggleTheirPressedState) {
  Toolbar toolbar;
  Open(toolbar);
  editor.Buffer().SetSel(0, 5);
  // The handler flips the pressed state itself, so the test does not set bold.checked first as it
  // does for the printer fonts box.
  toolbar.OnBold();
  EXPECT_TRUE(toolbar.bold.checked);
  toolbar.OnBold();
  EXPECT_FALSE(toolbar.bold.checked);
  EXPECT_FALSE(FormatOf(0, 5).effects & kCfeBold);
}

TEST_F(TextFormatToolbarTest, AlignmentButtonsPressOneAndSetTheParagraphs) {
  editor.SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 One\\par Two\\par Three\\par}");
  Toolbar toolbar;
  Open(toolbar);
  struct Case {
    std::function<void(Toolbar&)> command;
    int alignment;
    bool left, centre, right;
  };
  // The editor numbers left 1, right 2 and centred 3. Left comes last, when the paragraphs are
  // right-aligned, so it has something to change.
  const Case cases[] = {{[](Toolbar& b) { b.OnAlignCentre(); }, 3, false, true, false},
                        {[](Toolbar& b) { b.OnAlignRight(); }, 2, false, false, true},
                        {[](Toolbar& b) { b.OnAlignLeft(); }, 1, true, false, false}};
  for (const Case& c : cases) {
    // Positions 2 to 6 run from the "e" of "One" into "Two". Touching a part of a paragraph is
    // enough to align all of it, while position 9, inside "Three", stays left.
    editor.Buffer().SetSel(2, 6);  // "One" and "Two"
    c.command(toolbar);
    EXPECT_EQ(toolbar.alignLeft.checked, c.left);
    EXPECT_EQ(toolbar.alignCentre.checked, c.centre);
    EXPECT_EQ(toolbar.alignRight.checked, c.right);
    EXPECT_EQ(editor.Buffer().GetParagraphAlignment(), c.alignment);
    editor.Buffer().SetSel(9, 9);
    EXPECT_EQ(editor.Buffer().GetParagraphAlignment(), 1);
  }
}

// "Ab" is Arial 24 pt, bold and italic; "cd" is in a face and a size that the lists do not hold.
// Such values appear as text with no entry selected.
TEST_F(TextFormatToolbarTest, ControlsFollowTheSelection) {
  editor.SetRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Odd Face;}}\\pard\\qr\\f0\\fs48 {\\b\\i Ab}{\\f1\\fs200 cd}\\par}");
  Toolbar toolbar;
  Open(toolbar);
  struct Case {
    int start, end;
    bool bold;
    std::string face, size;
    int faceSelection;
  };
  const Case cases[] = {
      {0, 2, true, "Arial", "24", 0},
      {0, 4, false, "", "", -1},  // mixed: the lists keep what they showed
      {2, 4, false, "Odd Face", "100", -1},
  };
  for (const Case& c : cases) {
    // Emptied before each case, so a blank list for the mixed selection shows that the update did
    // not write to it. The effect buttons differ: mixed text releases them.
    toolbar.fontFace.Select(-1);
    toolbar.fontSize.Select(-1);
    editor.Buffer().SetSel(c.start, c.end);
    toolbar.UpdateFormatControls();
    EXPECT_EQ(toolbar.bold.checked, c.bold) << c.start << c.end;
    EXPECT_EQ(toolbar.italic.checked, c.bold) << c.start << c.end;
    EXPECT_TRUE(toolbar.alignRight.checked);
    EXPECT_FALSE(toolbar.alignLeft.checked);
    EXPECT_EQ(toolbar.fontFace.text, c.face) << c.start << c.end;
    EXPECT_EQ(toolbar.fontFace.selection, c.faceSelection) << c.start << c.end;
    EXPECT_EQ(toolbar.fontSize.text, c.size) << c.start << c.end;
  }
  // A face missing from the screen list is still remembered, and the mixed selection in between
  // does not wipe it.
  EXPECT_EQ(toolbar.m_screenFace, "Odd Face");
}

TEST_F(TextFormatToolbarTest, MicrAndCmc7TextLeaveTheControlsAlone) {
  for (int32_t flag : {kSpecialTextMicr, kSpecialTextCmc7}) {
    object.specialTextOption = flag;
    // The text starts bold, so a toolbar that did read it would show a pressed button and "Arial".
    editor.SetRTF(Rtf("\\b"));
    Toolbar toolbar;
    Open(toolbar);
    EXPECT_FALSE(toolbar.bold.checked);
    EXPECT_EQ(toolbar.fontFace.text, "");
  }
}

// The font of the first character is read from one editor and laid over the whole text of another.
// Effects the source lacks are switched off in the target, not just left as they were.
TEST_F(TextFormatToolbarTest, BoldNonUnderlinedFontTravelsToTheOtherText) {
  CFormattedRichEdit other;
  struct Case {
    std::string from, to;
    bool bold, underline;
  };
  const Case cases[] = {{"\\b", "\\ul", true, false}, {"\\ul", "\\b", false, true}};
  for (const Case& c : cases) {
    editor.SetRTF(Rtf(c.from));
    other.SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\pard\\f0\\fs20" + c.to + " <TextObject>\\par}");
    const LogFont font = Toolbar::GetLeadingFont(editor);
    Toolbar::ApplyFontToAll(other, font);
    other.Buffer().SetSel(0, -1);
    const RichCharFormatMasked all = other.GetSelectionFormat(0xFFFFFFFF);
    EXPECT_EQ(bool(all.effects & kCfeBold), c.bold) << c.from;
    EXPECT_EQ(bool(all.effects & kCfeUnderline), c.underline) << c.from;
    EXPECT_EQ(all.faceName, "Arial");
    EXPECT_EQ(all.height, 320);
    // And back again.
    Toolbar::ApplyFontToAll(editor, Toolbar::GetLeadingFont(other));
    Toolbar::SaveFontToObject(editor, object);
    EXPECT_EQ(object.textFont.weight, c.bold ? 800 : 600);
    EXPECT_EQ(object.textFont.underline, c.underline ? 1 : 0);
  }
}

TEST_F(TextFormatToolbarTest, SymbolInsertsTheChosenCharacterAndTypingContinuesInTheOldFormat) {
  struct Case {
    std::string font;
    int row, column;
    std::string character;
    uint8_t charset;
  };
  // The grid has 16 columns and counts from 0, so row 4, column 1 is code 4 * 16 + 1 = 65, "A",
  // and column 2 is 66, "B".
  const Case cases[] = {{"Courier New", 4, 1, "A", 0}, {"Symbol", 4, 2, "B", 2}};
  for (const Case& c : cases) {
    editor.SetRTF(Rtf("\\b"));
    Toolbar toolbar;
    Open(toolbar);
    object.specialTextType = 0;
    // Starts at a value the test does not expect, so the 0 checked below must have come from the
    // dialog.
    int32_t ocrKind = -1;
    // While the runner lives, its function takes the place of the modal dialog and plays the user:
    // it starts the dialog, picks font and cell, and returns what OnOK says.
    CScopedDialogRunner<CSymbolDlg> runner([&](CSymbolDlg& dlg) {
      dlg.OnInitDialog();
      ocrKind = dlg.m_ocrKind;
      for (size_t i = 0; i < dlg.m_fontItems.size(); ++i)
        if (dlg.m_fontItems[i] == c.font) dlg.m_fontSelection = int32_t(i);
      dlg.m_selectedRow = c.row;
      dlg.m_selectedColumn = c.column;
      return dlg.OnOK();
    });
    // The symbol replaces "el" and takes position 1, so the caret belongs at 2. Typing "z" there
    // gives "H", the symbol, then "zlo World".
    editor.Buffer().SetSel(1, 3);  // "el" goes
    ASSERT_TRUE(toolbar.OnSymbol()) << c.font;
    EXPECT_EQ(ocrKind, 0);
    // The caret sits behind it, and typing goes on in the replaced text's format.
    EXPECT_EQ(editor.Buffer().GetSelStart(), 2);
    EXPECT_EQ(editor.Buffer().GetSelEnd(), 2);
    editor.Buffer().ReplaceSel("z");
    EXPECT_EQ(FormatOf(2, 3).faceName, "Arial");
    // The character set has to return along with the face. After a symbol from the Symbol font,
    // charset 2 would otherwise carry over to the typed letter.
    EXPECT_EQ(FormatOf(2, 3).charset, 0);
    editor.Buffer().SetSel(0, -1);
    EXPECT_EQ(editor.Buffer().GetSelText(), "H" + c.character + "zlo World");
    const RichCharFormatMasked inserted = FormatOf(1, 2);
    EXPECT_EQ(inserted.faceName, c.font);
    EXPECT_EQ(inserted.charset, c.charset);
    EXPECT_FALSE(inserted.effects & kCfeBold);  // "e" was not bold
  }
}

TEST_F(TextFormatToolbarTest, SymbolCancelledInsertsNothing) {
  Toolbar toolbar;
  Open(toolbar);
  // Returning false stands for Cancel; the text must then stay as it was and OnSymbol must report
  // false.
  CScopedDialogRunner<CSymbolDlg> runner([](CSymbolDlg&) { return false; });
  EXPECT_FALSE(toolbar.OnSymbol());
  editor.Buffer().SetSel(0, -1);
  EXPECT_EQ(editor.Buffer().GetSelText(), "Hello World");
}

// While initialising is set the handler does nothing at all: the object keeps its flag and the
// hook is not called.
TEST_F(TextFormatToolbarTest, UsePrinterFontsIsIgnoredWhileInitialisingAndFollowsTheNativeDesign) {
  Toolbar toolbar;
  Open(toolbar);
  std::vector<bool> singleLine;
  toolbar.hooks.setSingleLine = [&](bool single) { singleLine.push_back(single); };
  toolbar.initialising = true;
  SwitchPrinterFonts(toolbar, true);
  EXPECT_EQ(object.usePrinterFont, 0);
  EXPECT_TRUE(singleLine.empty());
  toolbar.initialising = false;
  SwitchPrinterFonts(toolbar, true);
  // The new context replaces the old one as a whole; fields not named here fall back to their
  // defaults.
  toolbar.SetContext({.object = &object,
                      .editor = &editor,
                      .screenFonts = &screenFonts,
                      .printerFonts = &printerFonts,
                      .printerPitch = &printerPitch,
                      .nativeDesign = 1});
  SwitchPrinterFonts(toolbar, false);
  SwitchPrinterFonts(toolbar, true);
  // One entry for each switch that was not ignored: on without a native design, off with one, on
  // with one. Only the last, with both conditions met, asks for a single line.
  EXPECT_EQ(singleLine, (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace zt
