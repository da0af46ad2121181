#include "platform/framework/cmd_target.h"

namespace zt {

bool CCmdTarget::OnCmdMsg(uint32_t id, CCmdUI* ui) { return DispatchOwnCommand(id, ui); }

void CCmdTarget::OnCommand(uint32_t id, std::function<void()> handler) {
  m_commandMap[id].command = std::move(handler);
}

void CCmdTarget::OnUpdateCommand(uint32_t id, std::function<void(CCmdUI&)> handler) {
  m_commandMap[id].update = std::move(handler);
}

bool CCmdTarget::DispatchOwnCommand(uint32_t id, CCmdUI* ui) {
  auto it = m_commandMap.find(id);
  if (it == m_commandMap.end()) return false;
  const Entry& entry = it->second;
  if (ui) {
    if (ui->m_bProbeHandler) return static_cast<bool>(entry.command);
    // A command with a handler and no update handler is simply enabled.
    if (entry.update) {
      entry.update(*ui);
      return true;
    }
    if (entry.command) {
      ui->Enable(true);
      return true;
    }
    return false;
  }
  if (!entry.command) return false;
  // Copy first: the handler may replace the map entry (or destroy this target).
  auto command = entry.command;
  command();
  return true;
}

}  // namespace zt
