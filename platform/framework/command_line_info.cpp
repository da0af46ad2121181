/*
 * Turns the argument list into a shell command, mode flags and names. ParseCommandLine decides for
 * each argument whether it is a switch and passes it to the virtual ParseParam, which stores it as
 * a flag or a name and calls ParseLast. The last argument settles the result, so an override must
 * still reach ParseLast for it.
 */
#include "platform/framework/command_line_info.h"

#include <sys/stat.h>

#include <string_view>

#include "platform/core/text.h"

namespace zt {

void CCommandLineInfo::ParseParam(const char* param, bool flag, bool last) {
  if (flag)
    ParseParamFlag(param);
  else
    ParseParamNotFlag(param);
  ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const char* param) {
  std::string_view p(param);
  if (EqualsNoCase(p, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (EqualsNoCase(p, "p")) {
    m_nShellCommand = FilePrint;
  } else if (EqualsNoCase(p, "Unregister") || EqualsNoCase(p, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (EqualsNoCase(p, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (EqualsNoCase(p, "Embedding")) {
    m_bRunEmbedded = true;
    m_bShowSplash = false;
  } else if (EqualsNoCase(p, "Automation")) {
    m_bRunAutomated = true;
    m_bShowSplash = false;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* param) {
  // The first empty field takes the name, in the order file, printer, driver, port; the last three
  // fill only once "pt" was seen.
  if (m_strFileName.empty())
    m_strFileName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
    m_strPrinterName = param;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
    m_strDriverName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
    m_strPortName = param;
}

void CCommandLineInfo::ParseLast(bool last) {
  if (!last) return;
  // Only an untouched FileNew becomes FileOpen, so "-p a.lbx" stays FilePrint.
  if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

namespace {

bool IsAbsolutePathArgument(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '/' || arg[1] == '/') return false;
  size_t slash = arg.find('/', 1);
  // Without "=" find gives npos, above every slash position, so "/home/me" is a path; in
  // "/printer=a/b" the slash at 10 follows the "=" at 8.
  if (slash != std::string_view::npos && slash < arg.find('=')) return true;
  // No switch has a dot in its name: "/label.lbx" is a file, even one that does not exist.
  if (arg.substr(0, arg.find('=')).find('.') != std::string_view::npos) return true;
  struct stat st;
  return stat(std::string(arg).c_str(), &st) == 0;
}

}  // namespace

void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    bool flag = (param[0] == '-' || param[0] == '/') && !IsAbsolutePathArgument(param);
    if (flag) ++param;
    info.ParseParam(param, flag, i == argc - 1);
  }
}

}  // namespace zt
