// Fields: textFitMode is the text style; circularText the bordered flag, borderColor2 the border colour (a colour
// reference), textBorderOption1 its width, textBorderOption2 its shape, textBorderValue the roundness percent and
// textBorderWidth the distance; textLayoutOption1 the fixed spacing in inches, 2 the start angle, 3 the fixed
// spacing flag, 4 the direction, 5 the spacing factor, 6 the enhanced word separation flag, 7 its factor;
// fitVariableData "Resize Variable Data", autoFit "Auto Wrap"; rotationChoice the rotation being edited,
// usePrinterFont the printer-resident flag and textKindOption the international flag.
#include "pages/text/text_options_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/label_object.h"
#include "model/units.h"
#include "resources/strings.h"

namespace zt {

namespace {

// The slider counts tenths, so 20 steps cover factors from 0.0 to 2.0.
constexpr int kSpacingSteps = 20;

// Hand-made files may hold anything in a double.
int Truncated(double value) {
  // Casting a double that is out of range or not a number to int is undefined behaviour, so such
  // values are caught first: not-a-number gives 0 and 1e300 gives 1000000.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1e6, 1e6));
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

std::string FormatOneDecimal(double value) {
  char text[64];
  // to_chars writes a decimal point whatever the locale. A huge value such as 1e300 needs more
  // than 64 characters in fixed form, and the failure is returned as an empty string.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

CTextOptionsPS::CTextOptionsPS() : CPropertyPage("&Options") {
  stretchCaption = "&Stretch to Fit";
  borderShape.items = {"Rectangular", "Circular"};
  startAngle.Behavior().SetNegativeAllowed(false);
  spacingDistance.Behavior().SetNegativeAllowed(false);
  separationFactor.Behavior().SetNegativeAllowed(false);
}

int32_t CTextOptionsPS::SetObject(CLabelObject* object, int32_t unit) {
  m_object = object;
  m_unit = unit;
  // A private copy of the object as the sheet received it. The live object can change while the
  // sheet is open, so later steps compare with this copy to see what was changed here and to put
  // stored values back.
  m_stored = object ? std::shared_ptr<const CLabelObject>(object->Clone()) : nullptr;
  return 0;
}

// SetObject must have been given an object first, as it is used here without a check. Controls are
// filled through ShowStored, which also sets the state that later counts as unchanged; a value put
// in any other way would look like the user's edit to OnOK.
bool CTextOptionsPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  m_initialising = true;
  direction.items = {LoadProgramString(785), LoadProgramString(786)};
  unitLabel.text = UnitLabelText(m_unit);

  startAngle.ShowStoredInt(o.textLayoutOption2);
  spacingDistance.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, Finite(o.textLayoutOption1)), true);
  separationFactor.ShowStoredDouble(Finite(o.textLayoutOption7), true);
  direction.ShowStored(o.textLayoutOption4);
  fixedSpacing.ShowStored(o.textLayoutOption3 != 0);

  spacingFactor.SetRange(0, kSpacingSteps);
  // The slider truncates and the label rounds: a stored 1.57 gives position 15 and the text "1.6".
  // The object keeps 1.57 unless the slider is changed.
  spacingFactor.ShowStored(Truncated(o.textLayoutOption5 * 10.0));
  spacingFactorValue.text = FormatOneDecimal(Finite(o.textLayoutOption5));

  enhancedSeparation.ShowStored(o.textLayoutOption6 != 0);
  separationFactor.enabled = enhancedSeparation.checked;
  EnableSpacingControls();

  wordWrap.ShowStored(o.wordWrap != 0);
  // Must be cleared before ApplyStyle is called below, which returns at once while the flag is set
  // and would leave no style button checked.
  m_initialising = false;
  resizeVariableData.ShowStored(o.fitVariableData != 0);

  roundness.SetRange(0, 100);
  roundness.ShowStored(Truncated(o.textBorderValue));
  borderDistance.SetRange(1, 30);
  borderDistance.ShowStored(o.textBorderWidth);
  borderWidth.SetRange(1, 10);
  borderWidth.ShowStored(o.textBorderOption1);
  borderShape.Select(o.textBorderOption2);
  borderColour.ShowStored(o.borderColor2);

  // This runs before the auto wrap boxes are filled, so what it enables among them is provisional;
  // EnableAutoWrapControls at the end settles it from the stored values.
  ApplyStyle(o.textFitMode, o.circularText);
  // The style as shown, and the shape a style without its choice shows as Rectangular, are what the object stores.
  for (PageCheck& button : styleButtons) button.ShowStored(button.checked);
  borderShape.ShowStored(borderShape.selection);

