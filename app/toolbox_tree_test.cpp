#include "app/toolbox_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_globals.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct Row {
  const char* text;
  int32_t image, data;
};

void ExpectRows(const ToolboxNode& group, const std::vector<Row>& expected) {
  SCOPED_TRACE(group.text);
  ASSERT_EQ(group.children.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(group.children[i]->text, expected[i].text);
    EXPECT_EQ(group.children[i]->image, expected[i].image);
    EXPECT_EQ(group.children[i]->data, expected[i].data);
  }
}

class RecordingShell : public IToolboxTreeShell {
 public:
  void TreeBuilt() override { ++built; }
  void DatabaseGroupChanged() override { ++databaseChanges; }
  void RepaintTree() override { ++repaints; }
  int built = 0, databaseChanges = 0, repaints = 0;
};

struct ToolboxFixture : ::testing::Test {
  ToolboxFixture() {
    FillSymbologyTable(symbologies);
    tree.SetShell(&shell);
    tree.OnInitialUpdate(symbologies);
  }
  ~ToolboxFixture() override { CAppGlobals::DestroyInstance(); }
  const ToolboxNode& Group(size_t i) const { return *tree.Root().children.at(i); }

  SymbologyTable symbologies;
  RecordingShell shell;
  CMyTreeView tree;
};

TEST_F(ToolboxFixture, TheTreeListsTheGroupsAndItemsInOrderWithImagesAndData) {
  EXPECT_EQ(shell.built, 1);
  EXPECT_EQ(CAppGlobals::GetInstance()->GetToolboxView(), &tree);
  ExpectRows(tree.Root(), {{"Shapes", 1, -1},
                           {"Text", 1, -1},
                           {"Pictograms", 1, -1},
                           {"MICR (Magnetic Ink Character Recognition) Text", 1, -1},
                           {"OCR (Optical Character Recognition) Text", 1, -1},
                           {"Barcodes", 1, -1},
                           {"Circular Barcode", 1, -1},
                           {"2D Barcode", 1, -1}});
  ExpectRows(Group(0), {{"RECTANGLE", 9, 36},
                        {"ROUND RECTANGLE", 10, 36},
                        {"ELLIPSE", 2, 36},
                        {"POLYGON", 11, 36},
                        {"HORIZONTAL LINE", 3, 36},
                        {"VERTICAL LINE", 3, 36},
                        {"GENERAL LINE", 3, 36},
                        {"AUTOFIT TEXT", 8, 36},
                        {"AUTOWRAP FIT TEXT", 8, 36},
                        {"CURRENCY TEXT", 8, 36},
                        {"PICK LIST", 8, 36},
                        {"LINKED FIELD (TEXT)", 8, 0},
                        {"LINKED FIELD (BARCODE)", 4, 0}});
  ExpectRows(Group(1), {{"TEXT", 8, 36},
                        {"TEXT (WHITE ON BLACK)", 8, 36},
                        {"TEXT WITH BORDERS", 8, 36},
                        {"STRETCHABLE TEXT", 8, 36},
                        {"CIRCULAR TEXT", 8, 36},
                        {"VERTICAL TEXT (UP)", 8, 36},
                        {"VERTICAL TEXT (DOWN)", 8, 36},
                        {"INTERNATIONAL TEXT", 8, 36}});
  ExpectRows(Group(2), {{"IMAGE", 6, 0}, {"SIGN HEADERS", 6, 0}, {"ARROW", 14, 36}});
  ExpectRows(Group(3), {{"E13B", 12, -1}, {"CMC7", 12, -1}});
  ExpectRows(Group(4), {{"OCR-A I  (OCR-A)", 13, -1},
                        {"OCR-A III", 13, -1},
                        {"OCR-A IV", 13, -1},
                        {"OCR-B I  (Recommended)", 13, -1},
                        {"OCR-B III (Cash Registers)", 13, -1},
                        {"OCR-B IV  (Credit Cards)", 13, -1}});
  ExpectRows(Group(6), {{"CIRCULAR I2OF5", 4, 0}});
  for (size_t i : {0u, 1u, 5u, 6u, 7u}) EXPECT_TRUE(Group(i).expanded) << i;
  for (size_t i : {2u, 3u, 4u}) EXPECT_FALSE(Group(i).expanded) << i;
}

