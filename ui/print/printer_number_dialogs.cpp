/*
 * Shows a table of numbers assigned to printers and a smaller dialog that asks for one printer and
 * its number. The windows hold only controls: button handlers pass the selected row or the typed
 * text to the logic object, and the table is refilled when the logic reports a change. Each run
 * function calls the logic's OnInitDialog before it builds the window, because the constructors
 * read the logic's data. While the table is open, a file-level pointer to it lets the Add Printer
 * dialog take it as parent.
 */
#include "ui/print/printer_number_dialogs.h"

#include <wx/listctrl.h>
#include <wx/valtext.h>
#include <wx/wx.h>

#include "resources/strings.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

// The open Printer Number Setup, the parent of the Add Printer dialogs it opens.
wxWindow* g_openTable = nullptr;

// The framed controls above OK and Cancel, in the dialog font.
void LayOutFramed(wxDialog& dialog, wxStaticBoxSizer* frame, wxFont& font) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxEXPAND | wxALL, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  dialog.SetSizer(sizer);
  ApplyDialogFont(frame->GetStaticBox(), font, 13);
  // Fit comes after the font is applied, since the font changes the sizes it measures.
  sizer->Fit(&dialog);
}

}  // namespace

CPrinterNumberWindow::CPrinterNumberWindow(wxWindow* parent, CPrinterNumberDlg& logic)
    : wxDialog(parent, wxID_ANY, "Printer Number Setup"), m_logic(logic) {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, "Assign number to printer");
  wxWindow* box = frame->GetStaticBox();
  m_list = new wxListCtrl(box, kListId, wxDefaultPosition, wxSize(460, 200), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn(ToWx(LoadProgramString(875)), wxLIST_FORMAT_LEFT, 80);
  m_list->AppendColumn(ToWx(LoadProgramString(876)), wxLIST_FORMAT_LEFT, 360);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(box, kAddId, "Add"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(box, kRemoveId, "Remove"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(box, kEditId, "Edit"));
  frame->Add(m_list, 1, wxEXPAND | wxALL, 8);
  frame->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  LayOutFramed(*this, frame, m_font);

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_logic.OnAdd()) FillList();
      },
      kAddId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // With no row selected the logic receives -1. The list is refilled only when the call
        // returns true.
        if (m_logic.OnRemove(int32_t(Selected()))) FillList();
      },
      kRemoveId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_logic.OnEdit(int32_t(Selected()))) FillList();
      },
      kEditId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The handler does not skip the event, so the default OK handling does not run and
        // EndModal has to be called here.
        m_logic.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  FillList();
}

// Rebuilds all rows, which also drops the selection. Row i always shows entry i of Numbers() and
// Names(), and that is what lets a selected row serve as an index into the logic.
void CPrinterNumberWindow::FillList() {
  m_list->DeleteAllItems();
  for (int32_t i = 0; i < m_logic.Count(); ++i) {
    const long item = m_list->InsertItem(i, std::to_string(m_logic.Numbers()[i]));
    m_list->SetItem(item, 1, ToWx(m_logic.Names()[i]));
  }
}

// Searching from -1 starts before the first row, so the result is the first selected row, or -1
// when there is none.
long CPrinterNumberWindow::Selected() const { return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

CAddPrinterNumWindow::CAddPrinterNumWindow(wxWindow* parent, CAddPrinterNumDlg& logic)
    : wxDialog(parent, wxID_ANY, "Add Printer"), m_logic(logic) {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, "Assign number to printer");
  wxWindow* box = frame->GetStaticBox();
  wxArrayString printers;
  for (const std::string& name : logic.m_printers.entries) printers.Add(ToWx(name));
  m_printer = new wxComboBox(box, kPrinterId, ToWx(logic.m_printerText), wxDefaultPosition, wxSize(300, -1), printers,
                             wxCB_DROPDOWN);
  if (logic.m_printers.selection >= 0) m_printer->SetSelection(logic.m_printers.selection);
  // Selecting an entry replaces the combo's text with that entry, so the logic's own text is
  // written back afterwards.
  m_printer->SetValue(ToWx(logic.m_printerText));
  // The validator keeps characters other than digits from being typed.
  m_number = new wxTextCtrl(box, kNumberId, ToWx(logic.m_numberText), wxDefaultPosition, wxSize(100, -1), 0,
                            wxTextValidator(wxFILTER_DIGITS));
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->Add(new wxStaticText(box, wxID_ANY, "Printer"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_printer);
  grid->Add(new wxStaticText(box, wxID_ANY, "Number"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_number);
  frame->Add(grid, 0, wxALL, 8);
  LayOutFramed(*this, frame, m_font);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Both texts must reach the logic before OnOK, which works on its own copies. When it
        // returns false the dialog stays open with the input intact.
        m_logic.m_printerText = FromWx(m_printer->GetValue());
        m_logic.m_numberText = FromWx(m_number->GetValue());
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

bool RunPrinterNumberDialog(CPrinterNumberDlg& logic) {
  logic.OnInitDialog();
  CPrinterNumberWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  g_openTable = &dialog;
  const bool ok = dialog.ShowModal() == wxID_OK;
  // The window is a local object, so the pointer must be cleared before it is destroyed.
  g_openTable = nullptr;
  return ok;
}

bool RunAddPrinterNumDialog(CAddPrinterNumDlg& logic) {
  logic.OnInitDialog();
  // Falls back to the top window, or to no parent, when the table is not open.
  CAddPrinterNumWindow dialog(g_openTable ? g_openTable : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr), logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
