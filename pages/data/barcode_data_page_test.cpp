/*
 * Drives the barcode Data page without a window: a test puts values into the page's public control
 * models, calls the handler that a click would call, and reads back the page or the working
 * object. The usual order is to prepare the object, make a new page, open it, change controls and
 * then save or press OK. That order matters because saving compares the controls with what they
 * said at opening, so a value put into the object too late can be overwritten with the opening
 * one. Dialogs, messages and the field-name check are answered by test doubles, which also record
 * what they were asked.
 */
#include "pages/data/barcode_data_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/fake_label_view_services_testing.h"
#include "model/insert_special_char_dlg.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "model/symbology_default_flags.h"
#include "platform/framework/dialog_runner.h"
#include "platform/core/user_messages.h"
#include "render/richtext/rich_text.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// One working object and one page that points to it. The page is declared last, so it is destroyed
// before the object, the label object and the view whose addresses it was given.
class BarcodeDataPageTest : public ::testing::Test {
 protected:
  // The table belongs to the program, not to the fixture, and the page takes captions and layouts
  // from a symbology's entry, so it is filled before a test opens a page.
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }

  // A barcode of that symbology, opened on the page as the sheet does.
  void Open(int32_t symbology, const std::string& data = "12345678") {
    object.kind = kindBarcode;
    object.symbology = static_cast<uint32_t>(symbology);
    SetSymbologyCopy(object, symbology);
    object.data = data;
    // The object must be complete by now, because the page takes its opening values from it.
    // Fields that a test needs beyond the symbology and the data, such as dataRtf or qrStartMode,
    // therefore have to be set before Open is called.
    page().SetContext(&object, 1, &view, nullptr, &onLabel);
    page().OnInitDialog();
    page().OnSetActive();
  }
  void ChooseSource(int row) {
    // Selecting a row only changes the list. The panels switch in the handler, which still knows
    // the row shown before and passes it on as the one being left.
    page().sourceList.Select(row);
    page().OnDataSourceChanged();
  }
  bool Shown(DataControl id) const { return page().panel[id].visible; }

  // Answers the field-name check with a chosen number and records the arguments, so a test can
  // tell "asked and accepted" from "not asked", which both give 0.
  struct NameChecks : FakeLabelViewServices {
    int CheckFieldName(const CLabelObject* except, const std::string& name) const override {
      calls.push_back({except, name});
      return answer;
    }
    int answer = 0;
    // Mutable because the overridden check is const but has to record its call.
    mutable std::vector<std::pair<const CLabelObject*, std::string>> calls;
  };

  CLabelObject object;
  // Passed as the label object, apart from the working one. Its address is what the field-name
  // check should receive as the object to leave out.
  CLabelObject onLabel;
  NameChecks view;
  CBarcodeDataPS& page() { return *m_page; }
  const CBarcodeDataPS& page() const { return *m_page; }
  // Copies a fresh object over the old one rather than replacing it, so the address held by an
  // open page stays valid.
  void NewObject() {
    CLabelObject fresh;
    object.CopyFrom(fresh);
  }
  // Gives the next case a page with no opening values left from the last one. The object is kept:
  // without NewObject, whatever the last case saved into it is still there when the next page
  // opens.
  void Reset() { m_page = std::make_unique<CBarcodeDataPS>(); }
  std::unique_ptr<CBarcodeDataPS> m_page = std::make_unique<CBarcodeDataPS>();
};

