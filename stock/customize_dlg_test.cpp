/*
 * Runs the dialog against fake controls instead of a window: a stock is opened, boxes and
 * selections are written, the handler a window would call is called, and then the boxes, the
 * result record and the recorded messages are compared. Opened does the opening in the order the
 * dialog needs, and the tests then work on its controls and dlg members. The result record is in
 * the dialog's unit while the dialog is open and in inches once OK has closed it, so an expected
 * number depends on when it is read.
 */
#include "stock/customize_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "stock/stock_conversion.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using Id = CCustomizeDlg;

// A letter sheet of 3 columns and 10 rows of 2.625 x 1 inch labels, with a background colour set but off.
CLabelStockTemplate Sheet() {
  CLabelStockTemplate s = testing::LetterThirtyUp();
  s.HasBackground = 0;
  s.BackgroundColor = 0x00FF00;
  return s;
}

// Only the label grows; the 3 columns and 10 rows stay, so the labels no longer fit the letter
// sheet. That does no harm here, because the dialog reduces the result to a page of one label.
CLabelStockTemplate FourByTwo() {
  CLabelStockTemplate s = Sheet();
  s.ShapeWidth = 4.0f, s.ShapeHeight = 2.0f;
  return s;
}

// An open dialog together with the controls it is bound to. The dialog keeps a plain pointer to
// the controls member, so an Opened has to stay where it was made: a copied dialog would still
// point at the first one's controls.
struct Opened {
  explicit Opened(const CLabelStockTemplate& stock, int32_t unit = 0,
                  const std::function<void(CCustomizeDlg&)>& flags = nullptr) {
    // The unit has to be in place before SetTemplate, which converts the inches by it, and the
    // caller's flags before OnInitDialog, which enables and shows controls by them.
    dlg.m_Unit = unit;
    if (flags) flags(dlg);
    dlg.SetTemplate(stock, "Product", 0, "Some comments");
    dlg.SetControls(&controls);
    EXPECT_TRUE(dlg.OnInitDialog());
  }
  // Types into a box and lets the dialog see the change.
  void Type(int32_t id, const std::string& text) {
    controls[id].text = text;
    dlg.OnLabelChanged();
  }
  // Declared before dlg so that it is destroyed after it, and the dialog's pointer stays valid for
  // the dialog's whole life.
  FakeDialogControls controls;
  CCustomizeDlg dlg;
};

// One press of OK: the stock and unit to open with, an edit made first (null for none), and what
// must come out. The sizes are read only when message is empty, so refused cases leave them 0.
struct OkCase {
  std::string name;
  CLabelStockTemplate stock;
  int32_t unit;
  std::function<void(Opened&)> edit;
  std::string message;  // empty: OK closes the dialog
  float width, height;  // the returned label (and page), inches
};

