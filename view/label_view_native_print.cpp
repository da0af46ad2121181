// Printer-native print mode: the view's printer of the program's own family, its fonts and capabilities, the
// Design Preference, the print mode of a job with the routes of its objects, and Printer Control.
#include <algorithm>
#include <array>
#include <functional>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/printer_resident_tests.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/cups_printer_dc.h"
#include "platform/printing/native_printers.h"
#include "platform/printing/native_queue_job.h"
#include "platform/printing/printer_dc.h"
#include "print/native/native_routes.h"
#include "print/native/thermal_printer_tables.h"
#include "print/print_job_host.h"
#include "print/printer_control_dlg.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"
#include "view/resident_font_size.h"

namespace zt {

namespace {

// The interface level of drivers this program knows; a newer driver is treated as a foreign one.
constexpr int32_t kProgramDriverLevel = 2;
// The text in a driver's first personality string that marks the program's own family.
constexpr char kOwnFamilyMarker[] = "MORVELL";
// The marker counts only within the first 32 characters: with its 7 letters it has to start at
// offset 25 or earlier.
constexpr size_t kPersonalityRoom = 32;

// Gives an empty name when the host has no current printer, so in ApplyPrinterChange a real queue
// name then differs from it and gets loaded.
std::string ApplicationPrinterName(PrintJobHost& host) {
  PrinterSettings settings;
  return host.CurrentPrinterDefaults(&settings) ? settings.deviceName : std::string();
}

// Walks the whole tree, so a barcode inside nested groups is reached too. Barcodes with a nonzero
// autoSize and null children are passed over.
void MarkBarcodesForResize(CLabelObject& o) {
  if (o.kind == kindBarcode && o.autoSize == 0) o.layoutFlag1 = 1;
  for (auto& child : o.children)
    if (child) MarkBarcodesForResize(*child);
}

}  // namespace

// The view's own tables win over those of the environment. Null is a possible result, when neither
// is there, so it has to be tested before use.
const CThermalPrinterTables* CLabelView::ThermalTables() const {
  if (m_thermalTables) return m_thermalTables;
  return m_environment ? m_environment->ThermalTables() : nullptr;
}

// Judges by the first personality alone; the marker in a later one does not count. Without a
// printer or any personality the answer is 0, a foreign printer.
int32_t CLabelView::IsOwnPrinterDriver(const PrinterSettings& settings) {
  if (!settings.HasPrinter()) return 0;
  const std::vector<std::string> personalities = PrinterPersonalities(settings.deviceName);
  if (personalities.empty()) return 0;
  const std::string first = Left(personalities.front(), static_cast<int>(kPersonalityRoom));
  return first.find(kOwnFamilyMarker) != std::string::npos ? 1 : 0;
}

// The driver is queried first, because the class, the commands and the resolution are read from
// m_driverCaps afterwards. The method does not set m_nativeDesign but uses it as it stands. With a
// null dc the answer keeps its defaults and the view is left unchanged.
NativeDriverAnswer CLabelView::QueryNativeDriver(PrinterDC* dc) {
  NativeDriverAnswer answer;
  if (!dc) return answer;
  QueryPrinterDriver(&dc->Escapes());
  // The job's printer may not be the one whose fonts the view listed: its own are the ones it prints with.
  GetPrinterDeviceFonts(m_printerFontNames, dc);
  // One entry for each font name, so both lists keep the same length and share their index.
  m_printerFontPitchFamily.assign(m_printerFontNames.size(), 0);
  m_driverQueried = 1;
  m_hasPrinterCommands = HasPrinterCommands();
  Job().printerClass = m_driverCaps.PrinterClass();
  Job().nativeDrawing = m_nativeDesign;
  m_nativeDpi = GetNativeDpi(m_driverCaps.PrinterClass());
  answer.capabilities0 = m_driverCaps.words[0];
  answer.nativeAvailable = m_nativeAvailable;
  answer.graphicsAvailable = m_graphicsAvailable;
  answer.driverLevel = m_driverLevel;
  answer.hasCommands = m_hasPrinterCommands;
  return answer;
}

// Returns 0 on every path; the result is the list, which is emptied first. The class comes from a
// query of its own into a local answer, because LoadPrinterFonts calls this before it has filled
// m_driverCaps for the new printer.
int32_t CLabelView::GetPrinterDeviceFonts(std::vector<std::string>& names, PrinterDC* dc) const {
  names.clear();
  if (!dc) return 0;
  // CUPS knows no device fonts; a printer of the family reports the resident fonts of its class.
  std::array<uint8_t, kEscapeAnswerSize> answer{};
  const_cast<CLabelView*>(this)->SendPrinterEscape(100, &dc->Escapes(), 0, answer);
  const int32_t printerClass = DriverCapabilities::FromAnswer(answer).PrinterClass();
  const CThermalPrinterTables* tables = ThermalTables();
  if (printerClass == 0 || !tables) return 0;
  // A name of 32 characters is kept, one of 33 is left out.
  for (const std::string& name : tables->ResidentFontNames(printerClass))
    if (name.size() <= 32) names.push_back(name);
  return 0;
}

// Depends on m_nativeDesign and on the class in m_driverCaps, so both must be settled before the
// call; otherwise the answer belongs to the previous printer.
int32_t CLabelView::HasPrinterCommands() const {
  const CThermalPrinterTables* tables = ThermalTables();
  if (!m_nativeDesign || !tables) return 0;
  std::vector<const PrinterCommandEntry*> commands;
  tables->GetPrinterCommands(m_driverCaps.PrinterClass(), &commands);
  return commands.empty() ? 0 : 1;
}

// The order of the steps lets a preference fall twice in one pass: with neither kind of printing
// available, 1 becomes 2 and then 0. The last step ties view 1 to preference 1, while view 2
// survives on a printer of the family.
void CLabelView::ReconcileDesignPreference() {
  int32_t& preference = State().designPreference;
  int32_t& view = Job().nativeViewMode;
  if (m_nativeDesign) {
    if (preference == 1 && !m_nativeAvailable) preference = 2;
    if (preference == 2 && !m_graphicsAvailable) preference = 0;
    if (view == 1 && !m_nativeAvailable) view = 0;
  } else {
    preference = 0;
    view = 0;
  }
  if (preference != 1 && view == 1) view = 0;
}

// Without a host or a current printer the font lists are emptied and the resolution is judged from
// null, but the capabilities and the preference stay as they were.
int32_t CLabelView::LoadPrinterFonts() {
  m_printerFontNames.clear();
  m_printerFontPitchFamily.clear();
  m_printerDpi = JudgedDpi(nullptr);
  PrintJobHost* host = CurrentPrintJobHost();
  PrinterSettings settings;
  if (host && host->CurrentPrinterDefaults(&settings)) {
    const std::unique_ptr<PrinterDC> dc = CreatePrinterDC(settings);
    m_printerDpi = JudgedDpi(dc.get());
    GetPrinterDeviceFonts(m_printerFontNames, dc.get());
    m_printerFontPitchFamily.assign(m_printerFontNames.size(), 0);
    // A null dc also counts as foreign, which keeps the driver query below from dereferencing it.
    m_nativeDesign = dc ? IsOwnPrinterDriver(settings) : 0;
    if (!m_nativeDesign) State().designPreference = 0;
    // Cleared before the query, so that a foreign printer does not inherit the class and flags of
    // the one before it.
    m_driverCaps = {};
    m_nativeAvailable = m_graphicsAvailable = m_driverLevel = 0;
    m_driverQueried = m_hasPrinterCommands = 0;
    if (m_nativeDesign) {
      QueryPrinterDriver(&dc->Escapes());
      // A driver newer than the program prints as a foreign one.
      if (kProgramDriverLevel < m_driverLevel) m_nativeDesign = 0;
      // Happens once, since the flag is used up here. It comes before the reconciling step, which
      // puts the preference back to 0 if the driver has no graphics.
      if (State().designPreference == 0 && m_nativeDesign && m_stockPrinter) {
        State().designPreference = 2;
        m_stockPrinter = 0;
      }
      m_driverQueried = 1;
      m_hasPrinterCommands = HasPrinterCommands();
    }
    ReconcileDesignPreference();
    // Tests m_nativeDesign rather than the class, because a driver that is too new has answered
    // the query and may have left a class in m_driverCaps.
    Job().printerClass = m_nativeDesign ? m_driverCaps.PrinterClass() : 0;
    Job().nativeDrawing = m_nativeDesign;
    m_nativeDpi = m_nativeDesign ? GetNativeDpi(m_driverCaps.PrinterClass()) : 0;
  }
  if (m_environment) m_environment->SetFontBarFonts(&m_printerFontNames);
  return 0;
}

// Refreshes the resolution alone; fonts, capabilities and preference are not reloaded.
void CLabelView::ReadPrinterDpi() {
  PrintJobHost* host = CurrentPrintJobHost();
  PrinterSettings settings;
  std::unique_ptr<PrinterDC> dc;
  if (host && host->CurrentPrinterDefaults(&settings)) dc = CreatePrinterDC(settings);
  m_printerDpi = JudgedDpi(dc.get());
  Invalidate();
}

// Three outcomes are possible. A listed printer that differs from the application's, or a forced
// refresh, is selected and loaded; the application's own printer without force changes nothing but
// the bars; an unlisted name clears the native state and goes back to the label's printer. An
// empty name just shows that printer and returns.
void CLabelView::ApplyPrinterChange(const std::string& name) {
  Job().pendingPrinter = 0;
  auto status = [this](const std::string& text) {
    if (m_environment) m_environment->SetStatusText(text, 2);
  };
  LabelState& s = State();
  if (name.empty()) {
    status(PrinterName());
    return;
  }
  PrintJobHost* host = CurrentPrintJobHost();
  if (!host) return;
  // Two names are compared for two purposes: the application's printer decides whether to load at
  // all, the label's previous one whether barcodes and undo history are affected.
  const std::string applicationPrinter = ApplicationPrinterName(*host);
  const std::string previous = PrinterName();
  CPrinterList list;
  int32_t stoppedAt = -1;
  bool found = false;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    if (list.GetPrinterName(i) != name) continue;
    found = true;
    // When the application already uses this printer, stoppedAt stays -1, and the found flag keeps
    // the name from being handled as missing.
    if (name != applicationPrinter || Job().forceRefresh) stoppedAt = i;
    break;
  }
  if (stoppedAt >= 0) {
    status(name);
    // The selection must come before LoadPrinterFonts, which reads the host's current printer and
    // would otherwise load the old one again.
    host->SelectJobPrinter(stoppedAt, &list);
    LoadPrinterFonts();
    if (m_environment) m_environment->RefreshToolbox(0);
    s.printerName = name;
    if (name != previous || Job().forceRefresh) {
      MarkFixedBarcodesForResize();
      // A forced refresh keeps the history, so this test has to run before the flag is reset
      // below.
      if (!Job().forceRefresh) ClearUndoHistory();
      Job().forceRefresh = 0;
    }
    Invalidate();
  } else if (!found) {
    m_driverCaps = {};
    m_nativeAvailable = m_graphicsAvailable = m_driverLevel = 0;
    m_driverQueried = m_hasPrinterCommands = 0;
    m_nativeDesign = 0;
    // The label keeps its printer name; the application is moved back to that queue if it had
    // another. No fonts are loaded here, so the cleared capabilities remain.
    if (applicationPrinter != previous) {
      for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetPrinterName(i) == previous) {
          host->SelectJobPrinter(i, &list);
          break;
        }
      if (m_environment) m_environment->RefreshToolbox(0);
      status(previous);
    }
  }
  UpdateBarsFromSelection();
}

