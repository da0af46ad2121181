// The Tool Box's window: a tree control showing the core tree (app/toolbox_tree.h) with its 16 x 16 images,
// the drag source of its items, and the "Database" popup.
#pragma once

#include <functional>

class wxImageList;
class wxWindow;

namespace zt {

class CMyTreeView;

// isFloating tells whether the Tool Box's pane floats: Alt then hands the focus to the main window first.
wxWindow* CreateToolboxWindow(wxWindow* parent, CMyTreeView& tree, std::function<bool()> isFloating);

// The width at which the Tool Box shows each of its items' names whole, every folder open, with room for a
// scroll bar.
int ToolboxWidthForNames(wxWindow* toolbox);

// The Tool Box's 16 x 16 images by index (groups and tables 1, fields 7), for every tree that shows its items.
wxImageList* CreateToolboxImageList();

}  // namespace zt
