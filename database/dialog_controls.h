// The state of a dialog's plain controls as its logic class keeps it; the window shows and reads it back.
#pragma once

#include <string>

namespace zt {

struct DlgControl {
  std::string text;
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

}  // namespace zt
