// The framework's command-line information: which shell command a start asks for, and the file and printer
// names that go with it. Programs derive from it and recognise their own switches in ParseParam.
#pragma once

#include <string>

namespace zt {

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // Called once per argument as the system gave it (UTF-8); flag is set when the argument began with "-" or
  // "/" (already stripped), last for the final argument. Recognises "p", "pt", "dde", "Embedding",
  // "Automation", "Unregister" and "Unregserver" in any letter case; the other arguments are the file name,
  // and the print-to names; all are taken as the system gives them (UTF-8), once.
  virtual void ParseParam(const char* param, bool flag, bool last);

  bool m_bShowSplash = true;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;
  std::string m_strDriverName;
  std::string m_strPortName;

 protected:
  void ParseParamFlag(const char* param);
  void ParseParamNotFlag(const char* param);
  void ParseLast(bool last);
};

// Hands every argument after the program name to info.ParseParam. An argument that begins with "-" or "/"
// is a switch with that character stripped, except an absolute path ("/home/me/a.lbx"): a "/" followed by
// text that holds another "/" before any "=", or that names an existing file, is a file name.
// Arguments are taken as the system gives them.
void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv);

}  // namespace zt
