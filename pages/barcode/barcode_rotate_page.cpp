/*
 * Keeps an edit box and eight preset buttons on the same angle and writes it to the object's
 * rotationChoice, leaving rotation itself untouched. OnInitDialog seeds the page from rotation, so
 * SetObject has to come first. Typing and preset clicks both go through OnAngleChanged, which
 * checks the matching preset and updates the object at once. The angle is brought into range only
 * in OnKillActive and OnOK, so until then rotationChoice can hold a typed 400.
 */
#include "pages/barcode/barcode_rotate_page.h"

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"

namespace zt {

namespace {

// Symbologies drawn only upright.
bool IsFixedUpright(int32_t symbology) {
  switch (symbology) {
    case kSymPDF417:
    case kSymPostnet:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymMicroQR:
    case kSymAusPost:
    case kSymRoyalMail:
    case kSymUSPSOneCode:
    case kSymMicroPDF417:
      return true;
    default:
      return false;
  }
}

}  // namespace

CBarcodeRotatePS::CBarcodeRotatePS() : CPropertyPage("Rotation") {}

int32_t CBarcodeRotatePS::SetObject(CLabelObject* object, int32_t unit) {
  (void)unit;
  m_object = object;
  return 0;
}

bool CBarcodeRotatePS::OnInitDialog() {
  if (!m_object) return true;
  m_initializing = 1;
  m_object->rotationChoice = m_object->rotation;
  m_openedAngle = m_object->rotation;
  angle.ShowStoredInt(m_openedAngle);
  CheckPresets();
  m_initializing = 0;
  return true;
}

void CBarcodeRotatePS::SetAngleText(int32_t degrees) {
  angle.SetInt(degrees);
  OnAngleChanged(angle.Text());
}

void CBarcodeRotatePS::CheckPresets() {
  const int32_t value = angle.GetInt();
  // At most one preset matches: 90 checks index 2, 44 checks none, and neither does 360, since the
  // last preset is 315.
  for (int i = 0; i < kPresetCount; ++i) presets[i].checked = value == 45 * i;
}

void CBarcodeRotatePS::OnAngleChanged(const std::string& text) {
  if (text != angle.Text()) angle.SetText(text);
  CheckPresets();
  // Typed back to what the page opened with, the angle is the object's own again.
  if (m_object) m_object->rotationChoice = angle.Changed() ? angle.GetInt() : m_openedAngle;
}

void CBarcodeRotatePS::OnPresetClicked(int preset) {
  if (m_initializing || preset < 0 || preset >= kPresetCount) return;
  SetAngleText(45 * preset);
}

bool CBarcodeRotatePS::OnSetActive() {
  SetModified();
  const bool fixed = m_object && IsFixedUpright(SymbologyCopy(*m_object));
  angle.enabled = !fixed;
  for (PageCheck& preset : presets) preset.enabled = !fixed;
  // A symbology drawn only upright shows 0; the angle is stored only by a change the user makes.
  if (fixed && angle.GetInt() != 0) {
    // This bypasses OnAngleChanged, so rotationChoice keeps, say, 90 while the box shows 0.
    angle.ShowStoredInt(0);
    CheckPresets();
  }
  return true;
}

// 721 goes to 361 and then to 1, while 360 is returned unchanged.
int32_t CBarcodeRotatePS::AngleInRange() const {
  int32_t value = angle.GetInt();
  // 360 itself stays.
  while (value >= 361) value -= 360;
  while (value < 0) value += 360;
  return value;
}

bool CBarcodeRotatePS::OnKillActive() {
  if (m_object) StoreIfChanged(angle, m_object->rotationChoice, AngleInRange());
  return true;
}

void CBarcodeRotatePS::OnOK() {
  if (!m_object || !angle.Changed()) return;
  m_object->rotationChoice = AngleInRange();
  // The flag is only ever raised here, so one set earlier survives. The comparison uses the
  // reduced angle: 400 typed over a rotation of 40 does not raise it.
  if (m_object->rotationChoice != m_object->rotation) RotationChangedFlag(*m_object) = 1;
}

}  // namespace zt
