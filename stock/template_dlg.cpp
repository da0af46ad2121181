/*
 * Fills the picker's lists from two stock databases and keeps m_Template in step with the choice
 * made. A choice runs down a chain: the family refills the materials, the material refills the
 * stocks, the stock loads the template, and the size texts and picture follow. The active database
 * is shared state: the catalogue is the resting choice, and code that turns to the user's stocks
 * turns back before it returns. m_Initialising mutes the list handlers while OnInitDialog fills
 * the controls. The family, material and stock lists each have an item data vector that must stay
 * parallel to their rows.
 */
#include "stock/template_dlg.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/units.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/win_app.h"
#include "platform/printing/printer_list.h"
#include "resources/strings.h"
#include "stock/customize_dlg.h"
#include "stock/search_dlg.h"
#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"
#include "stock/stock_preview.h"

namespace zt {
namespace {

// The only printer row when none is installed. OnOK compares with the same string to turn that row
// back into an empty m_PrinterName, so both uses need the same id.
constexpr uint32_t kDefaultPrinterString = 467;
constexpr uint32_t kAllProductsString = 469;
// A maker name that gets no row of its own among the materials; its stocks are reached through the
// All Products row.
constexpr const char* kStandardTemplates = "Standard Templates";

std::vector<std::string> InstalledPrinters() {
  CPrinterList list;
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetPrinterName(i));
  return names;
}

// An empty start matches every text, so FillPrinters tests for an empty default name before it
// calls this.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && CompareNoCase(text.substr(0, start.size()), start) == 0;
}

// Expects values already converted to unit: 0 is inches, 1 millimetres, anything else centimetres.
// For example 3 and 1 inch arrive as 76.2 and 25.4 with unit 1 and give "76.20 mm X 25.40 mm ",
// trailing space included.
std::string SizeText(double width, double height, int32_t unit) {
  const char* format = unit == 0 ? "%.2f in X %.2f in " : unit == 1 ? "%.2f mm X %.2f mm " : "%.2f cm X %.2f cm ";
  char text[200];
  std::snprintf(text, sizeof text, format, width, height);
  return text;
}

}  // namespace

int32_t CTemplateDlg::DoModal() { return RunDialog(*this) ? IDOK : IDCANCEL; }

// Queries and stock loads read whichever database is active, so a caller that selects kUser has to
// select kCatalogue again. Without a current holder nothing happens.
void CTemplateDlg::SelectDatabase(int32_t which) {
  if (CStockDatabase* holder = GetCurrentStockDatabase()) holder->SetActiveDatabase(which);
}

// Returns the first matching row, or -1 for no match or an empty list.
int32_t CTemplateDlg::FindItem(int32_t id, const std::string& text, bool ignoreCase) {
  const int32_t count = m_controls->GetItemCount(id);
  for (int32_t i = 0; i < count; ++i) {
    const std::string item = m_controls->GetItemText(id, i);
    if (ignoreCase ? CompareNoCase(item, text) == 0 : item == text) return i;
  }
  return -1;
}

