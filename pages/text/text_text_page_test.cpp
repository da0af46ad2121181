/*
 * Drives CTextTextPS without a window: a test builds a TextPage, sets fields of its label object,
 * calls Open, changes controls or child dialogs, then calls the handler or OnOK and reads the
 * object back. The object lives in a FakeView's label, so field name checks see its neighbours.
 * Values the page reads while opening must be set before Open. Dialogs are answered by scoped
 * runners and messages caught by a recorder, each in force for its scope. TextSheet puts the same
 * page in a property sheet to test what happens on OK when a check refuses.
 */
#include "pages/text/text_text_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/insert_db_fields_dialog.h"
#include "model/apply_function_dlg.h"
#include "model/field_name_source.h"
#include "model/format_field_function.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "model/special_text.h"
#include "pages/sheet/object_sheet_checks.h"
#include "pages/sheet/resize_property_sheet.h"
#include "pages/text/text_text_page_kind.h"
#include "platform/controls/alphanumeric_behavior.h"
#include "platform/controls/edit_session_testing.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_page_registry.h"
#include "print/print_job_view.h"
#include "render/richtext/rich_text_buffer.h"
#include "view/object_page_setup.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

// The design view as the page sees it: a label whose objects' field names are checked for real.
struct FakeView : testing::QueueJobView, FieldNameSource {
  // Mutable because JobLabel is const yet hands out a reference through which the page and the
  // tests change the label.
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
  // Answers FieldNameSource with the base view's own collection, so a name clash is found among
  // the label's real objects and not from a canned list.
  int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const override {
    return PrintJobView::GetFieldNames(except, names);
  }
};

// The whole text of a rich-text buffer, paragraphs ended by "\r".
std::string TextOf(CFormattedRichEdit& edit) {
  RichTextBuffer& b = edit.Buffer();
  // The selection is put back afterwards, so a test can read the text and still check the caret.
  const int start = b.GetSelStart(), end = b.GetSelEnd();
  b.SetSel(0, -1);
  std::string text = b.GetSelText();
  b.SetSel(start, end);
  return text;
}

std::string TextOfRtf(const std::string& rtf) {
  CFormattedRichEdit edit;
  edit.SetRTF(rtf);
  return TextOf(edit);
}

// The first character's effects of a rich text.
uint32_t LeadingEffects(const std::string& rtf) {
  RichTextBuffer b;
  b.SetRTF(rtf);
  b.SetSel(0, 1);
  return b.GetSelectionFormat(kCfmBold | kCfmItalic | kCfmUnderline).effects;
}

// Holds all the page points to. The label owns the object and the page borrows it together with
// the font lists, so page is declared last and is destroyed before them. A test that moves page
// out must keep this struct alive for as long as the page.
struct TextPage {
  explicit TextPage(void (*setUp)(CLabelObject&) = nullptr) {
    auto made = std::make_unique<CLabelObject>();
    made->kind = kindText;
    // Runs before SetObject; fields a test sets later count as well, provided it does so before
    // Open.
    if (setUp) setUp(*made);
    object = made.get();
    view.label.objects.push_back(std::move(made));
    page = std::make_unique<CTextTextPS>();
    page->SetObject(object, &fonts, &charsets, 0, 4, &view, &view, &printerFonts, &printerPitch, &pitch);
  }
  void Open() { page->OnInitDialog(); }
  // Select moves the list, then the handler is called by hand as a user's choice would cause it.
  // The index is a position in the list, which for some variants is not the stored kind.
  void ChooseSource(int32_t index) {
    page->dataSource.Select(index);
    page->OnSelChangeDataSource();
  }
  // Adds a second text object whose name can clash with the page's. The list holds pointers, so
  // object stays valid as it grows.
  CLabelObject& AddNamed(const std::string& name) {
    auto other = std::make_unique<CLabelObject>();
    other->kind = kindText;
    other->fieldName = name;
    view.label.objects.push_back(std::move(other));
    return *view.label.objects.back();
  }

  FakeView view;
  CLabelObject* object = nullptr;
  std::vector<std::string> fonts{"Arial", "Courier New", "Times New Roman"};
  std::vector<uint8_t> charsets{0, 0, 0};
  std::vector<uint8_t> pitch{34, 49, 18};
  std::vector<std::string> printerFonts;
  std::vector<uint8_t> printerPitch;
  std::unique_ptr<CTextTextPS> page;
};

