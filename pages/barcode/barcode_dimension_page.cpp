// Fields: enteredLeft/Top/Width/Height and enteredUnit are the typed geometry; autoSize the stretch-to-fit flag;
// dataColumns and rowHeight the PDF417 list indices; microPdfSize and microPdfOption the MicroPDF417 size and row
// height indices; densityIndex the resident barcode's printer family and hrFormatText its density text;
// (rotationLayoutValue, referenceHeight) the last laid-out size; the rotation-changed mark is the view's
// re-layout request and also carries a pending rotation; the third symbology-default flag the pending default
// ratio.
#include "pages/barcode/barcode_dimension_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "model/units.h"
#include "platform/core/text.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {

namespace {

constexpr const char* kUseBarWidth = "Use Bar Width And Ratio";

int32_t Whole(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

bool OneOf(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool SelfSized(int32_t s) {
  return OneOf(
      s, {kSymPDF417, kSymPostnet, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni, kSymDataMatrix,
          kSymQRCode, kSymMicroQR, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode, kSymMicroPDF417});
}

bool AutoSized(int32_t s) { return OneOf(s, {kSymPDF417, kSymDataMatrix, kSymMicroPDF417}); }

std::string Format(const char* pattern, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

const SymbologyInfo* RowOf(int32_t symbology) { return ProgramSymbologyTable().Find(symbology); }

}  // namespace

CBarcodeDimensionPS::CBarcodeDimensionPS() : CPropertyPage("&Dimension") {
  for (int i = 1; i <= 10; ++i) rowHeight.items.push_back(std::to_string(i) + "x");
  columns.items.push_back("Auto");
  for (int i = 1; i <= 30; ++i) columns.items.push_back(std::to_string(i));
  for (int i = 2; i <= 5; ++i) microRowHeight.items.push_back(std::to_string(i) + "x");
  for (const micropdf417::MicroPDF417Size& size : micropdf417::kSizes)
    microSize.items.push_back(std::to_string(size.columns) + " x " + std::to_string(size.rows));
  shape.items = {"Square", "Rectangle"};
  barWidthLabel.text = "Bar Width";
  columnsLabel.text = "Data Columns";
  rotation.visible = false;
}

int32_t CBarcodeDimensionPS::SetObject(CLabelObject* object, int32_t unit) {
  m_object = object;
  m_unit = unit;
  return 0;
}

int32_t CBarcodeDimensionPS::Symbology() const { return SymbologyCopy(*m_object); }

int32_t CBarcodeDimensionPS::RatioKind() const {
  const SymbologyInfo* row = RowOf(Symbology());
  return row ? row->ratioKind : kRatioFixed;
}

bool CBarcodeDimensionPS::HeightModulated() const {
  const SymbologyInfo* row = RowOf(Symbology());
  return row ? row->fixedSize == 1 : OneOf(Symbology(), {kSymPostnet, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode});
}

bool CBarcodeDimensionPS::OnInitDialog() {
  CLabelObject& o = *m_object;
  sizing.items = {"Stretch To Fit", "Fixed"};
  sizing.Select(o.autoSize ? 0 : 1);

  m_start[0] = o.left;
  m_start[1] = o.top;
  m_start[2] = o.width;
  m_start[3] = o.height;
  const double x1 = o.left, x2 = double(o.left) + o.width;
  const double y1 = o.top, y2 = double(o.top) + o.height;
  const double reference[4] = {std::min(x1, x2), -std::max(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
  const double typedWidth = std::fabs(o.enteredWidth), typedHeight = std::fabs(o.enteredHeight);
  const double typed[4] = {o.enteredWidth > 0 ? o.enteredLeft : o.enteredLeft + o.enteredWidth,
                           o.enteredHeight > 0 ? -(o.enteredTop + typedHeight) : -o.enteredTop, typedWidth,
                           typedHeight};
  PageNumber* boxes[4] = {&left, &top, &width, &height};
  for (int i = 0; i < 4; ++i)
    boxes[i]->SetDouble(ConvertUnitValueExact(o.enteredUnit, m_unit, typed[i], reference[i]), true);
  barWidth.SetDouble(ConvertUnitValue(unitInch, m_unit, o.moduleWidth), true);
  ShowBarWidth(sizing.selection == 1);

  // An index the list lacks selects nothing, and the write-back then keeps the stored value.
  columns.Select(o.dataColumns);
  rowHeight.Select(o.rowHeight);
  microSize.Select(o.microPdfSize);
  microRowHeight.Select(o.microPdfOption);
  shape.Select(o.dataMatrixShape);

  m_rotationAtStart = o.rotation;
  o.rotationChoice = o.rotation;
  rotation.SetInt(o.rotation);

  unitLabel.text = barWidthUnit.text = UnitLabelText(m_unit);
  density.visible = m_printerNative && m_printerFamily >= 1;
  rotation.visible = false;
  m_initialised = true;
  return true;
}

bool CBarcodeDimensionPS::OnSetActive() {
  CLabelObject& o = *m_object;
  const int32_t s = Symbology();
  const SymbologyInfo* row = RowOf(s);
  const int32_t kind = RatioKind();

  ratio.enabled = width.enabled = height.enabled = sizing.enabled = true;
  if (rotation.GetInt() != 0) width.enabled = height.enabled = false;

  const bool autoSized = AutoSized(s);
  if (!sizing.items.empty()) sizing.items[0] = autoSized ? "Auto" : "Stretch To Fit";
  barWidthLabel.text = autoSized ? "Size" : "Bar Width";
  ratio.visible = !autoSized;
  shape.visible = s == kSymDataMatrix;

  ratio.items.clear();
  if (kind == kRatioFree || kind == kRatioFixed) {
    for (int i = 0; i <= 10; ++i)
      ratio.items.push_back(Format(kind == kRatioFree ? "%.1f : 1" : "%.2f : 1", 2.0 + i / 10.0));
    if (kind == kRatioFixed) {
      ratio.enabled = false;
      ratio.Select(row && row->defaultRatio == 2.0 ? 0 : 10);
    } else {
      const double steps = (o.ratio - 2.0) * 10.0;
      ratio.Select(std::isfinite(steps) && steps > -10.0 && steps < 20.0 ? static_cast<int>(std::lround(steps)) : -1);
    }
  } else {
    ratio.items = {"2.0 : 1", "3.0 : 1"};
    const double whole = std::isfinite(o.ratio) ? std::trunc(o.ratio) : 0.0;
    o.ratio = whole;
    ratio.Select(whole == 2.0 ? 0 : whole == 3.0 ? 1 : -1);
  }

  if (HeightModulated()) {
    ratio.enabled = width.enabled = height.enabled = sizing.enabled = false;
    if (s == kSymPostnet) height.SetDouble(ConvertUnitValue(unitInch, m_unit, 0.125), true);
  }
  if (s == kSymI2OF5 && o.circular) {
    sizing.enabled = false;
    sizing.Select(0);
  }

  const bool pdf = s == kSymPDF417, micro = s == kSymMicroPDF417;
  rowHeightLabel.visible = pdf || micro;
  rowHeight.visible = columns.visible = pdf;
  columnsLabel.visible = pdf || micro;
  columnsLabel.text = micro ? "Columns / Rows" : "Data Columns";
  microRowHeight.visible = microSize.visible = micro;

  OnSelChangeSizing();

  if (OneOf(s, {kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni})) height.enabled = false;
  if (OneOf(s, {kSymDataMatrix, kSymQRCode, kSymMicroQR})) height.enabled = rotation.enabled = false;

  SetModified(true);

  if (m_printerNative && m_printerFamily >= 1) {
    std::vector<const ResidentBarcodeEntry*> entries;
    if (m_tables) m_tables->GetResidentBarcodeEntries(m_printerFamily, s, &entries);
    if (!entries.empty()) {
      density.items = {kUseBarWidth};
      for (const ResidentBarcodeEntry* entry : entries) density.items.push_back(entry->sizeLabel);
    } else {
      density.enabled = false;
    }
    int found = -1;
    if (o.densityIndex == m_printerFamily && !o.hrFormatText.empty())
      for (size_t i = 1; i < density.items.size() && found < 0; ++i)
        if (CompareNoCase(density.items[i], o.hrFormatText) == 0) found = static_cast<int>(i);
    if (o.densityIndex < 1 || o.hrFormatText.empty()) {
      density.Select(0);
      o.hrFormatText.clear();
    } else if (found < 1) {
      // A stored density that no longer exists falls back to the bar width and ratio.
      density.Select(0);
      o.hrFormatText.clear();
      if (!density.items.empty()) density.enabled = true;
    } else {
      density.Select(found);
      ApplyDensity(density.items[found], false);
      density.enabled = true;
    }
  }

  if (s == kSymMSI) ratio.Select(0);
  SetSymbologyDefaultFlags(o, GetSymbologyDefaultFlag(o, defaultHumanReadable),
                           GetSymbologyDefaultFlag(o, defaultSecond), 0, GetSymbologyDefaultFlag(o, defaultData));
  return true;
}

void CBarcodeDimensionPS::OnSelChangeSizing() {
  const int32_t s = Symbology();
  const bool fixed = sizing.selection == 1;
  if (fixed) {
    ShowBarWidth(true);
    width.enabled = false;
    rowHeight.enabled = true;
    if (s == kSymPDF417 || s == kSymMicroPDF417) height.enabled = false;
  } else {
    ShowBarWidth(false);
    width.enabled = rotation.GetInt() == 0 && !HeightModulated();
  }
  if (SelfSized(s)) {
    rotation.enabled = false;
    rotation.SetInt(0);
  } else {
    rotation.enabled = true;
  }
  m_object->autoSize = fixed ? 0 : 1;
}

void CBarcodeDimensionPS::ShowBarWidth(bool shown) {
  barWidth.visible = barWidthLabel.visible = barWidthUnit.visible = shown;
}

void CBarcodeDimensionPS::ApplyRatioSelection() {
  const int sel = ratio.selection;
  if (RatioKind() == kRatioWhole) {
    if (sel >= 0) m_object->ratio = sel == 0 ? 2.0 : 3.0;
  } else if (sel >= 0 && sel <= 10) {
    m_object->ratio = 2.0 + sel / 10.0;
  }
}

void CBarcodeDimensionPS::OnSelChangeRatio() { ApplyRatioSelection(); }

void CBarcodeDimensionPS::ApplyDensity(const std::string& sizeLabel, bool chosen) {
  const int32_t s = Symbology();
  const double mils = m_tables ? m_tables->GetResidentBarcodeValue(m_printerFamily, s, sizeLabel) : 0.0;
  barWidth.SetDouble(std::max(ConvertUnitValue(unitInch, m_unit, mils) / 1000.0, 0.00001), true);
  ShowBarWidth(true);
  barWidth.enabled = false;
  sizing.Select(1);
  sizing.enabled = false;
  ratio.enabled = rotation.enabled = width.enabled = false;

  const std::string ratioText = m_tables ? m_tables->GetResidentBarcodeRatio(m_printerFamily, s, sizeLabel) : "";
  if (s == kSymPDF417) {
    rowHeight.enabled = false;
    if (ratioText == "3.0")
      rowHeight.Select(2);
    else if (ratioText == "2.0")
      rowHeight.Select(1);
    else if (ratioText == "1.0")
      rowHeight.Select(0);
    else
      rowHeight.Select(chosen ? 1 : -1);
  } else if (s == kSymMicroPDF417) {
  } else if (s == kSymDataMatrix) {
    rowHeight.enabled = true;
  } else if (s == kSymQRCode || s == kSymMicroQR) {
    rowHeight.enabled = false;
  } else {
    rowHeight.enabled = true;
    if (RatioKind() != kRatioFixed) {
      int entry = 10;
      for (int i = 0; i <= 10; ++i)
        if (ratioText == Format("1:%.1f", 2.0 + i / 10.0)) entry = i;
      ratio.Select(entry);
    }
  }
}

void CBarcodeDimensionPS::OnSelChangeDensity() {
  CLabelObject& o = *m_object;
  o.densityIndex = m_printerFamily;
  const int sel = density.selection;
  if (sel == 0) {
    o.hrFormatText.clear();
    barWidth.enabled = true;
    sizing.enabled = !HeightModulated();
    ratio.enabled = RatioKind() != kRatioFixed;
    rotation.enabled = true;
  } else if (sel > 0) {
    o.hrFormatText = density.items[sel];
    ApplyDensity(o.hrFormatText, true);
  }
}

void CBarcodeDimensionPS::OnSelChangeColumns() {
  if (Symbology() == kSymPDF417 && columns.selection >= 0) m_object->dataColumns = columns.selection;
}

void CBarcodeDimensionPS::OnSelChangeRowHeight() {
  if (Symbology() == kSymPDF417 && rowHeight.selection >= 0) m_object->rowHeight = rowHeight.selection;
}

void CBarcodeDimensionPS::OnSelChangeMicroPdfSize() {
  if (Symbology() == kSymMicroPDF417 && microSize.selection >= 0) m_object->microPdfSize = microSize.selection;
}

void CBarcodeDimensionPS::OnSelChangeMicroPdfRowHeight() {
  if (Symbology() == kSymMicroPDF417 && microRowHeight.selection >= 0)
    m_object->microPdfOption = microRowHeight.selection;
}

void CBarcodeDimensionPS::OnChangeRotation() {
  if (rotation.GetInt() != 0) width.enabled = height.enabled = false;
}

void CBarcodeDimensionPS::CommitSymbolOptions() {
  if (!m_initialised) return;
  const int32_t s = Symbology();
  if (s == kSymPDF417) {
    OnSelChangeColumns();
    OnSelChangeRowHeight();
  } else if (s == kSymDataMatrix) {
    if (shape.selection >= 0) m_object->dataMatrixShape = shape.selection;
  } else if (s == kSymMicroPDF417) {
    OnSelChangeMicroPdfSize();
    OnSelChangeMicroPdfRowHeight();
  }
}

void CBarcodeDimensionPS::RestoreUnrotatedSize() {
  CLabelObject& o = *m_object;
  double f = 0.0;
  if (o.referenceHeight > 10)
    f = double(o.height) / o.referenceHeight;
  else if (o.rotationLayoutValue > 10)
    f = double(o.width) / o.rotationLayoutValue;
  if (f != 0.0) {
    o.unrotatedWidth = Whole(o.unrotatedWidth * f);
    o.unrotatedHeight = Whole(o.unrotatedHeight * f);
  }
  o.width = o.rotationLayoutValue = o.unrotatedWidth;
  o.height = o.referenceHeight = o.unrotatedHeight;
  width.SetDouble(TwipsToUnits(m_unit, o.width), true);
  height.SetDouble(TwipsToUnits(m_unit, o.height), true);
  o.rotation = o.rotationChoice = 0;
  if (m_rotationAtStart != 0) top.enabled = false;
}

void CBarcodeDimensionPS::OnOK() {
  if (!m_initialised) return;
  CLabelObject& o = *m_object;
  const int32_t s = Symbology();
  const double l = left.GetDouble(), t = top.GetDouble(), w = width.GetDouble(), h = height.GetDouble();

  o.enteredUnit = m_unit;
  o.enteredLeft = l;
  o.left = Whole(UnitsToTwips(m_unit, l));
  const double newTop = -(UnitsToTwips(m_unit, t) + UnitsToTwips(m_unit, h));
  if (top.enabled) {
    o.enteredTop = std::trunc(-(t + h));
    o.top = Whole(newTop);
  }

  ApplyRatioSelection();
  const bool fixed = sizing.selection == 1;
  o.autoSize = fixed ? 0 : 1;
  if (fixed) o.moduleWidth = ConvertUnitValue(m_unit, unitInch, barWidth.GetDouble());
  if (s == kSymPDF417) {
    OnSelChangeColumns();
    OnSelChangeRowHeight();
  } else if (s == kSymMicroPDF417) {
    OnSelChangeMicroPdfSize();
    OnSelChangeMicroPdfRowHeight();
  }

  int32_t& relayout = RotationChangedFlag(o);
  const bool ownSize = SelfSized(s) || fixed;
  if (o.rotationChoice == 0 && o.rotation == 0) {
    o.width = Whole(UnitsToTwips(m_unit, w));
    o.height = Whole(UnitsToTwips(m_unit, h));
    if (ownSize) {
      relayout = 0;
    } else {
      o.left = Whole(KeepNearTwips(o.left, m_start[0]));
      o.top = Whole(KeepNearTwips(o.top, m_start[1]));
      o.width = Whole(KeepNearTwips(o.width, m_start[2]));
      o.height = Whole(KeepNearTwips(o.height, m_start[3]));
      relayout = 1;
    }
  } else if (o.rotationChoice == 0) {
    RestoreUnrotatedSize();
    relayout = 0;
  } else {
    if (o.rotation == 0) {
      o.height = Whole(UnitsToTwips(m_unit, h));
      o.unrotatedHeight = o.height;
    }
    relayout = 1;
  }

  if (shape.selection >= 0) o.dataMatrixShape = shape.selection;
  if (m_printerNative && m_printerFamily >= 1) {
    o.densityIndex = m_printerFamily;
    if (density.selection == 0)
      o.hrFormatText.clear();
    else if (density.selection > 0)
      o.hrFormatText = density.items[density.selection];
  }
}

}  // namespace zt