bool CTemplateDlg::OnInitDialog() {
  m_Initialising = 1;
  if (!m_controls) return true;
  FillPrinters();
  m_controls->SetItems(kUnits, {"Inches", "Millimeters", "Centimeters"});
  m_controls->SetSelection(kUnits, m_Unit);

  SelectDatabase(CStockDatabase::kCatalogue);
  CStockDatabase* holder = GetCurrentStockDatabase();
  if (CAdoDatabase* catalogue = holder ? holder->GetConnection() : nullptr) {
    CTemplateQuery families(0);
    families.Run();
    for (const CTemplateRecord& family : families.GetTemplates()) {
      m_controls->InsertItem(kFamilies, m_controls->GetItemCount(kFamilies), family.GetTemplateName());
      m_familyData.push_back(family.GetTemplateID());
    }
    const int32_t count = m_controls->GetItemCount(kFamilies);
    // An index kept from an earlier run may no longer fit: with five families, 5 or 99 falls back
    // to 0. An empty list also gives 0, which is why the index is checked against count again
    // below.
    if (m_FamilyIndex < 0 || m_FamilyIndex >= count) m_FamilyIndex = 0;
    m_controls->SetSelection(kFamilies, m_FamilyIndex);
    if (m_FamilyIndex < count) {
      FillManufacturers(m_controls->GetItemText(kFamilies, m_FamilyIndex));
      m_ManufacturerIndex = 0;
      m_controls->SetSelection(kManufacturers, 0);
    }
    if (m_ManufacturerIndex < m_controls->GetItemCount(kManufacturers))
      FillStocks(m_ManufacturerIndex, GetSelectedFamilyName());
    m_CatalogueConnection = catalogue;
  }

  // OnSelchangeStock returns at once while the flag is set, so it is lowered for this one call,
  // which loads and draws the first stock. It goes up again before the family list gets another
  // row.
  m_Initialising = 0;
  OnSelchangeStock();
  m_Initialising = 1;

  SelectDatabase(CStockDatabase::kUser);
  if (CAdoDatabase* user = holder ? holder->GetConnection() : nullptr) {
    CStockListQuery users(2);
    users.Run();
    // The "User Defined" row exists only when there is a user stock to show. It comes after the
    // catalogue's families, so their indices do not shift.
    if (users.GetStocks().GetSize() > 0) {
      m_controls->InsertItem(kFamilies, m_controls->GetItemCount(kFamilies), kUserDefined);
      m_familyData.push_back(0);
    }
    // OnCustomize passes on whether this pointer is set, as the 1 or 0 it gives to SetTemplate.
    m_UserConnection = user;
  }
  SelectDatabase(CStockDatabase::kCatalogue);

  if (m_hideSplash) m_hideSplash();
  m_Initialising = 0;
  return true;
}

// Chooses the row in three steps: the preset m_PrinterName, then a name that begins with the
// default printer's name, then row 0. The search starts at row 1 and wraps, so row 0 is tried
// last: for "Thermal", "Office", "Thermal-Backroom" and the default "thermal", k = 1 fails and k =
// 2 selects "Thermal-Backroom".
void CTemplateDlg::FillPrinters() {
  const std::vector<std::string> names = m_listPrinters ? m_listPrinters() : InstalledPrinters();
  m_controls->SetItems(kPrinters, names);
  const int32_t count = int32_t(names.size());
  int32_t selection = m_PrinterName.empty() ? -1 : FindItem(kPrinters, m_PrinterName, true);
  const std::string defaultPrinter = m_application.defaultDevMode ? m_application.defaultDevMode().deviceName : "";
  // The first printer that carries the default's name, counted from the second one.
  for (int32_t k = 1; selection < 0 && !defaultPrinter.empty() && k <= count; ++k)
    if (StartsWithNoCase(names[size_t(k % count)], defaultPrinter)) selection = k % count;
  if (selection < 0 && count > 0) selection = 0;
  if (count == 0) {
    m_controls->SetItems(kPrinters, {LoadProgramString(kDefaultPrinterString)});
    selection = 0;
  }
  m_controls->SetSelection(kPrinters, selection);
}

// Row 0 is the All Products row, which FillStocks recognises by its index, so it must stay first.
// A skipped maker gets neither a name nor item data, which keeps the two parallel.
void CTemplateDlg::FillManufacturers(const std::string& family) {
  std::vector<std::string> names{LoadProgramString(kAllProductsString)};
  m_manufacturerData = {kAllProductsData};
  CManufacturerQuery makers(2, family);
  makers.Run();
  for (const CManufacturerRecord& maker : makers.GetManufacturers()) {
    if (maker.GetManufacturerName() == kStandardTemplates) continue;
    names.push_back(maker.GetManufacturerName());
    m_manufacturerData.push_back(0);
  }
  m_controls->SetItems(kManufacturers, names);
}

