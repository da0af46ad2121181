// The designer's keys reach the view through the accelerator table and the command routing, as the window's
// canvas sends them: a key's command runs only when its update handler leaves it enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/label_doc.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "print/print_label_testing.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"
#include "view/mouse_tools.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

constexpr uint16_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kBack = 0x08;

bool RunIfEnabled(CLabelView& view, uint32_t command) {
  CCmdUI ui(command);
  if (!view.OnCmdMsg(command, &ui) || !ui.m_bEnabled) return false;
  return view.OnCmdMsg(command, nullptr);
}

bool PressKey(CLabelView& view, uint8_t modifiers, uint16_t key) {
  const Accelerator* accel = FindAccelerator(*FindFrameResource(IDR_MAINFRAME), modifiers, key);
  return accel && RunIfEnabled(view, accel->command);
}

std::string Describe(const LabelState& s) {
  std::string text;
  for (const auto& o : s.objects)
    text += std::to_string(o->left) + "," + std::to_string(o->top) + "," + std::to_string(o->width) + "," +
            std::to_string(o->height) + " ";
  text += "| selection";
  for (int32_t i : s.selection) text += " " + std::to_string(i);
  return text + " | current " + std::to_string(s.currentObject);
}

void MakeLabel(DesignViewFixture& f) {
  LabelState& s = f.view.State();
  for (int i = 0; i < 2; ++i) {
    auto o = std::make_unique<CLabelObject>();
    o->left = 1000 * i, o->top = -1000, o->width = 400, o->height = 200;
    s.objects.push_back(std::move(o));
  }
  s.selection = {0};
  s.currentObject = 0;
  f.view.m_random = SequenceRandomSource({1000, 1000, 720, 1440});
}

TEST(LabelViewKeys, AScriptedKeySessionMatchesTheCommands) {
  const struct {
    uint8_t modifiers;
    uint16_t key;
    uint32_t command;
    bool runs;
  } script[] = {
      {0, kRight, ID_EDIT_NUDGE_RIGHT, true},
      {0, kRight, ID_EDIT_NUDGE_RIGHT, true},
      {0, kUp, ID_EDIT_NUDGE_UP, true},
      {kAccelShift, kRight, ID_EDIT_SHIFT_RIGHT, true},
      {kAccelShift, kDown, ID_EDIT_SHIFT_DOWN, true},
      {kAccelControl, 'C', ID_EDIT_COPY, true},
      {kAccelControl, 'V', ID_EDIT_PASTE, true},
      {kAccelShift, kInsert, ID_EDIT_PASTE, true},
      {0, kDelete, ID_EDIT_DELETE, true},
      {kAccelControl, 'C', ID_EDIT_COPY, false},  // nothing current after Delete
      {kAccelControl, 'Z', ID_EDIT_UNDO, true},
      {kAccelAlt, kBack, ID_EDIT_UNDO, true},
      {kAccelControl, 'Y', ID_EDIT_REDO, true},
      {0, kLeft, ID_EDIT_NUDGE_LEFT, true},
      {kAccelShift, kDelete, ID_EDIT_CUT, true},
      {kAccelControl, kInsert, ID_EDIT_COPY, false},
      {kAccelShift, kInsert, ID_EDIT_PASTE, true},
      {0, kDown, ID_EDIT_NUDGE_DOWN, true},
      {kAccelShift, kLeft, ID_EDIT_SHIFT_LEFT, true},
      {kAccelShift, kUp, ID_EDIT_SHIFT_UP, true},
  };
  DesignViewFixture keys, commands;
  MakeLabel(keys);
  MakeLabel(commands);
  for (const auto& step : script) {
    SCOPED_TRACE(step.command);
    EXPECT_EQ(PressKey(keys.view, step.modifiers, step.key), step.runs);
    EXPECT_EQ(RunIfEnabled(commands.view, step.command), step.runs);
    EXPECT_EQ(Describe(keys.view.State()), Describe(commands.view.State()));
    EXPECT_EQ(keys.view.History().Count(), commands.view.History().Count());
  }
  // The second paste went round Delete, two Undos and a Redo, was nudged, cut and pasted again (draws 1000 and
  // 1000: 280 twips each way), which left it resting on the label's lower edge (1170 twips down), then moved
  // down and sized back.
  EXPECT_EQ(Describe(keys.view.State()),
            "20,-990,410,190 1000,-1000,400,200 300,-710,410,190 290,-1170,400,200 | selection 3 | current 3");
}

