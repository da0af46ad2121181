/*
 * Turns what is typed into a search dialog into LIKE criteria, runs the stock query and hands the
 * chosen hit back in the m_Result members. A search goes from ReadControls through
 * BuildStockSearchCriteria to the query, whose hits fill two lists that share one row index.
 * Selecting a row loads that stock into m_Template, which the info lines and the preview then
 * read. SetControls has to come before OnInitDialog, because the handlers do nothing without
 * controls.
 */
#include "stock/search_dlg.h"

#include <cstdio>
#include <vector>

#include "model/units.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "stock/customize_dlg.h"
#include "stock/customize_fields.h"
#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"
#include "stock/stock_preview.h"

namespace zt {
namespace {

// A size as the search compares it: inches typed stay as typed; other units become inches at thousandths.
std::string SizeCriterion(bool ticked, const std::string& typed, int32_t unit) {
  if (!ticked || typed.empty()) return "%";
  if (unit != 1 && unit != 2) return typed;
  char text[64];
  // 63.5 mm gives "2.500" and 0.05 mm gives "0.002"; the three decimals are kept even when they
  // are zeros.
  std::snprintf(text, sizeof text, "%.3f", RoundToThousandths(ConvertUnitValue(unit, 0, ParseLength(typed))));
  return text;
}

std::string CountCriterion(bool ticked, const std::string& typed) { return !ticked || typed.empty() ? "%" : typed; }

}  // namespace

std::string MakeStockSearchPattern(const std::string& typed) {
  std::string text = typed;
  // The end is handled before the front, so an empty text has already become "%" when front() is
  // called. "A5" becomes "A5%" and then "%A5%"; "*A*5" becomes "%A*5%", its inner '*' left as
  // typed.
  if (!text.empty() && text.back() == '*')
    text.back() = '%';
  else if (text.empty() || text.back() != '%')
    text += '%';
  if (text.front() == '*')
    text.front() = '%';
  else if (text.front() != '%')
    text.insert(text.begin(), '%');
  return text;
}

CStockSearchRecord BuildStockSearchCriteria(const StockSearchControls& c) {
  const std::string product = Trim(c.product), material = Trim(c.material);
  CStockSearchRecord criteria;
  // A ticked but blank product opens up to "%" only when a material narrows the search instead.
  if (!c.byProduct)
    criteria.SetStockName("%");
  else if (product.empty())
    criteria.SetStockName(c.byMaterial && !material.empty() ? "%" : "");
  else
    criteria.SetStockName(MakeStockSearchPattern(product));
  criteria.SetManufacturerName(c.byMaterial && !material.empty() ? MakeStockSearchPattern(material) : "%");
  criteria.SetWidthText(SizeCriterion(c.byWidth, Trim(c.width), c.unit));
  criteria.SetHeightText(SizeCriterion(c.byHeight, Trim(c.height), c.unit));
  criteria.SetRowsText(CountCriterion(c.byRows, Trim(c.rows)));
  criteria.SetColumnsText(CountCriterion(c.byColumns, Trim(c.columns)));
  criteria.SetAnyText("%");
  // The family entry is compared by its text, so kAllGroups must stay the same string that
  // OnInitDialog puts in the box.
  criteria.SetTemplateFilter(c.byFamily && c.family != CSearchDlg::kAllGroups ? c.family : "");
  criteria.SetSortOrder(c.sortByMaterial ? "MANUFACTURER" : "PRODUCT");
  return criteria;
}

int32_t CSearchDlg::DoModal() { return RunDialog(*this) ? IDOK : IDCANCEL; }

bool CSearchDlg::OnInitDialog() {
  if (!m_controls) return true;
  for (int32_t id : {kByProduct, kByMaterial, kByFamily, kByWidth, kByHeight, kByRows, kByColumns})
    m_controls->SetSelection(id, id == kByProduct ? 1 : 0);
  CTemplateQuery families(0);
  families.Run();
  // The entry for all families goes first, so selection 0 below means no family filter.
  std::vector<std::string> entries{kAllGroups};
  for (const CTemplateRecord& family : families.GetTemplates()) entries.push_back(family.GetTemplateName());
  m_controls->SetItems(kFamilies, entries);
  m_controls->SetSelection(kFamilies, 0);
  // A unit outside 0 to 2 leaves both captions as they were.
  if (m_Unit >= 0 && m_Unit <= 2) {
    m_controls->SetText(kWidthUnit, UnitCaption(m_Unit));
    m_controls->SetText(kHeightUnit, UnitCaption(m_Unit));
  }
  if (CStockDatabase* holder = GetCurrentStockDatabase()) m_Connection = holder->GetConnection();
  m_controls->SetSelection(kSortByMaterial, 1);
  m_controls->SetSelection(kSortBySize, 0);
  return true;
}

StockSearchControls CSearchDlg::ReadControls() {
  StockSearchControls c;
  if (!m_controls) return c;
  auto on = [this](int32_t id) { return m_controls->GetSelection(id) == 1; };
  c.byProduct = on(kByProduct), c.byMaterial = on(kByMaterial), c.byFamily = on(kByFamily);
  c.byWidth = on(kByWidth), c.byHeight = on(kByHeight), c.byRows = on(kByRows), c.byColumns = on(kByColumns);
  c.product = m_controls->GetText(kProduct), c.material = m_controls->GetText(kMaterial);
  c.width = m_controls->GetText(kWidth), c.height = m_controls->GetText(kHeight);
  c.rows = m_controls->GetText(kRows), c.columns = m_controls->GetText(kColumns);
  // The entry's text is read rather than its index, because the criteria filter on the family's
  // name.
  c.family = m_controls->GetItemText(kFamilies, m_controls->GetSelection(kFamilies));
  c.sortByMaterial = on(kSortByMaterial);
  c.unit = m_Unit;
  return c;
}

void CSearchDlg::OnSearch() {
  if (!m_controls) return;
  const CStockSearchRecord criteria = BuildStockSearchCriteria(ReadControls());
  CStockSearchQuery query(&criteria);
  query.Run();
  // Both lists are filled from the same hit in the same order; OnItemChangedStockList and
  // OnBnClickedOk rely on one row number addressing the maker and the product.
  std::vector<std::string> makers, products;
  for (const CStockSearchRecord& hit : query.GetResults()) {
    makers.push_back(hit.GetManufacturerName());
    products.push_back(hit.GetStockName());
  }
  m_controls->SetItems(kList, makers);
  m_controls->SetItems(kListProducts, products);
  if (!makers.empty()) {
    m_SelectedRow = 0;
    // The selection is set before the handler is called, since the handler reads the row back from
    // the list.
    m_controls->SetSelection(kList, 0);
    OnItemChangedStockList();
    m_controls->SetFocus(kList);
  } else {
    // With the list now empty, the redraw makes DrawPreview erase the area.
    m_controls->RedrawPreview();
  }
}

void CSearchDlg::OnItemChangedStockList() {
  if (!m_controls) return;
  const int32_t row = m_controls->GetSelection(kList);
  if (row < 0) return;
  m_SelectedRow = row;
  if (row >= m_controls->GetItemCount(kList)) return;
  CStockRecord stock;
  // The stock is looked up by product name alone, so two rows that differ only in material load
  // the same template.
  stock.SetStockName(m_controls->GetItemText(kListProducts, row));
  CStockListQuery rows(3, &stock);
  rows.Run();
  CShapeQuery shapes(&stock);
  shapes.Run();
  // The template has to be filled before the two calls below, which both read it.
  ApplyStockRowsToTemplate(rows.GetStocks(), shapes.GetShapes(), m_Template);
  m_controls->RedrawPreview();
  ShowStockInfo();
}

void CSearchDlg::ShowStockInfo() {
  if (!m_controls) return;
  const char* unit = UnitCaption(m_Unit);
  auto line = [unit](const char* caption, double width, double height) {
    char text[200];
    std::snprintf(text, sizeof text, "%s : %.2f x %.2f  %s", caption, width, height, unit);
    return std::string(text);
  };
  const CLabelStockTemplate& t = m_Template;
  // The template holds inches; a page 8.5 wide shows as 215.90 when the unit is mm.
  m_controls->SetText(
      kPageInfo, line("Page", ConvertUnitValue(0, m_Unit, t.PaperWidth), ConvertUnitValue(0, m_Unit, t.PaperHeight)));
  m_controls->SetText(
      kLabelInfo, line("Label", ConvertUnitValue(0, m_Unit, t.ShapeWidth), ConvertUnitValue(0, m_Unit, t.ShapeHeight)));
  m_controls->SetText(kRowsInfo, "Rows : " + std::to_string(t.NumberOfRows));
  m_controls->SetText(kColumnsInfo, "Columns : " + std::to_string(t.NumberOfColumns));
}

bool CSearchDlg::HasPreview() { return m_controls && m_controls->GetItemCount(kList) > 0; }

LabelRect CSearchDlg::PreviewFrame(LabelRect group) {
  // The margin is an eighteenth of the group in whole pixels. A 360 x 180 group gives w 20 and h
  // 10, so the top moves down by 22; a side under 18 gives no margin.
  const int32_t w = (group.right - group.left) / 18, h = (group.bottom - group.top) / 18;
  return LabelRect{group.left + w, group.top + int32_t(2.2 * h), group.right - w, group.bottom - h};
}

void CSearchDlg::DrawPreview(Graphics& graphics, LabelRect group) {
  const LabelRect frame = PreviewFrame(group);
  // The test is on the list and not on m_Template, which still holds the last stock after a search
  // without hits.
  if (HasPreview())
    DrawStockTemplatePreview(graphics, m_Template, frame, 14.0, 0, kPreviewFace, 0);
  else
    ErasePreviewArea(graphics, frame);
}

void CSearchDlg::OnBnClickedOk() {
  if (!m_controls) return;
  // With nothing listed, OK acts as the search button and the dialog stays open; a further OK
  // takes the hit.
  if (m_controls->GetItemCount(kList) == 0) {
    OnSearch();
    return;
  }
  const int32_t row = m_controls->GetSelection(kList);
  // Without a selected row the dialog ends with IDOK and the result members keep the values they
  // had.
  if (row < 0) {
    m_controls->EndDialog(IDOK);
    return;
  }
  m_SelectedRow = row;
  m_ResultManufacturer = m_controls->GetItemText(kList, row);
  m_ResultProduct = m_controls->GetItemText(kListProducts, row);
  CTemplateQuery families(1, m_ResultProduct, m_ResultManufacturer);
  families.Run();
  // Product and manufacturer are already stored here, so the caller tells this case from a hit
  // only by IDCANCEL.
  if (families.GetTemplates().IsEmpty()) {
    m_controls->EndDialog(IDCANCEL);
    return;
  }
  m_ResultFamily = families.GetTemplates()[0].GetTemplateName();
  m_controls->EndDialog(IDOK);
}

void CSearchDlg::OnDblclkStockList(bool onRow) {
  // The count is checked because OnBnClickedOk would start a search on an empty list.
  if (onRow && m_controls && m_controls->GetItemCount(kList) > 0) OnBnClickedOk();
}

void CSearchDlg::OnSortByMaterial() {
  if (!m_controls) return;
  // The two buttons are switched as a pair by hand. The order is read by the next OnSearch; rows
  // already listed stay where they are.
  m_controls->SetSelection(kSortByMaterial, 1);
  m_controls->SetSelection(kSortBySize, 0);
}

void CSearchDlg::OnSortBySize() {
  if (!m_controls) return;
  m_controls->SetSelection(kSortBySize, 1);
  m_controls->SetSelection(kSortByMaterial, 0);
}

}  // namespace zt