// An empty label counts as fixed, since no object clears the flag. The preference matters only for
// a printer of the family; any other printer gets mode 0.
int32_t CLabelView::GetNativePrintMode(int32_t labels, int32_t landscape) {
  bool fixed = true, rfid = false, variableGraphics = false;
  NativeTestContext context = NativeContext();
  context.landscape = landscape != 0;
  for (const auto& o : State().objects) {
    if (!o) continue;
    fixed = fixed && o->IsAllUserInput();
    rfid = rfid || o->ContainsRfid();
    variableGraphics = variableGraphics || AnyVariableNeedsGraphics(*o, context);
  }
  if (!m_nativeDesign) return 0;
  const int32_t preference = State().designPreference;
  // Variable content gives 0 whatever the label count. Fixed content gives 2 for five labels and 0
  // for one, or 4 and 3 when an object contains RFID.
  auto normal = [&] {
    if (!fixed) return 0;
    if (!rfid) return labels > 1 ? 2 : 0;
    return labels > 1 ? 4 : 3;
  };
  // Fixed content is tested first, so it gives 6 even if an object would have to be drawn; that
  // matters only for choosing between 5 and 1.
  if (preference == 1) return fixed ? 6 : variableGraphics ? 5 : 1;
  if (preference == 2 && !fixed) return 5;
  return normal();
}

