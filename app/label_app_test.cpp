/*
 * Drives the label program end to end inside the test process: a scripted runtime stands in for
 * the main loop, and the tests check what start-up decided and how commands act on the documents.
 * The table-driven half feeds command lines and stored settings through Start, which runs the
 * application once and gathers an Outcome to compare with the row. The later tests use
 * LabelAppRunTest, whose Run wraps a script so that it ends with the exit command. Dialogs are
 * answered by runners that must be in scope before the command that opens them. Settings, working
 * files and the print server address come from environment variables, which have to be set before
 * the application is built.
 */
#include "app/label_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <vector>

#include "app/app_globals.h"
#include "barcode/symbology_table.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/frame.h"
#include "print/en_print_dlg.h"
#include "testsupport/private_cups.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"
#include "view/label_view.h"
#include "view/stock_dialogs.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::ScriptedRuntime;
using testing::TempFolder;

// What one start decided (the splash screen: whether one was started at all), collected while its main loop runs (or after start-up ended the program).
struct Outcome {
  // Only the script sets this, so false after the run means start-up ended the program by itself,
  // and Start then has to collect the results afterwards.
  bool loopRan = false;
  int exitCode = 0;
  int integration = 0;
  int silent = 0;
  int printMode = 0;
  std::string printTo;
  int num = 0;
  bool usage = false;
  size_t documents = 0;
  CLabelApp::StartupDecisions startup;
  // Stays -1 when no CAppGlobals instance existed at the moment of collecting.
  int unitAtStart = -1;
  int unitWritten = -1;
};

// One row of the table below. The rows are filled by position, so a field added or moved here
// needs the same change in each row and in the column heading.
struct StartCase {
  const char* name;
  std::vector<std::string> args;  // "$DIR" stands for the test's folder
  int storedUnit;                 // -100: none stored
  bool windows;
  // Expected:
  bool loopRan;
  int exitCode;
  int integration;
  int silent;
  int printMode;
  const char* printTo;
  int num;
  bool usage;
  size_t documents;
  bool splash;
  bool stockChoice;
  bool tip;
  bool tray;
  bool scanConfiguration;
  int showCommand;
  int unit;
};

