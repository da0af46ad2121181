#include "platform/graphics/screen_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zt {
namespace {

TEST(ScreenFontNames, TheInstalledOutlineFamiliesEachOnce) {
  const std::vector<std::string>& names = ScreenFontNames();
  // The build installs Liberation and DejaVu (TrueType); each family appears once.
  for (const char* family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"})
    EXPECT_NE(std::find(names.begin(), names.end(), family), names.end()) << family;
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // One enumeration for everyone.
  EXPECT_EQ(&ScreenFontNames(), &names);
  EXPECT_EQ(EnumerateScreenFontNames(), names);
}

}  // namespace
}  // namespace zt
