// The Insert Special Character dialog's logic: the control characters (with FNC1 to FNC4 for Code 128 and HIBC)
// listed by abbreviation and long name; the chosen row's abbreviation and code are its result. Its window is a
// shell over this class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CInsertSpecialCharDlg {
 public:
  static constexpr int32_t kTemplate = 181;
  static constexpr int32_t kListId = 1000;
  // The symbology value of Printer Control: the control characters alone.
  static constexpr int32_t kPrinterCommandList = 2000;

  struct Row {
    std::string abbreviation, longName;
  };

  // Which list: a symbology id, or kPrinterCommandList.
  int32_t m_symbology = 2;
  // The rows shown and the selected one (-1 none).
  std::vector<Row> m_rows;
  int32_t m_selectedRow = -1;
  // Results after Insert: empty and -1 when no row was chosen.
  std::string m_chosenName;
  int32_t m_chosenCode = -1;

  bool OnInitDialog();
  // Insert: takes the selected row's entry; the dialog ends with OK either way.
  bool OnOK();

 private:
  int32_t m_firstEntry = 0;
};

}  // namespace zt
