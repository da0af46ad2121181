/*
 * Holds the process's one dialog registry, built on first use, and its stop check.
 */
#include "platform/framework/dialog_runner.h"

#include "platform/core/stop_signals.h"

namespace zt {

bool CDialogRegistry::IsStopping() const { return StopAsked(); }

CDialogRegistry& DialogRegistry() {
  static CDialogRegistry registry;
  return registry;
}

}  // namespace zt
