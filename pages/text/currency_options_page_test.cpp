/*
 * Drives the currency options page without a window: a test fills a label object, opens the page
 * on it, then reads or changes the page's control states. Two tests are tables of named cases,
 * each run by one loop; the third catches the dialog that View opens. The calls have a fixed
 * order: SetObject, OnInitDialog and OnSetActive before a control is read, then OnKillActive
 * before OnOK when the result is saved. A change made to the object between SetObject and
 * OnInitDialog counts as made in the open sheet, while one made earlier counts as stored.
 */
#include "pages/text/currency_options_page.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/label_object.h"
#include "pages/text/number_words_dlg.h"
#include "platform/framework/dialog_runner.h"
#include "render/values/currency_text.h"

namespace zt {
namespace {

// The common start of the cases. Fields that neither this nor a case sets keep the defaults of
// CLabelObject, and several expectations rest on those, such as words being off.
void MakeCurrencyText(CLabelObject& o) {
  o.kind = kindText;
  o.textVariant = 1;
}

// Runs the opening calls in its constructor, so a test gets a page that is ready to read. The page
// is given the object's address, so the object has to outlive this struct; the tests declare the
// object first, which destroys it last.
struct OpenPage {
  // otherPages: what the sheet's other pages changed before this one was first shown.
  explicit OpenPage(CLabelObject& o, const std::function<void(CLabelObject&)>& otherPages = {}) {
    // This comes before the callback so that the page can tell a stored setting from one changed
    // in the sheet. The other way round, the stored and the changed cases below would start from
    // identical objects.
    page.SetObject(&o);
    // Calling an empty std::function throws, so cases without other pages skip this step.
    if (otherPages) otherPages(o);
    page.OnInitDialog();
    page.OnSetActive();
  }
  CCurrencyOptionsPS page;
};

// Covers one direction, settings in and control states out. No change handler is called, so the
// states come from the opening calls alone.
TEST(CurrencyOptionsPage, OpeningShowsTheSettings) {
  // set fills the object before the page opens and check reads the page afterwards.
  struct Case {
    const char* name;
    std::function<void(CLabelObject&)> set;
    std::function<void(const CCurrencyOptionsPS&)> check;
  } cases[] = {
      {"a custom symbol opens (Custom)", [](CLabelObject& o) { o.currencySymbol = "CHF"; },
       [](const CCurrencyOptionsPS& p) {
         // CHF is not among the preset symbols, so the list stands on its custom item and the edit
         // carries the text.
         EXPECT_EQ(p.symbol.selection, CCurrencyOptionsPS::kCustomSymbol);
         EXPECT_TRUE(p.customSymbol.visible);
         EXPECT_EQ(p.customSymbol.text, "CHF");
         EXPECT_TRUE(p.placedBehind.visible);
       }},
      {"a preset symbol hides the custom edit", [](CLabelObject& o) { o.currencySymbol = "kr"; },
       [](const CCurrencyOptionsPS& p) {
         EXPECT_EQ(p.symbol.selection, 4);
         EXPECT_FALSE(p.customSymbol.visible);
       }},
      {"the euro sign", [](CLabelObject& o) { o.currencySymbol = "\u20AC"; },
       [](const CCurrencyOptionsPS& p) { EXPECT_EQ(p.symbol.selection, 1); }},
      {"\",\" opens (Comma) ,", [](CLabelObject& o) { o.currencyText1 = ","; },
       [](const CCurrencyOptionsPS& p) {
         // Compared by item text, so the check does not depend on the item's position. A selection
         // of -1 would turn into a huge index here, so something must be selected.
         EXPECT_EQ(p.separator.items[size_t(p.separator.selection)], "(Comma) ,");
         EXPECT_FALSE(p.customSeparator.visible);
       }},
      {"no separator opens (None)", [](CLabelObject& o) { o.currencyText1 = ""; },
       [](const CCurrencyOptionsPS& p) { EXPECT_EQ(p.separator.items[size_t(p.separator.selection)], "(None)"); }},
      {"another separator opens (Custom)", [](CLabelObject& o) { o.currencyText1 = "'"; },
       [](const CCurrencyOptionsPS& p) {
         EXPECT_EQ(p.separator.selection, CCurrencyOptionsPS::kCustomSeparator);
         EXPECT_TRUE(p.customSeparator.visible);
         EXPECT_EQ(p.customSeparator.text, "'");
       }},
      {"a decimal symbol other than . opens (Comma) ,", [](CLabelObject& o) { o.currencyText3 = ";"; },
       [](const CCurrencyOptionsPS& p) {
         // The semicolon is only shown as a comma; the saving test below has it survive an OK.
         EXPECT_EQ(p.decimalSymbol.items[size_t(p.decimalSymbol.selection)], "(Comma) ,");
       }},
      {"brackets", [](CLabelObject& o) { o.currencyText2 = "()"; },
       [](const CCurrencyOptionsPS& p) { EXPECT_EQ(p.negativeFormat.selection, 1); }},
      {"words on disable the number formats and force wrap",
       [](CLabelObject& o) {
         // The object's negativeFormat holds the words format: picking item 3 of wordsFormat
         // stores 3 in it. The page's own negativeFormat list is another setting, kept in
         // currencyText2.
         o.currencyOption1 = 1;
         o.negativeFormat = 0;
         // Stretch is stored, yet wrap must be shown, because words overrule the stored fit mode.
         o.textFitMode = 0;
       },
       [](const CCurrencyOptionsPS& p) {
         // The or-chain demands that all seven controls are disabled; a failure does not tell
         // which one was not.
         EXPECT_FALSE(p.symbol.enabled || p.customSymbol.enabled || p.placedBehind.enabled || p.separator.enabled ||
                      p.customSeparator.enabled || p.decimalSymbol.enabled || p.negativeFormat.enabled);
         EXPECT_TRUE(p.wordsFormat.enabled && p.capitalisation.enabled);
         // Words format 0 disables the decimals, while formats 2 and 3 in the next two cases keep
         // them.
         EXPECT_FALSE(p.decimals.enabled);
         EXPECT_TRUE(p.wrapButton.checked);
         EXPECT_FALSE(p.stretchButton.checked || p.stretchButton.enabled);
         EXPECT_TRUE(p.wordWrap.visible);
         EXPECT_FALSE(p.resizeVariableData.visible);
       }},
      {"words in Value Description keep the decimals",
       [](CLabelObject& o) {
         o.currencyOption1 = 1;
         o.negativeFormat = 2;
       },
       [](const CCurrencyOptionsPS& p) { EXPECT_TRUE(p.decimals.enabled); }},
      {"words in Number Description keep the decimals",
       [](CLabelObject& o) {
         o.currencyOption1 = 1;
         o.negativeFormat = 3;
       },
       [](const CCurrencyOptionsPS& p) { EXPECT_TRUE(p.decimals.enabled); }},
      {"words off disable Format and Capitalizations", [](CLabelObject&) {},
       [](const CCurrencyOptionsPS& p) {
         EXPECT_FALSE(p.wordsFormat.enabled || p.capitalisation.enabled);
         EXPECT_TRUE(p.decimals.enabled && p.symbol.enabled && p.separator.enabled);
       }},
      {"User Input keeps resize checked and disabled",
       [](CLabelObject& o) {
         o.dataSource = sourceUserInput;
         // A stored 0 is shown as checked, because User Input forces the resize check on and locks
         // it.
         o.fitVariableData = 0;
       },
       [](const CCurrencyOptionsPS& p) {
         EXPECT_TRUE(p.resizeVariableData.checked);
         EXPECT_FALSE(p.resizeVariableData.enabled);
         EXPECT_EQ(p.stretchCaption, "Stretch To Fit");
         // User Input alone does not enable View; words are off here.
         EXPECT_FALSE(p.viewButton.enabled);
       }},
      {"another source may clear resize, caption 667",
       [](CLabelObject& o) {
         // The stored 0 is the same as in the case before. Only the source differs, and with it
         // the check, its lock and the stretch caption.
         o.dataSource = sourceCounter;
         o.fitVariableData = 0;
       },
       [](const CCurrencyOptionsPS& p) {
         EXPECT_FALSE(p.resizeVariableData.checked);
         EXPECT_TRUE(p.resizeVariableData.enabled);
         EXPECT_EQ(p.stretchCaption, "Stretch Font Height To Fit");
       }},
      {"View only for User Input with words",
       [](CLabelObject& o) {
         o.dataSource = sourceUserInput;
         o.currencyOption1 = 1;
       },
       [](const CCurrencyOptionsPS& p) { EXPECT_TRUE(p.viewButton.enabled); }},
      {"stretch shows the auto-fit group", [](CLabelObject& o) { o.textFitMode = 0; },
       [](const CCurrencyOptionsPS& p) {
         // The auto-fit and the wrapping groups replace each other, so the hidden one is checked
         // as well.
         EXPECT_TRUE(p.stretchButton.checked && p.autoFitFrame.visible && p.resizeVariableData.visible);
         EXPECT_FALSE(p.wrappingFrame.visible || p.wordWrap.visible);
       }},
      {"a fit mode of 2 shows as wrap", [](CLabelObject& o) { o.textFitMode = 2; },
       [](const CCurrencyOptionsPS& p) { EXPECT_TRUE(p.wrapButton.checked && p.wordWrap.visible); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    // Runs before set, so a case may override these fields.
    MakeCurrencyText(o);
    c.set(o);
    OpenPage open(o);
    c.check(open.page);
  }
}

// Takes each case through storing, opening, editing, leaving the page and OK, then reads the
// object. Several cases edit nothing, since their point is what OK does with a value that the user
// has not touched.
TEST(CurrencyOptionsPage, WhatOkStores) {
  // set runs before SetObject and otherPages after it, so the same change can lead to different
  // results in the two places. edit plays the user and may check controls on the way.
  struct Case {
    const char* name;
    std::function<void(CLabelObject&)> set;
    std::function<void(CCurrencyOptionsPS&)> edit;
    std::function<void(const CLabelObject&)> check;
    // What the sheet's other pages changed before this one was shown.
    std::function<void(CLabelObject&)> otherPages = {};
  } cases[] = {
      {"(Custom) with an empty edit stores an empty symbol", [](CLabelObject& o) { o.currencySymbol = "CHF"; },
       [](CCurrencyOptionsPS& p) { p.customSymbol.text.clear(); },
       [](const CLabelObject& o) { EXPECT_EQ(o.currencySymbol, ""); }},
      {"the euro sign round-trips", [](CLabelObject& o) { o.currencySymbol = "\u20AC"; }, [](CCurrencyOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_EQ(o.currencySymbol, "\u20AC"); }},
      {"the pound sign round-trips", [](CLabelObject& o) { o.currencySymbol = "\u00A3"; }, [](CCurrencyOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_EQ(o.currencySymbol, "\u00A3"); }},
      {"the yen sign round-trips", [](CLabelObject& o) { o.currencySymbol = "\u00A5"; }, [](CCurrencyOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_EQ(o.currencySymbol, "\u00A5"); }},
      {"choosing a custom symbol", [](CLabelObject&) {},
       [](CCurrencyOptionsPS& p) {
         p.symbol.Select(CCurrencyOptionsPS::kCustomSymbol);
         // There is no window to send the change notice, so the handler is called by hand after
         // the selection has moved.
         p.OnSymbolChanged();
         EXPECT_TRUE(p.customSymbol.visible);
         p.customSymbol.text = "Fr.";
         p.placedBehind.checked = true;
       },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.currencySymbol, "Fr.");
         // The placedBehind check is stored in this field.
         EXPECT_EQ(o.currencyOption2, 1);
       }},
      {"a decimal symbol other than . shows as , and is kept", [](CLabelObject& o) { o.currencyText3 = ";"; },
       [](CCurrencyOptionsPS& p) { EXPECT_EQ(p.decimalSymbol.selection, 1); },
       [](const CLabelObject& o) { EXPECT_EQ(o.currencyText3, ";"); }},
      {"choosing (Comma) , saves ,", [](CLabelObject&) {}, [](CCurrencyOptionsPS& p) { p.decimalSymbol.Select(1); },
       [](const CLabelObject& o) { EXPECT_EQ(o.currencyText3, ","); }},
      {"separators by item", [](CLabelObject& o) { o.currencyText1 = ","; },
       [](CCurrencyOptionsPS& p) {
         // Item 3 is the custom entry, which brings up the edit. A single blank typed there is a
         // real separator and must not be trimmed away.
         p.separator.Select(3);
         p.OnSeparatorChanged();
         EXPECT_TRUE(p.customSeparator.visible);
         p.customSeparator.text = " ";
         // Item 1 is the brackets format, stored as the pair of brackets in currencyText2.
         p.negativeFormat.Select(1);
       },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.currencyText1, " ");
         EXPECT_EQ(o.currencyText2, "()");
       }},
      {"(None) stores no separator", [](CLabelObject& o) { o.currencyText1 = "."; },
       [](CCurrencyOptionsPS& p) { p.separator.Select(2); },
       [](const CLabelObject& o) { EXPECT_EQ(o.currencyText1, ""); }},
      {"an object turned in this sheet saves word wrap off", [](CLabelObject& o) { o.wordWrap = 1; },
       [](CCurrencyOptionsPS&) {}, [](const CLabelObject& o) { EXPECT_EQ(o.wordWrap, 0); },
       [](CLabelObject& o) { o.rotationChoice = 180; }},
      {"an object stored turned shows word wrap off and keeps it",
       [](CLabelObject& o) {
         // The turn is in place before the page gets the object, so word wrap is only displayed as
         // off and the stored 1 stays. In the case above the same 180 arrives after SetObject, and
         // OK writes 0.
         o.wordWrap = 1;
         o.rotationChoice = 180;
       },
       [](CCurrencyOptionsPS& p) { EXPECT_FALSE(p.wordWrap.checked || p.wordWrap.enabled); },
       [](const CLabelObject& o) { EXPECT_EQ(o.wordWrap, 1); }},
      {"User Input chosen in this sheet saves resize on",
       [](CLabelObject& o) {
         // The page is given a counter with resize off; the later switch to User Input makes OK
         // store 1.
         o.dataSource = sourceCounter;
         o.fitVariableData = 0;
       },
       [](CCurrencyOptionsPS&) {}, [](const CLabelObject& o) { EXPECT_EQ(o.fitVariableData, 1); },
       [](CLabelObject& o) { o.dataSource = sourceUserInput; }},
      {"User Input stored shows resize on and keeps it off",
       [](CLabelObject& o) {
         // The object ends up with the same source as in the case above, but has it from the
         // start, so the forced check is display only and 0 stays.
         o.dataSource = sourceUserInput;
         o.fitVariableData = 0;
       },
       [](CCurrencyOptionsPS& p) { EXPECT_TRUE(p.resizeVariableData.checked); },
       [](const CLabelObject& o) { EXPECT_EQ(o.fitVariableData, 0); }},
      {"words written at once and forcing wrap",
       [](CLabelObject& o) {
         // Stretch is stored at first, so the 1 found at the end shows that turning words on
         // changed the fit mode too.
         o.textFitMode = 0;
         o.dataSource = sourceCounter;
       },
       [](CCurrencyOptionsPS& p) {
         // Each control is set before its handler is called, the order in which a window reports a
         // change.
         p.words.checked = true;
         p.OnWordsClicked();
         EXPECT_TRUE(p.wrapButton.checked && p.wordWrap.visible);
         EXPECT_FALSE(p.stretchButton.enabled);
         // Format 3 keeps the decimals enabled, so a position can be entered below.
         p.wordsFormat.Select(3);
         p.OnWordsFormatChanged();
         EXPECT_TRUE(p.decimals.enabled);
         p.capitalisation.Select(1);
         p.OnCapitalisationChanged();
         p.decimals.SetPos(4);
         p.OnDecimalsChanged();
       },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.currencyOption1, 1);
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.negativeFormat, 3);
         EXPECT_EQ(o.currencyCase, 1);
         EXPECT_EQ(o.currencyDecimals, 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    MakeCurrencyText(o);
    c.set(o);
    OpenPage open(o, c.otherPages);
    c.edit(open.page);
    // A property sheet also lets the active page go before it applies the changes, so this order
    // must stay.
    open.page.OnKillActive();
    open.page.OnOK();
    c.check(o);
  }
}