// Date, time and pick-list sources have no row of their own and show as User Input. Just opening
// and saving must not convert them, while typing data does: a stored sourceDate shows row 0,
// survives the first save and becomes sourceUserInput after the edit.
TEST_F(BarcodeDataPageTest, SourceRowsAndKinds) {
  struct Case {
    int32_t kind;
    int row;
    int32_t savedKind;
  } cases[] = {
      {sourceUserInput, 0, sourceUserInput},     {sourceDatabase, 1, sourceDatabase},
      {sourceCounter, 2, sourceCounter},         {sourcePrompt, 3, sourcePrompt},
      {sourceDate, 0, sourceUserInput},          {sourceTime, 0, sourceUserInput},
      {sourceLinkedField, 4, sourceLinkedField}, {sourcePickList, 0, sourceUserInput},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.kind = kindBarcode;
    SetSymbologyCopy(o, kSymCode39);
    o.dataSource = c.kind;
    CBarcodeDataPS p;
    p.SetContext(&o, 1, nullptr, nullptr, nullptr);
    p.OnInitDialog();
    // The method returns the row of the source list, not the stored source constant, so the two
    // must not be compared directly.
    EXPECT_EQ(p.GetSourceKind(), c.row) << c.kind;
    EXPECT_EQ(p.sourceList.items[static_cast<size_t>(c.row)],
              std::vector<std::string>({"User Input", "Database", "Counter", "Prompt", "Linked Field"})[c.row]);
    // A wrong value is planted after opening. The save has to put back the stored kind, which
    // shows that an unchanged control restores the opening value instead of merely leaving the
    // field alone.
    o.dataSource = 99;
    p.SaveToObject();
    EXPECT_EQ(o.dataSource, c.kind) << c.kind << ": a source only shown stays as stored";
    // Data typed into the panel shown is that source's.
    p.dataEdit.text += "1";
    // Both edits are changed, so the case does not depend on which of them the symbology reads its
    // data from.
    p.multiLineEdit.text += "1";
    p.SaveToObject();
    EXPECT_EQ(o.dataSource, c.savedKind) << c.kind;
  }
}

// Leaving User Input can reset the typed data to "00", but only in the edit concerned: Micro
// PDF417 going to Counter resets the multi-line edit, Micro QR going to Prompt resets the rich
// one. QR Code going to Database keeps both, and so does choosing User Input again.
TEST_F(BarcodeDataPageTest, LeavingUserInputForVariableData) {
  struct Case {
    int32_t symbology;
    int row;
    std::string multiLine, rich;
  } cases[] = {
      {kSymMicroPDF417, 2, "00", "12345678"},
      {kSymMicroPDF417, 0, "12345678", "12345678"},
      {kSymMicroQR, 3, "12345678", "00"},
      {kSymQRCode, 1, "12345678", "12345678"},
  };
  for (const Case& c : cases) {
    NewObject();
    // Has to follow NewObject, which would clear it, and precede Open, which loads the rich edit
    // from it.
    object.dataRtf = "12345678";
    Reset();
    Open(c.symbology);
    ChooseSource(c.row);
    EXPECT_EQ(page().multiLineEdit.text, c.multiLine) << c.symbology << " row " << c.row;
    // Widening char by char is enough here because the expected texts are plain ASCII.
    std::u32string want(c.rich.begin(), c.rich.end());
    EXPECT_EQ(page().richEdit.buffer.GetDocument().GetText(), want) << c.symbology << " row " << c.row;
  }
}

