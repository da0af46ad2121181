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

// At most three whole digits, no decimals, no sign.
CBarcodeRotatePS::CBarcodeRotatePS() : CPropertyPage("Rotation"), m_angle(&m_edit, -3, 0) {
  m_edit.SetBehavior(&m_angle);
}

CBarcodeRotatePS::~CBarcodeRotatePS() { m_edit.SetBehavior(nullptr); }

int32_t CBarcodeRotatePS::SetObject(CLabelObject* object, int32_t unit) {
  (void)unit;
  m_object = object;
  return 0;
}

bool CBarcodeRotatePS::OnInitDialog() {
  if (!m_object) return true;
  m_initializing = 1;
  m_object->rotationChoice = m_object->rotation;
  SetAngleText(m_object->rotationChoice);
  m_initializing = 0;
  return true;
}

void CBarcodeRotatePS::SetAngleText(int32_t angle) {
  m_angle.SetInt(angle);
  OnAngleChanged(m_edit.GetText());
}

void CBarcodeRotatePS::OnAngleChanged(const std::string& text) {
  if (text != m_edit.GetText()) m_edit.LoadWindowState(text, 0, 0);
  Ctl(kAngle).text = m_edit.GetText();
  const int32_t value = m_angle.GetInt();
  for (int i = 0; i < kPresetCount; ++i) Ctl(kPreset + i).checked = value == 45 * i ? 1 : 0;
  if (m_object) m_object->rotationChoice = value;
}

void CBarcodeRotatePS::OnPresetClicked(int preset) {
  if (m_initializing || preset < 0 || preset >= kPresetCount) return;
  SetAngleText(45 * preset);
}

bool CBarcodeRotatePS::OnSetActive() {
  SetModified();
  const bool fixed = m_object && IsFixedUpright(SymbologyCopy(*m_object));
  Ctl(kAngle).enabled = !fixed;
  for (int i = 0; i < kPresetCount; ++i) Ctl(kPreset + i).enabled = !fixed;
  if (fixed) SetAngleText(0);
  return true;
}

int32_t CBarcodeRotatePS::AngleInRange() const {
  int32_t value = m_angle.GetInt();
  // 360 itself stays.
  while (value >= 361) value -= 360;
  while (value < 0) value += 360;
  return value;
}

bool CBarcodeRotatePS::OnKillActive() {
  if (m_object) m_object->rotationChoice = AngleInRange();
  return true;
}

void CBarcodeRotatePS::OnOK() {
  if (!m_object) return;
  m_object->rotationChoice = AngleInRange();
  if (m_object->rotationChoice != m_object->rotation) RotationChangedFlag(*m_object) = 1;
}

}  // namespace zt
