// The job options of a print job that runs without the designer: from the command line, or filled again for
// every drop file of unattended printing. Texts are Windows-1252; the files that switches name (FF=,
// PROMPTFILE=, INTEGRATION=, LOG=) are native paths, as the system gave them.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/command_line_info.h"

namespace zt {

class CLabelCommandLineInfo : public CCommandLineInfo {
 public:
  CLabelCommandLineInfo();
  ~CLabelCommandLineInfo() override;
  CLabelCommandLineInfo(const CLabelCommandLineInfo&) = delete;
  CLabelCommandLineInfo& operator=(const CLabelCommandLineInfo&) = delete;

  // Recognises the program's switches, then hands every parameter on to the framework's parser. Parameters
  // are as the system gave them (UTF-8).
  void ParseParam(const char* param, bool flag, bool last) override;

  // Every own field back to its reset value, except the prompt data; the framework's fields stay.
  void ResetJobOptions();
  // The print options of a command-line job (not the framework's fields, the drop-file keywords and values,
  // the prompt data or INTEGRATION).
  void CopyJobOptions(const CLabelCommandLineInfo& other);

  // The trimmed value after key when the upper-cased parameter begins with it; the value keeps its case.
  static std::string GetSwitchValue(const std::string& upperParam, const std::string& key, const std::string& param);

  // The help text and the caption of its message box.
  static std::string UsageText();
  static const char* UsageTitle() { return "Zentagra CommandLine"; }

  int m_bDebug = 0;
  int m_bDD = 0;
  int m_bPrintToFile = 0;
  int m_nNum = 0;
  int m_nStart = 0;
  int m_nRepeat = 0;
  std::string m_strOutputFile;
  std::string m_strPrinter;
  std::string m_strSQL;
  std::string m_strRecords;
  std::string m_strPromptSep;
  std::string m_strPromptEnclose;
  std::string m_strNewLabelKeyword;
  std::string m_strQuantityKeyword;
  double m_dShiftX = 0.0;
  double m_dShiftY = 0.0;
  int m_nOrder = 0;
  int m_bHelp = 0;
  int m_nCropMarks = 0;
  std::string m_strBatch;
  std::string m_strLog;
  std::string m_strPromptFile;
  std::string m_strDataLineKeyword;
  std::string m_strQuantityLineKeyword;
  std::string m_strPrintKeyword;
  std::string m_strDuplicatesKeyword;
  std::string m_strFormatKeyword;
  std::string m_strJobNameKeyword;
  std::string m_strPrinterNameKeyword;
  std::string m_strPrinterNumKeyword;
  std::string m_strJobName;
  std::string m_strPrinterNumber;
  std::string m_strPrintToFileKeyword;
  // The prompt values that unattended printing collects from a drop file: the bytes of an in-memory file.
  std::unique_ptr<std::string> m_pPromptData;
  std::string m_strIntegration;
  // Why a switch's value cannot be taken as written (the first such switch): a print job with it prints nothing.
  std::string m_strRefused;

 private:
  void ParseOwnSwitch(const std::string& native);
  // NUM=: 0 (not given) or 1 to kMaxLabelCount; anything else is refused, leaving 0.
  int ReadLabelCount(const std::string& value);
  // REPEAT=: 0 is 1, as are 1 and more; no number or a negative one is refused, leaving 0.
  int ReadCopies(const std::string& value);
  void Refuse(const std::string& why);
};

}  // namespace zt
