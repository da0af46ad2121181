/*
 * Searches in a fixed order of preference, not in the order of the installed list: {"Lucida Sans
 * Unicode", "MS Gothic"} gives "MS Gothic".
 */
#include "database/record_grid_face.h"

#include <algorithm>

namespace zt {

std::string RecordGridFace(const std::vector<std::string>& installedFaces) {
  for (const char* face : {"Arial Unicode MS", "MS Gothic", "Lucida Sans Unicode"})
    if (std::find(installedFaces.begin(), installedFaces.end(), face) != installedFaces.end()) return face;
  return "Arial Unicode MS";
}

}  // namespace zt
