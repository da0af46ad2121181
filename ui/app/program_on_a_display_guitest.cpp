// zentagra started on a display as a user starts it: a print that asks nobody runs without the window toolkit; what
// shows a window (integration mode, the usage of -help, the print dialog, a prompt) is shown by the designer, in
// the same process.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line_info.h"
#include "app/watched_folder_testing.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"
#include "ui/app/system_tray_testing.h"

namespace zt {
namespace {

using namespace std::chrono_literals;
using testing::Designer;
using testing::Eventually;
using testing::kMainTitle;
using testing::kPicker;
using testing::kTips;
using testing::MenuKeys;
using testing::ProgramDriver;

// A 4 x 6 in label whose Code 128 symbol carries the prompt "Lot".
std::vector<uint8_t> LotLabel(int32_t source = sourcePrompt) {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(300, -300, 4000, -1400, 30, source));
  label.objects.back()->promptName = "Lot";
  return testing::LabelFileBytes(label);
}

// The program's loader names every library it loads on standard error while this lives.
struct LoaderNamesLibraries {
  LoaderNamesLibraries() { setenv("LD_DEBUG", "libs", 1); }
  ~LoaderNamesLibraries() { unsetenv("LD_DEBUG"); }
};

// The toolkit's libraries among those the loader named; empty when it named none of them.
std::string ToolkitLibraries(const std::string& loaderLines) {
  std::istringstream lines(loaderLines);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.find("find library=") != std::string::npos &&
        (line.find("libgtk") != std::string::npos || line.find("libgdk-") != std::string::npos ||
         line.find("libwx") != std::string::npos))
      found += line + "\n";
  return found;
}

TEST(ProgramOnADisplay, APrintRunsWithoutTheToolkitAndPrintsItsLabel) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/lot.lbx", LotLabel());
  std::ofstream(folder + "/answers.txt") << "~Lot,LOT-4711~\n";
  {
    LoaderNamesLibraries names;
    ASSERT_TRUE(program.Start({"-p", folder + "/lot.lbx", "-PROMPTFILE=" + folder + "/answers.txt",
                               "-ff=" + folder + "/lot.pdf"}));
  }
  ASSERT_TRUE(program.AwaitEnd());
  const std::string errors = program.StandardError();
  ASSERT_EQ(program.ExitCode(), 0) << errors.substr(errors.size() > 4000 ? errors.size() - 4000 : 0);
  ASSERT_NE(errors.find("find library="), std::string::npos) << "the loader named no library";
  EXPECT_EQ(ToolkitLibraries(errors), "");
  const testing::Decoded decoded = testing::Decode(testing::RasterisePdf(folder + "/lot.pdf", 300));
  EXPECT_EQ(decoded.text, "LOT-4711");
}

// What a message box of the program says, copied from it as a user copies it: the keys go back from its button to
// its text, select it whole and copy it. Empty when nothing came to the clipboard.
std::string ShownText(ProgramDriver& program) {
  program.Keys("shift+Tab ctrl+a ctrl+c");
  std::string text;
  Eventually([&] { return !(text = program.ClipboardText()).empty(); }, 10s);
  return text;
}

// How many pixels of the tray icon's outline the tray shows.
size_t TrayIconPixels(const ProgramDriver& program, pid_t tray) {
  for (const auto window : program.Stacking())
    if (program.WindowProcess(window) == tray) return program.Picture(window).Count(30, 60, 120, 30);
  return 0;
}

