// A text cut at the n-th occurrence of a separator, as the column descriptions of schema.ini are split.
#pragma once

#include <string>
#include <string_view>

namespace zt {

class CNumberText {
 public:
  CNumberText() = default;
  explicit CNumberText(std::string_view text) : m_text(text) {}
  virtual ~CNumberText() = default;
  CNumberText(const CNumberText&) = default;
  CNumberText& operator=(const CNumberText&) = default;

  CNumberText& SetText(std::string_view text);
  // The text before the n-th separator; the whole text when there are fewer, empty for n = 0.
  CNumberText LeftOf(char separator, int n) const;
  // The text after the n-th separator; empty when there are fewer, the whole text for n = 0.
  CNumberText RightOf(char separator, int n) const;

  const std::string& Text() const { return m_text; }

 private:
  // Position of the n-th separator (n >= 1), npos when there are fewer.
  size_t Occurrence(char separator, int n) const;

  std::string m_text;
};

}  // namespace zt
