// zentagra started on a display as a user starts it: what needs no window (a print, integration mode) runs without
// the window toolkit; what needs one (the print dialog, a prompt) is shown by the designer, in the same process.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/program_run.h"
#include "ui/app/program_driver_testing.h"

namespace zt {
namespace {

using testing::Eventually;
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

TEST(ProgramOnADisplay, IntegrationModeRunsWithoutTheToolkit) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  {
    LoaderNamesLibraries names;
    ASSERT_TRUE(program.Start({"-integration"}));
  }
  ASSERT_TRUE(Eventually([&] { return testing::CatchesStopSignals(program.Pid()) || program.Ended(); }));
  ASSERT_FALSE(program.Ended()) << program.StandardError();
  kill(program.Pid(), SIGTERM);
  ASSERT_TRUE(program.AwaitEnd());
  const std::string errors = program.StandardError();
  EXPECT_EQ(program.ExitCode(), 0) << errors.substr(errors.size() > 4000 ? errors.size() - 4000 : 0);
  ASSERT_NE(errors.find("find library="), std::string::npos) << "the loader named no library";
  EXPECT_EQ(ToolkitLibraries(errors), "");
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

// The print dialog asked for, and the prompts of a label printed without a prompt file, come up on the screen.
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
    // Cancelled as a user cancels it: the job ends.
    ASSERT_TRUE(Eventually([&] { return program.ActiveTitle() == shown; })) << shown << " takes no keys";
    program.Keys("Escape");
    ASSERT_TRUE(Eventually([&] {
      if (program.ActiveTitle() == "Cancel Print") program.Keys("alt+y");
      return program.Ended();
    })) << "the cancelled job did not end";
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
  program.Keys("Escape");
  ASSERT_TRUE(Eventually([&] {
    if (program.ActiveTitle() == "Cancel Print") program.Keys("alt+y");
    return program.Ended();
  })) << "the cancelled job did not end";
  EXPECT_EQ(program.ExitCode(), 1);
  EXPECT_EQ(program.StandardError(), "Zentagra: Nothing was printed: The job was cancelled while it was prepared.\n");
  EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
}

// A print whose prompts are asked on the screen, told to stop from its first instant on: 0.01, 0.05, 0.2 and 1 s
// after its start (or at the program's first instruction, where the system loads it later), while it hands
// itself over to the designer, while the designer starts, while its prompt dialog waits. It ends with 128 + the
// signal and one line, nothing printed; the dialog holds nothing up.
TEST(ProgramOnADisplay, AStopFromThePromptJobsFirstInstantOnEndsItWithOneLine) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/lot.lbx", LotLabel());
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}})
    for (const double after : {0.01, 0.05, 0.2, 1.0}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(after) + " s");
      const auto started = std::chrono::steady_clock::now();
      ASSERT_TRUE(program.Start({"-p", folder + "/lot.lbx", "-ff=" + folder + "/out.pdf"}));
      ASSERT_TRUE(testing::SignalAfter(program.Pid(), started, std::chrono::duration<double>(after), signal,
                                       [&] { return program.Ended(); }))
          << "the job ended before it was told to stop: " << program.StandardError();
      ASSERT_TRUE(program.AwaitEnd()) << "the job went on after the signal";
      const std::string said = program.StandardError();
      EXPECT_EQ(program.ExitCode(), 128 + signal) << said;
      EXPECT_EQ(said.rfind(std::string("Zentagra: Nothing was printed: the job was stopped by ") + name + " ", 0), 0u)
          << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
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