// Checks which controls a source shows. The FNC1 box needs both GS1-128 and the Database source:
// Code 128 with Database and GS1-128 with Counter both go without it. The field name goes away for
// a linked field.
TEST_F(BarcodeDataPageTest, PanelsOfTheSources) {
  struct Case {
    int32_t symbology;
    int row;
    DataControl child;
    bool fnc1, fieldName;
  } cases[] = {
      {kSymGS1_128, 1, DataControl::databaseChild, true, true},
      {kSymCode128, 1, DataControl::databaseChild, false, true},
      {kSymGS1_128, 2, DataControl::counterChild, false, true},
      {kSymCode39, 3, DataControl::promptChild, false, true},
      {kSymCode39, 4, DataControl::linkedChild, false, false},
      {kSymCode39, 0, DataControl::dataEdit, false, true},
      {kSymDataBar14, 2, DataControl::counterChild, false, true},
      {kSymDataBar14, 0, DataControl::prefixBox, false, true},
  };
  for (const Case& c : cases) {
    Reset();
    Open(c.symbology);
    ChooseSource(c.row);
    EXPECT_TRUE(Shown(c.child)) << c.row;
    EXPECT_EQ(Shown(DataControl::fnc1Check), c.fnc1) << c.symbology << " row " << c.row;
    EXPECT_EQ(Shown(DataControl::fieldNameEdit), c.fieldName) << c.row;
    EXPECT_EQ(Shown(DataControl::fieldNameLabel), c.fieldName) << c.row;
    EXPECT_EQ(page().ShownSourceRow(), c.row);
    // Shown where the design puts them: no source moves them.
    const DataPanelDesign design = DefaultDataPanelDesign();
    // In row 0 the "child" is a control of the User Input panel, which the layout may move, so its
    // rectangle is not compared with the design. The child dialogs and the shared controls must
    // match it exactly.
    for (DataControl fixed : {c.child, DataControl::fnc1Check, DataControl::fieldNameEdit, DataControl::fieldNameLabel,
                              DataControl::symbologyCaption})
      if (Shown(fixed) && (fixed != c.child || c.row != 0)) {
        EXPECT_EQ(page().panel[fixed].rect, design[static_cast<size_t>(fixed)]) << static_cast<int>(fixed);
      }
    EXPECT_TRUE(Shown(DataControl::symbologyCaption));
    EXPECT_EQ(page().panel[DataControl::fieldNameLabel].text, "Field Name");
    for (DataControl other :
         {DataControl::databaseChild, DataControl::counterChild, DataControl::promptChild, DataControl::linkedChild})
      if (other != c.child) {
        EXPECT_FALSE(Shown(other)) << c.row;
      }
    // The loop below walks the enum from prefixBox up to, but not including, databaseChild. It
    // relies on the User Input controls standing together in that range, so a control added to
    // DataControl elsewhere escapes this check.
    if (c.row != 0) {
      // Nothing of the User Input panel stays.
      for (int id = static_cast<int>(DataControl::prefixBox); id < static_cast<int>(DataControl::databaseChild); ++id)
        EXPECT_FALSE(Shown(static_cast<DataControl>(id))) << "control " << id << " row " << c.row;
    }
  }
}

