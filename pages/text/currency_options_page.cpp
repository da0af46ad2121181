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
// Has to equal the length of kSymbols: it bounds the search and the index in OnOK, and "(Custom)",
// added after the presets, must land at kCustomSymbol, which is 5.
constexpr int kPresetSymbols = 5;
// Positions in wordsFormat.items, counted from 0, of the two formats that keep the decimals box
// enabled.
constexpr int kValueDescription = 2, kNumberDescription = 3;

}  // namespace

// The positions in both lists are what the object stores, so reordering the items would change the
// meaning of saved labels.
CCurrencyOptionsPS::CCurrencyOptionsPS() : CPropertyPage("&Options") {
  stretchCaption = "&Stretch to Fit";
  wordsFormat.items = {"Dollars and Cents", "Dollars and Fractions", "Value Description", "Number Description"};
  capitalisation.items = {"None", "First letter of sentence", "First letter of every word"};
}

// Keeps the live object for editing and a clone as the baseline for later comparisons. The other
// methods dereference both, so a real object has to be set before the page opens.
int32_t CCurrencyOptionsPS::SetObject(CLabelObject* object) {
  m_object = object;
  m_stored = object ? std::shared_ptr<const CLabelObject>(object->Clone()) : nullptr;
  return 0;
}

bool CCurrencyOptionsPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  // While this is set the change handlers return at once, so filling the controls cannot write
  // half-loaded values into the object.
  m_initialising = true;
  // Only mode 0 shows as stretch. A stored 2 shows as wrap, and StoreFitMode keeps the 2 as long
  // as neither button changed.
  stretchButton.ShowStored(o.textFitMode == 0);
  wrapButton.ShowStored(!stretchButton.checked);
  resizeVariableData.ShowStored(o.fitVariableData != 0);
  wordWrap.ShowStored(o.wordWrap != 0);

  decimals.SetRange(0, kMaxDecimals);
  decimals.ShowStored(o.currencyDecimals);
  words.ShowStored(o.currencyOption1 != 0);

  decimalSymbol.items = {"(Dot) .", "(Comma) ,"};
  // Anything but a dot shows as the comma, even an empty string; the negative form below likewise
  // shows brackets for anything but "-".
  decimalSymbol.ShowStored(o.currencyText3 == "." ? 0 : 1);
  negativeFormat.items = {"(Minus) -", "(Brackets) ()"};
  negativeFormat.ShowStored(o.currencyText2 == "-" ? 0 : 1);

  separator.items = {"(Comma) ,", "(Dot) .", "(None)", "(Custom)"};
  customSeparator.visible = false;
  customSeparator.ShowStored("");
  if (o.currencyText1 == ",") {
    separator.ShowStored(0);
  } else if (o.currencyText1 == ".") {
    separator.ShowStored(1);
  } else if (o.currencyText1.empty()) {
    separator.ShowStored(2);
  } else {
    separator.ShowStored(kCustomSeparator);
    customSeparator.visible = true;
    customSeparator.ShowStored(o.currencyText1);
  }

  symbol.items.assign(std::begin(kSymbols), std::end(kSymbols));
  symbol.items.push_back("(Custom)");
  wordsFormat.ShowStored(o.negativeFormat);
  capitalisation.ShowStored(o.currencyCase);
  customSymbol.visible = false;
  customSymbol.ShowStored("");
  // Starts at custom so that a symbol matching no preset stays there: "kr" ends at 4, while "CHF"
  // stays 5 and appears in the custom box.
  int shownSymbol = kCustomSymbol;
  for (int i = 0; i < kPresetSymbols; ++i)
    if (o.currencySymbol == kSymbols[i]) shownSymbol = i;
  symbol.ShowStored(shownSymbol);
  if (symbol.selection == kCustomSymbol) {
    customSymbol.visible = true;
    customSymbol.ShowStored(o.currencySymbol);
    placedBehind.visible = true;
  }

  placedBehind.ShowStored(o.currencyOption2 != 0);
  // Has to follow the filling of words and wordsFormat, since it reads both.
  EnableForWords();
  m_initialising = false;
  return true;
}