// The limit is a tenth of an inch in any unit: 0.1 passes, 0.099 does not, and 2.5 mm is refused
// because it is 2.5 / 25.4 = 0.098 inch. The messages speak of the page although the label was
// typed, because the page takes the label's size.
TEST(CustomizeDlg, OkChecksAndReturnsOneLabelPageInInches) {
  const std::vector<OkCase> cases = {
      {"sheet untouched", Sheet(), 0, nullptr, "", 2.625f, 1.0f},
      {"millimetres", FourByTwo(), 1, nullptr, "", 4.0f, 2.0f},
      {"centimetres", FourByTwo(), 2, nullptr, "", 4.0f, 2.0f},
      {"a tenth of an inch passes", Sheet(), 0, [](Opened& o) { o.Type(Id::kLabelWidth, "0.1"); }, "", 0.1f, 1.0f},
      {"0.099 inch is refused as a page width", Sheet(), 0, [](Opened& o) { o.Type(Id::kLabelWidth, "0.099"); },
       "The page width is too small.", 0, 0},
      {"a low label is refused as a page height", Sheet(), 0, [](Opened& o) { o.Type(Id::kLabelHeight, "0.05"); },
       "The page height is too small.", 0, 0},
      {"2.5 mm is refused", FourByTwo(), 1, [](Opened& o) { o.Type(Id::kLabelWidth, "2.5"); },
       "The page width is too small.", 0, 0},
  };
  for (const OkCase& c : cases) {
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    Opened o(c.stock, c.unit);
    if (c.edit) c.edit(o);
    // Taken in the dialog unit just before OK. A refusal that left the record converted to inches
    // would differ from it, as 2.5 mm would from 0.098.
    const CLabelStockTemplate before = o.dlg.m_ResultTemplate;
    const std::string widthText = o.controls[Id::kLabelWidth].text;
    const bool closed = o.dlg.OnOkClicked();
    if (!c.message.empty()) {
      EXPECT_FALSE(closed) << c.name;
      EXPECT_EQ(o.controls.ended, 0) << c.name;
      ASSERT_EQ(messages.shown.size(), 1u) << c.name;
      EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
      EXPECT_EQ(messages.shown[0].title, "Page Setup") << c.name;
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION) << c.name;
      EXPECT_EQ(o.dlg.m_ResultTemplate, before) << c.name;
      // The unit and the box texts must also be as before, since the user goes on typing in the
      // same unit after the message.
      EXPECT_EQ(o.dlg.m_Unit, c.unit) << c.name;
      EXPECT_EQ(o.controls[Id::kLabelWidth].text, widthText) << c.name;
      // Mended, the same dialog closes with the right inches.
      o.Type(Id::kLabelWidth, c.unit == 0 ? "1.5" : c.unit == 1 ? "38.1" : "3.81");
      // Both boxes are retyped, as either may have caused the refusal. 38.1 mm and 3.81 cm are 1.5
      // inches, 25.4 mm and 2.54 cm are 1 inch, so one pair of expected sizes serves all units.
      o.Type(Id::kLabelHeight, c.unit == 0 ? "1" : c.unit == 1 ? "25.4" : "2.54");
      EXPECT_TRUE(o.dlg.OnOkClicked()) << c.name;
      EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeWidth, 1.5, 1e-5) << c.name;
      EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeHeight, 1.0, 1e-5) << c.name;
      continue;
    }
    EXPECT_TRUE(closed) << c.name;
    EXPECT_TRUE(messages.shown.empty()) << c.name;
    EXPECT_EQ(o.controls.ended, IDOK) << c.name;
    const CLabelStockTemplate& r = o.dlg.m_ResultTemplate;
    EXPECT_NEAR(r.ShapeWidth, c.width, 1e-5) << c.name;
    EXPECT_NEAR(r.ShapeHeight, c.height, 1e-5) << c.name;
    // The page shrinks to the label: the letter sheet's 8.5 inches are gone from the result, and
    // with one column and one row the margins and gaps have to be 0.
    EXPECT_NEAR(r.PaperWidth, c.width, 1e-5) << c.name;
    EXPECT_NEAR(r.PaperHeight, c.height, 1e-5) << c.name;
    EXPECT_EQ(r.NumberOfColumns, 1) << c.name;
    EXPECT_EQ(r.NumberOfRows, 1) << c.name;
    EXPECT_EQ(r.LeftMarginSpacing, 0.0f) << c.name;
    EXPECT_EQ(r.TopMarginSpacing, 0.0f) << c.name;
    EXPECT_EQ(r.ColumnSpacing, 0.0f) << c.name;
    EXPECT_EQ(r.RowSpacing, 0.0f) << c.name;
    // The tolerance is wider here because the boxes hold three decimals: 0.0625 inch cannot be
    // written exactly and may come back up to 0.0005 off.
    EXPECT_NEAR(r.CornerWidth, 0.0625, 1e-3) << c.name;
    EXPECT_NEAR(o.dlg.m_SourceTemplate.PaperWidth, 8.5, 1e-4) << c.name;  // the source is back in inches too
    EXPECT_EQ(o.dlg.m_ProductName, "Product") << c.name;
    EXPECT_EQ(o.dlg.m_ProductComments, "Some comments") << c.name;
  }
}

