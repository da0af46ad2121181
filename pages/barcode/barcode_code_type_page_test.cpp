/*
 * Drives the code type page without a window: a label object is set up as a barcode, the sheet's
 * callbacks are called by hand in the order SetContext, OnInitDialog, OnSetActive, OnOK, and the
 * controls' public members are read in place of the screen. A user action is imitated by writing
 * the member first and then calling its handler, because handlers expect the new state to be there
 * already. The recurring rule is that a value merely shown leaves the object as it was, while a
 * chosen one reaches it.
 */
#include "pages/barcode/barcode_code_type_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"

namespace zt {
namespace {

using P = CBarcodeCodeTypePS;

// The typed control behind a control's window id; a label or a group box goes with its control.
const PageState& State(const P& page, int32_t id) {
  // A label and its list give the same object, so checking both ids reads one state twice.
  // kExplanation and kSymbologyTree have no case and end at the explanation; a new control needs a
  // case here, or its checks would quietly read that text's state instead.
  switch (id) {
    case P::kIncludeCheckDigit:
      return page.includeCheckDigit;
    case P::kAddOnLabel:
    case P::kAddOn:
      return page.addOn;
    case P::kEccLabel:
    case P::kEcc:
      return page.ecc;
    case P::kTruncated:
      return page.truncated;
    case P::kPrefixLabel:
    case P::kPrefix:
      return page.prefix;
    case P::kBearerGroup:
      return page.bearerGroup;
    case P::kBearerTypeLabel:
    case P::kBearerType:
      return page.bearerType;
    case P::kBearerThicknessLabel:
    case P::kBearerThickness:
      return page.bearerThickness;
    case P::kQuietZoneLabel:
    case P::kQuietZone:
      return page.quietZone;
    case P::kQrGroup:
      return page.qrGroup;
    case P::kVersionLabel:
    case P::kVersion:
      return page.version;
    case P::kMaskLabel:
    case P::kMask:
      return page.mask;
    case P::kErrorLabel:
    case P::kError:
      return page.error;
    case P::kStartModeLabel:
    case P::kStartMode:
      return page.startMode;
    case P::kCircularGroup:
      return page.circularGroup;
    case P::kCircular:
      return page.circular;
    case P::kApertureLabel:
    case P::kAperture:
      return page.aperture;
    case P::kHibc:
      return page.hibc;
    case P::kIsbn13:
      return page.isbn13;
    case P::kHyphens:
      return page.hyphens;
    case P::kStrictGs1:
      return page.strictGs1;
    default:
      return page.explanation;
  }
}

class CodeTypePageTest : public ::testing::Test {
 protected:
  // The table is filled before each test body, because the explanation test dereferences the row
  // that Find returns without checking it for null.
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }
  // Sets both the stored symbology and its working copy, since the page's rules follow the copy
  // and the tests later check that neither has moved. An ismn of 1 turns an ISBN barcode into an
  // ISMN one.
  void Barcode(CLabelObject& o, int32_t symbology, int32_t ismn = 0) {
    o.kind = kindBarcode;
    o.symbology = uint32_t(symbology);
    SetSymbologyCopy(o, symbology);
    o.isbnOption = ismn;
  }
  // The page keeps a reference to this, not a copy, so it has to outlive the pages built in a test
  // body.
  PageEnvironment environment;
};

TEST_F(CodeTypePageTest, GroupsAndCheckDigitFollowTheSymbology) {
  struct Case {
    int32_t symbology;
    int32_t ismn;
    std::vector<int32_t> shown;
    bool checkEnabled;
    int32_t checkDigitAfter;  // -1 kept
  };
  // The two ISBN rows differ just in the ISMN option: 0 shows the ISBN-13 box, 1 shows the hyphens
  // box in its place.
  const Case cases[] = {
      {kSymEAN13, 0, {P::kIncludeCheckDigit, P::kAddOn}, false, 1},
      {kSymPDF417, 0, {P::kEcc, P::kTruncated}, false, 0},
      {kSymISBN, 0, {P::kIncludeCheckDigit, P::kAddOn, P::kIsbn13}, false, 1},
      {kSymISBN, 1, {P::kIncludeCheckDigit, P::kAddOn, P::kHyphens}, false, 1},
      {kSymGS1_128, 0, {P::kIncludeCheckDigit, P::kStrictGs1}, false, 1},
      {kSymCode39ASCII, 0, {P::kIncludeCheckDigit}, true, -1},
      {kSymI2OF5, 0, {P::kIncludeCheckDigit, P::kBearerType, P::kQuietZone, P::kCircular, P::kAperture}, true, -1},
      {kSymCode39, 0, {P::kIncludeCheckDigit}, true, -1},
      {kSymDataMatrix, 0, {P::kPrefix}, false, 1},
      {kSymQRCode, 0, {P::kVersion, P::kMask, P::kError, P::kStartMode}, false, 1},
      {kSymHIBC, 0, {P::kIncludeCheckDigit, P::kHibc}, false, 1},
      {kSymMicroQR, 0, {P::kVersion, P::kMask, P::kError, P::kStartMode}, false, 1},
      {kSymMicroPDF417, 0, {}, false, 0},
  };
  // A control is checked as hidden only if it is listed here. The bearer thickness is not, so the
  // Interleaved 2 of 5 row says nothing about it.
  const std::vector<int32_t> all = {P::kIncludeCheckDigit, P::kAddOn,     P::kEcc,      P::kTruncated, P::kPrefix,
                                    P::kBearerType,        P::kQuietZone, P::kVersion,  P::kMask,      P::kError,
                                    P::kStartMode,         P::kCircular,  P::kAperture, P::kHibc,      P::kIsbn13,
                                    P::kHyphens,           P::kStrictGs1};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, c.symbology, c.ismn);
    // Where the symbology fixes the check digit, the object starts with the opposite value: PDF417
    // starts at 1 and must show 0, EAN-13 starts at 0 and must show 1. Starting from the expected
    // value would let a page that merely echoes the object pass.
    o.checkDigit = c.symbology == kSymPDF417 || c.symbology == kSymMicroPDF417 ? 1 : 0;
    P page(environment);
    page.SetContext(&o);
    page.OnInitDialog();
    page.OnSetActive();
    for (int32_t id : all) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
      EXPECT_EQ(State(page, id).visible, expected) << c.symbology << " control " << id;
    }
    // Read after activation, so the comparison below covers OnOK alone; the next test compares
    // with the value from before the page opened.
    const uint32_t stored = o.checkDigit;
    if (c.checkDigitAfter >= 0) {
      EXPECT_EQ(int32_t(page.includeCheckDigit.checked), c.checkDigitAfter) << c.symbology;
    }
    EXPECT_EQ(page.includeCheckDigit.enabled, c.checkEnabled) << c.symbology;
    EXPECT_TRUE(page.IsModified());
    page.OnOK();
    EXPECT_EQ(o.checkDigit, stored) << c.symbology << ": what the symbology fixes is shown, not stored";
    EXPECT_EQ(int32_t(o.symbology), c.symbology) << "never changes the symbology";
    EXPECT_EQ(SymbologyCopy(o), c.symbology);
  }
}

