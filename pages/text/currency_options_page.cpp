// Fields: currencySymbol, currencyOption2 "Placed Behind", currencyDecimals, currencyText1 the thousands
// separator, currencyText3 the decimal symbol, currencyText2 the negative form, currencyOption1 the words flag,
// negativeFormat the words format, currencyCase the capitalisation, textFitMode the fit mode, rotationChoice the
// rotation being edited.
#include "pages/text/currency_options_page.h"

#include "model/label_object.h"
#include "pages/text/number_words_dlg.h"
#include "render/values/currency_text.h"
#include "resources/strings.h"

namespace zt {

namespace {

// Windows-1252: the euro, pound and yen signs.
const char* const kSymbols[] = {"$", "\u20AC", "\u00A3", "\u00A5", "kr"};
constexpr int kPresetSymbols = 5;
constexpr int kValueDescription = 2, kNumberDescription = 3;

}  // namespace

CCurrencyOptionsPS::CCurrencyOptionsPS() : CPropertyPage("&Options") {
  stretchCaption = "&Stretch to Fit";
  wordsFormat.items = {"Dollars and Cents", "Dollars and Fractions", "Value Description", "Number Description"};
  capitalisation.items = {"None", "First letter of sentence", "First letter of every word"};
}

int32_t CCurrencyOptionsPS::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

bool CCurrencyOptionsPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  m_initialising = true;
  stretchButton.checked = o.textFitMode == 0;
  wrapButton.checked = !stretchButton.checked;
  resizeVariableData.checked = o.fitVariableData != 0;
  wordWrap.checked = o.wordWrap != 0;

  decimals.SetRange(0, kMaxDecimals);
  decimals.SetPos(o.currencyDecimals);
  words.checked = o.currencyOption1 != 0;

  decimalSymbol.items = {"(Dot) .", "(Comma) ,"};
  decimalSymbol.Select(o.currencyText3 == "." ? 0 : 1);
  negativeFormat.items = {"(Minus) -", "(Brackets) ()"};
  negativeFormat.Select(o.currencyText2 == "-" ? 0 : 1);

  separator.items = {"(Comma) ,", "(Dot) .", "(None)", "(Custom)"};
  customSeparator.visible = false;
  if (o.currencyText1 == ",") {
    separator.Select(0);
  } else if (o.currencyText1 == ".") {
    separator.Select(1);
  } else if (o.currencyText1.empty()) {
    separator.Select(2);
  } else {
    separator.Select(kCustomSeparator);
    customSeparator.visible = true;
    customSeparator.text = o.currencyText1;
  }

  symbol.items.assign(std::begin(kSymbols), std::end(kSymbols));
  symbol.items.push_back("(Custom)");
  wordsFormat.Select(o.negativeFormat);
  capitalisation.Select(o.currencyCase);
  customSymbol.visible = false;
  symbol.Select(kCustomSymbol);
  for (int i = 0; i < kPresetSymbols; ++i)
    if (o.currencySymbol == kSymbols[i]) symbol.Select(i);
  if (symbol.selection == kCustomSymbol) {
    customSymbol.visible = true;
    customSymbol.text = o.currencySymbol;
    placedBehind.visible = true;
  }

  placedBehind.checked = o.currencyOption2 != 0;
  EnableForWords();
  m_initialising = false;
  return true;
}

void CCurrencyOptionsPS::EnableForWords() {
  const bool on = words.checked;
  symbol.enabled = customSymbol.enabled = placedBehind.enabled = !on;
  separator.enabled = customSeparator.enabled = decimalSymbol.enabled = negativeFormat.enabled = !on;
  wordsFormat.enabled = capitalisation.enabled = on;
  decimals.enabled = !on || wordsFormat.selection == kValueDescription || wordsFormat.selection == kNumberDescription;
}

void CCurrencyOptionsPS::ShowFitting(bool stretch) {
  stretchButton.checked = stretch;
  wrapButton.checked = !stretch;
  wrappingFrame.visible = wordWrap.visible = !stretch;
  autoFitFrame.visible = resizeVariableData.visible = stretch;
}

void CCurrencyOptionsPS::ApplyWordsAndSource() {
  const bool userInput = m_object->dataSource == sourceUserInput;
  if (words.checked) {
    wrapButton.checked = true;
    stretchButton.checked = false;
    stretchButton.enabled = false;
  } else {
    stretchButton.enabled = true;
  }
  viewButton.enabled = userInput && words.checked;
  if (userInput) {
    resizeVariableData.checked = true;
    resizeVariableData.enabled = false;
  } else {
    resizeVariableData.enabled = true;
  }
}

