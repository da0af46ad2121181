// The program itself, without a display: a command-line print that cannot run ends with a failure code and
// one line on standard error that says why.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/label_app.h"
#include "model/hostile_files_testing.h"
#include "model/password_protection.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/program_run.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::LabelFileBytes;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteBytes;

// Runs the program with no display, its settings and working files in folder, and no print server: a print
// that needs a printer finds none.
testing::ProgramEnding RunProgram(const std::vector<std::string>& args, const TempFolder& folder) {
  return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, folder, folder / "no-cups.sock");
}

LabelState ProtectedLabel() {
  LabelState s;
  s.passwords.users = {"admin"};
  s.passwords.rights = {7};
  s.passwords.passwords = {HashPassword("secret")};
  return s;
}

struct PrintCase {
  const char* name;
  const char* file;  // made in the test's folder; "" for none
  int exitCode;
  const char* says;  // what the one line of standard error holds; "" for no line at all
  bool toFile = true;  // printed into out.pdf of the folder, else to the printer
};

class HeadlessPrint : public ::testing::TestWithParam<PrintCase> {};

TEST_P(HeadlessPrint, EndsWithTheCodeAndOneLine) {
  const PrintCase& c = GetParam();
  TempFolder temp;
  std::vector<uint8_t> full = LabelFileBytes(LabelState());
  WriteBytes(temp / "good.lbx", full);
  WriteBytes(temp / "caf\u00e9.lbx", full);
  WriteBytes(temp / "protected.lbx", LabelFileBytes(ProtectedLabel()));
  WriteBytes(temp / "damaged.lbx", std::vector<uint8_t>(full.begin(), full.begin() + 900));
  WriteBytes(temp / "newer.lbx", testing::LabelWithVersion(5.52));
  WriteBytes(temp / "zeros.lbx", std::vector<uint8_t>(8, 0));
  const std::string text = "This is a shopping list, not a label.\n";
  WriteBytes(temp / "garbage.lbx", std::vector<uint8_t>(text.begin(), text.end()));
  WriteBytes(temp / "cut_header.lbx", std::vector<uint8_t>(full.begin(), full.begin() + 4));
  WriteBytes(temp / "cut_objects.lbx", std::vector<uint8_t>(full.begin(), full.begin() + 820));
  std::filesystem::create_directories(temp / "folder.lbx");
  WriteBytes(temp / "objects_over.lbx", testing::HostileObjectsLabel());
  // One row past the pixels a label may hold.
  WriteBytes(temp / "pixels_over.lbx", testing::LabelWithImages({testing::BlankPng(6000, 6001)}));

  std::vector<std::string> args{"-p", temp / c.file};
  if (c.toFile) args.push_back("-ff=" + (temp / "out.pdf"));
  testing::ProgramEnding ending = RunProgram(args, temp);
  EXPECT_EQ(ending.exitCode, c.exitCode) << ending.standardError;
  // A print that ended well left its pages; one that did not left no file.
  EXPECT_EQ(std::filesystem::exists(temp / "out.pdf"), c.exitCode == 0 && c.toFile);
  if (std::string(c.says).empty()) {
    EXPECT_EQ(ending.standardError, "");
  } else {
    EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1) << ending.standardError;
    EXPECT_NE(ending.standardError.find(c.says), std::string::npos) << ending.standardError;
  }
  // A print that failed says so in the one form of every failed print, naming what failed: the file, unless
  // it was the printer.
  if (c.exitCode != 0) {
    EXPECT_EQ(ending.standardError.rfind("Zentagra: Nothing was printed: ", 0), 0u) << ending.standardError;
    if (c.toFile) {
      EXPECT_NE(ending.standardError.find(temp / c.file), std::string::npos) << ending.standardError;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, HeadlessPrint, ::testing::Values(
    PrintCase{"good",      "good.lbx",       0, ""},
    PrintCase{"utf8_name", "caf\u00e9.lbx",  0, ""},
    PrintCase{"protected", "protected.lbx",  1, "password protected, and no login can be asked without a display"},
    PrintCase{"damaged",   "damaged.lbx",    1, "Attempted to access"},
    PrintCase{"missing",   "missing.lbx",    1, "missing.lbx was not found."},
    PrintCase{"newer",     "newer.lbx",      1, "A newer version of Zentagra Document is detected. Please download"},
    PrintCase{"no_label",  "zeros.lbx",      1, "cannot be read as a label: Unexpected file format."},
    PrintCase{"garbage",   "garbage.lbx",    1, "cannot be read as a label: Unexpected file format."},
    PrintCase{"cut_header", "cut_header.lbx", 1, "cut_header.lbx past its end."},
    PrintCase{"cut_objects", "cut_objects.lbx", 1, "cut_objects.lbx"},
    PrintCase{"folder",    "folder.lbx",     1, "folder.lbx is not a file that can be opened."},
    PrintCase{"objects_over", "objects_over.lbx", 1,
              "objects_over.lbx cannot be read as a label: it holds more than the 10,000 objects a label may hold"},
    PrintCase{"pixels_over", "pixels_over.lbx", 1,
              "pixels_over.lbx cannot be read as a label: its pictures hold at least 36,006,000 pixels together, "
              "more than the 36,000,000 a label may hold."},
    PrintCase{"no_printer", "good.lbx",      1, "no-cups.sock cannot be reached.", false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// With a login that could be asked but did not grant the right to open, the print says so too.
TEST(HeadlessPrintLogin, RefusedLoginSaysWhy) {
  TempFolder temp;
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const std::string path = temp / "protected.lbx";
  WriteBytes(path, LabelFileBytes(ProtectedLabel()));
  CScopedDialogRunner<CPasswordLogin> cancel([](CPasswordLogin&) { return false; });
  CLabelApp app;
  testing::ScriptedRuntime runtime;
  runtime.windows = false;
  const char* argv[] = {"zentagra", "-p", path.c_str()};
  ::testing::internal::CaptureStderr();
  const int code = app.Run(runtime, 3, argv);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_EQ(err, "Zentagra: Nothing was printed: the login did not grant the right to open " + path + ".\n");
}

// The program comes without a default integration label: a server that starts without one says nothing of it
// (here only why it cannot go on, of the configuration it was given).
TEST(IntegrationServerStart, SaysNothingOfAMissingDefaultLabel) {
  TempFolder temp;
  const testing::ProgramEnding ending = RunProgram({"-integration=" + (temp / "missing.lbi")}, temp);
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError.find("defaultlabelprint"), std::string::npos) << ending.standardError;
  EXPECT_EQ(ending.standardError.rfind("Zentagra: The scan configuration \"" + (temp / "missing.lbi") + "\"", 0), 0u)
      << ending.standardError;
}

}  // namespace
}  // namespace zt
