#include "app/command_line_info.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/text.h"
#include "print/print_job_request.h"

namespace zt {
namespace {

// A shift is read as the C library reads "%lf"; a value that is no finite number leaves the shift alone.
void ReadShift(const std::string& value, double& shift) {
  double read = 0.0;
  if (!ScanDouble(value, read) || std::isnan(read)) return;
  shift = read > 20.0 ? 20.0 : read < -20.0 ? -20.0 : read;
}

// The value of a count switch as a whole number: a sign and digits, nothing else; nullopt when it is none (or
// more than any count could be).
std::optional<int64_t> WholeNumber(const std::string& value) {
  size_t i = value.size() > 0 && (value[0] == '+' || value[0] == '-') ? 1 : 0;
  if (i == value.size() || value.size() - i > 12) return std::nullopt;
  int64_t n = 0;
  for (; i < value.size(); ++i) {
    if (value[i] < '0' || value[i] > '9') return std::nullopt;
    n = n * 10 + (value[i] - '0');
  }
  return value[0] == '-' ? -n : n;
}

}  // namespace

int CLabelCommandLineInfo::ReadLabelCount(const std::string& value) {
  // Outside the range (0 too: no labels) a job would print some other number of labels than asked, reported as
  // a success.
  const std::optional<int64_t> n = WholeNumber(value);
  if (n && *n >= 1 && *n <= kMaxLabelCount) return static_cast<int>(*n);
  Refuse("-num=" + value + " is refused: -num= takes a whole number of labels from 1 to " +
         std::to_string(kMaxLabelCount) + ".");
  return 0;
}

int CLabelCommandLineInfo::ReadCopies(const std::string& value) {
  // 0 is 1 copy, as it always was; no number, or a negative one, asks for no count of copies a job can make.
  const std::optional<int64_t> n = WholeNumber(value);
  if (n && *n >= 0 && *n <= INT_MAX) return *n == 0 ? 1 : static_cast<int>(*n);
  Refuse("-repeat=" + value + " is no number of copies from 1 up.");
  return 0;
}

void CLabelCommandLineInfo::Refuse(const std::string& why) {
  if (m_strRefused.empty()) m_strRefused = why;
}

CLabelCommandLineInfo::CLabelCommandLineInfo() { ResetJobOptions(); }

CLabelCommandLineInfo::~CLabelCommandLineInfo() = default;

void CLabelCommandLineInfo::ResetJobOptions() {
  m_bDebug = 0;
  m_bDD = 0;
  m_bPrintToFile = 0;
  m_nNum = 0;
  m_nStart = 0;
  m_nRepeat = 0;
  m_strOutputFile.clear();
  m_strPrinter.clear();
  m_strSQL.clear();
  m_strRecords.clear();
  m_strPromptSep = ",";
  m_strPromptEnclose = "~";
  m_strNewLabelKeyword = "*NEWLABEL";
  m_strQuantityKeyword = "*QUANT";
  m_dShiftX = 0.0;
  m_dShiftY = 0.0;
  m_nOrder = 0;
  m_bHelp = 0;
  m_nCropMarks = 0;
  m_strBatch.clear();
  m_strLog.clear();
  m_strPromptFile.clear();
  m_strDataLineKeyword.clear();
  m_strQuantityLineKeyword = "*QUANTITY";
  m_strPrintKeyword = "*PRINTLABEL";
  m_strDuplicatesKeyword = "*DUPLICATES";
  m_strFormatKeyword = "*FORMAT";
  m_strJobNameKeyword = "*JOBNAME";
  m_strPrinterNameKeyword = "*PRINTERNAME";
  m_strPrinterNumKeyword = "*PRINTERNUM";
  m_strJobName.clear();
  m_strPrinterNumber.clear();
  m_strPrintToFileKeyword = "*PRINTTOFILE";
  m_strIntegration.clear();
  m_strRefused.clear();
}

void CLabelCommandLineInfo::CopyJobOptions(const CLabelCommandLineInfo& other) {
  m_bDD = other.m_bDD;
  m_bPrintToFile = other.m_bPrintToFile;
  m_nNum = other.m_nNum;
  m_nStart = other.m_nStart;
  m_nRepeat = other.m_nRepeat;
  m_strOutputFile = other.m_strOutputFile;
  m_strPrinter = other.m_strPrinter;
  m_strSQL = other.m_strSQL;
  m_strRecords = other.m_strRecords;
  m_dShiftX = other.m_dShiftX;
  m_dShiftY = other.m_dShiftY;
  m_nOrder = other.m_nOrder;
  m_bHelp = other.m_bHelp;
  m_nCropMarks = other.m_nCropMarks;
  m_strBatch = other.m_strBatch;
  m_strLog = other.m_strLog;
  m_strPromptFile = other.m_strPromptFile;
  m_strPromptSep = other.m_strPromptSep;
  m_strPromptEnclose = other.m_strPromptEnclose;
  m_strNewLabelKeyword = other.m_strNewLabelKeyword;
  m_strQuantityKeyword = other.m_strQuantityKeyword;
  m_bDebug = other.m_bDebug;
  m_strRefused = other.m_strRefused;
}

std::string CLabelCommandLineInfo::GetSwitchValue(const std::string& upperParam, const std::string& key,
                                                  const std::string& param) {
  if (key.empty() || upperParam.compare(0, key.size(), key) != 0) return {};
  return Trim(param.substr(key.size()));  // the key is ASCII: as many bytes in either form
}

void CLabelCommandLineInfo::ParseParam(const char* param, bool flag, bool last) {
  if (flag) ParseOwnSwitch(param);
  CCommandLineInfo::ParseParam(param, flag, last);
}

void CLabelCommandLineInfo::ParseOwnSwitch(const std::string& native) {
  // Keys are ASCII, so they sit at the same place in both forms; a path keeps the bytes it came with.
  const std::string p = native;
  const std::string u = MakeUpper(p);
  const std::string nativeUpper = MakeUpper(native);
  std::string v;
  auto has = [&](const char* key) {
    v = GetSwitchValue(u, key, p);
    return !v.empty();
  };
  auto hasPath = [&](const char* key) {
    v = GetSwitchValue(nativeUpper, key, native);
    return !v.empty();
  };

  if (u == "DD") {
    m_bDD = 1;
  } else if (u == "DEBUG") {
    m_bDebug = 1;
  } else if (hasPath("FF=")) {
    m_bPrintToFile = v == "0" ? 0 : 1;
    m_strOutputFile = v;
  } else if (has("NUM=")) {
    m_nNum = ReadLabelCount(v);
  } else if (has("START=")) {
    // A position: one past the sheet's cells, or unreadable, starts at the first cell; every label still prints.
    m_nStart = 1;
    ScanInt(v, m_nStart);
    if (m_nStart < 1) m_nStart = 1;
  } else if (has("REPEAT=")) {
    m_nRepeat = ReadCopies(v);
  } else if (has("SQL=")) {
    m_strSQL = v;
  } else if (has("RECORDS=")) {
    m_strRecords = v;
  } else if (has("PRINTER=")) {
    m_strPrinter = v;
  } else if (has("SHIFTX=")) {
    ReadShift(v, m_dShiftX);
  } else if (has("SHIFTY=")) {
    ReadShift(v, m_dShiftY);
  } else if (has("ORDER=")) {
    std::string word = Trim(MakeUpper(v));
    if (word == "HORIZONTAL") m_nOrder = 0;
    else if (word == "VERTICAL") m_nOrder = 1;
  } else if (u == "?" || u == "HELP") {
    m_bHelp = 1;
  } else if (has("CROPMARKS=")) {
    std::string word = Trim(MakeUpper(v));
    if (word == "NONE") m_nCropMarks = 0;
    else if (word == "DOTTED") m_nCropMarks = 1;
    else if (word == "CROSS") m_nCropMarks = 2;
    else if (word == "EDGE") m_nCropMarks = 3;
  } else if (has("BATCH=")) {
    m_strBatch = v;
  } else if (hasPath("LOG=")) {
    m_strLog = v;
  } else if (hasPath("PROMPTFILE=")) {
    m_strPromptFile = v;
  } else if (has("PROMPTSEP=")) {
    if (CharacterCount(v) == 1) m_strPromptSep = v;
  } else if (has("PROMPTENCLOSE=")) {
    if (CharacterCount(v) == 1) m_strPromptEnclose = v;
  } else if (has("ENTERPRISE=")) {
    // Accepted for old scripts; it stores nothing.
  } else if (hasPath("INTEGRATION=")) {
    m_strIntegration = v;
  }
}

std::string CLabelCommandLineInfo::UsageText() {
  std::string text;
  text += "\nZentagra -p filename.lbx [switch] [=value]";
  text += "\n-?\nDisplay Help\n";
  text += "\n-help\nDisplay Help\n";
  text += "\n-printer=[\"printername\"]\nPrint to a specific printer. \"printername\" is case sensitive and must "
          "match exactly.\n";
  text += "\n-num=[n]\nNumber of labels to print\n";
  text += "\n-start=[n]\nStart position of label within page\n";
  text += "\n-repeat=[n]\nRepeat each label n times\n";
  text += "\n-shiftx=[x]\nShift the printout horizontally by x inches. (Floating point value.)\n";
  text += "\n-shifty=[y]\nShift the printout vertically by y inches. (Floating point value.)\n";
  text += "\n-order=[ HORIZONTAL | VERTICAL ]\nPrinting order\n";
  text += "\n-cropmarks=[ NONE | DOTTED | CROSS | EDGE ]\nCropmarks\n";
  text += "\n";
  text += "\nExample:";
  text += "\nZentagra -p label1.lbx -num=12";
  text += "\nZentagra -p label1.lbx -shiftx=-0.2";
  text += "\nZentagra -p label1.lbx -cropmarks=dotted -printer=\"Kestrel TL-40 Label Printer\"";
  return text;
}

}  // namespace zt