void CCurrencyOptionsPS::EnableForWords() {
  const bool on = words.checked;
  symbol.enabled = customSymbol.enabled = placedBehind.enabled = !on;
  separator.enabled = customSeparator.enabled = decimalSymbol.enabled = negativeFormat.enabled = !on;
  wordsFormat.enabled = capitalisation.enabled = on;
  // Amounts in figures always use the decimals; in words only formats 2 and 3 do, so format 0
  // greys the box.
  decimals.enabled = !on || wordsFormat.selection == kValueDescription || wordsFormat.selection == kNumberDescription;
}

// Sets both buttons from one flag, so exactly one is checked and only its group is visible.
void CCurrencyOptionsPS::ShowFitting(bool stretch) {
  stretchButton.checked = stretch;
  wrapButton.checked = !stretch;
  wrappingFrame.visible = wordWrap.visible = !stretch;
  autoFitFrame.visible = resizeVariableData.visible = stretch;
}

// Words and the User Input source set the fitting in the object only when chosen in this sheet; otherwise the
// page shows what they call for and OK keeps what the object stores.
void CCurrencyOptionsPS::ApplyWordsAndSource() {
  const bool userInput = m_object->dataSource == sourceUserInput;
  if (words.checked) {
    SetByRule(wrapButton, true, words.Changed());
    SetByRule(stretchButton, false, words.Changed());
    stretchButton.enabled = false;
  } else {
    stretchButton.enabled = true;
  }
  viewButton.enabled = userInput && words.checked;
  if (userInput) {
    // The object already carries a source chosen on another page, while m_stored has the one from
    // opening; a difference means it was chosen in this sheet.
    SetByRule(resizeVariableData, true, m_object->dataSource != m_stored->dataSource);
    resizeVariableData.enabled = false;
  } else {
    resizeVariableData.enabled = true;
  }
}

// Works the rules out again on each activation, because the data source and rotation may have been
// changed on another page meanwhile.
bool CCurrencyOptionsPS::OnSetActive() {
  SetModified(true);
  const CLabelObject& o = *m_object;
  stretchCaption = LoadProgramString(o.dataSource != sourceUserInput ? 667 : 239);
  if (o.rotationChoice != 0) {
    // Any rotation choice but 0 unchecks word wrap and greys it; the comparison with m_stored
    // tells whether that rotation was chosen in this sheet.
    SetByRule(wordWrap, false, o.rotationChoice != m_stored->rotationChoice);
    wordWrap.enabled = false;
  } else {
    wordWrap.enabled = true;
  }
  // Comes before ShowFitting, because words may move the choice from stretch to wrap.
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
  StoreOrKeep(resizeVariableData, m_object->fitVariableData, resizeVariableData.checked ? 1 : 0,
              m_stored->fitVariableData);
}

void CCurrencyOptionsPS::OnWordsClicked() {
  if (m_initialising) return;
  // Stored at once because OnView tests the flag in the object, not the check box.
  StoreOrKeep(words, m_object->currencyOption1, words.checked ? 1 : 0, m_stored->currencyOption1);
  ApplyWordsAndSource();
  // The fitting group follows the button that words may have forced.
  ShowFitting(stretchButton.checked);
  EnableForWords();
}

void CCurrencyOptionsPS::OnWordsFormatChanged() {
  if (m_initialising) return;
  // A negative selection means that nothing is chosen, and must not reach the object as a format.
  if (wordsFormat.selection >= 0)
    StoreOrKeep(wordsFormat, m_object->negativeFormat, wordsFormat.selection, m_stored->negativeFormat);
  // The decimals box depends on the chosen format, so the enabling is worked out again here.
  EnableForWords();
}

void CCurrencyOptionsPS::OnCapitalisationChanged() {
  if (m_initialising) return;
  if (capitalisation.selection >= 0)
    StoreOrKeep(capitalisation, m_object->currencyCase, capitalisation.selection, m_stored->currencyCase);
}

void CCurrencyOptionsPS::OnDecimalsChanged() {
  if (m_initialising) return;
  StoreOrKeep(decimals, m_object->currencyDecimals, decimals.position, m_stored->currencyDecimals);
}

