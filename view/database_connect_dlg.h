// "Database Connection Setup": the label's database links as a tree, Add through the database set-up wizard,
// Remove. Changes to the links stay whichever button closes it.
#pragma once

#include <cstdint>

#include "database/database_field_tree.h"

namespace zt {

class CLabelView;

// The dialog's tree as the logic fills it; the window's tree control and tests implement it. AddChild with a
// null parent adds a top-level item.
class IConnectionTree : public IFieldTreeBuilder {
 public:
  virtual void DeleteAllItems() = 0;
  virtual void Expand(Item item) = 0;
  virtual void EnsureVisible(Item item) = 0;
};

enum DatabaseConnectControl : int32_t {
  kIdcDcTree = 1217,
  kIdcDcAdd = 1089,
  kIdcDcRemove = 1090,
};

class CDatabaseConnectDlg {
 public:
  int32_t SetView(CLabelView* view) {
    m_view = view;
    return 0;
  }
  void SetTree(IConnectionTree* tree) { m_tree = tree; }

  // False once the tree is filled, so that no control takes the focus; true without a view.
  bool OnInitDialog();
  // The root "Database", below it each link with its tables and fields; expandLast shows the last link open.
  void FillTree(bool expandLast);
  void OnAdd();
  // Removes the link of the selected item when it is a connection item; the tree is filled again.
  void OnRemove(bool selected, int32_t itemData, bool connectionItem);
  // A click: on an item, Remove is enabled for a connection item only; beside all items nothing changes.
  void OnTreeClick(bool itemHit, bool connectionItem);
  bool RemoveEnabled() const { return m_removeEnabled; }
  IFieldTreeBuilder::Item Root() const { return m_root; }

  // Runs the dialog through its window (none: nothing happens).
  bool DoModal();

  CLabelView* m_view = nullptr;
  // 1 once a link was added or removed.
  int32_t m_modified = 0;

 private:
  IConnectionTree* m_tree = nullptr;
  IFieldTreeBuilder::Item m_root = nullptr;
  bool m_removeEnabled = false;
};

}  // namespace zt
