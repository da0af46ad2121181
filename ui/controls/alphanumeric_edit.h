// Free text without forbidden characters, up to a maximum length.
#pragma once

#include <string_view>

#include "platform/controls/alphanumeric_behavior.h"
#include "ui/controls/format_edit.h"

namespace zt {

class CAlphanumericEdit : public CFormatEditWindow {
 public:
  // A maximum length of 0: no limit.
  CAlphanumericEdit(wxWindow* parent, wxWindowID id, int maxLength, std::string_view characterFilter)
      : CFormatEditWindow(parent, id), m_behavior(&Core(), maxLength, characterFilter) {
    AttachCore();
  }
  ~CAlphanumericEdit() override { Core().SetBehavior(nullptr); }

  CAlphanumericBehavior& Behavior() { return m_behavior; }

 private:
  CAlphanumericBehavior m_behavior;
};

}  // namespace zt
