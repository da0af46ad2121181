// The window of the text Options page (pages/text/text_options_page.h).
#pragma once

#include "pages/text/text_options_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxRadioButton;

namespace zt {

class CTextOptionsPageWindow : public CShapePageWindow {
 public:
  CTextOptionsPageWindow(wxWindow* parent, CTextOptionsPS& logic);
  void Mirror() override;

 private:
  CTextOptionsPS& m_page;
  wxRadioButton* m_stretch = nullptr;
};

}  // namespace zt