// Opens each variant with a stored kind, may choose another entry, and checks the entry shown, the
// kind reported and the kind stored on OK. For currency text position 4 is Linked Field, kind 6;
// for international text position 2 is Prompt, kind 3.
TEST(TextTextPageTest, StoredKindsShowAndStoreByVariant) {
  struct Case {
    const char* name;
    void (*setUp)(CLabelObject&);
    int32_t stored;
    std::string shown;  // entry shown when the page opens
    int32_t choose;     // position then chosen, -1 none
    int32_t saved;      // kind stored on OK
    // Left at -1 it means that the kind reported equals the one saved. The first case needs it:
    // kind 5 is stored and kept while the list reports User Input.
    int32_t listed = -1;  // kind the list shows, when it differs from the one stored
  };
  const Case cases[] = {
      // A kind the list does not offer shows as its first entry and is kept until the user chooses one.
      {"currency stored 5", [](CLabelObject& o) { o.textVariant = 1; }, 5, "User Input", -1, 5, sourceUserInput},
      {"currency stored 5, Linked Field chosen", [](CLabelObject& o) { o.textVariant = 1; }, 5, "User Input", 4, 6},
      {"currency linked field", [](CLabelObject& o) { o.textVariant = 1; }, 0, "User Input", 4, 6},
      {"currency stored 6", [](CLabelObject& o) { o.textVariant = 1; }, 6, "Linked Field", -1, 6},
      {"international prompt", [](CLabelObject& o) { o.textKindOption = 1; }, 3, "Prompt", -1, 3},
      {"international chose prompt", [](CLabelObject& o) { o.textKindOption = 1; }, 0, "User Input", 2, 3},
      {"plain pick list", nullptr, 7, "Pick List", -1, 7},
      {"MICR counter", [](CLabelObject& o) { o.specialTextOption = kSpecialTextMicr; }, 2, "Counter", -1, 2},
  };
  for (const Case& c : cases) {
    TextPage f(c.setUp);
    f.object->dataSource = c.stored;
    f.object->promptName = "Lot";
    f.Open();
    // An assertion, because a selection of -1 would index outside the items on the next line.
    ASSERT_GE(f.page->dataSource.selection, 0) << c.name;
    EXPECT_EQ(f.page->dataSource.items[f.page->dataSource.selection], c.shown) << c.name;
    if (c.choose >= 0) f.ChooseSource(c.choose);
    EXPECT_EQ(f.page->GetSourceKind(), c.listed >= 0 ? c.listed : c.saved) << c.name;
    f.page->OnOK();
    EXPECT_EQ(f.object->dataSource, c.saved) << c.name;
  }
}

// The text here is plain, whose list positions equal the stored kinds, so one index serves both as
// the choice and as the value set before opening.
TEST(TextTextPageTest, EachSourceShowsItsControls) {
  struct Case {
    int32_t index;
    bool editor, insertField, symbol, preview, function, fieldName;
    TextSourceChild child;
  };
  const Case cases[] = {
      {0, true, false, true, false, false, true, TextSourceChild::kNone},
      {1, true, true, true, false, true, true, TextSourceChild::kNone},
      {2, false, false, false, true, false, true, TextSourceChild::kCounter},
      {3, false, false, false, true, false, true, TextSourceChild::kPrompt},
      {4, false, false, false, true, false, true, TextSourceChild::kDate},
      {5, false, false, false, true, false, true, TextSourceChild::kTime},
      {6, false, false, false, true, false, false, TextSourceChild::kLinkedField},
      {7, false, false, false, true, false, true, TextSourceChild::kPickList},
  };
  // Each source once straight from User Input and once when the page opens with it.
  for (const Case& c : cases) {
    // The two ways reach ShowSourceControls differently: a choice comes from User Input and must
    // hide its controls, whereas opening must get the same picture from the stored kind alone.
    for (bool atOpen : {false, true}) {
      TextPage f;
      if (atOpen) f.object->dataSource = c.index;
      f.Open();
      if (!atOpen) f.ChooseSource(c.index);
      const CTextTextPS& p = *f.page;
      const std::string at = std::to_string(c.index) + (atOpen ? " at open" : " chosen");
      EXPECT_EQ(p.editor.visible, c.editor) << at;
      EXPECT_EQ(p.insertDatabaseField.visible, c.insertField) << at;
      EXPECT_EQ(f.page->m_toolbar.symbol.visible, c.symbol) << at;
      EXPECT_EQ(p.preview.visible, c.preview) << at;
      EXPECT_EQ(p.previewGroup.visible, c.preview) << at;
      EXPECT_EQ(p.functionGroup.visible && p.applyFunction.visible && p.functionText.visible, c.function) << at;
      EXPECT_EQ(p.fieldName.visible, c.fieldName) << at;
      EXPECT_EQ(p.ShownChild(), c.child) << at;
      EXPECT_FALSE(p.encoding.visible) << at;
      EXPECT_FALSE(p.symbolHint.visible) << at;
    }
  }
}

// Position 1 is Database and position 2 Prompt in this list. ShowSourceControls hides all four
// encoding controls first; Database brings back three and Prompt the fourth as well.
TEST(TextTextPageTest, InternationalTextShowsEncodingForPromptAndDatabase) {
  struct Case {
    int32_t index;
    bool list, rightToLeft, nonLocal;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, true, true, true}}) {
    TextPage f([](CLabelObject& o) { o.textKindOption = 1; });
    f.Open();
    f.ChooseSource(c.index);
    EXPECT_EQ(f.page->encoding.visible && f.page->encodingLabel.visible, c.list) << c.index;
    EXPECT_EQ(f.page->rightToLeft.visible, c.rightToLeft) << c.index;
    EXPECT_EQ(f.page->nonLocalEncoding.visible, c.nonLocal) << c.index;
    EXPECT_FALSE(f.page->fieldName.visible) << "international text has no field name";
    EXPECT_FALSE(f.page->phantom.visible);
  }
}