// Opening in millimetres fills the boxes from the source sheet: 4 inches x 25.4 is 101.600 and the
// page's 8.5 inches are 215.900. The page and count boxes therefore still show the whole sheet
// while the result record already holds one label.
TEST(CustomizeDlg, FillsTheBoxesInTheDialogUnit) {
  Opened o(FourByTwo(), 1);
  EXPECT_EQ(o.controls[Id::kLabelWidth].text, "101.600");
  EXPECT_EQ(o.controls[Id::kLabelHeight].text, "50.800");
  EXPECT_EQ(o.controls[Id::kPageWidth].text, "215.900");
  EXPECT_EQ(o.controls[Id::kColumns].text, "3");
  EXPECT_EQ(o.controls[Id::kRows].text, "10");
  // A unit caption beside the boxes, addressed by number because Id has no name for it.
  EXPECT_EQ(o.controls[1558].text, "mm");
  EXPECT_EQ(o.controls[Id::kUnits].selection, 1);
  EXPECT_EQ(o.controls[Id::kShape].selection, 0);
  EXPECT_EQ(o.controls[Id::kOrientation].selection, 0);
  EXPECT_EQ(o.controls[Id::kProductName].text, "Product");
  EXPECT_EQ(o.controls[Id::kComments].text, "Some comments");
  // The comments can be edited only while the add choice is 1, and the dialog opens with it at 0.
  EXPECT_FALSE(o.controls[Id::kComments].enabled);
  EXPECT_EQ(o.controls[Id::kAddChoice].selection, 0);
  // Already a one-label page while the dialog is open, in the dialog unit.
  EXPECT_NEAR(o.dlg.m_ResultTemplate.PaperWidth, 101.6, 1e-3);
  EXPECT_EQ(o.dlg.m_ResultTemplate.NumberOfRows, 1);
  // The Label page shows; the page-size group and the spacing boxes stay hidden.
  EXPECT_EQ(o.dlg.m_CurrentPage, CCustomizeDlg::kLabelPage);
  EXPECT_TRUE(o.controls[Id::kLabelWidth].shown);
  EXPECT_TRUE(o.controls[Id::kOrientation].shown);
  EXPECT_FALSE(o.controls[Id::kPageWidth].shown);
  EXPECT_FALSE(o.controls[Id::kColumnGap].shown);
  EXPECT_FALSE(o.controls[Id::kRegionList].shown);
  EXPECT_FALSE(o.controls[Id::kBackgroundKind].shown);
  // Already 1 after opening, although no background control has been touched.
  EXPECT_EQ(o.dlg.m_BackgroundChanged, 1);
  EXPECT_GT(o.controls.redraws, 0);
}

// The shape box lists the rectangle at 0 and the ellipse at 1, stored as 'R' and 'E'. An ellipse
// has no corners to round, so both directions are tried: opening on one disables a corner box, and
// choosing the rectangle enables them again.
TEST(CustomizeDlg, EllipseDisablesTheCorners) {
  CLabelStockTemplate s = Sheet();
  s.ShapeType = 'E';
  Opened o(s);
  EXPECT_EQ(o.controls[Id::kShape].selection, 1);
  EXPECT_FALSE(o.controls[Id::kCornerWidth].enabled);
  o.controls[Id::kShape].selection = 0;
  o.dlg.OnShapeChanged();
  EXPECT_TRUE(o.controls[Id::kCornerHeight].enabled);
  EXPECT_EQ(o.dlg.m_ResultTemplate.ShapeType, 'R');
  // The orientation has no handler of its own; OnLabelChanged picks it up, and selection 1 is
  // stored as 'L'.
  o.controls[Id::kOrientation].selection = 1;
  o.dlg.OnLabelChanged();
  EXPECT_EQ(o.dlg.m_ResultTemplate.PaperOrientation, 'L');
}

// Goes from inches to centimetres and back: 3.5 inches become 8.890, 2 inches become 5.080, and
// both return to what they were. The width may be off by 0.0005, half of the last decimal a box
// can show.
TEST(CustomizeDlg, UnitChangesKeepTheLabelWithinTheBoxesRounding) {
  CLabelStockTemplate s = FourByTwo();
  s.ShapeWidth = 3.5f;
  Opened o(s);
  o.controls[Id::kAddChoice].selection = 1;
  o.controls[Id::kUnits].selection = 2;
  o.dlg.OnUnitsChanged();
  EXPECT_EQ(o.dlg.m_Unit, 2);
  EXPECT_EQ(o.controls[Id::kLabelWidth].text, "8.890");
  EXPECT_EQ(o.controls[Id::kLabelHeight].text, "5.080");
  EXPECT_EQ(o.controls[1558].text, "cm");
  // A change of unit puts the add choice back to 0, although it was set to 1 above.
  EXPECT_EQ(o.controls[Id::kAddChoice].selection, 0);
  o.controls[Id::kUnits].selection = 0;
  o.dlg.OnUnitsChanged();
  EXPECT_EQ(o.controls[Id::kLabelHeight].text, "2.000");
  ASSERT_TRUE(o.dlg.OnOkClicked());
  EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeWidth, 3.5, 0.0005);
  EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeHeight, 2.0, 1e-5);
  EXPECT_EQ(o.dlg.m_Unit, 0);
}

