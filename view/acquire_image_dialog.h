// The Acquire Image dialog's logic as its callers see it: a working picture given before it runs and read
// after OK. Scanning, cropping and turning are the dialog's own.
#pragma once

#include <memory>

#include "platform/graphics/bitmap.h"

namespace zt {

class CAcquireImageDlg {
 public:
  // The working picture := a copy of image; nothing changes for null.
  void SetImage(const Bitmap* image);
  // The working picture, or null; kept after the dialog closed.
  const Bitmap* GetImage() const { return m_image.get(); }
  // Where an acquisition, a file or an edit puts the new working picture.
  void ReplaceImage(std::unique_ptr<Bitmap> image) { m_image = std::move(image); }

  // True for OK (through the dialog registry).
  bool DoModal();

 private:
  std::unique_ptr<Bitmap> m_image;
};

}  // namespace zt