TEST(LabelViewKeys, KeysWithOtherModifiersAreNoCommands) {
  DesignViewFixture f;
  MakeLabel(f);
  EXPECT_FALSE(PressKey(f.view, kAccelControl, kRight));
  EXPECT_FALSE(PressKey(f.view, kAccelAlt, kDelete));
  EXPECT_EQ(f.view.State().objects[0]->left, 0);
}

// Without the mouse: Tab walks the objects (Shift+Tab back), each in turn the only one selected and current, and
// Return or Alt+Return opens the current object's properties; with no object current Return opens nothing.
// Escape puts down a tool armed for its click: the next click selects, and nothing is placed.
TEST(LabelViewKeys, EscapeDisarmsAnArmedTool) {
  DesignViewFixture f;
  MakeLabel(f);
  for (uint32_t tool : {ID_TOOL_TEXT, ID_TOOL_BARCODE, ID_TOOL_RECTANGLE}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(f.view.OnCmdMsg(tool, nullptr));
    EXPECT_NE(f.view.State().currentTool, toolSelect);
    EXPECT_TRUE(f.view.OnSelectionKey(0x1B, false, false));
    EXPECT_EQ(f.view.State().currentTool, toolSelect);
    EXPECT_EQ(f.view.State().objects.size(), 2u);
  }
  // With nothing armed, Escape is no key of the view's.
  EXPECT_FALSE(f.view.OnSelectionKey(0x1B, false, false));
}

TEST(LabelViewKeys, TabWalksTheObjectsAndReturnOpensTheProperties) {
  constexpr unsigned kTab = 0x09, kReturn = 0x0D;
  DesignViewFixture f;
  MakeLabel(f);
  LabelState& s = f.view.State();
  auto third = std::make_unique<CLabelObject>();
  third->left = 2000, third->top = -1000, third->width = 400, third->height = 200;
  s.objects.push_back(std::move(third));
  s.selection.clear();
  s.currentObject = -1;
  s.currentTool = toolSelect;
  int sheets = 0;
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet&) {
    ++sheets;
    return false;
  });

  EXPECT_TRUE(f.view.OnSelectionKey(kReturn, false, false));
  EXPECT_EQ(sheets, 0);
  const struct {
    bool shift;
    int32_t selected;
  } walk[] = {{false, 0}, {false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
  for (const auto& step : walk) {
    EXPECT_TRUE(f.view.OnSelectionKey(kTab, step.shift, false));
    EXPECT_EQ(s.selection, std::vector<int32_t>{step.selected});
    EXPECT_EQ(s.currentObject, step.selected);
  }
  EXPECT_TRUE(f.view.OnSelectionKey(kReturn, false, false));
  EXPECT_EQ(sheets, 1);
  EXPECT_TRUE(f.view.OnSelectionKey(kReturn, false, true));
  EXPECT_EQ(sheets, 2);
  // Other keys are left to the accelerators.
  EXPECT_FALSE(f.view.OnSelectionKey(0x27, false, false));
  EXPECT_EQ(s.selection, std::vector<int32_t>{1});
}

// Return on a symbol that no paint has drawn yet (keys pressed as the label opens, before the window showed it)
// opens its sheet all the same.
TEST(LabelViewKeys, ReturnOpensTheSheetOfASymbolNotYetPainted) {
  DesignViewFixture f;
  LabelState& s = f.view.State();
  s.objects.push_back(testing::Code128Object(300, -300, 3000, -1000, 30, sourceUserInput));
  ASSERT_EQ(s.objects[0]->generator.GetDrawParams(), nullptr);
  s.selection = {0};
  s.currentObject = 0;
  s.currentTool = toolSelect;
  std::vector<std::string> opened;
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& shown) {
    opened.push_back(shown.Caption());
    return false;
  });
  EXPECT_TRUE(f.view.OnSelectionKey(0x0D, false, false));
  EXPECT_EQ(opened, std::vector<std::string>{"Barcode Properties"});
}

}  // namespace
}  // namespace zt