// The background kind is both the position in the choice box and the value of HasBackground: 0 for
// none, 1 for a colour, 2 for a picture. Only the controls of the chosen kind are enabled.
TEST(CustomizeDlg, BackgroundColourAndKind) {
  CLabelStockTemplate s = Sheet();
  s.BackgroundColor = 0xFFFFFFFF;
  s.HasBackground = 1;
  Opened o(s);
  // The stock's colour has its top byte set too; the colour box gets the low 24 bits, and after OK
  // the result holds the same 0xFFFFFF.
  EXPECT_EQ(o.controls[Id::kColour].colour, 0xFFFFFFu);
  EXPECT_EQ(o.controls[Id::kBackgroundKind].selection, 1);
  struct Kind {
    int32_t kind;
    bool colour, path;
  };
  for (const Kind k : {Kind{0, false, false}, Kind{1, true, false}, Kind{2, false, true}}) {
    o.controls[Id::kBackgroundKind].selection = k.kind;
    o.dlg.OnBackgroundKindChanged();
    EXPECT_EQ(o.controls[Id::kColour].enabled, k.colour) << k.kind;
    EXPECT_EQ(o.controls[Id::kImagePath].enabled, k.path) << k.kind;
    EXPECT_EQ(o.controls[Id::kBrowseImage].enabled, k.path) << k.kind;
    EXPECT_EQ(o.dlg.m_ResultTemplate.HasBackground, k.kind);
  }
  // The loop above ended on kind 2, so the picture path is in use here. Browsing must fill both
  // the box and the record.
  o.dlg.OnImageBrowsed("/pictures/logo.png");
  EXPECT_EQ(o.controls[Id::kImagePath].text, "/pictures/logo.png");
  EXPECT_EQ(o.dlg.m_ResultTemplate.GetBackgroundImageText(), "/pictures/logo.png");
  ASSERT_TRUE(o.dlg.OnOkClicked());
  EXPECT_EQ(o.dlg.m_ResultTemplate.BackgroundColor, 0xFFFFFFu);
  EXPECT_EQ(o.dlg.m_BackgroundChanged, 1);
}

// A picture the label could not hold is refused where it is chosen, browsed or typed: the dialog says why and
// keeps the previous choice, or stays open.
TEST(CustomizeDlg, ABackgroundPictureTheLabelCannotHoldIsRefusedWhereItIsChosen) {
  CLabelStockTemplate s = Sheet();
  s.HasBackground = 2;
  Opened o(s);
  // Stands in for the caller's check and objects to one name only; an empty answer means the
  // picture is accepted.
  o.dlg.m_checkPicture = [](const std::string& path) { return path == "big.png" ? "too big" : ""; };
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  o.dlg.OnImageBrowsed("small.png");
  EXPECT_TRUE(messages.shown.empty());
  o.dlg.OnImageBrowsed("big.png");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "too big");
  // The refused file must reach neither the box nor the record, which both keep the last accepted
  // one.
  EXPECT_EQ(o.controls[Id::kImagePath].text, "small.png");
  EXPECT_EQ(o.dlg.m_ResultTemplate.GetBackgroundImageText(), "small.png");
  // Typed over the browsed one.
  o.controls[Id::kImagePath].text = "big.png";
  o.dlg.OnImagePathChanged();
  EXPECT_FALSE(o.dlg.OnOkClicked());
  // One message more, for the typing and the press of OK together.
  EXPECT_EQ(messages.shown.size(), 2u);
  o.controls[Id::kImagePath].text = "small.png";
  o.dlg.OnImagePathChanged();
  EXPECT_TRUE(o.dlg.OnOkClicked());
}

