// The Acquire Image dialog's logic: a working picture given before it runs and read after OK; scanning through
// its session, opening and saving files, a crop rectangle dragged by its handles, quarter turns and mirrors.
// Geometry is in the dialog's client pixels; the window gives the picture frame and forwards the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"
#include "view/twain_session.h"

namespace zt {

// The Save As file dialog of pictures; its window sets the chosen path.
struct CImageSaveDlg {
  static constexpr const char* kFilterPattern = "*.jpg;*.png;*.gif;*.bmp;*.tif;*.jpeg;*.tiff";
  std::string m_pathName;
  bool DoModal();
};

// "image/jpeg" and the like for a file name's extension in any case; empty when none fits.
std::string ImageMimeTypeOfName(const std::string& name);

class CAcquireImageDlg : public CTwainSession {
 public:
  // Drag modes; also the cursor of each: 0 top, 1 right, 2 bottom, 3 left, 4 move, 5 none.
  enum Drag : int32_t { dragTop = 0, dragRight = 1, dragBottom = 2, dragLeft = 3, dragMove = 4, dragNone = 5 };
  static constexpr int32_t kFrameMargin = 6;
  static constexpr const char* kNoSource = "None Detected";

  CAcquireImageDlg() = default;

  // The working picture := a copy of image; nothing changes for null.
  void SetImage(const Bitmap* image);
  // The working picture, or null; kept after the dialog closed.
  const Bitmap* GetImage() const { return m_image.get(); }
  void ReplaceImage(std::unique_ptr<Bitmap> image) { m_image = std::move(image); }

  // True for OK (through the dialog registry).
  bool DoModal();

  // The window calls these. SetFrame first: the picture frame's rectangle.
  void SetFrame(const RectL& frame) { m_frame = frame; }
  const RectL& Frame() const { return m_frame; }
  void OnInitDialog();
  void OnDestroy();

  // What a paint draws, in frame coordinates (frame's top-left at 0, 0). Computing it settles a pending crop
  // reset, so the window calls it once per paint.
  struct PaintPlan {
    bool drawImage = false;
    RectL imageArea;  // white, the picture stretched into it, outlined black
    bool drawCrop = false;
    RectL crop;
    std::array<RectF, 4> handles{};
  };
  PaintPlan PlanPaint();

  // Mouse in client pixels; the move answers the cursor to show (a Drag value; dragNone for the arrow).
  void OnLButtonDown(int32_t x, int32_t y);
  int32_t OnMouseMove(int32_t x, int32_t y);
  void OnLButtonUp(int32_t x, int32_t y);
  // The handle under the point (the last of 0 to 3 that holds it), else -1.
  int32_t HitTestHandle(int32_t x, int32_t y) const;

  void OnSelectSource();
  void OnAcquire();
  void OnOpen();
  void OnSaveAs();
  void OnCropTool();
  void OnCrop();
  void OnRestore();
  void OnRotate();
  void OnFlipHorizontal();
  void OnFlipVertical();

  // Command states.
  bool CanSelectSource() const { return IsSourceManagerOpen(); }
  bool CanAcquire() const { return IsLoaded() && IsSourceSelected(); }
  bool CanCrop() const { return m_cropTool; }
  bool CanRestore() const { return m_cropped; }
  bool CropToolOn() const { return m_cropTool; }
  const std::string& SourceName() const { return m_sourceName; }

  const RectL& CropRect() const { return m_crop; }
  const RectL& CropBounds() const { return m_bounds; }
  const RectL& DisplayRect() const { return m_display; }
  int32_t DragMode() const { return m_drag; }

  // Set when the window must repaint; it clears them.
  bool m_repaint = false;
  bool m_buttonsChanged = false;

  void OnImageReceived(const Bitmap& picture, const ScanImageInfo& info) override;

 private:
  void ResetCropState();
  void ApplyDrag(int32_t x, int32_t y);
  void ComputeHandles();
  void MetafileToBitmap();
  void Changed(bool buttons);

  std::unique_ptr<Bitmap> m_image;
  std::unique_ptr<Bitmap> m_start;
  bool m_cropTool = false;
  RectL m_crop;
  RectL m_display;
  bool m_cropReset = true;
  RectL m_bounds;
  std::array<RectF, 4> m_handles{};
  bool m_cropped = false;
  int32_t m_drag = dragNone;
  int32_t m_anchorX = 0, m_anchorY = 0;
  RectL m_frame;
  std::string m_sourceName = kNoSource;
};

}  // namespace zt