// Each case types data, makes a choice on the page and saves. Lengths come from the chosen list
// row and not from counting digits: POSTNET row 3 of 5, 6, 9, 11 stores 11, and Intelligent Mail
// row 2 of 0, 5, 9, 11 stores 9 although the 20 typed digits include no routing code.
TEST_F(BarcodeDataPageTest, SaveToObjectWritesTheSymbologyRules) {
  struct Case {
    const char* name;
    int32_t symbology;
    std::string typed;
    uint32_t checkDigit;
    std::function<void(CBarcodeDataPS&)> choose;
    std::function<void(const CLabelObject&)> expect;
  } cases[] = {
      {"I2of5 odd digits kept as typed", kSymI2OF5, "123", 0, nullptr,
       [](const CLabelObject& o) { EXPECT_EQ(o.data, "123"); }},
      {"I2of5 odd digits with check digit", kSymI2OF5, "123", 1, nullptr,
       [](const CLabelObject& o) { EXPECT_EQ(o.data, "123"); }},
      {"I2of5 even digits with check digit kept as typed", kSymI2OF5, "1234", 1, nullptr,
       [](const CLabelObject& o) { EXPECT_EQ(o.data, "1234"); }},
      {"ISBN 979", kSymISBN, "123456789", 0, [](CBarcodeDataPS& p) { p.booklandList.Select(1); },
       [](const CLabelObject& o) { EXPECT_EQ(o.dataPart1, "979"); }},
      {"ISBN 978", kSymISBN, "123456789", 0, [](CBarcodeDataPS& p) { p.booklandList.Select(0); },
       [](const CLabelObject& o) { EXPECT_EQ(o.dataPart1, "978"); }},
      {"ISBN none keeps the symbology's", kSymISBN, "123456789", 0,
       [](CBarcodeDataPS& p) { p.booklandList.Select(-1); },
       [](const CLabelObject& o) { EXPECT_EQ(o.dataPart1, "978"); }},
      {"UPC-E button", kSymUPCE, "425261", 0, [](CBarcodeDataPS& p) { p.OnUpceFormat(); },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.upceInput, 1);
         EXPECT_EQ(o.data, "425261");
         EXPECT_EQ(o.dataPart1, "0");
       }},
      {"UPC-A button", kSymUPCE, "", 0, [](CBarcodeDataPS& p) { p.OnUpcaFormat(); },
       [](const CLabelObject& o) {
         // The edit was emptied before the button was pressed, so this number comes from the
         // handler. It is the long form of the UPC-E sample 425261: the last digit 1 gives 42 + 1
         // + 00 for the first half and 00 + 526 for the second, hence 4210000526.
         EXPECT_EQ(o.upceInput, 0);
         EXPECT_EQ(o.data, "4210000526");
       }},
      {"POSTNET 11", kSymPostnet, "12345678901", 0, [](CBarcodeDataPS& p) { p.postnetLength.Select(3); },
       [](const CLabelObject& o) { EXPECT_EQ(o.postnetLength, 11); }},
      {"POSTNET 6", kSymPostnet, "123456", 0, [](CBarcodeDataPS& p) { p.postnetLength.Select(1); },
       [](const CLabelObject& o) { EXPECT_EQ(o.postnetLength, 6); }},
      {"IMb 9", kSymUSPSOneCode, "01234567094987654321", 0, [](CBarcodeDataPS& p) { p.routingLength.Select(2); },
       [](const CLabelObject& o) { EXPECT_EQ(o.routingLength, 9); }},
      {"IMb 0", kSymUSPSOneCode, "01234567094987654321", 0, [](CBarcodeDataPS& p) { p.routingLength.Select(0); },
       [](const CLabelObject& o) { EXPECT_EQ(o.routingLength, 0); }},
      {"Codabar start and stop", kSymCodabar, "123", 0,
       [](CBarcodeDataPS& p) {
         p.startList.Select(2);
         p.stopList.Select(3);
       },
       [](const CLabelObject& o) {
         // List rows count from A, so row 2 is C and row 3 is D.
         EXPECT_EQ(o.dataPart2, "C");
         EXPECT_EQ(o.dataPart3, "D");
       }},
      {"Code 39 has no start character", kSymCode39, "ABC", 0, [](CBarcodeDataPS& p) { p.startList.Select(2); },
       [](const CLabelObject& o) {
         // Codabar uses the start list; for Code 39 the same selection must leave no trace in the
         // object.
         EXPECT_EQ(o.dataPart2, "");
         EXPECT_EQ(o.data, "ABC");
       }},
      {"GS1-128 keeps its data", kSymGS1_128, "999", 0, nullptr,
       [](const CLabelObject& o) { EXPECT_EQ(o.data, "12345678"); }},
      {"Trioptic for any symbology", kSymCode39, "A", 0, [](CBarcodeDataPS& p) { p.trioptic.checked = true; },
       [](const CLabelObject& o) { EXPECT_EQ(o.trioptic, 1); }},
      {"field name trimmed", kSymCode39, "A", 0, [](CBarcodeDataPS& p) { p.fieldName.text = "  Part  "; },
       [](const CLabelObject& o) { EXPECT_EQ(o.fieldName, "Part"); }},
  };
  for (const auto& c : cases) {
    NewObject();
    // Set between NewObject and Open so that it is part of what the page opens with.
    object.checkDigit = c.checkDigit;
    Reset();
    Open(c.symbology);
    // Typed into both single- and multi-line edits, since the symbology decides which one is
    // saved. GS1-128 takes its data from neither, so its case still expects the 12345678 given by
    // Open.
    page().dataEdit.text = c.typed;
    page().multiLineEdit.text = c.typed;
    if (c.choose) c.choose(page());
    std::string data;
    page().SaveToObject(data);
    SCOPED_TRACE(c.name);
    c.expect(object);
  }
}

// With a symbology number that has no table entry, the caller's string is emptied rather than left
// at "x", and the object's data is not overwritten by the typed text.
TEST_F(BarcodeDataPageTest, OutsideTheTableSavesNoData) {
  Open(77, "keep");
  page().dataEdit.text = "typed";
  std::string data = "x";
  page().SaveToObject(data);
  EXPECT_EQ(data, "");
  EXPECT_EQ(object.data, "keep");
}

