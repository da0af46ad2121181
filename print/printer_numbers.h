// Printer Number Setup: the table of printer names and numbers (1 to 10000) by which drop files choose their
// printer. CPrinterNumberDlg edits a working copy of the application's table and writes it back on OK;
// CAddPrinterNumDlg edits one entry and refuses numbers out of range and numbers or names already taken.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/en_print_dlg.h"

namespace zt {

class CPrinterNumberDlg;

class CAddPrinterNumDlg {
 public:
  static constexpr int32_t kMinNumber = 1;
  static constexpr int32_t kMaxNumber = 10000;

  // printers: the installed printers offered in the combo box; currentPrinter: the application's printer.
  CAddPrinterNumDlg(std::vector<std::string> printers, std::string currentPrinter);

  void OnInitDialog();
  // Reads the combo box text and the number edit; false (with a message) keeps the dialog open.
  bool OnOK();

  std::string m_printerName;
  int32_t m_number = -1;
  int32_t m_proposedNumber = 1;
  const CPrinterNumberDlg* m_owner = nullptr;
  // The controls: the combo box's list, selection and text (a name can be typed), and the number edit.
  CEnPrintDlg::ComboBox m_printers;
  std::string m_printerText;
  std::string m_numberText;

 private:
  std::vector<std::string> m_installed;
  std::string m_currentPrinter;
};

class CPrinterNumberDlg {
 public:
  CPrinterNumberDlg(std::vector<std::string>* names, std::vector<int>* numbers);

  void OnInitDialog();
  int32_t NextFreeNumber() const;
  // Each returns true when the table changed (the window then fills its list afresh).
  bool OnAdd();
  bool OnRemove(int32_t selected);
  bool OnEdit(int32_t selected);
  void OnOK();

  int32_t Count() const { return int32_t(m_names.size()); }
  const std::vector<std::string>& Names() const { return m_names; }
  const std::vector<int>& Numbers() const { return m_numbers; }

  // The installed printers and the application's printer, asked when an entry dialog opens.
  std::function<std::vector<std::string>()> m_listPrinters;
  std::function<std::string()> m_currentPrinter;

 private:
  CAddPrinterNumDlg MakeEntryDialog() const;

  std::vector<std::string>* m_appNames;
  std::vector<int>* m_appNumbers;
  std::vector<std::string> m_names;
  std::vector<int> m_numbers;
};

}  // namespace zt
