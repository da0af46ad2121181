// The Options page of a currency text: symbol, separators, decimals and negative form of the amount, or the
// amount in words with its format and capitalisation, and the text's fitting (stretch or wrap, word wrap).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CCurrencyOptionsPS : public CPropertyPage {
 public:
  static constexpr int kCustomSymbol = 5;
  static constexpr int kCustomSeparator = 3;
  static constexpr int kMaxDecimals = 10;

  CCurrencyOptionsPS();

  int32_t SetObject(CLabelObject* object);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  // Radio buttons: true for "Stretch to Fit", false for "Wrap to Box".
  void OnFitClicked(bool stretch);
  // These write into the object at once.
  void OnResizeVariableDataClicked();
  void OnWordsClicked();
  void OnWordsFormatChanged();
  void OnCapitalisationChanged();
  void OnDecimalsChanged();
  void OnSymbolChanged();
  void OnSeparatorChanged();
  // "View": the amount in words, for User Input text with words on.
  void OnView();

  PageCheck stretchButton;
  PageCheck wrapButton;
  // Caption of the stretch button, which depends on the data source.
  std::string stretchCaption;
  PageState wrappingFrame;
  PageCheck wordWrap;
  PageState autoFitFrame;
  PageCheck resizeVariableData;

  PageChoice symbol;
  PageText customSymbol;
  PageCheck placedBehind;
  PageRange decimals;
  PageChoice separator;
  PageText customSeparator;
  PageChoice decimalSymbol;
  PageChoice negativeFormat;
  PageCheck words;
  PageChoice wordsFormat;
  PageChoice capitalisation;
  PageState viewButton;

 private:
  // The number-format controls against the words controls.
  void EnableForWords();
  // The group of the fitting chosen: wrapping for wrap, auto-fit for stretch.
  void ShowFitting(bool stretch);
  // Words and User Input decide the fit buttons, "View" and the resize box.
  void ApplyWordsAndSource();
  // The fit mode of the radio buttons, once the user or words changed it.
  void StoreFitMode();
  void StoreSeparator();

  CLabelObject* m_object = nullptr;
  // The object as the sheet opened it: what the other pages changed governs this page's rules.
  std::shared_ptr<const CLabelObject> m_stored;
  bool m_initialising = false;
};

}  // namespace zt
