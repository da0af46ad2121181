/*
 * Manages the user's own stocks: it lists them, describes and previews the selected one, and
 * edits, copies, deletes, saves or loads them. RefreshStockList reads the database into m_Stocks
 * and the list, and SelectStockByName then picks a row and leads to ShowStockDetails, which loads
 * that row into m_Template for the captions, the preview and the commands. Every command that
 * changes the database ends with those first two calls, in that order. The user database has to be
 * active for all of this; OnDestroy or the destructor returns to the catalogue.
 */
#include "stock/manage_dlg.h"

#include <algorithm>
#include <cstdio>

#include "model/units.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"
#include "stock/customize_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"
#include "stock/stock_preview.h"
#include "stock/template_file.h"

namespace zt {
namespace {

// The commands that act on a selected stock, and so are switched off together when there is none.
constexpr int32_t kStockButtons[] = {CManageDlg::kEdit, CManageDlg::kDelete, CManageDlg::kDuplicate,
                                     CManageDlg::kSaveTemplateFile};

void SelectDatabase(int32_t which) {
  if (CStockDatabase* holder = GetCurrentStockDatabase()) holder->SetActiveDatabase(which);
}

const char* UnitName(int32_t unit) {
  switch (unit) {
    case 1:
      return "mm";
    case 2:
      return "cm";
    default:
      return "Inches";
  }
}

std::string SizeLine(const char* caption, double width, double height, int32_t unit) {
  char text[160];
  std::snprintf(text, sizeof text, "%s : %.2f x %.2f  %s", caption, width, height, UnitName(unit));
  return text;
}

std::string OrientationLine(char orientation) {
  return orientation == 'L' ? "Page Orientation : LANDSCAPE" : "Page Orientation : PORTRAIT";
}

}  // namespace

CManageDlg::~CManageDlg() {
  if (m_userSelected) SelectDatabase(CStockDatabase::kCatalogue);
}

int32_t CManageDlg::DoModal() { return RunDialog(*this) ? IDOK : IDCANCEL; }

bool CManageDlg::OnInitDialog() {
  // Keeps OnListItemChanged quiet while SelectStockByName sets the first selection; the details of
  // row 0 are then shown directly.
  m_Initialising = 1;
  SelectDatabase(CStockDatabase::kUser);
  m_userSelected = true;
  RefreshStockList();
  SelectStockByName("");
  if (m_Stocks.GetSize() > 0) ShowStockDetails(0);
  m_Initialising = 0;
  return true;
}

void CManageDlg::OnDestroy() {
  m_StockQuery.reset();
  SelectDatabase(CStockDatabase::kCatalogue);
  m_userSelected = false;
}

void CManageDlg::EnableStockButtons(bool enable) {
  if (!m_controls) return;
  for (int32_t id : kStockButtons) m_controls->Enable(id, enable);
}

// Without controls this answers -1, the same as no selection, so commands that test for a negative
// index stop before they use m_controls.
int32_t CManageDlg::SelectedItem() { return m_controls ? m_controls->GetSelection(kList) : -1; }

void CManageDlg::RefreshStockList() {
  m_StockQuery = std::make_unique<CStockListQuery>(2);
  m_StockQuery->Run();
  m_Stocks = m_StockQuery->GetStocks();
  if (!m_controls) return;
  std::vector<std::string> names, comments;
  // Rows go into the lists in the order of m_Stocks, so a list index is also an index into
  // m_Stocks, as ShowStockDetails relies on.
  for (const CStockRecord& row : m_Stocks) {
    names.push_back(row.GetStockName());
    comments.push_back(row.GetComments());
  }
  m_controls->SetItems(kList, names);
  m_controls->SetItems(kListComments, comments);
  // An empty list gets no selection and so no details, which is why the captions are reset and the
  // preview redrawn here.
  if (m_Stocks.GetSize() == 0) {
    m_controls->SetText(kPageSize, "Page Size : ");
    m_controls->SetText(kLabelSize, "Label Size : ");
    m_controls->SetText(kPageOrientation, OrientationLine(m_Template.PaperOrientation));
    m_controls->RedrawPreview();
  }
}

void CManageDlg::SelectStockByName(const std::string& name) {
  if (!m_controls) return;
  const int32_t count = m_controls->GetItemCount(kList);
  if (count == 0) {
    EnableStockButtons(false);
    return;
  }
  // Row 0 is the fallback for an empty name and for a name that is not in the list. The comparison
  // ignores case, and the first match wins.
  int32_t index = 0;
  if (!name.empty()) {
    for (int32_t i = 0; i < count; ++i)
      if (CompareNoCase(m_controls->GetItemText(kList, i), name) == 0) {
        index = i;
        break;
      }
  }
  m_controls->SetSelection(kList, index);
  EnableStockButtons(true);
  // Selecting notifies as a click on the item would.
  OnListItemChanged();
}

void CManageDlg::OnListItemChanged() {
  if (m_Initialising || !m_controls) return;
  const int32_t index = SelectedItem();
  if (index >= 0) {
    ShowStockDetails(index);
    EnableStockButtons(true);
    m_controls->RedrawPreview();
  } else {
    EnableStockButtons(false);
  }
}

// Returns 0 once the row is in m_Template and 1 for an index outside the list, in which case
// m_Template keeps its former stock.
int32_t CManageDlg::ShowStockDetails(int32_t index) {
  if (index < 0 || index >= m_Stocks.GetSize()) {
    if (m_controls) {
      m_controls->SetText(kPageSize, "Page Size : ");
      m_controls->SetText(kLabelSize, "Label Size : ");
      m_controls->SetText(kPageOrientation, "Page Orientation :");
    }
    return 1;
  }
  CStockRecordArray row;
  row.Add(m_Stocks[index]);
  CShapeQuery shapes(&m_Stocks[index]);
  shapes.Run();
  ApplyStockRowsToTemplate(row, shapes.GetShapes(), m_Template);
  // m_Template stays in inches, and only these shown values are converted to m_Unit.
  const double pageWidth = ConvertUnitValue(0, m_Unit, m_Template.PaperWidth);
  const double pageHeight = ConvertUnitValue(0, m_Unit, m_Template.PaperHeight);
  const double labelWidth = ConvertUnitValue(0, m_Unit, m_Template.ShapeWidth);
  const double labelHeight = ConvertUnitValue(0, m_Unit, m_Template.ShapeHeight);
  if (m_controls) {
    m_controls->SetText(kPageSize, SizeLine("Page Size", pageWidth, pageHeight, m_Unit));
    m_controls->SetText(kLabelSize, SizeLine("Label Size", labelWidth, labelHeight, m_Unit));
    m_controls->SetText(kPageOrientation, OrientationLine(m_Template.PaperOrientation));
  }
  return 0;
}

void CManageDlg::DrawPreview(Graphics& graphics, LabelRect frame) const {
  if (!HasPreview()) return;
  DrawStockTemplatePreview(graphics, m_Template, frame, 16.0, 0, 0, 0);
}

// Mode 1 edits the selected stock under its fixed name. Mode 2 starts from the selected stock but
// has the name checked against existing ones. Any other mode starts from a plain 8.5 by 11 sheet
// with one 3 by 2 label.
void CManageDlg::CustomizeStock(int32_t mode) {
  std::string name = LoadProgramString(351);
  CLabelStockTemplate stock;
  CCustomizeDlg customize;
  customize.m_Unit = m_Unit;
  customize.m_ShowImagePathNote = 1;
  if (mode == 1 || mode == 2) {
    const int32_t index = SelectedItem();
    if (index < 0) return;
    name = m_controls->GetItemText(kList, index);
    // Loads the selected row afresh, since m_Template is what gets copied into the dialog.
    ShowStockDetails(index);
    stock = m_Template;
    customize.m_ManagerMode = 1;
    if (mode == 1)
      customize.m_ReadOnlyName = 1;
    else
      customize.m_CheckExistingName = 1;
  } else {
    stock.PaperOrientation = 'P';
    stock.PaperType = 'P';
    stock.PaperWidth = 8.5f;
    stock.PaperHeight = 11.0f;
    stock.NumberOfColumns = stock.NumberOfRows = 1;
    stock.LeftMarginSpacing = stock.TopMarginSpacing = 0.0f;
    stock.ColumnSpacing = stock.RowSpacing = 0.0f;
    stock.PaperAlignment = 'L';
    stock.ShapeType = 'R';
    stock.ShiftX = stock.ShiftY = 0.0f;
    stock.ShapeWidth = 3.0f;
    stock.ShapeHeight = 2.0f;
    stock.CornerWidth = stock.CornerHeight = 0.0f;
    stock.regionCount = 0;
    customize.m_CheckExistingName = 1;
    customize.m_ManagerMode = 1;
  }
  customize.SetTemplate(stock, name, 0, stock.GetCommentsText());
  if (customize.DoModal() != IDOK) return;

  // The dialog just closed can itself open the copy dialog, which leaves the catalogue active. The
  // save below writes to whichever database is active, so without this line the stock could land
  // in the catalogue.
  SelectDatabase(CStockDatabase::kUser);
  // A unit changed in the dialog carries over, and the captions redone by the selection below use
  // it.
  m_Unit = customize.m_Unit;
  const std::string savedName = customize.m_ProductName;
  const int32_t overwrite = mode == 1 ? 1 : customize.m_OverwriteConfirmed;
  SaveTemplateToUserDatabase(savedName, customize.m_ResultTemplate, overwrite, customize.m_ProductComments);
  RefreshStockList();
  SelectStockByName(savedName);
}

void CManageDlg::OnDelete() {
  const int32_t index = SelectedItem();
  if (index < 0) return;
  if (ShowUserMessage("Delete the selected template ?", "Delete Template", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Only the name is set on this record, and both deletions work from it: first the shapes, then
  // the stock.
  CStockRecord stock;
  stock.SetStockName(m_controls->GetItemText(kList, index));
  CDeleteShapesQuery(&stock).Run();
  CDeleteStockQuery(&stock).Run();
  RefreshStockList();
  SelectStockByName("");
}

void CManageDlg::OnSaveTemplateFile() {
  const int32_t index = SelectedItem();
  if (index < 0) return;
  std::string name = m_controls->GetItemText(kList, index);
  ShowStockDetails(index);
  const CLabelStockTemplate stock = m_Template;
  name = Trim(name);
  if (name.empty())
    name = LoadProgramString(353);
  else
    name = name.substr(0, name.find(' '));
  CTemplateFileDialog chooser;
  chooser.save = true;
  chooser.defaultExtension = "pdt";
  chooser.fileName = name + ".pdt";
  chooser.filter = LoadProgramString(774);
  if (!RunDialog(chooser)) return;
  WriteTemplateFile(chooser.path, stock, name);
}

void CManageDlg::OnLoadTemplateFile() {
  CTemplateFileDialog chooser;
  chooser.filter = LoadProgramString(774);
  if (!RunDialog(chooser)) return;
  CLabelStockTemplate stock;
  std::string name;
  // A file that cannot be read ends the command before the database is touched.
  if (ReadTemplateFile(chooser.path, stock, name) != 0) return;
  int32_t overwrite = 0;
  // The question is asked before anything is stored, so any answer but Yes leaves the existing
  // stock as it was.
  if (StockNameExists(name)) {
    if (ShowUserMessage("This product already exists in the user defined templates. Overwrite ?", "Overwrite",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    overwrite = 1;
  }
  SaveTemplateToUserDatabase(name, stock, overwrite, stock.GetCommentsText());
  RefreshStockList();
  SelectStockByName(name);
  char text[1200];
  // A very long name is cut to fit the buffer, and the message stays terminated.
  std::snprintf(text, sizeof text, "The item [%s] is successfully loaded into the database", name.c_str());
  ShowUserMessage(text, LoadProgramString(354), MB_OK);
}

// Looks the name up with a query on the active database, not in the list, and answers 1 or 0.
int32_t CManageDlg::StockNameExists(const std::string& name) {
  CStockRecord stock;
  stock.SetStockName(name);
  CStockListQuery query(3, &stock);
  query.Run();
  return query.GetStocks().GetSize() > 0 ? 1 : 0;
}

int32_t CManageDlg::SaveTemplateToUserDatabase(const std::string& name, CLabelStockTemplate stock, int32_t,
                                               const std::string& comments) {
  CStockDatabase* holder = GetCurrentStockDatabase();
  const int32_t active = holder ? holder->GetActiveDatabase() : CStockDatabase::kUser;
  // The stock goes to the active database, which is also named as the one to select afterwards, so
  // saving does not move the dialog to another. Empty names are let through, and the comments come
  // from the argument instead of the template. Without a database holder the user database is
  // named.
  StoreStockOptions options;
  options.database = active;
  options.selectAfterwards = active;
  options.refuseEmptyName = false;
  options.commentsFromTemplate = false;
  options.comments = comments;
  // The store replaces a stock of the same name whole, so the overwrite answer has already done its work.
  if (StoreTemplateAsStock(name, stock, options) == StoreStockResult::failed) {
    ShowUserMessage("Error Updating Templates.", "Note", MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  return 0;
}

}  // namespace zt
