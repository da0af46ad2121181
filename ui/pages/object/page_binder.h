// Ties the control states of a shape page's logic (pages/object/page_controls.h) to the widgets of its window:
// ToWindows shows what the logic holds, FromWindows takes back what the user changed. Labels that belong to a
// control are shown, hidden, enabled and disabled with it.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "pages/object/page_controls.h"

class wxWindow;
class wxChoice;
class wxSlider;
class wxSpinButton;
class wxTextCtrl;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxComboBox;

namespace zt {

class CNumericEdit;
class CColourPickerButton;

class PageBinder {
 public:
  using Companions = std::initializer_list<wxWindow*>;

  void Bind(PageNumber& state, CNumericEdit* edit, Companions companions = {});
  void Bind(PageChoice& state, wxChoice* choice, Companions companions = {});
  void Bind(PageRange& state, wxSlider* slider, Companions companions = {});
  // A spin with its buddy edit, which shows the position and takes a typed one.
  void Bind(PageRange& state, wxSpinButton* spin, wxTextCtrl* buddy, Companions companions = {});
  void Bind(PageCheck& state, wxCheckBox* box, Companions companions = {});
  void Bind(PageCheck& state, wxRadioButton* button, Companions companions = {});
  void Bind(PageColour& state, CColourPickerButton* button, Companions companions = {});
  void Bind(PageText& state, wxStaticText* text, Companions companions = {});
  // An edit box holding free text.
  void Bind(PageText& state, wxTextCtrl* edit, Companions companions = {});
  void Bind(PageCombo& state, wxComboBox* combo, Companions companions = {});
  // Only shown and enabled state.
  void Bind(PageState& state, Companions windows);

  void ToWindows();
  void FromWindows();

 private:
  struct Entry {
    PageState* state;
    std::vector<wxWindow*> windows;
    std::function<void()> show;
    std::function<void()> take;
  };
  void Add(PageState& state, wxWindow* control, Companions companions, std::function<void()> show,
           std::function<void()> take);

  std::vector<Entry> m_entries;
};

}  // namespace zt
