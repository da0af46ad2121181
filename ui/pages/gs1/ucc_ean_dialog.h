// The window of the GS1-128 and GS1 DataBar Expanded builders over their logic: the AI list, the row of
// boxes and the legend lines, placed where the logic says and refreshed after every change.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <array>

#include "pages/gs1/rss14_expanded_dialog.h"
#include "pages/gs1/ucc_ean_dialog.h"

class wxListCtrl;
class wxListEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

namespace zt {

class CIntegerEdit;
class CMaskedEdit;

class CUCCEANWindow : public wxDialog {
 public:
  static constexpr int kAIListId = 1301;
  static constexpr int kDataBoxId = 1302;
  static constexpr int kDigitBoxId = 1303;
  static constexpr int kSecondBoxId = 1304;

  CUCCEANWindow(wxWindow* parent, CUCCEANDlg& logic);

  wxListCtrl* AIList() const { return m_list; }
  CMaskedEdit* DataBox() const { return m_data; }
  CMaskedEdit* SecondBox() const { return m_second; }
  CIntegerEdit* DigitBox() const { return m_digit; }
  wxTextCtrl* AIBox() const { return m_aiBox; }
  wxStaticText* CheckCaption() const { return m_check; }

 private:
  void Refresh();
  void OnListSelection(wxListEvent& event);
  int FirstSelectedRow() const;

  CUCCEANDlg& m_logic;
  wxFont m_font;
  bool m_syncing = false;
  wxStaticBox* m_outer = nullptr;
  wxStaticText* m_note = nullptr;
  wxListCtrl* m_list = nullptr;
  wxTextCtrl* m_aiBox = nullptr;
  CIntegerEdit* m_digit = nullptr;
  CMaskedEdit* m_data = nullptr;
  CMaskedEdit* m_second = nullptr;
  wxStaticText* m_check = nullptr;
  // Beneath the boxes: AI, digit, Part l, Part ll, DChk.
  std::array<wxStaticText*, 5> m_captions{};
  std::array<wxStaticText*, 2> m_description{};
  // Label and text of the digit, first-part, second-part and check legends.
  std::array<std::array<wxStaticText*, 2>, 4> m_legends{};
};

bool RunUccEanDialog(CUCCEANDlg& logic);
bool RunRss14ExpandedDialog(CRSS14ExpandedDlg& logic);

}  // namespace zt