// Pairs each check digit rule with what the box shows and whether it can be clicked. Codabar, for
// example, starts with 1 stored, shows an unticked and disabled box, and still has 1 stored after
// OK.
TEST_F(CodeTypePageTest, CheckDigitRulesZeroToThree) {
  struct Case {
    int32_t symbology;
    int32_t before;
    int32_t after;
    bool enabled;
  };
  const Case cases[] = {
      {kSymEAN13, 0, 1, false},                                 // 0: always
      {kSymCodabar, 1, 0, false},                               // 1: never
      {kSymS2OF5, 0, 0, true},                                  // 2: optional, the object's state kept
      {kSymI2OF5, 1, 1, true},       {kSymCode39, 1, 1, true},  // 3: optional
      {kSymCode39ASCII, 0, 0, true},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, c.symbology);
    o.checkDigit = uint32_t(c.before);
    P page(environment);
    page.SetContext(&o);
    page.OnInitDialog();
    page.OnSetActive();
    EXPECT_EQ(page.includeCheckDigit.checked, c.after != 0) << c.symbology;
    EXPECT_EQ(page.includeCheckDigit.enabled, c.enabled) << c.symbology;
    // Leaving the page comes before OK here, so neither step may write the forced state back.
    page.OnKillActive();
    page.OnOK();
    EXPECT_EQ(int32_t(o.checkDigit), c.before) << c.symbology << ": shown, not stored";
  }
}

