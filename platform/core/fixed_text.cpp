/*
 * Turns text into a fixed-size byte field and back, in a code page form or a wide form of UTF-16
 * units behind a head and a length. FromField looks for the wide form first, then reads the code
 * page; Field prefers the bytes as read, then the code page, then the wide form.
 * FixedFieldOrRefuse turns a failed Field into an error worded by DoesNotFit.
 */
#include "platform/core/fixed_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/archive.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace zt {

namespace {

constexpr uint8_t kWideHead[] = {0xFF, 0xFE, 0xFF};
// The head, a one-byte length; longer lengths cannot fit any field.
constexpr size_t kWideOverhead = sizeof kWideHead + 1;

// One byte stays free for the closing NUL, and WideText refuses the length 0xFF, hence the cap at
// 0xFE. A field of 64 bytes holds (64 - 4 - 1) / 2 = 29 units.
size_t MaxWideUnits(size_t size) { return size > kWideOverhead + 1 ? std::min<size_t>((size - kWideOverhead - 1) / 2, 0xFE) : 0; }

// The wide form's text, when the field holds one that ends inside it.
std::optional<std::string> WideText(BytesView field) {
  if (field.size() < kWideOverhead || !std::equal(std::begin(kWideHead), std::end(kWideHead), field.begin()))
    return std::nullopt;
  const size_t units = field[3];
  if (units == 0xFF || kWideOverhead + 2 * units > field.size()) return std::nullopt;
  std::u16string text(units, u'\0');
  for (size_t i = 0; i < units; ++i)
    text[i] = static_cast<char16_t>(field[kWideOverhead + 2 * i] | (field[kWideOverhead + 2 * i + 1] << 8));
  return Utf16ToUtf8(text);
}

}  // namespace

void FixedText::SetText(std::string_view utf8) {
  // Setting the same text keeps m_read, so the field is still written back as it was read.
  if (utf8 == m_text) return;
  m_text = std::string(utf8);
  m_read.clear();
}

FixedText FixedText::FromField(BytesView field) {
  FixedText t;
  t.m_read.assign(field.begin(), field.end());
  // Ends a text that fills its whole field, before either form is looked for; Field gives this
  // byte back as NUL too.
  if (!t.m_read.empty()) t.m_read.back() = 0;
  if (std::optional<std::string> wide = WideText(t.m_read)) {
    t.m_text = std::move(*wide);
  } else {
    const auto end = std::find(t.m_read.begin(), t.m_read.end(), uint8_t{0});
    const BytesView bytes(t.m_read.data(), static_cast<size_t>(end - t.m_read.begin()));
    // the setting is asked only for text that needs it
    const int codePage = IsAscii(CharsOf(bytes)) ? 1252 : FileAnsiCodePage();
    std::optional<std::string> text = AnsiToUtf8(bytes, codePage);
    if (!text) throw NotAnsiTextError(codePage);
    t.m_text = std::move(*text);
  }
  return t;
}

std::optional<Bytes> FixedText::Field(size_t size) const {
  // Without this, a text not read from a field, its m_read empty, would match size 0 and yield a
  // field with no NUL.
  if (size == 0) return std::nullopt;
  if (m_read.size() == size) return m_read;
  Bytes field;
  // These bytes must read back as the same text: room for a NUL after them, none among them, and
  // no wide head at their start, which FromField would take for the other form.
  if (std::optional<Bytes> narrow = Utf8ToAnsi(m_text, IsAscii(m_text) ? 1252 : FileAnsiCodePage());
      narrow && narrow->size() < size && std::find(narrow->begin(), narrow->end(), uint8_t{0}) == narrow->end() &&
      !(narrow->size() >= sizeof kWideHead && std::equal(std::begin(kWideHead), std::end(kWideHead), narrow->begin()))) {
    field = std::move(*narrow);
  } else {
    const std::u16string units = Utf8ToUtf16(m_text);
    if (units.size() > MaxWideUnits(size)) return std::nullopt;
    field.assign(std::begin(kWideHead), std::end(kWideHead));
    field.push_back(static_cast<uint8_t>(units.size()));
    for (char16_t unit : units) {
      field.push_back(static_cast<uint8_t>(unit & 0xFF));
      field.push_back(static_cast<uint8_t>(unit >> 8));
    }
  }
  field.resize(size, 0);
  return field;
}

std::string FixedText::DoesNotFit(size_t size) const {
  if (Field(size)) return {};
  const int codePage = FileAnsiCodePage();
  std::string letter;
  // Steps by whole letters to the first one the code page lacks: it forces the wide form, whose
  // limit is lower.
  for (size_t i = 0, n = 0; i < m_text.size() && letter.empty(); i += n) {
    CodePointAt(m_text, i, &n);
    if (!Utf8ToAnsi(std::string_view(m_text).substr(i, n), codePage)) letter = m_text.substr(i, n);
  }
  if (letter.empty()) return "it is longer than " + std::to_string(size - 1) + " letters";
  return "with the letter \"" + letter + "\" it can hold at most " + std::to_string(MaxWideUnits(size)) +
         " letters";
}

Bytes FixedFieldOrRefuse(const FixedText& text, size_t size, std::string_view fieldName) {
  if (std::optional<Bytes> field = text.Field(size)) return std::move(*field);
  throw TextDoesNotFitError(std::string(fieldName) + " \"" + text.Text() + "\" cannot be kept in the file: " +
                            text.DoesNotFit(size) + ".");
}

}  // namespace zt