// The members depend on their order: temp comes first because the environment paths are built from
// it, and messages comes before scoped, which refers to it. A test body therefore starts with the
// environment already in place.
class LabelAppStartTest : public ::testing::TestWithParam<StartCase> {
 protected:
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  // No print server: the prints below go to files.
  ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

// Runs the program once for a row. It prepares the files and the stored unit, builds the argument
// list, runs the application with a script that collects and exits, and reads back the unit left
// in the profile. It must be called with the fixture's environment active, since settings and
// folders are found through it.
Outcome Start(const StartCase& c, const TempFolder& temp) {
  std::filesystem::create_directories(temp / "with-integration");
  // A real empty label: the document reads what it opens.
  const auto label = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_file" / "empty_5_5.lbx";
  std::filesystem::copy_file(label, temp / "label.lbx", std::filesystem::copy_options::overwrite_existing);
  // The folder name contains the switch word on purpose: the row that opens this copy expects an
  // ordinary designer start with integration 0.
  std::filesystem::copy_file(label, temp / "with-integration/label.lbx",
                             std::filesystem::copy_options::overwrite_existing);
  // Stored before the application exists, so that the run finds it. With -100 the profile is left
  // untouched, which is how a first start looks.
  if (c.storedUnit != -100) WriteProfileInt("Reg", "UNITS", c.storedUnit);

  std::vector<std::string> args{"zentagra"};
  for (std::string a : c.args) {
    // Replaces the first "$DIR" only, wherever it stands in the argument: "-ff=$DIR/o.pdf" keeps
    // its "-ff=" and gets the folder in place of the 4 characters. Arguments without the marker
    // pass unchanged.
    size_t at = a.find("$DIR");
    if (at != std::string::npos) a.replace(at, 4, temp.path());
    args.push_back(a);
  }
  // Filled in a second pass, once args is complete. Taking c_str() while args still grew could
  // leave dangling pointers, because a reallocation moves the strings.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());

  Outcome out;
  CLabelApp app;
  ScriptedRuntime runtime;
  runtime.windows = c.windows;
  // Reads the application's state at the moment it is called, from inside the loop or after Run. A
  // missing document template counts as 0 documents, and PeekInstance is tested for null because
  // the globals do not live as long as app does.
  auto collect = [&] {
    out.integration = app.m_bIntegrationMode;
    out.silent = app.m_bSilentMode;
    out.printMode = app.m_bPrintMode;
    out.printTo = app.m_strPrintToPrinter;
    out.num = app.m_jobOptions.m_nNum;
    out.startup = app.GetStartupDecisions();
    out.documents = app.GetFirstDocTemplate() ? app.GetFirstDocTemplate()->GetDocuments().size() : 0;
    if (CAppGlobals* globals = CAppGlobals::PeekInstance()) out.unitAtStart = globals->GetUnits();
  };
  // Collects before routing the exit command, because closing the main window destroys the
  // CAppGlobals instance and the unit could no longer be read from it.
  runtime.script = [&] {
    out.loopRan = true;
    collect();
    app.RouteCommand(ID_APP_EXIT);
  };
  out.exitCode = app.Run(runtime, static_cast<int>(argv.size()), argv.data());
  // Printing, help and failed starts never reach the script. Here app is still alive, so its
  // decisions can be read after Run has returned.
  if (!out.loopRan) collect();
  out.usage = !runtime.usage.empty();
  // The fallback -100 is a value no row expects, so a run that wrote nothing fails the comparison
  // instead of passing as unit 0 or -1.
  out.unitWritten = GetProfileInt("Reg", "UNITS", -100);
  return out;
}

// Compares one run with its row. For example, "unit 3 is inches" stores 3 and expects 0 both
// during the loop and in the profile afterwards, while "silent integration" expects integration,
// silent and print mode all 1, a tray icon, no splash screen and SHOW instead of MAX.
TEST_P(LabelAppStartTest, DecidesTheRunMode) {
  const StartCase& c = GetParam();
  Outcome out = Start(c, temp);
  SCOPED_TRACE(c.name);
  EXPECT_EQ(out.loopRan, c.loopRan);
  EXPECT_EQ(out.exitCode, c.exitCode);
  EXPECT_EQ(out.integration, c.integration);
  EXPECT_EQ(out.silent, c.silent);
  EXPECT_EQ(out.printMode, c.printMode);
  EXPECT_EQ(out.printTo, c.printTo);
  EXPECT_EQ(out.num, c.num);
  EXPECT_EQ(out.usage, c.usage);
  EXPECT_EQ(out.documents, c.documents);
  EXPECT_EQ(out.startup.splashScreen, c.splash);
  EXPECT_EQ(out.startup.labelStockChoice, c.stockChoice);
  EXPECT_EQ(out.startup.tipOfTheDay, c.tip);
  EXPECT_EQ(out.startup.trayIcon, c.tray);
  EXPECT_EQ(out.startup.scanConfiguration, c.scanConfiguration);
  EXPECT_EQ(out.startup.showCommand, c.showCommand);
  // The unit during the run is compared only when the script collected it; a run that ended in
  // start-up may have had no globals to ask and would report -1.
  if (c.loopRan) {
    EXPECT_EQ(out.unitAtStart, c.unit);
  }
  // Every run writes the unit in effect at its end.
  EXPECT_EQ(out.unitWritten, c.unit);
}

constexpr int MAX = SW_SHOWMAXIMIZED;
constexpr int SHOW = SW_SHOW;
// Expected as the show command in the rows whose main loop never runs.
constexpr int NONE = -1;

// clang-format off
const StartCase kStartCases[] = {
  // name                 args                                          unit  win   loop exit int sil prn printTo  num usage docs splash stock tip  tray  scan  show  unit
  {"designer",            {},                                           -100, true, true,  0, 0, 0, 0, "",       0, false, 1, true,  true, true, false, false, MAX, 0},
  {"unit 2 kept",         {},                                           2,    true, true,  0, 0, 0, 0, "",       0, false, 1, true,  true, true, false, false, MAX, 2},
  {"unit 3 is inches",    {},                                           3,    true, true,  0, 0, 0, 0, "",       0, false, 1, true,  true, true, false, false, MAX, 0},
  {"unit -1 is inches",   {},                                           -1,   true, true,  0, 0, 0, 0, "",       0, false, 1, true,  true, true, false, false, MAX, 0},
  {"open file",           {"$DIR/label.lbx"},                           1,    true, true,  0, 0, 0, 0, "",       0, false, 1, false, false, true, false, false, MAX, 1},
  {"printer without -p",  {"-printer=Other", "$DIR/label.lbx"},         -100, true, true,  0, 0, 0, 0, "",       0, false, 1, false, false, true, false, false, MAX, 0},
  {"job options ignored", {"-num=5"},                                   -100, true, true,  0, 0, 0, 0, "",       0, false, 1, true,  true, true, false, false, MAX, 0},
  {"print",               {"-p", "$DIR/label.lbx", "-num=5", "-ff=$DIR/o.pdf"}, -100, true, false, 0, 0, 0, 1, "",       5, false, 1, false, false, false, false, false, NONE, 0},
  {"print to printer",    {"-p", "$DIR/label.lbx", "-printer=Other", "-ff=$DIR/o.pdf"}, -100, true, false, 0, 0, 0, 1, "Other",  0, false, 1, false, false, false, false, false, NONE, 0},
  {"print-to overridden", {"-pt", "$DIR/label.lbx", "Mine", "drv", "port", "-printer=Other"},
                                                                        -100, true, false, 1, 0, 0, 1, "Other",  0, false, 1, false, false, false, false, false, NONE, 0},
  {"print-to",            {"-pt", "$DIR/label.lbx", "Mine", "drv", "port"},
                                                                        -100, true, false, 1, 0, 0, 1, "Mine",   0, false, 1, false, false, false, false, false, NONE, 0},
  {"print missing file",  {"-p", "$DIR/none.lbx"},                      -100, true, false, 1, 0, 0, 1, "",       0, false, 0, false, false, false, false, false, NONE, 0},
  {"print headless",      {"-p", "$DIR/label.lbx", "-ff=$DIR/o.pdf"},   -100, false, false, 0, 0, 0, 1, "",      0, false, 1, false, false, false, false, false, NONE, 0},
  {"help",                {"-help"},                                    -100, true, false, 0, 0, 0, 0, "",       0, true,  0, false, false, false, false, false, NONE, 0},
  {"? with a file",       {"-?", "$DIR/label.lbx"},                     -100, true, false, 0, 0, 0, 0, "",       0, true,  0, false, false, false, false, false, NONE, 0},
  {"help headless",       {"-HELP"},                                    -100, false, false, 0, 0, 0, 0, "",      0, true,  0, false, false, false, false, false, NONE, 0},
  {"integration",         {"-integration"},                             1,    true, true,  0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, false, MAX, 1},
  {"integration case",    {"-InTeGrAtIoN"},                             -100, true, true,  0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, false, MAX, 0},
  {"integration slashes", {"//integration"},                            -100, true, true,  0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, false, MAX, 0},
  {"integration opens new", {"-integration", "$DIR/label.lbx"},         -100, true, true,  0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, false, MAX, 0},
  {"integration config",  {"-integration", "/INTEGRATION=$DIR/scan.lbi"}, -100, true, true, 0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, true,  MAX, 0},
  {"-integration= value", {"-integration=$DIR/scan.lbi"},               -100, true, true,  0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, true,  MAX, 0},
  {"integration headless", {"-integration"},                            -100, false, true, 0, 1, 0, 1, "",       0, false, 1, true,  false, false, true, false, MAX, 0},
  {"path holds the word", {"$DIR/with-integration/label.lbx"},          -100, true, true,  0, 0, 0, 0, "",       0, false, 1, false, false, true, false, false, MAX, 0},
  {"silent",              {"-silentmode"},                              -100, true, true,  0, 0, 1, 0, "",       0, false, 1, false, true, true, false, false, SHOW, 0},
  {"silent integration",  {"-integration", "-SilentMode"},              -100, true, true,  0, 1, 1, 1, "",       0, false, 1, false, false, false, true, false, SHOW, 0},
  {"designer headless",   {},                                           -100, false, false, 1, 0, 0, 0, "",      0, false, 0, true,  false, false, false, false, NONE, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(CommandLines, LabelAppStartTest, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "print-to" becomes "print_to". Names must also stay unique
                           // after this: a further row called "print to" would collide with that
                           // one.
                           std::string name;
                           // The temporary string lives until the loop ends, because the
                           // range-based for binds it directly.
                           for (char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The switch word must directly follow the leading dash or slashes, in upper or lower case, and be
// followed by the end of the argument or by "=". A path that merely contains the word is a file
// name, even though it may begin with a slash.
TEST(LabelAppTest, SwitchesAreWholeArguments) {
  EXPECT_TRUE(IsIntegrationSwitch("-integration"));
  EXPECT_TRUE(IsIntegrationSwitch("-INTEGRATION"));
  EXPECT_TRUE(IsIntegrationSwitch("//Integration"));
  EXPECT_TRUE(IsIntegrationSwitch("-integration=scan.lbi"));
  EXPECT_FALSE(IsIntegrationSwitch("/labels/a-integration/x.lbx"));
  EXPECT_FALSE(IsIntegrationSwitch("my-integration.lbx"));
  EXPECT_FALSE(IsIntegrationSwitch("-integrationx"));
  EXPECT_FALSE(IsIntegrationSwitch("INTEGRATION=scan.lbi"));
  EXPECT_TRUE(IsSilentModeSwitch("-SILENTMODE"));
  EXPECT_FALSE(IsSilentModeSwitch("/tmp/-silentmode.lbx"));
}

// The application is constructed but never run, so these values come from the constructor alone.
// ZENTAGRA_HOME is set first because the entries' folders are derived from it.
TEST(LabelAppTest, ConstructorSetsTheDefaultsOfUnattendedPrinting) {
  TempFolder temp;
  ScopedEnv home("ZENTAGRA_HOME", temp.path().c_str());
  CLabelApp app;
  // Asserted rather than expected, since the loop below indexes both entries.
  ASSERT_EQ(app.m_scanEntries.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const CScanEntry& e = *app.m_scanEntries[static_cast<size_t>(i)];
    EXPECT_EQ(e.m_nKind, i);
    EXPECT_EQ(e.m_strFolder, temp.path() + "/temp");
    EXPECT_EQ(e.m_strSaveFolder, temp.path() + "/temp");
    EXPECT_EQ(e.m_strFileMask, "*.dft");
    EXPECT_EQ(e.m_strUser, "user");
    EXPECT_EQ(e.m_strPassword, "tarnwick");
    EXPECT_EQ(e.m_strSaveExtension, ".dft");
    EXPECT_EQ(e.m_strSubjectFilter, "PrintLabel*");
    EXPECT_EQ(e.m_strMailServer, CLabelApp::kDefaultMailServer);
    EXPECT_EQ(e.m_bMailboxChecked, 0);
  }
  // Exact comparison of doubles works here because the expected values are the same literals, not
  // results of arithmetic.
  EXPECT_EQ(app.m_aperturePercentages, (std::vector<double>{25, 33.33, 40, 50, 60, 70}));
  EXPECT_EQ(app.m_strNewExtension, ".old");
  EXPECT_EQ(app.m_bRenameFiles, 1);
  EXPECT_EQ(app.m_nFileLockoutSeconds, 10);
  EXPECT_EQ(app.m_nEmailCheckSeconds, 30);
  EXPECT_EQ(app.m_nRestartHour, 5);
  EXPECT_EQ(app.m_nRestartMinute, 0);
  EXPECT_EQ(app.m_nRestartTimer, -1);
  EXPECT_EQ(app.m_bPrintMode, 0);
  EXPECT_EQ(app.m_bIntegrationMode, 0);
}

// A run of the program with settings and working files of its own, the script as its main loop.
class LabelAppRunTest : public ::testing::Test {
 protected:
  // Takes the arguments without the program name, which is inserted in front, and returns the
  // program's exit code. A failed ASSERT inside a script returns only from that script, so the
  // exit command after it still ends the loop.
  int Run(std::vector<const char*> args, std::function<void()> script) {
    args.insert(args.begin(), "zentagra");
    runtime.script = [this, script] {
      script();
      app.RouteCommand(ID_APP_EXIT);
    };
    return app.Run(runtime, static_cast<int>(args.size()), args.data());
  }
  // Order matters here as well: the environment is set before app is built, because the
  // application's constructor already derives folders from ZENTAGRA_HOME.
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", temp.path().c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  CLabelApp app;
  ScriptedRuntime runtime;
};

// A scan configuration given without the switch's "-" would otherwise be dropped without a word.
TEST_F(LabelAppRunTest, IntegrationModeNamesAnArgumentItDoesNotUse) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"-integration", "INTEGRATION=scan.lbi"}, [] {}), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"INTEGRATION=scan.lbi\" is not used in integration mode"), std::string::npos) << said;
  // Exactly one line means that only the unused argument was reported, and "-integration" itself
  // was not.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(LabelAppRunTest, MailboxHostAndPasswordComeFromTheProfile) {
  // The fixture built app before this line, so its entries already hold the constructor's
  // defaults. The test passes only if Run reads the profile and replaces them.
  WriteProfileString(CLabelApp::kScanSection, CLabelApp::kMailServerValue, "pop.example.org");
  WriteProfileString(CLabelApp::kScanSection, CLabelApp::kMailPasswordValue, "s3cret");
  EXPECT_EQ(Run({"-integration"}, [&] {
              for (const auto& entry : app.m_scanEntries) {
                EXPECT_EQ(entry->m_strMailServer, "pop.example.org");
                EXPECT_EQ(entry->m_strPassword, "s3cret");
              }
            }),
            0);
  // Guards against an empty success: had the loop not run, the expectations inside the script
  // would never have been evaluated.
  EXPECT_EQ(runtime.loopRuns, 1);
}

