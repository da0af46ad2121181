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
  sizing.ShowStored(o.autoSize ? 0 : 1);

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
    boxes[i]->ShowStoredDouble(ConvertUnitValueExact(o.enteredUnit, m_unit, typed[i], reference[i]), true);
  barWidth.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, o.moduleWidth), true);
  ShowBarWidth(sizing.selection == 1);

  // An index the list lacks selects nothing, and the write-back then keeps the stored value.
  columns.ShowStored(o.dataColumns);
  rowHeight.ShowStored(o.rowHeight);
  microSize.ShowStored(o.microPdfSize);
  microRowHeight.ShowStored(o.microPdfOption);
  shape.ShowStored(o.dataMatrixShape);

  m_rotationAtStart = o.rotation;
  o.rotationChoice = o.rotation;
  rotation.ShowStoredInt(o.rotation);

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
      ratio.ShowStored(row && row->defaultRatio == 2.0 ? 0 : 10);
    } else {
      const double steps = (o.ratio - 2.0) * 10.0;
      ratio.ShowStored(std::isfinite(steps) && steps > -10.0 && steps < 20.0 ? static_cast<int>(std::lround(steps))
                                                                             : -1);
    }
  } else {
    // The list offers whole ratios; a stored ratio between them shows as its whole part and stays as stored
    // until the user chooses one.
    ratio.items = {"2.0 : 1", "3.0 : 1"};
    const double whole = std::isfinite(o.ratio) ? std::trunc(o.ratio) : 0.0;
    ratio.ShowStored(whole == 2.0 ? 0 : whole == 3.0 ? 1 : -1);
  }

  // What the symbology fixes is shown, not stored: the adjustment after OK applies it where a change the user
  // made calls for it.
  if (HeightModulated()) {
    ratio.enabled = width.enabled = height.enabled = sizing.enabled = false;
    if (s == kSymPostnet) height.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, 0.125), true);
  }
  if (s == kSymI2OF5 && o.circular) {
    sizing.enabled = false;
    if (sizing.selection != 0) sizing.ShowStored(0);
  }

  const bool pdf = s == kSymPDF417, micro = s == kSymMicroPDF417;
  rowHeightLabel.visible = pdf || micro;
  rowHeight.visible = columns.visible = pdf;
  columnsLabel.visible = pdf || micro;
  columnsLabel.text = micro ? "Columns / Rows" : "Data Columns";
  microRowHeight.visible = microSize.visible = micro;

  LayOutSizing();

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
      density.ShowStored(0);
    } else if (found < 1) {
      // A stored density that this printer lacks shows as the bar width and ratio; it is stored again only when
      // the user chooses.
      density.ShowStored(0);
      if (!density.items.empty()) density.enabled = true;
    } else {
      density.ShowStored(found);
      ApplyDensity(density.items[found], false);
      density.enabled = true;
    }
  }

  if (s == kSymMSI) ratio.ShowStored(0);
  SetSymbologyDefaultFlags(o, GetSymbologyDefaultFlag(o, defaultHumanReadable),
                           GetSymbologyDefaultFlag(o, defaultSecond), 0, GetSymbologyDefaultFlag(o, defaultData));
  return true;
}

void CBarcodeDimensionPS::OnSelChangeSizing() {
  LayOutSizing();
  m_object->autoSize = sizing.selection == 1 ? 0 : 1;
}

