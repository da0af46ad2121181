// The designer: zentagra hands the process over to it when a display is named (app/main.cpp). With a display
// that cannot be opened it runs headless, as zentagra does.
#include <memory>

#include "app/label_app.h"
#include "platform/core/stop_signals.h"
#include "platform/framework/window_runtime.h"
#include "ui/framework/window_runtime.h"

CATCH_STOP_SIGNALS_FROM_THE_START

int main(int argc, char** argv) {
  zt::CLabelApp app;
  std::unique_ptr<zt::IWindowRuntime> runtime = zt::CWxRuntime::Open(argc, argv);
  if (!runtime) runtime = std::make_unique<zt::CHeadlessRuntime>();
  return app.Run(*runtime, argc, argv);
}