  // International text cannot be laid on a circle.
  if (o.textKindOption)
    styleButtons[StyleButton(kCircular, 0)].visible = styleButtons[StyleButton(kCircular, 1)].visible = false;

  minFontSize.items.clear();
  maxFontSize.items = {"<None>"};
  for (int size = kMinFontSize; size <= kMaxFontSize; ++size) {
    minFontSize.items.push_back(std::to_string(size));
    maxFontSize.items.push_back(std::to_string(size));
  }
  autoWrap.ShowStored(o.autoFit != 0);
  // A size outside the list selects nothing, and OK then keeps it.
  minFontSize.ShowStored(o.minFontSize >= kMinFontSize ? o.minFontSize - kMinFontSize : -1);
  // Entry 0 is "<None>", stored as -1. The sizes follow it, so a stored 12 is entry 12 - 3 = 9,
  // and OnOK adds the 3 again.
  maxFontSize.ShowStored(o.maxFontSize == -1 ? 0 : o.maxFontSize >= kMinFontSize ? o.maxFontSize - 3 : -1);
  spaceFilling.ShowStored(o.spaceFilling != 0);
  wrapAtSpace.ShowStored(o.wrapAtSpace != 0);
  EnableAutoWrapControls();
  return true;
}

void CTextOptionsPS::ShowWrappingGroup(bool shown) { wrappingFrame.visible = wordWrap.visible = shown; }

void CTextOptionsPS::ShowCircleGroup(bool shown) {
  circleFrame.visible = startAngle.visible = direction.visible = shown;
  spacingFactorCaption.visible = spacingFactor.visible = spacingFactorValue.visible = shown;
  fixedSpacing.visible = spacingDistance.visible = unitLabel.visible = shown;
  enhancedSeparation.visible = separationFactor.visible = shown;
}

void CTextOptionsPS::ShowAutoFitGroup(bool shown) { autoFitFrame.visible = resizeVariableData.visible = shown; }

void CTextOptionsPS::ShowFitWrapGroup(bool shown) {
  fitWrapFrame.visible = autoWrap.visible = minFontSize.visible = maxFontSize.visible = shown;
  wrapAtSpace.visible = spaceFilling.visible = shown;
}

// Space filling only means something when lines break at spaces.
void CTextOptionsPS::EnableAutoWrapControls() {
  wrapAtSpace.enabled = minFontSize.enabled = autoWrap.checked;
  spaceFilling.enabled = autoWrap.checked && wrapAtSpace.checked;
}

void CTextOptionsPS::EnableFitWrapGroup() {
  const bool on = resizeVariableData.checked;
  // Resize Variable Data is the outer switch and Auto Wrap the inner one. The group is enabled
  // first because EnableAutoWrapControls may then take the minimum size away again.
  fitWrapFrame.enabled = autoWrap.enabled = maxFontSize.enabled = minFontSize.enabled = on;
  if (on)
    EnableAutoWrapControls();
  else
    wrapAtSpace.enabled = spaceFilling.enabled = false;
}

void CTextOptionsPS::EnableSpacingControls() {
  spacingDistance.enabled = unitLabel.enabled = fixedSpacing.checked;
  spacingFactorCaption.enabled = spacingFactor.enabled = spacingFactorValue.enabled = !fixedSpacing.checked;
}

// The single place where a style and its border take effect: it checks one of the six buttons,
// shows the groups that belong to the style and enables the border controls. It does not write to
// the object; StoreStyle reads the buttons back later.
void CTextOptionsPS::ApplyStyle(int style, int bordered) {
  if (m_initialising) return;
  const int b = bordered != 0 ? 1 : 0;
  // A style outside the known range leaves all six buttons unchecked, and CheckedStyle then
  // reports false.
  const bool known = style >= kStretch && style <= kCircular;
  for (int i = 0; i < 6; ++i) styleButtons[i].checked = known && i == StyleButton(style, b);

  ShowWrappingGroup(style == kWrap);
  ShowCircleGroup(style == kCircular);
  ShowAutoFitGroup(style == kStretch);
  ShowFitWrapGroup(style == kStretch);
  // The maximum size passes through the page unchanged.
  maxFontSize.visible = false;
  if (style == kStretch) {
    spaceFilling.enabled = autoWrap.checked && wrapAtSpace.checked;
    if (!autoWrap.checked) wrapAtSpace.enabled = false;
  }
  // Must come after the groups are shown for the style, since it hides again what printer fonts do
  // not support.
  if (m_object->usePrinterFont) {
    ShowWrappingGroup(false);
    ShowCircleGroup(false);
    ShowAutoFitGroup(false);
  }

  if (b) {
    borderColour.enabled = true;
    if (style == kCircular) {
      borderShape.enabled = true;
    } else {
      // Only a circular style can have a circular border. Other styles are put back to
      // Rectangular, which also lets the roundness be enabled below.
      borderShape.enabled = false;
      borderShape.Select(0);
    }
    roundness.enabled = borderShape.selection != 1;
    borderDistance.enabled = borderWidth.enabled = true;
  } else {
    borderShape.enabled = roundness.enabled = borderWidth.enabled = borderDistance.enabled = false;
    borderColour.enabled = false;
  }
}

// Turns the checked button back into a style and a border flag; button 5, for example, is style 2
// with a border. With no button checked the arguments are left untouched, so callers set their
// defaults first.
bool CTextOptionsPS::CheckedStyle(int& style, int& bordered) const {
  for (int i = 0; i < 6; ++i)
    if (styleButtons[i].checked) {
      style = i % 3;
      bordered = i / 3;
      return true;
    }
  return false;
}

void CTextOptionsPS::OnStyleClicked(int button) {
  if (m_initialising || button < 0 || button >= 6) return;
  ApplyStyle(button % 3, button / 3);
}

void CTextOptionsPS::OnFixedSpacingClicked() { EnableSpacingControls(); }

void CTextOptionsPS::OnEnhancedSeparationClicked() { separationFactor.enabled = enhancedSeparation.checked; }

// The object gets this value at the click, without waiting for OnOK.
void CTextOptionsPS::OnResizeVariableDataClicked() {
  StoreOrKeep(resizeVariableData, m_object->fitVariableData, resizeVariableData.checked ? 1 : 0,
              m_stored->fitVariableData);
  EnableFitWrapGroup();
}

void CTextOptionsPS::OnAutoWrapClicked() {
  if (autoWrap.checked)
    EnableAutoWrapControls();
  else
    spaceFilling.enabled = wrapAtSpace.enabled = minFontSize.enabled = false;
}

void CTextOptionsPS::OnWrapAtSpaceClicked() { spaceFilling.enabled = wrapAtSpace.checked; }

void CTextOptionsPS::OnBorderShapeChanged() {
  // With no shape selected neither line applies, and the roundness stays as it was.
  if (borderShape.selection == 1) roundness.enabled = false;
  if (borderShape.selection == 0) roundness.enabled = true;
}

void CTextOptionsPS::OnSpacingFactorScrolled() {
  if (m_initialising) return;
  spacingFactorValue.text = FormatOneDecimal(spacingFactor.position / 10.0);
}

// Runs whenever the page comes to the front, because the rotation, the printer fonts flag and the
// data source it depends on are read from the live object and may have changed since the last
// visit.
bool CTextOptionsPS::OnSetActive() {
  SetModified(true);
  CLabelObject& o = *m_object;
  stretchCaption = LoadProgramString(o.dataSource == sourceUserInput ? 239 : 667);
  // What a turn or printer fonts rule out is cleared in the object only when that turn or those fonts were chosen
  // in this sheet; otherwise the page shows the rule's result and OK keeps what the object stores.
  const bool turnedHere = o.rotationChoice != m_stored->rotationChoice;
  if (o.rotationChoice != 0) {
    SetByRule(wordWrap, false, turnedHere);
    wordWrap.enabled = false;
  } else {
    wordWrap.enabled = true;
  }
  const int circular = StyleButton(kCircular, 0), circularBordered = StyleButton(kCircular, 1);
  const int stretchBordered = StyleButton(kStretch, 1), wrapBordered = StyleButton(kWrap, 1);
  const bool resident = o.usePrinterFont != 0;
  for (int i : {circular, stretchBordered, wrapBordered, circularBordered}) styleButtons[i].enabled = !resident;
  if (resident) {
    const bool residentHere = o.usePrinterFont != m_stored->usePrinterFont;
    SetByRule(resizeVariableData, false, residentHere);
    resizeVariableData.visible = false;
    autoFitFrame.visible = false;
    if (residentHere) o.circularText = 0;
    // Has to be read before ApplyStyle, which moves the check marks itself and would make the
    // rule's result look like the user's choice.
    const bool chosen = StyleChanged();
    // With printer fonts, plain stretch stays and every other style is shown as plain wrap.
    ApplyStyle(styleButtons[StyleButton(kStretch, 0)].checked ? kStretch : kWrap, 0);
    // Makes the forced style the new unchanged state. An object stored as bordered circular text
    // then shows plain wrap here, yet OK leaves it circular and bordered.
    if (!residentHere && !chosen)
      for (PageCheck& button : styleButtons) button.ShowStored(button.checked);
  } else {
    int style = kWrap, bordered = 0;
    CheckedStyle(style, bordered);
    ApplyStyle(style, bordered);
  }
  // Done last because ApplyStyle has just changed some of the same controls.
  if (resizeVariableData.checked) {
    EnableFitWrapGroup();
  } else {
    fitWrapFrame.enabled = autoWrap.enabled = maxFontSize.enabled = minFontSize.enabled = false;
  }
  return true;
}

bool CTextOptionsPS::StyleChanged() const {
  return std::any_of(std::begin(styleButtons), std::end(styleButtons), [](const PageCheck& b) { return b.Changed(); });
}

// With no change the stored style and border are written back, undoing whatever was put in the
// live object meanwhile. With a change but no button checked, only the border flag is cleared and
// the style stays.
void CTextOptionsPS::StoreStyle() {
  CLabelObject& o = *m_object;
  if (!StyleChanged()) {
    o.textFitMode = m_stored->textFitMode;
    o.circularText = m_stored->circularText;
    return;
  }
  o.circularText = 0;
  int style = 0, bordered = 0;
  if (CheckedStyle(style, bordered)) {
    o.textFitMode = style;
    o.circularText = bordered;
  }
}

// Leaving the page writes just the style and Auto Wrap to the object; the other controls wait for
// OnOK.
bool CTextOptionsPS::OnKillActive() {
  StoreStyle();
  StoreOrKeep(autoWrap, m_object->autoFit, autoWrap.checked ? 1 : 0, m_stored->autoFit);
  return true;
}

// Only what the user changed: a value the controls show in another form (a roundness finer than a whole percent, a
// distance outside the spin's range, an angle of 360 or more) stays as the object stores it.
void CTextOptionsPS::OnOK() {
  CLabelObject& o = *m_object;
  StoreStyle();
  StoreIfChanged(roundness, o.textBorderValue, roundness.position);
  StoreIfChanged(borderDistance, o.textBorderWidth, borderDistance.position);
  StoreIfChanged(borderWidth, o.textBorderOption1, borderWidth.position);
  // A list with nothing chosen keeps the stored value.
  if (borderShape.selection >= 0) StoreIfChanged(borderShape, o.textBorderOption2, borderShape.selection);
  StoreIfChanged(borderColour, o.borderColor2, borderColour.colorRef);
  StoreIfChanged(wordWrap, o.wordWrap, wordWrap.checked ? 1 : 0);
  // Full turns are dropped from an edited angle: 360 becomes 0 and 370 becomes 10.
  StoreIfChanged(startAngle, o.textLayoutOption2, startAngle.GetInt() % 360);
  // Converted back to inches only after an edit. Going to another unit and back can shift the last
  // digits, so an untouched distance is not written.
  StoreIfChanged(spacingDistance, o.textLayoutOption1, ConvertUnitValue(m_unit, unitInch, spacingDistance.GetDouble()));
  StoreIfChanged(separationFactor, o.textLayoutOption7, separationFactor.GetDouble());
  if (direction.selection >= 0) StoreIfChanged(direction, o.textLayoutOption4, direction.selection);
  StoreIfChanged(fixedSpacing, o.textLayoutOption3, fixedSpacing.checked ? 1 : 0);
  // Position 13 is stored as 1.3, the reverse of the tenfold scale used when the slider was
  // filled.
  StoreIfChanged(spacingFactor, o.textLayoutOption5, spacingFactor.position / 10.0);
  StoreIfChanged(enhancedSeparation, o.textLayoutOption6, enhancedSeparation.checked ? 1 : 0);
  StoreOrKeep(resizeVariableData, o.fitVariableData, resizeVariableData.checked ? 1 : 0, m_stored->fitVariableData);
  StoreOrKeep(autoWrap, o.autoFit, autoWrap.checked ? 1 : 0, m_stored->autoFit);
  if (minFontSize.selection >= 0) StoreIfChanged(minFontSize, o.minFontSize, minFontSize.selection + kMinFontSize);
  // Together with the next line this covers the list: entry 0 stores -1 for no maximum, entry 9
  // stores 12, and no selection stores nothing.
  if (maxFontSize.selection == 0) StoreIfChanged(maxFontSize, o.maxFontSize, -1);
  if (maxFontSize.selection > 0) StoreIfChanged(maxFontSize, o.maxFontSize, maxFontSize.selection + 3);
  StoreIfChanged(spaceFilling, o.spaceFilling, spaceFilling.checked ? 1 : 0);
  StoreIfChanged(wrapAtSpace, o.wrapAtSpace, wrapAtSpace.checked ? 1 : 0);
}

}  // namespace zt