// The script changes the unit and then closes the program itself, so that it can look at the state
// after the main frame is gone. Run routes the exit command once more afterwards, so a second exit
// has to be harmless.
TEST_F(LabelAppRunTest, UnitInEffectWhenTheMainWindowClosedIsWrittenAtExit) {
  EXPECT_EQ(Run({}, [&] {
              CAppGlobals::GetInstance()->SetUnits(2);
              app.RouteCommand(ID_APP_EXIT);
              // The singleton went with the main frame.
              EXPECT_EQ(CAppGlobals::PeekInstance(), nullptr);
            }),
            0);
  // The application keeps its own record of the written unit, which can still be read after the
  // CAppGlobals instance has been destroyed.
  EXPECT_EQ(app.GetWrittenUnits(), 2);
  EXPECT_EQ(GetProfileInt("Reg", "UNITS", -1), 2);
}

TEST_F(LabelAppRunTest, MainFrameFillsTheSymbologyTable) {
  Run({}, [&] {
    const SymbologyTable& table = ProgramSymbologyTable();
    EXPECT_EQ(table.count, 36);
    // Asserted because the next line dereferences the result.
    ASSERT_NE(table.Find(kSymCode128), nullptr);
    EXPECT_FALSE(table.Find(kSymCode128)->keyName.empty());
  });
}

