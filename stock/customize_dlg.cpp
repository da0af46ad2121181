/*
 * Runs the dialog in which a label stock's sheet, label shape and background are edited. It works
 * on two copies, both in the unit m_Unit while the dialog is open: the controls are filled from
 * m_SourceTemplate, while the handlers write to m_ResultTemplate, which the preview draws.
 * SetTemplate has to come before DoModal, because OnInitDialog fills the controls from the source.
 * A changed box then goes through UpdatePreview into the result; a new unit or a copied stock
 * replaces both copies and refills the controls. OnOkClicked checks the result in inches and
 * closes the dialog only if no check refuses it.
 */
#include "stock/customize_dlg.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "model/label_file.h"
#include "platform/core/fixed_text.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "stock/customize_fields.h"
#include "stock/data_from_dlg.h"
#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_database.h"
#include "stock/stock_preview.h"

namespace zt {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Stands for a stock without a background colour; ShowBackground shows kWhite in its place.
constexpr uint32_t kNoColour = 0xFFFFFFFF;

void CopyImagePath(CLabelStockTemplate& stock, const std::string& path) { stock.SetBackgroundImageText(path); }

std::string ImagePath(const CLabelStockTemplate& stock) { return stock.GetBackgroundImageText(); }

// The label file's field for the path holds it in a fixed number of bytes.
std::string ImagePathDoesNotFit(const std::string& path) {
  // An empty string means that the path fits. Callers test for that, so the sentence is built only
  // when there is a reason to put into it.
  const std::string why = FixedText(path).DoesNotFit(CLabelStockTemplate::kTextFieldSize);
  return why.empty() ? why : "The picture's path \"" + path + "\" cannot be kept with the label stock: " + why + ".";
}

// Controls of each page group, and those of the Label page kept hidden.
const std::vector<int32_t> kPageSizeControls{1024, 1025, 1026, 1027, 1028, 1029, 1030, 1045, 1046,
                                             1047, 1048, 1049, 1050, 1051, 1564, 1565, 1566, 1567};
// 1030 and 1051 are also in kPageSizeControls, so hiding the page size group hides these two of
// the Label page as well.
const std::vector<int32_t> kLabelControls{1037, 1031, 1032, 1033, 1034, 1040, 1041, 1042,
                                          1043, 1044, 1558, 1559, 1560, 1561, 1030, 1051};
const std::vector<int32_t> kLabelHiddenControls{1035, 1036, 1039, 1038, 1562, 1563};
const std::vector<int32_t> kBackgroundControls{1436, 1437, 1438, 1433, 1432, 1434, 1439};
const std::vector<int32_t> kRegionControls{1079, 1068, 1075, 1076, 1067, 1073, 1065, 1064, 1078, 1398, 1399,
                                           1055, 1449, 1063, 1072, 1074, 1062, 1061, 1059, 1060, 1077};

void Message(const char* text) { ShowUserMessage(text, "Page Setup", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

// Unit 0 is inches, and so is whatever else is neither 1 nor 2.
const char* UnitCaption(int32_t unit) { return unit == 1 ? "mm" : unit == 2 ? "cm" : "Inches"; }

// Takes the stock in inches and converts it to m_Unit, so m_Unit must be set before the call. With
// m_Unit at 1, a label 2 inches wide is held as 50.8 in both copies.
int32_t CCustomizeDlg::SetTemplate(const CLabelStockTemplate& inches, const std::string& productName,
                                   int32_t /*connection*/, const std::string& comments) {
  m_InitialProductName = productName;
  m_InitialComments = comments;
  m_SourceTemplate = ConvertStockTemplateUnits(inches, 0, m_Unit);
  m_ResultTemplate = ConvertStockTemplateUnits(inches, 0, m_Unit);
  return 0;
}

int32_t CCustomizeDlg::DoModal() { return RunDialog(*this) ? IDOK : IDCANCEL; }

bool CCustomizeDlg::OnInitDialog() {
  if (!m_controls) return false;
  IStockDialogControls& c = *m_controls;
  // While this is set OnUnitsChanged returns at once, so selecting the unit below cannot convert
  // the templates a second time.
  m_Initialising = 1;
  c.SetItems(kShape, {"RECTANGLE", "ELLIPSE"});
  c.SetItems(kRegionShape, {"RECTANGLE", "ELLIPSE"});
  c.SetItems(kRegionKind, {"REGION", "CUTOUT"});
  c.SetItems(kOrientation, {"PORTRAIT", "LANDSCAPE"});
  c.SetItems(kAddChoice, {kAddChoices[0], kAddChoices[1]});
  c.SetItems(kUnits, {"Inches", "Millimeters", "Centimeters"});
  c.SetItems(kBackgroundKind, {"None", "Color", "Image"});
  c.SetSelection(kUnits, m_Unit);
  c.SetItems(kTabs, {"Label", "Label Background", "Regions"});
  m_CurrentPage = kPageSizePage;
  c.SetSelection(kTabs, 0);

  UpgradeRegionOperations(m_SourceTemplate);
  WriteUnitCaptions();
  FillLabelControls();

  c.SetText(kProductName, m_InitialProductName);
  c.SetSelection(kAddChoice, 0);
  c.Enable(kComments, false);
  c.SetText(kComments, m_InitialComments);
  ShowRegionControls();

  if (m_ReadOnlyName) c.Enable(kProductName, false), c.Enable(kComments, false);
  c.Show(kAddChoice, !m_ManagerMode);
  c.Show(kCopyDataFrom, m_ManagerMode != 0);

  ShowBackground();
  if (HidesPageSizeGroup()) ShowPage(kPageSizePage, false);
  ShowPage(kBackgroundPage, false);
  ShowPage(kRegionsPage, false);
  // Shown last, so that 1030 and 1051 reappear after the page size group was hidden.
  ShowPage(kLabelPage, true);
  m_CurrentPage = kLabelPage;
  m_Initialising = 0;
  return true;
}

void CCustomizeDlg::WriteUnitCaptions() {
  for (int32_t id : {1564, 1565, 1558, 1559, 1566, 1567, 1562, 1563, 1560, 1561})
    m_controls->SetText(id, UnitCaption(m_Unit));
}

// Fills all the boxes that UpdatePreview reads and calls it only at the end. An earlier call would
// mix values of the new stock with what the boxes held before.
void CCustomizeDlg::FillLabelControls() {
  IStockDialogControls& c = *m_controls;
  const CLabelStockTemplate& s = m_SourceTemplate;
  // 'C' is listed as a rectangle too, so UpdatePreview, reading the list back, stores 'R' for it.
  if (s.ShapeType == 'R' || s.ShapeType == 'C') {
    c.SetSelection(kShape, 0);
    c.Enable(kCornerWidth, true), c.Enable(kCornerHeight, true);
  } else if (s.ShapeType == 'E') {
    c.SetSelection(kShape, 1);
    c.Enable(kCornerWidth, false), c.Enable(kCornerHeight, false);
  }
  c.SetSelection(kOrientation, s.PaperOrientation == 'L' ? 1 : 0);
  const std::pair<int32_t, double> lengths[] = {{kPageWidth, s.PaperWidth},         {kPageHeight, s.PaperHeight},
                                                {kLabelWidth, s.ShapeWidth},        {kLabelHeight, s.ShapeHeight},
                                                {kLeftMargin, s.LeftMarginSpacing}, {kTopMargin, s.TopMarginSpacing},
                                                {kCornerWidth, s.CornerWidth},      {kCornerHeight, s.CornerHeight},
                                                {kColumnGap, s.ColumnSpacing},      {kRowGap, s.RowSpacing}};
  for (auto [id, value] : lengths) c.SetText(id, FormatLength(value));
  c.SetText(kRows, FormatCount(s.NumberOfRows));
  c.SetText(kColumns, FormatCount(s.NumberOfColumns));
  // Each write counts as a change of its box.
  UpdatePreview();
}

void CCustomizeDlg::ShowPage(int32_t page, bool show) {
  IStockDialogControls& c = *m_controls;
  switch (page) {
    case kPageSizePage:
      for (int32_t id : kPageSizeControls) c.Show(id, show);
      break;
    case kLabelPage:
      for (int32_t id : kLabelControls) c.Show(id, show);
      // The spacing between labels belongs to the sheet: shown only where the page size is.
      for (int32_t id : kLabelHiddenControls) c.Show(id, show && !HidesPageSizeGroup());
      break;
    case kBackgroundPage:
      for (int32_t id : kBackgroundControls) c.Show(id, show);
      c.Show(kImagePathNote, show && m_ShowImagePathNote);
      if (show) EnableBackgroundControls(c.GetSelection(kBackgroundKind));
      break;
    case kRegionsPage:
      for (int32_t id : kRegionControls) c.Show(id, show);
      break;
    default:
      break;
  }
}

void CCustomizeDlg::OnTabChanged() {
  // The page size group has no tab, and tab 0 is page 2. The page constants must therefore keep
  // the order in which OnInitDialog lists the tabs.
  const int32_t page = m_controls->GetSelection(kTabs) + 2;
  if (page == m_CurrentPage || page < kLabelPage || page > kRegionsPage) return;
  ShowPage(m_CurrentPage, false);
  ShowPage(page, true);
  m_CurrentPage = page;
}

// The kinds are the positions in the list: 0 none, 1 colour, 2 image. With nothing selected, -1,
// all three controls are disabled.
void CCustomizeDlg::EnableBackgroundControls(int32_t kind) {
  IStockDialogControls& c = *m_controls;
  c.Enable(kColour, kind == 1);
  c.Enable(kImagePath, kind == 2);
  c.Enable(kBrowseImage, kind == 2);
}

void CCustomizeDlg::ShowBackground() {
  IStockDialogControls& c = *m_controls;
  const CLabelStockTemplate& s = m_SourceTemplate;
  const uint32_t colour = s.BackgroundColor == kNoColour ? kWhite : s.BackgroundColor;
  EnableBackgroundControls(s.HasBackground);
  c.SetSelection(kBackgroundKind, s.HasBackground);
  c.SetColour(kColour, colour);
  c.SetText(kImagePath, ImagePath(s));
  // Called directly, so the result takes its path from the box and m_BackgroundChanged is already
  // 1 once the dialog has opened. OnOkClicked thus checks an image background even if the user
  // left it alone.
  OnImagePathChanged();
}

void CCustomizeDlg::OnBackgroundKindChanged() {
  const int32_t kind = m_controls->GetSelection(kBackgroundKind);
  EnableBackgroundControls(kind);
  // With no selection the result keeps the kind it had.
  if (kind >= 0) m_ResultTemplate.HasBackground = kind;
}

void CCustomizeDlg::OnImagePathChanged() {
  CopyImagePath(m_ResultTemplate, m_controls->GetText(kImagePath));
  m_BackgroundChanged = 1;
}

// Runs both checks before anything is stored, so a refused picture leaves the result and the path
// box as they were. Without an m_checkPicture only the length of the path is checked.
void CCustomizeDlg::OnImageBrowsed(const std::string& path) {
  if (const std::string why = ImagePathDoesNotFit(path); !why.empty()) {
    ShowUserMessage(why + " Choose a picture whose path is shorter.", "Zentagra", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A picture the label could not hold is refused where it is chosen; the previous choice stays.
  if (m_checkPicture)
    if (const std::string why = m_checkPicture(path); !why.empty()) {
      Message(why.c_str());
      return;
    }
  CopyImagePath(m_ResultTemplate, path);
  m_controls->SetText(kImagePath, path);
  m_BackgroundChanged = 1;
}

void CCustomizeDlg::OnLabelChanged() { UpdatePreview(); }

void CCustomizeDlg::OnShapeChanged() {
  UpdatePreview();
  // No selection counts as a rectangle, the same rule by which UpdatePreview picks 'R'.
  const bool rectangle = m_controls->GetSelection(kShape) != 1;
  m_controls->Enable(kCornerWidth, rectangle);
  m_controls->Enable(kCornerHeight, rectangle);
}

// Reads the shape, the orientation, the lengths and the counts from the controls again, whichever
// of them changed. Background and regions are not touched here; the background has handlers of its
// own.
void CCustomizeDlg::UpdatePreview() {
  IStockDialogControls& c = *m_controls;
  CLabelStockTemplate& r = m_ResultTemplate;
  r.ShapeType = c.GetSelection(kShape) == 1 ? 'E' : 'R';
  r.PaperOrientation = c.GetSelection(kOrientation) == 1 ? 'L' : 'P';
  auto length = [&](int32_t id) { return float(ParseLength(c.GetText(id))); };
  r.PaperWidth = length(kPageWidth), r.PaperHeight = length(kPageHeight);
  r.ShapeWidth = length(kLabelWidth), r.ShapeHeight = length(kLabelHeight);
  r.LeftMarginSpacing = length(kLeftMargin), r.TopMarginSpacing = length(kTopMargin);
  r.CornerWidth = length(kCornerWidth), r.CornerHeight = length(kCornerHeight);
  r.ColumnSpacing = length(kColumnGap), r.RowSpacing = length(kRowGap);
  r.NumberOfRows = ParseCount(c.GetText(kRows));
  r.NumberOfColumns = ParseCount(c.GetText(kColumns));
  // Has to follow the reads, since it overrides them: the page becomes exactly one label. A label
  // of 4 by 6 gives a page of 4 by 6 with one row, one column and no margins or gaps, whatever the
  // boxes say.
  if (ForcesOneLabelPage()) {
    r.LeftMarginSpacing = r.TopMarginSpacing = r.ColumnSpacing = r.RowSpacing = 0.0f;
    r.PaperWidth = r.ShapeWidth, r.PaperHeight = r.ShapeHeight;
    r.NumberOfRows = r.NumberOfColumns = 1;
  }
  // Suppressing the preview skips only the drawing; the result is up to date either way.
  if (!m_SuppressPreview) c.RedrawPreview();
}

void CCustomizeDlg::DrawPreview(Graphics& graphics, LabelRect frame) const {
  DrawStockTemplatePreview(graphics, m_ResultTemplate, frame, 16.0, 0, kPreviewFace, m_Unit);
}

// Works on local copies in inches and replaces the members only after the last check. A refusal
// therefore returns with both templates still in m_Unit, and the user can go on editing.
bool CCustomizeDlg::OnOkClicked() {
  IStockDialogControls& c = *m_controls;
  CLabelStockTemplate source = ConvertStockTemplateUnits(m_SourceTemplate, m_Unit, 0);
  CLabelStockTemplate result = ConvertStockTemplateUnits(m_ResultTemplate, m_Unit, 0);
  // The colour is taken from its control only here; until then the result keeps the colour it
  // started with.
  result.BackgroundColor = c.GetColour(kColour);

  if (CLabelStockTemplate::ExceedsPage(result, result.PaperWidth, result.PaperHeight)) {
    Message(
        "The page dimension is too small to accomodate the labels. Adjust the label size or reduce the number of "
        "rows and columns so that all labels fit into the page.");
    return false;
  }
  // The limits are in inches whatever unit is shown: 0.1 is 2.54 mm, so a label 2 mm wide, about
  // 0.079 inches, is refused.
  const std::pair<bool, const char*> checks[] = {
      {result.NumberOfColumns <= 0, "The number of columns cannot be 0."},
      {result.NumberOfRows <= 0, "The number of rows cannot be 0."},
      {result.PaperWidth <= 0.1, "The page width is too small."},
      {result.PaperHeight <= 0.1, "The page height is too small."},
      {result.ShapeWidth <= 0.1, "The label width is too small."},
      {result.ShapeHeight <= 0.1, "The label height is too small."},
  };
  // The first failed check in the order of the table is the only one reported.
  for (auto [failed, text] : checks)
    if (failed) {
      Message(text);
      return false;
    }
  // A typed path is checked as a browsed one is: as typed, before the stock's field cut it to its letters.
  if (result.HasBackground == 2)
    if (const std::string why = ImagePathDoesNotFit(c.GetText(kImagePath)); !why.empty()) {
      Message(why.c_str());
      return false;
    }
  if (m_checkPicture && m_BackgroundChanged && result.HasBackground == 2)
    if (const std::string why = m_checkPicture(ImagePath(result)); !why.empty()) {
      Message(why.c_str());
      return false;
    }

  // A list without a selection gives -1, which counts as not adding.
  m_AddToUserTemplates = std::max(c.GetSelection(kAddChoice), 0);
  m_ProductName = c.GetText(kProductName);
  m_ProductComments = c.GetText(kComments);
  // The name is looked up only if the stock is to be added or m_CheckExistingName asks for it. Any
  // answer but Yes leaves the dialog open; the name and comments stored above are then simply read
  // again at the next OK.
  if ((m_AddToUserTemplates || m_CheckExistingName) && StockNameExists(m_ProductName)) {
    if (ShowUserMessage("This product already exists in the user defined templates. Overwrite ?", "Overwrite",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    m_OverwriteConfirmed = 1;
  }
  // From here on both templates are in inches although m_Unit is unchanged, so they must not be
  // converted from m_Unit again.
  m_SourceTemplate = source;
  m_ResultTemplate = result;
  c.EndDialog(IDOK);
  return true;
}

bool CCustomizeDlg::StockNameExists(const std::string& name) {
  CStockDatabase* holder = GetCurrentStockDatabase();
  if (!holder) return false;
  // The query runs against the active database, so the user's one is selected first. The catalogue
  // is made active afterwards whatever was active before; an early return added in between would
  // leave the user's database selected.
  holder->SetActiveDatabase(CStockDatabase::kUser);
  CStockRecord stock;
  stock.SetStockName(name);
  CStockListQuery query(3, &stock);
  query.Run();
  holder->SetActiveDatabase(CStockDatabase::kCatalogue);
  return query.GetStocks().GetSize() > 0;
}

void CCustomizeDlg::OnUnitsChanged() {
  if (m_Initialising) return;
  IStockDialogControls& c = *m_controls;
  const int32_t unit = c.GetSelection(kUnits);
  if (unit < 0 || unit > 2) return;
  // Converts the result, not the source, so that edits made so far survive the change. It needs
  // the old m_Unit, which is why that is replaced only afterwards: 2 inches become 50.8 when the
  // unit goes from 0 to 1.
  m_ResultTemplate = ConvertStockTemplateUnits(m_ResultTemplate, m_Unit, unit);
  m_SourceTemplate = m_ResultTemplate;
  m_Unit = unit;
  WriteUnitCaptions();
  FillLabelControls();
  c.SetSelection(kAddChoice, 0);
  ShowRegionControls();
  c.RedrawPreview();
}

void CCustomizeDlg::OnAddChoiceChanged() {
  const bool add = m_controls->GetSelection(kAddChoice) == 1;
  m_controls->Enable(kComments, add);
  // Comes after Enable, because a disabled control cannot take the focus.
  if (add) m_controls->SetFocus(kComments);
}

void CCustomizeDlg::OnCopyDataFrom() {
  CDataFromDlg from;
  from.m_Unit = m_Unit;
  // Cancelling the inner dialog leaves both templates and all controls untouched.
  if (from.DoModal() != IDOK) return;
  m_SourceTemplate = ConvertStockTemplateUnits(from.m_Result, 0, m_Unit);
  // Copied before the region letters of the source are upgraded; in the other order the result
  // would take over the upgraded ones.
  m_ResultTemplate = m_SourceTemplate;
  // Listed and drawn by the current letters, as when the dialog opened; the result keeps the stock's own.
  UpgradeRegionOperations(m_SourceTemplate);
  FillLabelControls();
  m_controls->SetSelection(kAddChoice, 0);
  ShowBackground();
  // The button can be used from other pages too, so the three captions are shown only if the
  // background page is the current one.
  const bool background = m_CurrentPage == kBackgroundPage;
  for (int32_t id : {kBackgroundCaption, kColourCaption, kImageCaption}) m_controls->Show(id, background);
  ShowRegionControls();
  m_controls->RedrawPreview();
}

}  // namespace zt
