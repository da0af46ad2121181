// The thermal printer label wizard's window: a wxWizard over CThermalWizSheet with one page per page logic.
#pragma once

#include <wx/font.h>
#include <wx/wizard.h>

#include <map>

namespace zt {

class CThermalWizSheet;

// Holds the controls and their wiring, while the values and rules stay in the sheet's page logics.
// The sheet is borrowed and must outlive the window.
class CThermalWizardWindow : public wxWizard {
 public:
  // Each value is both the window id of a control and its key in m_controls, so the values must be
  // distinct.
  enum : int {
    kPrinterCombo = 1136,
    kLocation = 1098,
    kPort = 1101,
    kPaperCombo = 1137,
    kSourceCombo = 1138,
    kPortrait = 1056,
    kLandscape = 1057,
    kLabelWidth = 1031,
    kLabelHeight = 1032,
    kColumns = 1028,
    kRows = 1029,
    kWidthUnit = 1303,
    kHeightUnit = 1304,
    kPageWidth = 1046,
    kPageHeight = 1297,
    kLeftMargin = 1050,
    kTopMargin = 1298,
    kPreview = 1152,
    kSaveTemplate = 1212,
    kTemplateName = 1099,
  };

  CThermalWizardWindow(wxWindow* parent, CThermalWizSheet& sheet);

  bool Run();
  // Takes 0 to 2 in wizard order; the index is not checked.
  wxWizardPageSimple* Page(int index) const { return m_pages[index]; }
  wxWindow* Control(int id) const;

 private:
  wxWizardPageSimple* BuildPrinterPage();
  wxWizardPageSimple* BuildLabelPage();
  wxWizardPageSimple* BuildSavePage();
  void PutPrinterPage();
  void TakePrinterPage();
  void PutLabelPage();
  void OnLabelSizeLeft(bool width);
  void OnPageChanging(wxWizardEvent& event);
  void OnPageChanged(wxWizardEvent& event);
  void PaintPreview();

  CThermalWizSheet& m_sheet;
  wxWizardPageSimple* m_pages[3] = {};
  // The pointers are borrowed: the wizard's window tree owns the controls and deletes them.
  std::map<int, wxWindow*> m_controls;
  wxFont m_font;
};

bool RunThermalWizardSheet(CThermalWizSheet& sheet);

}  // namespace zt
