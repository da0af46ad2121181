/*
 * Gives the shared panel its offset title and row labels, largest unit first.
 */
#include "ui/pages/fields/child_time_panel.h"

#include "pages/fields/child_time_dlg.h"

namespace zt {

CChildTimePanel::CChildTimePanel(CChildTimeDlg& logic)
    : CDateTimeFieldPanel(logic, "Time Offset From Now", {"Hours", "Minutes", "Seconds"}) {}

}  // namespace zt
