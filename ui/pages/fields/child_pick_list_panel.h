// The pick-list child over CChildPickList, laid over a placeholder of the text page. Items are typed in place
// into the list; finishing the placeholder row starts the next one.
#pragma once

#include <wx/font.h>

#include "ui/framework/resizable_child.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxStaticText;

namespace zt {

class CChildPickList;

class CChildPickListPanel : public CResizableDlgBase {
 public:
  explicit CChildPickListPanel(CChildPickList& logic) : m_logic(logic) {}

  // The widgets' state into the logic (before the page saves).
  void ToLogic();
  wxListCtrl* List() const { return m_list; }
  wxStaticText* SelectionLine() const { return m_selection; }
  wxButton* RemoveButton() const { return m_remove; }

 protected:
  void BuildControls() override;

 private:
  void ShowLogic();
  void SelectionMayHaveChanged();
  int SelectedRow() const;
  void EditRow(int row);

  CChildPickList& m_logic;
  wxFont m_font;
  bool m_showing = false;
  wxListCtrl* m_list = nullptr;
  wxButton* m_remove = nullptr;
  wxStaticText* m_selection = nullptr;
  wxChoice* m_behavior = nullptr;
};

}  // namespace zt
