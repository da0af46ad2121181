// The window of the barcode sheet's "D&ata" page (pages/data/barcode_data_page.h): one widget per entry of the
// logic's layout table, placed, shown and labelled as the table says after every call into the logic.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "pages/data/barcode_data_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace zt {

class CChildSerialPanel;
class CChildLinkedFieldPanel;
class CPromptSettingsPanel;
class CDatabaseFieldPanel;
class CFormattedRichEditWindow;
class CMaskedEdit;
class CGs1RowsGridEvents;
class CGs1SingleRowEntryControls;

class CBarcodeDataWindow : public CShapePageWindow {
 public:
  static constexpr int kChildPlaceholderId = 1201;

  CBarcodeDataWindow(wxWindow* parent, CBarcodeDataPS& logic);
  ~CBarcodeDataWindow() override;

  void Mirror() override;
  void ReadBack() override;
  wxWindow* FirstField() override;

 private:
  wxWindow*& Widget(DataControl id) { return m_widgets[static_cast<size_t>(id)]; }
  void CreateWidgets();
  void BindValues();
  void CreateChildren();
  void ApplyPanel();
  void ShowLists();
  void ShowRichEdit();
  void TakeRichEdit();
  void InsertSpecialCharacter();

  CBarcodeDataPS& m_page;
  std::array<wxWindow*, kDataControlCount> m_widgets{};
  CMaskedEdit* m_dataEdit = nullptr;
  CMaskedEdit* m_upceEdit = nullptr;
  wxTextCtrl* m_multiLineEdit = nullptr;
  CFormattedRichEditWindow* m_richEdit = nullptr;
  std::string m_richShown;  // the RTF the rich edit window last showed or gave
  wxChoice* m_sourceList = nullptr;
  wxStaticText* m_sourceCaption = nullptr;
  wxListCtrl* m_grid = nullptr;
  std::array<wxRadioButton*, 4> m_postnet{}, m_routing{};
  std::array<wxRadioButton*, 3> m_concat{};
  std::string m_shownMask;
  bool m_focusData = false;  // a handler asked for the keys to go to the data

  wxWindow* m_placeholder = nullptr;
  CChildSerialPanel* m_counterPanel = nullptr;
  CPromptSettingsPanel* m_promptPanel = nullptr;
  CDatabaseFieldPanel* m_databasePanel = nullptr;
  CChildLinkedFieldPanel* m_linkedPanel = nullptr;

  std::unique_ptr<CGs1SingleRowEntryControls> m_aiEntry;
  std::unique_ptr<CGs1RowsGridEvents> m_gridEvents;
};

// Registers the Data page's window with the sheet.
void RegisterBarcodeDataPageWindow();

}  // namespace zt
