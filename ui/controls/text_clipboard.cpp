/*
 * Puts program text on the desktop clipboard and registers one lasting object for the job.
 */
#include "ui/controls/text_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "ui/core/text.h"

namespace zt {

bool WxTextClipboard::SetText(std::string_view text) {
  if (!wxTheClipboard->Open()) return false;
  // The clipboard takes ownership of the data object.
  const bool done = wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
  wxTheClipboard->Close();
  return done;
}

void InstallTextClipboard() {
  static WxTextClipboard clipboard;
  SetProgramClipboard(&clipboard);
}

}  // namespace zt
