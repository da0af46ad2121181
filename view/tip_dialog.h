// Logic of the tip of the day: one tip at a time from a text file of tips in the program folder, with the
// profile section "TipOfTheDay" remembering the tip shown last, whether to show tips at start-up and the tips
// file's time stamp (a changed file starts again from its first tip). Tips and header are tagged text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace zt {

class CTipDlg {
 public:
  // An empty name means "Tips.txt". Reads the start-up flag.
  explicit CTipDlg(std::string tipFileName = {}, int32_t fromMenuFlag = 0);

  std::string tipFile;
  // Opened from the Help menu rather than at start-up: the dialog shows whatever the start-up flag says.
  int32_t fromMenu = 0;
  // The button-shadow colour (0x00BBGGRR) that the header's rule is drawn in.
  uint32_t shadowColour = 0x808080;

  void SetStartup(int32_t flag) { m_startup = flag; }
  // compactPath shortens the missing file's path to the width of the tip text.
  void OnInitDialog(const std::function<std::string(const std::string&)>& compactPath = {});
  void OnNext();
  void OnPrevious();
  // The check box's state is the new start-up flag; saves when the tips file was open.
  void OnDestroy(bool showAtStartup);

  // 0 when the dialog is to close without being shown (start-up with tips switched off).
  int32_t ShowFlag() const { return m_show; }
  bool StartupChecked() const { return m_startup != 0; }
  bool ArrowsEnabled() const { return m_file != nullptr; }
  int32_t TipNumber() const { return m_tipNumber; }
  int32_t TipCount() const { return m_tipCount; }
  const std::string& TipText() const { return m_tipText; }
  const std::string& HeaderText() const { return m_header; }
  // The file's path below the program folder.
  std::string TipFilePath() const;

 private:
  bool ReadTipLine(char* buffer, int size);
  int32_t CountTips();
  bool GetTip(int32_t& number, std::string& text, bool welcome);
  void SetHeader(bool didYouKnow);

  std::shared_ptr<std::FILE> m_file;
  int32_t m_tipNumber = 0;
  int32_t m_tipCount = 0;
  int32_t m_startup = 1;
  int32_t m_show = 1;
  std::string m_tipText;
  std::string m_header;
};

}  // namespace zt
