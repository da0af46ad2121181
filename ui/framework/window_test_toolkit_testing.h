// For window tests: the toolkit started with settings and program data in a folder of the test's own, and its
// log sent to standard error, since a log message box would wait for nobody.
#pragma once

#include <wx/image.h>
#include <wx/log.h>

#include <memory>

#include "testsupport/temp_folder.h"
#include "ui/framework/window_runtime.h"

namespace zt::testing {

struct WindowTestToolkit {
  WindowTestToolkit()
      : config("XDG_CONFIG_HOME", (temp / "config").c_str()), home("ZENTAGRA_HOME", (temp / "home").c_str()) {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    logToStderr = std::make_unique<wxLogChain>(new wxLogStderr);
    logToStderr->PassMessages(false);
    wxInitAllImageHandlers();
  }

  TempFolder temp;
  ScopedEnv config, home;
  std::unique_ptr<CWxRuntime> runtime;
  std::unique_ptr<wxLogChain> logToStderr;
};

}  // namespace zt::testing
