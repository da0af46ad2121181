#include "render/objects/refused_symbol.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace zt {
namespace {

// Where each of the words begins on the laid-out line, in Pango units from the left.
std::vector<int> LeftEdges(const std::string& shown, const std::vector<std::string>& words) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, shown.c_str(), int(shown.size()));
  std::vector<int> edges;
  size_t from = 0;
  for (const std::string& word : words) {
    const size_t at = shown.find(word, from);
    EXPECT_NE(at, std::string::npos) << word;
    if (at == std::string::npos) break;
    from = at + word.size();
    PangoRectangle first, last;
    pango_layout_index_to_pos(layout, int(at), &first);
    pango_layout_index_to_pos(layout, int(at + word.size() - 1), &last);
    edges.push_back(std::min(first.x, last.x));
  }
  g_object_unref(layout);
  g_object_unref(context);
  return edges;
}

// The design view's reason: the program's words read left to right in their order, and the quoted data keeps its
// own direction, even when the reason begins with right-to-left data.
TEST(RefusedSymbol, TheReasonKeepsItsWordsInOrderAroundRightToLeftData) {
  const std::string arabic = "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";
  const std::string cases[] = {
      "\"" + arabic + "\": the letter \"\u0645\" is not a digit",
      "text \"" + arabic + "\": the text needs 2 lines, its box holds 0 lines",
  };
  for (const std::string& why : cases) {
    SCOPED_TRACE(why);
    const std::string shown = ReasonInItsDirection(why);
    if (why[0] == '"') {
      const std::vector<int> x = LeftEdges(shown, {"\u0645\u0631\u062D\u0628\u0627", "\u0628\u0627\u0644\u0639\u0627\u0644\u0645", "the", "letter", "is", "not", "digit"});
      ASSERT_EQ(x.size(), 7u);
      // The data first, its two words right to left; then the words in order.
      EXPECT_GT(x[0], x[1]);
      EXPECT_LT(x[0], x[2]);
      for (size_t i = 2; i + 1 < x.size(); ++i) EXPECT_LT(x[i], x[i + 1]) << i;
    } else {
      const std::vector<int> x = LeftEdges(shown, {"text", "\u0645\u0631\u062D\u0628\u0627", "\u0628\u0627\u0644\u0639\u0627\u0644\u0645", "needs", "lines", "box", "holds"});
      ASSERT_EQ(x.size(), 7u);
      EXPECT_LT(x[0], x[2]);
      EXPECT_GT(x[1], x[2]);
      EXPECT_LT(x[1], x[3]);
      for (size_t i = 3; i + 1 < x.size(); ++i) EXPECT_LT(x[i], x[i + 1]) << i;
    }
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The label, 4 by 2 inches, on a screen of 0.05 pixels a twip with a margin around it; only the label shows.
constexpr int32_t kLabelWidth = 5760, kLabelHeight = 2880;
constexpr double kScale = 0.05;
constexpr int kMarginPixels = 200;

// Pixels of the drawing of a crossed-out frame: where the reason's letters add to the cross alone, with the
// screen clipped to the label or showing all.
int ReasonPixels(const RectL& frame, double rotation, bool clippedToLabel) {
  const RectL edges{0, 0, kLabelWidth, -kLabelHeight};
  auto draw = [&](const std::string& why) {
    Bitmap bitmap(int(kLabelWidth * kScale) + 2 * kMarginPixels, int(kLabelHeight * kScale) + 2 * kMarginPixels,
                  96.0, 96.0);
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetPageUnit(Unit::Pixel);
    g.SetTransform(Matrix(kScale, 0, 0, -kScale, kMarginPixels, kMarginPixels));
    if (clippedToLabel) g.SetClip(RectF{0.0f, -float(kLabelHeight), float(kLabelWidth), float(kLabelHeight)});
    DrawRefusedSymbol(g, frame, rotation, why, edges);
    return bitmap;
  };
  const Bitmap with = draw("the text would be cut off at the label's edge: 0.21 in of its letters"), without = draw("");
  int differ = 0;
  for (int y = 0; y < with.GetHeight(); ++y)
    for (int x = 0; x < with.GetWidth(); ++x) differ += with.GetPixel(x, y).GetValue() != without.GetPixel(x, y).GetValue();
  return differ;
}

// A frame the label's edge cuts shows its reason in the part that lies on the label, whole: on the screen, which
// shows nothing past the label, every pixel of the reason is seen.
TEST(RefusedSymbol, TheReasonIsSetInThePartOfTheFrameOnTheLabel) {
  struct Case {
    const char* name;
    RectL frame;
    double rotation;
  } cases[] = {
      {"past the top edge", {500, 700, 4500, -700}, 0},
      {"past the bottom edge", {500, -2300, 4500, -3700}, 0},
      {"past the left edge", {-3000, -600, 2000, -2000}, 0},
      {"past the right edge", {4000, -600, 9000, -2000}, 0},
      {"turned a quarter, past the top edge", {2000, -1500, 5000, -500}, 90},
      {"wholly on the label", {500, -500, 4500, -1900}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int all = ReasonPixels(c.frame, c.rotation, false);
    ASSERT_GT(all, 200) << "no reason was drawn";
    EXPECT_EQ(ReasonPixels(c.frame, c.rotation, true), all) << "part of the reason lies past the label";
  }
}

}  // namespace
}  // namespace zt