// Works in two passes: the first numbers the objects in list order through the shared counters,
// the second hands them the totals, which are not known until the last object is done.
void CLabelView::BeginNativePrint(int32_t printMode, int32_t landscape) {
  NativeRouteCounters counters;
  counters.sequence = printMode == 1 || printMode == 5 ? 2 : 1;
  NativeTestContext context = NativeContext();
  context.landscape = landscape != 0;
  const int32_t preference = State().designPreference;
  for (auto& o : State().objects)
    if (o) AssignNativePrintMode(*o, counters, printMode, preference, context, m_hiddenRichEdit.get());
  // The counter stands at the next free number, so a final 7 means a total of 6.
  Job().blockTotal = counters.sequence - 1;
  Job().nativeGraphicsCount = counters.graphics;
  SetObjectsPrintJobContext(Job().blockTotal, printMode, counters.graphics);
}

int32_t CLabelView::SetObjectsPrintJobContext(int32_t blockTotal, int32_t printMode, int32_t graphicsCount) {
  for (auto& o : State().objects)
    if (o) o->SetPrintJobContext(blockTotal, printMode, graphicsCount, this);
  return 0;
}

void CLabelView::MarkFixedBarcodesForResize() {
  for (auto& o : State().objects)
    if (o) MarkBarcodesForResize(*o);
}

