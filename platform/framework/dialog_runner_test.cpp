/*
 * Checks that the logic's class picks the runner, that the runner works on the caller's own logic
 * object and gives the answer, and that no runner means Cancel. The tests share the process-wide
 * registry, so they register through scoped runners, which put the earlier state back at the end
 * of their block.
 */
#include "platform/framework/dialog_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

struct NameLogic {
  std::string name;
};
struct CountLogic {
  int count = 0;
};

TEST(DialogRunner, WithoutAnEntryEveryDialogIsCancelledUntouched) {
  // Holds only while no other test leaves a NameLogic runner behind.
  ASSERT_FALSE(DialogRegistry().Has<NameLogic>());
  NameLogic logic{"before"};
  EXPECT_FALSE(RunDialog(logic));
  EXPECT_EQ(logic.name, "before");
}

TEST(DialogRunner, TheEntryOfTheLogicsClassRunsOnThatLogicAndGivesItsAnswer) {
  CScopedDialogRunner<NameLogic> names([](NameLogic& logic) {
    logic.name += " typed";
    return logic.name != "cancel typed";
  });
  NameLogic logic{"Ann"};
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_EQ(logic.name, "Ann typed");
  // The runner makes this "cancel typed" and answers false; its edit stays in the logic even so.
  NameLogic cancelled{"cancel"};
  EXPECT_FALSE(RunDialog(cancelled));
  EXPECT_EQ(cancelled.name, "cancel typed");
  // Another class has its own entry, here none.
  CountLogic count;
  EXPECT_FALSE(RunDialog(count));
  EXPECT_EQ(count.count, 0);
}

TEST(DialogRunner, AScopedEntryPutsBackTheOneItReplacedAndAnEmptyOneRemoves) {
  CDialogRegistry& registry = DialogRegistry();
  CountLogic count;
  {
    CScopedDialogRunner<CountLogic> outer([](CountLogic& c) {
      c.count += 1;
      return true;
    });
    {
      CScopedDialogRunner<CountLogic> inner([](CountLogic& c) {
        c.count += 10;
        return false;
      });
      EXPECT_FALSE(RunDialog(count));
      EXPECT_EQ(count.count, 10);
    }
    EXPECT_TRUE(RunDialog(count));
    EXPECT_EQ(count.count, 11);
    {
      // A null runner erases the entry, and the end of this scope puts the outer one back.
      CScopedDialogRunner<CountLogic> none(nullptr);
      EXPECT_FALSE(registry.Has<CountLogic>());
      EXPECT_FALSE(RunDialog(count));
    }
    EXPECT_TRUE(registry.Has<CountLogic>());
  }
  EXPECT_FALSE(registry.Has<CountLogic>());
  EXPECT_FALSE(RunDialog(count));
  EXPECT_EQ(count.count, 11);
}

}  // namespace
}  // namespace zt
