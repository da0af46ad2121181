/*
 * Drives the linked-field and pick-list dialogs without a window. Each test prepares a
 * CLabelObject, calls SetObject and OnInitDialog, then sets the public controls and the selected
 * row as a window would and calls the handlers. Results are read from the rows, the controls, or
 * the object after SaveToObject. Two fakes take the place of the field name source and the page
 * that hosts the pick list, and record what they were handed.
 */
#include <gtest/gtest.h>

#include "model/apply_function_dlg.h"
#include "model/field_name_source.h"
#include "model/label_object.h"
#include "pages/fields/child_linked_field_dlg.h"
#include "pages/fields/child_pick_list.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

// Returns its fixed names whatever object is excluded and only notes the pointer, so a test can
// check which object was passed on.
class FakeNames : public FieldNameSource {
 public:
  int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const override {
    lastExcept = except;
    for (const std::string& name : fields) names->push_back(name);
    return 0;
  }
  std::vector<std::string> fields;
  // Mutable because GetFieldNames is const and still has to record its argument.
  mutable const CLabelObject* lastExcept = nullptr;
};

using Row = CChildLinkedFieldDialog::Row;

// Besides disabling the button, an empty name list makes OnAdd itself return early, so calling it
// directly adds no row.
TEST(ChildLinkedField, EmptyLabelOffersNothing) {
  CLabelObject object, placed;
  FakeNames names;
  CChildLinkedFieldDialog dlg;
  dlg.SetObject(&object, &placed, &names);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_available.items.empty());
  EXPECT_FALSE(dlg.m_add.enabled);
  // The excluded object is the one placed on the label, not the one being edited.
  EXPECT_EQ(names.lastExcept, &placed);
  dlg.OnAdd();
  EXPECT_TRUE(dlg.m_rows.empty());
  EXPECT_EQ(CChildLinkedFieldDialog::Columns()[0].title, "Selected Fields");
  EXPECT_EQ(CChildLinkedFieldDialog::Columns()[4].title, "Field");
}

// The lists differ in length on purpose: three fields but two entries in each function list, which
// leaves the third row's function cells empty.
TEST(ChildLinkedField, RowsFromTheObjectAndBack) {
  CLabelObject object;
  object.fieldList = {"Serial", "Lot", "Date"};
  object.functionCodes = {1, 9};
  object.functionArgs = {8, 2};
  object.functionTexts = {"0", "x"};
  object.textFunctionCodes = {0, 3};
  object.textFunctionTexts = {"junk"};
  object.linkPrefix = "[";
  object.linkSuffix = "]";
  FakeNames names;
  names.fields = {"A", "B"};
  CChildLinkedFieldDialog dlg;
  dlg.SetObject(&object, nullptr, &names);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.m_rows.size(), 3u);
  EXPECT_EQ(dlg.m_rows[0], (Row{"Leftpad(Serial,8,\"0\")", "1", "8", "0", "Serial", "0"}));
  // Mid prints the start 3 before the count 2. The pad text "x" has no place in the expression but
  // stays in its cell.
  EXPECT_EQ(dlg.m_rows[1], (Row{"Mid(Lot,3,2)", "9", "2", "x", "Lot", "3"}));
  EXPECT_EQ(dlg.m_rows[2], (Row{"Date", "", "", "", "Date", ""}));
  EXPECT_EQ(dlg.m_available.selection, 0);
  EXPECT_TRUE(dlg.m_add.enabled);
  EXPECT_EQ(dlg.m_prefix.text, "[");
  // Rows left as shown keep the lists as stored, of whatever lengths.
  dlg.SaveToObject();
  EXPECT_EQ(object.functionCodes, (std::vector<int32_t>{1, 9}));
  EXPECT_EQ(object.textFunctionTexts, std::vector<std::string>{"junk"});
  EXPECT_EQ(object.linkSuffix, "]");
  // A changed row writes the lists whole and parallel.
  dlg.m_selectedRow = 2;
  // Swapping Date above Lot is enough to make the rows differ from those shown, which triggers the
  // full rewrite.
  dlg.OnUp();
  dlg.SaveToObject();
  EXPECT_EQ(object.fieldList, (std::vector<std::string>{"Serial", "Date", "Lot"}));
  // Date's empty cells are read as 0, so the list grows from two entries to three and lines up
  // with the fields.
  EXPECT_EQ(object.functionCodes, (std::vector<int32_t>{1, 0, 9}));
  EXPECT_EQ(object.functionArgs, (std::vector<int32_t>{8, 0, 2}));
  EXPECT_EQ(object.functionTexts, (std::vector<std::string>{"0", "", "x"}));
  EXPECT_EQ(object.textFunctionCodes, (std::vector<int32_t>{0, 0, 3}));
  // The rows carry no cell for this list, so the rewrite leaves it empty.
  EXPECT_TRUE(object.textFunctionTexts.empty());
  EXPECT_EQ(object.linkSuffix, "]");
}

