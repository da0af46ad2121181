/*
 * Builds a toolkit cursor from a PNG resource and its hot spot, registering the PNG reader on
 * first need.
 */
#include "ui/core/icon_cursor.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include "resources/cursor_images.h"

namespace zt {

bool LoadIconCursor(int cursorId, wxCursor& cursor) {
  const CursorImage icon = CursorImagePng(cursorId);
  if (icon.png.empty()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(icon.png.data(), icon.png.size());
  wxImage image(stream, wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return false;
  // The hot spot must be set before the cursor is made, which reads it from the image's options.
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, icon.hotX);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, icon.hotY);
  cursor = wxCursor(image);
  return cursor.IsOk();
}

}  // namespace zt
