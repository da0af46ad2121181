// Logic of the counter settings that the barcode data and text pages show over their placeholder while the
// data source is Counter: prefix, start, step, range, digits, padding and base of the counter, with its sample.
// Every number is a counter text in the chosen base; the object's counter operations read and write them.
#pragma once

#include <cstdint>
#include <string>

#include "pages/object/page_controls.h"
#include "platform/controls/format_edit.h"
#include "platform/controls/masked_behavior.h"

namespace zt {

class CLabelObject;

// A masked box: the text keeps to a mask of the counter base's symbol. It remembers what it showed of the object,
// so that only a value the user changed is written back.
class CounterBox {
 public:
  CounterBox() : m_behavior(&m_edit, "") { m_edit.SetBehavior(&m_behavior); }
  CounterBox(const CounterBox&) = delete;
  CounterBox& operator=(const CounterBox&) = delete;

  CFormatEdit& Edit() { return m_edit; }
  CMaskedBehavior& Behavior() { return m_behavior; }
  const std::string& Text() const { return m_edit.GetText(); }
  void SetText(std::string_view text) { m_edit.SetText(text); }
  void ShowStored(std::string_view text) {
    SetText(text);
    m_shown.Remember(Text());
  }
  bool Changed() const { return m_shown.Differs(Text()); }

 private:
  CFormatEdit m_edit;
  CMaskedBehavior m_behavior;
  ShownValue<std::string> m_shown;
};

// The mask symbol and the largest digit count of a counter base (decimal's symbol and 12 for an unknown base).
struct CounterBaseMask {
  char symbol;
  int32_t largestDigits;
};
CounterBaseMask CounterBaseMaskOf(int32_t base);
// The eleven symbols, each with its character test and conversion, in base order.
void AddCounterMaskSymbols(CMaskedBehavior& behavior);

class CChildSerialDlg {
 public:
  static constexpr int32_t GetTemplateId() { return 221; }
  // CheckRange's answers.
  static constexpr int32_t kRangeValid = 6, kRangeInvalid = 7;

  int32_t SetObject(CLabelObject* object);
  void OnInitDialog();
  int32_t SaveToObject();
  int32_t CheckRange();
  int32_t SaveAndCheckRange();

  // Handlers, after the window put the new state into the controls.
  void OnBaseChanged();
  void OnDigitsChanged();
  void UpdateSample();
  void OnPadZeros() { ChoosePadding(0); }
  void OnPadSpaces() { ChoosePadding(1); }
  void OnNoPadding() { ChoosePadding(2); }
  void OnCustomChar() { ChoosePadding(3); }
  void OnPromptVariableCheck();
  void OnShowSamples();

  // The mask of the base over the object's digits, and never narrower than the text a box holds: a stored
  // maximum wider than the digits (99999 with 1 digit) is shown and kept whole, never cut to what the digits show.
  int32_t ApplyBaseMask(int32_t base);
  int32_t FillDigitsList();

  PageText m_prefix, m_suffix, m_sample, m_variableName, m_customPad;
  CounterBox m_start, m_minimum, m_maximum;
  PageNumber m_step{4, 0};
  PageChoice m_digits, m_direction, m_base;
  PageCheck m_updateAfterPrint, m_promptVariable;
  // Pad Zeros, Pad Spaces, No Padding, Custom Char.
  PageCheck m_padding[4];
  static constexpr int32_t kCustomPadLimit = 1;

 private:
  void ChoosePadding(int32_t mode);
  int32_t PadModeOfButtons() const;
  bool PaddingChanged() const;
  // Base, pad mode and pad text, which the sample needs in the object as they change.
  void StorePadding();
  void StoreRangeTexts();
  void SelectDigits(int32_t digits);
  // The digits the list and the masks show: the object's, within what its base offers.
  int32_t ShownDigits() const;

  bool m_initialising = false;
  CLabelObject* m_object = nullptr;
  // What the object stored of the settings the dialog writes as they change.
  struct Stored {
    int32_t base = 0, padMode = 0, digits = 0;
    std::string padText;
  } m_stored;
};

}  // namespace zt
