/*
 * Edits the counter of a label object: its base, width, padding, start and range, with a sample of
 * the result. OnInitDialog fills the controls while m_initialising holds back the handlers for
 * base, digits and padding. Those handlers later write part of the object at once, because the
 * object itself formats the sample. SaveToObject stores the remaining settings, and CheckRange
 * parses the range from the object's texts, so storing comes before checking. m_stored holds the
 * values found at opening, so that a setting left alone can keep them.
 */
#include "pages/fields/child_serial_dlg.h"

#include <algorithm>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "resources/strings.h"

namespace zt {

namespace {

// Characters are Windows-1252 bytes: only ASCII letters and digits count.
int IsDigitChar(int c) { return c >= '0' && c <= '9'; }
int IsUpperAscii(int c) { return c >= 'A' && c <= 'Z'; }
int IsLowerAscii(int c) { return c >= 'a' && c <= 'z'; }
int IsLetterChar(int c) { return IsUpperAscii(c) || IsLowerAscii(c); }
int IsHexChar(int c) { return IsDigitChar(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
int IsOctalChar(int c) { return c >= '0' && c <= '7'; }
int IsBinaryChar(int c) { return c == '0' || c == '1'; }
int IsAlphanumericChar(int c) { return IsDigitChar(c) || IsLetterChar(c); }
// Base 34 leaves out I and O, which read as 1 and 0.
int IsBase34Char(int c) { return IsAlphanumericChar(c) && c != 'I' && c != 'i' && c != 'O' && c != 'o'; }
int ToUpperAscii(int c) { return IsLowerAscii(c) ? c - 'a' + 'A' : c; }
int ToLowerAscii(int c) { return IsUpperAscii(c) ? c - 'A' + 'a' : c; }

// What one base needs: its mask symbol, the test for a typed character, an optional change of
// case, and the largest width offered.
struct BaseSymbol {
  char symbol;
  CMaskSymbol::ValidationFunction validate;
  CMaskSymbol::ConversionFunction convert;
  int32_t largestDigits;
};

// The position in this table is the base number stored in counterBase, and kBaseNames follows the
// same order, so a new base needs the same index in both. The widths keep values within the
// int64_t that CheckRange uses: 15 hexadecimal digits take 60 bits and 62 binary digits take 62.
constexpr BaseSymbol kBaseSymbols[] = {
    {'!', IsDigitChar, nullptr, 18},
    {'@', IsHexChar, ToUpperAscii, 15},
    {'#', IsHexChar, ToLowerAscii, 15},
    {'$', IsOctalChar, nullptr, 20},
    {'%', IsBinaryChar, nullptr, 62},
    {'^', IsLetterChar, ToUpperAscii, 13},
    {'&', IsLetterChar, ToLowerAscii, 13},
    {'*', IsAlphanumericChar, ToUpperAscii, 12},
    {'(', IsAlphanumericChar, ToLowerAscii, 12},
    {';', IsBase34Char, ToUpperAscii, 12},
    {':', IsBase34Char, ToLowerAscii, 12},
};
constexpr int32_t kBaseCount = int32_t(std::size(kBaseSymbols));

const char* const kBaseNames[kBaseCount] = {"Decimal",
                                            "Hexadecimal (Upper Case)",
                                            "Hexadecimal (Lower Case)",
                                            "Octal",
                                            "Binary",
                                            "Alphabetic (Upper Case)",
                                            "Alphabetic (Lower Case)",
                                            "AlphaNumeric (Upper Case)",
                                            "AlphaNumeric (Lower Case)",
                                            "AlphaNumeric without IO (Upper Case)",
                                            "AlphaNumeric without IO (Lower Case)"};

// Has to stay within the smallest largestDigits above, which is 12, so that this choice exists in
// the list of every base.
constexpr int32_t kDigitsAfterBaseChange = 5;

}  // namespace

CounterBaseMask CounterBaseMaskOf(int32_t base) {
  // A base outside the table gets the decimal symbol, but with 12 digits instead of the 18 of base
  // 0.
  if (base < 0 || base >= kBaseCount) return {kBaseSymbols[0].symbol, 12};
  return {kBaseSymbols[base].symbol, kBaseSymbols[base].largestDigits};
}

void AddCounterMaskSymbols(CMaskedBehavior& behavior) {
  // Symbols of all bases are registered at once, so a later change of base only has to set another
  // mask.
  for (const BaseSymbol& s : kBaseSymbols) behavior.GetSymbols().emplace_back(s.symbol, s.validate, s.convert);
}

int32_t CChildSerialDlg::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

void CChildSerialDlg::OnInitDialog() {
  m_initialising = true;
  m_base.items.assign(std::begin(kBaseNames), std::end(kBaseNames));
  m_direction.items = {"Increment", "Decrement"};
  // Taken before any handler can write to the object, as StorePadding falls back on these values.
  m_stored = {m_object->counterBase, m_object->padMode, m_object->counterWidth, m_object->padText};
  m_prefix.ShowStored(m_object->prefix);
  m_suffix.ShowStored(m_object->suffix);
  for (CounterBox* box : {&m_start, &m_maximum, &m_minimum}) {
    box->Behavior().m_insertMode = true;
    box->Behavior().SetMask("");
    box->Behavior().GetSymbols().clear();
    AddCounterMaskSymbols(box->Behavior());
  }
  // The texts first, so that each box's mask is as wide as the text it shows.
  m_start.SetText(m_object->counterStartText);
  m_maximum.SetText(m_object->rolloverMaximumText);
  m_minimum.SetText(m_object->rolloverMinimumText);
  ApplyBaseMask(m_object->counterBase);
  // Shown again now that the masks are in place; the SetText calls above only gave ApplyBaseMask
  // the lengths to work with.
  m_start.ShowStored(m_object->counterStartText);
  m_maximum.ShowStored(m_object->rolloverMaximumText);
  m_minimum.ShowStored(m_object->rolloverMinimumText);
  // A hand-made file may hold digits outside what the base offers: they are shown within it and kept.
  FillDigitsList();
  // The list starts at "1", so a width of 5 digits is index 4.
  m_digits.ShowStored(ShownDigits() - 1);
  m_step.Behavior().SetDecimalPlaces(0);
  m_step.Behavior().SetWholeDigits(4);
  m_step.Behavior().SetNegativeAllowed(false);
  m_step.ShowStoredInt(m_object->counterStep);
  m_updateAfterPrint.ShowStored(m_object->continueNumbering != 0);
  m_base.ShowStored(m_object->counterBase);
  m_direction.ShowStored(m_object->countDown);
  m_sample.text = m_object->prefix + m_object->PadCounterText(m_object->counterStartText) + m_object->suffix;
  m_promptVariable.ShowStored(m_object->startFromPrompt != 0);
  m_variableName.ShowStored(m_object->startPromptName);
  m_variableName.enabled = m_promptVariable.checked;
  m_customPad.ShowStored(m_object->padText);
  // Modes 0 to 2 have their own buttons, and any other value appears as the custom one. A stored 7
  // therefore shows as button 3, but StorePadding keeps the 7 until a button changes.
  const int32_t mode = m_object->padMode >= 0 && m_object->padMode <= 2 ? m_object->padMode : 3;
  for (int32_t i = 0; i < 4; ++i) m_padding[i].ShowStored(i == mode);
  m_customPad.enabled = mode == 3;
  m_initialising = false;
}

int32_t CChildSerialDlg::ShownDigits() const {
  // In decimal, a stored width of 0 is shown as 1 and a width of 25 as 18; the object's own value
  // is not touched.
  return std::clamp(m_object->counterWidth, 1, CounterBaseMaskOf(m_object->counterBase).largestDigits);
}

int32_t CChildSerialDlg::ApplyBaseMask(int32_t base) {
  const char symbol = CounterBaseMaskOf(base).symbol;
  for (CounterBox* box : {&m_start, &m_maximum, &m_minimum}) {
    // The mask is never narrower than the text in its box: a width of 5 with an eight-character
    // start gives eight symbols. The width depends on the object's fields and only the symbol on
    // `base`, so counterWidth must be current before the call.
    const size_t width = std::max(size_t(ShownDigits()), box->Text().size());
    box->Behavior().SetMask(std::string(width, symbol));
  }
  return 0;
}

int32_t CChildSerialDlg::FillDigitsList() {
  const int32_t largest = CounterBaseMaskOf(m_object->counterBase).largestDigits;
  m_digits.items.clear();
  for (int32_t i = 1; i <= largest; ++i) m_digits.items.push_back(std::to_string(i));
  // An index past the end of the shorter list becomes no selection: with 12 entries, index 11
  // stays and 12 is dropped.
  if (m_digits.selection >= largest) m_digits.selection = -1;
  return largest;
}

void CChildSerialDlg::SelectDigits(int32_t digits) {
  // The former value is put back instead of false, so a call made during initialisation would not
  // end it early.
  const bool was = m_initialising;
  m_initialising = true;
  m_digits.Select(digits - 1);
  m_initialising = was;
}

int32_t CChildSerialDlg::PadModeOfButtons() const {
  int32_t mode = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (m_padding[i].checked) mode = i;
  return mode;
}

bool CChildSerialDlg::PaddingChanged() const {
  return std::any_of(std::begin(m_padding), std::end(m_padding), [](const PageCheck& b) { return b.Changed(); });
}

void CChildSerialDlg::StorePadding() {
  CLabelObject& o = *m_object;
  StoreOrKeep(m_base, o.counterBase, m_base.selection, m_stored.base);
  // With no button changed, the mode comes from m_stored and not from the buttons, which can't
  // express a value beyond 3.
  o.padMode = PaddingChanged() ? PadModeOfButtons() : m_stored.padMode;
  StoreOrKeep(m_customPad, o.padText, m_customPad.text, m_stored.padText);
}

void CChildSerialDlg::UpdateSample() {
  if (m_initialising) return;
  // PadCounterText works on the object, so base and padding must be stored before the sample is
  // built. The object thus changes while the dialog is open, before SaveToObject.
  StorePadding();
  m_sample.text = m_prefix.text + m_object->PadCounterText(m_start.Text()) + m_suffix.text;
}

void CChildSerialDlg::OnBaseChanged() {
  if (m_initialising) return;
  // Set ahead of the masks, because ApplyBaseMask reads the width back through ShownDigits.
  m_object->counterWidth = kDigitsAfterBaseChange;
  SelectDigits(kDigitsAfterBaseChange);
  const int32_t base = m_base.selection;
  ApplyBaseMask(base);
  m_object->counterBase = base;
  // FillDigitsList rebuilds the list for the new base, so the selection is cleared first and made
  // again afterwards.
  m_digits.selection = -1;
  FillDigitsList();
  SelectDigits(kDigitsAfterBaseChange);
  // The range starts over: what was typed in the old base means nothing in the new one.
  m_object->rolloverMaximum = CLabelObject::GetCounterMaximum(kDigitsAfterBaseChange, base);
  m_object->rolloverMinimum = 1;
  m_start.SetText(m_object->FormatCounterValue(1, true));
  m_maximum.SetText(m_object->FormatCounterValue(m_object->rolloverMaximum, true));
  m_minimum.SetText(m_object->FormatCounterValue(1, true));
  // The old range's width goes with its texts.
  ApplyBaseMask(base);
  UpdateSample();
}

void CChildSerialDlg::OnDigitsChanged() {
  if (m_initialising) return;
  // Fewer digits than the start needs would cut it, and the labels would count from another number: refused,
  // with the number of digits it needs.
  const std::string start = m_start.Text();
  // Leading zeros and blanks don't count: "00120" needs 3 digits, and a start of zeros alone needs
  // 0, so any width is accepted for it.
  const size_t first = start.find_first_not_of("0 ");
  const size_t needed = first == std::string::npos ? 0 : start.size() - first;
  if (m_digits.selection >= 0 && needed > size_t(m_digits.selection + 1)) {
    // Puts the list back to the width still in the object; SelectDigits raises the flag so that
    // this doesn't start the handler again.
    SelectDigits(m_object->counterWidth);
    ShowUserMessage("The start " + start + " needs " + std::to_string(needed) + " digits: choose " +
                        std::to_string(needed) + " digits or more, or a smaller start first.",
                    LoadProgramString(248), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  StoreOrKeep(m_digits, m_object->counterWidth, m_digits.selection + 1, m_stored.digits);
  // Follows the store above, since the new mask width is taken from the object.
  ApplyBaseMask(m_base.selection);
  UpdateSample();
}

// Checks one button and clears the other three, so that exactly one mode is set when UpdateSample
// reads them.
void CChildSerialDlg::ChoosePadding(int32_t mode) {
  if (m_initialising) return;
  for (int32_t i = 0; i < 4; ++i) m_padding[i].checked = i == mode;
  m_customPad.enabled = mode == 3;
  UpdateSample();
}

void CChildSerialDlg::OnPromptVariableCheck() { m_variableName.enabled = m_promptVariable.checked; }

// Only what the user changed: a stored value the boxes and lists show in another form (digits beyond the base,
// a step beyond four digits, a pad mode of another writer) stays as it was.
int32_t CChildSerialDlg::SaveToObject() {
  CLabelObject& o = *m_object;
  // Covers the base, pad mode and custom pad text, which is why they are absent from the list
  // below.
  StorePadding();
  StoreIfChanged(m_direction, o.countDown, m_direction.selection);
  StoreOrKeep(m_digits, o.counterWidth, m_digits.selection + 1, m_stored.digits);
  StoreRangeTexts();
  StoreIfChanged(m_updateAfterPrint, o.continueNumbering, m_updateAfterPrint.checked ? 1 : 0);
  StoreIfChanged(m_prefix, o.prefix, m_prefix.text);
  StoreIfChanged(m_suffix, o.suffix, m_suffix.text);
  StoreIfChanged(m_step, o.counterStep, m_step.GetInt());
  StoreIfChanged(m_promptVariable, o.startFromPrompt, m_promptVariable.checked ? 1 : 0);
  StoreIfChanged(m_variableName, o.startPromptName, Trim(m_variableName.text));
  return 0;
}

// Shared by SaveToObject and CheckRange, so that a check made on its own still sees what the boxes
// hold now.
void CChildSerialDlg::StoreRangeTexts() {
  CLabelObject& o = *m_object;
  StoreIfChanged(m_start, o.counterStartText, m_start.Text());
  StoreIfChanged(m_maximum, o.rolloverMaximumText, m_maximum.Text());
  StoreIfChanged(m_minimum, o.rolloverMinimumText, m_minimum.Text());
}

int32_t CChildSerialDlg::CheckRange() {
  CLabelObject& o = *m_object;
  StoreRangeTexts();
  const int64_t start = o.ParseCounterText(o.counterStartText);
  const int64_t maximum = o.ParseCounterText(o.rolloverMaximumText);
  const int64_t minimum = o.ParseCounterText(o.rolloverMinimumText);
  std::string message;
  // The three tests are independent and their texts add up: a maximum of 10, a minimum of 20 and a
  // start of 15 fail all of them.
  if (maximum <= minimum) message += LoadProgramString(245);
  if (start < minimum) message += LoadProgramString(246);
  if (start > maximum) message += LoadProgramString(247);
  // The start may equal either limit, but the maximum must be greater than the minimum.
  if (maximum > minimum && minimum <= start && start <= maximum) return kRangeValid;
  ShowUserMessage(message, LoadProgramString(248), MB_OK | MB_ICONEXCLAMATION);
  return kRangeInvalid;
}

// The settings are stored before the check and stay stored when it fails; the result only tells
// the caller that the range is invalid.
int32_t CChildSerialDlg::SaveAndCheckRange() {
  SaveToObject();
  return CheckRange();
}

void CChildSerialDlg::OnShowSamples() {
  // The samples use the object's padding, step and direction, so the controls are stored first.
  SaveToObject();
  if (CheckRange() == kRangeInvalid) return;
  std::string text = LoadProgramString(244);
  std::string current = m_object->counterStartText;
  // The first line shows the start itself, and each later one is counted on from the text before
  // it, up or down as countDown says. The texts are local, so the object's start does not move.
  for (int i = 0; i < 10; ++i) {
    text += m_prefix.text + m_object->PadCounterText(current) + m_suffix.text + "\n";
    current = m_object->countDown ? m_object->GetCounterTextDown(current, m_object->counterStep)
                                  : m_object->GetCounterTextUp(current, m_object->counterStep);
  }
  ShowUserMessage(text, LoadProgramString(617), MB_OK);
}

}  // namespace zt
