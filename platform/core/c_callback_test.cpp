#include "platform/core/c_callback.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/framework/main_loop.h"

namespace zt {
namespace {

// What a callback throws stays with its keeper, the first of several, and is thrown again once, by who called
// the library; the library is answered with the failure value.
TEST(CallbackFault, KeepsTheFirstThrowForTheCallerToThrowOnce) {
  CallbackFault fault;
  EXPECT_EQ(RunCallback(fault, -1, [] { return 7; }), 7);
  EXPECT_FALSE(fault.Failed());
  EXPECT_EQ(RunCallback(fault, -1, []() -> int { throw std::runtime_error("first"); }), -1);
  EXPECT_EQ(RunCallback(fault, -1, []() -> int { throw std::bad_alloc(); }), -1);
  EXPECT_TRUE(fault.Failed());
  EXPECT_EQ(fault.What(), "first");
  EXPECT_THROW(
      try { fault.Rethrow(); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
        throw;
      },
      std::runtime_error);
  EXPECT_FALSE(fault.Failed());
  EXPECT_NO_THROW(fault.Rethrow());
  EXPECT_EQ(RunCallback(fault, 0, []() -> int { throw std::bad_alloc(); }), 0);
  EXPECT_EQ(fault.What(), "There is not enough memory.");
}

// A timer of the main loop that throws is told to the user in one line, and the loop and its timers go on.
TEST(CallbackFault, AMainLoopTimerThatThrowsIsToldAndTheLoopGoesOn) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CMainLoop loop;
  int calls = 0;
  loop.SetTimer(1, [&] {
    if (++calls == 1) throw std::runtime_error("The mailbox answered nothing a job can read.");
    if (calls == 3) loop.Quit();
  });
  loop.Run();
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The mailbox answered nothing a job can read.");
}

// A fault that comes back at every tick is told once; another fault is told in its turn.
TEST(CallbackFault, AFaultThatRepeatsIsToldOnce) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CMainLoop loop;
  int calls = 0;
  loop.SetTimer(1, [&] {
    ++calls;
    if (calls <= 5) throw std::runtime_error("The watched folder cannot be read.");
    if (calls == 6) throw std::runtime_error("The mailbox cannot be reached.");
    if (calls == 8) loop.Quit();
    throw std::runtime_error("The watched folder cannot be read.");
  });
  loop.Run();
  EXPECT_EQ(calls, 8);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "The watched folder cannot be read.");
  EXPECT_EQ(messages.shown[1].text, "The mailbox cannot be reached.");
}

}  // namespace
}  // namespace zt
