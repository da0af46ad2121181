/*
 * Measures a window against its screen's work area, then shrinks or moves it. Fitting takes the
 * sizer's excess out of one child's least size, lays out again and clamps the frame's position.
 * The watcher repeats this from a queued call after growth. An empty work area changes nothing.
 */
#include "ui/framework/work_area.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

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
  // GetRight is the last column inside, hence the + 1: in an area from 0, 1000 wide, a frame of
  // 300 starts at 700 at most. The cut size keeps clamp's bounds in order.
  kept.x = std::clamp(kept.x, area.x, area.GetRight() + 1 - kept.width);
  kept.y = std::clamp(kept.y, area.y, area.GetBottom() + 1 - kept.height);
  if (kept != frame) window.SetSize(kept);
}

void FitIntoWorkArea(wxTopLevelWindow& window, wxWindow& givesRoom) {
  const wxRect area = WorkAreaOf(window);
  wxSizer* sizer = window.GetSizer();
  if (area.IsEmpty() || !sizer) return;
  const wxSize frame = window.GetSize() - window.GetClientSize();
  const wxSize need = sizer->GetMinSize() + frame;
  const int overX = std::max(0, need.x - area.width), overY = std::max(0, need.y - area.height);
  if (overX > 0 || overY > 0) {
    const wxSize least = givesRoom.GetEffectiveMinSize();
    // Needing 760 of 700 pixels, a least height of 400 becomes 340.
    givesRoom.SetMinSize(wxSize(least.x - overX, least.y - overY));
    window.SetMinSize(wxDefaultSize);
    sizer->SetSizeHints(&window);
    sizer->Fit(&window);
  }
  MoveIntoWorkArea(window);
}

void KeepFittingAsItGrows(wxTopLevelWindow& window, wxWindow& givesRoom) {
  struct Watch {
    wxSize last;  // as the last size event found it
    bool fitting = false;
  };
  // Shared, since the handlers run after this function has returned.
  auto watch = std::make_shared<Watch>();
  window.Bind(wxEVT_SIZE, [&window, &givesRoom, watch](wxSizeEvent& event) {
    event.Skip();
    const wxSize size = window.GetSize(), last = watch->last;
    watch->last = size;
    // Sizes set while a fit is pending are recorded but queue no second one.
    if (watch->fitting || (size.x <= last.x && size.y <= last.y)) return;
    watch->fitting = true;
    // The window (and givesRoom within it) is still there when its own queued call runs.
    window.CallAfter([&window, &givesRoom, watch] {
      FitIntoWorkArea(window, givesRoom);
      watch->fitting = false;
    });
  });
}

}  // namespace zt
