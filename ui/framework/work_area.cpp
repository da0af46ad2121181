#include "ui/framework/work_area.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace zt {

wxRect WorkAreaOf(const wxWindow& window) {
  int index = wxDisplay::GetFromWindow(&window);
  if (index == wxNOT_FOUND && wxTheApp && wxTheApp->GetTopWindow())
    index = wxDisplay::GetFromWindow(wxTheApp->GetTopWindow());
  return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

void MoveIntoWorkArea(wxTopLevelWindow& window) {
  const wxRect area = WorkAreaOf(window);
  if (area.IsEmpty()) return;
  const wxRect frame = window.GetRect();
  wxRect kept(frame.GetPosition(), wxSize(std::min(frame.width, area.width), std::min(frame.height, area.height)));
  kept.x = std::clamp(kept.x, area.x, area.GetRight() + 1 - kept.width);
  kept.y = std::clamp(kept.y, area.y, area.GetBottom() + 1 - kept.height);
  if (kept != frame) window.SetSize(kept);
}

}  // namespace zt
