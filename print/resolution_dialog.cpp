/*
 * Holds the export dialog's state as controls keyed by id and moves values in both directions.
 * OnInitDialog fills the controls from the public members, the handlers keep dependent controls in
 * step while the user edits, and OnOK checks the typed resolution before writing the controls
 * back. The working resolution behind the displayed image size may be lowered to fit the width
 * limit while the typed text stays, so OnOK reads the text again.
 */
#include "print/resolution_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "print/label_export.h"
#include "print/round_to_int.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr const char* kImageTypes[] = {"jpeg", "tiff", "png", "gif", "bmp"};

// The format has to hold a single %d; output beyond 511 characters is cut off.
std::string FormatInt(const std::string& format, int32_t value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format.c_str(), int(value));
  return buffer;
}

// "%d" of a typed number: empty gives emptyValue, a text that does not begin with a number keeps fallback.
int32_t ReadNumber(const std::string& text, int32_t emptyValue, int32_t fallback) {
  // A leading number is enough: "12 pcs" reads as 12.
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return emptyValue;
  int value = fallback;
  if (std::sscanf(trimmed.c_str(), "%d", &value) != 1) return fallback;
  return value;
}

// "/p/Box" gives "/p"; "/Box" and "Box" both give an empty folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string GetFileNamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return path;
  return path.substr(slash + 1);
}

CResolutionDlg::CResolutionDlg() {
  // Sorting has to be off before the entries go in, because the selection index doubles as the
  // format number: jpeg is 0 and bmp 4. Sorted, bmp would come first.
  m_imageType.sorted = false;
  for (const char* type : kImageTypes) m_imageType.Add(type);
}

const CResolutionDlg::Control& CResolutionDlg::Ctl(int32_t id) const {
  // A const lookup cannot insert, so unknown ids share this default control; the non-const
  // overload creates an entry instead.
  static const Control kNone;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? kNone : it->second;
}

std::string CResolutionDlg::BuildNamingMessage(const std::string& pathBase, int32_t format) {
  const std::string name = GetFileNamePart(pathBase);
  std::string text = "The exported labels will be named as";
  for (int i = 1; i <= 3; ++i) text += " " + name + "_" + std::to_string(i) + ExportExtension(format) + ",";
  return text + " ...";
}

// Commas and spaces are dropped, so "1,200" reads as 1200. Empty, zero, negative and non-finite
// input gives 96.
double CResolutionDlg::ResolutionFromEdit() const {
  std::string digits;
  for (char c : Ctl(kIdcResolution).text)
    if (c != ',' && c != ' ') digits += c;
  const double value = std::strtod(digits.c_str(), nullptr);
  return std::isfinite(value) && value > 0 ? value : 96.0;
}

void CResolutionDlg::ComputeImageSize() {
  m_imageWidth = RoundToInt(m_labelWidth * m_resolution);
  m_imageHeight = RoundToInt(m_labelHeight * m_resolution);
  // The width alone is capped here. A 4 x 6 label at 9999 would be 39996 wide, so the resolution
  // drops to 32000 / 4 = 8000 and the size becomes 32000 x 48000; OnOK tests both sides.
  if (m_imageWidth > kMaxExportSide) {
    // A width near zero would make the quotient huge, hence the fixed 96.
    m_resolution = m_labelWidth <= 0.01 ? 96.0 : RoundToInt(kMaxExportSide / m_labelWidth);
    m_imageWidth = RoundToInt(m_labelWidth * m_resolution);
    m_imageHeight = RoundToInt(m_labelHeight * m_resolution);
  }
}

void CResolutionDlg::ShowImageSize() {
  Ctl(kIdcImageWidth).text = FormatInt(LoadProgramString(663), m_imageWidth);
  Ctl(kIdcImageHeight).text = FormatInt(LoadProgramString(664), m_imageHeight);
}

