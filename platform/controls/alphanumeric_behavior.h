// Free text up to a maximum length without the characters of a filter (those that may not appear in file or
// field names, for example).
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/edit_behavior.h"

namespace zt {

class CAlphanumericBehavior : public CEditBehavior {
 public:
  // A maximum length of 0: no limit.
  CAlphanumericBehavior(CFormatEdit* control, int maxLength, std::string_view characterFilter);

  void SetCharacterFilter(std::string_view filter);
  const std::string& GetCharacterFilter() const { return m_filter; }
  void SetMaxLength(int length);
  int GetMaxLength() const { return m_maxLength; }

  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;

 private:
  int m_maxLength;
  std::string m_filter;
};

}  // namespace zt
