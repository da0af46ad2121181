// The program itself, without a display: a command-line print that cannot run ends with a failure code and
// one line on standard error that says why.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/label_app.h"
#include "model/hostile_files_testing.h"
#include "model/password_protection.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

extern char** environ;

namespace zt {
namespace {

using testing::LabelFileBytes;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteBytes;

struct Ending {
  int exitCode = -1;
  std::string standardError;
};

// Runs the program with no display, its settings and working files in folder.
Ending RunProgram(const std::vector<std::string>& args, const TempFolder& folder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "ZENTAGRA_HOME=", "XDG_CONFIG_HOME=", "CUPS_SERVER="})
      if (entry.rfind(drop, 0) == 0) entry.clear();
    if (!entry.empty()) env.push_back(entry);
  }
  env.push_back("ZENTAGRA_HOME=" + (folder / "home"));
  env.push_back("XDG_CONFIG_HOME=" + (folder / "config"));
  // No print server: a print that needs a printer finds none.
  env.push_back("CUPS_SERVER=" + (folder / "no-cups.sock"));
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = ZENTAGRA_EXECUTABLE;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string errors = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  Ending ending;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errors);
  ending.standardError.assign(std::istreambuf_iterator<char>(in), {});
  return ending;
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
  std::filesystem::create_directories(temp / "folder.lbx");

  std::vector<std::string> args{"-p", temp / c.file};
  if (c.toFile) args.push_back("-ff=" + (temp / "out.pdf"));
  Ending ending = RunProgram(args, temp);
  EXPECT_EQ(ending.exitCode, c.exitCode) << ending.standardError;
  // A print that ended well left its pages; one that did not left no file.
  EXPECT_EQ(std::filesystem::exists(temp / "out.pdf"), c.exitCode == 0 && c.toFile);
  if (std::string(c.says).empty()) {
    EXPECT_EQ(ending.standardError, "");
  } else {
    EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1) << ending.standardError;
    EXPECT_NE(ending.standardError.find(c.says), std::string::npos) << ending.standardError;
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
    PrintCase{"no_label",  "zeros.lbx",      1, "Unexpected file format."},
    PrintCase{"folder",    "folder.lbx",     1, "folder.lbx is not a file that can be opened."},
    PrintCase{"no_printer", "good.lbx",      1, "Zentagra: Nothing was printed: There is no printer to print on.", false}),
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
  EXPECT_EQ(err, "Zentagra: the login did not grant the right to open " + path + ".\n");
}

}  // namespace
}  // namespace zt
