#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/special_text.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "platform/graphics/bitmap.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/fim_dialog.h"
#include "view/group_properties_dialog.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// The edits come before the first button in each of these. In the two that start with Apply the
// label already holds the edits when the closing button is pressed, so Cancel has something to
// take back and OK must not record it twice.
enum class Play { ok, cancel, applyThenCancel, applyThenOk };

// What a sheet showed when it opened.
struct SeenSheet {
  // Everything here is a copy except target, so the record can be read after the sheet has closed.
  std::string sheetClass, caption;
  int32_t validation = 0;
  // pages, templates and setUps run in parallel: one entry per page at the same index, which
  // PageOf and templates.back() rely on.
  std::vector<std::string> pages;
  std::vector<int32_t> templates;
  std::vector<ObjectPageSetUp> setUps;
  // Compare this address only and do not read through it later: for a barcode it is the view's
  // working copy, which the view no longer holds once the command returns.
  CLabelObject* target = nullptr;
  // Copied while the sheet is open, because target may no longer be readable when the checks run.
  std::string promptName;
};

// Stands in for the sheet's window: records the description, makes the user's edits in the object the
// sheet edits (as the pages do) and presses the buttons.
class FakeSheetWindow {
 public:
  // A window left at its default closes the sheet with Cancel, so a test that only wants to see a
  // sheet open changes nothing.
  Play play = Play::cancel;
  // Called once per sheet, after the record is taken and before any button. It may be empty, and
  // it is skipped when the sheet has no object.
  std::function<void(CLabelObject&)> edit;
  // Looks at the label between Apply and the closing button.
  std::function<void()> afterApply;
  // Grows by one for each sheet opened, so its size also proves that nothing opened.
  std::vector<SeenSheet> seen;

 private:
  // The result is what the caller of the dialog gets: false after Cancel, otherwise whatever the
  // sheet's own Ok returns.
  bool Run(CObjectSheet& sheet) {
    SeenSheet s;
    s.sheetClass = sheet.SheetClass();
    s.caption = sheet.Caption();
    s.validation = sheet.ValidationKind();
    for (const ObjectSheetPage& page : sheet.Pages()) {
      s.pages.push_back(page.pageClass);
      s.templates.push_back(page.dialogTemplate);
      // The pointer form of any_cast gives null on another type instead of throwing. A default
      // set-up is then stored, so that setUps stays in step with pages.
      const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp);
      s.setUps.push_back(setUp ? *setUp : ObjectPageSetUp{});
    }
    const auto* context = std::any_cast<ObjectSheetContext>(&sheet.Context());
    s.target = context ? context->object : nullptr;
    if (s.target) s.promptName = s.target->promptName;
    // Recorded before the edit runs, so promptName is the name the sheet opened with and not one
    // the edit typed.
    seen.push_back(s);
    if (edit && s.target) edit(*s.target);
    if (play == Play::applyThenCancel || play == Play::applyThenOk) {
      // A refused Apply is reported but the script goes on, so the sheet still gets its closing
      // button.
      EXPECT_TRUE(sheet.Apply());
      if (afterApply) afterApply();
    }
    if (play == Play::cancel || play == Play::applyThenCancel) {
      sheet.Cancel();
      return false;
    }
    return sheet.Ok();
  }

  // The lambda captures this, so a FakeSheetWindow must stay where it was built. As the last
  // member, the runner is made after the fields that Run uses and destroyed before them.
  CScopedDialogRunner<CObjectSheet> m_runner{[this](CObjectSheet& sheet) { return Run(sheet); }};
};

// Paints the label once, which gives barcodes their drawing parameters.
void Paint(DesignViewFixture& f) {
  // The size matches the bitmap, so client pixels and bitmap pixels are the same.
  f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
}

// The object lives on the heap behind a unique_ptr, so the reference stays good when later calls
// grow the vector. After an Undo the tests fetch the object from the label again. Only kind is
// set; the other fields keep the defaults of a new object.
CLabelObject& Add(LabelState& label, int32_t kind) {
  label.objects.push_back(std::make_unique<CLabelObject>());
  CLabelObject& o = *label.objects.back();
  o.kind = kind;
  return o;
}

CLabelObject& AddBarcode(LabelState& label, uint32_t symbology) {
  CLabelObject& o = Add(label, kindBarcode);
  o.symbology = symbology;
  // Label y runs downwards into negative numbers, so an upright box has a negative height: this
  // one goes from -200 down to -200 - 1200 = -1400.
  o.left = 200, o.top = -200, o.width = 2400, o.height = -1200;
  // The digits are the value that the case of Cancel after Apply expects to find again.
  o.data = symbology == kSymQRCode ? "HELLO" : "12345678";
  return o;
}

// The text itself stays empty; cases that need drawn letters fill in plainText, text and textFont
// themselves.
CLabelObject& AddText(LabelState& label) {
  CLabelObject& o = Add(label, kindText);
  o.left = 300, o.top = -300, o.width = 2000, o.height = -400;
  return o;
}

// The first page of that class wins. A missing page is a test failure but not a crash: the caller
// gets a default set-up and its other checks still run.
const ObjectPageSetUp& PageOf(const SeenSheet& s, const std::string& pageClass) {
  for (size_t i = 0; i < s.pages.size(); ++i)
    if (s.pages[i] == pageClass) return s.setUps[i];
  ADD_FAILURE() << "no page " << pageClass;
  // Static, because the function returns a reference that must outlive the call.
  static const ObjectPageSetUp none;
  return none;
}