// With 2 stored, EAN-13 and UPC-E select entry 2, while Code 128 falls back to entry 0. That
// fallback must not count as a choice, or OK would erase the add-on.
TEST_F(CodeTypePageTest, AddOnShownAsNoneWhereTheSymbologyHasNone) {
  for (int32_t symbology : {kSymEAN13, kSymCode128, kSymUPCE}) {
    CLabelObject o;
    Barcode(o, symbology);
    o.addOn = 2;
    P page(environment);
    page.SetContext(&o);
    page.OnInitDialog();
    page.OnSetActive();
    EXPECT_EQ(page.addOn.selection, symbology == kSymCode128 ? 0 : 2) << symbology;
    page.OnOK();
    EXPECT_EQ(o.addOn, 2u) << symbology << ": an add-on only shown stays as stored";
  }
  CLabelObject o;
  Barcode(o, kSymEAN13);
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  // A real choice takes the other path: the handler stores 1 and raises the add-on-changed flag at
  // once, with no OnOK needed.
  page.addOn.Select(1);
  page.OnAddOnChanged();
  EXPECT_EQ(o.addOn, 1u);
  EXPECT_EQ(AddOnChangedFlag(o), 1);
}

TEST_F(CodeTypePageTest, QrListsAndLetters) {
  CLabelObject o;
  Barcode(o, kSymMicroQR);
  o.qrErrorLevel = 'Q';
  o.qrMask = 8;
  o.qrVersion = 3;
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  page.OnSetActive();
  EXPECT_EQ(page.error.items,
            (std::vector<std::string>{"L - Recovery 7%", "M - Recovery 15%", "Q - Recovery  25%", "H - Recovery 30%"}));
  // The error level is stored as a letter but shown by position in L, M, Q, H, so 'Q' is entry 2,
  // and choosing entry 3 further down stores 'H'.
  EXPECT_EQ(page.error.selection, 2);
  EXPECT_EQ(page.mask.items.size(), 9u);
  EXPECT_EQ(page.mask.items.back(), "Auto");
  EXPECT_EQ(page.mask.selection, 8);
  // Entry 0 comes before versions 1 to 40, which makes 41 entries and lets a version number serve
  // as its own index: 3 selects entry 3.
  EXPECT_EQ(page.version.items.size(), 41u);
  EXPECT_EQ(page.version.items[40], "40");
  EXPECT_EQ(page.version.selection, 3);
  EXPECT_FALSE(page.version.enabled);
  EXPECT_FALSE(page.startMode.enabled);
  page.error.selection = 3;
  page.OnQrSettingChanged();
  EXPECT_EQ(o.qrErrorLevel, 'H');

  // A letter or position that the lists lack selects nothing, and OK keeps the stored value.
  CLabelObject odd;
  Barcode(odd, kSymQRCode);
  // 'X' is none of the four letters and 12 lies past the nine mask entries, so both lists select
  // -1. The eccLevel of 40 belongs to a list this symbology does not show, and it must survive OK
  // as well.
  odd.qrErrorLevel = 'X';
  odd.qrMask = 12;
  odd.eccLevel = 40;
  P other(environment);
  other.SetContext(&odd);
  other.OnInitDialog();
  EXPECT_EQ(other.error.selection, -1);
  EXPECT_EQ(other.mask.selection, -1);
  other.OnOK();
  EXPECT_EQ(odd.qrErrorLevel, 'X');
  EXPECT_EQ(odd.qrMask, 12);
  EXPECT_EQ(odd.eccLevel, 40);
}

