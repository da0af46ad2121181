// The windows of the print options: the number-of-labels page with its sheet drawing, the advanced page, and
// the sheets that show them (File > Print Options with both, the print dialog's Options and Advanced with one).
#pragma once

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <map>

#include "print/en_print_dlg.h"
#include "print/print_options_command.h"
#include "print/print_options_pages.h"

namespace zt {

class CNumLabelsPage : public wxPanel {
 public:
  CNumLabelsPage(wxWindow* parent, CNumLabelsPS& logic);
  // The controls shown again from the logic (after its handlers ran).
  void Put();
  void Take();
  wxWindow* Control(int id) const;
  wxWindow* SheetArea() const { return m_area; }
  // Paints the sheet drawing of the area on dc (the area's paint handler uses it).
  void PaintSheet(wxMemoryDC& dc);

 private:
  void Handle(void (CNumLabelsPS::*handler)());
  void OnPaint();

  CNumLabelsPS& m_logic;
  std::map<int, wxWindow*> m_controls;
  wxWindow* m_area = nullptr;
  wxWindow* m_field = nullptr;
  bool m_putting = false;
};

class CAdvancedOptionsPage : public wxPanel {
 public:
  CAdvancedOptionsPage(wxWindow* parent, CAdvancedPrintOptionsDlg& logic);
  void Put();
  void Take();
  wxWindow* Control(int id) const;

 private:
  CAdvancedPrintOptionsDlg& m_logic;
  std::map<int, wxWindow*> m_controls;
  wxWindow* m_crop = nullptr;
};

// A property sheet whose pages take the dialog font.
class CUpdatePreviewPropertySheet : public wxPropertySheetDialog {
 public:
  CUpdatePreviewPropertySheet(wxWindow* parent, const wxString& caption);
  // After the pages were added: the dialog font, the buttons and the size.
  void Finish();

 private:
  wxFont m_font;
};

bool RunPrintOptionsSheet(PrintOptionsSheet& sheet);
bool RunPrintQuantitySheet(PrintQuantitySheet& sheet);
bool RunAdvancedPrintOptionsSheet(AdvancedPrintOptionsSheet& sheet);

}  // namespace zt
