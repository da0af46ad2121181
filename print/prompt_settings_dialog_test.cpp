/*
 * Checks the prompt settings dialog without a window. Each test sets a control's text through Ctl
 * and, where the window would, calls the matching handler. It then looks at the controls, at the
 * recorded messages or at the object after SaveSettings.
 */
#include "print/prompt_settings_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/label_object.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

using D = CPromptDlg;

TEST(PromptSettingsDialog, NamesMirrorAndEnablingFollowsTheInputChoice) {
  CLabelObject object;
  object.promptName = "Lot";
  object.promptOption = 4;
  D dlg;
  dlg.SetDocumentContext(&object, 7, 0);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(D::kGroup).text, "Data provided  at print time");
  EXPECT_EQ(dlg.Ctl(D::kKeyboardName).text, "Lot");
  EXPECT_EQ(dlg.Ctl(D::kFileName).text, "Lot");
  EXPECT_TRUE(dlg.Ctl(D::kKeyboardInput).checked);
  EXPECT_TRUE(dlg.Ctl(D::kKeyboardName).enabled);
  EXPECT_FALSE(dlg.Ctl(D::kFileName).enabled);
  EXPECT_FALSE(dlg.Ctl(D::kPromptNumber).visible);
  // Setting the text alone copies nothing; the handler that follows does the mirroring, and only
  // for the edit whose input source is chosen.
  dlg.Ctl(D::kKeyboardName).text = "Batch";
  dlg.OnChangeKeyboardName();
  EXPECT_EQ(dlg.Ctl(D::kFileName).text, "Batch");
  dlg.OnFileInput();
  EXPECT_FALSE(dlg.Ctl(D::kKeyboardName).enabled);
  EXPECT_TRUE(dlg.Ctl(D::kFileLabel).enabled);
  dlg.Ctl(D::kFileName).text = "Batch2";
  dlg.OnChangeFileName();
  EXPECT_EQ(dlg.Ctl(D::kKeyboardName).text, "Batch2");
  // The disabled edit's change does not mirror back.
  dlg.Ctl(D::kKeyboardName).text = "ignored";
  dlg.OnChangeKeyboardName();
  EXPECT_EQ(dlg.Ctl(D::kFileName).text, "Batch2");
  // Puts the shared name back after the ignored edit, because SaveSettings takes the name from the
  // keyboard edit.
  dlg.Ctl(D::kKeyboardName).text = "Batch2";
  dlg.OnKeyboardInput();
  EXPECT_EQ(dlg.SaveSettings(), 0);
  EXPECT_EQ(object.promptName, "Batch2");
  // The number's text still equals the one shown at the start, so SaveSettings leaves the stored 4
  // alone.
  EXPECT_EQ(object.promptOption, 4) << "the hidden prompt number comes back unchanged";
  EXPECT_EQ(dlg.InputSource(), 0);
  EXPECT_EQ(dlg.NextPromptNumber(), 7);
}

TEST(PromptSettingsDialog, ValidationAndSaving) {
  struct Case {
    std::string name;
    int32_t refused;
  } cases[] = {{"", 1}, {"   ", 1}, {"\t", 1}, {" Lot ", 0}, {"x", 0}};
  // Messages, object and dialog are new for each case, so the count of messages belongs to that
  // case only.
  for (const Case& c : cases) {
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    CLabelObject object;
    D dlg;
    dlg.SetDocumentContext(&object, 1, 0);
    dlg.OnInitDialog();
    dlg.Ctl(D::kKeyboardName).text = c.name;
    dlg.OnChangeKeyboardName();
    EXPECT_EQ(dlg.ValidateVariableName(), c.refused) << "'" << c.name << "'";
    // The expected result doubles as the number of messages: a refused name gives exactly one, an
    // accepted name none. The assertion also guards the access to the first message below.
    ASSERT_EQ(messages.shown.size(), size_t(c.refused));
    if (c.refused) {
      EXPECT_EQ(messages.shown[0].text, "Field Identifier Cannot Be Empty");
      EXPECT_EQ(messages.shown[0].title, "Prompt");
      EXPECT_EQ(messages.shown[0].style, MB_ICONEXCLAMATION);
    } else {
      dlg.SaveSettings();
      EXPECT_EQ(object.promptName, c.name) << "surrounding blanks are kept";
    }
  }
}

TEST(PromptSettingsDialog, PromptNumberReadBack) {
  struct Case {
    // Empty text skips the parsing and keeps the default of 1, blanks around a number are trimmed,
    // and 0 and -3 are raised to 1.
    std::string text;
    int32_t stored;
  } cases[] = {{"", 1}, {" 5 ", 5}, {"0", 1}, {"-3", 1}, {"x", 1}, {"12abc", 12}};
  for (const Case& c : cases) {
    CLabelObject object;
    D dlg;
    dlg.SetDocumentContext(&object, 1, 0);
    dlg.OnInitDialog();
    dlg.Ctl(D::kPromptNumber).text = c.text;
    dlg.SaveSettings();
    EXPECT_EQ(object.promptOption, c.stored) << "'" << c.text << "'";
  }
}

TEST(PromptSettingsDialog, ImagePageCaptionAndFileInput) {
  CLabelObject object;
  object.promptInputSource = 1;
  D dlg;
  // The last argument, 1, selects the image page, which replaces the group's caption.
  dlg.SetDocumentContext(&object, 1, 1);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(D::kGroup).text, "Prompt for image path at print time");
  EXPECT_TRUE(dlg.Ctl(D::kFileInput).checked);
  EXPECT_FALSE(dlg.Ctl(D::kKeyboardInput).checked);
  EXPECT_TRUE(dlg.Ctl(D::kFileName).enabled);
  dlg.SaveSettings();
  EXPECT_EQ(dlg.InputSource(), 1);
}

// The input source chosen is the object's: Properties opened again shows it, and so does a copy of the object.
TEST(PromptSettingsDialog, TheChosenInputSourceIsShownAgain) {
  CLabelObject object;
  object.promptName = "Lot";
  {
    D dlg;
    dlg.SetDocumentContext(&object, 1, 0);
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.Ctl(D::kKeyboardInput).checked);
    dlg.OnFileInput();
    dlg.SaveSettings();
  }
  // Saving wrote the choice into the object, so a clone made afterwards has to carry it too. New
  // dialogs on both rule out that the first dialog merely remembered it.
  const std::unique_ptr<CLabelObject> copy = object.Clone();
  for (CLabelObject* edited : {&object, copy.get()}) {
    D again;
    again.SetDocumentContext(edited, 1, 0);
    again.OnInitDialog();
    EXPECT_TRUE(again.Ctl(D::kFileInput).checked);
    EXPECT_FALSE(again.Ctl(D::kKeyboardInput).checked);
    EXPECT_TRUE(again.Ctl(D::kFileName).enabled);
    EXPECT_EQ(again.Ctl(D::kFileName).text, "Lot");
  }
}

}  // namespace
}  // namespace zt
