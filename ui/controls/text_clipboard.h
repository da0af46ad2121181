// The desktop clipboard behind the core's TextClipboard.
#pragma once

#include "platform/controls/text_clipboard.h"

namespace zt {

class WxTextClipboard : public TextClipboard {
 public:
  bool SetText(std::string_view text) override;
};

// Makes the desktop clipboard the program's (once; later calls keep it).
void InstallTextClipboard();

}  // namespace zt