// One row of the table: how to build the label, what the user does, and what the sheet, the
// history and the object must look like afterwards.
struct PropertiesCase {
  const char* name;
  // Adds the objects; the last one is the one whose Properties run.
  std::function<void(DesignViewFixture&)> make;
  // Paints first and requires that the object then has drawing parameters, so it suits barcodes
  // only.
  bool paint;
  Play play;
  std::function<void(CLabelObject&)> edit;
  // Expected sheet; an empty class means that nothing opens.
  std::string sheetClass, caption;
  int32_t validation;
  std::vector<std::string> pages;
  // True when the sheet leaves a lasting change: one more undo snapshot and a modified label.
  // False demands that neither is there, which covers both Cancel and an OK without edits.
  bool kept;
  // Called only when a sheet opened, with the object on the label and not the working copy. May be
  // null.
  std::function<void(const SeenSheet&, const CLabelObject&, const LabelState&)> check;
};

// The order is part of the test, since the whole list is compared and the Code Type page is given
// another page's index.
const std::vector<std::string> kBarcodePages = {"CBarcodeDataPS", "CBarcodeCodeTypePS", "CBarcodeColorPS",
                                                "CBarcodeRotatePS", "CBarcodeDimensionPS"};
// Takes the list by value, so the shared constant is not changed.
std::vector<std::string> With(std::vector<std::string> pages, const std::string& last) {
  pages.push_back(last);
  return pages;
}

