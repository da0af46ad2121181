#include "ui/framework/dialog_font.h"

#include <wx/font.h>
#include <wx/window.h>

#include <utility>
#include <vector>

#include "platform/framework/system_version.h"

namespace zt {
namespace {

void CollectDescendants(wxWindow* window, std::vector<std::pair<wxWindow*, wxFont>>& out) {
  for (wxWindow* child : window->GetChildren()) {
    out.emplace_back(child, child->GetFont());
    CollectDescendants(child, out);
  }
}

}  // namespace

int ApplyDialogFont(wxWindow* window, wxFont& font, int height) {
  if (GetWindowsMajorVersion() < 5 || !window) return 0;
  font = wxFont(wxFontInfo(wxSize(0, height)).FaceName("Verdana").Weight(wxFONTWEIGHT_NORMAL));
  // The toolkit passes a font on to children that have none of their own; deeper windows keep theirs here.
  std::vector<std::pair<wxWindow*, wxFont>> deeper;
  for (wxWindow* child : window->GetChildren()) CollectDescendants(child, deeper);
  for (wxWindow* child : window->GetChildren()) {
    child->SetFont(font);
    child->Refresh();
  }
  for (auto& [descendant, own] : deeper) descendant->SetFont(own);
  return 0;
}

}  // namespace zt
