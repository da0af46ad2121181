// Numbers in an edit control: digit limits before and after the decimal point, an optional sign, digit groups,
// a fixed prefix and a range checked when the control loses the focus. Numbers are written and read in the
// C locale whatever LC_NUMERIC says.
#pragma once

#include <cfloat>
#include <string>
#include <string_view>

#include "platform/controls/edit_behavior.h"

namespace zt {

class CNumericBehavior : public CEditBehavior {
 public:
  enum Flags : unsigned {
    KillFocusBeepIfInvalid = 0x0001,
    KillFocusBeepIfEmpty = 0x0002,
    KillFocusFixIfInvalid = 0x0004,
    KillFocusFixIfEmpty = 0x0008,
    KillFocusFocusIfInvalid = 0x0010,
    KillFocusFocusIfEmpty = 0x0020,
    KillFocusMessageIfInvalid = 0x0040,
    KillFocusMessageIfEmpty = 0x0080,
    KillFocusPadWholeDigits = 0x0100,
    KillFocusPadDecimals = 0x0200,
    KillFocusIgnoreEmpty = 0x0400,
    KillFocusTrimLeadingZeros = 0x0800,
    NoNegative = 0x1000,
    AutoDecimalPoint = 0x2000,
    PadDecimalsAlways = 0x4000,
    PadDecimalsExceptWhileTyping = 0x8000,
  };

  // A negative whole-digit count also forbids negative values.
  CNumericBehavior(CFormatEdit* control, int wholeDigits, int decimalPlaces);

  void SetWholeDigits(int n);
  int GetWholeDigits() const { return m_wholeDigits; }
  void SetDecimalPlaces(int n);
  int GetDecimalPlaces() const { return m_decimalPlaces; }
  void SetNegativeAllowed(bool allowed);
  bool IsNegativeAllowed() const { return (m_flags & NoNegative) == 0; }
  void SetDigitsInGroup(int n);
  int GetDigitsInGroup() const { return m_digitsInGroup; }
  void SetSeparators(char decimalPoint, char groupSeparator);
  void GetSeparators(char* decimalPoint, char* groupSeparator) const;
  void SetPrefix(std::string_view prefix);
  const std::string& GetPrefix() const { return m_prefix; }
  void SetRange(double minimum, double maximum);
  void GetRange(double* minimum, double* maximum) const;
  // "#" a digit, "." the decimal point, "," the group separator, leading text the prefix.
  void SetMask(std::string_view mask);
  std::string GetMask() const;

  void SetDouble(double value, bool trim = true);
  double GetDouble() const;
  void SetInt(int value);
  int GetInt() const;
  virtual bool IsValid() const;
  // True when disabled or in range; otherwise shows the message when asked and takes the focus back.
  bool Validate(bool show = true);

  std::string GetNumericText(std::string_view text, bool standardSymbols = false) const;
  int GetGroupSeparatorCount(std::string_view text) const;
  std::string FormatDouble(double value, bool trim = true) const;
  std::string GetSeparatedText(std::string_view text) const;
  // A negative position with a positive count means the end.
  static std::string InsertZeros(std::string text, int position, int count);
  void AdjustWithinRange();
  virtual void ShowErrorMessage() const;

  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;
  void OnKeyDown(unsigned key) override;
  void OnKillFocus() override;

 protected:
  void AdjustSeparators(int oldSeparatorCount);

 private:
  // The text without the prefix in front.
  std::string_view NumberPart(std::string_view text) const;

  int m_wholeDigits;
  int m_decimalPlaces;
  char m_negativeSign = '-';
  char m_decimalPoint = '.';
  char m_groupSeparator = ',';
  int m_digitsInGroup = 0;
  std::string m_prefix;
  double m_minimum = -DBL_MAX;
  double m_maximum = DBL_MAX;
  bool m_adjusting = false;
};

}  // namespace zt
