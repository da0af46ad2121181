#include "platform/graphics/screen_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// The faces are offered in the font chooser's order: by family name, whatever its case.
TEST(ScreenFontNames, TheFamiliesAreSortedByNameWhateverTheirCase) {
  const std::vector<std::string>& names = ScreenFontNames();
  ASSERT_GT(names.size(), 2u);
  for (size_t i = 1; i < names.size(); ++i) {
    std::string a = names[i - 1], b = names[i];
    for (std::string* s : {&a, &b})
      for (char& c : *s) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    EXPECT_LE(a, b) << names[i - 1] << " stands before " << names[i];
  }
  const auto at = [&](const char* family) { return std::find(names.begin(), names.end(), family) - names.begin(); };
  EXPECT_LT(at("DejaVu Sans"), at("Liberation Sans"));
  EXPECT_LT(at("Liberation Sans"), at("Liberation Serif"));
}

}  // namespace
}  // namespace zt