bool CCurrencyOptionsPS::OnSetActive() {
  SetModified(true);
  const CLabelObject& o = *m_object;
  stretchCaption = LoadProgramString(o.dataSource != sourceUserInput ? 667 : 239);
  if (o.rotationChoice != 0) {
    wordWrap.checked = false;
    wordWrap.enabled = false;
  } else {
    wordWrap.enabled = true;
  }
  ApplyWordsAndSource();
  ShowFitting(stretchButton.checked);
  return true;
}

void CCurrencyOptionsPS::OnFitClicked(bool stretch) {
  if (m_initialising) return;
  ShowFitting(stretch);
}

void CCurrencyOptionsPS::OnResizeVariableDataClicked() {
  if (m_initialising) return;
  m_object->fitVariableData = resizeVariableData.checked ? 1 : 0;
}

void CCurrencyOptionsPS::OnWordsClicked() {
  if (m_initialising) return;
  m_object->currencyOption1 = words.checked ? 1 : 0;
  ApplyWordsAndSource();
  // The fitting group follows the button that words may have forced.
  ShowFitting(stretchButton.checked);
  EnableForWords();
}

void CCurrencyOptionsPS::OnWordsFormatChanged() {
  if (m_initialising) return;
  if (wordsFormat.selection >= 0) m_object->negativeFormat = wordsFormat.selection;
  EnableForWords();
}

void CCurrencyOptionsPS::OnCapitalisationChanged() {
  if (m_initialising) return;
  if (capitalisation.selection >= 0) m_object->currencyCase = capitalisation.selection;
}

void CCurrencyOptionsPS::OnDecimalsChanged() {
  if (m_initialising) return;
  m_object->currencyDecimals = decimals.position;
}

void CCurrencyOptionsPS::OnSymbolChanged() {
  if (m_initialising) return;
  customSymbol.visible = symbol.selection == kCustomSymbol;
  if (customSymbol.visible) placedBehind.visible = true;
}

void CCurrencyOptionsPS::OnSeparatorChanged() {
  if (m_initialising) return;
  customSeparator.visible = separator.selection == kCustomSeparator;
}

void CCurrencyOptionsPS::OnView() {
  const CLabelObject& o = *m_object;
  if (o.dataSource != sourceUserInput || !o.currencyOption1) return;
  CNumberWordsDlg dialog;
  dialog.m_text = FormatCurrencyText(o, o.plainText);
  dialog.DoModal();
}

bool CCurrencyOptionsPS::OnKillActive() {
  if (stretchButton.checked) m_object->textFitMode = 0;
  if (wrapButton.checked) m_object->textFitMode = 1;
  return true;
}

void CCurrencyOptionsPS::OnOK() {
  CLabelObject& o = *m_object;
  if (wordsFormat.selection >= 0) o.negativeFormat = wordsFormat.selection;
  if (capitalisation.selection >= 0) o.currencyCase = capitalisation.selection;
  if (stretchButton.checked) o.textFitMode = 0;
  if (wrapButton.checked) o.textFitMode = 1;
  o.currencyDecimals = decimals.position;
  o.currencyOption1 = words.checked ? 1 : 0;
  o.currencyText2 = negativeFormat.selection == 1 ? "()" : "-";
  switch (separator.selection) {
    case 0:
      o.currencyText1 = ",";
      break;
    case 1:
      o.currencyText1 = ".";
      break;
    case 2:
      o.currencyText1.clear();
      break;
    case kCustomSeparator:
      o.currencyText1 = customSeparator.text;
      break;
    default:
      break;
  }
  if (symbol.selection >= 0 && symbol.selection < kPresetSymbols)
    o.currencySymbol = kSymbols[symbol.selection];
  else if (symbol.selection == kCustomSymbol)
    o.currencySymbol = customSymbol.text;
  o.currencyOption2 = placedBehind.checked ? 1 : 0;
  o.currencyText3 = decimalSymbol.selection == 1 ? "," : ".";
  o.wordWrap = wordWrap.checked ? 1 : 0;
  o.fitVariableData = resizeVariableData.checked ? 1 : 0;
}

}  // namespace zt
