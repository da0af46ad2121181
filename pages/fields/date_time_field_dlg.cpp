/*
 * Runs the settings that date and time fields have in common, leaving pictures, formatting and the
 * object's fields to the derived class. Opening loads the object into the controls, handlers pass
 * changes to the formatter and rebuild the preview, and SaveShared writes back what the user
 * changed. SetObject must come before OnInitDialog.
 */
#include "pages/fields/date_time_field_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "model/label_object.h"
#include "platform/core/local_clock.h"

namespace zt {

int32_t CDateTimeFieldDlg::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

void CDateTimeFieldDlg::OnInitDialog() {
  m_initialising = true;
  m_pictures = ListPictures();
  const auto now = CurrentLocalTime();
  m_format.items.clear();
  for (const std::string& picture : m_pictures) m_format.items.push_back(ListEntry(picture, now));
  std::string picture;
  Offset offset;
  LoadObject(picture, offset);
  // Must follow the list, whose entries may have left the formatter on another picture.
  m_formatter.SetFormat(picture);
  m_pattern.ShowStored(picture);
  const int32_t index = FindPicture(picture);
  m_customize.checked = index < 0;
  m_pattern.enabled = index < 0;
  m_format.enabled = index >= 0;
  m_format.Select(index < 0 ? 0 : index);
  for (PageRange& spin : m_spins) {
    spin.SetRange(-kSpinLimit, kSpinLimit);
    spin.SetPos(0);
  }
  // Without a plus or minus mode the object prints now, whatever amount a hand-made file holds.
  if ((offset.mode == 1 || offset.mode == 2) && offset.unit >= 0 && offset.unit <= 2)
    m_spins[offset.unit].SetPos(offset.mode == 2 ? -offset.amount : offset.amount);
  // Remembers the position shown, not the stored amount, so an untouched spin does not count as
  // changed.
  for (PageRange& spin : m_spins) spin.ShowStored(spin.position);
  // Cleared before the call below, which would otherwise return without writing a preview.
  m_initialising = false;
  UpdatePreview();
}

int32_t CDateTimeFieldDlg::FindPicture(const std::string& picture) const {
  const auto it = std::find(m_pictures.begin(), m_pictures.end(), picture);
  return it == m_pictures.end() ? -1 : int32_t(it - m_pictures.begin());
}

bool CDateTimeFieldDlg::OffsetChanged() const {
  return m_spins[0].Changed() || m_spins[1].Changed() || m_spins[2].Changed();
}

void CDateTimeFieldDlg::SaveShared(std::string& picture, int32_t& mode, int32_t& amount, int32_t& unit) {
  StoreIfChanged(m_pattern, picture, m_pattern.text);
  if (OffsetChanged()) {
    const Offset offset = OffsetFromSpins();
    mode = offset.mode;
    amount = offset.amount;
    unit = offset.unit;
  }
  StoreIfChanged(m_prefix, m_object->prefix, m_prefix.text);
  StoreIfChanged(m_suffix, m_object->suffix, m_suffix.text);
}

// The first spin away from 0 decides, smallest unit first: 0, -5, 0 gives mode 2, amount 5, unit
// 1. With all at 0 the offset is 0, 0, 0.
CDateTimeFieldDlg::Offset CDateTimeFieldDlg::OffsetFromSpins() const {
  for (int32_t unit = 0; unit < 3; ++unit) {
    const int32_t position = m_spins[unit].position;
    if (position != 0) return {position > 0 ? 1 : 2, std::min(std::abs(position), kSpinLimit), unit};
  }
  return {};
}

void CDateTimeFieldDlg::UpdatePreview() {
  if (m_initialising) return;
  m_preview.text = m_prefix.text + PreviewText(CurrentLocalTime(), OffsetFromSpins()) + m_suffix.text;
}

void CDateTimeFieldDlg::OnFormatChanged() {
  if (m_format.selection < 0 || m_format.selection >= int32_t(m_pictures.size())) return;
  const std::string picture = PictureOfEntry(m_pictures[size_t(m_format.selection)]);
  m_formatter.SetFormat(picture);
  // Sets only the text, not the remembered value, so SaveShared sees the new picture as a change.
  m_pattern.text = picture;
  UpdatePreview();
}

void CDateTimeFieldDlg::OnPatternChanged() {
  m_formatter.SetFormat(m_pattern.text);
  UpdatePreview();
}

void CDateTimeFieldDlg::OnCustomizeCheck() {
  m_pattern.enabled = m_customize.checked;
  m_format.enabled = !m_customize.checked;
}

void CDateTimeFieldDlg::OnSpin(Spin spin) {
  for (int32_t i = 0; i < 3; ++i)
    if (i != spin) m_spins[i].SetPos(0);
}

void CDateTimeFieldDlg::OnSpinChanged(Spin spin) {
  const bool allZero = m_spins[0].position == 0 && m_spins[1].position == 0 && m_spins[2].position == 0;
  // A spin at 0 while another holds an offset was merely reset, so it is ignored. When all are 0
  // the offset is gone and the preview must return to now.
  if (m_spins[spin].position != 0 || allZero) UpdatePreview();
}

}  // namespace zt
