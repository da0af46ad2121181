/*
 * Checks the barcode text page by opening it on a label object built in memory and comparing what
 * the controls show with what the object stores. A test fills the object and the font lists, runs
 * the page's opening steps through the fixture, and reads the selections, ticks and enabled
 * states. Where it plays the user, it changes a control directly and calls the matching handler
 * itself, then calls OnOK and looks at the object. Two outcomes recur: a value that a rule merely
 * shows must leave the stored one alone, and a value the user changed must be written, limited to
 * its range.
 */
#include "pages/barcode/barcode_human_readable_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "platform/core/user_messages.h"
#include "print/native/thermal_printer_tables.h"
#include "resources/ocr_font_menu.h"

namespace zt {
namespace {

using P = CBarcodeHumanReadablePS;

// Holds the lists and tables the page reads. The page receives their addresses, not copies, so
// they are members that outlive the pages a test creates. A test that needs other lists assigns
// them before Open; the test framework builds a new fixture for each test, so such changes do not
// carry over.
class HumanReadablePageTest : public ::testing::Test {
 protected:
  // The symbology table is the program-wide one that OnSetActive searches. Without a filled table
  // the page would fall back to an empty row and the symbology expectations would mean nothing.
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    tables.BuildResidentFontTable();
  }
  // Sets the symbology field and its copy together, because the page takes its symbology from the
  // copy.
  static void Barcode(CLabelObject& o, int32_t symbology) {
    o.kind = kindBarcode;
    o.symbology = uint32_t(symbology);
    SetSymbologyCopy(o, symbology);
  }
  // Follows the order the page needs: context, tables and printer family first, since OnInitDialog
  // dereferences the object and uses the family to choose the size list, then OnSetActive, which
  // applies the symbology rules to the controls already filled. Family 0 stands for a printer that
  // is not one of the program's own.
  void Open(P& page, CLabelObject& o, int32_t unit = 0, int32_t family = 0) {
    page.SetContext(&o, unit, &installed, &printerFonts, &printerPitch, &installedPitch);
    page.SetThermalTables(&tables);
    page.m_printerFamily = family;
    ASSERT_TRUE(page.OnInitDialog());
    ASSERT_TRUE(page.OnSetActive());
  }
  // Asks the same tables as the page does, so the expected sizes follow the table's contents
  // instead of being written into the tests.
  std::vector<int32_t> ResidentSizes(const std::string& face, int32_t family) const {
    std::vector<const ResidentFontEntry*> entries;
    tables.GetResidentFontEntries(family, face, &entries);
    std::vector<int32_t> sizes;
    for (const ResidentFontEntry* entry : entries) sizes.push_back(entry->size);
    return sizes;
  }

