/*
 * Holds the logic of both option pages apart from any window: controls are text, enabled and
 * checked values in a map. Each page copies the options it is given, OnInitDialog fills the
 * controls from that copy, the click handlers keep dependent controls consistent, and OnOK reads
 * the controls back into the copy. The number page also reads its controls whenever the preview is
 * drawn. SetValues or SetOptions has to run before OnInitDialog, and the caller's options are left
 * for the caller to update.
 */
#include "print/print_options_pages.h"

#include <cstdio>
#include <cstdlib>

#include "model/units.h"
#include "platform/core/text.h"
#include "print/sheet_position_preview.h"
#include "resources/strings.h"

namespace zt {
namespace {

// A digits-only box as the page reads it: empty gives 0, else "%d".
int32_t ReadNumber(const std::string& text) {
  int value = 0;
  if (std::sscanf(text.c_str(), "%d", &value) != 1) return 0;
  return value;
}

std::string FormatNumber(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

int32_t CNumLabelsPS::SetValues(LabelPrintOptions* options, CLabelStockTemplate sheet, int32_t reverseOrder,
                                const std::vector<std::string>* fieldNames) {
  if (options) m_options = *options;
  m_target = options;
  m_sheet = sheet;
  m_reverseOrder = reverseOrder;
  // Only the pointer is kept, so the name list has to outlive OnInitDialog, which reads it.
  m_fieldNames = fieldNames;
  return 0;
}

bool CNumLabelsPS::OnInitDialog() {
  m_initialising = 1;
  Ctl(kNumber).text = std::to_string(m_options.numberOfLabels);
  Ctl(kStart).text = std::to_string(m_options.startPosition);
  Ctl(kHorizontal).checked = m_options.printingOrder == 0;
  Ctl(kVertical).checked = m_options.printingOrder != 0;

  m_field.Reset();
  if (!m_options.recordCountResult) {
    m_options.recordGrouping = 0;
    Ctl(kField).enabled = false;
    Ctl(kDatabaseRadio).enabled = false;
  } else {
    Ctl(kDatabaseRadio).enabled = true;
    const std::string determine = LoadProgramString(340);
    if (m_fieldNames) {
      for (const std::string& name : *m_fieldNames) m_field.Add(name);
      m_field.Add(determine);
    }
    if (!m_field.entries.empty()) {
      const std::string& wanted = m_options.quantitySource;
      const int32_t found = m_field.FindExact(wanted);
      // A stored field that is empty, missing from the list or equal to the determine entry
      // selects index 0. With Qty and Name in the list, a stored qty finds Qty, since the lookup
      // ignores case.
      m_field.selection = (wanted.empty() || CompareNoCase(wanted, determine) == 0 || found < 0) ? 0 : found;
    } else {
      Ctl(kField).enabled = false;
      Ctl(kDatabaseRadio).enabled = false;
    }
  }

  if (m_options.repeatCount > 0) {
    Ctl(kCopiesCheck).checked = true;
    Ctl(kCopies).enabled = true;
    Ctl(kCopies).text = std::to_string(m_options.repeatCount);
  } else {
    Ctl(kCopiesCheck).checked = false;
    Ctl(kCopies).enabled = false;
    Ctl(kCopies).text = "1";
  }

  // This comes after the copies setup because OnDatabaseClicked ends in OnFieldChanged, which may
  // override it: three stored copies together with a named quantity field end up unticked,
  // disabled and showing 1.
  if (m_options.recordGrouping == 0)
    OnNumberClicked();
  else
    OnDatabaseClicked();

  Ctl(kReverse).checked = m_reverseOrder != 0;
  m_initialising = 0;
  return true;
}

void CNumLabelsPS::ReadControls() {
  m_options.numberOfLabels = ReadNumber(Ctl(kNumber).text);
  m_options.startPosition = ReadNumber(Ctl(kStart).text);
  if (m_options.numberOfLabels < 1) m_options.numberOfLabels = 1;
  // The product is taken in 64 bits so large counts cannot overflow. On a sheet of 3 by 10 a start
  // of 30 stays and 31 becomes 1.
  const int64_t cells = int64_t(m_sheet.NumberOfColumns) * m_sheet.NumberOfRows;
  if (m_options.startPosition > cells || m_options.startPosition < 1) m_options.startPosition = 1;
  m_options.recordGrouping = Ctl(kNumberRadio).checked ? 0 : 1;
  m_options.repeatCount = Ctl(kCopiesCheck).checked ? ReadNumber(Ctl(kCopies).text) : 0;
  m_options.printingOrder = Ctl(kHorizontal).checked ? 0 : 1;
  // With no valid selection the stored quantity source is kept.
  if (m_field.selection >= 0 && m_field.selection < int32_t(m_field.entries.size()))
    m_options.quantitySource = m_field.entries[m_field.selection];
  m_reverseOrder = Ctl(kReverse).checked ? 1 : 0;
}

bool CNumLabelsPS::OnOK() {
  ReadControls();
  return true;
}

void CNumLabelsPS::OnNumberClicked() {
  Ctl(kNumberRadio).checked = true;
  Ctl(kDatabaseRadio).checked = false;
  Ctl(kField).enabled = false;
  Ctl(kNumber).enabled = true;
  Ctl(kCopiesCheck).enabled = true;
}

void CNumLabelsPS::OnDatabaseClicked() {
  Ctl(kNumberRadio).checked = false;
  Ctl(kDatabaseRadio).checked = true;
  Ctl(kField).enabled = true;
  Ctl(kNumber).enabled = false;
  OnFieldChanged();
}

void CNumLabelsPS::OnFieldChanged() {
  const bool determine = m_field.selection >= 0 && m_field.selection < int32_t(m_field.entries.size()) &&
                         m_field.entries[m_field.selection] == LoadProgramString(340);
  if (determine) {
    Ctl(kCopiesCheck).enabled = true;
    Ctl(kCopies).enabled = true;
    Ctl(kCopiesCheck).checked = true;
  } else {
    Ctl(kCopiesCheck).enabled = false;
    Ctl(kCopiesCheck).checked = false;
    Ctl(kCopies).text = "1";
    Ctl(kCopies).enabled = false;
  }
}

void CNumLabelsPS::OnCopiesClicked() { Ctl(kCopies).enabled = Ctl(kCopiesCheck).checked; }

void CNumLabelsPS::OnHorizontalClicked() {
  // Initialisation counts from construction, so clicks before OnInitDialog finishes change nothing
  // and ask for no drawing.
  if (m_initialising) return;
  Ctl(kHorizontal).checked = true;
  Ctl(kVertical).checked = false;
  Redraw();
}

void CNumLabelsPS::OnVerticalClicked() {
  if (m_initialising) return;
  Ctl(kHorizontal).checked = false;
  Ctl(kVertical).checked = true;
  Redraw();
}

void CNumLabelsPS::OnCountChanged() {
  if (m_initialising) return;
  Redraw();
}

void CNumLabelsPS::OnReverseClicked() { Redraw(); }

void CNumLabelsPS::Redraw() {
  // An empty std::function would throw when called, and a page without a window has none set.
  if (m_redraw) m_redraw();
}

void CNumLabelsPS::DrawPreview(Graphics& graphics, const LabelRect& area) {
  if (m_initialising) return;
  // Typed values go into m_options here, before OK, so the drawing shows them; before
  // initialisation this would overwrite the options with the values of empty controls.
  ReadControls();
  DrawSheetPositionPreview(m_reverseOrder, graphics, m_sheet, m_options, area, kScale, Color::Black(), 0);
}

int32_t CAdvancedPrintOptionsDlg::SetOptions(LabelPrintOptions* options) {
  if (options) m_options = *options;
  m_target = options;
  return 0;
}

bool CAdvancedPrintOptionsDlg::OnInitDialog() {
  m_crop.Reset();
  // The selected index is stored as cropMarks, so the entries have to stay in the order of their
  // string ids.
  m_crop.sorted = false;
  for (int32_t id = 775; id <= 778; ++id) m_crop.Add(LoadProgramString(id));
  Ctl(kShiftX).text = FormatNumber("%.3f", ConvertUnitValue(0, m_unit, m_options.shiftX));
  Ctl(kShiftY).text = FormatNumber("%.3f", ConvertUnitValue(0, m_unit, m_options.shiftY));
  const int32_t unitString = m_unit == 1 ? 203 : m_unit == 2 ? 204 : 202;
  Ctl(kUnitX).text = Ctl(kUnitY).text = LoadProgramString(unitString);
  Ctl(kShowShape).checked = m_options.advanced2 != 0;
  if (m_options.cropMarks >= 0 && m_options.cropMarks <= 3) m_crop.selection = m_options.cropMarks;
  Ctl(kReserved).checked = m_options.advanced1 != 0;
  Ctl(kShowShape).enabled = m_options.cropMarks == 0;
  return true;
}

void CAdvancedPrintOptionsDlg::OnCropMarksChanged() { Ctl(kShowShape).enabled = m_crop.selection == 0; }

bool CAdvancedPrintOptionsDlg::OnOK() {
  // The value comes from the text, so even an untouched shift is stored as rounded to three
  // decimals in the shown unit; empty text gives 0.
  m_options.shiftX = ConvertUnitValue(m_unit, 0, std::strtod(Ctl(kShiftX).text.c_str(), nullptr));
  m_options.shiftY = ConvertUnitValue(m_unit, 0, std::strtod(Ctl(kShiftY).text.c_str(), nullptr));
  m_options.cropMarks = m_crop.selection;
  m_options.advanced1 = Ctl(kReserved).checked ? 1 : 0;
  m_options.advanced2 = Ctl(kShowShape).checked ? 1 : 0;
  return true;
}

}  // namespace zt
