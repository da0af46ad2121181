// Scripted sessions with an edit control's core: a fake window records what the core asks of it, and a session
// plays events (typed text, keys, pastes, ...) into the control.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/format_edit.h"
#include "platform/core/text.h"

namespace zt::testing {

class FakeEditHost : public IEditHost {
 public:
  void StateChanged() override { ++changes; }
  void Beep() override { ++beeps; }
  void ShowMessage(std::string_view text, unsigned style) override {
    messages.emplace_back(text);
    styles.push_back(style);
  }
  void FocusBack() override { ++focusBacks; }
  void CopyToClipboard(std::string_view text) override {
    clipboard = text;
    ++copies;
  }
  uint32_t DefaultBackgroundColor() const override { return 0xFFFFFF; }
  uint32_t DefaultTextColor() const override { return 0x000000; }
  void ColorsChanged() override { ++colorChanges; }
  std::string LoadString(uint32_t id) const override {
    for (const auto& [key, text] : strings)
      if (key == id) return text;
    return {};
  }

  int changes = 0;
  int beeps = 0;
  int focusBacks = 0;
  int copies = 0;
  int colorChanges = 0;
  std::string clipboard;
  std::vector<std::string> messages;
  std::vector<unsigned> styles;
  std::vector<std::pair<uint32_t, std::string>> strings;
};

struct EditEvent {
  enum Kind { Char, Key, Paste, Cut, Clear, SetText, KillFocus, Click } kind;
  unsigned code = 0;
  std::string text;
};

// Each letter of the text typed, as the toolkit gives it: its code point.
inline std::vector<EditEvent> Type(const std::string& text) {
  std::vector<EditEvent> events;
  for (char32_t c : ToCodePoints(text)) events.push_back({EditEvent::Char, static_cast<unsigned>(c), {}});
  return events;
}
inline EditEvent Key(unsigned key) { return {EditEvent::Key, key, {}}; }
inline EditEvent Backspace() { return {EditEvent::Char, VK_BACK, {}}; }
inline EditEvent PasteText(std::string text) { return {EditEvent::Paste, 0, std::move(text)}; }
inline EditEvent SetTextTo(std::string text) { return {EditEvent::SetText, 0, std::move(text)}; }
inline EditEvent CutSelection() { return {EditEvent::Cut, 0, {}}; }
inline EditEvent ClearSelection() { return {EditEvent::Clear, 0, {}}; }
inline EditEvent LoseFocus() { return {EditEvent::KillFocus, 0, {}}; }
// A click into the control; code 1 when the control has the focus already.
inline EditEvent ClickInto(bool focused) { return {EditEvent::Click, focused ? 1u : 0u, {}}; }

inline std::vector<EditEvent> Events(std::initializer_list<std::vector<EditEvent>> parts) {
  std::vector<EditEvent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
inline std::vector<EditEvent> One(EditEvent event) { return {std::move(event)}; }

// Loads text and selection as the window shows them, then plays the events.
inline void Play(CFormatEdit& edit, const std::string& text, int start, int end, const std::vector<EditEvent>& events) {
  edit.LoadWindowState(text, start, end);
  for (const EditEvent& e : events) {
    switch (e.kind) {
      case EditEvent::Char:
        edit.Char(e.code);
        break;
      case EditEvent::Key:
        edit.KeyDown(e.code);
        break;
      case EditEvent::Paste:
        edit.Paste(e.text);
        break;
      case EditEvent::Cut:
        edit.Cut();
        break;
      case EditEvent::Clear:
        edit.Clear();
        break;
      case EditEvent::SetText:
        edit.SetText(e.text);
        break;
      case EditEvent::KillFocus:
        edit.KillFocus();
        break;
      case EditEvent::Click:
        edit.LeftButtonDown(e.code != 0);
        break;
    }
  }
}

}  // namespace zt::testing
