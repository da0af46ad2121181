// Which starts need the designer's windows, decided from the command line (and, for a print, from what its label
// asks), and where the designer is found beside or below the program.
#include "app/designer_handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

bool Needs(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"zentagra"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return StartNeedsTheDesigner(static_cast<int>(argv.size()), argv.data());
}

TEST(DesignerNeed, WhatNeedsAWindowAndWhatRunsWithoutOne) {
  testing::TempFolder folder;
  const std::string plain = folder.path() + "/plain.lbx", prompt = folder.path() + "/prompt.lbx",
                    login = folder.path() + "/login.lbx", damaged = folder.path() + "/damaged.lbx",
                    answers = "-PROMPTFILE=" + folder.path() + "/answers.txt";
  LabelState plainLabel = testing::PromptItemLabel();
  plainLabel.objects.clear();
  testing::WriteBytes(plain, testing::LabelFileBytes(plainLabel));
  testing::WriteBytes(prompt, testing::LabelFileBytes(testing::PromptItemLabel()));
  LabelState loginLabel = testing::PromptItemLabel();
  loginLabel.objects.clear();
  loginLabel.passwords = LabelPasswords{{"clerk"}, {1}, {"x"}};
  testing::WriteBytes(login, testing::LabelFileBytes(loginLabel));
  testing::WriteBytes(damaged, {1, 2, 3});

  const struct {
    std::vector<std::string> args;
    bool needs;
  } cases[] = {
      {{}, true},  // the designer with a new label
      {{plain}, true},
      {{"-p", plain}, false},
      {{"-p", plain, "-ff=" + folder.path() + "/out.pdf", "-num=3"}, false},
      {{"-P", plain, "-printer=Queue"}, false},
      {{"-pt", plain, "Queue", "Driver", "Port"}, false},
      {{"-p", plain, "-DD"}, true},  // the print dialog is shown
      {{"-p", plain, "-dd", "-ff=" + folder.path() + "/out.pdf"}, true},
      {{"-p", prompt}, true},  // its prompts are asked on screen
      {{"-p", prompt, answers}, false},
      {{"-p", login}, true},  // its login is asked on screen
      {{"-p", login, answers}, true},
      {{"-p", folder.path() + "/missing.lbx"}, false},  // the job says why it prints nothing
      {{"-p", damaged}, false},
      {{"-p", folder.path()}, false},
      {{"-p"}, false},
      {{"-p", prompt, "-num=abc"}, false},
      {{"-help"}, true},  // the usage box
      {{"-?"}, true},
      {{plain, "/help"}, true},
      {{"-p", plain, "-help"}, true},
      {{"-integration"}, true},  // the print server's window
      {{"-INTEGRATION=" + folder.path() + "/scan.lbi"}, true},
      {{"//integration", "-silentmode"}, true},
      {{"-integration", "-p", plain}, true},
      {{"-silentmode"}, true},
      {{folder.path() + "/-integration.lbx"}, true},  // a label whose name holds the switch: the designer
      {{"-p", folder.path() + "/-integration.lbx"}, false},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    EXPECT_EQ(Needs(c.args), c.needs) << "zentagra" << line;
  }
}

TEST(DesignerNeed, TheDesignerIsBesideTheProgramElseInTheInstallsLibexec) {
  testing::TempFolder folder;
  const fs::path bin = fs::path(folder.path()) / "prefix/bin";
  fs::create_directories(bin);
  const std::string program = (bin / "zentagra").string();
  EXPECT_EQ(DesignerProgramPath(program, "../libexec"), folder.path() + "/prefix/libexec/zentagra-designer");
  EXPECT_EQ(DesignerProgramPath(program, "../lib/zentagra"), folder.path() + "/prefix/lib/zentagra/zentagra-designer");
  std::ofstream(bin / "zentagra-designer") << "#!/bin/sh\n";
  EXPECT_EQ(DesignerProgramPath(program, "../libexec"), (bin / "zentagra-designer").string());
}

}  // namespace
}  // namespace zt
