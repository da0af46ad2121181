/*
 * Supplies the time-specific half of the shared date and time dialog: the listed pictures, their
 * samples, the preview and the object's time fields. The base class decides when each is called
 * and keeps the controls.
 */
#include "pages/fields/child_time_dlg.h"

#include "model/label_object.h"
#include "render/values/date_time_text.h"

namespace zt {

std::vector<std::string> CChildTimeDlg::ListPictures() const {
  return {"H:m",      "HH:mm",  "HH:mm tt", "h:m tt",   "h:mm tt",    "hh:mm tt",
          "hh.mm tt", "h.m tt", "HH:mm:S",  "HH:mm:SS", "h:mm:SS tt", "hh:mm:SS tt"};
}

// Leaves the shared formatter on this picture and time, so the object's own picture has to be set
// again after the list is filled.
std::string CChildTimeDlg::ListEntry(const std::string& picture, std::chrono::local_seconds now) {
  m_formatter.SetFormat(picture);
  m_formatter.SetTime(now);
  return ReplaceSecondsToken(m_formatter.FormatPieces(), kListSeconds);
}

void CChildTimeDlg::LoadObject(std::string& picture, Offset& offset) {
  picture = m_object->timeFormat;
  offset = {m_object->timeOption1, m_object->timeOption2, m_object->timeOption3};
  m_upperCase = m_object->timeOption4;
  m_prefix.ShowStored(m_object->prefix);
  m_suffix.ShowStored(m_object->suffix);
}

// Takes the picture from the formatter, so a handler that changes it must call SetFormat before
// asking for a preview.
std::string CChildTimeDlg::PreviewText(std::chrono::local_seconds now, const Offset& offset) {
  const std::string picture = m_formatter.GetFormat();
  return FormatTimeText(m_formatter, picture, OffsetTime(now, offset.mode, offset.amount, offset.unit), m_upperCase);
}

int32_t CChildTimeDlg::SaveToObject() {
  // The upper-case flag has no control: it stays as found.
  CLabelObject& o = *m_object;
  SaveShared(o.timeFormat, o.timeOption1, o.timeOption2, o.timeOption3);
  return 0;
}

}  // namespace zt