bool CResolutionDlg::OnInitDialog() {
  // While this is set, OnSelChangeImageType ignores selection events, so filling the combo box
  // cannot overwrite m_format.
  m_initialising = 1;
  char buffer[64];
  // Shows whole dots per inch, 299.9 as "299", and 96 from 10000 upwards. m_resolution itself is
  // unchanged, and the image size below uses it.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(m_resolution) < 1e4 ? std::trunc(m_resolution) : 96.0);
  Ctl(kIdcResolution).text = buffer;
  ComputeImageSize();
  ShowImageSize();

  Ctl(kIdcExportPath).text = m_pathBase;
  m_imageType.selection = m_format >= 0 && m_format < 5 ? m_format : -1;
  Ctl(kIdcNamingMessage).text = BuildNamingMessage(m_pathBase, m_format);
  Ctl(kIdcExportStartLabel).text = FormatInt("%d", m_startLabel);
  Ctl(kIdcExportNumber).text = FormatInt("%d", m_options.numberOfLabels);

  if (m_options.recordCountResult == 0) {
    // Without records the grouping is forced off, so the mode choice at the end picks the typed
    // number.
    m_options.recordGrouping = 0;
    Ctl(kIdcExportQuantityField).enabled = false;
    Ctl(kIdcExportDatabaseRadio).enabled = false;
  } else {
    Ctl(kIdcExportDatabaseRadio).enabled = true;
    if (m_fieldNames.empty()) {
      Ctl(kIdcExportQuantityField).enabled = false;
      Ctl(kIdcExportDatabaseRadio).enabled = false;
    } else {
      // Emptied first, so opening the dialog again does not double the entries.
      m_quantityField.Reset();
      for (const std::string& name : m_fieldNames) m_quantityField.Add(name);
      const std::string determine = LoadProgramString(340);
      m_quantityField.Add(determine);
      const std::string& stored = m_options.quantitySource;
      // An empty stored source counts as the first entry, and a name no longer in the list falls
      // back to it too.
      const int32_t found = stored.empty() || stored == determine ? 0 : m_quantityField.FindExact(stored);
      m_quantityField.selection = found >= 0 ? found : 0;
    }
  }

  if (m_options.repeatCount < 1) {
    Ctl(kIdcCopiesCheck).checked = false;
    Ctl(kIdcCopies) = {"1", false, false};
  } else {
    Ctl(kIdcCopiesCheck).checked = true;
    Ctl(kIdcCopies) = {FormatInt("%d", m_options.repeatCount), true, false};
  }
  // Runs after the copies and the quantity field are set, because the database branch may override
  // them: a stored repeat count of 3 with a named field ends as unticked with "1".
  if (m_options.recordGrouping == 0)
    OnNumberOfLabels();
  else
    OnReadFromDatabaseField();
  m_initialising = 0;
  return true;
}

void CResolutionDlg::OnChangeResolution() {
  m_resolution = ResolutionFromEdit();
  // May lower m_resolution but leaves the edit alone, so the user's typing is not replaced midway.
  ComputeImageSize();
  ShowImageSize();
}

void CResolutionDlg::OnSelChangeImageType() {
  if (m_initialising) return;
  m_format = m_imageType.selection;
  Ctl(kIdcNamingMessage).text = BuildNamingMessage(m_pathBase, m_format);
}

void CResolutionDlg::OnBrowse() {
  CExportSaveAsDlg dlg;
  // Filter indexes start at 1 and formats at 0.
  dlg.filterIndex = m_format + 1;
  dlg.initialFolder = FolderOf(m_pathBase);
  if (!RunDialog(dlg)) return;
  m_pathBase = dlg.path;
  m_format = dlg.filterIndex - 1;
  // A filter index outside 1 to 5 falls back to PNG.
  if (m_format < 0 || m_format > 4) m_format = exportPng;
  m_firstFile = ExportFileName(m_pathBase, 1, m_format);
  Ctl(kIdcExportPath).text = m_pathBase;
  m_imageType.selection = m_format;
  Ctl(kIdcNamingMessage).text = BuildNamingMessage(m_pathBase, m_format);
}

