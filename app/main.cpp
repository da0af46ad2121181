// Zentagra as a user starts it. Printing from the command line and integration mode need no display and run
// here, without the window toolkit, whose loading is most of what such a start costs; with a display named, the
// designer (ui/main.cpp) takes this process over.
#include "app/designer_handover.h"
#include "app/label_app.h"
#include "platform/framework/window_runtime.h"

int main(int argc, char** argv) {
  if (zt::DisplayNamed()) return zt::HandOverToDesigner(argv);
  zt::CLabelApp app;
  zt::CHeadlessRuntime runtime;
  return app.Run(runtime, argc, argv);
}
