/*
 * Holds the process's single PageEnvironment, created at the first call.
 */
#include "pages/sheet/page_environment.h"

namespace zt {

PageEnvironment& CurrentPageEnvironment() {
  static PageEnvironment environment;
  return environment;
}

}  // namespace zt
