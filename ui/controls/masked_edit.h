// A field in the shape of a mask; its owner fills the symbols (Behavior().GetSymbols()) and the insert mode.
#pragma once

#include <string_view>

#include "platform/controls/masked_behavior.h"
#include "ui/controls/format_edit.h"

namespace zt {

class CMaskedEdit : public CFormatEditWindow {
 public:
  CMaskedEdit(wxWindow* parent, wxWindowID id, std::string_view mask = {})
      : CFormatEditWindow(parent, id), m_behavior(&Core(), mask) {
    AttachCore();
  }
  ~CMaskedEdit() override { Core().SetBehavior(nullptr); }

  CMaskedBehavior& Behavior() { return m_behavior; }

 private:
  CMaskedBehavior m_behavior;
};

}  // namespace zt
