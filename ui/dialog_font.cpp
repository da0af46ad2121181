/*
 * Sets one Verdana font on a window's direct children and repaints them; a null window or a
 * Windows major version below 5 changes nothing.
 */
#include "ui/dialog_font.h"

#include <wx/font.h>
#include <wx/window.h>

#include "platform/framework/system_version.h"

namespace zt {

int ApplyDialogFont(wxWindow* window, wxFont& font, int height) {
  if (GetWindowsMajorVersion() < 5 || !window) return 0;
  font = wxFont(wxFontInfo(wxSize(0, height)).FaceName("Verdana").Weight(wxFONTWEIGHT_NORMAL));
  for (wxWindow* child : window->GetChildren()) {
    child->SetFont(font);
    child->Refresh();
  }
  return 0;
}

}  // namespace zt
