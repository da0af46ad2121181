// The toolbox tree as the main frame reaches it through the program-wide singleton; the window that shows the
// tree implements it.
#pragma once

namespace zt {

class CLabelView;

class CToolboxView {
 public:
  virtual ~CToolboxView() = default;
  // Repaints the whole tree.
  virtual void Repaint() = 0;
  // Lists the database fields of that view's label; force 0 leaves the view already shown as it is.
  virtual void ShowDatabaseFields(CLabelView* view, int force) = 0;
};

}  // namespace zt
