// Logic of the dialogs the label stock commands run: the template picker, the user stock manager (stock/) and
// the tip of the day; until a window is registered RunDialog answers Cancel.
#pragma once

#include "stock/manage_dlg.h"
#include "stock/template_dlg.h"
#include "view/tip_dialog.h"
