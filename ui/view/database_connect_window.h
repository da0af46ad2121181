// The window of "Database Connection Setup": the links tree, Add, Remove, Close and Cancel.
#pragma once

#include "view/database_connect_dlg.h"

namespace zt {

bool RunDatabaseConnectDialog(CDatabaseConnectDlg& logic);

}  // namespace zt
