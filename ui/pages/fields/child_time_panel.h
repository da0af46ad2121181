// The time settings child over CChildTimeDlg, laid over a placeholder of the text page.
#pragma once

#include "ui/pages/fields/date_time_field_panel.h"

namespace zt {

class CChildTimeDlg;

class CChildTimePanel : public CDateTimeFieldPanel {
 public:
  explicit CChildTimePanel(CChildTimeDlg& logic);
};

}  // namespace zt
