// The framed User and Password edits with OK and Cancel that the login and the Add/Edit User dialogs share.
#pragma once

#include <wx/string.h>

class wxDialog;
class wxStaticBox;
class wxTextCtrl;

namespace zt {

struct PasswordFields {
  wxStaticBox* frame = nullptr;
  wxTextCtrl* user = nullptr;
  wxTextCtrl* password = nullptr;
};

// Lays the frame, the two edits (controls 1376 and 1100, the password masked) and the buttons out in dialog.
PasswordFields AddPasswordFields(wxDialog* dialog, const wxString& frameText);

}  // namespace zt
