// The window of the facing identification mark dialog (view/fim_dialog.h).
#pragma once

#include <wx/dialog.h>

#include <string>

#include "view/fim_dialog.h"

class wxChoice;
class wxStaticText;

namespace zt {

class CFimDialogWindow : public wxDialog {
 public:
  CFimDialogWindow(wxWindow* parent, FIMDialog& logic);

 private:
  static constexpr int kDescriptionWidth = 360;
  // The description wrapped at the width it is shown in.
  void ShowDescription(const std::string& text);

  FIMDialog& m_logic;
  wxChoice* m_list;
  wxStaticText* m_description;
  wxFont m_font;
};

bool RunFimDialog(FIMDialog& logic);

}  // namespace zt