void CResolutionDlg::OnNumberOfLabels() {
  Ctl(kIdcExportNumberRadio).checked = true;
  Ctl(kIdcExportDatabaseRadio).checked = false;
  Ctl(kIdcExportQuantityField).enabled = false;
  Ctl(kIdcExportNumber).enabled = true;
  // Enables the tick box again but leaves its tick and the copies text as the quantity field rule
  // left them.
  Ctl(kIdcCopiesCheck).enabled = true;
}

void CResolutionDlg::OnReadFromDatabaseField() {
  Ctl(kIdcExportNumberRadio).checked = false;
  Ctl(kIdcExportDatabaseRadio).checked = true;
  Ctl(kIdcExportQuantityField).enabled = true;
  Ctl(kIdcExportNumber).enabled = false;
  ApplyCopiesRule();
}

void CResolutionDlg::OnSelChangeQuantityField() { ApplyCopiesRule(); }

void CResolutionDlg::ApplyCopiesRule() {
  const int32_t selected = m_quantityField.selection;
  const std::string entry = selected >= 0 && size_t(selected) < m_quantityField.entries.size()
                                ? m_quantityField.entries[size_t(selected)]
                                : std::string();
  // A real field supplies the quantity per record, so identical copies are switched off and reset
  // to 1. The entry from string 340 leaves the quantity to the copies, so they are switched on.
  if (entry != LoadProgramString(340)) {
    Ctl(kIdcCopiesCheck).enabled = false;
    Ctl(kIdcCopiesCheck).checked = false;
    Ctl(kIdcCopies) = {"1", false, false};
  } else {
    Ctl(kIdcCopiesCheck).enabled = true;
    Ctl(kIdcCopiesCheck).checked = true;
    Ctl(kIdcCopies).enabled = true;
  }
}

void CResolutionDlg::OnIdenticalCopies() { Ctl(kIdcCopies).enabled = Ctl(kIdcCopiesCheck).checked; }

int32_t CResolutionDlg::ReadQuantityControls() {
  // An empty number reads as 0 and is raised to 1, while text that is not a number keeps the
  // previous value.
  m_options.numberOfLabels = ReadNumber(Ctl(kIdcExportNumber).text, 0, m_options.numberOfLabels);
  if (m_options.numberOfLabels < 1) m_options.numberOfLabels = 1;
  m_startLabel = ReadNumber(Ctl(kIdcExportStartLabel).text, 1, m_startLabel);
  if (m_startLabel < 1) m_startLabel = 1;
  m_options.recordGrouping = Ctl(kIdcExportNumberRadio).checked ? 0 : 1;
  // Unticked copies are stored as 0, which OnInitDialog shows as unticked again.
  m_options.repeatCount = Ctl(kIdcCopiesCheck).checked ? ReadNumber(Ctl(kIdcCopies).text, 0, m_options.repeatCount) : 0;
  const int32_t selected = m_quantityField.selection;
  if (selected >= 0 && size_t(selected) < m_quantityField.entries.size())
    m_options.quantitySource = m_quantityField.entries[size_t(selected)];
  return 0;
}

bool CResolutionDlg::OnOK() {
  const double resolution = ResolutionFromEdit();
  // Sizes in double: a typed resolution may overflow an int image side.
  const double width = std::round(m_labelWidth * resolution), height = std::round(m_labelHeight * resolution);
  // Checked before any member is written, so a refusal leaves the settings as they were. A label 6
  // wide passes at 5333 with 31998 pixels and fails at 5334 with 32004.
  if (width > kMaxExportSide || height > kMaxExportSide) {
    char text[512];
    // A huge typed number can print as hundreds of digits; the buffer size cuts the text rather
    // than overrunning.
    std::snprintf(text, sizeof text,
                  "At %.0f dots per inch the images would be %.0f x %.0f pixels. An image can be at most %d pixels "
                  "wide and %d pixels tall; please choose a lower resolution.",
                  resolution, width, height, int(kMaxExportSide), int(kMaxExportSide));
    ShowUserMessage(text, "Export Label As Images", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_resolution = resolution;
  m_pathBase = Ctl(kIdcExportPath).text;
  m_format = m_imageType.selection;
  m_firstFile = ExportFileName(m_pathBase, 1, m_format);
  ReadQuantityControls();
  return true;
}

}  // namespace zt