  // The last face is in lower case on purpose: the OCR command looks for "OCRBI" and must find it
  // regardless of case.
  std::vector<std::string> installed = {"Arial", "Courier New", "DejaVu Sans", "ocrbi"};
  // Parallel to the names above: "Courier New" and "ocrbi" have 49, the other two 34. The printer
  // face is matched by comparing these numbers for equality.
  std::vector<uint8_t> installedPitch = {34, 49, 34, 49};
  // Empty unless a test fills it, which the page treats the same as a printer without fonts.
  std::vector<std::string> printerFonts;
  std::vector<uint8_t> printerPitch;
  CThermalPrinterTables tables;
};

// Runs one stored state through many symbologies, so that differences in the boxes come from the
// rules alone. A box that is ticked but disabled is a part the symbology always shows, one that is
// clear and disabled a part it never shows, and an enabled one is left to the user.
TEST_F(HumanReadablePageTest, ChoicesFollowTheSymbologyRules) {
  struct Case {
    int32_t symbology;
    uint32_t checkDigitFlag;
    bool checkChecked, checkEnabled;
    bool startStopChecked, startStopEnabled;
    bool styleEnabled;
    bool formatEnabled;
  };
  // Code 39 appears with both flags because its check digit box follows the object's own check
  // digit setting: with flag 0 the box is clear and disabled even though showing the digit is
  // stored as 1; with flag 1 it is ticked and enabled.
  const Case cases[] = {
      {kSymEAN13, 0, true, false, false, false, true, false},
      {kSymCode39, 0, false, false, true, true, false, true},
      {kSymCode39, 1, true, true, true, true, false, true},
      {kSymCode39ASCII, 0, false, false, true, true, false, true},
      {kSymCode39ASCII, 1, true, true, true, true, false, true},
      {kSymS2OF5, 0, false, false, false, false, false, true},
      {kSymS2OF5, 1, true, true, false, false, false, true},
      {kSymI2OF5, 1, true, true, false, false, false, true},
      {kSymCodabar, 0, false, false, true, true, false, true},
      {kSymCode93, 0, true, true, true, true, false, true},
      {kSymPDF417, 0, true, false, true, false, false, true},
      {kSymMicroPDF417, 0, true, false, true, false, false, true},
      {kSymCode128, 0, false, false, false, false, false, true},
      {kSymUPCA, 0, true, false, false, false, true, false},
      {kSymISBN, 0, true, false, false, false, true, false},
      {kSymEAN8, 0, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "symbology " << c.symbology << " check digit " << c.checkDigitFlag);
    CLabelObject o;
    Barcode(o, c.symbology);
    o.checkDigit = c.checkDigitFlag;
    // Both parts are stored as shown, so a clear box below can only be the work of a rule.
    o.hrShowCheckDigit = 1;
    o.hrShowStartStop = 1;
    o.hrFormatOn = 1;
    o.hrFormat = "##-##";
    P page;
    Open(page, o);
    EXPECT_EQ(page.checkDigit.checked, c.checkChecked);
    EXPECT_EQ(page.checkDigit.enabled, c.checkEnabled);
    EXPECT_EQ(page.startStop.checked, c.startStopChecked);
    EXPECT_EQ(page.startStop.enabled, c.startStopEnabled);
    EXPECT_EQ(page.textStyle.enabled, c.styleEnabled);
    EXPECT_EQ(page.formatEnable.enabled, c.formatEnabled);
    // One column serves four checks: the format was stored as on, so where the symbology allows it
    // the tick, the mask text and both enabled states survive together, and otherwise all four
    // fall back.
    EXPECT_EQ(page.formatEnable.checked, c.formatEnabled);
    EXPECT_EQ(page.formatMask.text, c.formatEnabled ? "##-##" : "????????");
    EXPECT_EQ(page.formatMask.enabled, c.formatEnabled);
    page.OnOK();
    EXPECT_EQ(o.hrFormatOn, 1) << "a format the symbology turns off is shown off and stays as stored";
  }
}

// Covers the fixed placement, the alignment fixed by the text style, and the shorter list of a
// circular symbol. For the circular case the stored alignment is 3, justified; the list loses that
// entry, leaving three, and entry 0 is shown instead.
TEST_F(HumanReadablePageTest, PlacementAndAlignmentRules) {
  struct Case {
    int32_t symbology;
    uint32_t style;
    int32_t circular;
    uint32_t alignment;
    int placement;
    bool placementEnabled;
    int alignmentSelection;
    bool alignmentEnabled;
    size_t alignmentCount;
  };
  // The extended style fixes the alignment for EAN-13 and UPC-A, so a stored 2 shows as 0 and is
  // disabled, while ISSN in the same style keeps its 2 and stays enabled.
  const Case cases[] = {
      {kSymPostnet, 0, 0, 3, 0, false, 3, true, 4}, {kSymAusPost, 0, 0, 0, 0, false, 0, true, 4},
      {kSymCode128, 0, 0, 2, 1, true, 2, true, 4},  {kSymEAN13, 1, 0, 2, 1, true, 0, false, 4},
      {kSymUPCA, 1, 0, 2, 1, true, 0, false, 4},    {kSymISSN, 1, 0, 2, 1, true, 2, true, 4},
      {kSymISBN, 1, 0, 0, 1, true, 0, true, 4},     {kSymI2OF5, 0, 1, 3, 1, true, 0, true, 3},
      {kSymI2OF5, 0, 0, 3, 1, true, 3, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "symbology " << c.symbology << " style " << c.style);
    CLabelObject o;
    Barcode(o, c.symbology);
    o.hrStyle = c.style;
    o.circular = c.circular;
    o.hrAlignment = c.alignment;
    // Stored as top, so that a selection of 0 proves the symbology forced the bottom placement.
    o.hrPlacement = 1;
    P page;
    Open(page, o);
    EXPECT_EQ(page.placement.selection, c.placement);
    EXPECT_EQ(page.placement.enabled, c.placementEnabled);
    EXPECT_EQ(page.alignment.selection, c.alignmentSelection);
    EXPECT_EQ(page.alignment.enabled, c.alignmentEnabled);
    EXPECT_EQ(page.alignment.items.size(), c.alignmentCount);
    page.OnOK();
    EXPECT_EQ(o.hrAlignment, c.alignment) << "an alignment only shown stays as stored";
  }
}

// A style change is written to the object at once, before OK, and OnSetActive runs again. Since
// the user made this change, the alignment it fixes is selected as a real change and not merely
// shown: 2 becomes 0 and the list is disabled.
TEST_F(HumanReadablePageTest, StyleChangeRunsTheRulesAgain) {
  CLabelObject o;
  Barcode(o, kSymEAN13);
  o.hrAlignment = 2;
  P page;
  Open(page, o);
  EXPECT_TRUE(page.alignment.enabled);
  page.textStyle.Select(1);
  page.OnStyleChanged();
  EXPECT_EQ(o.hrStyle, 1u);
  EXPECT_FALSE(page.alignment.enabled);
  EXPECT_EQ(page.alignment.selection, 0);
}

// The stored offsets differ from zero so that shown and stored values can be told apart after OK.
TEST_F(HumanReadablePageTest, AddOnShowsBothOffsetsZero) {
  for (uint32_t addOn : {1u, 2u}) {
    CLabelObject o;
    Barcode(o, kSymEAN13);
    o.addOn = addOn;
    o.hrOffsetX = 0.2;
    o.hrOffsetY = 0.1;
    P page;
    Open(page, o);
    EXPECT_EQ(page.offsetX.GetDouble(), 0.0);
    EXPECT_EQ(page.offsetY.GetDouble(), 0.0);
    page.OnOK();
    // The adjustment after OK zeroes them when the user chose the add-on.
    EXPECT_EQ(o.hrOffsetX, 0.2);
    EXPECT_EQ(o.hrOffsetY, 0.1);
  }
}

// The limits are 4 and 96 points, and text that is no number counts as 0, so all four entries fall
// outside and become 9. The range is checked twice, when the list loses focus and again in OnOK,
// because OK can come without the first check.
TEST_F(HumanReadablePageTest, SizesOutsideTheRangeBecomeNine) {
  for (const char* typed : {"2", "120", "abc", ""}) {
    CLabelObject o;
    Barcode(o, kSymCode128);
    // Heights are in twips, so 240 is 12 points; the fallback of 9 is stored as 180.
    o.hrFont.height = 240;
    P page;
    Open(page, o);
    EXPECT_EQ(page.fontSize.text, "12");
    page.fontSize.text = typed;
    // No selected entry means the text was typed, not picked from the list.
    page.fontSize.selection = -1;
    page.OnSizeKillFocus();
    EXPECT_EQ(page.fontSize.text, "9") << typed;
    page.fontSize.text = typed;  // straight to OK without leaving the list
    page.OnOK();
    EXPECT_EQ(o.hrFont.height, 180) << typed;
  }
  CLabelObject o;
  Barcode(o, kSymCode128);
  P page;
  Open(page, o);
  page.fontSize.text = "14";
  page.OnSizeKillFocus();
  EXPECT_EQ(page.fontSize.text, "14");
  page.OnOK();
  EXPECT_EQ(o.hrFont.height, 280);
}

// Shows how a stored weight and slant map to the four entries. Bold begins above 600, so 600 is
// still Regular, and an italic value other than 0 or 1 shows as Bold Italic even at weight 400.
TEST_F(HumanReadablePageTest, FourStylesAgainstWeightAndItalic) {
  struct Case {
    int32_t weight;
    uint8_t italic;
    const char* entry;
  } cases[] = {{400, 0, "Regular"}, {600, 0, "Regular"},     {700, 0, "Bold"},
               {400, 1, "Italic"},  {700, 1, "Bold Italic"}, {400, 2, "Bold Italic"}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.hrFont.weight = c.weight;
    o.hrFont.italic = c.italic;
    P page;
    Open(page, o);
    ASSERT_GE(page.fontStyle.selection, 0);
    EXPECT_EQ(page.fontStyle.items[page.fontStyle.selection], c.entry) << c.weight << " " << int(c.italic);
    // Nothing was chosen yet, so a weight such as 700 must not be rounded to the 800 the list
    // would store.
    page.OnOK();
    EXPECT_EQ(o.hrFont.weight, c.weight) << "an OK that chose nothing keeps the stored weight";
    EXPECT_EQ(o.hrFont.italic, c.italic);
    // A style chosen stores the list's own weight and slant.
    const int chosen = (page.fontStyle.selection + 1) % 4;
    // Takes the entry after the one shown, wrapping from the last to the first, so the choice is a
    // change in each case.
    page.fontStyle.Select(chosen);
    page.OnOK();
    EXPECT_EQ(o.hrFont.weight, chosen == 1 || chosen == 3 ? 800 : 600);
    EXPECT_EQ(o.hrFont.italic, chosen >= 2 ? 1 : 0);
  }
}

// The limits are 1.5 inches across and 0.5 inch down, either way, and apply after the conversion
// from the page's unit. For example 40 mm is about 1.57 inches and is stored as 1.5, while -20 mm
// is about -0.79 and is stored as -0.5; 2.54 cm is exactly 1 inch and passes unchanged.
TEST_F(HumanReadablePageTest, OffsetsAreLimitedInInches) {
  struct Case {
    int32_t unit;
    const char* x;
    const char* y;
    double storedX, storedY;
  } cases[] = {{0, "2", "0.6", 1.5, 0.5},
               {1, "40", "-20", 1.5, -0.5},
               {0, "-2", "0.25", -1.5, 0.25},
               {2, "2.54", "0.254", 1.0, 0.1},
               {1, "12.7", "0", 0.5, 0.0}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymCode128);
    P page;
    Open(page, o, c.unit);
    EXPECT_EQ(page.unitLabel.text, c.unit == 0 ? "Inches" : c.unit == 1 ? "mm" : "cm");
    page.offsetX.SetText(c.x);
    page.offsetY.SetText(c.y);
    page.OnOK();
    // Compared with a tolerance, since the unit conversion is done in floating point.
    EXPECT_NEAR(o.hrOffsetX, c.storedX, 1e-9) << c.x;
    EXPECT_NEAR(o.hrOffsetY, c.storedY, 1e-9) << c.y;
  }
  // Shown in the unit.
  CLabelObject o;
  Barcode(o, kSymCode128);
  o.hrOffsetY = 0.5;
  P page;
  Open(page, o, 1);
  EXPECT_EQ(page.offsetY.Text(), "12.7");
}

