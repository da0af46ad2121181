#include "app/designer_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "app/command_line_info.h"
#include "app/label_app.h"
#include "model/label_file.h"
#include "platform/core/archive.h"
#include "platform/core/fellow_programs.h"
#include "platform/core/reexecute.h"
#include "platform/core/regular_file.h"
#include "platform/core/stop_signals.h"
#include "platform/framework/document.h"
#include "print/prompt_answers.h"

#ifndef ZENTAGRA_LIBEXEC_FROM_BIN
#error "the build gives the install's libexec folder relative to its bin folder"
#endif

namespace zt {

namespace {

// The same reading the print does, as far as whether someone is asked: a label that does not read asks nobody here,
// and its print says why.
bool LabelAsksAPerson(const std::string& path, bool promptsAnswered) {
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(path, CDocument::kMaxDocumentBytes, bytes) != RegularFileError::none) return false;
  try {
    LabelState label;
    CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
    if (ReadLabelFile(ar, label) > kNewestReadableVersion) return false;
    return !label.passwords.users.empty() || (!promptsAnswered && CountTopLevelPrompts(label) > 0);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool StartNeedsTheDesigner(int argc, const char* const* argv) {
  // The integration window (its menu, tray icon, process queue, a configuration that cannot be read) and the usage
  // box are shown on a display.
  for (int i = 1; i < argc; ++i)
    if (IsIntegrationSwitch(argv[i])) return true;
  CLabelCommandLineInfo info;
  ParseCommandLine(info, argc, argv);
  if (info.m_bHelp) return true;
  const auto shell = info.m_nShellCommand;
  if (shell != CCommandLineInfo::FilePrint && shell != CCommandLineInfo::FilePrintTo) return true;
  if (info.m_bDD) return true;
  if (info.m_strFileName.empty() || !info.m_strRefused.empty()) return false;
  return LabelAsksAPerson(info.m_strFileName, !info.m_strPromptFile.empty());
}

std::string DesignerProgramPath(const std::string& programPath, const std::string& libexecFromBin) {
  std::string path(programPath.size() + libexecFromBin.size() + std::strlen(kDesignerProgram) + 3, '\0');
  if (!FellowProgramPath(programPath.c_str(), kDesignerProgram, libexecFromBin.c_str(), path.data(), path.size()))
    return {};
  path.resize(std::strlen(path.c_str()));
  return path;
}

int HandOverToDesigner(char** argv) {
  const std::string program = OwnExecutablePath();
  if (program.empty()) {
    std::fprintf(stderr, "Zentagra: the designer cannot start: the program's own path is unknown\n");
    return 1;
  }
  const std::string designer = DesignerProgramPath(program, ZENTAGRA_LIBEXEC_FROM_BIN);
  // Nothing is closed or changed on the way: the designer gets what was given to this program, a stop included.
  ExecvHandingOverStops(designer.c_str(), argv);
  std::fprintf(stderr, "Zentagra: the designer cannot start: %s: %s\n", designer.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace zt