TEST_F(LabelAppRunTest, DocumentPoolHoldsEightHiddenDocuments) {
  Run({}, [&] {
    // Start-up has already opened a label, so the pool is measured as an increase: its 8 documents
    // are also listed by the template.
    size_t before = app.GetFirstDocTemplate()->GetDocuments().size();
    EXPECT_EQ(app.FillDocumentPool(), 8);
    EXPECT_EQ(app.m_documentPool.size(), 8u);
    EXPECT_EQ(app.GetFirstDocTemplate()->GetDocuments().size(), before + 8);
    EXPECT_TRUE(CAppGlobals::GetInstance()->IsDocumentPoolReady());
    // The flag has to be off again after filling. CLabelDoc::OnNewDocument returns early while it
    // is set, and later new labels would not receive the picker defaults.
    EXPECT_FALSE(CAppGlobals::GetInstance()->IsDocumentPoolFilling());
    // The pool serves only systems older than this one's: File New still makes a fresh document.
    app.RouteCommand(ID_FILE_NEW);
    EXPECT_EQ(app.m_documentPool.size(), 8u);
  });
}

// A file name outside ASCII reaches the file system as it was given, whether printed, opened in the
// designer or chosen in the Open dialog.
TEST(LabelAppTest, FileNamesOutsideAsciiOpen) {
  const auto label = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_file" / "empty_5_5.lbx";
  for (const char* name : {"caf\u00e9.lbx", "\u30e9\u30d9\u30eb.lbx"}) {
    // Each name goes through all three routes, each time with a fresh folder, application and
    // runtime, so no run can profit from a document opened by an earlier one.
    for (const char* how : {"-p", "open", "dialog"}) {
      SCOPED_TRACE(std::string(how) + " " + name);
      TempFolder temp;
      ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
      ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
      ScopedEnv cups("CUPS_SERVER", (temp / "no-cups.sock").c_str());
      const std::string path = temp / name;
      std::filesystem::copy_file(label, path);
      CRecordingMessages messages;
      ScopedUserMessages scoped(messages);
      CLabelApp app;
      ScriptedRuntime runtime;
      // Printing is tested without windows; the other two routes need them for the designer.
      runtime.windows = std::string(how) != "-p";
      std::vector<std::string> opened;
      runtime.script = [&] {
        if (std::string(how) == "dialog") {
          // Set before the command is routed, because the Open dialog takes its answer while the
          // command is being handled.
          runtime.fileToChoose = path;
          app.RouteCommand(ID_FILE_OPEN);
        }
        for (const auto& doc : app.GetFirstDocTemplate()->GetDocuments()) opened.push_back(doc->GetPathName());
        app.RouteCommand(ID_APP_EXIT);
      };
      std::vector<const char*> argv{"zentagra"};
      // Kept in a named variable because argv stores only a pointer to its characters, which must
      // stay valid until Run returns.
      const std::string output = "-ff=" + (temp / "out.pdf");
      if (std::string(how) == "-p") argv.push_back("-p");
      if (std::string(how) != "dialog") argv.push_back(path.c_str());
      if (std::string(how) == "-p") argv.push_back(output.c_str());
      EXPECT_EQ(app.Run(runtime, static_cast<int>(argv.size()), argv.data()), 0);
      // A print run ends without entering the main loop, so the script above gathered nothing and
      // the documents are read from app here.
      if (std::string(how) == "-p")
        for (const auto& doc : app.GetFirstDocTemplate()->GetDocuments()) opened.push_back(doc->GetPathName());
      // The text after << is evaluated only if the expectation fails, and then shown has at least
      // one element to index.
      EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
      // Searches instead of comparing the whole list, because the list may hold other documents
      // too, such as the label made at start-up in the dialog case.
      EXPECT_NE(std::find(opened.begin(), opened.end(), path), opened.end());
    }
  }
}