// Row 0 asks for all stocks of the family, any other row for those of the maker named in that row.
// The first stock is selected but not loaded; the caller runs OnSelchangeStock for that.
void CTemplateDlg::FillStocks(int32_t manufacturer, const std::string& family) {
  CStockRecordArray stocks;
  if (manufacturer == 0) {
    CTemplateRecord record;
    record.SetTemplateName(family);
    CStockListQuery query(1, &record);
    query.Run();
    stocks = query.GetStocks();
  } else {
    CStockListQuery query(0, family, m_controls->GetItemText(kManufacturers, manufacturer));
    query.Run();
    stocks = query.GetStocks();
  }
  std::vector<std::string> names;
  m_stockData.clear();
  for (const CStockRecord& stock : stocks) {
    names.push_back(stock.GetStockName());
    m_stockData.push_back(stock.GetStockID());
  }
  m_controls->SetItems(kStocks, names);
  m_StockIndex = 0;
  if (!names.empty()) m_controls->SetSelection(kStocks, 0);
}

// Falls back from the list's selection to m_FamilyIndex, then to row 0, and gives an empty string
// when there are no families.
std::string CTemplateDlg::GetSelectedFamilyName() {
  if (!m_controls) return {};
  const int32_t count = m_controls->GetItemCount(kFamilies);
  int32_t index = m_controls->GetSelection(kFamilies);
  if (index < 0 || index >= count) index = m_FamilyIndex >= 0 && m_FamilyIndex < count ? m_FamilyIndex : 0;
  return index < count ? m_controls->GetItemText(kFamilies, index) : std::string();
}

// "User Defined" has no materials, so its stocks are listed directly and the material list is
// disabled. That branch leaves m_FamilyIndex alone; a catalogue family stores its row there and
// hands on to OnSelchangeManufacturer.
void CTemplateDlg::OnItemchangedFamilyList() {
  if (m_Initialising || !m_controls) return;
  if (GetSelectedFamilyName() == kUserDefined) {
    SelectDatabase(CStockDatabase::kUser);
    CStockListQuery users(2);
    users.Run();
    m_controls->Enable(kManufacturers, false);
    if (users.GetStocks().GetSize() > 0) {
      std::vector<std::string> names;
      m_stockData.clear();
      for (const CStockRecord& stock : users.GetStocks()) {
        names.push_back(stock.GetStockName());
        m_stockData.push_back(stock.GetStockID());
      }
      m_controls->SetItems(kStocks, names);
      m_StockIndex = 0;
      // A request by name from SaveTemplateToUserDatabase is used up here, so the next visit to
      // this family starts at the first stock again. A name that is not found also gives row 0.
      if (m_SelectStockByName) {
        if (!m_StockToSelect.empty() && m_StockToSelect != kNoMatch)
          m_StockIndex = std::max(FindItem(kStocks, m_StockToSelect, true), 0);
        m_StockToSelect = kNoMatch;
        m_SelectStockByName = 0;
      }
      if (m_StockIndex < int32_t(names.size())) {
        m_controls->SetSelection(kStocks, m_StockIndex);
        OnSelchangeStock();
      }
    }
    SelectDatabase(CStockDatabase::kCatalogue);
    return;
  }
  m_controls->Enable(kManufacturers, true);
  const int32_t selected = m_controls->GetSelection(kFamilies);
  if (selected < 0) return;
  m_FamilyIndex = selected;
  FillManufacturers(m_controls->GetItemText(kFamilies, selected));
  if (m_ManufacturerIndex >= m_controls->GetItemCount(kManufacturers)) m_ManufacturerIndex = 0;
  // OnSelchangeManufacturer reads the selection back into m_ManufacturerIndex, so each change of
  // family starts at All Products.
  m_controls->SetSelection(kManufacturers, 0);
  OnSelchangeManufacturer();
}

void CTemplateDlg::OnSelchangeManufacturer() {
  if (m_Initialising || !m_controls) return;
  m_ManufacturerIndex = m_controls->GetSelection(kManufacturers);
  if (m_ManufacturerIndex >= 0 && m_ManufacturerIndex < m_controls->GetItemCount(kManufacturers))
    FillStocks(m_ManufacturerIndex, GetSelectedFamilyName());
  OnSelchangeStock();
}

