// Zentagra as a user starts it. A print from the command line, -help and integration mode need no window and run
// here, without the window toolkit, whose loading is most of what such a start costs, whatever display is named;
// with a display named, the designer (ui/main.cpp) takes this process over for what needs a window.
#include "app/designer_handover.h"
#include "app/label_app.h"
#include "platform/core/stop_signals.h"
#include "platform/framework/window_runtime.h"

CATCH_STOP_SIGNALS_FROM_THE_START

int main(int argc, char** argv) {
  if (zt::DisplayNamed() && zt::StartNeedsTheDesigner(argc, argv)) return zt::HandOverToDesigner(argv);
  zt::CLabelApp app;
  zt::CHeadlessRuntime runtime;
  return app.Run(runtime, argc, argv);
}
