#include "render/objects/refused_symbol.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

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
