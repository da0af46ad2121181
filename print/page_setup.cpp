#include "print/page_setup.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "stock/stock_conversion.h"

namespace zt {
namespace {

struct LengthField {
  int32_t id;
  float CLabelStockTemplate::*field;
  const char* name;
  bool positive;
};

constexpr LengthField kLengths[] = {
    {CPageSetupDlg::kPageWidth, &CLabelStockTemplate::PaperWidth, "Page Width", true},
    {CPageSetupDlg::kPageHeight, &CLabelStockTemplate::PaperHeight, "Page Height", true},
    {CPageSetupDlg::kLeftMargin, &CLabelStockTemplate::LeftMarginSpacing, "Left Margin", false},
    {CPageSetupDlg::kTopMargin, &CLabelStockTemplate::TopMarginSpacing, "Top Margin", false},
    {CPageSetupDlg::kLabelWidth, &CLabelStockTemplate::ShapeWidth, "Label Width", true},
    {CPageSetupDlg::kLabelHeight, &CLabelStockTemplate::ShapeHeight, "Label Height", true},
    {CPageSetupDlg::kCornerWidth, &CLabelStockTemplate::CornerWidth, "Corner Width", false},
    {CPageSetupDlg::kCornerHeight, &CLabelStockTemplate::CornerHeight, "Corner Height", false},
    {CPageSetupDlg::kHorizontalSpacing, &CLabelStockTemplate::ColumnSpacing, "Horizontal Spacing", false},
    {CPageSetupDlg::kVerticalSpacing, &CLabelStockTemplate::RowSpacing, "Vertical Spacing", false},
};

std::string Format3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

bool ReadDouble(const std::string& text, double* value) {
  const std::string trimmed = Trim(text);
  char* end = nullptr;
  *value = std::strtod(trimmed.c_str(), &end);
  return !trimmed.empty() && end && *end == '\0';
}

}  // namespace

void CPageSetupDlg::SetTemplate(const CLabelStockTemplate& inches, const std::string& comments) {
  m_working = ConvertStockTemplateUnits(inches, 0, m_unit);
  m_result = m_working;
  m_comments = comments;
}

bool CPageSetupDlg::OnInitDialog() {
  Ctl(kComments).text = m_comments;
  Ctl(kComments).enabled = false;
  Choice(kUnits) = m_unit;
  ShowSheet();
  return true;
}

void CPageSetupDlg::ShowSheet() {
  for (const LengthField& f : kLengths) Ctl(f.id).text = Format3(m_working.*f.field);
  Ctl(kColumns).text = std::to_string(m_working.NumberOfColumns);
  Ctl(kRows).text = std::to_string(m_working.NumberOfRows);
  Choice(kOrientation) = m_working.PaperOrientation == 'L' ? 1 : 0;
  if (m_working.ShapeType == 'E') Choice(kShape) = 1;
  if (m_working.ShapeType == 'R' || m_working.ShapeType == 'C') Choice(kShape) = 0;
  OnShapeChanged();
}

void CPageSetupDlg::OnShapeChanged() {
  const bool corners = Choice(kShape) == 0;
  Ctl(kCornerWidth).enabled = Ctl(kCornerHeight).enabled = corners;
}

bool CPageSetupDlg::ReadSheet(bool complain) {
  CLabelStockTemplate sheet = m_working;
  for (const LengthField& f : kLengths) {
    // A value shown and left alone keeps its full precision rather than the three decimals of its text.
    if (Ctl(f.id).text == Format3(m_working.*f.field)) continue;
    double value = 0;
    if (!ReadDouble(Ctl(f.id).text, &value) || value < 0 || (f.positive && value == 0)) {
      if (complain)
        ShowUserMessage(
            std::string("Please enter a ") + (f.positive ? "positive" : "non-negative") + " number for " + f.name + ".",
            "Page Setup", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    sheet.*f.field = float(value);
  }
  for (int32_t id : {int32_t(kColumns), int32_t(kRows)}) {
    int value = 0;
    if (std::sscanf(Trim(Ctl(id).text).c_str(), "%d", &value) != 1 || value < 1) {
      if (complain)
        ShowUserMessage(
            std::string("Please enter at least 1 for the number of ") + (id == kColumns ? "columns." : "rows."),
            "Page Setup", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    (id == kColumns ? sheet.NumberOfColumns : sheet.NumberOfRows) = value;
  }
  sheet.PaperOrientation = Choice(kOrientation) == 1 ? 'L' : 'P';
  if (Choice(kShape) == 1)
    sheet.ShapeType = 'E';
  else if (sheet.ShapeType != 'R' && sheet.ShapeType != 'C')
    sheet.ShapeType = 'R';
  m_working = sheet;
  return true;
}

void CPageSetupDlg::OnUnitChanged(int32_t unit) {
  ReadSheet(false);
  m_working = ConvertStockTemplateUnits(m_working, m_unit, unit);
  m_unit = unit;
  Choice(kUnits) = unit;
  ShowSheet();
}

bool CPageSetupDlg::OnOK() {
  if (!ReadSheet(true)) return false;
  m_result = ConvertStockTemplateUnits(m_working, m_unit, 0);
  return true;
}

}  // namespace zt
