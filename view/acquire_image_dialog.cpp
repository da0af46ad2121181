/*
 * Keeps a working picture that is scanned, opened, cropped, turned or mirrored, and translates
 * between it and the window. PlanPaint fits the picture into the frame and records the displayed
 * area; the mouse handlers move the crop rectangle inside that area, and OnCrop scales it back to
 * picture pixels. A crop reset is only marked by the commands and takes effect in the next
 * PlanPaint with the crop tool on, so painting has to come before dragging or cropping.
 */
#include "view/acquire_image_dialog.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/regular_file.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "view/image_open_dialog.h"

namespace zt {

namespace {

constexpr uint64_t kMaxPictureFileBytes = uint64_t(512) << 20;

// Dragging an edge past its opposite turns the rectangle inside out; left 80 and right 30 become
// 30 and 80.
RectL Normalized(RectL r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

bool CImageSaveDlg::DoModal() { return RunDialog(*this); }

std::string ImageMimeTypeOfName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  // A dot before the last slash belongs to a folder: "a.b/photo" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = name.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "tif" || ext == "tiff") return "image/tiff";
  if (ext == "png") return "image/png";
  if (ext == "gif") return "image/gif";
  if (ext == "bmp") return "image/bmp";
  return {};
}

void CAcquireImageDlg::SetImage(const Bitmap* image) {
  if (image) m_image = std::make_unique<Bitmap>(*image);
}

bool CAcquireImageDlg::DoModal() { return RunDialog(*this); }

void CAcquireImageDlg::Changed(bool buttons) {
  m_repaint = true;
  if (buttons) m_buttonsChanged = true;
}

void CAcquireImageDlg::OnInitDialog() {
  if (!Init()) ShowUserMessage("Unable to load Twain Driver.", "Acquire Image", MB_OK);
  if (GetDefaultSource()) m_sourceName = SourceProductName();
  MetafileToBitmap();
  ResetCropState();
  // Copied after the metafile conversion, so OnRestore brings back the converted picture. Without
  // a picture m_start stays null and OnRestore does nothing.
  if (m_image) m_start = std::make_unique<Bitmap>(*m_image);
}

void CAcquireImageDlg::OnDestroy() {
  CloseSourceManager();
  m_start.reset();
}

void CAcquireImageDlg::MetafileToBitmap() {
  if (!m_image || m_image->GetType() != ImageType::Metafile) return;
  std::vector<uint8_t> png;
  // If encoding or decoding fails, the metafile stays as the working picture.
  if (!m_image->Encode("image/png", png)) return;
  if (auto bitmap = Bitmap::FromMemory(png)) m_image = std::move(bitmap);
}

void CAcquireImageDlg::ResetCropState() {
  // The new rectangle cannot be set here, because the displayed area of a changed picture is known
  // only when PlanPaint has run.
  m_cropReset = true;
  m_cropTool = false;
  Changed(true);
}

CAcquireImageDlg::PaintPlan CAcquireImageDlg::PlanPaint() {
  PaintPlan plan;
  if (!m_image) return plan;
  const RectL& f = m_frame;
  const int64_t iW = m_image->GetWidth(), iH = m_image->GetHeight();
  if (iW < 1 || iH < 1) return plan;
  // The width at full frame height and the height at full frame width, in 64 bits so the products
  // cannot overflow. An 800 by 400 picture in a 400 by 300 frame gives sW 600, which does not fit,
  // so the else branch uses sH 200 and the picture fills 400 by 200.
  const int64_t sW = int64_t{f.Height()} * iW / iH;
  const int64_t sH = int64_t{f.Width()} * iH / iW;
  m_display = f;
  if (sW < f.Width()) {
    plan.imageArea = {0, 0, static_cast<int32_t>(sW), f.Height()};
    m_display.right = f.left + static_cast<int32_t>(sW);
  } else {
    plan.imageArea = {0, 0, f.Width(), static_cast<int32_t>(sH)};
    m_display.bottom = f.top + static_cast<int32_t>(sH);
  }
  plan.drawImage = true;
  if (m_cropTool) {
    if (m_cropReset) {
      m_bounds = m_crop = Normalized(m_display);
      m_cropReset = false;
    }
    const RectL c = Normalized(m_crop);
    plan.drawCrop = true;
    // The crop is kept in client pixels while the plan is relative to the frame, so the frame's
    // corner is subtracted here and from the handles below.
    plan.crop = {c.left - f.left, c.top - f.top, c.right - f.left, c.bottom - f.top};
    ComputeHandles();
    for (int i = 0; i < 4; ++i) {
      plan.handles[i] = m_handles[i];
      plan.handles[i].X -= static_cast<float>(f.left);
      plan.handles[i].Y -= static_cast<float>(f.top);
    }
  }
  return plan;
}

void CAcquireImageDlg::ComputeHandles() {
  const float l = static_cast<float>(m_crop.left), t = static_cast<float>(m_crop.top);
  const float r = static_cast<float>(m_crop.right), b = static_cast<float>(m_crop.bottom);
  // Squares of 10 pixels centred on the middle of each edge: a crop from x 100 to 200 puts this
  // one at x 145 to 155. The order top, right, bottom, left matches the Drag values, which lets
  // OnLButtonDown store a handle's index as the drag mode.
  m_handles[0] = {(l + r) / 2 - 5, t - 5, 10, 10};
  m_handles[1] = {r - 5, (t + b) / 2 - 5, 10, 10};
  m_handles[2] = {(l + r) / 2 - 5, b - 5, 10, 10};
  m_handles[3] = {l - 5, (t + b) / 2 - 5, 10, 10};
}

int32_t CAcquireImageDlg::HitTestHandle(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < 4; ++i) {
    const RectF& h = m_handles[i];
    const int32_t left = static_cast<int32_t>(h.X), top = static_cast<int32_t>(h.Y);
    const int32_t right = static_cast<int32_t>(h.X + h.Width), bottom = static_cast<int32_t>(h.Y + h.Height);
    if (left <= x && x < right && top <= y && y < bottom) hit = i;
  }
  return hit;
}

static bool Inside(const RectL& r, int32_t x, int32_t y) {
  const RectL n = Normalized(r);
  return n.left <= x && x < n.right && n.top <= y && y < n.bottom;
}

void CAcquireImageDlg::OnLButtonDown(int32_t x, int32_t y) {
  if (!m_cropTool) return;
  // The bounds are empty until a paint with the crop tool on has set them, and then there is
  // nothing to drag.
  if (m_bounds.Width() == 0 || m_bounds.Height() == 0) return;
  m_drag = dragNone;
  const int32_t handle = HitTestHandle(x, y);
  if (handle >= 0) {
    m_drag = handle;
  } else if (Inside(m_crop, x, y)) {
    m_drag = dragMove;
    // Remembers where inside the rectangle it was grabbed, so it does not jump to the pointer on
    // the first move.
    m_anchorX = x - m_crop.left;
    m_anchorY = y - m_crop.top;
  }
}

void CAcquireImageDlg::ApplyDrag(int32_t x, int32_t y) {
  const RectL& b = m_bounds;
  switch (m_drag) {
    case dragTop:
      // The inner max keeps the upper limit from falling below the lower one, which std::clamp
      // requires. An edge may cross its opposite here; OnLButtonUp puts them back in order.
      m_crop.top = std::clamp(y, b.top, std::max(b.top, b.bottom));
      break;
    case dragBottom:
      m_crop.bottom = std::clamp(y, b.top, std::max(b.top, b.bottom));
      break;
    case dragLeft:
      m_crop.left = std::clamp(x, b.left, std::max(b.left, b.right));
      break;
    case dragRight:
      m_crop.right = std::clamp(x, b.left, std::max(b.left, b.right));
      break;
    case dragMove: {
      RectL c = m_crop;
      const int32_t w = c.Width(), h = c.Height();
      c.left = x - m_anchorX;
      c.top = y - m_anchorY;
      c.right = c.left + w;
      c.bottom = c.top + h;
      auto shift = [&c](int32_t dx, int32_t dy) {
        c.left += dx;
        c.right += dx;
        c.top += dy;
        c.bottom += dy;
      };
      // Pushes the rectangle back inside without changing its size: with bounds from 0 to 400, a
      // crop moved to 350 to 450 is shifted by -50 to 300 to 400.
      if (c.right > b.right) shift(b.right - c.right, 0);
      if (c.left < b.left) shift(b.left - c.left, 0);
      if (c.top < b.top) shift(0, b.top - c.top);
      if (c.bottom > b.bottom) shift(0, b.bottom - c.bottom);
      m_crop = c;
      // Taken again after the shift, so the rectangle follows at once when the pointer turns back.
      // Grabbed 30 in, with the pointer at 380 and left held at 300, the anchor becomes 80; moving
      // to 370 then gives left 290.
      m_anchorX = x - c.left;
      m_anchorY = y - c.top;
      break;
    }
    default:
      break;
  }
}

int32_t CAcquireImageDlg::OnMouseMove(int32_t x, int32_t y) {
  if (!m_cropTool) return dragNone;
  ApplyDrag(x, y);
  if (m_drag != dragNone) {
    ComputeHandles();
    Changed(false);
    return m_drag;
  }
  Changed(false);
  const int32_t handle = HitTestHandle(x, y);
  if (handle >= 0) return handle;
  return Inside(m_crop, x, y) ? dragMove : dragNone;
}

void CAcquireImageDlg::OnLButtonUp(int32_t x, int32_t y) {
  if (!m_cropTool) return;
  ApplyDrag(x, y);
  m_drag = dragNone;
  m_crop = Normalized(m_crop);
  ComputeHandles();
  Changed(false);
}

void CAcquireImageDlg::OnSelectSource() {
  if (!CanSelectSource()) return;
  if (SelectSource()) m_sourceName = SourceProductName();
  Changed(true);
}

void CAcquireImageDlg::OnAcquire() {
  if (!CanAcquire()) return;
  Acquire(-1);
  Changed(true);
}

void CAcquireImageDlg::OnImageReceived(const Bitmap& picture, const ScanImageInfo&) {
  // Copied before CloseSource, so the working picture does not depend on the source that delivered
  // it.
  m_image = std::make_unique<Bitmap>(picture);
  CloseSource();
  Changed(true);
}

void CAcquireImageDlg::OnOpen() {
  CMyOpenDlg dialog(0);
  if (!dialog.DoModal()) return;
  // A file that cannot be read or decoded leaves the working picture as it was.
  std::vector<uint8_t> bytes;
  std::unique_ptr<Bitmap> picture;
  std::string why;
  if (ReadRegularFile(dialog.GetPathName(), kMaxPictureFileBytes, bytes) == RegularFileError::none)
    picture = Bitmap::FromMemory(bytes, &why);
  // Covers a failed read and a failed decode. After a failed read there is no reason in why, and
  // the message ends with the file name.
  if (!picture) {
    ShowUserMessage("Unable to load the image \"" + dialog.GetFileName() + "\"." + (why.empty() ? "" : " " + why),
                    "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_image = std::move(picture);
  MetafileToBitmap();
  ResetCropState();
}

void CAcquireImageDlg::OnSaveAs() {
  if (!m_image) return;
  CImageSaveDlg dialog;
  if (!dialog.DoModal()) return;
  const std::string mime = ImageMimeTypeOfName(dialog.m_pathName);
  if (mime.empty()) {
    ShowUserMessage("Unable to save image. Unrecognized File Extension.", "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_image->Save(dialog.m_pathName, mime);
}

void CAcquireImageDlg::OnCropTool() {
  m_cropTool = !m_cropTool;
  Changed(true);
}

void CAcquireImageDlg::OnCrop() {
  if (!m_cropTool || !m_image) return;
  const RectL c = Normalized(m_crop);
  const int64_t dW = m_display.Width(), dH = m_display.Height();
  // The displayed size is the divisor below; it is zero until a paint has set it.
  if (dW < 1 || dH < 1) return;
  const int64_t iW = m_image->GetWidth(), iH = m_image->GetHeight();
  // Scales display pixels to picture pixels, rounding towards zero. A picture 800 wide shown 400
  // wide doubles the values: a crop 100 wide starting 100 from the frame's left takes 200 pixels
  // from x 200.
  const int64_t w = int64_t{c.Width()} * iW / dW;
  const int64_t h = int64_t{c.Height()} * iH / dH;
  const int64_t sx = int64_t{c.left - m_frame.left} * iW / dW;
  const int64_t sy = int64_t{c.top - m_frame.top} * iH / dH;
  // A narrow crop of an enlarged picture can round to nothing: 3 display pixels of a picture 100
  // wide shown 400 wide give 0.
  if (w < 1 || h < 1 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide) return;
  auto cropped = m_image->Crop(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h));
  if (!cropped) return;
  m_image = std::move(cropped);
  ResetCropState();
  m_cropped = true;
  Changed(true);
}

void CAcquireImageDlg::OnRestore() {
  if (!m_cropped || !m_start) return;
  // A copy, so m_start remains for a later crop and restore.
  m_image = std::make_unique<Bitmap>(*m_start);
  m_cropped = false;
  Changed(true);
}

void CAcquireImageDlg::OnRotate() {
  if (!m_image) return;
  // 270 degrees clockwise is a quarter turn to the left. Width and height change places, so the
  // old crop rectangle no longer fits and is reset.
  m_image->RotateFlip(RotateFlipType::Rotate270FlipNone);
  ResetCropState();
}

void CAcquireImageDlg::OnFlipHorizontal() {
  if (!m_image) return;
  m_image->RotateFlip(RotateFlipType::RotateNoneFlipX);
  ResetCropState();
}

void CAcquireImageDlg::OnFlipVertical() {
  if (!m_image) return;
  m_image->RotateFlip(RotateFlipType::RotateNoneFlipY);
  ResetCropState();
}

}  // namespace zt
