// The print dialog of the design view over CEnPrintDlg: the CUPS printer with its status, type, location and
// comment, Properties (paper and orientation), Print to file, copies and collate, then the program's own
// controls (Print Setup: the printer with its paper and orientation only); and the status window that shows the
// pages going out with a Cancel button.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <map>
#include <vector>

#include "platform/printing/printer_list.h"
#include "print/en_print_dlg.h"
#include "print/file_print_command.h"

class wxChoice;
class wxRadioBox;
class wxStaticBoxSizer;
class wxCheckBox;
class wxSpinCtrl;
class wxStaticText;

namespace zt {

class CEnPrintWindow : public wxDialog {
 public:
  static constexpr int kPrinterId = 1139, kPropertiesId = 1025, kStatusId = 1099, kTypeId = 1098, kWhereId = 1101,
                       kCommentId = 1100, kPrintToFileId = 1040, kCopiesId = 1154, kCollateId = 1041, kPaperId = 1137,
                       kOrientationId = 1072;
  CEnPrintWindow(wxWindow* parent, CEnPrintDlg& logic);

  wxWindow* Control(int id) const;
  wxChoice* Printers() const { return m_printers; }
  // Setup mode's paper and orientation (null in the print dialog).
  wxChoice* Paper() const { return m_paper; }
  wxRadioBox* Orientation() const { return m_orientation; }
  // What the dialog's OK asks for a file when Print to file is ticked (tests answer it).
  std::function<wxString()> m_askFileName;

 private:
  void Put();
  void Take();
  void Handle(void (CEnPrintDlg::*handler)());
  void BuildSetupControls(wxStaticBoxSizer* printer, wxWindow* printerBox);
  void ShowPrinterFacts();
  void ShowPaper();
  void OnPrinterChosen();
  void OnProperties();
  void OnOK();

  CEnPrintDlg& m_logic;
  std::map<int, wxWindow*> m_controls;
  wxWindow* m_field = nullptr;
  wxChoice* m_printers = nullptr;
  std::vector<std::string> m_printerNames;
  wxStaticText* m_facts[4] = {};
  wxCheckBox* m_printToFile = nullptr;
  wxSpinCtrl* m_copies = nullptr;
  wxCheckBox* m_collate = nullptr;
  wxChoice* m_paper = nullptr;
  wxRadioBox* m_orientation = nullptr;
  PrinterCapabilities m_caps;
  wxFont m_font;
  bool m_putting = false;
};

bool RunEnPrintDialog(CEnPrintDlg& logic);

// The printing status window: the document, the printer, the page going out and Cancel.
class CPrintStatusWindow : public IPrintStatus {
 public:
  ~CPrintStatusWindow() override;
  void Begin(const std::string& document, const std::string& printer, int32_t firstPage, int32_t lastPage) override;
  bool Page(int32_t page) override;
  void End() override;
  wxDialog* Window() const { return m_window; }

 private:
  wxDialog* m_window = nullptr;
  wxStaticText* m_page = nullptr;
  bool m_cancelled = false;
};

// Installs the status window maker of File > Print.
void InstallPrintStatusWindow();

}  // namespace zt