TEST_F(ToolboxFixture, BarcodesAreSortedIgnoringCaseWithTheFimItemsLast) {
  const ToolboxNode& barcodes = Group(5);
  // 10 applications, 31 linear symbologies, 4 FIM items.
  ASSERT_EQ(barcodes.children.size(), 45u);
  for (size_t i = 0; i + 1 < 41; ++i)
    EXPECT_LE(CompareNoCase(barcodes.children[i]->text, barcodes.children[i + 1]->text), 0)
        << barcodes.children[i]->text;
  const char* fims[] = {"FIM A", "FIM B", "FIM C", "FIM D"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(barcodes.children[41 + i]->text, fims[i]);
    EXPECT_EQ(barcodes.children[41 + i]->data, 0);
  }
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    const bool twoD = id == 7 || id == 27 || id == 28 || id == 30 || id == 35;
    const ToolboxNode& group = twoD ? Group(7) : barcodes;
    auto it = std::find_if(group.children.begin(), group.children.end(),
                           [&](const auto& n) { return n->text == symbologies.Find(id)->keyName; });
    ASSERT_NE(it, group.children.end()) << id;
    EXPECT_EQ((*it)->data, id);
    EXPECT_EQ((*it)->image, twoD ? 5 : 4);
  }
  ASSERT_EQ(Group(7).children.size(), 5u);
  for (size_t i = 0; i + 1 < 5; ++i)
    EXPECT_LE(CompareNoCase(Group(7).children[i]->text, Group(7).children[i + 1]->text), 0);
  auto ean99 = std::find_if(barcodes.children.begin(), barcodes.children.end(),
                            [](const auto& n) { return n->text == "EAN99"; });
  ASSERT_NE(ean99, barcodes.children.end());
  EXPECT_EQ((*ean99)->data, 0);
}

TEST_F(ToolboxFixture, DragPayloadsNameTheItemOrTheDatabaseField) {
  const ToolboxNode& barcodes = Group(5);
  auto code128 = std::find_if(barcodes.children.begin(), barcodes.children.end(),
                              [](const auto& n) { return n->text == "CODE128"; });
  ASSERT_NE(code128, barcodes.children.end());
  EXPECT_EQ(tree.DragPayload(code128->get()), "Shape:CODE128;");
  EXPECT_EQ(tree.DragPayload(&barcodes), "Shape:Barcodes;");
  EXPECT_EQ(tree.DragPayload(nullptr), "Shape:;");

  // The database group as the view fills it: links, their tables, their fields.
  CLabelView view;
  tree.ShowDatabaseFields(&view, 1);
  ToolboxNode* database = tree.Database();
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(tree.Root().children[1].get(), database);
  EXPECT_EQ(database->text, "Database");
  database->Add("first link", 1, -1)->Add("table", 1, -1)->Add("field", 7, 0);
  ToolboxNode* table = database->Add("second link", 1, -1)->Add("table", 1, -1);
  table->Add("a", 7, 65536);
  table->Add("b", 7, 65537);
  ToolboxNode* third = table->Add("c", 7, 65538);
  EXPECT_EQ(tree.DragPayload(third), "Shape:Database>65538;");
  // A table or link is not a field.
  EXPECT_EQ(tree.DragPayload(table), "Shape:table;");

  ToolboxNode* longName = Group(0).children[0]->parent->Add(std::string(120, 'N'), 9, 36);
  const std::string cut = tree.DragPayload(longName);
  EXPECT_EQ(cut.size(), 99u);
  EXPECT_EQ(cut, "Shape:" + std::string(93, 'N'));
}

TEST_F(ToolboxFixture, TheDatabaseGroupIsRebuiltOnlyForAnotherViewOrWhenForced) {
  CLabelView firstView, secondView;
  CLabelView* first = &firstView;
  CLabelView* second = &secondView;
  tree.ShowDatabaseFields(first, 0);
  EXPECT_EQ(shell.databaseChanges, 1);
  const ToolboxNode* group = tree.Database();
  tree.ShowDatabaseFields(first, 0);
  EXPECT_EQ(shell.databaseChanges, 1);
  EXPECT_EQ(tree.Database(), group);
  tree.ShowDatabaseFields(first, 1);
  EXPECT_EQ(shell.databaseChanges, 2);
  tree.ShowDatabaseFields(second, 0);
  EXPECT_EQ(shell.databaseChanges, 3);
  EXPECT_EQ(tree.ShownView(), second);
  // One "Database" group only, right after "Shapes".
  EXPECT_EQ(std::count_if(tree.Root().children.begin(), tree.Root().children.end(),
                          [](const auto& n) { return n->text == "Database"; }),
            1);
  EXPECT_EQ(tree.Root().children[1]->text, "Database");
  const int repaints = shell.repaints;
  tree.ShowDatabaseFields(nullptr, 0);
  EXPECT_EQ(shell.repaints, repaints + 1);
  EXPECT_EQ(shell.databaseChanges, 3);
}

}  // namespace
}  // namespace zt
