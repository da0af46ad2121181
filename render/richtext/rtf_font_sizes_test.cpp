/*
 * Table tests for the two functions that rewrite \fs sizes, checking both the text returned and
 * the size reported. The new numbers are half-points and the reported size is the first of them
 * halved, with fractions dropped.
 */
#include "render/richtext/rtf_font_sizes.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

struct SizeCase {
  std::string rtf;
  double factor;
  int entry;  // entry size for the reference text, explicit size for a given text
  bool fitAndWrap;
  std::string expect;
  int reported;
};

// 24 x 0.3 is 7.2, written as 7 and reported as 3. An explicit 18 is written as it is and reported
// as 9, but becomes 36 when the object fits and wraps. The 14-digit size is first held at
// 2147483647, then halved to 1073741823.
TEST(RtfFontSizesTest, ScaleRtfText) {
  const SizeCase cases[] = {
      {"{\\rtf1 plain}", 2.0, -1, false, "{\\rtf1 plain}", -1},
      {"\\fs24 a", 0.5, -1, false, "\\fs12 a", 6},
      {"\\fs24 a", 0.3, -1, false, "\\fs7 a", 3},
      {"\\fs24 a", 1.5, -1, false, "\\fs36 a", 18},
      {"\\fs20 a\\fs30 b", 2.0, -1, false, "\\fs40 a\\fs60 b", 20},
      {"\\fs1000 a", 0.5, -1, false, "\\fs500 a", 250},          // every digit is read
      {"\\fswiss\\fs a\\fs24", 0.5, -1, false, "\\fswiss\\fs a\\fs12", 6},  // no digits: left alone
      {"\\fs24 a\\fs32 b", 3.0, 18, false, "\\fs18 a\\fs18 b", 9},
      {"\\fs24 a\\fs32 b", 3.0, 18, true, "\\fs36 a\\fs36 b", 18},
      {"\\fs24 a", 0.5, -1, true, "\\fs12 a", 6},
      {"\\fs99999999999999 a", 0.5, -1, false, "\\fs1073741823 a", 536870911},
  };
  for (const SizeCase& c : cases) {
    CLabelObject o;
    o.fitVariableData = c.fitAndWrap;
    o.autoFit = c.fitAndWrap;
    // 77 is a marker: a text without sizes must turn it into -1, and an empty text, below, must
    // leave it.
    int32_t size = 77;
    EXPECT_EQ(ScaleRtfText(o, c.factor, size, c.rtf, c.entry), c.expect) << c.rtf;
    EXPECT_EQ(size, c.reported) << c.rtf;
  }
  CLabelObject o;
  int32_t size = 77;
  EXPECT_EQ(ScaleRtfText(o, 2.0, size, "", -1), "");
  EXPECT_EQ(size, 77);
}

// Here the entry size is in points, so 10 is written as \fs20 and reported as 10, and the factor
// 5.0 is ignored. An entry of 0 or -3 means scaling.
TEST(RtfFontSizesTest, ScaleRtfFontSizesRewritesTheReferenceText) {
  const SizeCase cases[] = {
      {"\\fs24 a", 0.5, 0, false, "\\fs12 a", 6},
      {"\\fs24 a", 0.3, -3, false, "\\fs7 a", 3},
      {"\\fs24 a\\fs48 b", 5.0, 10, false, "\\fs20 a\\fs20 b", 10},  // entry size 10 points
      {"\\fs20 a\\fs30 b", 2.0, 0, false, "\\fs40 a\\fs60 b", 20},
      {"no sizes", 2.0, 0, false, "no sizes", -1},
  };
  for (const SizeCase& c : cases) {
    CLabelObject o;
    o.rtfSizing = c.rtf;
    // The same variable brings the entry size in and the reported size out.
    int32_t size = c.entry;
    EXPECT_EQ(ScaleRtfFontSizes(o, c.factor, size), c.expect) << c.rtf;
    EXPECT_EQ(size, c.reported) << c.rtf;
    EXPECT_EQ(o.rtfSizing, c.rtf);  // the object is not changed
  }
  CLabelObject o;
  o.rtfSizing.clear();
  int32_t size = 12;
  EXPECT_EQ(ScaleRtfFontSizes(o, 2.0, size), "");
  EXPECT_EQ(size, 12);
}

}  // namespace
}  // namespace zt
