// The Tool Box's window: a tree control showing the core tree (app/toolbox_tree.h) with its 16 x 16 images,
// the drag source of its items, and the "Database" popup.
#pragma once

#include <functional>

class wxWindow;

namespace zt {

class CMyTreeView;

// isFloating tells whether the Tool Box's pane floats: Alt then hands the focus to the main window first.
wxWindow* CreateToolboxWindow(wxWindow* parent, CMyTreeView& tree, std::function<bool()> isFloating);

}  // namespace zt
