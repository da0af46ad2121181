/*
 * Checks how a style picks its default button, what the headless implementation prints and
 * answers, and how the recorder uses up its queue. The first two tests call their subject
 * directly; the third goes through ShowUserMessage, so it also covers installing an implementation
 * for a scope and putting the old one back.
 */
#include "platform/core/user_messages.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Buttons, icon and default sit in separate hex digits: 0x124 is Yes/No, question icon, second
// button, so IDNO is expected.
TEST(UserMessages, DefaultButtonFollowsTheStyle) {
  struct Case {
    unsigned style;
    int expected;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONEXCLAMATION, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultMessageButton(c.style), c.expected) << std::hex << c.style;
}

TEST(UserMessages, HeadlessWritesTitleAndTextAndTakesTheDefault) {
  CHeadlessMessages headless;
  ::testing::internal::CaptureStderr();
  int answer = headless.Show("Error Opening File \u00E9", "Note", MB_YESNO | MB_DEFBUTTON2);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(err, "Note: Error Opening File \u00E9\n");
}

TEST(UserMessages, RecordingAnswersFromItsQueueThenWithTheDefault) {
  CRecordingMessages recorder;
  recorder.answers = {IDNO};
  {
    // The recorder is declared outside this block, so it outlives its installation and its list
    // can be read afterwards.
    ScopedUserMessages scope(recorder);
    EXPECT_EQ(ShowUserMessage("Save changes?", "Zentagra", MB_YESNO), IDNO);
    EXPECT_EQ(ShowUserMessage("Done", "Zentagra"), IDOK);
  }
  ASSERT_EQ(recorder.shown.size(), 2u);
  EXPECT_EQ(recorder.shown[0].text, "Save changes?");
  EXPECT_EQ(recorder.shown[0].title, "Zentagra");
  EXPECT_EQ(recorder.shown[0].style, MB_YESNO);
  EXPECT_EQ(recorder.shown[1].answer, IDOK);
  // Out of scope the headless implementation answers again.
  EXPECT_EQ(&CurrentUserMessages() == &recorder, false);
}

}  // namespace
}  // namespace zt