// Returns the wanted size unchanged for a foreign printer or without tables.
int32_t CLabelView::SnapToResidentFontSize(const CLabelObject& object, int32_t wanted) const {
  const CThermalPrinterTables* tables = ThermalTables();
  if (!tables || !m_nativeDesign) return wanted;
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // free function.
  return zt::SnapToResidentFontSize(*tables, m_driverCaps.PrinterClass(), object, wanted);
}

// The preference is stored before the question, so answering No refuses just the native view. A
// view that is already 1 or 2 is kept without asking.
void CLabelView::OnDesignPreference(int32_t preference) {
  State().designPreference = preference;
  int32_t& view = Job().nativeViewMode;
  if (preference != 1) {
    view = 0;
  } else if (view == 0 &&
             ShowMessage(LoadProgramString(165), LoadProgramString(164), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    view = 1;
  }
  Invalidate();
}

void CLabelView::OnPrinterControl() {
  // The device is looked up when the dialog calls this, not when the dialog is built, and it is
  // null without a host.
  CPrinterControlDlg dlg([]() -> std::unique_ptr<PrinterDevice> {
    PrintJobHost* host = CurrentPrintJobHost();
    return host ? OpenNativeCommandDevice(ApplicationPrinterName(*host)) : nullptr;
  });
  dlg.m_printerClass = m_driverCaps.PrinterClass();
  dlg.m_printerName = PrinterName();
  dlg.m_tables = ThermalTables();
  RunDialog(dlg);
}

void CLabelView::RegisterNativePrintCommands() {
  struct Preference {
    uint32_t id;
    int32_t value;
  };
  static constexpr Preference kPreferences[] = {
      {ID_DESIGN_PREFERENCE_NORMAL, 0}, {ID_DESIGN_PREFERENCE_GRAPHICS, 2}, {ID_DESIGN_PREFERENCE_NATIVE, 1}};
  for (const Preference& p : kPreferences) {
    // The value is copied into the handlers, which outlive the loop variable; they read the view's
    // state anew at each call.
    OnCommand(p.id, [this, value = p.value] { OnDesignPreference(value); });
    OnUpdateCommand(p.id, [this, value = p.value](CCmdUI& ui) {
      ui.SetCheck(State().designPreference == value ? 1 : 0);
      if (value == 2) ui.Enable(m_nativeDesign && m_graphicsAvailable);
      if (value == 1) ui.Enable(m_nativeDesign && m_nativeAvailable);
    });
  }
  OnCommand(ID_FILE_PRINTER_CONTROL, [this] { OnPrinterControl(); });
  OnUpdateCommand(ID_FILE_PRINTER_CONTROL, [this](CCmdUI& ui) {
    ui.Enable(m_driverCaps.PrinterClass() != 0 && m_nativeDesign && m_hasPrinterCommands);
  });
}

}  // namespace zt