// A table of cases run through one script: build, save, open Properties, play the user, compare,
// and undo if a change was kept. Each row gets its own fixture, so no row sees the history or
// objects of another.
TEST(ObjectProperties, EachKindOpensItsSheetAndKeepsOrRestores) {
  const std::vector<std::string> shapePages = {"CRectRoundnessPS", "CBorderPS", "CFillPS", "CRotationPS",
                                               "CDimensionPS"};
  const std::vector<std::string> textPages = {"CTextTextPS", "CTextOptionsPS", "CRotationPS", "CDimensionPS"};
  const PropertiesCase cases[] = {
      {"a QR Code sheet has five pages", [](DesignViewFixture& f) { AddBarcode(f.view.State(), kSymQRCode); }, true,
       Play::cancel, nullptr, "CBarcodePropertySheet", "Barcode Properties", 1, kBarcodePages, false,
       [](const SeenSheet& s, const CLabelObject& o, const LabelState&) {
         // With five pages there is no Human Readable page to point at, hence -1; the Code 128
         // case below has one.
         EXPECT_EQ(PageOf(s, "CBarcodeCodeTypePS").humanReadablePage, -1);
         // The pages edit a working copy; the Data page also knows the object on the label.
         EXPECT_NE(s.target, &o);
         EXPECT_EQ(PageOf(s, "CBarcodeDataPS").editedObject, &o);
         EXPECT_EQ(PageOf(s, "CBarcodeDataPS").object, s.target);
         // The name is made for the working copy alone. Since the sheet is cancelled, the object
         // on the label must still have none.
         EXPECT_EQ(s.promptName, "Prompt1");
         EXPECT_EQ(o.promptName, "");
       }},
      {"a Code 128 sheet has six pages and OK takes the edits",
       [](DesignViewFixture& f) { AddBarcode(f.view.State(), kSymCode128); }, true, Play::ok,
       [](CLabelObject& o) { o.data = "ABC-42"; }, "CBarcodePropertySheet", "Barcode Properties", 1,
       With(kBarcodePages, "CBarcodeHumanReadablePS"), true,
       [](const SeenSheet& s, const CLabelObject& o, const LabelState&) {
         // Page indexes count from 0: five barcode pages take 0 to 4, so the page appended by With
         // is 5.
         EXPECT_EQ(PageOf(s, "CBarcodeCodeTypePS").humanReadablePage, 5);
         EXPECT_EQ(PageOf(s, "CBarcodeRotatePS").unit, 0);
         EXPECT_EQ(o.data, "ABC-42");
       }},
      {"a database-bound barcode's connection becomes the label's",
       [](DesignViewFixture& f) { AddBarcode(f.view.State(), kSymCode128); }, true, Play::ok,
       [](CLabelObject& o) {
         // The edit binds only the object. That the label's default source then equals this
         // connection is the work of OK.
         o.dataSource = sourceDatabase;
         o.connection.connectionString = "DSN=Stock;";
         o.connection.tableName = "Parts";
         o.fieldName = "PartNo";
       },
       "CBarcodePropertySheet", "Barcode Properties", 1, With(kBarcodePages, "CBarcodeHumanReadablePS"), true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState& label) {
         EXPECT_EQ(o.fieldName, "PartNo");
         EXPECT_EQ(label.defaultSourceSwitch, 1);
         EXPECT_EQ(label.defaultSource, o.connection);
         EXPECT_EQ(label.defaultSource.tableName, "Parts");
       }},
      {"a barcode not drawn yet opens its sheet all the same, and OK takes the edits",
       [](DesignViewFixture& f) { AddBarcode(f.view.State(), kSymCode128); }, false, Play::ok,
       [](CLabelObject& o) { o.data = "UNSEEN7"; }, "CBarcodePropertySheet", "Barcode Properties", 1,
       With(kBarcodePages, "CBarcodeHumanReadablePS"), true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) { EXPECT_EQ(o.data, "UNSEEN7"); }},
      {"Cancel after an Apply restores a barcode",
       [](DesignViewFixture& f) { AddBarcode(f.view.State(), kSymCode128); }, true, Play::applyThenCancel,
       [](CLabelObject& o) { o.data = "APPLIED"; }, "CBarcodePropertySheet", "Barcode Properties", 1,
       With(kBarcodePages, "CBarcodeHumanReadablePS"), false,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) { EXPECT_EQ(o.data, "12345678"); }},
      {"MICR text gets Text and Dimension only and no check",
       [](DesignViewFixture& f) { AddText(f.view.State()).specialTextOption = kSpecialTextMicr; },
       false,
       Play::ok,
       nullptr,
       "CResizePropertySheet",
       "MICR Properties",
       -1,
       {"CTextTextPS", "CDimensionPS"},
       // An OK that changed nothing keeps no snapshot and leaves the label as saved.
       false,
       nullptr},
      {"a new text's prompt name is made with 3, and Cancel empties it",
       [](DesignViewFixture& f) {
         // Two texts already take their data from a prompt, and the third, added last, is the one
         // whose sheet opens. The number offered to it is 3.
         AddText(f.view.State()).dataSource = sourcePrompt;
         AddText(f.view.State()).dataSource = sourcePrompt;
         AddText(f.view.State());
       },
       false, Play::cancel, nullptr, "CResizePropertySheet", "Text Properties", 3, textPages, false,
       [](const SeenSheet& s, const CLabelObject& o, const LabelState&) {
         EXPECT_EQ(s.promptName, "Prompt3");
         EXPECT_EQ(PageOf(s, "CTextTextPS").promptNumber, 3);
         EXPECT_EQ(o.promptName, "");
         // What the text sheet's pages are told.
         EXPECT_NE(PageOf(s, "CTextTextPS").view, nullptr);
         EXPECT_EQ(PageOf(s, "CRotationPS").textFlag, 1);
         EXPECT_EQ(PageOf(s, "CRotationPS").flag, 1);
         EXPECT_EQ(PageOf(s, "CDimensionPS").rotationOwnPage, 1);
         // The last template belongs to the last page, here Dimension, since the two lists run in
         // parallel.
         EXPECT_EQ(s.templates.back(), 186);
       }},
      {"Cancel after an Apply restores a rectangle", [](DesignViewFixture& f) { Add(f.view.State(), kindRectangle); },
       false, Play::applyThenCancel, [](CLabelObject& o) { o.left = 5000, o.fillStyle = 2; }, "CBarcodePropertySheet",
       "Rectangle Properties", -1, shapePages, false,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) {
         // 720 and 1 are what a new object holds, as Add sets only the kind. Apply has put 5000
         // and 2 on the label by then, so Cancel has to write the old values back and not merely
         // drop the edits.
         EXPECT_EQ(o.left, 720);
         EXPECT_EQ(o.fillStyle, 1);
       }},
      {"currency in words comes back in mode 1, normalised",
       [](DesignViewFixture& f) {
         CLabelObject& o = AddText(f.view.State());
         // Starts in fit mode 0 on purpose, so that the 1 expected after OK can only come from the
         // normalising.
         o.textVariant = 1, o.currencyOption1 = 1, o.textFitMode = 0;
       },
       false,
       Play::ok,
       [](CLabelObject& o) { o.rotationChoice = 90; },
       "CResizePropertySheet",
       "Currency Text Properties",
       3,
       {"CTextTextPS", "CCurrencyOptionsPS", "CRotationPS", "CDimensionPS"},
       true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) {
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.rotation, 90);
         EXPECT_EQ(o.whiteOnBlack, 0);
       }},
      {"circular text has h equal to w and rotation 0",
       [](DesignViewFixture& f) {
         CLabelObject& o = AddText(f.view.State());
         // Each of these is a value the circular mode must override: the rotation of 30 and the
         // white on black both have to be 0 after OK.
         o.textFitMode = 2, o.rotation = 30, o.whiteOnBlack = 1;
       },
       false, Play::ok, [](CLabelObject& o) { o.width = 2880; }, "CResizePropertySheet", "Text Properties", 3,
       textPages, true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) {
         // The height follows the edited width and takes its sign too: the box starts with a
         // height of -400 and ends with 2880.
         EXPECT_EQ(o.height, 2880);
         EXPECT_EQ(o.width, 2880);
         EXPECT_EQ(o.rotation, 0);
         EXPECT_EQ(o.rotationChoice, 0);
         EXPECT_EQ(o.whiteOnBlack, 0);
       }},
      {"stretched text takes its reference from the edited size",
       [](DesignViewFixture& f) { AddText(f.view.State()).textFitMode = 0; }, false, Play::ok,
       [](CLabelObject& o) { o.width = 3000; }, "CResizePropertySheet", "Text Properties", 3, textPages, true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) {
         EXPECT_EQ(o.unrotatedWidth, o.width);
         EXPECT_EQ(o.unrotatedHeight, o.height);
         EXPECT_EQ(o.rtfSizing, o.text);
         // Without fitVariableData and autoFit the mark stays 0; the next case sets both and
         // expects 1.
         EXPECT_EQ(o.textOption11, 0);
       }},
      {"fitted auto-wrapped text is marked for re-wrapping",
       [](DesignViewFixture& f) {
         CLabelObject& o = AddText(f.view.State());
         o.textFitMode = 0, o.fitVariableData = 1, o.autoFit = 1;
       },
       false, Play::ok, [](CLabelObject& o) { o.width = 3000; }, "CResizePropertySheet", "Text Properties", 3,
       textPages, true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) { EXPECT_EQ(o.textOption11, 1); }},
      {"an arrow rectangle's caption", [](DesignViewFixture& f) { Add(f.view.State(), kindRectangle).arrow = 1; },
       false, Play::ok, nullptr, "CBarcodePropertySheet", "Arrow Properties", -1, shapePages, false,
       [](const SeenSheet& s, const CLabelObject&, const LabelState&) {
         EXPECT_EQ(PageOf(s, "CRotationPS").rectangleFlag, 1);
         EXPECT_EQ(PageOf(s, "CDimensionPS").rotationOwnPage, 1);
         EXPECT_EQ(s.templates.back(), 186);
       }},
      {"an ellipse",
       [](DesignViewFixture& f) { Add(f.view.State(), kindEllipse); },
       false,
       Play::applyThenOk,
       [](CLabelObject& o) { o.fillStyle = 0; },
       "CBarcodePropertySheet",
       "Ellipse Properties",
       -1,
       {"CEllipseShapePS", "CBorderPS", "CFillPS", "CRotationPS", "CDimensionPS"},
       true,
       [](const SeenSheet& s, const CLabelObject& o, const LabelState&) {
         EXPECT_EQ(PageOf(s, "CRotationPS").rectangleFlag, 0);
         // Apply and then OK must leave a single snapshot for the whole visit, because the script
         // allows exactly one more than before.
         EXPECT_EQ(o.fillStyle, 0);
       }},
      {"a line",
       [](DesignViewFixture& f) { Add(f.view.State(), kindLine); },
       false,
       Play::ok,
       [](CLabelObject& o) { o.lineStyle = 2; },
       "CApplyPropertySheet",
       "Line Properties",
       -1,
       {"CLineBorderPS", "CLineDimensionPS"},
       true,
       [](const SeenSheet&, const CLabelObject& o, const LabelState&) { EXPECT_EQ(o.lineStyle, 2); }},
      {"an image bound to a database",
       [](DesignViewFixture& f) { Add(f.view.State(), kindImage); },
       false,
       Play::ok,
       [](CLabelObject& o) {
         // As with barcodes, binding an image to a database also sets the label's default source,
         // checked below through its connection string.
         o.dataSource = sourceDatabase;
         o.connection.connectionString = "DSN=Pictures;";
       },
       "CBarcodePropertySheet",
       "Image Properties",
       -1,
       {"CImagePS", "CRotationPS", "CImagePropertiesPS"},
       true,
       [](const SeenSheet& s, const CLabelObject& o, const LabelState& label) {
         EXPECT_EQ(s.templates.back(), 250);
         EXPECT_EQ(PageOf(s, "CImagePropertiesPS").rotationOwnPage, 1);
         EXPECT_EQ(PageOf(s, "CImagePS").flag, 0);
         // The prompt name the sheet showed is no prompt's: it is not kept.
         EXPECT_EQ(o.promptName, "");
         EXPECT_EQ(label.defaultSource.connectionString, "DSN=Pictures;");
       }},
      {"an RFID object",
       [](DesignViewFixture& f) { Add(f.view.State(), kindRfid); },
       false,
       Play::ok,
       nullptr,
       "CResizePropertySheet",
       "RFID Properties",
       3,
       {"CTextTextPS", "CDimensionPS"},
       false,
       [](const SeenSheet& s, const CLabelObject&, const LabelState&) {
         EXPECT_EQ(PageOf(s, "CTextTextPS").rfidCapability, 1);
         EXPECT_EQ(PageOf(s, "CDimensionPS").rfidFlag, 1);
       }},
      {"an RFID object on a driver that encodes tags",
       [](DesignViewFixture& f) {
         Add(f.view.State(), kindRfid);
         // Only this word differs from the case above, and it alone raises the capability passed
         // to the Text page from 1 to 2.
         f.view.m_driverCaps.words[0] = 0x80001;
       },
       false,
       Play::cancel,
       nullptr,
       "CResizePropertySheet",
       "RFID Properties",
       3,
       {"CTextTextPS", "CDimensionPS"},
       false,
       [](const SeenSheet& s, const CLabelObject&, const LabelState&) {
         EXPECT_EQ(PageOf(s, "CTextTextPS").rfidCapability, 2);
       }},
      {"another kind opens nothing",
       [](DesignViewFixture& f) { Add(f.view.State(), 6); },
       false,
       Play::ok,
       nullptr,
       "",
       "",
       0,
       {},
       false,
       nullptr},
  };
  for (const PropertiesCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    c.make(f);
    LabelState& label = f.view.State();
    // The object under test is the last one added, so a case can put others before it.
    const int32_t index = static_cast<int32_t>(label.objects.size()) - 1;
    if (c.paint) {
      Paint(f);
      // An ASSERT returns from the whole test, so a failure here also stops the cases that follow;
      // an EXPECT would let them run.
      ASSERT_NE(label.objects[index]->generator.GetDrawParams(), nullptr);
    }
    // One earlier edit in the history, and a saved label.
    f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
    // Cleared after building, painting and taking the snapshot, so that a set flag at the end can
    // only come from the command.
    f.doc.SetModifiedFlag(false);
    // Measured and not assumed to be 1, so the later check is about the difference the sheet made.
    const int32_t historyBefore = f.view.History().Count();

    FakeSheetWindow window;
    window.play = c.play;
    window.edit = c.edit;
    const int repaintsBefore = f.host.invalidations;
    // -1 means that no Apply took place, so the repaint check is skipped for plays that press only
    // OK or Cancel.
    int repaintsAtApply = -1;
    window.afterApply = [&] { repaintsAtApply = f.host.invalidations; };
    label.currentObject = index;
    // Cloned before the command runs, because OK and Apply change the object on the label in
    // place.
    const std::unique_ptr<CLabelObject> before = label.objects[index]->Clone();
    // With no CCmdUI the command is carried out; with one, as in the test of the enabled state, it
    // is only asked whether it is available.
    EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_PROPERTIES, nullptr));

    const CLabelObject& o = *label.objects[index];
    if (c.sheetClass.empty()) {
      EXPECT_TRUE(window.seen.empty());
    } else {
      ASSERT_EQ(window.seen.size(), 1u);
      const SeenSheet& s = window.seen[0];
      EXPECT_EQ(s.sheetClass, c.sheetClass);
      EXPECT_EQ(s.caption, c.caption);
      EXPECT_EQ(s.validation, c.validation);
      EXPECT_EQ(s.pages, c.pages);
      if (repaintsAtApply >= 0) {
        // Compared with the count taken right after Apply, so a repaint that comes only when the
        // sheet closes would not satisfy it.
        EXPECT_GT(repaintsAtApply, repaintsBefore);
      }
      if (c.check) c.check(s, o, label);
    }
    // For example, with one earlier snapshot a kept edit gives 2, while Cancel, even after an
    // Apply, and an unchanged OK give 1 again.
    EXPECT_EQ(f.view.History().Count(), historyBefore + (c.kept ? 1 : 0));
    EXPECT_EQ(f.doc.IsModified(), c.kept);
    // The view must let go of both pointers however the sheet ended, and also when none opened, or
    // a later command could act on an object that is gone.
    EXPECT_EQ(f.view.m_workingCopy, nullptr);
    EXPECT_EQ(f.view.m_editedObject, nullptr);
    if (c.kept) {
      // Undo brings back the object as it was before the sheet.
      f.view.Undo();
      // Fetched from the label again, since Undo may have replaced the object that o refers to.
      // The fields compared include those that OK normalises, such as height, textFitMode and
      // rotation.
      const CLabelObject& undone = *label.objects[index];
      EXPECT_EQ(undone.width, before->width);
      EXPECT_EQ(undone.height, before->height);
      EXPECT_EQ(undone.textFitMode, before->textFitMode);
      EXPECT_EQ(undone.rotation, before->rotation);
      EXPECT_EQ(undone.promptName, before->promptName);
      EXPECT_EQ(undone.dataSource, before->dataSource);
      EXPECT_EQ(undone.data, before->data);
    }
  }
}

