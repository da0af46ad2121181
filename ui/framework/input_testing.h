// For gui tests: synthetic clicks and keys through the X server, each followed by a wait for what it should do, so
// that a busy machine's slow delivery makes a test slower, never wrong.
#pragma once

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stopwatch.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "ui/framework/settle_testing.h"

namespace zt::testing {

inline std::string NameOf(const wxWindow* window) {
  return window ? window->GetName().utf8_string() + " \"" + window->GetLabel().utf8_string() + "\"" : "(none)";
}

// The focus is in the window or in a window inside it (a combo box's entry).
inline bool Focused(const wxWindow* window) {
  for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

inline ::testing::AssertionResult FocusOn(wxWindow* window) {
  window->SetFocus();
  return WaitFor("the focus in " + NameOf(window), [&] { return Focused(window); });
}

// A real click a little inside the window's left edge, then the wait for its effect.
inline ::testing::AssertionResult ClickAndWait(wxWindow* window, const std::string& what,
                                                const std::function<bool()>& effect) {
  if (!window) return ::testing::AssertionFailure() << "no window to click for: " << what;
  wxUIActionSimulator sim;
  sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, window->GetSize().y / 2));
  sim.MouseClick();
  return WaitFor(what, effect);
}

inline ::testing::AssertionResult ClickToggles(wxCheckBox* box) {
  const bool before = box ? box->GetValue() : false;
  return ClickAndWait(box, "the click to toggle " + NameOf(box), [=] { return box->GetValue() != before; });
}

inline ::testing::AssertionResult ClickSelects(wxRadioButton* radio) {
  return ClickAndWait(radio, "the click to select " + NameOf(radio), [=] { return radio->GetValue(); });
}

// Counts the key releases that reach a window, modifiers aside: the sure sign that each key sent before has been
// handled, even one the window refused.
class KeyReleases {
 public:
  explicit KeyReleases(wxWindow* window) : m_window(window) {
    m_window->Bind(wxEVT_KEY_UP, &KeyReleases::OnKeyUp, this);
  }
  ~KeyReleases() { m_window->Unbind(wxEVT_KEY_UP, &KeyReleases::OnKeyUp, this); }
  int count = 0;

 private:
  void OnKeyUp(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key != WXK_SHIFT && key != WXK_CONTROL && key != WXK_ALT && key != WXK_RAW_CONTROL) ++count;
    e.Skip();
  }
  wxWindow* m_window;
};

// Counts the releases of the left button over a window: a click there has been handled, whatever it did.
class LeftReleases {
 public:
  explicit LeftReleases(wxWindow* window) : m_window(window) {
    m_window->Bind(wxEVT_LEFT_UP, &LeftReleases::OnUp, this);
    m_window->Bind(wxEVT_LEFT_DCLICK, &LeftReleases::OnDouble, this);
  }
  ~LeftReleases() {
    m_window->Unbind(wxEVT_LEFT_UP, &LeftReleases::OnUp, this);
    m_window->Unbind(wxEVT_LEFT_DCLICK, &LeftReleases::OnDouble, this);
  }
  int count = 0;
  int doubles = 0;

 private:
  void OnUp(wxMouseEvent& e) {
    ++count;
    e.Skip();
  }
  void OnDouble(wxMouseEvent& e) {
    ++doubles;
    e.Skip();
  }
  wxWindow* m_window;
};

// Counts the pointer's arrivals and moves over a window.
class PointerSeen {
 public:
  explicit PointerSeen(wxWindow* window) : m_window(window) {
    m_window->Bind(wxEVT_MOTION, &PointerSeen::On, this);
    m_window->Bind(wxEVT_ENTER_WINDOW, &PointerSeen::On, this);
  }
  ~PointerSeen() {
    m_window->Unbind(wxEVT_MOTION, &PointerSeen::On, this);
    m_window->Unbind(wxEVT_ENTER_WINDOW, &PointerSeen::On, this);
  }
  int count = 0;

 private:
  void On(wxMouseEvent& e) {
    ++count;
    e.Skip();
  }
  wxWindow* m_window;
};

// Moves the pointer onto the window at a point of the screen; true once the window has seen it there. A window the
// window manager is still placing may not be there yet, so the pointer is moved again until it is.
inline ::testing::AssertionResult MovePointerOnto(wxWindow* target, wxPoint screen) {
  PointerSeen seen(target);
  wxUIActionSimulator sim;
  wxStopWatch sinceMove;
  int wiggle = 0;
  sim.MouseMove(screen + wxPoint(1, 0));
  sim.MouseMove(screen);
  return WaitFor("the pointer over " + NameOf(target), [&] {
    if (seen.count > 0) return true;
    if (sinceMove.Time() > 500) {
      sim.MouseMove(screen + wxPoint((++wiggle % 2) ? -1 : 1, 0));
      sim.MouseMove(screen);
      sinceMove.Start();
    }
    return false;
  });
}