// A path with letters beyond Windows-1252 is kept as typed or browsed; one the label file's field has no room
// for is refused where it is typed or chosen, naming the path and why.
TEST(CustomizeDlg, APathTheLabelFileCannotHoldIsRefusedWhereItIsTypedOrChosen) {
  // The background must be a picture for the path to matter, hence kind 2.
  CLabelStockTemplate s = Sheet();
  s.HasBackground = 2;
  Opened o(s);
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  const auto type = [&](const std::string& path) {
    o.controls[Id::kImagePath].text = path;
    o.dlg.OnImagePathChanged();
  };
  type("/home/\u0142ukasz/logo.png");
  EXPECT_EQ(o.dlg.m_ResultTemplate.GetBackgroundImageText(), "/home/\u0142ukasz/logo.png");
  const std::string longer = "/home/\u0142ukasz/" + std::string(120, 'a') + ".png";
  type(longer);
  EXPECT_FALSE(o.dlg.OnOkClicked());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The picture's path \"" + longer + "\" cannot be kept with the label stock: with "
                                    "the letter \"\u0142\" it can hold at most 125 letters.");
  o.dlg.OnImageBrowsed(longer);
  ASSERT_EQ(messages.shown.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins and leaves its ending open.
  EXPECT_EQ(messages.shown[1].text.rfind("The picture's path", 0), 0u) << messages.shown[1].text;
  // a path longer than the field's 255 bytes is refused whole, not kept cut
  const std::string wide = "/" + std::string(299, 'a');
  // 300 plain letters, so here the limit of 255 is what is exceeded.
  o.dlg.OnImageBrowsed(wide);
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].text, "The picture's path \"" + wide + "\" cannot be kept with the label stock: it is "
                                    "longer than 255 letters. Choose a picture whose path is shorter.");
  // The browsed path was turned away, so the record still holds the path typed before it. Typing
  // does put a path into the record, even one that OK then refuses.
  EXPECT_EQ(o.dlg.m_ResultTemplate.GetBackgroundImageText(), longer);
  // typed, the same path is refused as it stands, not cut to the field's letters
  type(wide);
  EXPECT_FALSE(o.dlg.OnOkClicked());
  ASSERT_EQ(messages.shown.size(), 4u);
  // The same reason as for the browsed path, but without the closing advice to choose another
  // picture.
  EXPECT_EQ(messages.shown[3].text, "The picture's path \"" + wide + "\" cannot be kept with the label stock: it is "
                                    "longer than 255 letters.");
  // Drops the two messages about the 300-letter path, so that a count still at 2 below proves that
  // the good path raised none.
  messages.shown.pop_back();
  messages.shown.pop_back();
  o.dlg.OnImageBrowsed("/home/\u0142ukasz/logo.png");
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(o.controls[Id::kImagePath].text, "/home/\u0142ukasz/logo.png");
  EXPECT_TRUE(o.dlg.OnOkClicked());
  EXPECT_EQ(o.dlg.m_ResultTemplate.GetBackgroundImageText(), "/home/\u0142ukasz/logo.png");
}

TEST(CustomizeDlg, TabsShowTheirGroups) {
  // The note belongs to the Background tab but is shown only when the caller has asked for it with
  // this flag.
  Opened o(Sheet(), 0, [](CCustomizeDlg& d) { d.m_ShowImagePathNote = 1; });
  // Tab positions are not page numbers: tab 1 is kBackgroundPage, which is 3, and the dialog opens
  // on kLabelPage, which is 2. The page-size page has no tab here and its boxes stay hidden
  // throughout.
  o.controls[Id::kTabs].selection = 1;
  o.dlg.OnTabChanged();
  EXPECT_EQ(o.dlg.m_CurrentPage, CCustomizeDlg::kBackgroundPage);
  EXPECT_TRUE(o.controls[Id::kBackgroundKind].shown);
  EXPECT_TRUE(o.controls[Id::kImagePathNote].shown);
  EXPECT_FALSE(o.controls[Id::kLabelWidth].shown);
  o.controls[Id::kTabs].selection = 2;
  o.dlg.OnTabChanged();
  EXPECT_TRUE(o.controls[Id::kRegionList].shown);
  EXPECT_FALSE(o.controls[Id::kBackgroundKind].shown);
  EXPECT_FALSE(o.controls[Id::kImagePathNote].shown);
  EXPECT_FALSE(o.controls[Id::kPageWidth].shown);
}