// Gives null when there is no main frame or when the active view is of another type, so callers
// assert the result before using it.
CLabelView* ActiveLabelView(CLabelApp& app) {
  return app.GetMainFrame() ? dynamic_cast<CLabelView*>(app.GetMainFrame()->GetActiveView()) : nullptr;
}

TEST_F(LabelAppRunTest, PrintSetupMakesItsPrinterTheApplicationsAndLaysTheActiveLabelOutAgain) {
  ScopedEnv cups("CUPS_SERVER", (temp / "no-cups.sock").c_str());
  CScopedDialogRunner<CEnPrintDlg> dialog([](CEnPrintDlg& dlg) {
    // Returning false declines the dialog, so only a dialog opened for Print Setup is answered
    // with the new printer.
    if (!dlg.m_printSetupOnly) return false;
    dlg.m_devMode.deviceName = "raw9100";
    dlg.m_devMode.orientation = PrinterSettings::kLandscape;
    return true;
  });
  Run({}, [&] {
    CLabelView* view = ActiveLabelView(app);
    ASSERT_NE(view, nullptr);
    // Writing the stock directly does not lay the label out, so the page size checked below can
    // only come from Print Setup. At 1440 units each, 3.0 by 2.0 becomes 4320 by 2880.
    view->State().stock.ShapeWidth = 3.0f;
    view->State().stock.ShapeHeight = 2.0f;
    app.RouteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(app.GetDefaultPrinterName(), "raw9100");
    EXPECT_EQ(app.GetDefaultDevMode().orientation, PrinterSettings::kLandscape);
    // The active label was laid out for its stock again.
    EXPECT_EQ(view->State().pageSize.x, 3 * 1440);
    EXPECT_EQ(view->State().pageSize.y, 2 * 1440);
  });
}

