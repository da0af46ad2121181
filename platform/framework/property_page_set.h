// The pages of a sheet in tab order and the framework's rules for them: a page initialises on its first
// activation and activates at every showing; the page showing is killed before a switch, Apply or OK; Apply
// and OK run OnOK of every initialised page in order; Cancel runs OnCancel of the initialised pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/property_page.h"

namespace zt {

class CPropertyPageSet {
 public:
  void Add(std::unique_ptr<CPropertyPage> page) { m_pages.push_back(std::move(page)); }
  int Count() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage& Page(int index) const { return *m_pages.at(index); }
  int ActiveIndex() const { return m_active; }
  CPropertyPage* Active() const { return m_active < 0 ? nullptr : m_pages[m_active].get(); }
  std::vector<std::string> Captions() const;

  // Shows page index: the showing page is killed first (false when it refuses, and it stays). A page whose
  // OnSetActive answers false is not shown: the page before it shows again, and the answer is false.
  bool Activate(int index);
  // Kills the showing page, then writes every initialised page; false when the page refused to go.
  bool Apply();
  void Cancel();
  bool AnyModified() const;

 private:
  std::vector<std::unique_ptr<CPropertyPage>> m_pages;
  int m_active = -1;
};

}  // namespace zt