// Hiding the text clears both ticks as well as disabling them, so OK writes 0 for underline and
// strikeout; they do not come back by themselves when the text is shown again.
TEST_F(HumanReadablePageTest, DisplayTextOffUnticksUnderlineAndStrikeout) {
  CLabelObject o;
  Barcode(o, kSymCode128);
  o.hrFont.underline = 1;
  o.hrFont.strikeOut = 1;
  P page;
  Open(page, o);
  EXPECT_TRUE(page.underline.checked);
  EXPECT_TRUE(page.strikeout.enabled);
  page.displayText.checked = false;
  page.OnDisplayText();
  EXPECT_FALSE(page.underline.checked);
  EXPECT_FALSE(page.strikeout.checked);
  EXPECT_FALSE(page.underline.enabled);
  EXPECT_FALSE(page.offsetX.enabled);
  EXPECT_FALSE(page.offsetY.enabled);
  page.OnOK();
  EXPECT_EQ(o.hrShowText, 0u);
  EXPECT_EQ(o.hrFont.underline, 0);
  EXPECT_EQ(o.hrFont.strikeOut, 0);
  // Opened with the text hidden: the same state.
  P again;
  // Here OnSetActive sets the states from the stored flag; OnDisplayText is not called.
  Open(again, o);
  EXPECT_FALSE(again.underline.enabled);
  EXPECT_FALSE(again.offsetX.enabled);
}