// A real click (or double click) at a point of the screen; true once the window there has handled it (a double
// click's second press, as what it opens may take the release).
inline ::testing::AssertionResult ClickAtPoint(wxPoint screen, bool twice = false) {
  wxWindow* target = wxFindWindowAtPoint(screen);
  if (!target) return ::testing::AssertionFailure() << "no window at " << screen.x << "," << screen.y;
  if (auto onto = MovePointerOnto(target, screen); !onto) return onto;
  LeftReleases releases(target);
  wxUIActionSimulator sim;
  if (twice)
    sim.MouseDblClick();
  else
    sim.MouseClick();
  return WaitFor(std::string(twice ? "a double click" : "a click") + " handled by " + NameOf(target),
                 [&] { return twice ? releases.doubles >= 1 : releases.count >= 1; });
}

// Types the text as keys into the focused window; true once the window has handled every key.
inline ::testing::AssertionResult TypeKeys(wxWindow* window, const std::string& text) {
  KeyReleases releases(window);
  wxUIActionSimulator().Text(text.c_str());
  return WaitFor("the keys \"" + text + "\" handled by " + NameOf(window),
                 [&] { return releases.count >= int(text.size()); });
}

// A key, with modifiers, to the focused window; true once the window has handled it.
inline ::testing::AssertionResult PressKey(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
  KeyReleases releases(window);
  wxUIActionSimulator().Char(key, modifiers);
  return WaitFor("a key handled by " + NameOf(window), [&] { return releases.count >= 1; });
}

// Types into the focused edit over its whole text; true once an entry holds exactly the text.
inline ::testing::AssertionResult TypeReplacing(wxWindow* edit, const std::string& text) {
  if (auto focus = FocusOn(edit); !focus) return focus;
  auto* entry = dynamic_cast<wxTextEntryBase*>(edit);
  if (entry) entry->SelectAll();
  wxUIActionSimulator sim;
  sim.Text(text.c_str());
  if (!entry) return ::testing::AssertionSuccess();
  return WaitFor("the typed \"" + text + "\" in " + NameOf(edit),
                 [&] { return entry->GetValue().utf8_string() == text; });
}

// The text reached an entry (a text control, a combo box, a rich edit).
inline ::testing::AssertionResult Holds(wxWindow* edit, const std::string& text) {
  auto* entry = dynamic_cast<wxTextEntryBase*>(edit);
  if (!entry) return ::testing::AssertionFailure() << NameOf(edit) << " takes no text";
  return WaitFor("\"" + text + "\" in " + NameOf(edit), [&] { return entry->GetValue().utf8_string() == text; });
}

// Tab out of the window; true once the focus has left it.
inline ::testing::AssertionResult TabOutOf(wxWindow* window) {
  wxUIActionSimulator sim;
  sim.Char(WXK_TAB);
  return WaitFor("Tab to leave " + NameOf(window), [&] { return !Focused(window); });
}

// Down arrows to a focused choice, each waited for until the selection moves.
inline ::testing::AssertionResult PressDownIn(wxChoice* choice, int times) {
  if (auto focus = FocusOn(choice); !focus) return focus;
  wxUIActionSimulator sim;
  for (int i = 0; i < times; ++i) {
    const int before = choice->GetSelection();
    sim.Char(WXK_DOWN);
    if (auto moved = WaitFor("Down to move the selection of " + NameOf(choice),
                             [&] { return choice->GetSelection() != before; });
        !moved)
      return moved;
  }
  return ::testing::AssertionSuccess();
}

// A book's page chosen by the program; true once it is on the screen.
inline ::testing::AssertionResult ShowsPage(wxBookCtrlBase* book, size_t page) {
  book->SetSelection(page);
  return WaitFor("page \"" + book->GetPageText(page).utf8_string() + "\" shown", [&] {
    return book->GetCurrentPage() == book->GetPage(page) && book->GetPage(page)->IsShownOnScreen();
  });
}

// The book's page of that caption chosen by the program; true once it is on the screen, *page then holds it.
inline ::testing::AssertionResult ShowsPageNamed(wxBookCtrlBase* book, const wxString& caption, wxWindow** page) {
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (book->GetPageText(i) == caption) {
      *page = book->GetPage(i);
      return ShowsPage(book, i);
    }
  return ::testing::AssertionFailure() << "the book has no page \"" << caption.utf8_string() << "\"";
}

// A dialog of a modal script up and taking keys.
inline ::testing::AssertionResult ShownAndActive(wxTopLevelWindow* window) {
  return WaitFor(NameOf(window) + " shown and active",
                 [&] { return window->IsShownOnScreen() && window->IsActive(); });
}

}  // namespace zt::testing
