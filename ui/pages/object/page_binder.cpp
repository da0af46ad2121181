/*
 * Connects page states to wx controls, with one entry per binding. An entry holds a function that
 * writes the state to the control, one that reads it back, and the windows that follow the state's
 * visibility and enabling. ToWindows and FromWindows run these entries in the order they were
 * bound. The functions keep references to states and plain pointers to controls, so both must
 * still exist whenever either pass runs.
 */
#include "ui/pages/object/page_binder.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <string>

#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"

namespace zt {

// A null control is left out, which lets a state drive companion windows alone.
void PageBinder::Add(PageState& state, wxWindow* control, Companions companions, std::function<void()> show,
                     std::function<void()> take) {
  Entry entry{&state, {}, std::move(show), std::move(take)};
  if (control) entry.windows.push_back(control);
  entry.windows.insert(entry.windows.end(), companions.begin(), companions.end());
  m_entries.push_back(std::move(entry));
}

void PageBinder::Bind(PageNumber& state, CNumericEdit* edit, Companions companions) {
  Add(
      state, edit, companions,
      [&state, edit] {
        CNumericBehavior& rules = edit->Behavior();
        // The digit and sign rules come from the logic and replace those the edit was created
        // with. They are set before the text so that it meets the current rules.
        rules.SetWholeDigits(state.Behavior().GetWholeDigits());
        rules.SetDecimalPlaces(state.Behavior().GetDecimalPlaces());
        rules.SetNegativeAllowed(state.Behavior().IsNegativeAllowed());
        if (FromWx(edit->GetValue()) != state.Text()) edit->ChangeValue(ToWx(state.Text()));
      },
      [&state, edit] { state.SetText(FromWx(edit->GetValue())); });
}

void PageBinder::Bind(PageChoice& state, wxChoice* choice, Companions companions) {
  Add(
      state, choice, companions,
      [&state, choice] {
        wxArrayString items;
        for (const std::string& item : state.items) items.Add(ToWx(item));
        // Set drops the current selection, so the items must come before the selection. A
        // selection of -1 leaves nothing chosen.
        if (choice->GetStrings() != items) choice->Set(items);
        if (choice->GetSelection() != state.selection) choice->SetSelection(state.selection);
      },
      [&state, choice] { state.Select(choice->GetSelection()); });
}

void PageBinder::Bind(PageRange& state, wxSlider* slider, Companions companions) {
  Add(
      state, slider, companions,
      [&state, slider] {
        // The range goes first: moving from 0..100 to 0..360, a position of 180 would not fit the
        // old limits.
        if (slider->GetMin() != state.minimum || slider->GetMax() != state.maximum)
          slider->SetRange(state.minimum, state.maximum);
        if (slider->GetValue() != state.position) slider->SetValue(state.position);
      },
      [&state, slider] { state.SetPos(slider->GetValue()); });
}

void PageBinder::Bind(PageRange& state, wxSpinButton* spin, wxTextCtrl* buddy, Companions companions) {
  Add(
      state, spin, companions,
      [&state, spin, buddy] {
        spin->SetRange(state.minimum, state.maximum);
        spin->SetValue(state.position);
        if (buddy->GetValue() != std::to_string(state.position)) buddy->ChangeValue(std::to_string(state.position));
        // The buddy is not among the entry's windows, so its visibility and enabling are handled
        // here.
        buddy->Show(state.visible);
        buddy->Enable(state.enabled);
      },
      [&state, spin, buddy] {
        // A number typed into the buddy counts, as the spin would take it when asked.
        const std::string typed = buddy->GetValue().utf8_string();
        int value = 0;
        auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
        // Text starting with a number gives that number, so "12abc" counts as 12. Empty text,
        // "abc" or a number too large for an int falls back to the spin's value.
        state.SetPos(error == std::errc() && !typed.empty() ? value : spin->GetValue());
      });
}

void PageBinder::Bind(PageCheck& state, wxCheckBox* box, Companions companions) {
  Add(
      state, box, companions, [&state, box] { box->SetValue(state.checked); },
      [&state, box] { state.checked = box->GetValue(); });
}

void PageBinder::Bind(PageCheck& state, wxRadioButton* button, Companions companions) {
  Add(
      state, button, companions, [&state, button] { button->SetValue(state.checked); },
      // The logic checks the buttons from their clicks: a toolkit group cannot show none checked.
      [] {});
}

void PageBinder::Bind(PageColour& state, CColourPickerButton* button, Companions companions) {
  Add(
      state, button, companions,
      [&state, button] {
        if (button->GetColour() != state.colorRef) button->SetColour(state.colorRef);
      },
      [&state, button] { state.colorRef = button->GetColour(); });
}

void PageBinder::Bind(PageText& state, wxStaticText* text, Companions companions) {
  Add(
      state, text, companions, [&state, text] { text->SetLabel(ToWx(state.text)); }, [] {});
}

void PageBinder::Bind(PageText& state, wxTextCtrl* edit, Companions companions) {
  Add(
      state, edit, companions,
      [&state, edit] {
        if (FromWx(edit->GetValue()) != state.text) edit->ChangeValue(ToWx(state.text));
      },
      [&state, edit] { state.text = FromWx(edit->GetValue()); });
}

void PageBinder::Bind(PageCombo& state, wxComboBox* combo, Companions companions) {
  Add(
      state, combo, companions,
      [&state, combo] {
        wxArrayString items;
        for (const std::string& item : state.items) items.Add(ToWx(item));
        if (combo->GetStrings() != items) combo->Set(items);
        if (combo->GetSelection() != state.selection) combo->SetSelection(state.selection);
        // The text is written last because choosing an entry also changes the text. It may be one
        // that is not in the list.
        if (FromWx(combo->GetValue()) != state.text) combo->ChangeValue(ToWx(state.text));
      },
      [&state, combo] {
        const int chosen = combo->GetSelection();
        state.text = FromWx(combo->GetValue());
        // A typed text that is no entry selects nothing.
        const bool entry = chosen >= 0 && chosen < int(state.items.size()) && state.items[chosen] == state.text;
        state.selection = entry ? chosen : -1;
      });
}

// Binds visibility and enabling only; no value moves either way.
void PageBinder::Bind(PageState& state, Companions windows) {
  Add(
      state, nullptr, windows, [] {}, [] {});
}

// If a window is listed under several states, the one bound last decides whether it is shown and
// enabled.
void PageBinder::ToWindows() {
  for (Entry& entry : m_entries) {
    entry.show();
    for (wxWindow* window : entry.windows) {
      window->Show(entry.state->visible);
      window->Enable(entry.state->enabled);
    }
  }
}

// Hidden and disabled controls are read back too.
void PageBinder::FromWindows() {
  for (Entry& entry : m_entries) entry.take();
}

}  // namespace zt
