// Logic of the time settings of a text object (data source Time): picture, offset from now in seconds,
// minutes or hours, prefix and suffix. The upper-case flag is kept as found.
#pragma once

#include "pages/fields/date_time_field_dlg.h"

namespace zt {

class CChildTimeDlg : public CDateTimeFieldDlg {
 public:
  static constexpr int32_t GetTemplateId() { return 1556; }
  // The seconds that the list's samples show.
  static constexpr int32_t kListSeconds = 30;

  int32_t SaveToObject() override;

 protected:
  std::vector<std::string> ListPictures() const override;
  std::string ListEntry(const std::string& picture, std::chrono::local_seconds now) override;
  std::string PreviewText(std::chrono::local_seconds now, const Offset& offset) override;
  void LoadObject(std::string& picture, Offset& offset) override;

 private:
  int32_t m_upperCase = 0;
};

}  // namespace zt
