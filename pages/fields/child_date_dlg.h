// Logic of the date settings of a text object (data source Date): picture, offset from today in days, months
// or years, letter case, prefix and suffix.
#pragma once

#include "pages/fields/date_time_field_dlg.h"

namespace zt {

class CChildDateDlg : public CDateTimeFieldDlg {
 public:
  static constexpr int32_t GetTemplateId() { return 1555; }
  static constexpr int32_t kWeekOfYearEntry = 15;

  int32_t SaveToObject() override;
  void OnNormalCase() { ChooseCase(0); }
  void OnUpperCase() { ChooseCase(1); }
  void OnLowerCase() { ChooseCase(2); }

  // Normal, Make Upper Case, Make Lower Case.
  PageCheck m_case[3];

 protected:
  std::vector<std::string> ListPictures() const override;
  std::string ListEntry(const std::string& picture, std::chrono::local_seconds now) override;
  std::string PictureOfEntry(const std::string& entry) const override;
  int32_t FindPicture(const std::string& picture) const override;
  std::string PreviewText(std::chrono::local_seconds now, const Offset& offset) override;
  void LoadObject(std::string& picture, Offset& offset) override;

 private:
  void ChooseCase(int32_t letterCase);
  int32_t CaseOfButtons() const;
  bool CaseChanged() const;
  // The letter case as stored, which the buttons may show as another.
  int32_t m_storedCase = 0;
};

}  // namespace zt
