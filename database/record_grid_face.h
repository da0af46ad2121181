// The face of a record grid that shows international text.
#pragma once

#include <string>
#include <vector>

namespace zt {

// The first of "Arial Unicode MS", "MS Gothic" and "Lucida Sans Unicode" that the installed faces hold (exact
// names); "Arial Unicode MS" when none is, or when the list is empty.
std::string RecordGridFace(const std::vector<std::string>& installedFaces);

}  // namespace zt