// View needs both User Input and words. The first case has both, and each of the other two drops
// one of them.
TEST(CurrencyOptionsPage, ViewShowsTheWordsOfTheUserInputText) {
  std::vector<std::string> shown;
  // While this object lives it takes the place of the dialog's window. It records the text when
  // the dialog is run, so the page must have set m_text by then.
  CScopedDialogRunner<CNumberWordsDlg> runner([&](CNumberWordsDlg& d) {
    shown.push_back(d.m_text);
    return true;
  });
  struct Case {
    int32_t source, words;
    bool opens;
  } cases[] = {{sourceUserInput, 1, true}, {sourceUserInput, 0, false}, {sourceCounter, 1, false}};
  for (const Case& c : cases) {
    // The list is shared by the cases; without this, a dialog from an earlier case would count for
    // the next.
    shown.clear();
    CLabelObject o;
    MakeCurrencyText(o);
    o.dataSource = c.source;
    o.currencyOption1 = c.words;
    o.plainText = "12.5";
    OpenPage open(o);
    open.page.OnView();
    if (c.opens) {
      // Stops the test when no dialog was run, because shown[0] would then be out of range.
      ASSERT_EQ(shown.size(), 1u);
      // The expected text comes from the formatter itself, so this checks the hand-over and not
      // the wording.
      EXPECT_EQ(shown[0], FormatCurrencyText(o, "12.5"));
      // The input 12.5 has no letters, so a small letter proves that words are shown even if the
      // formatter gave its input back.
      EXPECT_NE(shown[0].find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << shown[0];
    } else {
      EXPECT_TRUE(shown.empty()) << c.source << " " << c.words;
    }
  }
}

}  // namespace
}  // namespace zt