TEST(ChildLinkedField, AddRemoveUpDown) {
  CLabelObject object;
  FakeNames names;
  names.fields = {"A", "B", "C"};
  CChildLinkedFieldDialog dlg;
  dlg.SetObject(&object, nullptr, &names);
  dlg.OnInitDialog();
  // Joins the field names into one string, so that a whole row order is compared at once.
  auto fields = [&dlg] {
    std::string s;
    for (const Row& row : dlg.m_rows) s += row[CChildLinkedFieldDialog::kField];
    return s;
  };
  dlg.OnAdd();  // no selection: at the end
  dlg.m_available.selection = 1;
  // The first OnAdd selected the row it added; without this reset, B would go before A instead of
  // after it.
  dlg.m_selectedRow = -1;
  dlg.OnAdd();
  EXPECT_EQ(fields(), "AB");
  EXPECT_EQ(dlg.m_selectedRow, 1);
  dlg.m_available.selection = 2;
  dlg.OnAdd();  // before the selected row
  EXPECT_EQ(fields(), "ACB");
  EXPECT_EQ(dlg.m_selectedRow, 1);
  EXPECT_EQ(dlg.m_rows[1], (Row{"C", "", "", "", "C", ""}));

  struct Step {
    int32_t selected;
    void (CChildLinkedFieldDialog::*action)();
    std::string fields;
    int32_t selectedAfter;
  };
  // The steps run on one dialog, each starting from the order the step before left, so they can't
  // be rearranged. The first four are moves or removals that must be refused; the later ones
  // shrink the list until the selection becomes -1.
  const Step steps[] = {
      {0, &CChildLinkedFieldDialog::OnUp, "ACB", 0},    {2, &CChildLinkedFieldDialog::OnDown, "ACB", 2},
      {-1, &CChildLinkedFieldDialog::OnUp, "ACB", -1},  {-1, &CChildLinkedFieldDialog::OnRemove, "ACB", -1},
      {1, &CChildLinkedFieldDialog::OnUp, "CAB", 0},    {0, &CChildLinkedFieldDialog::OnDown, "ACB", 1},
      {2, &CChildLinkedFieldDialog::OnRemove, "AC", 1}, {0, &CChildLinkedFieldDialog::OnRemove, "C", 0},
      {0, &CChildLinkedFieldDialog::OnRemove, "", -1},
  };
  for (const Step& step : steps) {
    dlg.m_selectedRow = step.selected;
    (dlg.*step.action)();
    EXPECT_EQ(fields(), step.fields);
    EXPECT_EQ(dlg.m_selectedRow, step.selectedAfter);
  }
}