// 45.0 matches no entry, so the first one, 25.00, is displayed as a stand-by. The first OK must
// not store it; once entry 1 is selected, the second OK on the same page stores 33.33.
TEST_F(CodeTypePageTest, ApertureNotInTheListShowsTheFirstAndStaysUntilChosen) {
  CLabelObject o;
  Barcode(o, kSymI2OF5);
  o.aperture = 45.0;
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  EXPECT_EQ(page.aperture.items.front(), "25.00");
  EXPECT_EQ(page.aperture.items[1], "33.33");
  EXPECT_EQ(page.aperture.selection, 0);
  page.OnOK();
  EXPECT_EQ(o.aperture, 45.0);
  page.aperture.Select(1);
  page.OnOK();
  EXPECT_EQ(o.aperture, 33.33);
  // A new page is needed because the selection is worked out from the object in OnInitDialog; 50.0
  // is found as entry 3.
  o.aperture = 50.0;
  P again(environment);
  again.SetContext(&o);
  again.OnInitDialog();
  EXPECT_EQ(again.aperture.selection, 3);
}

TEST_F(CodeTypePageTest, CircularInterleavedDisablesTheBearerAndStoresTypeNone) {
  CLabelObject o;
  Barcode(o, kSymI2OF5);
  o.bearerBarType = 2;
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  page.OnSetActive();
  // The aperture and the bearer lists exclude each other: until the circular box is ticked the
  // aperture is disabled and the bearer type is open.
  EXPECT_FALSE(page.aperture.enabled);
  EXPECT_TRUE(page.bearerType.enabled);
  page.circular.checked = true;
  page.OnCircularClicked();
  EXPECT_EQ(o.circular, 1);
  EXPECT_TRUE(page.aperture.enabled);
  // Labels resolve to their lists in State, so these seven ids cover four controls: the group, the
  // type, the thickness and the quiet zone.
  for (int32_t id : {P::kBearerGroup, P::kBearerTypeLabel, P::kBearerType, P::kBearerThicknessLabel,
                     P::kBearerThickness, P::kQuietZoneLabel, P::kQuietZone})
    EXPECT_FALSE(State(page, id).enabled) << id;
  EXPECT_EQ(page.bearerType.selection, 0);
  // Switching to another page and back must not reload the stored type 2 over the type none that
  // ticking the box selected; OK then has to store 0.
  page.OnKillActive();
  page.OnSetActive();
  page.OnOK();
  EXPECT_EQ(o.bearerBarType, 0);
}

// The link runs one way: ticking sets both checkDigit and hrShowCheckDigit, while unticking clears
// checkDigit and leaves the readable one at 1.
TEST_F(CodeTypePageTest, Code39BoxTicksTheReadableCheckDigitButUntickingLeavesIt) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.hrShowCheckDigit = 0;
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  page.OnSetActive();
  page.includeCheckDigit.checked = true;
  page.OnCheckDigitClicked();
  EXPECT_EQ(o.checkDigit, 1u);
  EXPECT_EQ(o.hrShowCheckDigit, 1u);
  page.includeCheckDigit.checked = false;
  page.OnCheckDigitClicked();
  EXPECT_EQ(o.checkDigit, 0u);
  EXPECT_EQ(o.hrShowCheckDigit, 1u);
}

TEST_F(CodeTypePageTest, IsmnShowsItsOwnExplanationVerbatim) {
  CLabelObject o;
  Barcode(o, kSymISBN, 1);
  P page(environment);
  page.SetContext(&o);
  page.OnInitDialog();
  page.OnSetActive();
  // Compared character for character, double space and spelling included, so tidying the page's
  // text makes this fail.
  EXPECT_EQ(page.explanation.text,
            "The International Standard Music Number (ISMN) identifies music publications from all over the world "
            "with a unique number. These publications may also be a score, printed lyrics, pop folios, song books,  "
            "or (part of) a media kit. It consists of 13 digits starting with 979-0. The leading M of exisitng "
            "10-digit ISMN is replaced by 0.");
  CLabelObject isbn;
  Barcode(isbn, kSymISBN);
  P plain(environment);
  plain.SetContext(&isbn);
  plain.OnInitDialog();
  plain.OnSetActive();
  EXPECT_EQ(plain.explanation.text, ProgramSymbologyTable().Find(kSymISBN)->description);
  // Without this, an empty description in the table and an empty explanation would compare equal
  // and pass unnoticed.
  EXPECT_FALSE(plain.explanation.text.empty());
}

}  // namespace
}  // namespace zt