// A user stock must be read while the user database is active, as the list holds only its name and
// the same name could be looked up in the catalogue.
void CTemplateDlg::OnSelchangeStock() {
  if (m_Initialising || !m_controls) return;
  if (GetSelectedFamilyName() == kUserDefined) {
    SelectDatabase(CStockDatabase::kUser);
    LoadStockIntoTemplate();
    SelectDatabase(CStockDatabase::kCatalogue);
  } else {
    LoadStockIntoTemplate();
  }
  UpdateSizeTexts();
  m_controls->RedrawPreview();
}

// With no stock selected m_Template keeps its former content, while m_StockIndex still takes the
// list's selection, which may be -1.
void CTemplateDlg::LoadStockIntoTemplate() {
  if (!m_controls) return;
  const int32_t count = m_controls->GetItemCount(kStocks);
  m_StockIndex = m_controls->GetSelection(kStocks);
  if (m_StockIndex < 0 || m_StockIndex >= count) return;
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function that reads the database.
  zt::LoadStockIntoTemplate(m_controls->GetItemText(kStocks, m_StockIndex), m_Template);
}

// m_Template stays in inches; only the texts are converted, so changing the unit never alters the
// stock.
void CTemplateDlg::UpdateSizeTexts() {
  if (!m_controls) return;
  const CLabelStockTemplate& t = m_Template;
  m_controls->SetText(kLabelSize, SizeText(ConvertUnitValue(0, m_Unit, t.ShapeWidth),
                                           ConvertUnitValue(0, m_Unit, t.ShapeHeight), m_Unit));
  m_controls->SetText(kPageSize, SizeText(ConvertUnitValue(0, m_Unit, t.PaperWidth),
                                          ConvertUnitValue(0, m_Unit, t.PaperHeight), m_Unit));
  m_controls->SetText(kComments, t.GetCommentsText());
}

void CTemplateDlg::OnSelchangeUnits() {
  if (m_Initialising || !m_controls) return;
  m_Unit = m_controls->GetSelection(kUnits);
  UpdateSizeTexts();
}

// Applies the result from family to maker to stock, since each step refills the list that the next
// one searches. It stops at the first name not found and keeps what was selected so far. The
// family must match in case, the other two need not.
void CTemplateDlg::OnSearch() {
  if (!m_controls) return;
  CSearchDlg search;
  search.m_Unit = m_Unit;
  if (search.DoModal() != IDOK) return;
  const int32_t family = FindItem(kFamilies, search.m_ResultFamily, false);
  if (family < 0) return;
  m_FamilyIndex = family;
  m_controls->SetSelection(kFamilies, family);
  OnItemchangedFamilyList();
  const int32_t maker = FindItem(kManufacturers, search.m_ResultManufacturer, true);
  if (maker < 0) return;
  m_ManufacturerIndex = maker;
  m_controls->SetSelection(kManufacturers, maker);
  OnSelchangeManufacturer();
  const int32_t stock = FindItem(kStocks, search.m_ResultProduct, true);
  if (stock < 0) return;
  m_StockIndex = stock;
  m_controls->SetSelection(kStocks, stock);
  OnSelchangeStock();
}

void CTemplateDlg::OnCustomize() {
  if (!m_controls) return;
  const int32_t selected = m_controls->GetSelection(kStocks);
  if (selected < 0) return;
  CCustomizeDlg customize;
  customize.m_Unit = m_Unit;
  customize.SetTemplate(m_Template, m_controls->GetItemText(kStocks, selected), m_UserConnection ? 1 : 0,
                        m_Template.GetCommentsText());
  if (customize.DoModal() != IDOK) return;
  SelectDatabase(CStockDatabase::kUser);
  // The result replaces m_Template even when it is not to be stored, so the customized stock can
  // be used once without a name.
  m_Template = customize.m_ResultTemplate;
  m_BackgroundChanged = customize.m_BackgroundChanged;
  m_Unit = customize.m_Unit;
  m_controls->SetSelection(kUnits, m_Unit);
  UpdateSizeTexts();
  m_controls->RedrawPreview();
  if (customize.m_AddToUserTemplates) {
    // UpdateSizeTexts has just shown the template's own comments. The typed ones are set here so
    // they show even if nothing gets stored.
    m_controls->SetText(kComments, customize.m_ProductComments);
    if (!customize.m_ProductName.empty())
      SaveTemplateToUserDatabase(customize.m_ProductName, customize.m_OverwriteConfirmed, m_Template,
                                 &customize.m_ProductComments);
  }
  SelectDatabase(CStockDatabase::kCatalogue);
}