TEST(TextTextPageTest, ShiftJisStoresTwoAndAnsiDisablesNonLocalEncoding) {
  TextPage f([](CLabelObject& o) {
    o.textKindOption = 1;
    o.encoding = 7;
    o.nonLocalEncoding = 1;
  });
  f.Open();
  // The stored value is one more than the list position: 7 shows as entry 6, and entry 1 is stored
  // as 2 below.
  EXPECT_EQ(f.page->encoding.selection, 6);
  EXPECT_TRUE(f.page->nonLocalEncoding.enabled);
  EXPECT_TRUE(f.page->nonLocalEncoding.checked);
  // Entry 0 disables the box but does not clear it; after entry 1 enables it again, the stored 1
  // survives to OK.
  f.page->encoding.Select(0);
  f.page->OnSelChangeEncoding();
  EXPECT_FALSE(f.page->nonLocalEncoding.enabled) << "ANSI";
  f.page->encoding.Select(1);
  f.page->OnSelChangeEncoding();
  EXPECT_TRUE(f.page->nonLocalEncoding.enabled);
  f.page->rightToLeft.checked = true;
  f.page->OnOK();
  EXPECT_EQ(f.object->encoding, 2) << "(Japanese Shift-JIS) 932";
  EXPECT_EQ(f.object->rightToLeft, 1);
  EXPECT_EQ(f.object->nonLocalEncoding, 1);
}

TEST(TextTextPageTest, HintsByVariant) {
  struct Case {
    const char* name;
    void (*setUp)(CLabelObject&);
    bool shown;
    std::string text;
  };
  const Case cases[] = {
      {"plain", nullptr, false, ""},
      {"currency", [](CLabelObject& o) { o.textVariant = 1; }, true, CTextTextPS::kCurrencyHint},
      {"OCR kind 23", [](CLabelObject& o) { o.specialTextType = 23; }, true,
       "Valid Characters 1 to 9 < > C E N S T X Z"},
      {"OCR kind 1", [](CLabelObject& o) { o.specialTextType = 1; }, true,
       "Use the symbol button (Sym) to access the special characters"},
  };
  for (const Case& c : cases) {
    TextPage f(c.setUp);
    f.Open();
    EXPECT_EQ(f.page->hint.visible, c.shown) << c.name;
    if (c.shown) {
      EXPECT_EQ(f.page->hint.text, c.text) << c.name;
    }
  }
}

TEST(TextTextPageTest, UserInputToCounterAndBackKeepsBothTextsAndCarriesTheLeadingFont) {
  TextPage f;
  f.Open();
  // Bold, not underlined, typed over the whole text.
  CFormattedRichEdit& editor = f.page->Editor();
  editor.Buffer().SetSel(0, -1);
  editor.Buffer().ReplaceSel("Hello");
  editor.Buffer().SetSel(0, -1);
  // The first argument says which effects to change and the second which of them to turn on, so
  // bold goes on and underline off.
  editor.SetSelectionEffects(kCfmBold | kCfmUnderline, kCfeBold);

  f.ChooseSource(2);
  EXPECT_EQ(TextOfRtf(f.object->text), "Hello") << "the typed text is kept";
  EXPECT_EQ(TextOf(editor), "<TextObject>") << "the editor holds the template";
  EXPECT_EQ(editor.Buffer().GetSelStart(), 0);
  EXPECT_EQ(editor.Buffer().GetSelEnd(), editor.Buffer().GetTextLength()) << "the whole template is selected";
  EXPECT_EQ(LeadingEffects(editor.GetRTF()) & (kCfeBold | kCfeUnderline), kCfeBold);

  // Back: the template keeps its font, the text gets it (now italic, not bold).
  editor.Buffer().SetSel(0, -1);
  // Bold is in the mask but not in the value, so it is cleared, and the template now differs from
  // the stored text in font.
  editor.SetSelectionEffects(kCfmBold | kCfmItalic, kCfeItalic);
  f.ChooseSource(0);
  EXPECT_EQ(TextOfRtf(f.object->textTemplate), "<TextObject>");
  EXPECT_EQ(LeadingEffects(f.object->textTemplate) & (kCfeBold | kCfeItalic), kCfeItalic);
  EXPECT_EQ(TextOf(editor), "Hello");
  EXPECT_EQ(LeadingEffects(editor.GetRTF()) & (kCfeBold | kCfeItalic | kCfeUnderline), kCfeItalic);

  // Between User Input and Database the editor stays as it is.
  f.ChooseSource(1);
  EXPECT_EQ(TextOf(editor), "Hello");
}

