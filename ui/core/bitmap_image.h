// A bitmap of the drawing layer as the toolkit's image, with its alpha.
#pragma once

#include <wx/image.h>

namespace zt {

class Bitmap;

wxImage ToWxImage(const Bitmap& bitmap);

}  // namespace zt