// The designer judges its symbols for the printer it prints on: once Print Setup makes a printer of 203 dpi the
// current one, that printer's dots are the ones the design view and the Data page judge by.
TEST_F(LabelAppRunTest, PrintSetupGivesTheDesignerItsPrintersResolution) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups server;
  ASSERT_TRUE(server.Start("pdffile")) << server.Error();
  ASSERT_TRUE(server.AddPdfQueueAt("dpi203", 203));
  CScopedDialogRunner<CEnPrintDlg> dialog([](CEnPrintDlg& dlg) {
    if (!dlg.m_printSetupOnly) return false;
    dlg.m_devMode.deviceName = "dpi203";
    return true;
  });
  Run({}, [&] {
    CLabelView* view = ActiveLabelView(app);
    ASSERT_NE(view, nullptr);
    // Checked beforehand so that the 203 seen later is known to come from Print Setup and not from
    // the view's starting value.
    EXPECT_NE(view->m_printerDpi, 203);
    app.RouteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(app.GetDefaultPrinterName(), "dpi203");
    EXPECT_EQ(view->m_printerDpi, 203);
  });
}

// The template picker as the user answers it: a 3 x 10 sheet and the picker's selection, or Cancel.
struct StockPicker {
  explicit StockPicker(bool ok) : ok(ok) {}
  // The callback captures this and runs only when a dialog opens, by which time the members
  // declared after it are initialised. It notes the values the dialog arrived with before
  // overwriting them, and it overwrites them even when ok is false, so a cancelled picker also
  // proves that the caller discards what the dialog holds.
  CScopedDialogRunner<CTemplateDlg> runner{[this](CTemplateDlg& dlg) {
    seeded.push_back({dlg.m_FamilyIndex, dlg.m_ManufacturerIndex, dlg.m_StockIndex});
    units.push_back(dlg.m_Unit);
    dlg.m_Template.NumberOfColumns = 3, dlg.m_Template.NumberOfRows = 10;
    dlg.m_Template.ShapeWidth = 2.625f, dlg.m_Template.ShapeHeight = 1.0f;
    dlg.m_FamilyIndex = next[0], dlg.m_ManufacturerIndex = next[1], dlg.m_StockIndex = next[2];
    dlg.m_Unit = 1;
    return ok;
  }};
  bool ok;
  // Chosen to differ from the defaults the tests set, so that values returned by the picker can be
  // told from values it was given.
  int32_t next[3] = {4, 5, 6};
  std::vector<std::vector<int32_t>> seeded;
  std::vector<int32_t> units;
};

