/*
 * Picks the menu from the selection and the hit, then collects greyed commands through independent
 * rules that may overlap. It only reads the label; the caller applies the result.
 */
#include "view/context_menu.h"

#include <algorithm>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {

ContextMenuChoice ChooseContextMenu(const LabelState& label, int32_t hit, bool clipboardHasObjects) {
  ContextMenuChoice choice;
  const size_t selected = label.selection.size();
  choice.menuId = selected == 0 || hit == -1 ? IDR_POPUP_NOSELECTION : IDR_POPUP_SELECTION;
  std::vector<uint32_t>& greyed = choice.greyed;
  // Skips ids already listed, since a miss with nothing selected greys the ordering and grouping
  // commands by two rules.
  auto grey = [&](std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids)
      if (std::find(greyed.begin(), greyed.end(), id) == greyed.end()) greyed.push_back(id);
  };
  static constexpr std::initializer_list<uint32_t> kOrdering = {ID_ARRANGE_BRINGTOFRONT, ID_ARRANGE_SENDTOBACK,
                                                                ID_ARRANGE_BRINGFORWARD, ID_ARRANGE_SENDBACKWARD};
  if (hit == -1) {
    grey({ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE, ID_EDIT_PROPERTIES});
    grey(kOrdering);
    grey({ID_ARRANGE_GROUP, ID_ARRANGE_UNGROUP});
  }
  if (!clipboardHasObjects) grey({ID_POPUP_PASTE});
  if (selected != 1) grey(kOrdering);
  if (selected < 2) grey({ID_ARRANGE_GROUP});
  // The index and the pointer are checked before kind is read, so a stale selection entry or an
  // empty object slot counts as no group.
  const bool oneGroup = selected == 1 && label.selection[0] >= 0 &&
                        label.selection[0] < static_cast<int32_t>(label.objects.size()) &&
                        label.objects[label.selection[0]] && label.objects[label.selection[0]]->kind == kindGroup;
  if (!oneGroup) grey({ID_ARRANGE_UNGROUP});
  // These need two objects to work on. They are listed for the selection menu only, so a miss
  // never adds them.
  if (choice.menuId == IDR_POPUP_SELECTION && selected < 2)
    grey({ID_ARRANGE_ALIGNOBJECT_LEFT, ID_ARRANGE_ALIGNOBJECT_CENTER, ID_ARRANGE_ALIGNOBJECT_RIGHT,
          ID_ARRANGE_ALIGNOBJECT_TOP, ID_ARRANGE_ALIGNOBJECT_MIDDLE, ID_ARRANGE_ALIGNOBJECT_BOTTOM,
          ID_ARRANGE_SPACE_HORIZONTAL, ID_ARRANGE_SPACE_VERTICAL, ID_ARRANGE_SAMESIZE_WIDTH, ID_ARRANGE_SAMESIZE_HEIGHT,
          ID_ARRANGE_SAMESIZE_BOTH});
  return choice;
}

}  // namespace zt