// The two flags act independently: manager mode swaps the add choice for the copy button, the
// read-only flag disables the name, and the last case shows both effects together.
TEST(CustomizeDlg, CallerFlags) {
  struct Flags {
    std::string name;
    std::function<void(CCustomizeDlg&)> set;
    bool nameEnabled, addShown, copyShown;
  };
  const std::vector<Flags> cases = {
      {"plain", nullptr, true, true, false},
      {"manager", [](CCustomizeDlg& d) { d.m_ManagerMode = 1; }, true, false, true},
      {"read-only name", [](CCustomizeDlg& d) { d.m_ReadOnlyName = 1; }, false, true, false},
      {"manager, read-only", [](CCustomizeDlg& d) { d.m_ManagerMode = d.m_ReadOnlyName = 1; }, false, false, true},
  };
  for (const Flags& f : cases) {
    Opened o(Sheet(), 0, f.set);
    EXPECT_EQ(o.controls[Id::kProductName].enabled, f.nameEnabled) << f.name;
    EXPECT_EQ(o.controls[Id::kAddChoice].shown, f.addShown) << f.name;
    EXPECT_EQ(o.controls[Id::kCopyDataFrom].shown, f.copyShown) << f.name;
    EXPECT_FALSE(o.controls[Id::kComments].enabled) << f.name;
  }
  Opened o(Sheet());
  o.controls[Id::kAddChoice].selection = 1;
  o.dlg.OnAddChoiceChanged();
  // Choosing to add opens the comments and moves the focus there; choosing not to add disables
  // them again.
  EXPECT_TRUE(o.controls[Id::kComments].enabled);
  EXPECT_EQ(o.controls.focus, Id::kComments);
  o.controls[Id::kAddChoice].selection = 0;
  o.dlg.OnAddChoiceChanged();
  EXPECT_FALSE(o.controls[Id::kComments].enabled);
}

// The question appears when the name exists among the user stocks and either the add choice or the
// caller's m_CheckExistingName is 1. A new name is never questioned, even with both set.
TEST(CustomizeDlg, OverwriteQuestionOnAUserStockName) {
  testing::StockFiles files;
  ASSERT_EQ(StoreTemplateAsStock("Existing", Sheet()), StoreStockResult::stored);
  struct Case {
    std::string name;
    std::string product;
    int32_t addChoice, checkName;
    std::vector<int> answers;
    bool asked, closed, confirmed;
  };
  const std::vector<Case> cases = {
      {"No stays open", "Existing", 1, 0, {IDNO}, true, false, false},
      {"Yes closes", "Existing", 1, 0, {IDYES}, true, true, true},
      {"the caller's check", "Existing", 0, 1, {IDYES}, true, true, true},
      {"not adding, not checking", "Existing", 0, 0, {}, false, true, false},
      {"a new name", "Another", 1, 1, {}, false, true, false},
  };
  for (const Case& c : cases) {
    // The recorder is shared by the cases, so its messages and prepared answers have to be reset
    // for each one.
    files.m_recorded.shown.clear();
    files.m_recorded.answers.assign(c.answers.begin(), c.answers.end());
    Opened o(Sheet(), 0, [&](CCustomizeDlg& d) { d.m_CheckExistingName = c.checkName; });
    // Name and choice are set without calling a handler, so OK itself has to read them from the
    // controls.
    o.controls[Id::kProductName].text = c.product;
    o.controls[Id::kAddChoice].selection = c.addChoice;
    EXPECT_EQ(o.dlg.OnOkClicked(), c.closed) << c.name;
    ASSERT_EQ(files.m_recorded.shown.size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(files.m_recorded.shown[0].title, "Overwrite") << c.name;
      EXPECT_EQ(files.m_recorded.shown[0].text,
                "This product already exists in the user defined templates. Overwrite ?");
      EXPECT_EQ(files.m_recorded.shown[0].style, MB_YESNO | MB_ICONQUESTION) << c.name;
    }
    EXPECT_EQ(o.dlg.m_OverwriteConfirmed, c.confirmed ? 1 : 0) << c.name;
    EXPECT_EQ(o.controls.ended, c.closed ? IDOK : 0) << c.name;
    if (!c.closed) {
      EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeWidth, 2.625, 1e-6) << c.name;
    }
    // Looking up the name selects the user database for a while; the catalogue must be active
    // again whatever the answer was.
    EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue) << c.name;
  }
}

}  // namespace
}  // namespace zt
