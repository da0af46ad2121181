// The link static's window over its core (platform/controls/link_static.h): the colours and underline the
// core asks for, a hover timer, the hand cursor and the address as tooltip.
#pragma once

#include <wx/font.h>
#include <wx/generic/stattextg.h>
#include <wx/timer.h>

#include "platform/controls/link_static.h"

namespace zt {

class CLinkStaticWindow : public wxGenericStaticText {
 public:
  CLinkStaticWindow(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
  ~CLinkStaticWindow() override;

  CLinkStatic& Core() { return m_core; }
  // Shows what the core holds now (after the owner changed colours, mode or address).
  void ShowCore();

 private:
  void OnMotion(wxMouseEvent&);
  void OnTimer(wxTimerEvent&);
  void OnLeftUp(wxMouseEvent&);
  void FitToText();

  CLinkStatic m_core;
  wxFont m_normal, m_underlined;
  wxTimer m_hover;
};

}  // namespace zt
