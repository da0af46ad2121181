/*
 * Checks how CBarcodeDataPS arranges its User Input panel, without opening a window. The fixture
 * fills the symbology table, prepares a barcode object and takes a page through SetContext,
 * OnInitDialog and OnSetActive, which leads to LayoutDataControls; the tests then read the
 * visibility, rectangles, texts, masks and limits left in the panel. One large table covers each
 * symbology once, and the other tests go into captions, positions, add-ons, postal lengths, sample
 * data and the grid. Several of them lay out repeatedly or reopen the page, since leftovers of an
 * earlier layout are what they look for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "model/symbology_default_flags.h"
#include "pages/data/barcode_data_page.h"

namespace zt {
namespace {

using C = DataControl;

// The boxes of the strip, in the order they stand.
const std::vector<C> kBoxes = {C::prefixBox, C::booklandList, C::startList,   C::dataEdit, C::multiLineEdit,
                               C::richEdit,  C::stopList,     C::checkStatic, C::dataGrid};

// Holds one object and one page at a time. A test may call Open repeatedly, and each call starts
// from a default object and a new page, while the symbology table and the data edit's template are
// shared by the whole program.
class DataLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }

  // Brings the page up in the order the dialog uses; the context has to be set before the page is
  // initialised. The default data has 8 digits, which matters for the postal symbologies, whose
  // masks follow the data length.
  CBarcodeDataPS& Open(int32_t symbology, const std::string& data = "12345678") {
    CLabelObject fresh;
    // Refills the member in place instead of replacing it, so references into it hold across
    // several calls.
    object.CopyFrom(fresh);
    object.kind = kindBarcode;
    object.symbology = static_cast<uint32_t>(symbology);
    SetSymbologyCopy(object, symbology);
    object.data = data;
    // Runs after the defaults, so it can override any of them, and before the page sees the
    // object. It stays set for later calls until a test clears it.
    if (prepare) prepare(object);
    page = std::make_unique<CBarcodeDataPS>();
    page->SetContext(&object, 1, nullptr, nullptr, nullptr);
    page->OnInitDialog();
    page->OnSetActive();
    return *page;
  }
  const PanelControl& At(C id) const { return page->panel[id]; }
  const PanelRect& Design(C id) const { return design[static_cast<size_t>(id)]; }

  CLabelObject object;
  std::function<void(CLabelObject&)> prepare;
  std::unique_ptr<CBarcodeDataPS> page;
  // The design rectangles come from here and not from the page, so expected positions don't depend
  // on what a layout has moved.
  const DataPanelDesign design = DefaultDataPanelDesign();
};

// Goes through the whole table with 8-digit data. Each row lists the strip's boxes that must show,
// the mask or limit of the edit in use, some option controls, and the state of the supported
// characters. Boxes left out of a row must be hidden, so the check works in both directions.
TEST_F(DataLayoutTest, PanelOfEverySymbology) {
  struct Row {
    int32_t id;
    std::vector<C> boxes;
    // Grid rows have 0 here and in count, which skips both the mask and the limit check.
    char symbol;  // of the data edit's mask, 0 for none; for the multi-line and rich edits, their limit
    int count;
    std::vector<C> further;
    bool link, caption;
    std::string text;
    int32_t context;
  } rows[] = {
      {0, {C::dataEdit, C::checkStatic}, '#', 12, {C::eanPrefixList, C::insertPrefix}, false, false, "", 0},
      {1,
       {C::startList, C::dataEdit, C::stopList},
       '[',
       255,
       {C::bloodBankGroup, C::concatFirst},
       false,
       false,
       "",
       0x20096},
      {2, {C::multiLineEdit, C::checkStatic}, 0, 255, {C::insertSpecialChar}, true, true, "", 0x20106},
      {3, {C::dataEdit, C::checkStatic}, '{', 255, {}, true, true, "", 0x20090},
      {4, {C::dataEdit, C::checkStatic}, '}', 255, {}, true, true, "", 0x20091},
      {5, {C::dataEdit, C::checkStatic}, '#', 256, {}, true, true, "", 0x20092},
      {6, {C::dataEdit, C::checkStatic}, '^', 255, {}, true, true, "", 0x20094},
      {7, {C::multiLineEdit}, 0, 5000, {C::insertSpecialChar}, false, true, "All characters", 0},
      {8, {C::dataEdit, C::checkStatic}, '#', 11, {C::upcSystemList, C::insertNumberSystem}, false, false, "", 0},
      {9, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 9, {C::issnList, C::setNormalIssue}, false, false, "", 0},
      {10,
       {C::booklandList, C::dataEdit, C::checkStatic},
       '#',
       9,
       {C::isbnGroupList, C::insertCountryGroup},
       false,
       false,
       "",
       0},
      {11,
       {C::dataGrid},
       0,
       0,
       {C::rowAdd, C::rowRemove, C::rowUp, C::rowDown, C::rowDuplicate, C::rowEdit, C::customAdd, C::customEdit,
        C::gridHint},
       false,
       false,
       "",
       0},
      {12,
       {C::prefixBox, C::dataEdit, C::checkStatic},
       '#',
       10,
       {C::upceFormat, C::upcaFormat},
       false,
       false,
       "",
       0x20104},
      {13, {C::dataEdit}, '#', 2, {}, false, true, "2 numeric digits", 0},
      {14,
       {C::dataEdit},
       '#',
       5,
       {C::priceGroup, C::generatePrice, C::priceEdit, C::dollars, C::pounds},
       false,
       false,
       "",
       0},
      {15, {C::dataEdit, C::checkStatic}, '#', 9, {C::postnetGroup, C::postnet9}, false, false, "", 0},
      {16,
       {C::multiLineEdit, C::checkStatic},
       0,
       255,
       {C::insertSpecialChar, C::markBefore, C::markAfter, C::triopticCheck, C::triopticNote, C::supportedLink2,
        C::supportedCaption2},
       false,
       false,
       "",
       0},
      {17, {C::dataEdit, C::checkStatic}, '#', 7, {C::eanPrefixList, C::insertPrefix}, false, false, "", 0},
      {18, {C::dataEdit, C::checkStatic}, '#', 255, {}, false, true, "Numeric Digits", 0},
      {19, {C::dataEdit, C::checkStatic}, '#', 255, {}, false, true, "Even number of numeric digits", 0},
      {20, {C::dataEdit, C::checkStatic}, ']', 255, {}, true, true, "Partial Alphanumeric", 0},
      {21, {C::dataEdit, C::checkStatic}, '#', 34, {}, false, true, "Numeric Digits", 0},
      {22, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 13, {}, true, true, "", 0x20099},
      {23, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 13, {}, true, true, "", 0x20103},
      {24, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 13, {}, true, true, "", 0x20101},
      {25, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 13, {}, true, true, "", 0x20102},
      {26, {C::prefixBox, C::dataEdit, C::checkStatic}, '#', 13, {}, true, true, "", 0x20100},
      {27, {C::multiLineEdit}, 0, 5000, {C::insertSpecialChar}, false, true, "All characters", 0},
      {28, {C::richEdit}, 0, 5000, {}, false, true, "All characters", 0},
      {29, {C::dataEdit, C::checkStatic}, ']', 250, {}, true, true, "", 0x20097},
      {30, {C::richEdit}, 0, 35, {}, false, true, "ISO 8859-1 and Shift JIS characters", 0},
      {31, {C::prefixBox, C::dataEdit}, '#', 8, {}, true, true, "", 0x20095},
      {32, {C::dataEdit, C::checkStatic}, '@', 9, {}, true, true, "", 0x20098},
      {33, {C::dataEdit}, '#', 20, {C::routingGroup, C::routing0}, false, false, "", 0x20105},
      {34, {C::dataGrid}, 0, 0, {C::rowAdd, C::customAdd, C::customEdit, C::gridHint}, false, false, "", 0x20100},
      {35, {C::multiLineEdit}, 0, 500, {C::insertSpecialChar}, false, true, "All characters", 0},
  };
  // A symbology added without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kSymbologyCount));
  // Mostly one or two controls for each option group, enough to tell whether the group shows.
  const std::set<C> optional = {C::eanPrefixList, C::insertPrefix, C::bloodBankGroup, C::insertSpecialChar,
                                C::upcSystemList, C::issnList,     C::isbnGroupList,  C::rowAdd,
                                C::upceFormat,    C::priceGroup,   C::postnetGroup,   C::routingGroup,
                                C::triopticCheck};
  for (const Row& r : rows) {
    SCOPED_TRACE("symbology " + std::to_string(r.id));
    // The 8 digits select the 9-digit POSTNET button, hence nine '#' in row 15, and no routing
    // digits for row 33, hence twenty.
    Open(r.id);
    for (C box : kBoxes)
      EXPECT_EQ(At(box).visible, std::find(r.boxes.begin(), r.boxes.end(), box) != r.boxes.end())
          << static_cast<int>(box);
    for (C id : r.further) EXPECT_TRUE(At(id).visible) << static_cast<int>(id);
    // The option groups of the other symbologies stay hidden.
    for (C id : optional)
      if (std::find(r.further.begin(), r.further.end(), id) == r.further.end()) {
        // Catches an option group that shows for a symbology it doesn't belong to.
        EXPECT_FALSE(At(id).visible) << static_cast<int>(id);
      }
    if (r.symbol) {
      EXPECT_EQ(page->dataEdit.mask, std::string(static_cast<size_t>(r.count), r.symbol));
    } else if (r.count) {
      // The limit is set on both free text edits, but it is read from the one that shows.
      const bool rich = At(C::richEdit).visible;
      EXPECT_EQ(rich ? page->richEdit.limit : page->multiLineEdit.limit, r.count);
    }
    EXPECT_EQ(At(C::supportedLink).visible, r.link);
    EXPECT_EQ(At(C::supportedCaption).visible, r.caption);
    EXPECT_EQ(At(C::supportedText).visible, !r.text.empty());
    if (!r.text.empty()) {
      EXPECT_EQ(At(C::supportedText).text, r.text);
    }
    EXPECT_EQ(page->LinkContext(), r.context);
    EXPECT_EQ(At(C::checkCaption).text, r.id == kSymCode93 ? "C,K Chk" : "Chk");
    // The expected focus follows from the visible edit. When neither free text edit shows it is
    // the data edit, even for the grid symbologies, where that edit is hidden.
    const C focus = At(C::richEdit).visible        ? C::richEdit
                    : At(C::multiLineEdit).visible ? C::multiLineEdit
                                                   : C::dataEdit;
    EXPECT_EQ(page->Focus(), focus);
  }
}

TEST_F(DataLayoutTest, CaptionsAndLegends) {
  Open(kSymDataBarTruncated);
  // The space at the end is expected: the explanation is cut right before its bracket.
  EXPECT_EQ(At(C::codeLegend).text, "GS1 DataBar Truncated ");
  EXPECT_EQ(At(C::prefixCaption).text, "Prefix");
  EXPECT_EQ(At(C::prefixBox).text, "01");
  // The prefix line shows and takes its room in the strip, although its texts are empty.
  EXPECT_TRUE(At(C::prefixTag).visible);
  EXPECT_EQ(At(C::prefixLegend).text, "");
  Open(kSymUPCE);
  EXPECT_EQ(At(C::prefixCaption).text, "NS");
  // The two format lines of UPC-E replace the code legend.
  EXPECT_FALSE(At(C::codeLegend).visible);
  Open(kSymCodabar);
  EXPECT_EQ(At(C::startCaption).text, "Start");
  EXPECT_EQ(At(C::stopCaption).text, "Stop");
  EXPECT_FALSE(At(C::startLegend).visible);  // the blood bank group takes the room
  Open(kSymCode93);
  EXPECT_EQ(At(C::checkTag).text, "C\nK");
  EXPECT_EQ(At(C::supportedLink).text, "Partial Alphanumeric");
  Open(kSymGS1_128);
  EXPECT_EQ(At(C::customAdd).text, "Add Custom AI");
  EXPECT_EQ(At(C::customEdit).text, "Edit Custom AI");
  EXPECT_EQ(page->grid.GetItemText(0, 2), "Data");
  // The strip places the check box, and the grid symbologies hide it again.
  EXPECT_FALSE(At(C::checkStatic).visible);
  Open(kSymDataBarExpanded);
  EXPECT_EQ(At(C::customAdd).text, "Add Other AI");
  EXPECT_EQ(At(C::customEdit).text, "Edit Other AI");
  EXPECT_FALSE(At(C::dataEdit).visible);
  Open(kSymCode39ASCII);
  EXPECT_EQ(At(C::markBefore).text, "*");
  EXPECT_FALSE(page->trioptic.checked);
  // Stays in force for the next Open, which then starts with the mode switched on.
  prepare = [](CLabelObject& o) { o.trioptic = 1; };
  Open(kSymCode39ASCII);
  EXPECT_EQ(At(C::markAfter).text, "$");
  EXPECT_TRUE(page->trioptic.checked);
  EXPECT_EQ(object.trioptic, 1);  // the check-digit display saved the page on the way
  page->OnOK();
  // Saving the page must not lose the mode that was read from the object.
  EXPECT_EQ(object.trioptic, 1);
}

// Opens ISBN first with the ISMN option and then without it. The first page must lock the list on
// entry 1 and hide the country groups, the second must show the list enabled again and drop the
// note.
TEST_F(DataLayoutTest, IsmnDisablesTheBooklandList) {
  prepare = [](CLabelObject& o) { o.isbnOption = 1; };
  Open(kSymISBN);
  EXPECT_TRUE(At(C::booklandList).visible);
  EXPECT_FALSE(At(C::booklandList).enabled);
  EXPECT_EQ(page->booklandList.selection, 1);
  EXPECT_TRUE(At(C::ismnNote).visible);
  EXPECT_FALSE(At(C::isbnGroupList).visible);
  // Without this the next Open would set the option again.
  prepare = nullptr;
  Open(kSymISBN);
  EXPECT_TRUE(At(C::booklandList).enabled);
  EXPECT_FALSE(At(C::ismnNote).visible);
}

// Modes 0 and 3 use the rich edit, the other four the multi-line edit. The special character
// button goes with the multi-line edit, so it must appear and disappear in step with it.
TEST_F(DataLayoutTest, QrEncodingModeChoosesTheEdit) {
  struct Case {
    int32_t mode;
    bool rich;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {5, false}};
  for (const Case& c : cases) {
    // Captures the case by reference, which holds because Open calls it within the same pass of
    // the loop.
    prepare = [&c](CLabelObject& o) { o.qrStartMode = c.mode; };
    Open(kSymQRCode);
    EXPECT_EQ(At(C::richEdit).visible, c.rich) << c.mode;
    EXPECT_EQ(At(C::multiLineEdit).visible, !c.rich) << c.mode;
    EXPECT_EQ(At(C::insertSpecialChar).visible, !c.rich) << c.mode;
  }
}

// Recomputes the strip's two cursors by hand from the design: boxes advance by their width plus 15
// pixels, legends by their height plus 10. The four symbologies cover a strip without a prefix,
// one with the button line, one with a prefix, and one with start and stop lists.
TEST_F(DataLayoutTest, RectanglesForTheFixedDesign) {
  struct Placed {
    C id;
    int left, top;
  };
  struct Case {
    int32_t symbology;
    std::vector<Placed> placed;
  };
  // Without a prefix the first box of the strip takes this place, so all lefts below count from
  // it.
  const int x0 = Design(C::prefixBox).left;
  const int y0 = Design(C::prefixTag).top;
  const int boxTop = Design(C::dataEdit).top;
  // One legend line with its gap; the button's line is computed the same way from its own height.
  const int line = Design(C::codeLegend).height + 10;
  const int button = Design(C::insertSpecialChar).height + 10;
  const Case cases[] = {
      // No prefix: the data starts where the prefix would, the check 15 px after it.
      {kSymCode39,
       {{C::dataEdit, x0, boxTop},
        {C::codeCaption, x0, Design(C::codeCaption).top},
        {C::checkStatic, x0 + Design(C::dataEdit).width + 15, Design(C::checkStatic).top},
        {C::codeTag, Design(C::codeTag).left, y0},
        {C::codeLegend, Design(C::codeLegend).left, y0},
        {C::checkLegend, Design(C::checkLegend).left, y0 + line}}},
      // The button takes the first legend line; the check's legend is lifted by 30 px.
      {kSymCode128,
       {{C::insertSpecialChar, Design(C::insertSpecialChar).left, y0},
        {C::multiLineEdit, x0, boxTop},
        {C::codeLegend, Design(C::codeLegend).left, y0 + button},
        {C::checkStatic, x0 + Design(C::multiLineEdit).width + 15, Design(C::checkStatic).top},
        {C::checkLegend, Design(C::checkLegend).left, y0 + button + line - 30}}},
      {kSymDataBar14,
       {{C::prefixBox, x0, Design(C::prefixBox).top},
        {C::prefixCaption, x0, Design(C::prefixCaption).top},
        {C::prefixLegend, Design(C::prefixLegend).left, y0},
        {C::dataEdit, x0 + Design(C::prefixBox).width + 15, boxTop},
        {C::codeLegend, Design(C::codeLegend).left, y0 + Design(C::prefixLegend).height + 10},
        {C::checkStatic, x0 + Design(C::prefixBox).width + 15 + Design(C::dataEdit).width + 15,
         Design(C::checkStatic).top},
        {C::checkLegend, Design(C::checkLegend).left, y0 + Design(C::prefixLegend).height + 10 + line - 30}}},
      {kSymCodabar,
       {{C::startList, x0, Design(C::startList).top},
        {C::dataEdit, x0 + Design(C::startList).width + 15, boxTop},
        {C::stopList, x0 + Design(C::startList).width + 15 + Design(C::dataEdit).width + 15, Design(C::stopList).top}}},
  };
  for (const Case& c : cases) {
    Open(c.symbology);
    for (const Placed& p : c.placed) {
      SCOPED_TRACE("symbology " + std::to_string(c.symbology) + " control " + std::to_string(static_cast<int>(p.id)));
      EXPECT_TRUE(At(p.id).visible);
      EXPECT_EQ(At(p.id).rect.left, p.left);
      EXPECT_EQ(At(p.id).rect.top, p.top);
      // The strip moves these controls without resizing them.
      EXPECT_EQ(At(p.id).rect.width, Design(p.id).width);
    }
  }
}

// Guards against widths that add up. Three more layouts must each give the template's width plus
// 110, not 110 more each time, and a later Code 39 page must return to the plain width.
TEST_F(DataLayoutTest, IntelligentMailIsWiderWithoutGrowing) {
  const PanelRect templ = Design(C::dataEdit);
  Open(kSymUSPSOneCode, "01234567094987654321");
  for (int i = 0; i < 3; ++i) {
    page->LayoutDataControls();
    EXPECT_EQ(At(C::dataEdit).rect.width, templ.width + 110);
    EXPECT_EQ(At(C::dataEdit).rect.height, templ.height);
  }
  Open(kSymCode39);
  page->LayoutDataControls();
  EXPECT_EQ(At(C::dataEdit).rect.width, templ.width);
  // The check box stands behind the data edit, so it would show a width that carried over from one
  // layout to the next.
  const PanelRect check = At(C::checkStatic).rect;
  page->LayoutDataControls();
  EXPECT_EQ(At(C::checkStatic).rect, check);
}

// The add-on's digits join the mask and a line joins the legend: UPC-A has 11 digits, so the
// five-digit add-on gives 16, and EAN-8 goes from 7 to 9 with the two-digit one. Code 39 ignores
// the setting and keeps both mask and legend.
TEST_F(DataLayoutTest, AddOnsGrowTheLimit) {
  struct Case {
    int32_t symbology;
    uint32_t addOn;
    int digits;
    std::string ending;
  } cases[] = {
      {kSymEAN13, 0, 12, ""},
      {kSymEAN13, 1, 14, "\n+2 Digit Extension"},
      {kSymEAN13, 2, 17, "\n+5 Digit Extension"},
      {kSymUPCA, 2, 16, "\n+5 Digit Extension"},
      {kSymEAN8, 1, 9, "\n+2 Digit Extension"},
      {kSymCode39, 2, 255, ""},  // no add-on for Code 39
  };
  for (const Case& c : cases) {
    prepare = [&c](CLabelObject& o) { o.addOn = c.addOn; };
    Open(c.symbology);
    // The expected symbol differs because Code 39 takes more than digits.
    EXPECT_EQ(page->dataEdit.mask, std::string(static_cast<size_t>(c.digits), c.symbology == kSymCode39 ? ']' : '#'))
        << c.symbology << " " << c.addOn;
    const std::string& legend = At(C::codeLegend).text;
    if (!c.ending.empty()) {
      EXPECT_TRUE(legend.ends_with(c.ending)) << legend;
    } else {
      EXPECT_EQ(legend.find("Digit Extension"), std::string::npos) << legend;
    }
  }
}

// Runs both postal symbologies over lengths around the limits between buttons. For 7 POSTNET
// digits the choice is 2, the mask has 9 places, and 9 is what gets stored; 21 digits of USPS
// OneCode are 20 plus a 5-digit routing code, so the choice is 1 and the mask has 25 places.
TEST_F(DataLayoutTest, PostalLengthsFollowTheData) {
  struct Case {
    int32_t symbology;
    int length;
    int choice;
    int32_t stored;
    int maskDigits;
  } cases[] = {
      {kSymPostnet, 5, 0, 5, 5},       {kSymPostnet, 6, 1, 6, 6},       {kSymPostnet, 7, 2, 9, 9},
      {kSymPostnet, 9, 2, 9, 9},       {kSymPostnet, 10, 3, 11, 11},    {kSymUSPSOneCode, 20, 0, 0, 20},
      {kSymUSPSOneCode, 21, 1, 5, 25}, {kSymUSPSOneCode, 26, 2, 9, 29}, {kSymUSPSOneCode, 30, 3, 11, 31},
  };
  // Stored lengths that disagree with the data, as another program may leave them.
  prepare = [](CLabelObject& o) { o.postnetLength = o.routingLength = -1; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.symbology << " " << c.length);
    Open(c.symbology, std::string(static_cast<size_t>(c.length), '1'));
    // Refers into the current page, so it may be used just until the second Open replaces that
    // page.
    const PageChoice& choice = c.symbology == kSymPostnet ? page->postnetLength : page->routingLength;
    // Refers into the fixture's object, which Open refills in place, so it can be read after the
    // second Open as well.
    const int32_t& stored = c.symbology == kSymPostnet ? object.postnetLength : object.routingLength;
    EXPECT_EQ(choice.selection, c.choice);
    EXPECT_EQ(page->dataEdit.mask, std::string(static_cast<size_t>(c.maskDigits), '#'));
    // The length shown of the stored data is stored only when the data changes.
    page->OnOK();
    // Opening and confirming alone leaves the -1, although the page shows a length.
    EXPECT_EQ(stored, -1);
    // Adds a digit and takes it away again, with a change notice after each, so the data ends
    // equal to what is stored. The length must then stay untouched even after another layout.
    page->dataEdit.text += "2";
    page->OnChangeData();
    page->dataEdit.text.pop_back();
    page->OnChangeData();
    page->OnSetActive();
    page->OnOK();
    EXPECT_EQ(stored, -1) << "typed back as it was";
    // Opens one digit short and types the last one, so the data differs from what is stored. For
    // the 7-digit POSTNET case the page starts with 6 digits.
    Open(c.symbology, std::string(static_cast<size_t>(c.length) - 1, '1'));
    page->dataEdit.text += "1";
    page->OnChangeData();
    // Lays out again, so the selected button matches the longer data before OnOK stores its
    // length.
    page->OnSetActive();
    page->OnOK();
    EXPECT_EQ(stored, c.stored);
  }
}

// With the mark set, the sample must replace the data passed in and both lists must go to their
// first entry. The same layout clears the mark, so text typed afterwards survives the next
// activation, and a page opened without the mark keeps its own data.
TEST_F(DataLayoutTest, SampleDataOnlyUnderTheChangedFlag) {
  prepare = [](CLabelObject& o) {
    SymbologyChangedMark(o) = 1;
    o.dataPart2 = "C";
    o.dataPart3 = "D";
  };
  Open(kSymCodabar, "999");
  // The sample reaches the object as well as the edit, in place of "999".
  EXPECT_EQ(object.data, "12345678");
  EXPECT_EQ(page->dataEdit.text, "12345678");
  EXPECT_EQ(page->startList.selection, 0);
  EXPECT_EQ(page->stopList.selection, 0);
  EXPECT_EQ(SymbologyChangedMark(object), 0);
  page->dataEdit.text = "4711";
  page->OnSetActive();
  EXPECT_EQ(page->dataEdit.text, "4711");
  prepare = nullptr;
  Open(kSymCodabar, "999");
  EXPECT_EQ(page->dataEdit.text, "999");
}

// Fills the grid from an object whose rowCount claims 9 rows while its arrays hold two. Two is
// what the grid must show, so with the header and the first AI block the row count is 4.
TEST_F(DataLayoutTest, GridShowsTheObjectsRows) {
  prepare = [](CLabelObject& o) {
    o.aiCode = "01";
    o.data = "0001234567890";
    o.aiData1 = "5";
    o.rowCount = 9;  // more than the arrays hold
    // Entry 0 of these arrays appears in grid row 2 and entry 1 in row 3.
    o.rowAi = {"10", "21"};
    o.rowAiSuffix = {"", ""};
    o.rowData1 = {"ABC", "S1"};
    o.rowData2 = {"", ""};
    o.rowData3 = {"", ""};
    o.rowFlags = {0, 1};
  };
  Open(kSymGS1_128, "0001234567890");
  EXPECT_EQ(page->grid.GetItemText(1, 1), "(01)");
  // The 13 digits of data followed by the "5" of aiData1.
  EXPECT_EQ(page->grid.GetItemText(1, 2), "00012345678905");
  EXPECT_EQ(page->grid.GetRowCount(), 4);
  EXPECT_EQ(page->grid.GetItemText(2, 1), "(10)");
  EXPECT_EQ(page->grid.GetItemText(3, 2), "S1");
  // This row's flag is 1, which the last column shows as a letter.
  EXPECT_EQ(page->grid.GetItemText(3, 3), "C");
}

}  // namespace
}  // namespace zt
