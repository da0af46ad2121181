/*
 * Runs the tip-of-the-day dialog: it picks a line from a text file, shows it under a header and
 * remembers the place in the program's settings. The first usable line is a welcome text with
 * number 0, and tips count from 1. OnInitDialog opens the file and must come before OnNext and
 * OnPrevious, which step m_tipNumber and reread the file through GetTip. OnDestroy closes the file
 * and stores the number.
 */
#include "view/tip_dialog.h"

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {
namespace {

constexpr const char* kSection = "TipOfTheDay";
constexpr uint32_t IDS_TIP_DID_YOU_KNOW = 1003;
constexpr uint32_t IDS_TIP_FILE_MISSING = 1004;
constexpr uint32_t IDS_TIP_WELCOME = 1005;

// The file's modification time as ctime writes it, trailing blanks removed.
std::string FileTimeStamp(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0) return {};
  char buffer[64] = {};
  const std::time_t time = info.st_mtime;
  if (!ctime_r(&time, buffer)) return {};
  std::string stamp = buffer;
  // ctime_r ends its text with a newline, which must go before the stamp is stored and compared.
  while (!stamp.empty() &&
         (stamp.back() == '\n' || stamp.back() == ' ' || stamp.back() == '\t' || stamp.back() == '\r'))
    stamp.pop_back();
  return stamp;
}

std::string ReplaceFirst(std::string text, std::string_view what, std::string_view with) {
  size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

CTipDlg::CTipDlg(std::string tipFileName, int32_t fromMenuFlag)
    : tipFile(std::move(tipFileName)), fromMenu(fromMenuFlag) {
  m_startup = GetProfileInt(kSection, "StartUp", 1);
}

std::string CTipDlg::TipFilePath() const { return ProgramFolderPath("\\" + (tipFile.empty() ? "Tips.txt" : tipFile)); }

// Skips blank lines, indented lines and ';' comments, so tip numbers count usable lines alone. The
// file must be open.
bool CTipDlg::ReadTipLine(char* buffer, int size) {
  do {
    if (!std::fgets(buffer, size - 1, m_file.get())) return false;
  } while (buffer[0] == ' ' || buffer[0] == '\t' || buffer[0] == '\n' || buffer[0] == ';');
  return true;
}

int32_t CTipDlg::CountTips() {
  if (!m_file) return 0;
  std::rewind(m_file.get());
  std::vector<char> buffer(10000);
  int32_t count = 0;
  while (ReadTipLine(buffer.data(), 9999)) ++count;
  // The welcome line is not a tip: six usable lines give 5, and an empty file gives 0.
  return count > 0 ? count - 1 : 0;
}

bool CTipDlg::GetTip(int32_t& number, std::string& text, bool welcome) {
  if (!welcome && number < 1) number = 1;
  text.clear();
  if (m_file) {
    std::vector<char> buffer(10000);
    std::rewind(m_file.get());
    bool ended = false;
    // Number 3 reads four lines, the welcome line included, and keeps the last.
    for (int32_t i = 0; i <= number; ++i) {
      if (!ReadTipLine(buffer.data(), 9999)) {
        ended = true;
        break;
      }
      text = buffer.data();
    }
    // Past the end, it restarts at tip 1; a file with one usable line yields that line.
    if (ended) {
      std::rewind(m_file.get());
      number = 1;
      text.clear();
      if (ReadTipLine(buffer.data(), 9999)) {
        text = buffer.data();
        if (ReadTipLine(buffer.data(), 9999)) text = buffer.data();
      }
    }
  }
  return !text.empty();
}

void CTipDlg::SetHeader(bool didYouKnow) {
  const std::string title = ProgramStrings().Load(didYouKnow ? IDS_TIP_DID_YOU_KNOW : IDS_TIP_WELCOME);
  char rule[96];
  // The lowest byte is red: 0xA08060 gives "96,128,160".
  std::snprintf(rule, sizeof rule, "<font color=\"%u,%u,%u\"><hr size=1></font>", shadowColour & 0xFF,
                (shadowColour >> 8) & 0xFF, (shadowColour >> 16) & 0xFF);
  m_header = "<br><b><font size=\"+8\" face=\"Times New Roman\">" + title + "</font></b><br>" + rule;
}

void CTipDlg::OnInitDialog(const std::function<std::string(const std::string&)>& compactPath) {
  // The Help command shows the dialog whatever start-up says; the check box still shows the stored choice.
  m_show = fromMenu || m_startup != 0 ? 1 : 0;
  m_tipNumber = GetProfileInt(kSection, "TipNo", 0);
  if (m_tipNumber > 0) ++m_tipNumber;

  const std::string path = TipFilePath();
  m_file.reset(std::fopen(path.c_str(), "r"), [](std::FILE* f) {
    // A shared_ptr runs its deleter even for a null pointer, which fclose must not get.
    if (f) std::fclose(f);
  });
  if (!m_file.get()) m_file.reset();
  bool stored = false;
  if (!m_file) {
    const std::string upper = MakeUpper(path);
    m_tipText =
        ReplaceFirst(ProgramStrings().Load(IDS_TIP_FILE_MISSING), "%s", compactPath ? compactPath(upper) : upper);
  } else {
    const std::string stamp = FileTimeStamp(m_file.get());
    // Read before the write below, or a changed file could not be noticed. No stamp means a first
    // run with the welcome text; a different one restarts at tip 1.
    const std::optional<std::string> before = FindProfileString(kSection, "TimeStamp");
    WriteProfileString(kSection, "TimeStamp", stamp);
    bool welcome = false;
    if (!before) {
      m_tipNumber = 0;
      welcome = true;
    } else if (*before != stamp) {
      m_tipNumber = 1;
    }
    stored = before.has_value();
    m_tipCount = CountTips();
    GetTip(m_tipNumber, m_tipText, welcome);
  }
  SetHeader(stored);
}

void CTipDlg::OnNext() {
  if (m_tipNumber == 0) SetHeader(true);
  // After the last tip the number becomes 0, which GetTip raises to 1.
  if (++m_tipNumber > m_tipCount) m_tipNumber = 0;
  std::string text;
  if (GetTip(m_tipNumber, text, false)) m_tipText = text;
}

void CTipDlg::OnPrevious() {
  if (m_tipNumber == 0) SetHeader(true);
  // From tip 1 or the welcome text, stepping back lands on the last tip.
  if (--m_tipNumber < 1) m_tipNumber = m_tipCount;
  std::string text;
  if (GetTip(m_tipNumber, text, false)) m_tipText = text;
}

void CTipDlg::OnDestroy(bool showAtStartup) {
  m_startup = showAtStartup ? 1 : 0;
  // Without an open tip file neither setting is written.
  if (!m_file) return;
  m_file.reset();
  WriteProfileInt(kSection, "TipNo", m_tipNumber);
  WriteProfileInt(kSection, "StartUp", m_startup);
}

}  // namespace zt
