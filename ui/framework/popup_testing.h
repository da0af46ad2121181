// For gui tests: a toolkit popup menu runs a loop of its own until it closes; these see it up and close it with the
// X server's Escape key once it is, however long a busy machine takes to show it.
#pragma once

#include <gtk/gtk.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <functional>

#include "ui/framework/settle_testing.h"
#include "ui/framework/x_pointer_testing.h"

namespace zt::testing {

// A GTK popup menu lives in a popup window of its own, mapped while the menu is up.
inline bool PopupMenuShown() {
  GList* windows = gtk_window_list_toplevels();
  bool shown = false;
  for (GList* w = windows; w && !shown; w = w->next) {
    GtkWindow* window = GTK_WINDOW(w->data);
    if (gtk_window_get_window_type(window) != GTK_WINDOW_POPUP) continue;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    shown = child && GTK_IS_MENU(child) && gtk_widget_get_mapped(GTK_WIDGET(window));
  }
  g_list_free(windows);
  return shown;
}

// Started before the call that pops a menu up: once the menu is seen up it lets `whenShown` look at it, then presses
// Escape, again only if the menu is still up a good while later (a second Escape would reach the window beneath).
// A menu never seen, or one that ignores Escape, is ended by a click far away after the limit, so the test fails
// with GaveUp() instead of hanging.
class PopupMenuCloser : public wxTimer {
 public:
  explicit PopupMenuCloser(std::function<void()> whenShown = {}, long limitMs = kWaitLimitMs)
      : m_whenShown(std::move(whenShown)), m_limitMs(limitMs) {
    Start(50);
  }
  ~PopupMenuCloser() override { Stop(); }

  bool Seen() const { return m_seen; }
  bool GaveUp() const { return m_gaveUp; }

  void Notify() override {
    if (m_gaveUp) return;
    const bool shown = PopupMenuShown();
    if (!m_seen && shown) {
      m_seen = true;
      if (m_whenShown) m_whenShown();
      m_sinceEscape.Start(kEscapeAgainMs);  // the first Escape goes at once
    }
    if (m_seen && shown && m_sinceEscape.Time() >= kEscapeAgainMs) {
      TapKey("Escape");
      m_sinceEscape.Start();
    }
    if (shown || !m_seen) {
      if (m_watch.Time() > m_limitMs) {
        m_gaveUp = true;
        ClickAt(1270, 1010);
      }
    }
  }

 private:
  static constexpr long kEscapeAgainMs = 2000;
  std::function<void()> m_whenShown;
  long m_limitMs;
  wxStopWatch m_watch;
  wxStopWatch m_sinceEscape;
  bool m_seen = false;
  bool m_gaveUp = false;
};

}  // namespace zt::testing
