/*
 * Supplies the date-specific steps of the shared date and time dialog: its pictures, loading,
 * preview and saving. The week of the year has a list entry that differs from its picture "ww", so
 * it is translated in both directions. A stored letter case that the three buttons cannot show is
 * remembered at loading and written back unless the choice changes.
 */
#include "pages/fields/child_date_dlg.h"

#include "model/label_object.h"
#include "render/values/date_time_text.h"

namespace zt {

namespace {

constexpr const char* kWeekOfYear = "Week of Year";
constexpr const char* kWeekPicture = "ww";

}  // namespace

// The week entry has to stay at index 15, because FindPicture returns kWeekOfYearEntry without
// searching the list.
std::vector<std::string> CChildDateDlg::ListPictures() const {
  return {"M/d/yyyy",         "MM/dd/yyyy",   "d/M/yyyy",       "dd/MM/yyyy",       "M/d/yy",
          "MM/dd/yy",         "d/M/yy",       "dd/MM/yy",       "dd-MMM-yy",        "dd-MMM-yyyy",
          "MMMM dd,yy",       "MMMM dd,yyyy", "ddd, MMM, d,yy", "ddd, MMM, d,yyyy", "dddd, MMMM dd, yyyy",
          "ww (Week of Year)"};
}

std::string CChildDateDlg::ListEntry(const std::string& picture, std::chrono::local_seconds now) {
  return FormatDateText(m_formatter, picture, now, 0);
}

std::string CChildDateDlg::PictureOfEntry(const std::string& entry) const {
  return entry.find(kWeekOfYear) != std::string::npos ? std::string(kWeekPicture) : entry;
}

int32_t CChildDateDlg::FindPicture(const std::string& picture) const {
  if (picture == kWeekPicture) return kWeekOfYearEntry;
  return CDateTimeFieldDlg::FindPicture(picture);
}

void CChildDateDlg::LoadObject(std::string& picture, Offset& offset) {
  picture = m_object->dateFormat;
  offset = {m_object->dateOption1, m_object->dateOption2, m_object->dateOption3};
  m_storedCase = m_object->dateOption4;
  // A stored value other than 0 and 2 is shown as upper case, so 3 checks button 1.
  const int32_t letterCase = m_storedCase == 0 ? 0 : m_storedCase == 2 ? 2 : 1;
  for (int32_t i = 0; i < 3; ++i) m_case[i].ShowStored(i == letterCase);
  m_prefix.ShowStored(m_object->prefix);
  m_suffix.ShowStored(m_object->suffix);
}

std::string CChildDateDlg::PreviewText(std::chrono::local_seconds now, const Offset& offset) {
  const auto date = OffsetDate(now, offset.mode, offset.amount, offset.unit);
  const std::string picture = m_formatter.GetFormat();
  m_formatter.SetTime(date);
  // A pattern naming the week of the year shows the week alone, as the list's entry does.
  if (m_formatter.GetText().find(kWeekOfYear) != std::string::npos)
    return ReplaceWeekToken(std::string(kWeekPicture), WeekOfYear(date));
  return FormatDateText(m_formatter, picture, date, CaseOfButtons());
}

int32_t CChildDateDlg::CaseOfButtons() const {
  int32_t letterCase = 0;
  if (m_case[1].checked) letterCase = 1;
  if (m_case[2].checked) letterCase = 2;
  return letterCase;
}

void CChildDateDlg::ChooseCase(int32_t letterCase) {
  for (int32_t i = 0; i < 3; ++i) m_case[i].checked = i == letterCase;
  // Going back to the button shown at loading counts as no change: a stored 3, shown as button 1,
  // is written back as 3 and not as 1.
  m_object->dateOption4 = CaseChanged() ? letterCase : m_storedCase;
  UpdatePreview();
}

bool CChildDateDlg::CaseChanged() const { return m_case[0].Changed() || m_case[1].Changed() || m_case[2].Changed(); }

int32_t CChildDateDlg::SaveToObject() {
  CLabelObject& o = *m_object;
  SaveShared(o.dateFormat, o.dateOption1, o.dateOption2, o.dateOption3);
  // Reads the buttons again, so a check that was set without ChooseCase is saved as well.
  o.dateOption4 = CaseChanged() ? CaseOfButtons() : m_storedCase;
  return 0;
}

}  // namespace zt
