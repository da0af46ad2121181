/*
 * Wires the design view's menu commands to their handlers, takes the view through creation, sizing
 * and teardown, and records what the printer's driver can do. The constructor binds command ids to
 * lambdas that call the view's methods or run a dialog and write its result into the label. These
 * reach the label through GetLabelDoc and State, and State needs an attached document, so code
 * that may run without one tests GetLabelDoc first. OnInitialUpdate runs OnCreate itself when no
 * window did, then fills fonts, tool, layout and bars. QueryPrinterDriver stores one decoded
 * answer that other methods of the view read later.
 */
#include "view/label_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/password_protection.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/system_version.h"
#include "platform/core/user_messages.h"
#include "platform/printing/pass_through_block.h"
#include "print/file_print_command.h"
#include "print/margins.h"
#include "print/page_setup.h"
#include "print/print_options_command.h"
#include "print/print_preview.h"
#include "render/label_background.h"
#include "resources/command_ids.h"
#include "view/design_colours.h"
#include "view/bar_item_interface.h"
#include "view/design_view_environment.h"

namespace zt {

CLabelView::CLabelView() {
  // Every new design view starts the program's current colours at black lines on white fill.
  CurrentDesignColours() = DesignColours{};
  OnCommand(ID_FILE_PASSWORD_PROTECTION, [this] { OnFilePasswordProtection(); });
  OnCommand(ID_FILE_SETUP_DATABASE_CONNECTION, [this] { OnSetupDatabaseConnection(); });
  OnUpdateCommand(ID_FILE_SETUP_DATABASE_CONNECTION, [](CCmdUI& ui) { ui.Enable(true); });
  // Only a failed result is reported here; any other outcome of RunFilePrint ends without a
  // message from this handler.
  OnCommand(ID_FILE_PRINT, [this] {
    if (RunFilePrint(*this) == FilePrintResult::failed)
      ShowMessage(LastJobError().empty() ? "Nothing was printed." : LastJobError(), "Print",
                  MB_OK | MB_ICONEXCLAMATION);
  });
  OnCommand(ID_PRINT_OPTIONS, [this] { RunPrintOptions(*this); });
  OnCommand(ID_LABEL_PAGE_SETUP, [this] {
    LabelState& s = State();
    CPageSetupDlg dlg;
    dlg.m_Unit = s.measureUnit;
    dlg.SetTemplate(s.stock, "", 0, s.stock.GetCommentsText());
    dlg.m_checkPicture = [this](const std::string& path) { return BackgroundPictureDoesNotFit(State(), path); };
    // The handler writes to the label only past this line, so a cancelled dialog stores none of
    // its choices.
    if (!RunDialog(dlg)) return;
    s.stock = dlg.m_ResultTemplate;
    SetUnits(dlg.m_Unit);
    s.backgroundReload = dlg.m_BackgroundChanged;
    // A reason given here is only shown: the new stock and units stay, and the layout below still
    // follows them.
    if (const std::string why = SettleLabelBackground(s); !why.empty())
      ShowMessage(why, "Page Setup", MB_OK | MB_ICONEXCLAMATION);
    ApplyLabelStock();
    // The old status note goes before the objects are judged again; the other way round, a new
    // note would be wiped at once.
    ClearLandingNote();
    TellObjectsOffLabel();
  });
  OnCommand(ID_PAGE_MARGINS, [this] {
    if (RunMargins(State())) Invalidate();
  });
  RegisterUndoCommands();
  RegisterEditCommands();
  RegisterArrangeCommands();
  RegisterPropertiesCommands();
  RegisterToolCommands();
  RegisterInsertImageCommands();
  RegisterCreationCommands();
  RegisterPromptCommands();
  RegisterNativeViewCommands();
  RegisterNativePrintCommands();
  RegisterStockCommands();
  RegisterPrintSetupCommands();
  RegisterExportCommands();
  RegisterPreviewCommands();
  m_dottedPen.SetDashStyle(DashStyle::Dot);

  // The inner lambdas copy mode, because fit's parameter is gone by the time a command runs. The
  // menu item is checked when either the stored menu choice or the zoom mode matches, and
  // unchecked without a document.
  auto fit = [this](int32_t mode) {
    OnCommand(mode == zoomFitWidth ? ID_VIEW_FITWIDTH : ID_VIEW_FITHEIGHT, [this, mode] { SetZoomMode(mode); });
    OnUpdateCommand(mode == zoomFitWidth ? ID_VIEW_FITWIDTH : ID_VIEW_FITHEIGHT, [this, mode](CCmdUI& ui) {
      const LabelState* s = GetLabelDoc() ? &State() : nullptr;
      ui.SetCheck(s && (s->zoomMenuChoice == mode || s->zoomMode == mode) ? 1 : 0);
    });
  };
  fit(zoomFitWidth);
  fit(zoomFitHeight);
  static constexpr struct {
    uint32_t id;
    int32_t percent;
  } kZooms[] = {{ID_VIEW_ZOOM50, 50},   {ID_VIEW_ZOOM75, 75},   {ID_VIEW_ZOOM100, 100}, {ID_VIEW_ZOOM125, 125},
                {ID_VIEW_ZOOM150, 150}, {ID_VIEW_ZOOM200, 200}, {ID_VIEW_ZOOM250, 250}, {ID_VIEW_ZOOM300, 300},
                {ID_VIEW_ZOOM350, 350}, {ID_VIEW_ZOOM400, 400}, {ID_VIEW_ZOOM25, 25}};
  for (const auto& z : kZooms) OnCommand(z.id, [this, p = z.percent] { SetZoom(p); });
  OnCommand(ID_VIEW_ZOOMIN, [this] { StepZoom(true); });
  OnCommand(ID_VIEW_ZOOMOUT, [this] { StepZoom(false); });
  // The position in this table is the measureUnit value: 0 inches, 1 millimetres, 2 centimetres.
  // Reordering it would change what each command stores.
  static constexpr uint32_t kUnits[] = {ID_VIEW_UNITS_INCHES, ID_VIEW_UNITS_MILLIMETERS, ID_VIEW_UNITS_CENTIMETERS};
  for (int32_t unit = 0; unit < 3; ++unit) {
    OnCommand(kUnits[unit], [this, unit] { SetUnits(unit); });
    OnUpdateCommand(kUnits[unit],
                    [this, unit](CCmdUI& ui) { ui.SetCheck(GetLabelDoc() && State().measureUnit == unit ? 1 : 0); });
  }
}

// Whoever copied the shared pointer keeps the flag alive after the view and can read false from
// it.
CLabelView::~CLabelView() { *m_alive = false; }

int CLabelView::OnCreate() {
  const int major = GetWindowsMajorVersion();
  m_oldWindows = major <= 4 ? 1 : 0;
  m_windows98 = 0;
  m_outlinePen = Pen(Color(0x40, 0x40, 0x40), 3.0f);
  m_dottedPen = Pen(Color::Black(), 1.0f);
  // The assignment above replaced the whole pen, and with it the dotted style set in the
  // constructor, so the style is set again.
  m_dottedPen.SetDashStyle(DashStyle::Dot);
  if (GetLabelDoc()) SetLabelSizeFromStock(State().stock);
  m_created = true;
  return 0;
}

void CLabelView::OnInitialUpdate() {
  if (!m_created) OnCreate();
  if (!m_hiddenRichEdit) m_hiddenRichEdit = std::make_unique<RichTextBuffer>();
  FillFontNames();
  // The mouse starts with the selection tool, whatever tool the label file stored.
  if (GetLabelDoc()) SelectTool(toolSelect, 0);
  RecalcLayout();
  UpdateBarsFromSelection();
  CView::OnInitialUpdate();
}

void CLabelView::OnSize(int32_t widthPx, int32_t heightPx) {
  m_clientWidth = widthPx;
  m_clientHeight = heightPx;
  RecalcLayout();
}

void CLabelView::OnDestroy() {
  OnEndPrintPreview();
  DropLabelClipRegion();
  m_export = ImageExport{};
  m_zoomSteps.clear();
}

void CLabelView::PostNcDestroy() {
  if (!m_environment || m_environment->PrintingFromCommandLine()) return;
  // With a count of 2 the bars stay as they are; with 1 they are disabled. The two kind lists
  // below together cover 0 to 9 once each.
  if (m_environment->OpenDocumentCount() >= 2) return;
  // The last label is closing: nothing is left for the bars to format.
  if (CBarItemInterface* font = m_environment->FontBar())
    for (int32_t kind : {0, 1, 6, 8, 7}) font->EnableItem(kind, false);
  if (CBarItemInterface* prop = m_environment->PropertyBar())
    for (int32_t kind : {2, 3, 4, 5, 9}) prop->EnableItem(kind, false);
}

namespace {

// Searches depth first and stops at the first image, so one nested inside groups is found too.
// Null entries are skipped.
bool HoldsImage(const std::vector<std::unique_ptr<CLabelObject>>& objects) {
  for (const auto& o : objects)
    if (o && (o->kind == kindImage || HoldsImage(o->children))) return true;
  return false;
}

}  // namespace

// The object limit counts top-level entries only: a group of twenty shapes is one object here,
// while HoldsImage looks inside it.
void CLabelView::OnTimer() {
  if (!GetLabelDoc()) return;
  const LabelState& s = State();
  if (s.objectUnderMouse == -1 || (m_environment && m_environment->IntegrationMode())) return;
  // Small labels only: repainting images or many objects on every tick would make the view crawl.
  if (s.objects.size() <= 3 && !HoldsImage(s.objects)) Invalidate();
}

// Null when the view has no document or one of another class.
CLabelDoc* CLabelView::GetLabelDoc() const { return dynamic_cast<CLabelDoc*>(GetDocument()); }

LabelState& CLabelView::State() const { return GetLabelDoc()->m_state; }

void CLabelView::MarkLabelModified() {
  if (CLabelDoc* doc = GetLabelDoc()) doc->MarkChangedBeyondUndo();
}

void CLabelView::OnFilePasswordProtection() {
  CLabelDoc* doc = GetLabelDoc();
  if (!doc) return;
  LabelPasswords& passwords = doc->m_state.passwords;
  // The dialog edits the label's passwords in place, so a copy is needed to compare with. The
  // dialog's result is not read: any difference marks the document.
  const LabelPasswords before = passwords;
  CPasswordAdmin admin(passwords);
  RunDialog(admin);
  // Changed users must reach the file: without the mark, closing the label would drop them unasked.
  if (passwords != before) doc->MarkChangedBeyondUndo();
}

void CLabelView::SendPrinterEscape(int32_t function, EscapeSink* printer, int32_t argument, EscapeAnswerBytes answer) {
  // Cleared before the printer test, so that a caller without a printer reads zeros and not old
  // bytes.
  std::fill(answer.begin(), answer.end(), uint8_t{0});
  if (!printer) return;
  printer->Query(MakeQueryBlock(function, argument).Bytes(), answer);
}

uint32_t CLabelView::QueryPrinterDriver(EscapeSink* printer) {
  if (!printer) return 0;
  if (GetWindowsMajorVersion() <= 4) {
    m_driverCaps = {};
    m_nativeAvailable = 0;
    m_graphicsAvailable = 0;
    return 0;
  }
  std::array<uint8_t, kEscapeAnswerSize> answer{};
  SendPrinterEscape(passthrough::fnQuery, printer, 0, answer);
  // Words 0 to 2 of this answer are also what PrinterFlags, PrinterValue2 and PrinterValue3
  // return, so a new query changes their results as well.
  m_driverCaps = DriverCapabilities::FromAnswer(answer);
  m_nativeAvailable = m_driverCaps.NativeAvailable() ? 1 : 0;
  m_graphicsAvailable = m_driverCaps.GraphicsAvailable() ? 1 : 0;
  m_driverLevel = m_driverCaps.DriverLevel();
  return m_driverCaps.words[0];
}

}  // namespace zt
