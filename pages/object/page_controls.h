// What a shape page's controls hold while the page is open. The page logic reads and writes these; its window
// copies them to and from the real widgets around every handler.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls/format_edit.h"
#include "platform/controls/numeric_behavior.h"

namespace zt {

struct PageState {
  bool visible = true;
  bool enabled = true;
};

// What a control showed of the object when it was filled, so that OK writes back only what the user changed:
// a control never filled with ShowStored counts as changed and writes as it always did.
template <class T>
class ShownValue {
 public:
  void Remember(const T& value) {
    m_value = value;
    m_remembered = true;
  }
  bool Differs(const T& now) const { return !m_remembered || now != m_value; }

 private:
  T m_value{};
  bool m_remembered = false;
};

// Stores value into field only when the control no longer shows what the object held: a value another program
// stored, that this page would show or write in another form, survives an OK that touched nothing.
template <class Control, class Field, class Value>
void StoreIfChanged(const Control& control, Field& field, const Value& value) {
  if (control.Changed()) field = static_cast<Field>(value);
}

// For a value a page writes while it is open (for its other handlers and pages to read): the control's once
// changed, else what the object stored, so that a control the user puts back leaves the stored value.
template <class Control, class Field, class Value>
void StoreOrKeep(const Control& control, Field& field, const Value& value, const Field& stored) {
  field = control.Changed() ? static_cast<Field>(value) : stored;
}

struct PageCheck : PageState {
  bool checked = false;
  void ShowStored(bool stored) {
    checked = stored;
    m_shown.Remember(checked);
  }
  bool Changed() const { return m_shown.Differs(checked); }

 private:
  ShownValue<bool> m_shown;
};

// A box that a rule of the page sets or clears: as the user's change when a value changed in this sheet calls for
// the rule, else on the page only, so that OK keeps what the object stores.
inline void SetByRule(PageCheck& box, bool value, bool governed) {
  if (governed)
    box.checked = value;
  else
    box.ShowStored(value);
}

struct PageText : PageState {
  std::string text;
  void ShowStored(std::string stored) {
    text = std::move(stored);
    m_shown.Remember(text);
  }
  bool Changed() const { return m_shown.Differs(text); }

 private:
  ShownValue<std::string> m_shown;
};

// A page shows what the object stores and writes back only what the user changed: a control filled with
// ShowStored reports Changed() once its value differs from what it showed, so a stored value that its list
// cannot show (an index beyond the list, a face this machine lacks) survives an OK that touched nothing.
struct PageChoice : PageState {
  std::vector<std::string> items;
  // -1: nothing chosen.
  int selection = -1;
  void Select(int index) { selection = index >= 0 && index < static_cast<int>(items.size()) ? index : -1; }
  // The stored position: its entry, or nothing chosen when the list has no such entry.
  void ShowStored(int index) {
    Select(index);
    m_shown = selection;
    m_showsStored = true;
  }
  // True for a control never filled with ShowStored, so that it writes as it always did.
  bool Changed() const { return !m_showsStored || selection != m_shown; }

 private:
  int m_shown = -1;
  bool m_showsStored = false;
};

// A combo box the user may also type into: text is what its edit shows; choosing an entry shows that entry.
struct PageCombo : PageChoice {
  std::string text;
  void Select(int index) {
    PageChoice::Select(index);
    text = selection >= 0 ? items[selection] : std::string();
  }
  // What it shows: the chosen entry, else the edit's text.
  std::string Shown() const { return selection >= 0 ? items[selection] : text; }
  // The stored text: its entry (exact), else the text itself as an entry of its own at the end of the list, so
  // that a face this machine lacks shows by its name, in a drop-down list too, and is kept.
  void ShowStored(const std::string& stored) {
    int index = -1;
    for (size_t i = 0; i < items.size() && index < 0; ++i)
      if (items[i] == stored) index = static_cast<int>(i);
    if (index < 0 && !stored.empty()) {
      items.push_back(stored);
      index = static_cast<int>(items.size()) - 1;
    }
    Select(index);
    if (index < 0) text = stored;
    m_shownText = Shown();
    m_showsStoredText = true;
  }
  bool Changed() const { return !m_showsStoredText || Shown() != m_shownText || text != m_shownText; }

 private:
  std::string m_shownText;
  bool m_showsStoredText = false;
};

// A colour button: a colour reference 0x00BBGGRR, as the colour picker holds it.
struct PageColour : PageState {
  uint32_t colorRef = 0;
  void ShowStored(uint32_t stored) {
    colorRef = stored;
    m_shown.Remember(colorRef);
  }
  bool Changed() const { return m_shown.Differs(colorRef); }

 private:
  ShownValue<uint32_t> m_shown;
};

// A slider or a spin: the position never leaves the range.
struct PageRange : PageState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  void SetRange(int low, int high) {
    minimum = low;
    maximum = high;
    SetPos(position);
  }
  void SetPos(int value) { position = std::clamp(value, minimum, std::max(minimum, maximum)); }
  void ShowStored(int stored) {
    SetPos(stored);
    m_shown.Remember(position);
  }
  bool Changed() const { return m_shown.Differs(position); }

 private:
  ShownValue<int> m_shown;
};

// A numeric edit: the text goes through the same number rules as the edit window's.
class PageNumber : public PageState {
 public:
  // A negative whole-digit count also forbids negative values.
  PageNumber(int wholeDigits, int decimalPlaces)
      : m_edit(std::make_unique<CFormatEdit>()),
        m_behavior(std::make_unique<CNumericBehavior>(m_edit.get(), wholeDigits, decimalPlaces)) {}

  CNumericBehavior& Behavior() { return *m_behavior; }
  const CNumericBehavior& Behavior() const { return *m_behavior; }
  const std::string& Text() const { return m_edit->GetText(); }
  // As the user would leave it in the window: the edit's rules apply.
  void SetText(std::string_view text) { m_edit->SetText(text); }
  void SetDouble(double value, bool trim) { m_behavior->SetDouble(value, trim); }
  // The stored value, as ShowStored of the lists: Changed() once the text differs from what it showed, so that a
  // value finer than the edit's places is not rounded by an OK.
  void ShowStoredDouble(double value, bool trim) {
    SetDouble(value, trim);
    m_shownText = Text();
    m_showsStored = true;
  }
  void ShowStoredInt(int value) {
    SetInt(value);
    m_shownText = Text();
    m_showsStored = true;
  }
  void ShowStoredText(std::string_view text) {
    SetText(text);
    m_shownText = Text();
    m_showsStored = true;
  }
  bool Changed() const { return !m_showsStored || Text() != m_shownText; }
  double GetDouble() const { return m_behavior->GetDouble(); }
  void SetInt(int value) { m_behavior->SetInt(value); }
  int GetInt() const { return m_behavior->GetInt(); }

 private:
  std::unique_ptr<CFormatEdit> m_edit;
  std::unique_ptr<CNumericBehavior> m_behavior;
  std::string m_shownText;
  bool m_showsStored = false;
};

// The unit label of the pages' length edits: "Inches", "mm" or "cm"; empty for another unit.
std::string UnitLabelText(int32_t unit);

}  // namespace zt
