#include "view/acquire_image_dialog.h"

#include "platform/framework/dialog_runner.h"

namespace zt {

void CAcquireImageDlg::SetImage(const Bitmap* image) {
  if (image) m_image = std::make_unique<Bitmap>(*image);
}

bool CAcquireImageDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