// The counter, date and time children share the object's prefix and suffix; OK keeps the chosen source's.
TEST(TextTextPageTest, OkKeepsThePrefixOfTheChosenSourcesChild) {
  struct Case {
    int32_t index;
    int32_t source;
    const char* prefix;
  };
  const Case cases[] = {{2, sourceCounter, "LOT-"}, {4, sourceDate, "D:"}, {5, sourceTime, "T:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    TextPage f;
    f.Open();
    f.ChooseSource(c.index);
    ASSERT_EQ(f.page->GetSourceKind(), c.source);
    // Each child gets a different prefix and just the chosen one the expected text, so a save by
    // the wrong child, or in the wrong order, would show in the object.
    f.page->CounterChild().m_prefix.text = c.source == sourceCounter ? c.prefix : "counter";
    f.page->DateChild().m_prefix.text = c.source == sourceDate ? c.prefix : "date";
    f.page->TimeChild().m_prefix.text = c.source == sourceTime ? c.prefix : "time";
    f.page->OnOK();
    EXPECT_EQ(f.object->dataSource, c.source);
    EXPECT_EQ(f.object->prefix, c.prefix);
  }
}

// The first case joins prefix LOT-, start 7 widened to 3 digits as 007, and suffix /A. Kinds
// without a real value yet use the fixed samples of SampleValue.
TEST(TextTextPageTest, PreviewFillsTheTemplateWithASample) {
  struct Case {
    int32_t index;
    std::string sample;
  };
  const Case cases[] = {
      {2, "LOT-007/A"}, {3, "Quantity"}, {4, "Date 10/21/2000"}, {5, "Time 12:30:00 PM"}, {6, "Linked Field"},
  };
  for (const Case& c : cases) {
    TextPage f([](CLabelObject& o) {
      o.prefix = "LOT-";
      o.suffix = "/A";
      o.counterStartText = "7";
      o.counterWidth = 3;
      o.promptName = "Quantity";
    });
    f.Open();
    f.ChooseSource(c.index);
    EXPECT_EQ(TextOf(f.page->Preview()), c.sample) << c.index;
  }
}

// Goes by way of the counter so that the preview holds 00007 first; the pick list has to clear
// that, not merely find an empty preview.
TEST(TextTextPageTest, PickListPreviewIsEmptyUntilTheChildReports) {
  TextPage f([](CLabelObject& o) { o.counterStartText = "7"; });
  f.Open();
  f.ChooseSource(2);
  EXPECT_EQ(TextOf(f.page->Preview()), "00007");
  f.ChooseSource(7);
  EXPECT_EQ(TextOf(f.page->Preview()), "") << "no item reported";
  CChildPickList& child = f.page->PickListChild();
  // Ending an edit on the placeholder row adds an item, and the selection change then reports row
  // 0 to the page as the sample.
  child.OnEndEdit(child.PlaceholderRow(), "Pear", true);
  child.m_selectedRow = 0;
  child.OnSelectionChanged();
  EXPECT_EQ(TextOf(f.page->Preview()), "Pear");
  EXPECT_EQ(f.page->PickListSample(), "Pear");

  // A stored selection is reported when the page opens.
  TextPage stored([](CLabelObject& o) {
    o.fieldList = {"Apple", "Pear"};
    // tokenOption2 is the selected row counted from 0, so 1 picks Pear.
    o.tokenOption2 = 1;
  });
  stored.Open();
  stored.ChooseSource(7);
  EXPECT_EQ(TextOf(stored.page->Preview()), "Pear");
}

// A source chosen and put back leaves the kind the object stored, one the list cannot show included.
TEST(TextTextPageTest, ASourcePutBackKeepsTheStoredKind) {
  TextPage f([](CLabelObject& o) {
    o.textVariant = 1;
    o.dataSource = 5;
  });
  f.Open();
  f.ChooseSource(4);
  // A choice is written to the object at once, before OK. Choosing the first entry again goes
  // through StoreOrKeep, which brings back the stored 5 and not User Input's kind.
  EXPECT_EQ(f.object->dataSource, sourceLinkedField);
  f.ChooseSource(0);
  EXPECT_EQ(f.object->dataSource, 5);
  f.page->OnOK();
  EXPECT_EQ(f.object->dataSource, 5);
}

// The linked fields and the pick list keep their rows in the same stored list: each writes it only when its own
// rows changed, so that what the user set in one is not undone by the other's copy of the list as it opened.
TEST(TextTextPageTest, LinkedFieldsAndPickListItemsSetOnThePageAreStored) {
  {
    TextPage f([](CLabelObject& o) {
      o.dataSource = sourceLinkedField;
      o.fieldList = {"Lot"};
    });
    f.AddNamed("Expiry");
    f.Open();
    CChildLinkedFieldDialog& linked = f.page->LinkedFieldChild();
    ASSERT_EQ(linked.m_available.items, std::vector<std::string>{"Expiry"});
    linked.OnAdd();
    f.page->OnOK();
    EXPECT_EQ(f.object->fieldList, (std::vector<std::string>{"Lot", "Expiry"}));
  }
  {
    TextPage f([](CLabelObject& o) {
      o.dataSource = sourcePickList;
      o.fieldList = {"Small"};
    });
    f.Open();
    CChildPickList& pick = f.page->PickListChild();
    // The new row follows the stored one; on OK the list and tokenOption3, here 2 for two rows,
    // both go to the object.
    pick.OnEndEdit(pick.PlaceholderRow(), "Large", true);
    f.page->OnOK();
    EXPECT_EQ(f.object->fieldList, (std::vector<std::string>{"Small", "Large"}));
    EXPECT_EQ(f.object->tokenOption3, 2);
  }
}

TEST(TextTextPageTest, SampleBracesStayText) {
  // The name is a{b}\c once C++ has read the literal. Unescaped, its braces would open a group and
  // \c would start a control word, and the preview would lose them.
  TextPage f([](CLabelObject& o) { o.promptName = "a{b}\\c"; });
  f.Open();
  f.ChooseSource(3);
  EXPECT_EQ(TextOf(f.page->Preview()), "a{b}\\c");
}

TEST(TextTextPageTest, InsertedFieldTokensLeaveTheCaretAfterThem) {
  TextPage f([](CLabelObject& o) { o.dataSource = 1; });
  f.Open();
  // The caret sits between Te and xt. The token [[Name]] has 8 characters, so the caret moves to
  // 10, and to 18 after the second.
  f.page->Editor().Buffer().SetSel(2, 2);
  CScopedDialogRunner<CInsertDBFieldsDlg> runner([](CInsertDBFieldsDlg& d) {
    d.m_chosenName = "Name";
    return true;
  });
  f.page->OnInsertDatabaseField();
  EXPECT_EQ(TextOf(f.page->Editor()), "Te[[Name]]xt");
  EXPECT_EQ(f.page->Editor().Buffer().GetSelStart(), 10);
  EXPECT_EQ(f.page->Editor().Buffer().GetSelEnd(), 10);
  EXPECT_TRUE(f.page->fieldName.visible);
  // A second insert follows the first.
  f.page->OnInsertDatabaseField();
  EXPECT_EQ(TextOf(f.page->Editor()), "Te[[Name]][[Name]]xt");
  EXPECT_EQ(f.page->Editor().Buffer().GetSelStart(), 18);

  // This runner takes over from the first, still in scope. It sets a name and returns false, which
  // shows that the dialog's answer counts and not just a filled name.
  CScopedDialogRunner<CInsertDBFieldsDlg> cancel([](CInsertDBFieldsDlg& d) {
    d.m_chosenName = "Other";
    return false;
  });
  f.page->OnInsertDatabaseField();
  EXPECT_EQ(TextOf(f.page->Editor()), "Te[[Name]][[Name]]xt") << "Cancel inserts nothing";
}

TEST(TextTextPageTest, TheCaretAfterATokenCountsItsLetters) {
  TextPage f([](CLabelObject& o) { o.dataSource = 1; });
  f.Open();
  f.page->Editor().Buffer().SetSel(2, 2);
  CScopedDialogRunner<CInsertDBFieldsDlg> runner([](CInsertDBFieldsDlg& d) {
    // Four letters, three of which take two bytes in UTF-8. A caret set by bytes would land at 13
    // instead of 10.
    d.m_chosenName = "\u0141\u00F3d\u017A";
    return true;
  });
  f.page->OnInsertDatabaseField();
  EXPECT_EQ(TextOf(f.page->Editor()), "Te[[\u0141\u00F3d\u017A]]xt");
  EXPECT_EQ(f.page->Editor().Buffer().GetSelStart(), 10);
  EXPECT_EQ(f.page->Editor().Buffer().GetSelEnd(), 10);
}

// databaseOption and recordSource at 1 give the object a row query. The name Code, with blanks
// around it, brings the note; a name of blanks alone trims to nothing and brings none.
TEST(TextTextPageTest, RowQueryHidesTheFieldNameWithANote) {
  struct Case {
    std::string name;
    size_t notes;
  };
  for (const Case& c : {Case{" Code ", 1}, Case{"  ", 0}}) {
    TextPage f([](CLabelObject& o) {
      o.dataSource = 1;
      o.databaseOption = 1;
      o.connection.recordSource = 1;
    });
    f.object->fieldName = c.name;
    f.Open();
    EXPECT_FALSE(f.page->fieldName.visible) << "hidden when the page opens";
    // Installed after Open, so the count covers just what the insert shows.
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    // The dialog is cancelled, yet the note still comes, since ShowFieldNameAfterInsert runs for
    // either answer.
    CScopedDialogRunner<CInsertDBFieldsDlg> runner([](CInsertDBFieldsDlg&) { return false; });
    f.page->OnInsertDatabaseField();
    ASSERT_EQ(messages.shown.size(), c.notes) << "'" << c.name << "'";
    if (c.notes) {
      EXPECT_EQ(messages.shown[0].text, CTextTextPS::kRowQueryNote);
      EXPECT_EQ(messages.shown[0].title, "Note");
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_FALSE(f.page->fieldName.visible);
    f.page->OnOK();
    EXPECT_EQ(f.object->fieldName, "") << "a row query keeps no field name";
    EXPECT_EQ(f.object->connection.fieldTextInUse, 1);
  }
}

TEST(TextTextPageTest, ApplyFunctionStoresTheFunctionAndItsExpression) {
  struct Case {
    int32_t function;
    std::string expression;
  };
  // The second expectation is made by FormatFieldFunction from the values the runner enters, so it
  // checks that the page passes count, pad text and start in the right places, not how an
  // expression is spelled.
  const Case cases[] = {
      {0, ""},
      {3, FormatFieldFunction("Text", 3, 4, "*", 2)},
  };
  for (const Case& c : cases) {
    TextPage f([](CLabelObject& o) {
      o.dataSource = 1;
      // An earlier expression is stored, so function 0 is seen to blank it and not just to leave
      // an empty field.
      o.pickText2 = "Left(Text,9)";
    });
    f.Open();
    EXPECT_EQ(f.page->functionText.text, "Left(Text,9)");
    const int32_t function = c.function;
    CScopedDialogRunner<CApplyFunctionDlg> runner([function](CApplyFunctionDlg& d) {
      d.m_function = function;
      d.m_count = 4;
      d.m_padText = "*";
      d.m_start = 2;
      return true;
    });
    f.page->OnApplyFunction();
    EXPECT_EQ(f.page->functionText.text, c.expression) << c.function;
    EXPECT_EQ(f.object->pickText2, c.expression);
    EXPECT_EQ(f.object->pickOption1, c.function);
    EXPECT_EQ(f.object->pickOption2, 4);
    EXPECT_EQ(f.object->pickOption3, 2);
    EXPECT_EQ(f.object->pickText1, "*");
  }
  // Were this empty, the second case would prove no more than the first.
  ASSERT_FALSE(cases[1].expression.empty());
}

// With the counter the editor holds the template: emptying it empties textTemplate and makes OK
// put kEmptyEditorTextRtf, which reads Text, in text. With User Input the editor is the text, and
// it stays empty.
TEST(TextTextPageTest, EmptyEditorOnOkResetsTheTextRtf) {
  struct Case {
    int32_t source;
    bool textReset;
  };
  for (const Case& c : {Case{2, true}, Case{0, false}}) {
    // Gives text the template's wording instead of its default, so that the reset is a visible
    // change.
    TextPage f([](CLabelObject& o) { o.text = o.textTemplate; });
    f.object->dataSource = c.source;
    f.Open();
    f.page->Editor().Buffer().SetSel(0, -1);
    f.page->Editor().Buffer().ReplaceSel("");
    f.page->OnOK();
    if (c.textReset) {
      EXPECT_EQ(f.object->text, kEmptyEditorTextRtf);
      EXPECT_EQ(TextOfRtf(f.object->textTemplate), "");
    } else {
      EXPECT_EQ(TextOfRtf(f.object->text), "") << "User Input keeps the empty editor's text";
    }
  }
  EXPECT_EQ(TextOfRtf(kEmptyEditorTextRtf), "Text");
}

// MICR typing takes 10 digits, a space and 4 symbols, 15 in all, for User Input. For the other two
// sources every value from 0x20 to 0xFF but 0x7F passes: 224 less 1 is 223.
TEST(TextTextPageTest, MicrFiltersTypingOnlyForUserInput) {
  const std::string micr = "0123456789 !@#$";
  struct Case {
    int32_t index;
    size_t printableTaken;
  };
  for (const Case& c : {Case{0, micr.size()}, Case{1, 223}, Case{2, 223}}) {
    TextPage f([](CLabelObject& o) { o.specialTextOption = kSpecialTextMicr; });
    f.Open();
    f.ChooseSource(c.index);
    size_t taken = 0;
    for (int value = 0x20; value < 256; ++value)
      if (value != 0x7F && f.page->AcceptsTypedCharacter(uint8_t(value))) ++taken;
    EXPECT_EQ(taken, c.printableTaken) << c.index;
    EXPECT_EQ(f.page->AcceptsTypedCharacter('A'), c.index != 0);
    EXPECT_TRUE(f.page->AcceptsTypedCharacter('7'));
  }
}

TEST(TextTextPageTest, SymbolButtonsInsertAndAreOffForCounterAndPrompt) {
  struct Case {
    const char* name;
    int32_t special;
    std::string symbols;
  };
  for (const Case& c : {Case{"MICR", kSpecialTextMicr, "$@#!"}, Case{"CMC7", kSpecialTextCmc7, "!\"#$%"}}) {
    TextPage f;
    f.object->specialTextOption = c.special;
    f.object->text = f.object->textTemplate;  // any text: it is replaced
    f.Open();
    EXPECT_FALSE(f.page->m_toolbar.symbol.visible) << c.name << ": no Sym";
    EXPECT_FALSE(f.page->m_toolbar.fontFace.visible) << c.name;
    EXPECT_FALSE(f.page->whiteOnBlack.visible) << c.name;
    f.page->Editor().Buffer().SetSel(0, -1);
    f.page->Editor().Buffer().ReplaceSel("");
    for (int32_t i = 0; i < int32_t(c.symbols.size()); ++i) {
      EXPECT_TRUE(f.page->symbolButtons[i].visible) << c.name << i;
      EXPECT_TRUE(f.page->symbolButtons[i].enabled) << c.name << i;
      f.page->OnStyleButton(i);
    }
    EXPECT_EQ(TextOf(f.page->Editor()), c.symbols) << c.name;
    EXPECT_EQ(f.page->Editor().Buffer().GetSelStart(), int(c.symbols.size()));
    EXPECT_FALSE(f.page->symbolButtons[c.symbols.size()].visible) << c.name;
    // Counter and Prompt switch the symbol buttons off and show the hint; the return to User Input
    // below must undo both.
    for (int32_t index : {2, 3}) {
      f.ChooseSource(index);
      EXPECT_TRUE(f.page->symbolHint.visible) << c.name << index;
      for (size_t i = 0; i < c.symbols.size(); ++i) EXPECT_FALSE(f.page->symbolButtons[i].enabled) << c.name << i;
    }
    f.ChooseSource(0);
    EXPECT_FALSE(f.page->symbolHint.visible);
    EXPECT_TRUE(f.page->symbolButtons[0].enabled);
  }
}

TEST(TextTextPageTest, PrinterFontsOnANativeViewMakeTheEditorOneLine) {
  TextPage f([](CLabelObject& o) { o.usePrinterFont = 1; });
  // Set before Open, since the editor's line mode is worked out from usePrinterFont and
  // m_nativeDesign together.
  f.page->m_nativeDesign = 1;
  f.object->text = f.object->textTemplate;
  f.Open();
  EXPECT_TRUE(f.page->SingleLine());
  EXPECT_EQ(f.page->EditorForms(), 1);
  f.page->Editor().Buffer().SetSel(0, -1);
  f.page->Editor().Buffer().ReplaceSel("one\rtwo");
  f.page->OnOK();
  EXPECT_EQ(TextOfRtf(f.object->text), "one two");
}

TEST(TextTextPageTest, RfidTextKeepsLineBreaksOnlyForIsoTags) {
  struct Case {
    int32_t tagType;
    bool singleLine;
    std::string stored;
  };
  // Tag type 0 gives one line and joins the paragraphs with a space; tag type 1 keeps the break.
  for (const Case& c : {Case{0, true, "one two"}, Case{1, false, "one\rtwo"}}) {
    TextPage f;
    f.object->kind = kindRfid;
    f.object->rfidOption1 = c.tagType;
    f.object->text = f.object->textTemplate;
    f.page->m_rfidMode = 2;
    f.Open();
    EXPECT_EQ(f.page->SingleLine(), c.singleLine) << c.tagType;
    EXPECT_EQ(f.page->modeLabel.text, "RFID");
    EXPECT_FALSE(f.page->m_toolbar.bold.visible);
    EXPECT_FALSE(f.page->phantom.visible);
    EXPECT_FALSE(f.page->m_toolbar.usePrinterFonts.visible);
    f.page->Editor().Buffer().SetSel(0, -1);
    f.page->Editor().Buffer().ReplaceSel("one\rtwo");
    f.page->OnOK();
    EXPECT_EQ(TextOfRtf(f.object->text), c.stored) << c.tagType;
    EXPECT_EQ(f.object->rfidOption1, c.tagType);
  }
}

TEST(TextTextPageTest, RegisteredKindTakesTheViewsSetUp) {
  CPropertyPageRegistry registry;
  RegisterTextTextPageKind(registry);
  CLabelObject object;
  object.kind = kindRfid;
  const std::vector<std::string> printerFonts{"Resident A"};
  // Goes through the registry as a sheet would. Members not named keep their defaults, so the page
  // is made without a view, and the maker must cope with that.
  ObjectSheetPage page{"CTextTextPS", 0,
                       ObjectPageSetUp{.object = &object,
                                       .printerFontNames = &printerFonts,
                                       .printerClass = 2,
                                       .nativeDesign = 1,
                                       .rfidCapability = 2}};
  std::unique_ptr<CPropertyPage> made = registry.Make(page);
  auto* text = dynamic_cast<CTextTextPS*>(made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Caption(), "&Text");
  EXPECT_EQ(text->Object(), &object);
  EXPECT_EQ(text->m_printerClass, 2);
  EXPECT_EQ(text->m_nativeDesign, 1);
  EXPECT_EQ(text->m_rfidMode, 2);
  // The set-up has the right type but no object, so the maker gives null and not an empty page.
  EXPECT_EQ(registry.Make(ObjectSheetPage{"CTextTextPS", 0, ObjectPageSetUp{}}), nullptr) << "no object, no page";
}

TEST(TextTextPageTest, FieldNameEditTakesOnlyLettersAndDigits) {
  std::string printable;
  // Types each printable ASCII character from space to tilde; the 62 letters and digits come out
  // in code order, digits first.
  for (int c = 0x20; c < 0x7F; ++c) printable += char(c);
  CFormatEdit edit;
  CAlphanumericBehavior behavior(&edit, 0, CTextTextPS::kFieldNameFilter);
  testing::FakeEditHost host;
  edit.Attach(&host);
  testing::Play(edit, "", 0, 0, testing::Type(printable));
  EXPECT_EQ(edit.GetText(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST(TextTextPageTest, AWindowsEditorsServeThePage) {
  TextPage f;
  CFormattedRichEdit editor, preview;
  // Handed over before Open, so the opening text and later the sample go to these editors and not
  // to the page's own.
  f.page->UseEditors(&editor, &preview);
  f.Open();
  EXPECT_EQ(TextOf(editor), "Text");
  f.ChooseSource(2);
  EXPECT_EQ(TextOf(editor), "<TextObject>");
  EXPECT_EQ(TextOf(preview), "00001");
  EXPECT_EQ(&f.page->Editor(), &editor);
}

// An unlisted face typed under printer fonts is the text's face; one longer than the font record holds (31
// letters) is refused where it is typed, never kept cut.
TEST(TextTextPageTest, UnlistedFaceUnderPrinterFontsTakesTheTypedFace) {
  const std::string longFace = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 characters
  {
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    TextPage f;
    f.Open();
    f.page->m_toolbar.usePrinterFonts.checked = true;
    f.page->m_toolbar.fontFace.text = longFace;
    // Leaving the page is refused with one message; OnKillActive is the step that stops an
    // overlong face, before OnOK stores anything.
    EXPECT_FALSE(f.page->OnKillActive());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The font name \"" + longFace + "\" cannot be kept in the label: it is longer than 31 letters.");
  }
  struct Case {
    bool printerFonts;
    std::string typed;
    std::string face;
  };
  // A 31-letter face fits and is kept. An empty face, or a typed one without printer fonts, leaves
  // the text's Arial.
  for (const Case& c : {Case{true, longFace.substr(0, 31), longFace.substr(0, 31)}, Case{true, "", "Arial"},
                        Case{false, longFace.substr(0, 31), "Arial"}}) {
    TextPage f;
    f.printerFonts = {"Resident A", "Resident B"};
    f.printerPitch = {34, 34};
    f.Open();
    f.page->m_toolbar.usePrinterFonts.checked = c.printerFonts;
    f.page->m_toolbar.fontFace.text = c.typed;
    EXPECT_TRUE(f.page->OnKillActive());
    f.page->OnOK();
    EXPECT_EQ(f.object->textFont.GetFaceName(), c.face) << c.printerFonts << " '" << c.typed << "'";
    RichTextBuffer stored;
    stored.SetRTF(f.object->text);
    stored.SetSel(0, -1);
    EXPECT_EQ(stored.GetSelectionFormat(kCfmFace).faceName, c.face) << "the text carries the face";
  }
}

// The sheet of a text object: OK runs the page's answers and keeps the sheet open on a refusal.
struct TextSheet {
  // checks is built from sheet.Pages(), so sheet must be declared first. The pointer is taken
  // before AddPage receives ownership; afterwards f.page is empty, while f still has to outlive
  // the sheet because the page points into it.
  explicit TextSheet(TextPage& f, int32_t mode) : sheet("Text Properties"), checks(sheet.Pages()) {
    sheet.m_checks = &checks;
    sheet.m_mode = mode;
    page = f.page.get();
    sheet.AddPage(std::move(f.page));
    sheet.Open();
  }
  CResizePropertySheet sheet;
  CObjectSheetChecks checks;
  CTextTextPS* page = nullptr;
};

// Presses OK on a real sheet and checks whether it closes and which message comes first. The cases
// with mode 3 run the field name and source checks; MICR and CMC7 with mode -1 pass with the same
// values that would be refused otherwise.
TEST(TextTextPageTest, OkThroughTheSheetKeepsItOpenOnRefusals) {
  struct Case {
    const char* name;
    void (*setUp)(CLabelObject&);
    int32_t mode;
    std::string fieldName;
    void (*edit)(CTextTextPS&);
    bool ends;
    // A question mark stands for some message whose wording is not compared.
    std::string message;  // first message shown, empty for none
  };
  const std::string used = "The Field Name is already used by another object. Please enter another name.";
  const std::string notAlphanumeric = "The Field Name must contain only the alphanumeric characters (a-z,A-Z,0-9).";
  const Case cases[] = {
      {"free name", nullptr, 3, "Serial", nullptr, true, ""},
      {"used name", nullptr, 3, "Taken", nullptr, false, used},
      {"trimmed used name", nullptr, 3, " Taken ", nullptr, false, used},
      {"non-alphanumeric", nullptr, 3, "Lot_1", nullptr, false, notAlphanumeric},
      {"linked field skips the name", [](CLabelObject& o) { o.dataSource = 6; }, 3, "Taken", nullptr, true, ""},
      {"counter range refused", [](CLabelObject& o) { o.dataSource = 2; }, 3, "",
       [](CTextTextPS& p) {
         // A start of 5 below a minimum of 10 is out of range, so OK is refused.
         p.CounterChild().m_minimum.SetText("10");
         p.CounterChild().m_start.SetText("5");
       },
       false, "?"},
      {"empty prompt name", [](CLabelObject& o) { o.dataSource = 3; }, 3, "",
       [](CTextTextPS& p) { p.PromptChild().Ctl(CPromptDlg::kKeyboardName).text = " "; }, false, "?"},
      {"international prompt is checked", [](CLabelObject& o) { o.textKindOption = 1, o.dataSource = 3; }, 3, "",
       [](CTextTextPS& p) { p.PromptChild().Ctl(CPromptDlg::kKeyboardName).text = ""; }, false, "?"},
      {"MICR skips the checks", [](CLabelObject& o) { o.specialTextOption = kSpecialTextMicr; }, -1, "Lot_1", nullptr,
       true, ""},
      {"CMC7 skips the checks", [](CLabelObject& o) { o.specialTextOption = kSpecialTextCmc7, o.dataSource = 2; }, -1,
       "Taken",
       [](CTextTextPS& p) {
         p.CounterChild().m_minimum.SetText("10");
         p.CounterChild().m_start.SetText("5");
       },
       true, ""},
  };
  for (const Case& c : cases) {
    TextPage f(c.setUp);
    f.object->promptName = "Prompt4";
    // Makes the name Taken belong to another object, which is what the clash cases need.
    f.AddNamed("Taken");
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    TextSheet s(f, c.mode);
    s.page->fieldName.text = c.fieldName;
    if (c.edit) c.edit(*s.page);
    s.sheet.PressButton(kSheetOk);
    EXPECT_EQ(s.sheet.IsEnded(), c.ends) << c.name;
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << c.name;
    } else {
      ASSERT_FALSE(messages.shown.empty()) << c.name;
      if (c.message != "?") {
        EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
      }
    }
    // Here just the free name case gets this far: refused cases stay open, and Linked Field skips
    // the name. Comparing with a std::string compares the letters, not the addresses of two
    // literals.
    if (c.ends && c.mode == 3 && c.name != std::string("linked field skips the name")) {
      EXPECT_EQ(f.object->fieldName, Trim(c.fieldName)) << c.name;
    }
  }
}

}  // namespace
}  // namespace zt
