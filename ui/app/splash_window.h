// The start-up splash: a bitmap in a borderless window on top of the others, centred on the screen, without a
// taskbar entry. Closing it is refused; the left button drags it. It runs on the main thread (the toolkit
// draws only there), so it is painted before it is handed back.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/window_runtime.h"

class wxFrame;

namespace zt {

// A bitmap that cannot be read gives a window that never shows, as a window of no size would.
std::unique_ptr<ISplashWindow> CreateWxSplashWindow(const std::string& bitmapFile);

// The toolkit window of a splash from CreateWxSplashWindow (for tests); null once it is gone.
wxFrame* SplashFrameOf(ISplashWindow& splash);

}  // namespace zt