// Checks the mouse route to the sheet: the double click has to find the object under the pointer
// by itself, as no current object is set here.
TEST(ObjectProperties, DoubleClickOnAnObjectOpensItsSheet) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  LabelState& label = f.view.State();
  CLabelObject& o = Add(label, kindLine);
  // Two client points on row 125 are turned into label coordinates, so the line runs from x 100 to
  // 300 on the screen and the click at 200 hits its middle.
  const LabelPoint a = f.view.ClientToLabel(100, 125), b = f.view.ClientToLabel(300, 125);
  o.left = a.x, o.top = a.y, o.width = b.x - a.x, o.height = 0;
  f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
  FakeSheetWindow window;
  f.view.OnLButtonDblClk(0, 200, 125);
  ASSERT_EQ(window.seen.size(), 1u);
  EXPECT_EQ(window.seen[0].caption, "Line Properties");
  // A line's sheet edits the object on the label directly, unlike a barcode's, which gets a
  // working copy.
  EXPECT_EQ(window.seen[0].target, &o);
  // Off the object: Properties has no object and opens nothing.
  f.view.OnLButtonDblClk(0, 600, 600);
  EXPECT_EQ(window.seen.size(), 1u);
}

// A saved label stays unmodified when the sheet a double-click opened is cancelled: the click that comes first only
// selects an object that stands on the grid (Snap To Grid is on). A drag of the object is a change.
TEST(ObjectProperties, CancelAfterADoubleClickLeavesTheLabelUnmodified) {
  for (const int32_t kind : {kindText, kindRectangle, kindEllipse, kindLine, kindBarcode}) {
    SCOPED_TRACE(kind);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    CLabelObject& o = kind == kindBarcode ? AddBarcode(label, kSymCode128) : Add(label, kind);
    // Cuts towards zero to a multiple of the grid step: with a step of 100, 250 becomes 200 and
    // -250 becomes -200. An object already on the grid is not shifted by the click that selects
    // it, which would count as a change.
    const auto onGrid = [&](int32_t twips) { return twips - twips % int32_t(label.gridStep); };
    const LabelPoint a = f.view.ClientToLabel(100, 100), b = f.view.ClientToLabel(300, 150);
    o.left = onGrid(a.x), o.top = onGrid(a.y), o.width = b.x - a.x, o.height = kind == kindLine ? 0 : b.y - a.y;
    // A line has no height, so it is placed on row 125, the middle of the box the other kinds get
    // between rows 100 and 150.
    if (kind == kindLine) o.top = onGrid(f.view.ClientToLabel(0, 125).y);
    if (kind == kindText) o.textFitMode = 1, o.wordWrap = 1;  // wrapped to its box: its drawing keeps the frame
    // The client row nearest the object's middle (its line).
    const int32_t middle = o.top + o.height / 2;
    int32_t y = 0;
    // Tries each client row and keeps the nearest; the strict comparison lets the first of two
    // equally near rows win. Searching is needed because the grid has moved the object away from
    // the rows it was computed from.
    for (int32_t row = 0; row < 720; ++row)
      if (std::abs(f.view.ClientToLabel(0, row).y - middle) < std::abs(f.view.ClientToLabel(0, y).y - middle)) y = row;
    Paint(f);
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    // Follows the painting, so that anything drawing may change on the object is not taken for an
    // effect of the mouse.
    f.doc.SetModifiedFlag(false);
    FakeSheetWindow window;
    window.play = Play::cancel;
    // Changes two fields although the sheet is cancelled, so the test would notice edits that leak
    // into the label.
    window.edit = [](CLabelObject& edited) { edited.rotationChoice = 90, edited.lineColor = Color(255, 0, 0); };
    // The messages come as Windows sends them for a double click: button down and up for the first
    // click, then the double click message in place of the second down, then the last up.
    f.view.OnMouseMove(0, 200, y);
    f.view.OnLButtonDown(0x1, 200, y);
    f.view.OnLButtonUp(0, 200, y);
    EXPECT_FALSE(f.doc.IsModified()) << "a click that selects";
    f.view.OnLButtonDblClk(0, 200, y);
    f.view.OnLButtonUp(0, 200, y);
    ASSERT_EQ(window.seen.size(), 1u);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(o.rotation, 0);
    // A drag moves it: the label is changed.
    f.view.OnMouseMove(0, 200, y);
    f.view.OnLButtonDown(0x1, 200, y);
    f.view.OnMouseMove(0x1, 240, y + 35);
    f.view.OnLButtonUp(0, 240, y + 35);
    EXPECT_NE(o.left, a.x);
    EXPECT_TRUE(f.doc.IsModified());
    f.doc.SetModifiedFlag(false);
  }
}