// Integration mode on a display, without a scan configuration: the print server's window with its own menu (no
// tip of the day, no label stock to pick), its icon in the tray, its process queue; it runs until its Exit.
TEST(ProgramOnADisplay, IntegrationModeShowsItsWindow) {
  testing::SystemTray tray;
  ASSERT_TRUE(tray.Started()) << "trayer is not installed";
  ASSERT_TRUE(testing::AwaitSystemTray(10000)) << "trayer did not take the tray";
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  ASSERT_LE(TrayIconPixels(program, tray.Pid()), 10u) << "the empty tray looks like an icon";
  ASSERT_TRUE(program.Start({"-integration"}));
  Designer d(program);
  ASSERT_TRUE(d.TakesKeys(kMainTitle)) << program.StandardError();
  EXPECT_TRUE(Eventually([&] { return TrayIconPixels(program, tray.Pid()) > 10; })) << "no icon in the tray";
  program.Keys("alt+e");
  ASSERT_TRUE(Eventually([&] { return program.OpenMenus() > 0; })) << "the Enterprise menu did not open";
  // From the bottom: Exit, Start Email Scanning, Schedule Restart Time, Enable Auto Restart Scanning, Start
  // Directory Scanning (each Stop is greyed while nothing is scanned), View Process Queue.
  program.Keys("Up Up Up Up Up Up Return");
  EXPECT_TRUE(d.TakesKeys("Process Queue"));
  // The queue answered a command: start-up is over, and asked nothing of a designer.
  EXPECT_EQ(program.WindowTitled(kTips), 0u);
  EXPECT_EQ(program.WindowTitled(kPicker), 0u);
  ASSERT_TRUE(d.Answer("Process Queue", "Escape"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const FrameResource* frame = FindFrameResource(IDR_INTEGRATION_FRAME);
  ASSERT_NE(frame, nullptr);
  std::string why;
  ASSERT_TRUE(d.MenuKeys(MenuKeys(*frame, "Enterprise>Exit", why), "Enterprise>Exit")) << why;
  ASSERT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
}

// A scan configuration that cannot be read: the server's window shows "Error Opening File", and stays once it is
// answered, with its menu to open another; standard error names the file and why.
TEST(ProgramOnADisplay, IntegrationModeSaysItsConfigurationCannotBeOpened) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/damaged.lbi", {'l', 'b', 'i', 0, 1, 2});
  const struct {
    std::string path, why;
  } cases[] = {{folder + "/missing.lbi", "it does not exist"},
               {folder + "/damaged.lbi", "it is damaged"},
               {folder, "it is no regular file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(program.Start({"-integration", "-INTEGRATION=" + c.path}));
    Designer d(program);
    ASSERT_TRUE(d.TakesKeys("Note")) << program.StandardError();
    EXPECT_EQ(ShownText(program), "Error Opening File");
    ASSERT_TRUE(d.Answer("Note", "Return"));
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    EXPECT_FALSE(program.Ended());
    const std::vector<std::string> lines = program.StandardErrorLines("The scan configuration");
    ASSERT_EQ(lines.size(), 1u) << program.StandardError();
    EXPECT_NE(lines[0].find("Zentagra: The scan configuration \"" + c.path + "\" cannot be read: " + c.why),
              std::string::npos)
        << lines[0];
    program.Keys("alt+e x");
    ASSERT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
  }
}

// A scan configuration that reads: the server hides its window, keeps its icon in the tray and prints the drop
// files of the folder it watches, asking nothing.
TEST(ProgramOnADisplay, IntegrationModeWithItsConfigurationPrintsDropFiles) {
  testing::SystemTray tray;
  ASSERT_TRUE(tray.Started()) << "trayer is not installed";
  ASSERT_TRUE(testing::AwaitSystemTray(10000)) << "trayer did not take the tray";
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::filesystem::path folder = program.Folder().path();
  const std::string drop = folder / "drop", out = folder / "out";
  std::filesystem::create_directories(drop);
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(folder / "config/KLD-Zentagra");
  std::ofstream(folder / "config/KLD-Zentagra/settings.ini") << "[Printing]\nOutputFolder=" << out << "\n";
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(folder / "server.lbi", testing::WatchedFolderScan(drop));
  std::ofstream(drop + "/job.dft") << "*FORMAT,label.lbx\r\nItem,Fresh\r\n*PRINTTOFILE,fresh.pdf\r\n*PRINTLABEL\r\n";
  ASSERT_TRUE(program.Start({"-integration", "-INTEGRATION=" + (folder / "server.lbi").string()}));
  EXPECT_TRUE(Eventually([&] {
    return std::filesystem::exists(out + "/fresh.pdf") && std::filesystem::exists(drop + "/job.dft.old");
  })) << program.StandardError();
  EXPECT_EQ(testing::PdfText(out + "/fresh.pdf"), "ItemFresh");  // its text, then the value
  EXPECT_TRUE(Eventually([&] { return program.WindowTitled(kMainTitle) == 0; })) << "the window stays";
  EXPECT_EQ(program.ActiveTitle(), "");
  EXPECT_TRUE(Eventually([&] { return TrayIconPixels(program, tray.Pid()) > 10; })) << "no icon in the tray";
  ASSERT_FALSE(program.Ended()) << program.StandardError();
  kill(program.Pid(), SIGTERM);
  ASSERT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
}

// -help, alone or beside other arguments, shows the usage in its box, whole on a laptop's screen with its panel;
// OK ends the program.
TEST(ProgramOnADisplay, HelpShowsTheUsageBox) {
  testing::OwnDisplay screen(1366, 768, true, 40);
  ASSERT_FALSE(screen.Name().empty()) << "no screen of the test's own (Xvfb and openbox)";
  ProgramDriver program(screen.Name());
  ASSERT_TRUE(program.Connected());
  const std::string label = program.Folder() / "label.lbx";
  testing::WriteBytes(label, LotLabel());
  const std::vector<std::string> cases[] = {{"-help"}, {"-?"}, {label, "/help"}, {"-integration", "-HELP"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    ASSERT_TRUE(program.Start(args));
    Designer d(program);
    const std::string title = CLabelCommandLineInfo::UsageTitle();
    ASSERT_TRUE(d.TakesKeys(title)) << program.StandardError();
    // The window manager's frame, known once the box shows, may ask it to move once more.
    const ProgramDriver::Box area = program.WorkArea();
    ProgramDriver::Box box;
    EXPECT_TRUE(Eventually([&] {
      box = program.Frame(program.WindowTitled(title));
      return box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
             box.y + box.height <= area.y + area.height;
    })) << "the box lies at " << box.x << "," << box.y << " " << box.width << "x" << box.height
        << ", the screen's work area at " << area.x << "," << area.y << " " << area.width << "x" << area.height;
    EXPECT_EQ(ShownText(program), CLabelCommandLineInfo::UsageText());
    EXPECT_EQ(program.WindowTitled(kMainTitle), 0u);
    program.Keys("Return");
    ASSERT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
  }
}

// A print that asks someone: the print dialog asked for, or the prompts of a label printed without a prompt file;
// its labels written into folder, its print into folder/out.pdf.
struct DialogOfAPrint {
  std::vector<std::string> args;
  std::vector<std::string> windows;  // the titles it may come up with
};
std::vector<DialogOfAPrint> DialogsOfAPrint(const std::string& folder) {
  testing::WriteBytes(folder + "/lot.lbx", LotLabel());
  testing::WriteBytes(folder + "/counter.lbx", LotLabel(sourceCounter));
  return {{{"-p", folder + "/counter.lbx", "-DD", "-ff=" + folder + "/out.pdf"}, {"Print"}},
          {{"-p", folder + "/lot.lbx", "-ff=" + folder + "/out.pdf"},
           {"Prompt And Print One Label", "Initialize Prompt Variables"}}};
}

// A /proc file of the process: its NUL-separated entries.
std::vector<std::string> ProcEntries(pid_t pid, const char* file) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file, std::ios::binary);
  std::vector<std::string> entries;
  for (std::string entry; std::getline(in, entry, '\0');) entries.push_back(entry);
  return entries;
}

// A print's dialog cancelled as a user cancels it: Escape, and Yes when asked whether to cancel the print. On a
// slow machine a dialog can be active before it takes keys; a user who sees it stay presses Escape again.
bool CancelledAsAUserCancels(ProgramDriver& program, const std::string& dialog) {
  auto pressed = std::chrono::steady_clock::time_point{};
  return Eventually([&] {
    const std::string active = program.ActiveTitle();
    if (active == "Cancel Print") {
      program.Keys("alt+y");
    } else if (active == dialog && std::chrono::steady_clock::now() - pressed > std::chrono::seconds(2)) {
      program.Keys("Escape");
      pressed = std::chrono::steady_clock::now();
    }
    return program.Ended();
  });
}

// The print dialog asked for, and the prompts of a label printed without a prompt file, come up on the screen,
// shown by the designer in the process zentagra started as: the same pid (the window is found by it), arguments
// and environment.
TEST(ProgramOnADisplay, APrintThatAsksSomeoneIsShownByTheDesigner) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  for (const DialogOfAPrint& c : DialogsOfAPrint(folder)) {
    ASSERT_TRUE(program.Start(c.args));
    std::string shown;
    EXPECT_TRUE(Eventually([&] {
      for (const std::string& title : c.windows)
        if (program.WindowTitled(title)) shown = title;
      return !shown.empty() || program.Ended();
    })) << c.windows[0];
    ASSERT_FALSE(shown.empty()) << c.windows[0] << " did not come up: " << program.StandardError();
    std::error_code gone;
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(program.Pid()) + "/exe", gone).filename(),
              "zentagra-designer");
    std::vector<std::string> args = ProcEntries(program.Pid(), "cmdline");
    if (!args.empty()) args.erase(args.begin());
    EXPECT_EQ(args, c.args);
    const std::vector<std::string> env = ProcEntries(program.Pid(), "environ");
    EXPECT_NE(std::find(env.begin(), env.end(), "ZENTAGRA_HOME=" + folder + "/home"), env.end());
    // Cancelled as a user cancels it: the job ends.
    ASSERT_TRUE(Eventually([&] { return program.ActiveTitle() == shown; })) << shown << " takes no keys";
    ASSERT_TRUE(CancelledAsAUserCancels(program, shown)) << "the cancelled job did not end";
  }
}

