// Text in the shape of a mask: each mask position is a symbol standing for a class of characters, or a literal
// that stands in the text unchanged. The owner of the control supplies the symbols.
#pragma once

#include <functional>

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit_behavior.h"

namespace zt {

class CMaskSymbol {
 public:
  using ValidationFunction = int (*)(int);
  using ConversionFunction = int (*)(int);

  CMaskSymbol() = default;
  CMaskSymbol(char symbol, ValidationFunction validate, ConversionFunction convert = nullptr)
      : m_symbol(symbol), m_validate(validate), m_convert(convert) {}
  virtual ~CMaskSymbol() = default;

  virtual bool Validate(char c) const { return !m_validate || m_validate(static_cast<unsigned char>(c)) != 0; }
  virtual char Convert(char c) const {
    return m_convert ? static_cast<char>(m_convert(static_cast<unsigned char>(c))) : c;
  }
  void SetSymbol(char symbol) { m_symbol = symbol; }
  char GetSymbol() const { return m_symbol; }
  operator char() const { return m_symbol; }

 private:
  char m_symbol = 0;
  ValidationFunction m_validate = nullptr;
  ConversionFunction m_convert = nullptr;
};

class CMaskedBehavior : public CEditBehavior {
 public:
  CMaskedBehavior(CFormatEdit* control, std::string_view mask);

  void SetMask(std::string_view mask);
  const std::string& GetMask() const { return m_mask; }
  std::vector<CMaskSymbol>& GetSymbols() { return m_symbols; }
  // The digits of the text, in order.
  std::string GetNumericText() const;
  // Off: typing overwrites position by position; on: characters are inserted and removed freely.
  bool m_insertMode = false;

  // Set by an owner whose user must learn of a letter the mask cannot take, typed, pasted or dropped alike: it is
  // handed the sentence that names the letter. Unset, such a letter is left out without a word.
  std::function<void(const std::string& sentence)> tellRefusedLetter;
  // The first letter of text, put into the mask from position `from` on, that its place cannot take; empty when
  // it takes them all (letters beyond the mask's length are not refused by it but cut).
  std::string FirstRefusedLetter(std::string_view text, size_t from) const;

  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;
  void OnKeyDown(unsigned key) override;
  bool OnLButtonDown(bool hasFocus) override;
  void OnPaste(std::string_view clipboard) override;
  void OnTextCorrected(std::string_view text) override;

 private:
  const CMaskSymbol* FindSymbol(char maskChar) const;
  void TellRefused(const std::string& letter) const;

  std::string m_mask;
  std::vector<CMaskSymbol> m_symbols;
};

}  // namespace zt