TEST(ObjectProperties, TheCommandIsEnabledWithACurrentObject) {
  DesignViewFixture f;
  f.view.State().objects.push_back(std::make_unique<CLabelObject>());
  for (int32_t current : {-1, 0}) {
    f.view.State().currentObject = current;
    CCmdUI ui(ID_EDIT_PROPERTIES);
    // The query counts as handled in both states; only the enabled flag tells whether there is a
    // current object.
    EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_PROPERTIES, &ui));
    EXPECT_EQ(ui.m_bEnabled, current != -1);
  }
}

// A facing mark has its own small dialog and no sheet. An accepted letter marks the label as
// modified but adds nothing to the undo history.
TEST(ObjectProperties, AFacingMarkChangeKeepsNoSnapshot) {
  struct Case {
    const char* name;
    bool ok;
    int32_t typed;
    int32_t letter;
    bool modified;
  };
  const Case cases[] = {
      {"OK with C", true, 'C', 'C', true},
      {"Cancel", false, 'C', 'A', false},
      {"a letter the mark does not have", true, 'Z', 'A', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& label = f.view.State();
    CLabelObject& o = Add(label, kindFim);
    f.doc.SetModifiedFlag(false);
    int32_t shown = 0;
    CScopedDialogRunner<FIMDialog> window([&](FIMDialog& dialog) {
      shown = dialog.m_letter;
      // The letter is written even when the dialog is then cancelled, so the caller must look at
      // the result before taking it over.
      dialog.m_letter = c.typed;
      return c.ok;
    });
    f.view.ShowObjectProperties(&o);
    EXPECT_EQ(shown, 'A');
    // A letter the mark does not have is dropped although OK was pressed: 'Z' leaves 'A' in place
    // and the label unmodified.
    EXPECT_EQ(o.fimType, c.letter);
    EXPECT_EQ(f.view.History().Count(), 0);
    EXPECT_EQ(f.doc.IsModified(), c.modified);
  }
}

// A group of two rectangles side by side.
CLabelObject& AddGroup(LabelState& label) {
  CLabelObject& group = Add(label, kindGroup);
  // The frame fits the two members exactly: they cover x 1000 to 2000 and 3000 to 4000, so the
  // group is 4000 - 1000 = 3000 wide. The members keep the default kind, whose sheet is captioned
  // as a rectangle's.
  group.left = 1000, group.top = -1000, group.width = 3000, group.height = -500;
  for (int i = 0; i < 2; ++i) {
    auto child = std::make_unique<CLabelObject>();
    child->left = 1000 + 2000 * i, child->top = -1000, child->width = 1000, child->height = -500;
    group.children.push_back(std::move(child));
  }
  return group;
}

// Uses two fake windows at once: the group dialog's runner calls EditMember, which opens the
// member's sheet in the other while the dialog is still up.
TEST(ObjectProperties, TheGroupDialogEditsMembersThroughTheirOwnSheets) {
  struct Case {
    const char* name;
    Play memberSheet;
    bool closed;  // "Close", else Escape
    int32_t snapshots;
    // Moving the second member by 1000 makes it end at 5000, so Close refits the frame to 5000 -
    // 1000 = 4000. Escape leaves the frame at 3000, yet the moved member stays where its own sheet
    // put it.
    int32_t groupWidth;
  };
  const Case cases[] = {
      {"a member moved and Close", Play::ok, true, 1, 4000},
      {"a member moved and Escape", Play::ok, false, 1, 3000},
      {"a member's sheet cancelled", Play::cancel, true, 0, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& label = f.view.State();
    CLabelObject& group = AddGroup(label);
    CLabelObject* second = group.children[1].get();
    FakeSheetWindow sheets;
    sheets.play = c.memberSheet;
    sheets.edit = [](CLabelObject& o) { o.left += 1000; };
    std::vector<CGroupPropDlg::Item> items;
    CScopedDialogRunner<CGroupPropDlg> window([&](CGroupPropDlg& dialog) {
      items = dialog.Items();
      dialog.EditMember(&group);  // a group item opens nothing
      EXPECT_EQ(dialog.MemberEdited(), 0);
      dialog.EditMember(second);
      // MemberEdited is 1 even when the member's sheet was cancelled, since it is checked in every
      // case; the group item before it leaves it at 0.
      EXPECT_EQ(dialog.MemberEdited(), 1);
      return c.closed;
    });
    f.view.ShowObjectProperties(&group);
    // The list starts with the group itself, followed by its two members, so the second member is
    // item 2.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].object, &group);
    EXPECT_EQ(items[2].object, second);
    ASSERT_EQ(sheets.seen.size(), 1u);
    EXPECT_EQ(sheets.seen[0].caption, "Rectangle Properties");
    EXPECT_EQ(second->left, c.memberSheet == Play::ok ? 4000 : 3000);
    EXPECT_EQ(group.width, c.groupWidth);
    EXPECT_EQ(f.view.History().Count(), c.snapshots);
    if (c.snapshots) {
      // The snapshot left is the state before the dialog.
      f.view.Undo();
      // Read through the label and not through second, which may point at an object that Undo has
      // replaced.
      EXPECT_EQ(label.objects[0]->children[1]->left, 3000);
    }
  }
}

// Dark pixels of the view painted at 96 dpi.
int DarkPixels(DesignViewFixture& f) {
  f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
  int dark = 0;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const Color c = bitmap.GetPixel(x, y);
      // Counts nearly opaque pixels with all three channels below 60, so paper, light guides and
      // the pale edges of smoothed letters are left out.
      if (c.GetA() > 200 && c.GetR() < 60 && c.GetG() < 60 && c.GetB() < 60) ++dark;
    }
  return dark;
}

// OK fits a 2D symbol's frame to its symbol on the next drawing, keeping the bottom edge; the frame must stay
// upright or the symbol is no longer drawn.
TEST(ObjectProperties, OkOnAQrCodeKeepsItDrawn) {
  DesignViewFixture f;
  CLabelObject& o = AddBarcode(f.view.State(), kSymQRCode);
  o.hrShowText = 0;  // as the designer makes a QR Code: room kept for a text would push the symbol up
  // Lower than wide, yet room for the symbol as high as the box is wide on the new document's label, 1 in high:
  // a symbol the label's edge would cut shows crossed out.
  o.top = -400, o.width = 1200, o.height = -900;
  ASSERT_GT(DarkPixels(f), 0);
  // Taken before the sheet opens, as the frame is refitted afterwards.
  const int32_t bottom = o.top + o.height;
  FakeSheetWindow window;
  window.play = Play::ok;
  f.view.State().currentObject = 0;
  EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_PROPERTIES, nullptr));
  // This drawing is what refits the frame, so the checks of height and bottom edge must come after
  // it.
  EXPECT_GT(DarkPixels(f), 1000);
  EXPECT_LT(o.height, 0);
  EXPECT_EQ(o.top + o.height, bottom);
  f.doc.SetModifiedFlag(false);
}

