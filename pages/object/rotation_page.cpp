// Fields: rotationChoice is the rotation being edited, usePrinterFont the printer-resident flag, textFitMode the
// text style (1 wrap to box).
#include "pages/object/rotation_page.h"

#include "model/label_object.h"
#include "pages/object/dimension_page.h"

namespace zt {

int32_t CRotationPS::SetObject(CLabelObject* object, int32_t textObject) {
  m_object = object;
  m_textObject = textObject;
  return 0;
}

PageCheck* CRotationPS::PresetButton(int angleValue) {
  for (size_t i = 0; i < kPresetAngles.size(); ++i)
    if (kPresetAngles[i] == angleValue) return &presets[i];
  return nullptr;
}

void CRotationPS::CheckAngle(int angleValue) {
  for (size_t i = 0; i < kPresetAngles.size(); ++i) presets[i].checked = kPresetAngles[i] == angleValue;
}

bool CRotationPS::OnInitDialog() {
  m_initialising = true;
  m_object->rotationChoice = m_object->rotation;
  angle.ShowStoredInt(m_object->rotation);
  CheckAngle(m_object->rotation);
  m_initialising = false;
  return true;
}

void CRotationPS::OnPresetAngle(int angleValue) {
  if (m_initialising) return;
  angle.SetInt(angleValue);
  OnAngleChanged();
}

void CRotationPS::OnAngleChanged() { CheckAngle(angle.GetInt()); }

void CRotationPS::EnableAll(bool enabled) {
  angle.enabled = enabled;
  for (PageCheck& button : presets) button.enabled = enabled;
}

// Where the object cannot turn the page shows 0 and stores nothing: the rules of OK take the turn away where a
// change the user made (a text style, a printer font, a slant) forbids it.
void CRotationPS::ResetAngle() {
  angle.ShowStoredInt(0);
  CheckAngle(0);
}

bool CRotationPS::OnSetActive() {
  SetModified(true);
  const CLabelObject& o = *m_object;
  if (o.usePrinterFont) {
    EnableAll(false);
    ResetAngle();
  } else if (m_textObject == 1) {
    if (o.textFitMode != 1) {
      EnableAll(false);
      ResetAngle();
    } else {
      EnableAll(true);
    }
  }
  if (m_slantSensitive && o.slant != 0) {
    EnableAll(false);
    ResetAngle();
  } else if (m_slantSensitive) {
    EnableAll(true);
  }
  return true;
}

int32_t CRotationPS::NormalizedAngle() const { return NormalizeDegrees(angle.GetInt()); }

bool CRotationPS::OnKillActive() {
  StoreIfChanged(angle, m_object->rotationChoice, NormalizedAngle());
  return true;
}

void CRotationPS::OnOK() { StoreIfChanged(angle, m_object->rotationChoice, NormalizedAngle()); }

}  // namespace zt