// The flag alone makes the page open on the coupon row, but OK keeps it only if the data really
// begins with 99. A single "9" or empty data clears it, so the prefix test has to cope with data
// shorter than two characters.
TEST_F(BarcodeDataPageTest, OkKeepsTheCouponFlagOnlyFor99) {
  struct Case {
    std::string data;
    int32_t flag;
  } cases[] = {{"991234567890", 1}, {"123456789012", 0}, {"9", 0}, {"", 0}, {"99", 1}};
  for (const Case& c : cases) {
    NewObject();
    Ean99Flag(object) = 1;
    Reset();
    Open(kSymEAN13);
    EXPECT_EQ(page().eanPrefixRow, page().couponRow);
    page().dataEdit.text = c.data;
    page().OnOK();
    EXPECT_EQ(Ean99Flag(object), c.flag) << c.data;
    EXPECT_TRUE(page().OkDone());
  }
}

// OK writes the counter prefix and the prompt name whichever source is selected. The field name
// depends on the row: it is trimmed and stored, but comes out empty for Linked Field.
TEST_F(BarcodeDataPageTest, OkSavesEveryChildAndTheFieldName) {
  struct Case {
    int row;
    std::string wantName;
  } cases[] = {{0, "Part"}, {2, "Part"}, {4, ""}};
  for (const Case& c : cases) {
    NewObject();
    object.connection.fieldTextInUse = 0;
    Reset();
    Open(kSymCode39);
    // Selected without calling the change handler, so OK has to go by the list's row and not by
    // the panel last shown.
    page().sourceList.Select(c.row);
    page().fieldName.text = " Part ";
    page().CounterChild().m_prefix.text = "P-";
    page().PromptChild().Ctl(CPromptDlg::kKeyboardName).text = "Var1";
    page().fnc1.checked = true;
    page().OnOK();
    EXPECT_EQ(object.prefix, "P-") << c.row;
    EXPECT_EQ(object.promptName, "Var1") << c.row;
    EXPECT_EQ(object.connection.fieldTextInUse, 0) << "the database field, only shown, stays as it was";
    EXPECT_EQ(object.fieldName, c.wantName) << c.row;
    EXPECT_EQ(object.gs1Option, 1);
  }
}

// The view is not asked for a linked field, without a view, or when the name is blank after
// trimming; the result is then 0 even though the view would have answered 1. Otherwise its answer
// is returned unchanged. No dialog start is needed, just the context, the list row and the name.
TEST_F(BarcodeDataPageTest, ValidateFieldName) {
  struct Case {
    int row;
    bool withView;
    std::string name;
    int answer;
    int want;
    bool asked;
  } cases[] = {
      {4, true, "Part", 1, 0, false},  {0, false, "Part", 1, 0, false}, {0, true, "   ", 1, 0, false},
      {0, true, " Part ", 1, 1, true}, {2, true, "Pa rt", 2, 2, true},  {3, true, "Part", 0, 0, true},
  };
  for (const Case& c : cases) {
    view.calls.clear();
    view.answer = c.answer;
    CBarcodeDataPS p;
    p.SetContext(&object, 1, c.withView ? &view : nullptr, nullptr, &onLabel);
    p.sourceList.Select(c.row);
    p.fieldName.text = c.name;
    EXPECT_EQ(p.ValidateFieldName(), c.want) << c.name;
    ASSERT_EQ(view.calls.size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(view.calls[0].first, &onLabel);
      // Trimming affects the ends only: " Part " is asked as "Part", while the blank inside "Pa
      // rt" stays.
      EXPECT_EQ(view.calls[0].second, "Pa rt" == c.name ? "Pa rt" : "Part");
    }
  }
}

// UPC-E takes 6 digits and UPC-A 10; add-on 1 brings 2 more and add-on 2 brings 5. UPC-E with the
// long add-on thus gets 6 + 5 = 11 places, and UPC-A 10 + 5 = 15.
TEST_F(BarcodeDataPageTest, UpcEditMasks) {
  struct Case {
    bool upce;
    uint32_t addOn;
    size_t digits;
  } cases[] = {{true, 0, 6}, {true, 1, 8}, {true, 2, 11}, {false, 0, 10}, {false, 1, 12}, {false, 2, 15}};
  for (const Case& c : cases) {
    object.addOn = c.addOn;
    page().SetContext(&object, 1, nullptr, nullptr, nullptr);
    page().upceFormat.checked = c.upce;
    page().SetUpcEditMask();
    EXPECT_EQ(page().dataEdit.mask, std::string(c.digits, '#')) << c.upce << " " << c.addOn;
  }
}