TEST(ChildLinkedField, SeparatorsComeBackAsTheirButtons) {
  struct Case {
    std::string stored;
    int32_t button;
    std::string custom;
  };
  // A lone "\n" is not the CR/LF pair, so it opens as Custom with its text kept.
  const Case cases[] = {{"", 0, ""}, {" ", 1, ""}, {"\r\n", 2, ""}, {" - ", 3, " - "}, {"\n", 3, "\n"}};
  for (const Case& c : cases) {
    CLabelObject object;
    object.separator = c.stored;
    CChildLinkedFieldDialog dlg;
    // Null names are accepted: the list of available fields just stays empty.
    dlg.SetObject(&object, nullptr, nullptr);
    dlg.OnInitDialog();
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(dlg.m_separator[i].checked, i == c.button) << c.stored;
    EXPECT_EQ(dlg.m_customSeparator.enabled, c.button == 3);
    EXPECT_EQ(dlg.m_customSeparator.text, c.custom);
  }
  // Custom texts equal to a fixed separator come back as that separator's button.
  for (const Case& c : {Case{" ", 1, ""}, Case{"\r\n", 2, ""}, Case{"", 0, ""}}) {
    CLabelObject object;
    CChildLinkedFieldDialog dlg;
    dlg.SetObject(&object, nullptr, nullptr);
    dlg.OnInitDialog();
    dlg.OnSeparatorCustom();
    EXPECT_TRUE(dlg.m_customSeparator.enabled);
    dlg.m_customSeparator.text = c.stored;
    dlg.SaveToObject();
    EXPECT_EQ(object.separator, c.stored);
    // A second dialog on the same object shows what the saved text opens as; the first one still
    // has Custom checked.
    CChildLinkedFieldDialog again;
    again.SetObject(&object, nullptr, nullptr);
    again.OnInitDialog();
    EXPECT_TRUE(again.m_separator[c.button].checked);
  }
}

TEST(ChildLinkedField, ApplyFunctionWritesTheRow) {
  CLabelObject object;
  object.fieldList = {"Serial"};
  CChildLinkedFieldDialog dlg;
  dlg.SetObject(&object, nullptr, nullptr);
  dlg.OnInitDialog();
  dlg.OnApplyFunction();  // nothing selected: no dialog
  int runs = 0;
  bool answer = true;
  // Answers in place of the real dialog: it fills in the values a user would enter, and `answer`
  // decides between accepting and cancelling. The capture is by reference, so changing `answer`
  // below affects the next run.
  CScopedDialogRunner<CApplyFunctionDlg> runner([&](CApplyFunctionDlg& f) {
    // Only the first opening starts from an empty row; the second one gets the values applied by
    // the first.
    if (++runs == 1) {
      EXPECT_EQ(f.m_function, 0);
      EXPECT_EQ(f.m_count, 0);
      EXPECT_EQ(f.m_padText, "");
    }
    f.SetFunction(2, 6, "*", 0);
    return answer;
  });
  dlg.m_selectedRow = 0;
  dlg.OnApplyFunction();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dlg.m_rows[0], (Row{"Rightpad(Serial,6,\"*\")", "2", "6", "*", "Serial", "0"}));
  answer = false;
  // Text that is no number, so that the check below shows a cancelled dialog leaves the cell
  // exactly as it was.
  dlg.m_rows[0][CChildLinkedFieldDialog::kCode] = "x";
  dlg.OnApplyFunction();
  EXPECT_EQ(dlg.m_rows[0][CChildLinkedFieldDialog::kCode], "x");
  dlg.SaveToObject();
  // The "x" is read as 0 when saved, while the count 6 from the accepted run is kept.
  EXPECT_EQ(object.functionCodes, (std::vector<int32_t>{0}));
  EXPECT_EQ(object.functionArgs, (std::vector<int32_t>{6}));
}

// Keeps every text in order, so a test can check how often the page was notified as well as what
// it was told.
class FakeOwner : public PickListOwner {
 public:
  void SetPickListSample(const std::string& text) override { samples.push_back(text); }
  std::vector<std::string> samples;
};

TEST(ChildPickList, OpeningSelectsAndNotifies) {
  struct Case {
    std::vector<std::string> items;
    int32_t stored;
    int32_t selected;
    std::string sample, shown;
  };
  // A negative stored index opens at the first item if there is one. An index at or past the item
  // count opens with no selection; 2 is such a case, being the placeholder's row in a list of two.
  const Case cases[] = {
      {{}, -1, -1, "", "Selected Item : <None>"},
      {{"red", "green"}, 1, 1, "green", "Selected Item : green"},
      {{"red", "green"}, -1, 0, "red", "Selected Item : red"},
      {{"red", "green"}, 5, -1, "", "Selected Item : <None>"},
      {{"red", "green"}, 2, -1, "", "Selected Item : <None>"},
  };
  for (const Case& c : cases) {
    CLabelObject object;
    object.fieldList = c.items;
    object.tokenOption2 = c.stored;
    object.tokenOption1 = 1;
    FakeOwner owner;
    CChildPickList dlg;
    dlg.SetObject(&owner, &object);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_rows.size(), c.items.size() + 1);
    EXPECT_EQ(dlg.m_rows.back(), CChildPickList::kPlaceholder);
    EXPECT_EQ(dlg.m_selectedRow, c.selected);
    // Opening notifies the page exactly once, with an empty text when no item is selected.
    EXPECT_EQ(owner.samples, std::vector<std::string>{c.sample});
    EXPECT_EQ(dlg.m_selection.text, c.shown);
    // Remove starts disabled even with an item selected, since OnInitDialog switches it off after
    // the notification has switched it on.
    EXPECT_FALSE(dlg.m_remove.enabled);
    EXPECT_EQ(dlg.m_behavior.selection, 1);
    // A selection the list cannot show, and a count another writer left out, stay until the user chooses.
    dlg.SaveToObject();
    EXPECT_EQ(object.tokenOption2, c.stored);
    // The count is written only along with changed rows, so it stays 0 here even for two items.
    EXPECT_EQ(object.tokenOption3, 0);
  }
}