// What a print's prompt dialog leaves on standard error is the program's own line, nothing of the toolkit's: the
// dialog comes up, is cancelled as a user cancels it, and the job says it printed nothing.
TEST(ProgramOnADisplay, APromptDialogLeavesOnlyTheProgramsLineOnStandardError) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/lot.lbx", LotLabel());
  ASSERT_TRUE(program.Start({"-p", folder + "/lot.lbx", "-ff=" + folder + "/out.pdf"}));
  std::string shown;
  ASSERT_TRUE(Eventually([&] {
    for (const char* title : {"Prompt And Print One Label", "Initialize Prompt Variables"})
      if (program.ActiveTitle() == title) shown = title;
    return !shown.empty() || program.Ended();
  }));
  ASSERT_FALSE(shown.empty()) << program.StandardError();
  ASSERT_TRUE(CancelledAsAUserCancels(program, shown)) << "the cancelled job did not end";
  EXPECT_EQ(program.ExitCode(), 1);
  EXPECT_EQ(program.StandardError(), "Zentagra: Nothing was printed: The job was cancelled while it was prepared.\n");
  EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
}

// A print whose prompts are asked on the screen, told to stop from its first instant on: 0.01, 0.05, 0.2 and 1 s
// after its start, wherever it is then (its launcher, the loading of its libraries, its hand-over to the designer,
// the designer's start, its prompt dialog's wait). It ends with 128 + the signal and one line, nothing printed; the
// dialog holds nothing up. Only a signal that comes before the program's first instruction ends the process as it
// ends any, without a line.
TEST(ProgramOnADisplay, AStopFromThePromptJobsFirstInstantOnEndsItWithOneLine) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/lot.lbx", LotLabel());
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}})
    for (const double after : {0.01, 0.05, 0.2, 1.0}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(after) + " s");
      ASSERT_TRUE(program.Start({"-p", folder + "/lot.lbx", "-ff=" + folder + "/out.pdf"}));
      const auto started = std::chrono::steady_clock::now();
      const testing::StopSent sent = testing::SignalAfter(
          program.Pid(), started, std::chrono::duration<double>(after), signal, [&] { return program.Ended(); });
      ASSERT_NE(sent, testing::StopSent::not_sent) << "the job ended before it was told to stop: "
                                                   << program.StandardError();
      ASSERT_TRUE(program.AwaitEnd()) << "the job went on after the signal";
      const std::string said = program.StandardError();
      EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
      if (sent == testing::StopSent::before_its_first_instruction && program.KilledBy() == signal) {
        EXPECT_EQ(said, "");
        std::cout << name << " at " << after << " s: the system had not run the program's first instruction yet\n";
        continue;
      }
      EXPECT_EQ(program.ExitCode(), 128 + signal) << said;
      EXPECT_EQ(said.rfind(std::string("Zentagra: Nothing was printed: the job was stopped by ") + name + " ", 0), 0u)
          << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
}