// The blank at the end of the DataBar captions is part of the expected text. ISBN and ISMN share
// one symbology and are told apart by isbnOption, which must be set before the page opens.
TEST_F(BarcodeDataPageTest, Captions) {
  struct Case {
    int32_t symbology;
    int32_t ismn;
    std::string caption;
  } cases[] = {
      {kSymDataBar14, 0, "GS1 DataBar-14 "},
      {kSymDataBarTruncated, 0, "GS1 DataBar Truncated "},
      {kSymDataBarExpanded, 0, "GS1 DataBar-14 Expanded "},
      {kSymGS1_128, 0, "GS1-128 (UCCEAN128)"},
      {kSymISBN, 1, "ISMN"},
      {kSymISBN, 0, "ISBN"},
      {kSymCode39, 0, "CODE39"},
  };
  for (const Case& c : cases) {
    NewObject();
    object.isbnOption = c.ismn;
    Reset();
    Open(c.symbology);
    EXPECT_EQ(page().panel[DataControl::symbologyCaption].text, c.caption) << c.symbology;
    EXPECT_TRUE(page().IsModified());
  }
}

// The two directions treat bad input differently. An unknown or empty letter falls back to index
// 0, the same as "A", while an index outside the four letters gives an empty string, so converting
// there and back does not preserve bad input.
TEST_F(BarcodeDataPageTest, StartStopLetters) {
  EXPECT_EQ(CBarcodeDataPS::GetStartStopIndex("A"), 0);
  EXPECT_EQ(CBarcodeDataPS::GetStartStopIndex("D"), 3);
  EXPECT_EQ(CBarcodeDataPS::GetStartStopIndex("E"), 0);
  EXPECT_EQ(CBarcodeDataPS::GetStartStopIndex(""), 0);
  EXPECT_EQ(CBarcodeDataPS::GetStartStopLetter(2), "C");
  EXPECT_EQ(CBarcodeDataPS::GetStartStopLetter(4), "");
  EXPECT_EQ(CBarcodeDataPS::GetStartStopLetter(-1), "");
}

TEST_F(BarcodeDataPageTest, InsertSpecialCharacterAtTheCaret) {
  std::string chosen;
  // Plays the user for as long as it is in scope: it starts the dialog so that its list is filled,
  // takes the first row, presses OK and returns true for an accepted dialog. The chosen name is
  // kept, so the test does not depend on which character comes first.
  CScopedDialogRunner<CInsertSpecialCharDlg> answer([&chosen](CInsertSpecialCharDlg& dlg) {
    dlg.OnInitDialog();
    dlg.m_selectedRow = 0;
    dlg.OnOK();
    chosen = dlg.m_chosenName;
    return true;
  });
  Open(kSymCode128, "ABCD");
  page().multiLineEdit.selStart = page().multiLineEdit.selEnd = 2;
  page().OnInsertSpecialCharacter();
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(page().multiLineEdit.text, "AB[[" + chosen + "]]CD");
  // The caret ends up behind the inserted token: 2 characters before it, 2 for "[[", the name, and
  // 2 for "]]", which makes 6 plus the length of the name.
  EXPECT_EQ(page().multiLineEdit.selStart, static_cast<int>(6 + chosen.size()));
  EXPECT_EQ(page().dataEdit.text, "ABCD");
  EXPECT_EQ(page().Focus(), DataControl::multiLineEdit);

  // QR Code in Auto mode: into the rich-text edit, replacing its selection.
  NewObject();
  object.qrStartMode = 0;
  Reset();
  object.dataRtf = "WXYZ";
  Open(kSymQRCode, "WXYZ");
  // Selects "XY", the characters from 1 up to but not including 3, so the token must replace them
  // and leave W and Z around it.
  page().richEdit.buffer.SetSel(1, 3);
  page().OnInsertSpecialCharacter();
  const std::string token = "W[[" + chosen + "]]Z";
  EXPECT_EQ(page().richEdit.buffer.GetDocument().GetText(), std::u32string(token.begin(), token.end()));
  EXPECT_EQ(page().multiLineEdit.text, "WXYZ");
  EXPECT_EQ(page().Focus(), DataControl::richEdit);
}