std::vector<int32_t> NewDocumentDefaults() {
  int a = -1, b = -1, c = -1;
  CAppGlobals::GetInstance()->GetNewDocumentDefaults(a, b, c);
  return {a, b, c};
}

TEST_F(LabelAppRunTest, TheStartUpLabelGetsItsStockAndThePickersValuesStartTheNextNewLabel) {
  WriteProfileInt("Reg", "UNITS", 2);
  // Installed before Run because the picker for the start-up label opens before the script gets
  // control.
  StockPicker picker(true);
  Run({}, [&] {
    CLabelView* view = ActiveLabelView(app);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(picker.seeded.size(), 1u);
    EXPECT_EQ(picker.units, std::vector<int32_t>{2}) << "the program-wide unit";
    EXPECT_EQ(view->State().stock.NumberOfRows, 10);
    // 2.625 * 1440 is 3780, the width the picker put into the template.
    EXPECT_EQ(view->State().pageSize.x, int32_t(2.625 * 1440));
    EXPECT_EQ(NewDocumentDefaults(), (std::vector<int32_t>{4, 5, 6}));
  });
}

TEST_F(LabelAppRunTest, FileNewAsksForTheStockFromTheDefaultsAndMakesNoLabelWhenCancelled) {
  Run({}, [&] {
    CDocTemplate* docTemplate = app.GetFirstDocTemplate();
    const int32_t defaults[3] = {7, 8, 9};
    CAppGlobals::GetInstance()->SetNewDocumentDefaults(defaults[0], defaults[1], defaults[2]);
    const size_t before = docTemplate->GetDocuments().size();
    {
      // The inner block ends this picker's runner before the next one is installed.
      StockPicker cancelled(false);
      app.RouteCommand(ID_FILE_NEW);
      EXPECT_EQ(cancelled.seeded, (std::vector<std::vector<int32_t>>{{7, 8, 9}}));
      EXPECT_EQ(docTemplate->GetDocuments().size(), before);
      // The picker wrote 4, 5 and 6 into the dialog, yet the defaults are still 7, 8 and 9,
      // because cancelling stores nothing.
      EXPECT_EQ(NewDocumentDefaults(), (std::vector<int32_t>{7, 8, 9}));
    }
    {
      StockPicker chosen(true);
      app.RouteCommand(ID_FILE_NEW);
      // Seeded with 7, 8 and 9 again; only this accepted choice moves the defaults on to 4, 5 and
      // 6.
      EXPECT_EQ(chosen.seeded, (std::vector<std::vector<int32_t>>{{7, 8, 9}}));
      ASSERT_EQ(docTemplate->GetDocuments().size(), before + 1);
      CLabelView* view = ActiveLabelView(app);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->State().stock.NumberOfRows, 10);
      EXPECT_EQ(NewDocumentDefaults(), (std::vector<int32_t>{4, 5, 6}));
    }
    // With no picker window the new label keeps the default stock.
    app.RouteCommand(ID_FILE_NEW);
    // One label from the accepted picker and one from this command; the cancelled attempt added
    // none.
    EXPECT_EQ(docTemplate->GetDocuments().size(), before + 2);
  });
}

