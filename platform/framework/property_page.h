// One page of a property sheet without its window: what each control shows (text, list items, selection,
// check, visibility, enabled state, caption) and the page's handlers. The window (ui/pages/, same base name)
// mirrors that state and forwards the user's events to the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt {

struct PropertyControl {
  std::string text;
  std::vector<std::string> items;
  int32_t selection = -1;
  int32_t checked = 0;
  bool visible = true;
  bool enabled = true;
};

class CPropertyPage {
 public:
  // The caption keeps its "&": the sheet finds Alt+letter tabs by it.
  explicit CPropertyPage(std::string caption) : m_caption(std::move(caption)) {}
  virtual ~CPropertyPage() = default;
  CPropertyPage(const CPropertyPage&) = delete;
  CPropertyPage& operator=(const CPropertyPage&) = delete;

  const std::string& Caption() const { return m_caption; }

  // The control with that id, made on first use with the defaults above.
  PropertyControl& Ctl(int32_t id) { return m_controls[id]; }
  const PropertyControl& Ctl(int32_t id) const;
  const std::map<int32_t, PropertyControl>& Controls() const { return m_controls; }

  // The lifecycle that the page set drives.
  virtual bool OnInitDialog() { return true; }
  // False: the page cannot be shown now, and the sheet goes back to the page before.
  virtual bool OnSetActive() { return true; }
  // False keeps the page showing.
  virtual bool OnKillActive() { return true; }
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // A wizard's Finish on the page showing; false keeps the wizard open.
  virtual bool OnWizardFinish() { return true; }

  // The wizard's buttons while this page shows (kWizard* flags of property_sheet.h); a page that sets none in
  // its OnSetActive gets Back and Next or Finish by its position.
  void SetWizardButtons(int32_t flags) {
    m_wizardButtons = flags;
    NotifyChanged();
  }
  int32_t RequestedWizardButtons() const { return m_wizardButtons; }

  // Modified pages enable the sheet's Apply button.
  void SetModified(bool modified = true) { m_modified = modified; }
  bool IsModified() const { return m_modified; }
  bool IsInitialized() const { return m_initialized; }

  // The window mirrors the controls again whenever the page says so (after its handlers).
  void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }
  void NotifyChanged() const {
    if (m_listener) m_listener();
  }

 private:
  friend class CPropertyPageSet;
  std::string m_caption;
  std::map<int32_t, PropertyControl> m_controls;
  bool m_modified = false;
  bool m_initialized = false;
  int32_t m_wizardButtons = -1;
  std::function<void()> m_listener;
};

}  // namespace zt