TEST_F(BarcodeDataPageTest, CancelledInsertChangesNothing) {
  CScopedDialogRunner<CInsertSpecialCharDlg> cancel([](CInsertSpecialCharDlg&) { return false; });
  Open(kSymCode39, "ABC");
  page().dataEdit.selStart = page().dataEdit.selEnd = 1;
  page().OnInsertSpecialCharacter();
  EXPECT_EQ(page().dataEdit.text, "ABC");
}

// Auto and Kanji content is saved twice: as plain text in data and as RTF in dataRtf. Binary mode
// ignores the rich edit, so the same steps save "typed".
TEST_F(BarcodeDataPageTest, KanjiIsStoredAsTextWithItsRtf) {
  struct Case {
    int32_t symbology, mode;
    std::string want;
  } cases[] = {
      {kSymQRCode, 3, "\u65E5\u672C"},
      {kSymMicroQR, 0, "\u65E5\u672C"},
      {kSymQRCode, 4, "typed"},  // Binary: the multi-line edit
  };
  for (const Case& c : cases) {
    NewObject();
    object.qrStartMode = c.mode;
    Reset();
    Open(c.symbology);
    // Typed into the edit the mode uses.
    page().multiLineEdit.text = "typed";
    // Selects the whole text, so that the Kanji replaces the opening content instead of being
    // added to it.
    page().richEdit.buffer.SetSel(0, -1);
    page().richEdit.buffer.ReplaceSel("\u65E5\u672C");
    page().SaveToObject();
    EXPECT_EQ(object.data, c.want) << c.mode;
    if (c.mode != 4) {
      EXPECT_EQ(object.dataRtf, page().richEdit.buffer.GetRTF());
      EXPECT_NE(object.dataRtf.find("\\u26085?"), std::string::npos) << object.dataRtf;
    }
  }
}