// Two sides of the same rule: the box is disabled when the printer has no fonts and the label does
// not use one, but a label that already uses a printer font keeps it enabled so that the user can
// turn it off.
TEST_F(HumanReadablePageTest, NoPrinterFonts) {
  // Catches the page's messages so that the test can count and read them.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  {
    CLabelObject o;
    Barcode(o, kSymCode39);
    P page;
    Open(page, o, 0, 2);
    EXPECT_FALSE(page.usePrinterFonts.enabled);
    // Ticked anyway: the message, and the placeholder chosen.
    page.usePrinterFonts.checked = true;
    page.OnUsePrinterFonts();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No Printer Fonts Detected For Default Printer");
    EXPECT_EQ(messages.shown[0].title, "Note");
    EXPECT_EQ(page.fontName.items, std::vector<std::string>{P::kNoPrinterFonts});
    EXPECT_EQ(page.fontName.text, P::kNoPrinterFonts);
    page.OnOK();
    // The placeholder is a list entry but not a face, so OnOK skips it and the label keeps the
    // face it had.
    EXPECT_EQ(o.hrFont.GetFaceName(), "Arial");
  }
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.usePrinterFont = 1;
  o.hrFont.SetFaceName("Standard");
  P page;
  Open(page, o, 0, 2);
  EXPECT_TRUE(page.usePrinterFonts.enabled);
  EXPECT_TRUE(page.usePrinterFonts.checked);
  EXPECT_EQ(page.fontName.items, std::vector<std::string>{P::kNoPrinterFonts});
  EXPECT_FALSE(page.fontStyle.enabled);
}

