// File Save As writes the label and File Open reads (a copy of) it back into a new child window, under a display;
// the file-name prompt answers from the test.
#include <gtest/gtest.h>
#include <wx/mdi.h>
#include <wx/wx.h>

#include <filesystem>

#include "app/label_app.h"
#include "view/label_view.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "ui/app/designer_session_testing.h"

namespace zt {
namespace {

using testing::DesignerSession;

TEST(FileSaveOpenTest, SaveAsWritesTheLabelAndOpenReadsItIntoANewChildWindow) {
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  std::string path = session.temp / "saved.lbx";
  std::string copy = session.temp / "copy.lbx";

  CLabelApp app;
  size_t childrenBefore = 0, childrenAfter = 0;
  double savedNudge = 0, openedNudge = 0;
  std::string openedPath, tabBefore, tabAfter, listed;
  auto activeTab = [] {
    auto* top = dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow());
    wxMDIChildFrame* child = top ? top->GetActiveChild() : nullptr;
    return child ? child->GetTitle().utf8_string() : std::string();
  };
  session.Run(app, [&](CMDIFrameWnd& main) {
    auto* view = dynamic_cast<CLabelView*>(main.GetActiveView());
    ASSERT_NE(view, nullptr);
    view->State().nudgeStep = savedNudge = 0.375;
    session.runtime->answer = path;
    tabBefore = activeTab();
    EXPECT_TRUE(app.RouteCommand(ID_FILE_SAVE_AS));
    // The tab and the Window menu take the new name.
    tabAfter = activeTab();
    CCmdUI item(ID_FIRST_MDICHILD);
    app.UpdateCommandUI(item);
    listed = item.m_strText.value_or("");
    // The saved label itself is open already, and Open would only activate it: open a copy.
    std::filesystem::copy_file(path, copy);
    session.runtime->answer = copy;
    childrenBefore = main.GetChildren().size();
    EXPECT_TRUE(app.RouteCommand(ID_FILE_OPEN));
    childrenAfter = main.GetChildren().size();
    auto* opened = dynamic_cast<CLabelView*>(main.GetActiveView());
    if (opened && opened != view) openedNudge = opened->State().nudgeStep;
    if (CDocument* doc = main.GetActiveDocument()) openedPath = doc->GetPathName();
  });

  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(session.runtime->prompts, (std::vector<bool>{false, true}));
  EXPECT_EQ(childrenAfter, childrenBefore + 1);
  EXPECT_EQ(openedNudge, savedNudge);
  EXPECT_EQ(openedPath, copy);
  EXPECT_EQ(tabBefore.rfind("Zentagra", 0), 0u) << tabBefore;
  EXPECT_EQ(tabAfter, "saved.lbx");
  EXPECT_EQ(listed, "saved.lbx");
}

}  // namespace
}  // namespace zt
