/*
 * Runs the dialog that lists the user's stocks and copies the chosen one. Opening switches the
 * shared stock database to the user's, queries the list and loads the first stock; each change of
 * selection reloads m_Template, from which the description and the preview are made. OK copies
 * m_Template to m_Result, and closing switches the database back to the catalogue. m_userSelected
 * records that the switch is still owed, so OnDestroy and the destructor can both run.
 */
#include "stock/data_from_dlg.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/units.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "stock/customize_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"
#include "stock/stock_preview.h"

namespace zt {

namespace {

void SelectDatabase(int32_t selector) {
  if (CStockDatabase* holder = GetCurrentStockDatabase()) holder->SetActiveDatabase(selector);
}

}  // namespace

CDataFromDlg::~CDataFromDlg() {
  if (m_userSelected) SelectDatabase(CStockDatabase::kCatalogue);
}

// The cleanup runs as soon as the window is gone, so the caller already has the catalogue active
// when it reads m_Result.
int32_t CDataFromDlg::DoModal() {
  const bool ok = RunDialog(*this);
  OnDestroy();
  return ok ? IDOK : IDCANCEL;
}

bool CDataFromDlg::OnInitDialog() {
  if (!m_controls) return false;
  SelectDatabase(CStockDatabase::kUser);
  m_userSelected = true;
  FillStockList();
  if (!HasStocks()) {
    m_controls->Enable(kOk, false);
  } else {
    m_controls->SetSelection(kStockList, 0);
    LoadStock(0);
    m_controls->Enable(kOk, true);
  }
  return true;
}

void CDataFromDlg::SetDescription(const char* page, const char* label, const char* orientation) {
  m_controls->SetText(kPageSize, page);
  m_controls->SetText(kLabelSize, label);
  m_controls->SetText(kOrientation, orientation);
}

void CDataFromDlg::FillStockList() {
  // m_stocks points into this query's result, so the query is kept as a member for as long as the
  // list is used.
  m_query = std::make_unique<CStockListQuery>(2);
  m_query->Run();
  m_stocks = &m_query->GetStocks();
  std::vector<std::string> names;
  for (const CStockRecord& stock : *m_stocks) names.push_back(stock.GetStockName());
  m_controls->SetItems(kStockList, names);
  // With no stocks nothing gets loaded, so the captions are set here, with the orientation
  // m_Template already had.
  if (names.empty())
    SetDescription("Page Size : ", "Label Size : ",
                   m_Template.PaperOrientation == 'L' ? "Page Orientation : LANDSCAPE" : "Page Orientation : PORTRAIT");
}

int32_t CDataFromDlg::LoadStock(int32_t index) {
  if (!HasStocks() || index < 0 || index >= m_stocks->GetSize()) {
    SetDescription("Page Size : ", "Label Size : ", "Page Orientation :");
    return 1;
  }
  const CStockRecord& stock = m_stocks->GetAt(index);
  // ApplyStockRowsToTemplate takes an array of rows, so the single stock is wrapped in one.
  CStockRecordArray one;
  one.Add(stock);
  CShapeQuery shapes(&stock);
  shapes.Run();
  ApplyStockRowsToTemplate(one, shapes.GetShapes(), m_Template);

  // Only the text is converted; m_Template stays in inches. A width of 8.5 reads 215.90 when the
  // unit is millimetres.
  auto in = [&](double inches) { return ConvertUnitValue(0, m_Unit, inches); };
  char page[128], label[128];
  std::snprintf(page, sizeof page, "Page Size : %.2f x %.2f  %s", in(m_Template.PaperWidth), in(m_Template.PaperHeight),
                UnitCaption(m_Unit));
  std::snprintf(label, sizeof label, "Label Size : %.2f x %.2f  %s", in(m_Template.ShapeWidth),
                in(m_Template.ShapeHeight), UnitCaption(m_Unit));
  SetDescription(page, label,
                 m_Template.PaperOrientation == 'L' ? "Page Orientation : LANDSCAPE" : "Page Orientation : PORTRAIT");
  return 0;
}

void CDataFromDlg::OnStockListItemChanged() {
  const int32_t selected = m_controls->GetSelection(kStockList);
  if (LoadStock(selected) == 0) {
    m_controls->Enable(kOk, true);
    m_controls->RedrawPreview();
  } else {
    m_controls->Enable(kOk, false);
  }
}

bool CDataFromDlg::OnOK() {
  // Without a chosen stock OK would hand back an empty record as the user's data.
  const int32_t selected = m_controls->GetSelection(kStockList);
  if (!HasStocks() || selected < 0 || selected >= m_stocks->GetSize()) return false;
  // Loads once more so that m_Template matches the current selection even if no change was
  // notified.
  LoadStock(selected);
  m_Result = m_Template;
  m_controls->EndDialog(IDOK);
  return true;
}

void CDataFromDlg::OnDestroy() {
  // Cleared before the query goes, after which HasStocks is false and DrawPreview draws nothing.
  m_stocks = nullptr;
  m_query.reset();
  if (m_userSelected) SelectDatabase(CStockDatabase::kCatalogue);
  m_userSelected = false;
}

void CDataFromDlg::DrawPreview(Graphics& graphics, LabelRect frame) const {
  if (HasStocks()) DrawStockTemplatePreview(graphics, m_Template, frame, 16.0, 0, kPreviewFace, 0);
}

}  // namespace zt