// A font name the label's font record has no room for is refused where it is typed, never stored cut; one that
// fits is kept whole.
TEST_F(HumanReadablePageTest, AFontNameTheRecordCannotHoldIsRefusedNotCut) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CLabelObject o;
  Barcode(o, kSymCode39);
  P page;
  Open(page, o);
  const std::string longName = "A Font Name Of Thirty-Two Letter";
  // Guards the test's own data: the name must be exactly one letter over the limit of 31 for the
  // refusal and the accepted cut at 31 to meet at the boundary.
  ASSERT_EQ(longName.size(), 32u);
  page.fontName.text = longName;
  // False keeps the user on the page.
  EXPECT_FALSE(page.OnKillActive());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The font name \"" + longName + "\" cannot be kept in the label: it is longer than 31 letters.");
  page.fontName.text = longName.substr(0, 31);
  EXPECT_TRUE(page.OnKillActive());
  page.OnOK();
  EXPECT_EQ(o.hrFont.GetFaceName(), longName.substr(0, 31));
  // Still the one message from the refusal, so the shorter name raised none.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// The printer's own layout takes over when four things hold at once: a density text is present,
// the extended style is selected, there is no add-on, and the printer family is 1 to 3. The stored
// values below are chosen to differ from that layout, so each shown value comes from it.
TEST_F(HumanReadablePageTest, FixedPrinterLayoutForAResidentDensity) {
  printerFonts = {"Bold", "Standard"};
  printerPitch = {34, 34};
  const std::vector<int32_t> sizes = ResidentSizes("Standard", 2);
  ASSERT_FALSE(sizes.empty());
  CLabelObject o;
  Barcode(o, kSymEAN13);
  o.hrStyle = 1;
  o.hrFormatText = "76%";
  o.hrAlignment = 2;
  o.hrPlacement = 1;
  o.hrShowText = 0;
  o.hrFont.weight = 800;
  P page;
  Open(page, o, 0, 2);
  EXPECT_EQ(page.alignment.selection, 1);
  EXPECT_EQ(page.placement.selection, 0);
  EXPECT_TRUE(page.displayText.checked);
  EXPECT_TRUE(page.usePrinterFonts.checked);
  EXPECT_EQ(page.fontName.text, "Standard");
  // The layout picks the first size of the resident face, whatever height the label stores.
  EXPECT_EQ(page.fontSize.text, std::to_string(sizes.front()));
  EXPECT_EQ(page.fontStyle.selection, 0);
  EXPECT_EQ(page.offsetX.Text(), "0.0");
  EXPECT_EQ(page.offsetY.Text(), "0.03");
  for (const PageState* control : std::initializer_list<const PageState*>{
           &page.alignment, &page.placement, &page.displayText, &page.checkDigit, &page.startStop,
           &page.usePrinterFonts, &page.fontName, &page.fontSize, &page.fontStyle, &page.offsetX, &page.offsetY})
    EXPECT_FALSE(control->enabled);
  // The printer's layout is shown; the adjustment after OK stores it where a change the user made calls for it.
  const std::unique_ptr<CLabelObject> shown = o.Clone();
  page.OnOK();
  EXPECT_EQ(o.StoredIdentity(), shown->StoredIdentity());

  // With an add-on, or the standard style, the layout stays free.
  for (int variant = 0; variant < 2; ++variant) {
    // Each variant breaks one condition: the first keeps the extended style but has an add-on, the
    // second has no add-on but uses the standard style.
    CLabelObject p;
    Barcode(p, kSymEAN13);
    p.hrStyle = variant == 0 ? 1 : 0;
    p.addOn = variant == 0 ? 2 : 0;
    p.hrFormatText = "76%";
    P free;
    Open(free, p, 0, 2);
    EXPECT_TRUE(free.usePrinterFonts.enabled) << variant;
    EXPECT_EQ(p.usePrinterFont, 0) << variant;
  }
}