TEST_F(BarcodeDataPageTest, RichEditDataEndsParagraphsWithCrLf) {
  RichTextBuffer buffer;
  buffer.SetRTF("{\\rtf1\\ansi A\\par B\\u8364?}");
  EXPECT_EQ(CBarcodeDataPS::RichEditData(buffer), "A\r\nB\u20AC");
  std::string longText(5000, 'Q');
  buffer.SetRTF(longText);
  EXPECT_EQ(CBarcodeDataPS::RichEditData(buffer), longText);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Runs the option handlers one symbology after another. The object is shared by the blocks, as
// Reset replaces only the page.
TEST_F(BarcodeDataPageTest, OptionCommandsReachTheControls) {
  Open(kSymUPCExt5, "");
  page().price.SetText("9.5");
  page().OnGeneratePriceData();
  // The currency digit is followed by the price in hundredths, padded to four digits: 9.5 in
  // dollars gives 5 + 0950. Below, 12 in pounds gives 0 + 1200.
  EXPECT_EQ(page().dataEdit.text, "50950");
  page().OnPounds();
  EXPECT_FALSE(page().dollars.checked);
  page().price.SetText("12");
  page().OnGeneratePriceData();
  EXPECT_EQ(page().dataEdit.text, "01200");

  Reset();
  Open(kSymEAN13, "123456789012");
  for (size_t row = 0; row < page().eanPrefixList.rows.size(); ++row)
    if (page().eanPrefixList.rows[row][1].find("400") != std::string::npos) page().eanPrefixRow = int(row);
  page().OnInsertPrefix();
  // The prefix overwrites as many leading digits as it has and does not push the rest along: 400
  // replaces 123. The coupon prefix has two digits, so 99 replaces just the 40 and the third digit
  // stays 0.
  EXPECT_EQ(page().dataEdit.text, "400456789012");
  page().eanPrefixRow = page().couponRow;
  page().OnInsertPrefix();
  EXPECT_EQ(page().dataEdit.text, "990456789012");
  // Read without a save in between: inserting the coupon prefix sets the flag in the working
  // object at once.
  EXPECT_EQ(Ean99Flag(object), 1);

  Reset();
  Open(kSymPostnet, "12345");
  page().OnPostnetLength(2);
  // Going from 5 to 9 digits (index 2) fills up with zeros on the right and widens the mask to
  // match.
  EXPECT_EQ(page().dataEdit.text, "123450000");
  EXPECT_EQ(page().dataEdit.mask, "#########");
  page().SaveToObject();
  EXPECT_EQ(object.postnetLength, 9);

  Reset();
  Open(kSymUSPSOneCode, "01234567094987654321");
  page().OnRoutingLength(1);
  // The 20 tracking digits stay and 5 zeros are added as routing code, so the mask has 25 places.
  EXPECT_EQ(page().dataEdit.text, "0123456709498765432100000");
  EXPECT_EQ(page().dataEdit.mask, std::string(25, '#'));

  Reset();
  Open(kSymCodabar, "123");
  page().OnConcat(2);
  page().SaveToObject();
  // Choice 2, Concatenated Subsequent, starts with D and stops with A; choice 1 is the reverse.
  EXPECT_EQ(object.dataPart2, "D");
  EXPECT_EQ(object.dataPart3, "A");
  page().OnConcat(1);
  page().SaveToObject();
  EXPECT_EQ(object.dataPart2, "A");
  EXPECT_EQ(object.dataPart3, "D");

  Reset();
  Open(kSymCode39ASCII);
  page().trioptic.checked = true;
  page().OnTriopticMode();
  EXPECT_EQ(page().panel[DataControl::markBefore].text, "$");
  // The handler stores the option straight away, and the OK that follows must not put the opening
  // value back.
  EXPECT_EQ(object.trioptic, 1);
  page().OnOK();
  EXPECT_EQ(object.trioptic, 1);
}

// OK on the Database source takes only fields that the barcode's source has: a field of no source, or one its
// table lacks, is named and the sheet stays; a source whose fields cannot be listed now is left to the print.
TEST_F(BarcodeDataPageTest, DatabaseFieldsMustBeInTheSource) {
  testing::TempFolder folder;
  testing::ExecSql(folder / "items.mdb", "CREATE TABLE Items (GTIN TEXT, Expiry TEXT);");
  const std::string items = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (folder / "items.mdb") + ";";
  const std::string gone = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (folder / "gone/items.mdb") + ";";
  struct Case {
    const char* name;
    std::string connect;
    const char* fieldText;
    const char* refusal;  // what the message begins with; none when OK passes
  } cases[] = {
      {"a field of the table", items, "(01)[[GTIN]](17)[[Expiry]]", nullptr},
      {"a field the table lacks", items, "(01)[[GTIN]](10)[[Lot]]",
       "The field \"Lot\" cannot be read: it is not in the data source of this barcode (table \"Items\")."},
      {"no source", "", "(01)[[GTIN]]",
       "The field \"GTIN\" cannot be read: this barcode has no data source."},
      {"a source that cannot be read now", gone, "[[GTIN]]", nullptr},
      {"no field", "", "", nullptr},
  };
  CRecordingMessages messages;
  // Declared after the recorder it refers to, so it ends before the recorder is destroyed.
  ScopedUserMessages scope{messages};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    NewObject();
    object.dataSource = sourceDatabase;
    object.connection.connectionString = c.connect;
    object.connection.tableName = "Items";
    object.connection.fieldTextInUse = 1;
    object.connection.fieldText = c.fieldText;
    Open(kSymGS1_128);
    // The child's window starts it, as it is laid over the page.
    page().DatabaseChild().OnInitDialog();
    ChooseSource(CBarcodeDataPS::kRowDatabase);
    // Drops whatever opening the page or switching the source may have reported, so that the count
    // below concerns the check alone.
    messages.shown.clear();
    EXPECT_EQ(page().CheckDatabaseFields(), c.refusal ? 1 : 0);
    ASSERT_EQ(messages.shown.size(), c.refusal ? 1u : 0u);
    if (c.refusal) {
      // Searching backwards from position 0 can match only at the start, so this compares the
      // beginning of the message and leaves the rest of its wording free.
      EXPECT_EQ(messages.shown[0].text.rfind(c.refusal, 0), 0u) << messages.shown[0].text;
    }
  }
}

}  // namespace
}  // namespace zt