TEST(LabelAppTest, KeyDownMessagesAreRemembered) {
  CLabelApp app;
  app.ProcessMessageFilter(0, FrameworkMessage{0x101, 0x41, 0});  // key up: ignored
  EXPECT_EQ(app.m_nLastKeyDown, 0u);
  app.ProcessMessageFilter(0, FrameworkMessage{WM_KEYDOWN, 0x1B, 0});
  // The key code 0x1B carried by the message is what is remembered. The earlier message with 0x41
  // left the value at 0.
  EXPECT_EQ(app.m_nLastKeyDown, 0x1Bu);
}

// Flag 0x1 decides whether there is a mode at all, and 0x80000 only raises it from 1 to 2; without
// 0x1 the result is 0 whatever the other flag says.
TEST(LabelAppTest, ToolboxModeFollowsTheViewsFlags) {
  EXPECT_EQ(CLabelApp::ToolboxMode(0x1 | 0x80000), 2);
  EXPECT_EQ(CLabelApp::ToolboxMode(0x1), 1);
  EXPECT_EQ(CLabelApp::ToolboxMode(0x80000), 0);
  EXPECT_EQ(CLabelApp::ToolboxMode(0), 0);
  CLabelApp app;
  // Having no view is a valid input and gives mode 0.
  EXPECT_EQ(app.RefreshToolbox(nullptr), 0);
}

}  // namespace
}  // namespace zt