void CBarcodeDimensionPS::LayOutSizing() {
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
  const double shownWidth = std::max(ConvertUnitValue(unitInch, m_unit, mils) / 1000.0, 0.00001);
  // A stored density shows what the printer makes of it; only a density the user chooses writes them.
  auto choose = [chosen](PageChoice& list, int index) {
    if (chosen)
      list.Select(index);
    else
      list.ShowStored(index);
  };
  if (chosen)
    barWidth.SetDouble(shownWidth, true);
  else
    barWidth.ShowStoredDouble(shownWidth, true);
  ShowBarWidth(true);
  barWidth.enabled = false;
  choose(sizing, 1);
  sizing.enabled = false;
  ratio.enabled = rotation.enabled = width.enabled = false;

  const std::string ratioText = m_tables ? m_tables->GetResidentBarcodeRatio(m_printerFamily, s, sizeLabel) : "";
  if (s == kSymPDF417) {
    rowHeight.enabled = false;
    if (ratioText == "3.0")
      choose(rowHeight, 2);
    else if (ratioText == "2.0")
      choose(rowHeight, 1);
    else if (ratioText == "1.0")
      choose(rowHeight, 0);
    else
      choose(rowHeight, chosen ? 1 : -1);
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
      choose(ratio, entry);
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
  StoreSymbolOptions();
}

// The stacked and matrix options: written as they are chosen, and again here for a list the user changed.
void CBarcodeDimensionPS::StoreSymbolOptions() {
  const int32_t s = Symbology();
  if (s == kSymPDF417) {
    if (columns.Changed()) OnSelChangeColumns();
    if (rowHeight.Changed()) OnSelChangeRowHeight();
  } else if (s == kSymDataMatrix) {
    if (shape.Changed() && shape.selection >= 0) m_object->dataMatrixShape = shape.selection;
  } else if (s == kSymMicroPDF417) {
    if (microSize.Changed()) OnSelChangeMicroPdfSize();
    if (microRowHeight.Changed()) OnSelChangeMicroPdfRowHeight();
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

  // Only what the user changed is written: a box another program stored from its other corner, a ratio or bar
  // width finer than the lists and edits show, stays as it was stored.
  // A density the user chose sets the bar width, ratio and sizing it shows.
  const bool densityChosen = m_printerNative && m_printerFamily >= 1 && density.Changed();
  if (ratio.Changed() || densityChosen) ApplyRatioSelection();
  const bool fixed = sizing.selection == 1;
  if (sizing.Changed() || densityChosen) o.autoSize = fixed ? 0 : 1;
  if (fixed && (barWidth.Changed() || densityChosen))
    o.moduleWidth = ConvertUnitValue(m_unit, unitInch, barWidth.GetDouble());
  StoreSymbolOptions();

  // The size edits apply to a symbol that stands upright as the sheet opened; one being turned keeps its width
  // for the turn. Each axis is written only where the user typed: a box another program stored from its other
  // corner keeps that corner on the axis the user left alone.
  const bool upright = o.rotationChoice == 0 && o.rotation == 0;
  const bool widened = upright && width.Changed();
  const bool heightened = o.rotation == 0 && height.Changed();
  const bool movedAcross = left.Changed(), movedDown = top.enabled && top.Changed();
  const bool sized = widened || heightened;
  const bool moved = movedAcross || movedDown;
  if (sized || moved) {
    o.enteredUnit = m_unit;
    o.enteredLeft = l;
    if (top.enabled) o.enteredTop = std::trunc(-(t + h));
  }
  // A new extent is stored positive, from the box's left and lower edges; a move keeps the box as it is stored,
  // whichever corner that is from: the typed left and top are its edges, turned or not.
  if (widened) {
    o.left = Whole(UnitsToTwips(m_unit, l));
    o.width = Whole(UnitsToTwips(m_unit, w));
  } else if (movedAcross) {
    o.left = Whole(UnitsToTwips(m_unit, l) - std::min(0, o.width));
  }
  if (heightened) {
    if (top.enabled) o.top = Whole(-(UnitsToTwips(m_unit, t) + UnitsToTwips(m_unit, h)));
    o.height = Whole(UnitsToTwips(m_unit, h));
  } else if (movedDown) {
    o.top = Whole(-UnitsToTwips(m_unit, t) - std::max(0, o.height));
  }

  int32_t& relayout = RotationChangedFlag(o);
  const bool ownSize = SelfSized(s) || fixed;
  if (upright) {
    if (!ownSize && (sized || moved)) {
      o.left = Whole(KeepNearTwips(o.left, m_start[0]));
      o.top = Whole(KeepNearTwips(o.top, m_start[1]));
      o.width = Whole(KeepNearTwips(o.width, m_start[2]));
      o.height = Whole(KeepNearTwips(o.height, m_start[3]));
    }
    if (sized) relayout = ownSize ? 0 : 1;
  } else if (o.rotationChoice == 0) {
    RestoreUnrotatedSize();
    relayout = 0;
  } else if (o.rotationChoice != o.rotation) {
    if (heightened) o.unrotatedHeight = o.height;
    relayout = 1;
  }

  if (densityChosen) {
    o.densityIndex = m_printerFamily;
    if (density.selection == 0)
      o.hrFormatText.clear();
    else if (density.selection > 0)
      o.hrFormatText = density.items[density.selection];
  }
}

}  // namespace zt
