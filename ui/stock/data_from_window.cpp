/*
 * Builds the window for picking a stock to copy from and connects it to a CDataFromDlg. The
 * constructor creates the controls, lets the logic fill them, and then binds list and OK events to
 * it. RunDataFromDialog shows the window modally and detaches the logic afterwards.
 */
#include "ui/stock/data_from_window.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "ui/framework/dialog_font.h"

namespace zt {

CDataFromWindow::CDataFromWindow(wxWindow* parent, CDataFromDlg& logic)
    : CStockDialogWindow(parent, CDataFromDlg::kCaption), m_logic(logic) {
  using Id = CDataFromDlg;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* list = Keep(Id::kStockList, new wxListCtrl(this, Id::kStockList, wxDefaultPosition, wxSize(330, 240),
                                                   wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES));
  list->InsertColumn(0, "Product List", wxLIST_FORMAT_LEFT, 320);
  row->Add(list, 1, wxEXPAND | wxRIGHT, 8);
  row->Add(MakePreview(this, wxSize(250, 210), [this](Graphics& g, LabelRect frame) { m_logic.DrawPreview(g, frame); }),
           0, wxALIGN_TOP);
  Keep(Id::kPreview, m_preview);
  sizer->Add(row, 1, wxEXPAND | wxALL, 8);

  auto* description = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
  // Controls laid out by a static box sizer should be children of its box, so the texts below take
  // box as parent.
  wxWindow* box = description->GetStaticBox();
  for (auto [id, text] : {std::pair{Id::kPageSize, "Page Size :"}, std::pair{Id::kLabelSize, "Label Size :"},
                          std::pair{Id::kOrientation, "Page Orientation :"}})
    description->Add(Keep(id, new wxStaticText(box, id, text, wxDefaultPosition, wxSize(320, -1))), 0, wxALL, 4);
  ApplyDialogFont(box, m_font, 13);
  sizer->Add(description, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(Keep(Id::kOk, new wxButton(this, wxID_OK, "OK")), 0, wxRIGHT, 6);
  buttons->Add(Keep(Id::kCancel, new wxButton(this, wxID_CANCEL, "Cancel")));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);

  m_logic.SetControls(this);
  m_logic.OnInitDialog();
  // Bound after OnInitDialog, so the first filling does not report a selection here; later writes
  // by code are held back by Writing().
  Bind(
      wxEVT_LIST_ITEM_SELECTED,
      [this](wxListEvent&) {
        if (!Writing()) m_logic.OnStockListItemChanged();
      },
      Id::kStockList);
  // Reports a cleared selection as well. Moving from one row to another can therefore call the
  // logic twice.
  Bind(
      wxEVT_LIST_ITEM_DESELECTED,
      [this](wxListEvent&) {
        if (!Writing()) m_logic.OnStockListItemChanged();
      },
      Id::kStockList);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnOK(); }, wxID_OK);
  sizer->Fit(this);
}

// Returns true only when the dialog ended with wxID_OK.
bool RunDataFromDialog(CDataFromDlg& logic) {
  CDataFromWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  const bool ok = dialog.ShowModal() == wxID_OK;
  logic.SetControls(nullptr);
  return ok;
}

}  // namespace zt
