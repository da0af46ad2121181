/*
 * Holds the state behind the font controls: a screen and a printer face list that swap places, a
 * size list and three toggle buttons. Values from outside enter through SetItemValue and
 * EnableItem, and Changed then tells the observer to mirror them. User events enter through the
 * On... handlers, which pass the kind to m_sink, and the receiver can read the value back through
 * GetItemValue. SetPrinterFonts belongs after InitItems, which empties the printer faces when it
 * is given names.
 */
#include "app/font_bar.h"

#include <string_view>

#include "app/active_label_view.h"
#include "platform/core/text.h"
#include "print/native/thermal_printer_tables.h"
#include "resources/strings.h"
#include "view/bar_sync.h"

namespace zt {

namespace {

constexpr size_t kToolTipLength = 79;
constexpr int32_t kSmallestSize = 4;
constexpr int32_t kLargestSize = 96;
// The standard list starts at 4, so position 10 holds 10 + 4 = 14.
constexpr int32_t kDefaultSizePosition = 10;  // "14"

struct ToolTipRow {
  uint32_t control;
  uint32_t string;
};
constexpr ToolTipRow kToolTips[] = {
    {kFaceListId, 303},  {kSizeListId, 304},  {kBoldButtonId, 305}, {kItalicButtonId, 306}, {kUnderlineButtonId, 307},
    {kStyleListId, 440}, {kWidthListId, 441}, {kFillListId, 442},   {kRotationListId, 443}, {kZoomListId, 444},
};

// A whole number as the size field reads it; anything else counts as 0.
int32_t ReadWholeNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  // The view now points into the local copy, which has to live until the loop is done.
  text = trimmed;
  // Nine digits fit int32_t; ten could pass 2147483647.
  if (text.empty() || text.size() > 9) return 0;
  int32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string BarToolTip(uint32_t controlId) {
  for (const ToolTipRow& row : kToolTips)
    if (row.control == controlId) return Left(LoadProgramString(row.string), static_cast<int>(kToolTipLength));
  return std::string();
}

CFontBar::CFontBar() : m_sink(ApplyBarSettingToActiveView) {
  m_faces.sorted = true;
  m_printerFaces.sorted = true;
  m_printerFaces.shown = false;
}

void CFontBar::Changed(int32_t kind) {
  if (m_changed) m_changed(kind);
}

int32_t CFontBar::InitItems(const std::vector<std::string>* fontNames) {
  // Null leaves both face lists as they were; sizes and buttons are reset either way.
  if (fontNames) {
    m_faces.Clear();
    m_printerFaces.Clear();
    for (const std::string& name : *fontNames) m_faces.Add(name);
    // Looked up after the last Add, because a sorted list can shift earlier entries when a new one
    // goes in.
    const int32_t arial = m_faces.FindExact("Arial");
    if (arial >= 0) m_faces.Select(arial);
  }
  m_sizes.Clear();
  FillStandardSizes();
  m_sizes.Select(kDefaultSizePosition);
  m_bold = m_italic = m_underline = 0;
  m_boldEnabled = m_italicEnabled = m_underlineEnabled = m_sizeEnabled = 0;
  Changed(barFace);
  Changed(barSize);
  for (int32_t kind : {barBold, barItalic, barUnderline}) Changed(kind);
  return 0;
}

void CFontBar::FillStandardSizes() {
  m_sizes.Clear();
  for (int32_t size = kSmallestSize; size <= kLargestSize; ++size) m_sizes.Add(std::to_string(size));
}

int32_t CFontBar::SetPrinterFonts(const std::vector<std::string>* fonts) {
  if (!fonts) return 0;
  m_printerFaces.Clear();
  for (const std::string& name : *fonts) m_printerFaces.Add(name);
  Changed(barFace);
  return 0;
}

int32_t CFontBar::FillResidentSizes(const std::string& face, int32_t printerClass) {
  if (face.empty() || printerClass == 0) {
    // A list already 93 long is taken for the standard one and left alone, so its selection
    // survives and no change is announced.
    if (static_cast<int32_t>(m_sizes.items.size()) != kStandardSizes) {
      FillStandardSizes();
      Changed(barSize);
    }
    return 0;
  }
  std::vector<const ResidentFontEntry*> entries;
  if (const CThermalPrinterTables* tables = m_tables ? m_tables() : nullptr)
    tables->GetResidentFontEntries(printerClass, face, &entries);
  // Missing tables and a face without entries both end here, with the standard sizes.
  if (entries.empty()) {
    FillStandardSizes();
  } else {
    m_sizes.Clear();
    for (const ResidentFontEntry* entry : entries) m_sizes.Add(std::to_string(entry->size));
  }
  Changed(barSize);
  return static_cast<int32_t>(entries.size());
}

// Finds the set state or the enabled state of a button. Null for other kinds lets the callers
// leave a kind they do not handle untouched.
int32_t* CFontBar::ButtonSlot(int32_t kind, bool enabledState) {
  switch (kind) {
    case barBold:
      return enabledState ? &m_boldEnabled : &m_bold;
    case barItalic:
      return enabledState ? &m_italicEnabled : &m_italic;
    case barUnderline:
      return enabledState ? &m_underlineEnabled : &m_underline;
    default:
      return nullptr;
  }
}

int32_t CFontBar::SetItemValue(int32_t kind, int32_t value, const std::string& text) {
  // Raised around the whole change, so an observer called from Changed can tell through IsUpdating
  // that the value is being set from outside and not by the user.
  m_updating = 1;
  if (kind == barFace) {
    const bool printer = value == 1;
    m_printerFaces.shown = printer;
    m_faces.shown = !printer;
    BarList& list = printer ? m_printerFaces : m_faces;
    const int32_t found = text.empty() ? -1 : list.FindExact(text);
    list.Select(found);
    // A face missing from the list is still shown as text, but GetItemValue returns an empty name
    // for it because nothing is selected.
    if (found < 0) list.text = text;
    Changed(kind);
  } else if (kind == barSize) {
    if (value < 0) {
      m_sizes.Select(-1);
    } else {
      const std::string number = std::to_string(value);
      const int32_t found = m_sizes.FindExact(number);
      m_sizes.Select(found);
      if (found < 0) m_sizes.text = number;
    }
    Changed(kind);
  } else if (int32_t* state = ButtonSlot(kind, false)) {
    *state = value == -1 ? 0 : value;
    Changed(kind);
  }
  m_updating = 0;
  return 0;
}

// value is read before it is written: with barFace, 1 on entry asks for the printer list. It comes
// back as 1 in that case and otherwise starts at -1, which stays when no size is selected or the
// kind is unknown.
int32_t CFontBar::GetItemValue(int32_t kind, int32_t& value, std::string& text) {
  const bool printer = kind == barFace && value == 1;
  value = printer ? 1 : -1;
  text.clear();
  if (kind == barFace) {
    const BarList& list = printer ? m_printerFaces : m_faces;
    if (list.selection >= 0) text = list.items[static_cast<size_t>(list.selection)];
  } else if (kind == barSize) {
    // The item's text is parsed because a resident list such as 10, 12, 18 has no fixed step from
    // position to size.
    if (m_sizes.selection >= 0) value = ReadWholeNumber(m_sizes.items[static_cast<size_t>(m_sizes.selection)]);
  } else if (int32_t* state = ButtonSlot(kind, false)) {
    // Gives what a click would ask for, the opposite of the stored state: 1 reads as 0.
    value = *state ? 0 : 1;
  }
  return 0;
}

int32_t CFontBar::EnableItem(int32_t kind, bool enable) {
  if (kind == barFace) {
    // Both face lists share one enabled state, so swapping them does not alter it.
    m_faces.enabled = m_printerFaces.enabled = enable;
  } else if (kind == barSize) {
    m_sizes.enabled = enable;
    m_sizeEnabled = enable ? 1 : 0;
  } else if (int32_t* state = ButtonSlot(kind, true)) {
    *state = enable ? 1 : 0;
  } else {
    return 0;
  }
  Changed(kind);
  return 0;
}

bool CFontBar::IsButtonEnabled(int32_t kind) const {
  const int32_t* state = const_cast<CFontBar*>(this)->ButtonSlot(kind, true);
  return state && *state;
}

bool CFontBar::IsButtonShownSet(int32_t kind) const {
  const int32_t* state = const_cast<CFontBar*>(this)->ButtonSlot(kind, false);
  return IsButtonEnabled(kind) && state && *state;
}

void CFontBar::OnFaceSelected(bool printerList, int32_t position) {
  (printerList ? m_printerFaces : m_faces).Select(position);
  if (m_sink) m_sink(barFace, printerList ? 1 : 0);
}

void CFontBar::OnSizeSelected(int32_t position) {
  m_sizes.Select(position);
  if (m_sink) m_sink(barSize, 0);
}

void CFontBar::OnSizeFocusLost(const std::string& typed) {
  const int32_t size = ReadWholeNumber(typed);
  // Unreadable text was turned into 0 and is rejected here too, leaving the selection as it was.
  if (size < kSmallestSize || size > kLargestSize) return;
  const auto count = static_cast<int32_t>(m_sizes.items.size());
  if (count >= kStandardSizes || count == 0) {
    m_sizes.Select(size - kSmallestSize);
  } else {
    // The last entry stays chosen if none is large enough. With 10, 12 and 18 listed, 13 gives 18
    // and so does 40. The scan stops at the first entry that is not smaller, so it finds the
    // nearest larger size only in an ascending list.
    int32_t chosen = count - 1;
    for (int32_t i = 0; i < count; ++i)
      if (ReadWholeNumber(m_sizes.items[static_cast<size_t>(i)]) >= size) {
        chosen = i;
        break;
      }
    m_sizes.Select(chosen);
  }
  Changed(barSize);
  if (m_sink) m_sink(barSize, 0);
}

void CFontBar::OnStyleButton(int32_t kind) {
  // The stored state stays what the view last showed: the view reads the opposite as the click's wish and
  // shows the outcome; without a view the button goes back to the stored state.
  if (m_sink) m_sink(kind, 0);
  Changed(kind);
}

}  // namespace zt
