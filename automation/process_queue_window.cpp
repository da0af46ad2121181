/*
 * Holds one factory for the whole process, built on first use, and makes windows with it, or
 * returns null while it is empty.
 */
#include "automation/process_queue_window.h"

#include <utility>

namespace zt {
namespace {

ProcessQueueWindowFactory& Factory() {
  static ProcessQueueWindowFactory factory;
  return factory;
}

}  // namespace

void SetProcessQueueWindowFactory(ProcessQueueWindowFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IProcessQueueWindow> CreateProcessQueueWindow(CProcessViewDlg& logic) {
  return Factory() ? Factory()(logic) : nullptr;
}

}  // namespace zt