TEST(ChildPickList, PlaceholderEditsAppendItems) {
  CLabelObject object;
  FakeOwner owner;
  CChildPickList dlg;
  dlg.SetObject(&owner, &object);
  dlg.OnInitDialog();
  // Each accepted edit turns the placeholder into an item and appends a new placeholder, which
  // becomes selected. The empty text is included because it counts as an item too.
  for (const char* item : {"one", "", "three"}) {
    const int32_t row = dlg.PlaceholderRow();
    EXPECT_TRUE(dlg.OnEndEdit(row, item, true));
    EXPECT_EQ(dlg.m_selectedRow, dlg.PlaceholderRow());
    EXPECT_EQ(owner.samples.back(), "");
  }
  // A cancelled edit leaves the placeholder's text alone and appends nothing.
  EXPECT_FALSE(dlg.OnEndEdit(dlg.PlaceholderRow(), "cancelled", false));
  EXPECT_EQ(dlg.m_rows, (std::vector<std::string>{"one", "", "three", CChildPickList::kPlaceholder}));
  // Editing an item keeps the rows' count.
  EXPECT_FALSE(dlg.OnEndEdit(0, "uno", true));
  dlg.m_selectedRow = 0;
  dlg.OnSelectionChanged();
  EXPECT_TRUE(dlg.m_remove.enabled);
  EXPECT_EQ(owner.samples.back(), "uno");
  dlg.SaveToObject();
  // The last row, the placeholder, is left out of the saved items, so four rows give three items
  // and a count of 3.
  EXPECT_EQ(object.fieldList, (std::vector<std::string>{"uno", "", "three"}));
  EXPECT_EQ(object.tokenOption3, 3);
  EXPECT_EQ(object.tokenOption2, 0);
}

TEST(ChildPickList, RemoveItem) {
  CLabelObject object;
  object.fieldList = {"a", "b"};
  object.tokenOption2 = 0;
  CChildPickList dlg;
  // The owner may be null; selection changes then update the dialog's own controls only.
  dlg.SetObject(nullptr, &object);
  dlg.OnInitDialog();
  dlg.m_selectedRow = dlg.PlaceholderRow();
  dlg.OnSelectionChanged();
  EXPECT_EQ(dlg.m_selection.text, "Selected Item : <None>");
  // The placeholder is selected, so nothing is removed and both items stay.
  dlg.OnRemoveItem();
  EXPECT_EQ(dlg.m_rows.size(), 3u);
  dlg.SaveToObject();
  EXPECT_EQ(object.tokenOption2, 2);  // the placeholder's index; the next opening selects nothing
  dlg.m_selectedRow = 0;
  dlg.OnSelectionChanged();
  dlg.OnRemoveItem();
  EXPECT_EQ(dlg.m_rows, (std::vector<std::string>{"b", CChildPickList::kPlaceholder}));
  EXPECT_EQ(dlg.m_selectedRow, -1);
  EXPECT_TRUE(dlg.m_remove.enabled);  // until the selection changes again
  dlg.SaveToObject();
  // Removing an item clears the selection, and changed rows store the selection with them, hence
  // -1.
  EXPECT_EQ(object.tokenOption2, -1);
  EXPECT_EQ(object.fieldList, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace zt