// Follows the size through three lists: the resident sizes of one face, those of another, and the
// full screen range. Family 2 matters here, because with family 0 the page does not rebuild the
// size list at all.
TEST_F(HumanReadablePageTest, ResidentSizesKeepTheNearest) {
  printerFonts = {"Bold", "Standard"};
  printerPitch = {34, 34};
  const std::vector<int32_t> sizes = ResidentSizes("Standard", 2);
  // One size is needed above the first for the stored size to move up to.
  ASSERT_GE(sizes.size(), 2u);
  // A size between two resident ones opens on the next larger one.
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.usePrinterFont = 1;
  // In lower case, since a printer face is looked up without regard to case and then shown as the
  // list spells it.
  o.hrFont.SetFaceName("standard");
  // One point above the first resident size. Were the sizes 6, 10 and 14, the stored 7 would open
  // on 10.
  o.hrFont.height = (sizes[0] + 1) * 20;
  P page;
  Open(page, o, 0, 2);
  EXPECT_EQ(page.fontName.text, "Standard");
  ASSERT_EQ(page.fontSize.items.size(), sizes.size());
  int32_t expected = sizes.back();
  for (int32_t size : sizes)
    if (size >= sizes[0] + 1) {
      expected = size;
      break;
    }
  EXPECT_EQ(page.fontSize.text, std::to_string(expected));

  // Another printer face: its own sizes, the nearest at least the current one kept (else the last).
  page.fontName.Select(0);
  page.OnFontNameChanged();
  const std::vector<int32_t> boldSizes = ResidentSizes("Bold", 2);
  if (boldSizes.empty()) {
    // A face without resident entries gets the standard list, 4 to 96, which is 93 entries.
    EXPECT_EQ(page.fontSize.items.size(), 93u);
    EXPECT_EQ(page.fontSize.text, std::to_string(expected));
  } else {
    int32_t kept = boldSizes.back();
    for (int32_t size : boldSizes)
      if (size >= expected) {
        kept = size;
        break;
      }
    EXPECT_EQ(page.fontSize.text, std::to_string(kept));
  }
  // Screen fonts list 4 to 96 and keep the size typed.
  page.fontSize.selection = -1;
  page.fontSize.text = "11";
  page.usePrinterFonts.checked = false;
  page.OnUsePrinterFonts();
  EXPECT_EQ(page.fontSize.items.front(), "4");
  EXPECT_EQ(page.fontSize.items.back(), "96");
  EXPECT_EQ(page.fontSize.text, "11");
  EXPECT_TRUE(page.fontStyle.enabled);
}

