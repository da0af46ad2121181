// Command routing by id. A command (from a menu item, a toolbar button, an accelerator or a test) is offered
// to a chain of targets; the first that handles the id runs it. Update-UI asks the same chain for the state
// of the control that sends the id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zt {

// The state that update-UI handlers give a command's control; the shell applies it to its menu item or button.
class CCmdUI {
 public:
  explicit CCmdUI(uint32_t id) : m_nID(id) {}

  void Enable(bool on = true) { m_bEnabled = on; }
  // 0 unchecked, 1 checked, 2 indeterminate.
  void SetCheck(int check = 1) { m_nCheck = check; }
  void SetText(std::string_view text) { m_strText = std::string(text); }

  uint32_t m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
  std::optional<std::string> m_strText;
  // Set: the routing only asks whether a target would run the command, and no update handler runs.
  bool m_bProbeHandler = false;
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // With ui null runs the command; otherwise fills its update-UI state. True when this target (or one that it
  // routes to) handles the id.
  virtual bool OnCmdMsg(uint32_t id, CCmdUI* ui);

 protected:
  // The target's own command map.
  void OnCommand(uint32_t id, std::function<void()> handler);
  void OnUpdateCommand(uint32_t id, std::function<void(CCmdUI&)> handler);
  // Only this target's own map, without routing further.
  bool DispatchOwnCommand(uint32_t id, CCmdUI* ui);

 private:
  struct Entry {
    std::function<void()> command;
    std::function<void(CCmdUI&)> update;
  };
  std::unordered_map<uint32_t, Entry> m_commandMap;
};

}  // namespace zt