// The dark pixels of the view painted at 96 dpi and the box they cover (client pixels).
struct ViewInk {
  int dark = 0;
  // The limits start outside any bitmap, so the first dark pixel sets all four. Without ink Wide()
  // and High() are negative, which makes a comparison fail instead of passing by chance.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  // Both edges are inclusive: from 10 to 12 makes 3 pixels.
  int Wide() const { return right - left + 1; }
  int High() const { return bottom - top + 1; }
};
ViewInk InkOfView(DesignViewFixture& f) {
  f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
  ViewInk ink;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const Color c = bitmap.GetPixel(x, y);
      // The reverse of the test in DarkPixels, with the same limits, so both count the same
      // pixels.
      if (c.GetA() <= 200 || c.GetR() >= 60 || c.GetG() >= 60 || c.GetB() >= 60) continue;
      ++ink.dark;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

// A rotation chosen on a text's Rotation page turns the text about the middle of its box, as a vertical text of
// the Tool Box stands, and keeps it whole on the label: near the label's top edge as in its middle, every letter
// is still drawn, turned.
TEST(ObjectProperties, ARotationChosenOnTheRotationPageKeepsTheTextOnTheLabel) {
  struct Place {
    const char* name;
    int32_t left, top;
  };
  // Near the corner the plain turn would not fit: the box has its middle at y -300 and is 1300
  // wide, so turned by 90 degrees it would reach up to -300 + 650 = 350, above the top edge at 0.
  // The other place leaves room and needs no shift.
  for (const Place& at : {Place{"near the top left corner", 100, -100}, Place{"in the middle", 1500, -500}}) {
    for (const int32_t angle : {90, 180, 270}) {
      SCOPED_TRACE(std::string(at.name) + ", " + std::to_string(angle) + " degrees");
      DesignViewFixture f;
      LabelState& label = f.view.State();
      CLabelObject& o = AddText(label);
      o.left = at.left, o.top = at.top, o.width = 1300, o.height = -400;
      o.textFitMode = 1, o.wordWrap = 1;
      o.plainText = "Lot 4217";
      // RTF sizes are in half points, so fs32 is 16 points and agrees with textFont.height; the
      // words are those of plainText.
      o.text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Lot 4217\\par}";
      o.textFont.SetFaceName("Arial");
      o.textFont.height = 16;
      const ViewInk upright = InkOfView(f);
      ASSERT_GT(upright.dark, 100);
      // The upright text must be wider than high, or comparing the two sides after the turn would
      // prove nothing.
      ASSERT_GT(upright.Wide(), upright.High());
      f.doc.SetModifiedFlag(false);
      FakeSheetWindow window;
      window.play = Play::ok;
      window.edit = [angle](CLabelObject& edited) { edited.rotationChoice = angle; };
      label.currentObject = 0;
      EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_PROPERTIES, nullptr));
      EXPECT_EQ(o.rotation, angle);
      // Its box lies on the label.
      const int64_t W = label.pageSize.x, H = std::abs(int64_t{label.pageSize.y});
      // Width and height may have either sign, so the smaller and larger edge are sorted out
      // before they are compared with the label.
      const int64_t x1 = std::min<int64_t>(o.left, int64_t{o.left} + o.width),
                    x2 = std::max<int64_t>(o.left, int64_t{o.left} + o.width);
      const int64_t y1 = std::min<int64_t>(o.top, int64_t{o.top} + o.height),
                    y2 = std::max<int64_t>(o.top, int64_t{o.top} + o.height);
      EXPECT_GE(x1, 0);
      EXPECT_LE(x2, W);
      EXPECT_LE(y2, 0);
      EXPECT_GE(y1, -H);
      // Its letters are drawn, turned.
      const ViewInk turned = InkOfView(f);
      // The ink may differ by a fifth, as turned letters fall differently on the pixels, but a cut
      // letter would cost more. Multiplying first matters in integers: 500 gives 400, whereas 8 /
      // 10 alone would be 0.
      EXPECT_GT(turned.dark, upright.dark * 8 / 10);
      EXPECT_LT(turned.dark, upright.dark * 12 / 10);
      // Half a turn keeps the text wider than high; 90 and 270 degrees swap the two.
      if (angle == 180) {
        EXPECT_GT(turned.Wide(), turned.High());
      } else {
        EXPECT_GT(turned.High(), turned.Wide());
      }
      f.doc.SetModifiedFlag(false);
    }
  }
}

