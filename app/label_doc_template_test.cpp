/*
 * Runs the whole application on a scripted runtime and checks that a file which is no label gives
 * one message and leaves the document and window counts as they were.
 */
#include "app/label_doc_template.h"

#include <gtest/gtest.h>

#include "app/label_app.h"
#include "model/hostile_files_testing.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::ScriptedRuntime;
using testing::TempFolder;

// File Open in the designer on what is no label file: the load error, and no window with an empty label.
TEST(LabelDocTemplate, DesignerOpensNoWindowForWhatIsNoLabel) {
  TempFolder temp;
  // Settings and program home point into the temporary folder, so the run does not depend on the
  // user's own.
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const auto inputs = testing::MakeNotLabels(temp / "inputs");
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CLabelApp app;
  ScriptedRuntime runtime;
  // The checks sit inside the script; without this flag the test would pass even if the script
  // were never called.
  bool ran = false;
  runtime.script = [&] {
    ran = true;
    CDocTemplate* docTemplate = app.GetFirstDocTemplate();
    // Counted once before the loop, so a document or window left by one input also fails the
    // inputs after it.
    const size_t documents = docTemplate->GetDocuments().size();
    const size_t windows = app.GetMainFrame()->GetChildren().size();
    for (const auto& input : inputs) {
      SCOPED_TRACE(input.name);
      messages.shown.clear();
      runtime.fileToChoose = input.path;
      app.RouteCommand(ID_FILE_OPEN);
      EXPECT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(docTemplate->GetDocuments().size(), documents);
      EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), windows);
    }
    app.RouteCommand(ID_APP_EXIT);
  };
  const char* argv[] = {"zentagra"};
  EXPECT_EQ(app.Run(runtime, 1, argv), 0);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zt
