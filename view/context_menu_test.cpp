/*
 * Checks the chosen menu and the exact set of greyed commands for a table of selections, hits and
 * clipboard states. The expected sets are joined from shared groups, and one label serves all
 * cases with only its selection replaced.
 */
#include "view/context_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

const std::set<uint32_t> kOrdering = {ID_ARRANGE_BRINGTOFRONT, ID_ARRANGE_SENDTOBACK, ID_ARRANGE_BRINGFORWARD,
                                      ID_ARRANGE_SENDBACKWARD};
// The commands greyed when the selection menu opens on a single object; the other menu's cases
// leave them out.
const std::set<uint32_t> kMultiple = {
    ID_ARRANGE_ALIGNOBJECT_LEFT, ID_ARRANGE_ALIGNOBJECT_CENTER, ID_ARRANGE_ALIGNOBJECT_RIGHT,
    ID_ARRANGE_ALIGNOBJECT_TOP,  ID_ARRANGE_ALIGNOBJECT_MIDDLE, ID_ARRANGE_ALIGNOBJECT_BOTTOM,
    ID_ARRANGE_SPACE_HORIZONTAL, ID_ARRANGE_SPACE_VERTICAL,     ID_ARRANGE_SAMESIZE_WIDTH,
    ID_ARRANGE_SAMESIZE_HEIGHT,  ID_ARRANGE_SAMESIZE_BOTH};

// Overlapping parts collapse, so expected sets can be combined without care for repeats.
std::set<uint32_t> Union(std::initializer_list<std::set<uint32_t>> parts) {
  std::set<uint32_t> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

TEST(ContextMenu, MenuAndGreying) {
  struct Case {
    std::string name;
    std::vector<int32_t> selection;
    int32_t hit;
    bool clipboard;
    uint32_t menu;
    std::set<uint32_t> greyed;
  };
  const std::set<uint32_t> nothingHit = Union({{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE, ID_EDIT_PROPERTIES},
                                               kOrdering,
                                               {ID_ARRANGE_GROUP, ID_ARRANGE_UNGROUP}});
  // The last case hits an object while nothing is selected: the menu follows the selection, yet
  // cut, copy, delete and properties stay enabled because only a miss greys them.
  const std::vector<Case> cases = {
      {"nothing hit, clipboard full", {}, -1, true, IDR_POPUP_NOSELECTION, nothingHit},
      {"nothing hit, clipboard empty", {}, -1, false, IDR_POPUP_NOSELECTION, Union({nothingHit, {ID_POPUP_PASTE}})},
      {"one rectangle", {0}, 0, true, IDR_POPUP_SELECTION, Union({{ID_ARRANGE_GROUP, ID_ARRANGE_UNGROUP}, kMultiple})},
      {"one group", {2}, 2, true, IDR_POPUP_SELECTION, Union({{ID_ARRANGE_GROUP}, kMultiple})},
      {"two objects", {0, 1}, 1, true, IDR_POPUP_SELECTION, Union({kOrdering, {ID_ARRANGE_UNGROUP}})},
      {"two objects, clipboard empty",
       {0, 1},
       0,
       false,
       IDR_POPUP_SELECTION,
       Union({kOrdering, {ID_ARRANGE_UNGROUP, ID_POPUP_PASTE}})},
      {"hit with an empty selection",
       {},
       0,
       true,
       IDR_POPUP_NOSELECTION,
       Union({kOrdering, {ID_ARRANGE_GROUP, ID_ARRANGE_UNGROUP}})},
  };
  LabelState label;
  // The selections above index this order: 0 rectangle, 1 ellipse, 2 group. Only selecting 2 alone
  // leaves ungroup enabled.
  for (int32_t kind : {kindRectangle, kindEllipse, kindGroup}) {
    label.objects.push_back(std::make_unique<CLabelObject>());
    label.objects.back()->kind = kind;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.selection = c.selection;
    const ContextMenuChoice choice = ChooseContextMenu(label, c.hit, c.clipboard);
    EXPECT_EQ(choice.menuId, c.menu);
    // Comparing as sets ignores the order of the greyed ids.
    EXPECT_EQ(std::set<uint32_t>(choice.greyed.begin(), choice.greyed.end()), c.greyed);
    // A set drops repeats, so equal sizes prove that no id was listed twice, which the comparison
    // above can't notice.
    EXPECT_EQ(std::set<uint32_t>(choice.greyed.begin(), choice.greyed.end()).size(), choice.greyed.size());
  }
}

}  // namespace
}  // namespace zt