// A stop (a service manager, Ctrl+C) while a print's dialog waits for an answer ends the job at once, prints
// nothing and says so: the dialog does not hold the program until someone answers it.
TEST(ProgramOnADisplay, AStopWhileAPrintsDialogWaitsEndsTheJob) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  for (const DialogOfAPrint& dialog : DialogsOfAPrint(folder))
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(dialog.windows[0] + (signal == SIGTERM ? " SIGTERM" : " SIGINT"));
      ASSERT_TRUE(program.Start(dialog.args));
      ASSERT_TRUE(Eventually([&] {
        for (const std::string& title : dialog.windows)
          if (program.WindowTitled(title)) return true;
        return program.Ended();
      }));
      ASSERT_FALSE(program.Ended()) << program.StandardError();
      kill(program.Pid(), signal);
      ASSERT_TRUE(program.AwaitEnd()) << "the dialog held the program after the stop";
      EXPECT_EQ(program.ExitCode(), 128 + signal) << program.StandardError();
      EXPECT_NE(program.StandardError().find(std::string("Nothing was printed: the job was stopped by ") +
                                             (signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                                             " while a dialog waited for an answer, before any label was drawn"),
                std::string::npos)
          << program.StandardError();
      EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
    }
}

}  // namespace
}  // namespace zt