void CTemplateDlg::SaveTemplateToUserDatabase(const std::string& name, int32_t /*exists*/, CLabelStockTemplate stock,
                                              const std::string* comments) {
  // The store replaces a stock of the same name whole, so the overwrite answer has already done its work.
  StoreStockOptions options;
  if (comments) {
    options.commentsFromTemplate = false;
    options.comments = *comments;
  }
  const StoreStockResult stored = StoreTemplateAsStock(name, stock, options);
  // Nothing was written after an empty name or a failure the database layer has shown.
  if (stored == StoreStockResult::stored && m_controls) {
    // Selecting the family and naming the stock before the handler runs makes it list the user's
    // stocks, pick the new one and load it back into m_Template. The row is added first if this is
    // the first user stock.
    int32_t family = FindItem(kFamilies, kUserDefined, false);
    if (family < 0) {
      family = m_controls->GetItemCount(kFamilies);
      m_controls->InsertItem(kFamilies, family, kUserDefined);
      m_familyData.push_back(0);
    }
    m_FamilyIndex = family;
    m_controls->SetSelection(kFamilies, family);
    m_SelectStockByName = 1;
    m_StockToSelect = name;
    OnItemchangedFamilyList();
  }
  // Needed on the failure path too, where the family handler has not run and so has not restored
  // the catalogue.
  SelectDatabase(CStockDatabase::kCatalogue);
}

void CTemplateDlg::OnThermalPrinterWizard() {
  if (!m_controls) return;
  ThermalWizardResult result;
  const bool finished =
      m_runWizard ? m_runWizard(m_Unit, &result) : RunThermalPrinterWizard(m_Unit, m_application, &result);
  if (!finished) return;
  m_Template = result.stock;
  UpdateSizeTexts();
  if (result.saveTemplate) SaveTemplateToUserDatabase(result.templateName, result.overwrite, m_Template);
  // Set after the save, with the wizard's spelling. If the list has that printer in another case,
  // OnOK later hands back the list's spelling.
  m_PrinterName = result.printerName;
  if (const int32_t printer = FindItem(kPrinters, m_PrinterName, true); printer >= 0)
    m_controls->SetSelection(kPrinters, printer);
  m_controls->RedrawPreview();
}

void CTemplateDlg::OnPreMade() {
  CPreMadeOpenDialog chooser;
  chooser.folder = ProgramFolderPath("\\premade\\");
  chooser.filter = "Zentagra Document (*.lbx)|*.lbx|";
  if (!RunDialog(chooser) || chooser.path.empty()) return;
  if (m_openDocument)
    m_openDocument(chooser.path);
  else if (CWinApp* app = GetCurrentApp())
    app->OpenDocumentFile(chooser.path);
  // The chosen document is opened in place of a new label, so the dialog ends as cancelled and the
  // caller does not see IDOK. Cancelling the chooser returns earlier and leaves the dialog open.
  if (m_controls) m_controls->EndDialog(IDCANCEL);
}

void CTemplateDlg::OnOK() {
  if (!m_controls) return;
  const std::string printer = m_controls->GetItemText(kPrinters, m_controls->GetSelection(kPrinters));
  m_PrinterName = printer == LoadProgramString(kDefaultPrinterString) ? std::string() : printer;
  m_Template.thermalPrinterTemplate = 1;
  m_controls->EndDialog(IDOK);
}

// Draws m_Template as it is at that moment, so a handler that changes the template has to call
// RedrawPreview afterwards.
void CTemplateDlg::DrawPreview(Graphics& graphics, LabelRect frame) const {
  DrawStockTemplatePreview(graphics, m_Template, frame, kPreviewZoom, 0, kPreviewFace, 0);
}

}  // namespace zt
