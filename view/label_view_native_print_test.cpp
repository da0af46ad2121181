/*
 * Checks the native side of the label view at two levels. The first tests set capability words and
 * flags by hand on a fixture view, so that print modes, object numbering, preferences and command
 * states can be compared without a printer. The later ones start a private CUPS scheduler,
 * register one of its queues as a printer of the family and switch printers through
 * ApplyPrinterChange or LoadPrinterFonts. There the host object holds the application's current
 * queue, while the view holds the label's, and the tests follow both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/printing/native_printers.h"
#include "platform/printing/printer_list.h"
#include "print/native/thermal_printer_tables.h"
#include "print/print_job_host.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Must match the face name that Object gives its text, or that text would not count as set in a
// font of the printer.
const std::vector<std::string> kResidentFaces = {"Standard"};

// Builds an object that can print natively as it stands: unrotated, in a resident font, with
// symbology 2. Tests then change the one property they are about.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t source = sourceUserInput) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  // In twips, 1440 to the inch, with y running up: half an inch in and down, one inch wide, and a
  // negative height to go downwards. A line gets height 1 so that it is horizontal.
  o->left = 720, o->top = -720, o->width = 1440, o->height = kind == kindLine ? 1 : -720;
  o->usePrinterFont = 1;
  o->textFont.SetFaceName("Standard");
  o->hrShowText = 0;
  o->symbology = 2;
  o->fillStyle = 0, o->borderOn = 1, o->lineStyle = 1, o->lineWidth = 15;
  o->dataSource = source;
  return o;
}

// A view whose printer is of the family: class 2, native and graphics available, Code 128 resident.
void OwnPrinter(CLabelView& view, uint32_t word0 = 0x60000) {
  // Everything is set by hand because no driver is queried here; the flags have to agree with the
  // words, as they would after a query.
  view.m_nativeDesign = 1;
  view.m_driverCaps.words[0] = word0;
  // The class is read from this word: 0x20002 gives class 2.
  view.m_driverCaps.words[1] = 0x20002;
  view.m_driverCaps.words[2] = 1u << 8;
  // Bit 0x20000 stands for native printing and 0x40000 for graphics, so the default 0x60000 turns
  // on both, and 0x40000 graphics alone.
  view.m_nativeAvailable = (word0 & 0x20000) != 0;
  view.m_graphicsAvailable = (word0 & 0x40000) != 0;
  view.m_printerFontNames = kResidentFaces;
  // A page of 4 by 6 inches, large enough for the objects above.
  view.State().pageSize = {4 * 1440, 6 * 1440};
}

// Walks through the outcomes 0 to 6 of GetNativePrintMode. Source 0 is the fixed content in the
// table; 1 and 2 are variable.
TEST(NativePrintMode, FromPreferenceContentAndLabelCount) {
  struct Case {
    const char* name;
    bool own;
    int32_t preference;
    std::vector<std::pair<int32_t, int32_t>> objects;  // kind, source
    // Turns the first object by 90 degrees, which means it has to be drawn. With fixed content the
    // mode stays 6, with variable content it changes from 1 to 5.
    bool rotateFirst;
    int32_t labels, mode;
  };
  const Case cases[] = {
      {"five fixed labels, Normal", true, 0, {{kindText, 0}}, false, 5, 2},
      {"one fixed label, Normal", true, 0, {{kindText, 0}}, false, 1, 0},
      {"variable content, Normal", true, 0, {{kindText, 2}}, false, 5, 0},
      {"fixed RFID, five labels", true, 0, {{kindRfid, 0}}, false, 5, 4},
      {"fixed RFID, one label", true, 0, {{kindRfid, 0}}, false, 1, 3},
      {"Native, fixed content even with a drawn object", true, 1, {{kindText, 0}}, true, 1, 6},
      {"Native, variable content all native", true, 1, {{kindText, 2}, {kindBarcode, 1}}, false, 1, 1},
      {"Native, a variable object that must be drawn", true, 1, {{kindText, 2}}, true, 1, 5},
      {"Graphics, variable content", true, 2, {{kindText, 2}}, false, 1, 5},
      {"Graphics, fixed content, two labels", true, 2, {{kindText, 0}}, false, 2, 2},
      {"a foreign printer", false, 1, {{kindText, 0}}, false, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    // The foreign case skips this, so its preference of 1 and its five labels have no effect and
    // the mode is 0.
    if (c.own) OwnPrinter(f.view);
    f.view.State().designPreference = c.preference;
    for (const auto& [kind, source] : c.objects) f.view.State().objects.push_back(Object(kind, source));
    if (c.rotateFirst) f.view.State().objects.front()->rotation = 90;
    EXPECT_EQ(f.view.GetNativePrintMode(c.labels, 0), c.mode);
  }
}

// Follows the counter through a job: three objects that print natively, then a turned text that
// has to be drawn.
TEST(NativePrintMode, BeginNumbersTheObjectsAndHandsThemTheJob) {
  DesignViewFixture f;
  OwnPrinter(f.view);
  f.view.State().designPreference = 1;
  for (int32_t kind : {kindText, kindBarcode, kindLine}) f.view.State().objects.push_back(Object(kind));
  f.view.State().objects.push_back(Object(kindText));
  f.view.State().objects.back()->rotation = 90;
  // Mode 1 starts the numbering at 2, which is why the first text below has 2 and not 1.
  f.view.BeginNativePrint(1, 0);
  const auto& objects = f.view.State().objects;
  EXPECT_EQ(objects[0]->nativeValue, 2);
  EXPECT_EQ(objects[1]->nativeValue, 3);
  // The line ends at 6, so the counter stands at 7 afterwards and the total is 6.
  EXPECT_EQ(objects[2]->nativeValue, 6);
  // The turned text gets no native mode; it raises the graphics count to 1 instead and leaves the
  // block numbers alone.
  EXPECT_EQ(objects[3]->nativeMode, 0);
  EXPECT_EQ(f.view.Job().blockTotal, 6);
  EXPECT_EQ(f.view.Job().nativeGraphicsCount, 1);
  for (const auto& o : objects) {
    // The three job values are the block total, the print mode and the graphics count, the same
    // for the first object as for the last.
    EXPECT_EQ(o->jobValue1, 6);
    EXPECT_EQ(o->jobValue2, 1);
    EXPECT_EQ(o->jobValue3, 1);
    // The objects also take over the view's three capability words, set by OwnPrinter.
    EXPECT_EQ(uint32_t(o->viewFlags), 0x60000u);
    EXPECT_EQ(uint32_t(o->viewValue2), 0x20002u);
    EXPECT_EQ(uint32_t(o->viewValue3), 1u << 8);
    EXPECT_EQ(o->viewValue4, 1);
    EXPECT_EQ(o->richEditControl, f.view.HiddenRichTextControl());
  }
  // A landscape job prints nothing natively.
  f.view.BeginNativePrint(1, 1);
  // The second run replaces the modes of the first. With nothing native the counter stays at its
  // start of 2, and the total is 2 - 1 = 1.
  EXPECT_EQ(objects[0]->nativeMode, 0);
  EXPECT_EQ(f.view.Job().blockTotal, 1);
}

// Starts each case from a combination of preference and view that the capabilities may not allow,
// and checks what one pass leaves. With word 0 the preference falls from 1 through 2 to 0.
TEST(NativePrintMode, ReconcilingThePreferenceWithTheCapabilities) {
  struct Case {
    const char* name;
    bool own;
    uint32_t word0;
    int32_t preference, view, expectedPreference, expectedView;
  };
  const Case cases[] = {
      {"Native without native printing becomes Graphics", true, 0x40000, 1, 0, 2, 0},
      {"and Graphics without graphics becomes Normal", true, 0, 1, 1, 0, 0},
      {"Graphics without graphics becomes Normal", true, 0x20000, 2, 0, 0, 0},
      {"the native view goes without native printing", true, 0x40000, 2, 1, 2, 0},
      {"the native view stays with Native", true, 0x60000, 1, 1, 1, 1},
      {"the native view goes with another preference", true, 0x60000, 2, 1, 2, 0},
      {"the second view state stays", true, 0x60000, 2, 2, 2, 2},
      {"a foreign printer: Normal and no native view", false, 0x60000, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    OwnPrinter(f.view, c.word0);
    // Set after OwnPrinter, which would otherwise turn native design on again.
    f.view.m_nativeDesign = c.own;
    f.view.State().designPreference = c.preference;
    f.view.Job().nativeViewMode = c.view;
    f.view.ReconcileDesignPreference();
    EXPECT_EQ(f.view.State().designPreference, c.expectedPreference);
    EXPECT_EQ(f.view.Job().nativeViewMode, c.expectedView);
  }
}

struct CommandState {
  bool enabled;
  int check;
};

// Passing a CCmdUI asks for the command's state instead of running it; the tests pass null to run
// a command.
CommandState StateOf(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  view.OnCmdMsg(id, &ui);
  return {ui.m_bEnabled, ui.m_nCheck};
}

// The capability word drives the enabling and the preference drives the check mark, so they are
// compared separately.
TEST(DesignPreference, ChecksAndEnablesFollowTheCapabilities) {
  struct Case {
    const char* name;
    bool own;
    uint32_t word0;
    int32_t preference;
    bool graphicsEnabled, nativeEnabled;
  };
  const Case cases[] = {
      {"both available", true, 0x60000, 0, true, true},
      {"native only", true, 0x20000, 1, false, true},
      {"graphics only", true, 0x40000, 2, true, false},
      {"a foreign printer", false, 0x60000, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    OwnPrinter(f.view, c.word0);
    f.view.m_nativeDesign = c.own;
    f.view.State().designPreference = c.preference;
    const CommandState normal = StateOf(f.view, ID_DESIGN_PREFERENCE_NORMAL);
    const CommandState graphics = StateOf(f.view, ID_DESIGN_PREFERENCE_GRAPHICS);
    const CommandState native = StateOf(f.view, ID_DESIGN_PREFERENCE_NATIVE);
    // Normal stays enabled even for a foreign printer, as it needs no capability.
    EXPECT_TRUE(normal.enabled);
    EXPECT_EQ(graphics.enabled, c.graphicsEnabled);
    EXPECT_EQ(native.enabled, c.nativeEnabled);
    EXPECT_EQ(normal.check, c.preference == 0);
    EXPECT_EQ(graphics.check, c.preference == 2);
    EXPECT_EQ(native.check, c.preference == 1);
  }
}

// Covers the question's two answers and the case without a question, then leaves the native view
// through both other preferences.
TEST(DesignPreference, NativeAsksToTurnTheNativeViewOnUnlessItIsOn) {
  struct Case {
    const char* name;
    int32_t viewBefore;
    int answer;
    size_t questions;
    int32_t viewAfter;
  };
  const Case cases[] = {
      {"Yes turns it on", 0, IDYES, 1, 1},
      {"No leaves it off", 0, IDNO, 1, 0},
      {"already on: no question", 1, IDNO, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    OwnPrinter(f.view);
    CRecordingMessages messages;
    // In the last case this answer stays unused; a question asked by mistake would show up in the
    // count.
    messages.answers.push_back(c.answer);
    ScopedUserMessages scoped(messages);
    f.view.Job().nativeViewMode = c.viewBefore;
    const int before = f.host.invalidations;
    EXPECT_TRUE(f.view.OnCmdMsg(ID_DESIGN_PREFERENCE_NATIVE, nullptr));
    EXPECT_EQ(f.view.State().designPreference, 1);
    // An assertion that stops the test, because the lines below read the first message.
    ASSERT_EQ(messages.shown.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(messages.shown[0].text, LoadProgramString(165));
      EXPECT_EQ(messages.shown[0].title, "Native View");
      EXPECT_EQ(messages.shown[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(f.view.Job().nativeViewMode, c.viewAfter);
    EXPECT_GT(f.host.invalidations, before);
    // Normal and Graphics turn the native view off.
    f.view.OnCmdMsg(ID_DESIGN_PREFERENCE_GRAPHICS, nullptr);
    EXPECT_EQ(f.view.State().designPreference, 2);
    EXPECT_EQ(f.view.Job().nativeViewMode, 0);
    // Turned on again by hand, since Graphics has just cleared it and Normal would otherwise have
    // nothing to turn off.
    f.view.Job().nativeViewMode = 1;
    f.view.OnCmdMsg(ID_DESIGN_PREFERENCE_NORMAL, nullptr);
    EXPECT_EQ(f.view.State().designPreference, 0);
    EXPECT_EQ(f.view.Job().nativeViewMode, 0);
  }
}

// The command needs a class other than 0, a printer of the family and a command list. The first
// case meets all three, and the others drop one at a time.
TEST(PrinterControlCommand, EnabledOnlyForAPrinterOfTheFamilyWithCommands) {
  CThermalPrinterTables tables;
  tables.BuildPrinterCommandTable();
  struct Case {
    const char* name;
    bool own;
    uint32_t word1;
    bool hasCommands, enabled;
  };
  const Case cases[] = {
      {"class 2 with commands", true, 2, true, true},
      {"class 0", true, 0, true, false},
      {"a foreign printer", false, 2, true, false},
      {"no commands", true, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.environment.thermalTables = &tables;
    OwnPrinter(f.view);
    f.view.m_driverCaps.words[1] = c.word1;
    f.view.m_nativeDesign = c.own;
    // Set directly, so the loop tests the enabling rule apart from the way the flag is found.
    f.view.m_hasPrinterCommands = c.hasCommands;
    EXPECT_EQ(StateOf(f.view, ID_FILE_PRINTER_CONTROL).enabled, c.enabled);
  }
  // This part calls the method that computes the flag, with the table built above: class 2 has
  // commands.
  DesignViewFixture f;
  f.environment.thermalTables = &tables;
  OwnPrinter(f.view);
  EXPECT_EQ(f.view.HasPrinterCommands(), 1);
  f.view.m_driverCaps.words[1] = 0x20009;  // a class without commands
  EXPECT_EQ(f.view.HasPrinterCommands(), 0);
}

// The same wanted size goes in twice. For a foreign printer 25 comes back unchanged although the
// tables are there; for class 1 it becomes 19.
TEST(NativePrintMode, ResidentSizesOnlyForThePrinterOfTheFamily) {
  CThermalPrinterTables tables;
  tables.BuildResidentFontTable();
  DesignViewFixture f;
  f.environment.thermalTables = &tables;
  const std::unique_ptr<CLabelObject> text = Object(kindText);
  EXPECT_EQ(f.view.SnapToResidentFontSize(*text, 25), 25);
  OwnPrinter(f.view);
  f.view.m_driverCaps.words[1] = 1;
  EXPECT_EQ(f.view.SnapToResidentFontSize(*text, 25), 19);
}

// Three objects separate the conditions: a fixed barcode inside a group, a barcode that sizes
// itself, and a text whose autoSize is 0. Only the first may be marked, which also proves that
// groups are searched.
TEST(NativePrintMode, MarkingFixedBarcodesForResize) {
  DesignViewFixture f;
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->children.push_back(Object(kindBarcode));
  group->children.back()->autoSize = 0;
  f.view.State().objects.push_back(std::move(group));
  f.view.State().objects.push_back(Object(kindBarcode));
  f.view.State().objects.back()->autoSize = 1;
  f.view.State().objects.push_back(Object(kindText));
  f.view.State().objects.back()->autoSize = 0;
  f.view.MarkFixedBarcodesForResize();
  EXPECT_EQ(f.view.State().objects[0]->children[0]->layoutFlag1, 1);
  EXPECT_EQ(f.view.State().objects[1]->layoutFlag1, 0);
  EXPECT_EQ(f.view.State().objects[2]->layoutFlag1, 0);
}

// The application's current printer over the private scheduler's queues.
class QueueHost : public PrintJobHost {
 public:
  // Refuses a missing list or an index outside it and then leaves the current queue and the
  // counter untouched, so the counter tells how often a printer was really switched.
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override {
    if (!list || index < 0 || index >= list->GetCount()) return 0;
    current = list->GetPrinterName(index);
    ++selections;
    return 1;
  }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    // With no queue chosen yet it reports failure without asking CUPS.
    return !current.empty() && GetCurrentPrinterSettings(current, settings);
  }
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  std::string current;
  int selections = 0;
};

// The order of the members matters, as they are built from top to bottom and destroyed in reverse:
// the folder exists before the environment variable points to it, the host before it is made
// current, and the tables outlive the fixture that refers to them.
class PrinterChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without CUPS the tests are skipped rather than failed.
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    // Makes the queue raw9100 one of the family: the text holds the marker, and 0x60000 offers
    // both native printing and graphics. Queues without such an entry stay foreign.
    ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "raw9100", "MORVELL TX300,2,0x60000,0x20000,0x100"));
    tables.BuildResidentFontTable();
    tables.BuildPrinterCommandTable();
    f.environment.thermalTables = &tables;
  }
  testing::TempFolder home;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
  testing::PrivateCups cups;
  CThermalPrinterTables tables;
  QueueHost host;
  ScopedPrintJobHost scopedHost{host};
  DesignViewFixture f;
};

// Switches to one queue three times: as a new printer, unchanged, and forced.
TEST_F(PrinterChangeTest, AQueueOfTheFamilyBringsItsFontsAndCapabilities) {
  f.view.State().objects.push_back(Object(kindBarcode));
  f.view.State().objects.back()->autoSize = 0;
  // Gives the history something to lose, so that clearing it can be seen.
  f.view.SaveUndoSnapshot(0);
  ASSERT_TRUE(f.view.CanUndo());
  f.view.ApplyPrinterChange("raw9100");
  EXPECT_EQ(host.current, "raw9100");
  EXPECT_EQ(f.view.PrinterName(), "raw9100");
  EXPECT_EQ(f.view.m_nativeDesign, 1);
  EXPECT_EQ(f.view.m_driverCaps.PrinterClass(), 2);
  EXPECT_EQ(f.view.m_nativeAvailable, 1);
  EXPECT_EQ(f.view.m_graphicsAvailable, 1);
  EXPECT_EQ(f.view.m_driverQueried, 1);
  EXPECT_EQ(f.view.m_hasPrinterCommands, 1);
  // Class 2 prints at 300 dots per inch.
  EXPECT_EQ(f.view.m_nativeDpi, 300);
  EXPECT_EQ(f.view.m_printerFontNames, tables.ResidentFontNames(2));
  EXPECT_FALSE(f.view.m_printerFontNames.empty());
  EXPECT_EQ(f.view.m_printerFontPitchFamily, std::vector<uint8_t>(f.view.m_printerFontNames.size(), 0));
  EXPECT_EQ(f.environment.fontBarFonts, f.view.m_printerFontNames);
  EXPECT_EQ(f.environment.statusPanes[2], "raw9100");
  EXPECT_GT(f.environment.toolboxRefreshes, 0);
  EXPECT_EQ(f.view.State().objects[0]->layoutFlag1, 1);
  EXPECT_FALSE(f.view.CanUndo());

  // The same printer again, not forced: nothing changes, the undo history stays.
  f.view.SaveUndoSnapshot(0);
  // A value the driver does not report: it survives if nothing is reloaded and turns back into
  // 0x60000 if the driver is queried.
  f.view.m_driverCaps.words[0] = 0x12345;
  const int selections = host.selections;
  f.view.ApplyPrinterChange("raw9100");
  EXPECT_EQ(host.selections, selections);
  EXPECT_EQ(f.view.m_driverCaps.words[0], 0x12345u);
  EXPECT_TRUE(f.view.CanUndo());

  // Forced (the end of a job): reloaded, the history kept.
  f.view.Job().forceRefresh = 1;
  f.view.ApplyPrinterChange("raw9100");
  EXPECT_EQ(f.view.m_driverCaps.words[0], 0x60000u);
  EXPECT_TRUE(f.view.CanUndo());
  EXPECT_EQ(f.view.Job().forceRefresh, 0);
}

// Compares two ways of losing the native state. A foreign queue becomes the current printer,
// whereas an unknown name leaves the host and the label on their queue and clears the capabilities
// alone.
TEST_F(PrinterChangeTest, AnOrdinaryQueueIsForeignAndAnUnknownNameClearsTheCapabilities) {
  f.view.ApplyPrinterChange("raw9100");
  // Chosen so that the return to 0 for the foreign printer shows.
  f.view.State().designPreference = 1;
  f.view.ApplyPrinterChange("pdffile");
  EXPECT_EQ(host.current, "pdffile");
  EXPECT_EQ(f.view.m_nativeDesign, 0);
  EXPECT_EQ(f.view.State().designPreference, 0);
  EXPECT_TRUE(f.view.m_printerFontNames.empty());
  EXPECT_EQ(f.view.m_nativeDpi, 0);

  f.view.ApplyPrinterChange("raw9100");
  ASSERT_EQ(f.view.m_nativeDesign, 1);
  f.view.ApplyPrinterChange("no-such-queue");
  EXPECT_EQ(f.view.m_nativeDesign, 0);
  EXPECT_EQ(f.view.m_driverCaps.words[1], 0u);
  EXPECT_EQ(f.view.m_hasPrinterCommands, 0);
  // The application was on this queue already, so no other selection was needed.
  EXPECT_EQ(host.current, "raw9100");
  EXPECT_EQ(f.view.PrinterName(), "raw9100");

  // An empty name only shows the view's printer.
  f.environment.statusPanes.clear();
  f.view.ApplyPrinterChange("");
  EXPECT_EQ(f.environment.statusPanes[2], "raw9100");
}

TEST_F(PrinterChangeTest, AStockPrinterTurnsNormalIntoGraphics) {
  f.view.State().designPreference = 0;
  f.view.m_stockPrinter = 1;
  // Set directly to skip ApplyPrinterChange, so LoadPrinterFonts is tested by itself.
  host.current = "raw9100";
  f.view.LoadPrinterFonts();
  // The preference stays 2 because this queue offers graphics; the cleared flag keeps a later load
  // from doing it again.
  EXPECT_EQ(f.view.State().designPreference, 2);
  EXPECT_EQ(f.view.m_stockPrinter, 0);
}

}  // namespace
}  // namespace zt
