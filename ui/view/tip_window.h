// The tip of the day's window over its logic (view/tip_dialog.h).
#pragma once

namespace zt {

class CTipDlg;

// Runs the dialog modally; at start-up with tips switched off it only runs the logic's opening and closing.
bool RunTipDialog(CTipDlg& logic);

}  // namespace zt
