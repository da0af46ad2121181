/*
 * Checks how a configured help location becomes the address of each help view, by writing the
 * location to the profile and reading it back through HelpViewAddress.
 */
#include "platform/framework/html_help.h"

#include <gtest/gtest.h>

#include "platform/core/settings.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Contents open the help's address, Index its index anchor (in place of an anchor the address names).
TEST(HtmlHelp, ContentsAndIndexOpenTheirOwnAddresses) {
  testing::TempFolder temp;
  // Must be in place before the first profile write, so that the test's settings land in the
  // temporary folder.
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  struct Case {
    const char* location;
    const char* contents;
    const char* index;
  } cases[] = {
      {"https://help.example.org/labels/", "https://help.example.org/labels/", "https://help.example.org/labels/#index"},
      {"https://help.example.org/start.html#welcome", "https://help.example.org/start.html#welcome",
       "https://help.example.org/start.html#index"},
      {"/opt/help/start here.html", "file:///opt/help/start%20here.html", "file:///opt/help/start%20here.html#index"},
  };
  for (const Case& c : cases) {
    WriteProfileString("Help", "Location", c.location);
    EXPECT_EQ(HelpViewAddress(HelpView::contents), c.contents) << c.location;
    // start.html#welcome is cut at its "#" and becomes start.html#index; an address without one is
    // kept whole.
    EXPECT_EQ(HelpViewAddress(HelpView::index), c.index) << c.location;
  }
}

}  // namespace
}  // namespace zt