// The first switch has no earlier printer face to return to, so pitch decides: "Courier New" has
// 49 and so does "Mono". Later switches return to the remembered face of each list.
TEST_F(HumanReadablePageTest, SwitchingFontListsRemembersTheLastOfEach) {
  printerFonts = {"Standard", "Mono"};
  printerPitch = {34, 49};
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.hrFont.SetFaceName("Courier New");
  P page;
  Open(page, o, 0, 2);
  EXPECT_EQ(page.fontName.text, "Courier New");
  page.usePrinterFonts.checked = true;
  page.OnUsePrinterFonts();
  // The printer face of the same pitch as the screen face.
  EXPECT_EQ(page.fontName.text, "Mono");
  EXPECT_EQ(page.fontStyle.selection, 0);
  EXPECT_FALSE(page.fontStyle.enabled);
  page.usePrinterFonts.checked = false;
  page.OnUsePrinterFonts();
  EXPECT_EQ(page.fontName.text, "Courier New");
  // "DejaVu Sans" has pitch 34, which would match "Standard". That "Mono" comes back shows the
  // remembered face goes before the pitch.
  page.fontName.Select(2);
  page.usePrinterFonts.checked = true;
  page.OnUsePrinterFonts();
  EXPECT_EQ(page.fontName.text, "Mono");
}

TEST_F(HumanReadablePageTest, OcrMenuSelectsOnlyListedFaces) {
  // A command's offset indexes the page's own face table, so the menu must have as many entries,
  // in the same order.
  ASSERT_EQ(OcrFontMenu().items.size(), kOcrFontCommandCount);
  EXPECT_EQ(OcrFontMenu().items[3].text, "OCR-B I");
  CLabelObject o;
  Barcode(o, kSymCode39);
  P page;
  Open(page, o);
  // Changes the size first, so that the checks below can show that an OCR command leaves the size
  // list and its selection alone.
  page.fontSize.Select(3);
  const std::vector<std::string> sizesBefore = page.fontSize.items;
  // "OCR-A I" is not installed: nothing changes.
  page.OnOcrFont(kOcrFontCommandFirst);
  EXPECT_EQ(page.fontName.text, "Arial");
  // "OCR-B I" is, in other letter case.
  page.OnOcrFont(kOcrFontCommandFirst + 3);
  EXPECT_EQ(page.fontName.text, "ocrbi");
  EXPECT_EQ(page.fontSize.items, sizesBefore);
  EXPECT_EQ(page.fontSize.selection, 3);
  page.OnOK();
  // The face is stored as the installed list spells it, not as the command's table does.
  EXPECT_EQ(o.hrFont.GetFaceName(), "ocrbi");

  installed = {"Arial"};
  CLabelObject p;
  Barcode(p, kSymCode39);
  P other;
  Open(other, p);
  other.OnOcrFont(kOcrFontCommandFirst + 3);
  EXPECT_EQ(other.fontName.text, "Arial");
  // One past the last command: it is rejected before it can index the face table.
  other.OnOcrFont(kOcrFontCommandFirst + kOcrFontCommandCount);
  EXPECT_EQ(other.fontName.text, "Arial");
}

// A stored face missing from the list is kept, whether or not Arial could replace it, and changes
// only when the user picks another.
TEST_F(HumanReadablePageTest, FaceNamesAbsentOrTooLong) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.hrFont.SetFaceName("Courier");
  // The 40-letter face is offered in the list like the others; its length is checked when the page
  // is left.
  installed = {"DejaVu Sans", "Arial", std::string(40, 'F')};
  P page;
  Open(page, o);
  // A face this machine lacks shows by its name, at the end of the list, and an OK keeps it.
  EXPECT_EQ(page.fontName.text, "Courier");
  EXPECT_EQ(page.fontName.items.back(), "Courier");
  page.OnOK();
  EXPECT_EQ(o.hrFont.GetFaceName(), "Courier");
  // a face the record has no room for is refused, not kept cut
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  page.fontName.Select(2);
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(messages.shown.size(), 1u);
  // The refusal itself writes nothing to the label.
  EXPECT_EQ(o.hrFont.GetFaceName(), "Courier");
  // A face chosen from the list is stored.
  page.fontName.Select(1);
  page.OnOK();
  EXPECT_EQ(o.hrFont.GetFaceName(), "Arial");

  // Nor is the first installed face put in its place where Arial is missing too.
  installed = {"DejaVu Sans", "Noto Serif"};
  CLabelObject p;
  // The stored face is in neither entry, so OK would replace it if the page had selected one for
  // display.
  Barcode(p, kSymCode39);
  p.hrFont.SetFaceName("Courier New");
  P other;
  Open(other, p);
  EXPECT_EQ(other.fontName.text, "Courier New");
  other.OnOK();
  EXPECT_EQ(p.hrFont.GetFaceName(), "Courier New");
}

}  // namespace
}  // namespace zt
