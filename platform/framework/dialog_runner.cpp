#include "platform/framework/dialog_runner.h"

namespace zt {

CDialogRegistry& DialogRegistry() {
  static CDialogRegistry registry;
  return registry;
}

}  // namespace zt
