// The system version that the program's version tests see: major version 6, so the branches for older
// systems are built but never taken.
#pragma once

namespace zt {

inline int GetWindowsMajorVersion() { return 6; }

}  // namespace zt
