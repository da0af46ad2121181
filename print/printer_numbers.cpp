/*
 * Edits a table that pairs printer names with numbers, kept as two vectors in which equal indexes
 * belong together. CPrinterNumberDlg works on its own copy, so OnInitDialog has to run before the
 * other handlers, and its OnOK is what writes the copy back. To add or edit, it opens a
 * CAddPrinterNumDlg, which reads the copy through its owner pointer to find duplicates. The table
 * changes only when that entry dialog is accepted.
 */
#include "print/printer_numbers.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/printer_settings.h"
#include "print/print_job_host.h"

namespace zt {
namespace {

std::vector<std::string> InstalledPrinters() {
  CPrinterList list;
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetPrinterName(i));
  return names;
}

// Without a print host, or when the host gives no defaults, the name is empty. An empty name is a
// prefix of every printer's name, so the entry dialog then selects the first one it tries.
std::string ApplicationPrinter() {
  PrinterSettings settings;
  if (PrintJobHost* host = CurrentPrintJobHost(); host && host->CurrentPrinterDefaults(&settings))
    return settings.deviceName;
  return "";
}

}  // namespace

CAddPrinterNumDlg::CAddPrinterNumDlg(std::vector<std::string> printers, std::string currentPrinter)
    : m_installed(std::move(printers)), m_currentPrinter(std::move(currentPrinter)) {}

void CAddPrinterNumDlg::OnInitDialog() {
  m_printers.Reset();
  for (const std::string& name : m_installed) m_printers.Add(name);
  // A new entry lacks a name and a number and gets proposals; one being edited has both and shows
  // its own values.
  if (m_printerName.empty() || m_number == -1) {
    // The search starts after the first entry and wraps round to it.
    const int32_t count = int32_t(m_printers.entries.size());
    const std::string prefix = MakeLower(m_currentPrinter);
    // With three printers the order is 1, 2, 0. The comparison ignores case and needs only a
    // prefix, so "PDF" finds "pdffile".
    for (int32_t k = 1; k <= count; ++k) {
      const int32_t i = k % count;
      if (MakeLower(m_printers.entries[i]).rfind(prefix, 0) == 0) {
        m_printers.selection = i;
        break;
      }
    }
    m_printerText = m_printers.selection >= 0 ? m_printers.entries[m_printers.selection] : "";
    m_numberText = std::to_string(m_proposedNumber);
  } else {
    m_printerText = m_printerName;
    m_numberText = std::to_string(m_number);
  }
}

bool CAddPrinterNumDlg::OnOK() {
  const std::string name = m_printerText;
  int number = -1;
  // Text that does not start with a number gives -1, which the range check below refuses.
  if (std::sscanf(m_numberText.c_str(), "%d", &number) != 1) number = -1;
  // An entry without a printer could never be printed to.
  if (Trim(name).empty()) {
    ShowUserMessage("Please enter a printer name.", "Invalid Printer Name", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (number < kMinNumber || number > kMaxNumber) {
    ShowUserMessage("The Printer Number must be in the range 1-10000", "Invalid Printer Number",
                    MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (m_owner) {
    const auto& names = m_owner->Names();
    const auto& numbers = m_owner->Numbers();
    for (size_t i = 0; i < numbers.size(); ++i) {
      // The entry's own number is left out, so an edit may keep it. For a new entry m_number is
      // -1, which excludes no number in the valid range.
      if (numbers[i] != m_number && numbers[i] == number) {
        ShowUserMessage("This number is already assigned to " + names[i] + " . Please choose another number.",
                        "Duplicate Printer Number", MB_OK | MB_ICONEXCLAMATION);
        return false;
      }
    }
    for (size_t i = 0; i < names.size(); ++i) {
      // Names are compared exactly, so "zebra" and "Zebra" count as two printers.
      if (names[i] != m_printerName && names[i] == name) {
        ShowUserMessage("This printer is already assigned the printer number " + std::to_string(numbers[i]) + ". ",
                        "Duplicate Printer Name", MB_OK | MB_ICONEXCLAMATION);
        return false;
      }
    }
  }
  // The results are stored only after all checks, so a refused OK leaves the entry's old name and
  // number in place for the next try.
  m_printerName = name;
  m_number = number;
  return true;
}

// The two functions are public members, so a caller can replace them before an entry dialog opens.
CPrinterNumberDlg::CPrinterNumberDlg(std::vector<std::string>* names, std::vector<int>* numbers)
    : m_listPrinters(InstalledPrinters),
      m_currentPrinter(ApplicationPrinter),
      m_appNames(names),
      m_appNumbers(numbers) {}

void CPrinterNumberDlg::OnInitDialog() {
  m_names.clear();
  m_numbers.clear();
  if (m_appNames && m_appNumbers) {
    // The two lists belong together entry by entry; a longer one's tail has no partner.
    const size_t n = std::min(m_appNames->size(), m_appNumbers->size());
    m_names.assign(m_appNames->begin(), m_appNames->begin() + n);
    m_numbers.assign(m_appNumbers->begin(), m_appNumbers->begin() + n);
  }
}

// Gaps are not filled: 3 and 7 give 8, and an empty table gives 1.
int32_t CPrinterNumberDlg::NextFreeNumber() const {
  int32_t largest = 0;
  for (int number : m_numbers) largest = std::max(largest, int32_t(number));
  return largest + 1;
}

CAddPrinterNumDlg CPrinterNumberDlg::MakeEntryDialog() const {
  CAddPrinterNumDlg entry(m_listPrinters ? m_listPrinters() : std::vector<std::string>(),
                          m_currentPrinter ? m_currentPrinter() : std::string());
  // The entry keeps a pointer to this dialog and must not outlive it.
  entry.m_owner = this;
  entry.m_proposedNumber = NextFreeNumber();
  return entry;
}

bool CPrinterNumberDlg::OnAdd() {
  CAddPrinterNumDlg entry = MakeEntryDialog();
  if (!RunDialog(entry)) return false;
  m_names.push_back(entry.m_printerName);
  m_numbers.push_back(entry.m_number);
  return true;
}

bool CPrinterNumberDlg::OnRemove(int32_t selected) {
  if (selected < 0 || selected >= Count()) return false;
  // Both vectors lose the same index, which keeps the remaining names with their numbers.
  m_names.erase(m_names.begin() + selected);
  m_numbers.erase(m_numbers.begin() + selected);
  return true;
}

bool CPrinterNumberDlg::OnEdit(int32_t selected) {
  if (selected < 0 || selected >= Count()) return false;
  CAddPrinterNumDlg entry = MakeEntryDialog();
  // Passing the present values makes the entry dialog show them and leave them out of its
  // duplicate checks.
  entry.m_printerName = m_names[selected];
  entry.m_number = m_numbers[selected];
  if (!RunDialog(entry)) return false;
  m_names[selected] = entry.m_printerName;
  m_numbers[selected] = entry.m_number;
  return true;
}

void CPrinterNumberDlg::OnOK() {
  // If either list is missing, neither is written, so the pair cannot get out of step.
  if (!m_appNames || !m_appNumbers) return;
  *m_appNames = m_names;
  *m_appNumbers = m_numbers;
}

}  // namespace zt