void CCurrencyOptionsPS::OnSymbolChanged() {
  if (m_initialising) return;
  // Only visibility changes here; the symbol itself reaches the object in OnOK.
  customSymbol.visible = symbol.selection == kCustomSymbol;
  if (customSymbol.visible) placedBehind.visible = true;
}

void CCurrencyOptionsPS::OnSeparatorChanged() {
  if (m_initialising) return;
  customSeparator.visible = separator.selection == kCustomSeparator;
}

void CCurrencyOptionsPS::OnView() {
  const CLabelObject& o = *m_object;
  // Tests the object, so the amount shown comes from the same fields that FormatCurrencyText is
  // given.
  if (o.dataSource != sourceUserInput || !o.currencyOption1) return;
  CNumberWordsDlg dialog;
  dialog.m_text = FormatCurrencyText(o, o.plainText);
  dialog.DoModal();
}

// With neither button changed, puts back the mode from opening, even one that is neither 0 nor 1.
// Otherwise the checked button decides: 0 for stretch, 1 for wrap.
void CCurrencyOptionsPS::StoreFitMode() {
  if (!stretchButton.Changed() && !wrapButton.Changed()) {
    m_object->textFitMode = m_stored->textFitMode;
    return;
  }
  if (stretchButton.checked) m_object->textFitMode = 0;
  if (wrapButton.checked) m_object->textFitMode = 1;
}

// Stores the fit mode on leaving the page, without waiting for OK, and never refuses to leave.
bool CCurrencyOptionsPS::OnKillActive() {
  StoreFitMode();
  return true;
}

// Only what the user changed: a fit mode, decimal symbol or negative form of another writer stays as stored.
void CCurrencyOptionsPS::OnOK() {
  CLabelObject& o = *m_object;
  if (wordsFormat.selection >= 0)
    StoreOrKeep(wordsFormat, o.negativeFormat, wordsFormat.selection, m_stored->negativeFormat);
  if (capitalisation.selection >= 0)
    StoreOrKeep(capitalisation, o.currencyCase, capitalisation.selection, m_stored->currencyCase);
  StoreFitMode();
  StoreOrKeep(decimals, o.currencyDecimals, decimals.position, m_stored->currencyDecimals);
  StoreOrKeep(words, o.currencyOption1, words.checked ? 1 : 0, m_stored->currencyOption1);
  // Position 1 gives brackets and any other position the minus, matching the order of the items in
  // OnInitDialog.
  StoreIfChanged(negativeFormat, o.currencyText2, negativeFormat.selection == 1 ? "()" : "-");
  // Both controls are tested because retyping a custom separator leaves the list at "(Custom)".
  if (separator.Changed() || customSeparator.Changed()) StoreSeparator();
  if (symbol.Changed() || customSymbol.Changed()) {
    // The bounds keep the index inside kSymbols: 0 to 4 take a preset, 5 takes the typed text, and
    // -1 leaves the symbol as it was.
    if (symbol.selection >= 0 && symbol.selection < kPresetSymbols)
      o.currencySymbol = kSymbols[symbol.selection];
    else if (symbol.selection == kCustomSymbol)
      o.currencySymbol = customSymbol.text;
  }
  StoreIfChanged(placedBehind, o.currencyOption2, placedBehind.checked ? 1 : 0);
  StoreIfChanged(decimalSymbol, o.currencyText3, decimalSymbol.selection == 1 ? "," : ".");
  StoreIfChanged(wordWrap, o.wordWrap, wordWrap.checked ? 1 : 0);
  StoreOrKeep(resizeVariableData, o.fitVariableData, resizeVariableData.checked ? 1 : 0, m_stored->fitVariableData);
}

// The cases follow the order of separator.items. With no selection the default leaves the stored
// separator alone.
void CCurrencyOptionsPS::StoreSeparator() {
  CLabelObject& o = *m_object;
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
      // An empty custom text stores the same as "(None)", so the page shows "(None)" when next
      // opened.
      o.currencyText1 = customSeparator.text;
      break;
    default:
      break;
  }
}

}  // namespace zt