TEST(GroupPropertiesDialog, ListsNestedMembersInOrderAndSkipsEmptyEntries) {
  CLabelObject group;
  group.kind = kindGroup;
  group.children.push_back(std::make_unique<CLabelObject>());
  // An empty entry among the children must be passed over without a row and without being
  // dereferenced.
  group.children.push_back(nullptr);
  auto inner = std::make_unique<CLabelObject>();
  inner->kind = kindGroup;
  // Facing marks and RFID objects have no name of their own in the list: both appear as "Object".
  for (int32_t kind : {kindText, kindRfid, kindFim, kindBarcode}) {
    inner->children.push_back(std::make_unique<CLabelObject>());
    inner->children.back()->kind = kind;
  }
  group.children.push_back(std::move(inner));
  CGroupPropDlg dialog;
  // The second argument is the view. Without one the list can still be filled, but members cannot
  // be edited.
  dialog.SetObject(&group, nullptr);
  std::vector<std::pair<std::string, int32_t>> rows;
  for (const CGroupPropDlg::Item& item : dialog.Items()) rows.push_back({item.text, item.depth});
  // Depth counts the groups around an item: 0 for the outer group, 1 for its members, 2 for those
  // of the inner group. A group comes right before its members.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Group", 0}, {"Rectangle", 1}, {"Group", 1}, {"Text", 2}, {"Object", 2}, {"Object", 2}, {"Barcode", 2}};
  EXPECT_EQ(rows, expected);
  // Without a view a double click opens nothing.
  dialog.EditMember(group.children[0].get());
  EXPECT_EQ(dialog.MemberEdited(), 0);
}

}  // namespace
}  // namespace zt
