/*
 * Drives the two prompt-order commands through the view's command routing and checks the menu
 * state they report and the preference they store. Each row of the first test's table gets a fresh
 * view, whose sheet size and preference are set before both update handlers are asked. A second
 * test covers the numbering of prompt objects and the view's access to its object list and sheet
 * template.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/framework/cmd_target.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

struct Update {
  bool enabled;
  int checked;
};

// Passing a CCmdUI makes the message a query for the item's state, so the command itself does not
// run.
Update UpdateOf(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  EXPECT_TRUE(view.OnCmdMsg(id, &ui)) << id;
  return {ui.m_bEnabled, ui.m_nCheck};
}

// Enabling and checking are independent: a sheet of 2 x 1 cells with mode 1 has the one-label item
// disabled (2 is not 1) yet still checked. A sheet of 0 x 0 gives the product 0 and is disabled
// too.
TEST(PromptCommands, OneLabelOnlyOnASheetOfOneCell) {
  struct Case {
    int32_t columns, rows, mode;
    bool oneEnabled;
    int oneChecked, allChecked;
  } cases[] = {{1, 1, 0, true, 0, 1},
               {1, 1, 1, true, 1, 0},
               {3, 10, 0, false, 0, 1},
               {2, 1, 1, false, 1, 0},
               {0, 0, 0, false, 0, 1}};
  for (const Case& c : cases) {
    DesignViewFixture f;
    f.view.State().stock.NumberOfColumns = c.columns;
    f.view.State().stock.NumberOfRows = c.rows;
    f.view.State().printPreference = c.mode;
    const Update one = UpdateOf(f.view, ID_FILE_PROMPT_ONE_LABEL), all = UpdateOf(f.view, ID_FILE_PROMPT_ALL_LABELS);
    EXPECT_EQ(one.enabled, c.oneEnabled) << c.columns << "x" << c.rows;
    EXPECT_EQ(one.checked, c.oneChecked);
    EXPECT_TRUE(all.enabled);
    EXPECT_EQ(all.checked, c.allChecked);
  }
  // With a null second argument the same ids run the commands. Setting 1 first makes the later 0 a
  // visible change.
  DesignViewFixture f;
  EXPECT_TRUE(f.view.OnCmdMsg(ID_FILE_PROMPT_ONE_LABEL, nullptr));
  EXPECT_EQ(f.view.State().printPreference, 1);
  EXPECT_TRUE(f.view.OnCmdMsg(ID_FILE_PROMPT_ALL_LABELS, nullptr));
  EXPECT_EQ(f.view.State().printPreference, 0);
}

// Three prompt objects of different kinds give 3 + 1 = 4 as the next number.
TEST(PromptCommands, NextPromptNumberCountsTopLevelPromptsOfEveryKind) {
  DesignViewFixture f;
  auto& objects = f.view.State().objects;
  for (int32_t kind : {kindText, kindBarcode, kindImage}) {
    objects.push_back(std::make_unique<CLabelObject>());
    objects.back()->kind = kind;
    objects.back()->dataSource = sourcePrompt;
    objects.back()->promptName = "Same";
  }
  EXPECT_EQ(f.view.GetNextPromptNumber(), 4) << "one name twice still counts each object";
  EXPECT_EQ(f.view.GetObjectList(), &objects);
  f.view.State().stock.NumberOfColumns = 4;
  EXPECT_EQ(f.view.GetSheetTemplate().NumberOfColumns, 4);
}

}  // namespace
}  // namespace zt
