/*
 * Runs a three-page wizard that turns a printer's paper into a label template. The entry function
 * at the end counts the printers, ties three page objects to one settings object and one template
 * in its own frame, runs the sheet and copies the result out. The printer page writes paper and
 * orientation into both and resets the layout to one label. The label page converts the template
 * to the user's unit on entry, recomputes it after each edit and converts it back when left. The
 * save page then proposes a name and looks for it in the user database.
 */
#include "stock/thermal_wizard.h"

#include <algorithm>
#include <cstdio>

#include "model/units.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"
#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"

namespace zt {
namespace {

// Only the copy in the printer settings is cut to this length; m_PrinterName keeps the whole name.
constexpr size_t kDeviceNameLength = 31;

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for a negative value, which a plain
  // char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The combo box's prefix search: from the second entry on, wrapping to the first, case ignored.
int32_t FindPrefix(const std::vector<std::string>& entries, const std::string& prefix) {
  const size_t n = entries.size();
  const std::string wanted = Lower(prefix);
  // With three entries the order tried is 1, 2, 0. An empty list never enters the loop, so step %
  // n cannot divide by zero, and the result is -1.
  for (size_t step = 1; step <= n; ++step) {
    const size_t i = step % n;
    if (Lower(entries[i]).compare(0, wanted.size(), wanted) == 0) return int32_t(i);
  }
  return -1;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Only centimetres react to leftMargin, with one space before the unit instead of two: 2.54 gives
// "   2.540 cm" as left margin. A unit outside 0 to 2 gives an empty text.
std::string LengthText(double value, int32_t unit, bool leftMargin = false) {
  switch (unit) {
    case 0:
      return Format("%8.3f  Inches", value);
    case 1:
      return Format("%8.3f  mm", value);
    case 2:
      return Format(leftMargin ? "%8.3f cm" : "%8.3f  cm", value);
    default:
      return {};
  }
}

}  // namespace

// ---- printer page

CThermalWizPrinterPS::CThermalWizPrinterPS() = default;

void CThermalWizPrinterPS::OnInitDialog() {
  m_printerEntries.clear();
  for (int32_t i = 0; i < m_Printers.GetCount(); ++i) m_printerEntries.push_back(m_Printers.GetPrinterName(i));
  m_portrait = true;
  m_landscape = false;
  const std::string current =
      m_application && m_application->defaultPrinterName ? m_application->defaultPrinterName() : "Failed";
  // The entries must be filled before this search. "Failed" goes through it like a real name and
  // normally matches nothing, so -1 reaches OnSelChangePrinter and the page shows "Error".
  m_printerSelection = FindPrefix(m_printerEntries, current);
  OnSelChangePrinter(m_printerSelection);
}

void CThermalWizPrinterPS::OnSelChangePrinter(int32_t index) {
  if (index < 0 || index >= int32_t(m_printerEntries.size())) {
    // No printer chosen: there is nothing to describe and no paper to offer.
    m_printerSelection = -1;
    m_location = m_port = "Error";
    return;
  }
  m_printerSelection = index;
  m_location = m_Printers.GetPrinterLocation(index);
  m_port = m_Printers.GetPrinterPort(index);
  FillPaperLists(m_Printers.GetPrinterName(index), m_port);
}

void CThermalWizPrinterPS::OnPortrait() {
  m_portrait = true;
  m_landscape = false;
}

void CThermalWizPrinterPS::OnLandscape() {
  m_landscape = true;
  m_portrait = false;
}

void CThermalWizPrinterPS::FillPaperLists(const std::string& printerName, const std::string&) {
  PrinterMediaChoices choices;
  const bool known = m_queryMedia && m_queryMedia(printerName, &choices);
  // Losing landscape forces portrait, so StoreSelection cannot write an orientation the printer
  // did not offer. When landscape is offered, the orientation already chosen stays.
  if (!known || !choices.landscape) {
    m_landscapeEnabled = false;
    m_landscape = false;
    m_portrait = true;
  } else {
    m_landscapeEnabled = true;
  }
  // A printer without papers leaves the lists as they were.
  if (!known || choices.papers.empty()) return;

  m_PaperSizes = choices.papers;
  m_paperEntries.clear();
  for (const MediaChoice& paper : m_PaperSizes) m_paperEntries.push_back(paper.name);
  // The first entry is the fallback when no paper passes the size test below.
  m_paperSelection = 0;
  for (size_t i = 0; i < m_PaperSizes.size(); ++i) {
    // Sizes come in tenths of a millimetre, 254 to the inch. A width of 2184 is 8.598 inches and
    // passes, 2185 is 8.602 and does not.
    const double w = m_PaperSizes[i].width / 254.0, l = m_PaperSizes[i].length / 254.0;
    if (1.0 < w && w < 8.6 && 1.0 < l && l < 11.2) {
      m_paperSelection = int32_t(i);
      break;
    }
  }
  // Sources are replaced only together with papers, so both lists describe the same printer.
  m_sourceEntries = choices.sources;
  m_sourceSelection = m_sourceEntries.empty() ? -1 : 0;
}

void CThermalWizPrinterPS::StoreSelection() {
  // The orientation is stored even when no paper can be, for it does not depend on the paper list.
  if (m_DevMode) {
    m_DevMode->fields |= PrinterSettings::kOrientationField;
    m_DevMode->orientation = m_portrait ? PrinterSettings::kPortrait : PrinterSettings::kLandscape;
  }
  if (m_DevMode && m_Template && !m_PaperSizes.empty() && m_paperSelection >= 0 &&
      m_paperSelection < int32_t(m_PaperSizes.size())) {
    const MediaChoice& paper = m_PaperSizes[size_t(m_paperSelection)];
    m_DevMode->fields |=
        PrinterSettings::kPaperSizeField | PrinterSettings::kPaperLengthField | PrinterSettings::kPaperWidthField;
    m_DevMode->paperSize = paper.code;
    m_DevMode->paperWidth = paper.width;
    m_DevMode->paperLength = paper.length;
    m_DevMode->mediaName = paper.pwgName;
    // A paper of 1016 by 1524 tenths of a millimetre becomes 4 by 6 inches; the template leaves
    // this page in inches.
    const float w = float(paper.width / 254.0), h = float(paper.length / 254.0);
    CLabelStockTemplate& t = *m_Template;
    t.PaperWidth = w;
    t.PaperHeight = h;
    // One label covering the whole paper, without margins or gaps, is the label page's starting
    // point. Each time the printer page is left this discards a layout made earlier.
    t.ShapeWidth = w;
    t.ShapeHeight = h;
    t.LeftMarginSpacing = t.TopMarginSpacing = 0.0f;
    t.ColumnSpacing = t.RowSpacing = 0.0f;
    t.CornerWidth = t.CornerHeight = 0.0f;
    t.PaperOrientation = m_DevMode->orientation == PrinterSettings::kPortrait ? 'P' : 'L';
    t.regionCount = 0;
    t.NumberOfColumns = t.NumberOfRows = 1;
  }
  // Marks the template even when no printer or paper was chosen.
  if (m_Template) m_Template->thermalPrinterTemplate = 1;
  if (m_printerSelection >= 0) {
    const std::string name = m_Printers.GetPrinterName(m_printerSelection);
    if (m_DevMode) m_DevMode->deviceName = Left(name, static_cast<int>(kDeviceNameLength));
    m_PrinterName = name;
    m_PrinterLocation = m_Printers.GetPrinterLocation(m_printerSelection);
    m_PrinterPort = m_Printers.GetPrinterPort(m_printerSelection);
  }
}

void CThermalWizPrinterPS::OnKillActive() {
  // Settings, template and names are stored before the callback runs. With no printer selected the
  // callback is not called at all.
  StoreSelection();
  if (m_printerSelection >= 0 && m_application && m_application->selectPrinter)
    m_application->selectPrinter(m_printerSelection, &m_Printers);
}

// ---- label page

void CThermalLabelPS::OnInitDialog() {
  // Only LimitSize raises these maxima, so until a width or height edit has been left,
  // OnChangeColumns and OnChangeRows hold the counts at one.
  m_columnsMax = m_rowsMax = 1;
  m_columns = m_rows = 1;
}

double CThermalLabelPS::PaperWidthInUnit() const {
  return m_DevMode ? ConvertUnitValue(0, m_Unit, m_DevMode->paperWidth / 254.0) : 0.0;
}

double CThermalLabelPS::PaperLengthInUnit() const {
  return m_DevMode ? ConvertUnitValue(0, m_Unit, m_DevMode->paperLength / 254.0) : 0.0;
}

// Entering converts the template from inches to m_Unit and OnKillActive converts it back. The two
// must stay paired: a second entry without the way back would scale the lengths twice, 4 inches to
// 101.6 mm and then again.
void CThermalLabelPS::OnSetActive() {
  static constexpr uint32_t kUnitNames[] = {202, 203, 204};
  m_unitName = m_Unit >= 0 && m_Unit <= 2 ? LoadProgramString(kUnitNames[m_Unit]) : std::string();
  if (!m_DevMode || !m_Template) return;
  *m_Template = ConvertStockTemplateUnits(*m_Template, 0, m_Unit);
  // Read after the conversion, so the edits start in m_Unit.
  m_labelWidth = m_Template->PaperWidth;
  m_labelHeight = m_Template->PaperHeight;
  m_rows = m_Template->NumberOfRows;
  m_columns = m_Template->NumberOfColumns;
  m_pageWidthText = LengthText(PaperWidthInUnit(), m_Unit);
  m_pageHeightText = LengthText(PaperLengthInUnit(), m_Unit);
  ShowMargins();
}

// Reads the margins that UpdateTemplate computes, so handlers call it after that.
void CThermalLabelPS::ShowMargins() {
  if (!m_Template) return;
  m_leftMarginText = LengthText(m_Template->LeftMarginSpacing, m_Unit, true);
  m_topMarginText = LengthText(m_Template->TopMarginSpacing, m_Unit);
}

namespace {

// The size rule of one direction: the size kept within the paper and above 0.1, and how many fit.
void LimitSize(double paper, double& value, int32_t& position, int32_t& maximum) {
  // The paper limit comes before the minimum, so even a paper size of 0, as without settings,
  // leaves 0.1 and the division below never meets zero. The 0.1 is in the page's unit, whichever
  // that is.
  if (value > paper) value = paper;
  if (value < 0.1) value = 0.1;
  // Truncation counts whole labels: 4 / 1.5 is 2.67, so two fit. The current count is lowered to
  // that if needed but never raised.
  int32_t k = int32_t(paper / value);
  if (k < 1) k = 1;
  maximum = k;
  if (position > k) position = k;
}

}  // namespace

void CThermalLabelPS::OnKillFocusLabelWidth() {
  LimitSize(PaperWidthInUnit(), m_labelWidth, m_columns, m_columnsMax);
  UpdateTemplate();
  ShowMargins();
  m_repaint = true;
}

void CThermalLabelPS::OnKillFocusLabelHeight() {
  LimitSize(PaperLengthInUnit(), m_labelHeight, m_rows, m_rowsMax);
  UpdateTemplate();
  ShowMargins();
  m_repaint = true;
}

void CThermalLabelPS::OnChangeColumns(int32_t columns) {
  // std::clamp needs a maximum of at least 1, which OnInitDialog and LimitSize both guarantee.
  m_columns = std::clamp(columns, 1, m_columnsMax);
  UpdateTemplate();
  ShowMargins();
  m_repaint = true;
}

void CThermalLabelPS::OnChangeRows(int32_t rows) {
  m_rows = std::clamp(rows, 1, m_rowsMax);
  UpdateTemplate();
  ShowMargins();
  m_repaint = true;
}

void CThermalLabelPS::UpdateTemplate() {
  if (!m_Template) return;
  CLabelStockTemplate& t = *m_Template;
  t.ShapeWidth = float(m_labelWidth);
  t.ShapeHeight = float(m_labelHeight);
  t.NumberOfColumns = m_columns;
  t.NumberOfRows = m_rows;
  // Margins and gaps are zeroed before measuring, so the extent covers the labels alone and a
  // margin from the previous call does not count.
  t.LeftMarginSpacing = t.TopMarginSpacing = 0.0f;
  t.ColumnSpacing = t.RowSpacing = 0.0f;
  t.ShiftX = t.ShiftY = 0.0f;
  double width = 0, height = 0;
  CLabelStockTemplate::GetLayoutExtent(t, width, height);
  const double dx = PaperWidthInUnit() - width;
  const double dy = PaperLengthInUnit() - height;
  // What the labels leave free is split evenly, but only above 0.2 of the current unit. Two labels
  // of 1.5 on a width of 4 leave 1, so the margin is 0.5; two of 1.906 leave 0.188 and start at
  // the edge.
  t.LeftMarginSpacing = dx > 0.2 ? float(dx / 2) : 0.0f;
  t.TopMarginSpacing = dy > 0.2 ? float(dy / 2) : 0.0f;
}

void CThermalLabelPS::OnKillActive() {
  // Must precede the conversion, because the edits and paper sizes it works from are in m_Unit.
  UpdateTemplate();
  if (m_Template) *m_Template = ConvertStockTemplateUnits(*m_Template, m_Unit, 0);
}

void CThermalLabelPS::OnWizardFinish() { UpdateTemplate(); }

// ---- save page

void CThermalSavePS::OnInitDialog() {
  // Showing the page again must not overwrite a name the user has typed.
  if (m_initialised) return;
  m_initialised = true;
  m_saveChecked = false;
  if (!m_DevMode || !m_Template) return;
  // Expects the template in inches, as the label page's OnKillActive leaves it.
  const double w = ConvertUnitValue(0, m_Unit, m_Template->ShapeWidth);
  const double h = ConvertUnitValue(0, m_Unit, m_Template->ShapeHeight);
  // Each of these strings must take the device name, then width and height as doubles, in that
  // order.
  const std::string format = LoadProgramString(m_Unit == 0 ? 673 : m_Unit == 1 ? 674 : 675);
  // The first call only measures. The buffer gets one extra byte for the terminating zero, which
  // the resize drops again; a formatting error gives a negative n and so an empty name.
  const int n = std::snprintf(nullptr, 0, format.c_str(), m_DevMode->deviceName.c_str(), w, h);
  std::string text(size_t(std::max(n, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), m_DevMode->deviceName.c_str(), w, h);
  text.resize(size_t(std::max(n, 0)));
  m_nameText = text;
}

bool CThermalSavePS::StockNameExists(const std::string& name) {
  CStockDatabase* holder = GetCurrentStockDatabase();
  // Without a current database no name counts as taken, and saving goes on without a question.
  if (!holder) return false;
  holder->SetActiveDatabase(CStockDatabase::kUser);
  CStockRecord stock;
  stock.SetStockName(name);
  CStockListQuery query(3, &stock);
  query.Run();
  const bool exists = query.GetStocks().GetSize() > 0;
  // The catalogue is active afterwards whichever database was active on entry; callers must not
  // count on the user database staying selected.
  holder->SetActiveDatabase(CStockDatabase::kCatalogue);
  return exists;
}

bool CThermalSavePS::OnWizardFinish() {
  m_SaveTemplate = m_saveChecked ? 1 : 0;
  m_TemplateName = Trim(m_nameText);
  // When nothing is to be saved, an empty or existing name does not hold the wizard back.
  if (!m_SaveTemplate) return true;
  if (m_TemplateName.empty()) {
    ShowUserMessage("Template Name Cannot Be Empty", "Save Template", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (StockNameExists(m_TemplateName)) {
    if (ShowUserMessage("Another template with the same name already exists. Do you wish to Overwrite ?", "Overwrite",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    m_Overwrite = 1;
  }
  return true;
}

// ---- the calling sequence

bool RunThermalPrinterWizard(int32_t unit, const WizardApplicationPrinter& application, ThermalWizardResult* result) {
  {
    // This list serves only the count and is gone before the printer page builds its own.
    CPrinterList printers;
    if (printers.GetCount() == 0) {
      ShowUserMessage("No Printer Detected !", "Note", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  CThermalWizSheet sheet;
  sheet.m_caption = LoadProgramString(471);
  CThermalWizPrinterPS printerPage;
  CThermalLabelPS labelPage;
  CThermalSavePS savePage;
  PrinterSettings devMode = application.defaultDevMode ? application.defaultDevMode() : PrinterSettings();
  CLabelStockTemplate stock;
  // The pages keep plain pointers to locals of this function, so neither they nor the sheet may be
  // used after it returns.
  printerPage.m_DevMode = &devMode;
  printerPage.m_Template = &stock;
  printerPage.m_application = &application;
  labelPage.m_DevMode = &devMode;
  labelPage.m_Template = &stock;
  labelPage.m_Unit = unit;
  savePage.m_DevMode = &devMode;
  savePage.m_Template = &stock;
  savePage.m_Unit = unit;
  sheet.m_printerPage = &printerPage;
  sheet.m_labelPage = &labelPage;
  sheet.m_savePage = &savePage;
  // A cancelled wizard leaves the caller's result untouched.
  if (!RunDialog(sheet)) return false;
  if (result) {
    result->stock = stock;
    result->saveTemplate = savePage.m_SaveTemplate;
    result->overwrite = savePage.m_Overwrite;
    result->templateName = savePage.m_TemplateName;
    result->printerName = printerPage.m_PrinterName;
  }
  return true;
}

}  // namespace zt
