// The window of the currency Options page (pages/text/currency_options_page.h).
#pragma once

#include "pages/text/currency_options_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxRadioButton;

namespace zt {

class CCurrencyOptionsPageWindow : public CShapePageWindow {
 public:
  CCurrencyOptionsPageWindow(wxWindow* parent, CCurrencyOptionsPS& logic);
  void Mirror() override;

 private:
  wxTextCtrl* SmallEdit();

  CCurrencyOptionsPS& m_page;
  wxRadioButton* m_stretch = nullptr;
};

}  // namespace zt
