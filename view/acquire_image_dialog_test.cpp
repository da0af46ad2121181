/*
 * Drives the picture dialog by calling its command and mouse handlers directly, with no scanner
 * library present. Each test builds a Dialog around a bitmap, lets PlanPaint lay out the picture,
 * sends presses, moves and releases in client pixels, then checks rectangles or resulting pixels.
 * Tests that use the crop handles call OnCropTool and then PlanPaint before the first press. File
 * choices come from scoped dialog runners, and two tests use outside programs as the reference,
 * skipping when those are missing.
 */
#include "view/acquire_image_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/temp_folder.h"
#include "view/image_open_dialog.h"

namespace zt {
namespace {

// A dialog with no scanning library, so tests run the same everywhere.
struct Dialog : CAcquireImageDlg {
  // The library name has to be set before OnInitDialog, so that the load fails in the same way on
  // every machine. The scoped recorder ends with this constructor: messages holds only what
  // start-up reported, and a test that expects later messages installs its own recorder.
  explicit Dialog(const Bitmap* picture, RectL frame = {10, 20, 272, 282}) {
    SetLibraryName("libsane-absent-for-tests.so.1");
    SetImage(picture);
    SetFrame(frame);
    ScopedUserMessages quiet(messages);
    OnInitDialog();
    PlanPaint();
  }
  CRecordingMessages messages;
};

// Distinct opaque colours, value 40 * x + y in red and 10 * y in green.
Bitmap Fixture(int w, int h) {
  // Red is reduced modulo 256, so from x = 7 it wraps: 280 becomes 24. Pixel (6, 4) of a 7 x 5
  // fixture has red 244 and green 40.
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, Color(uint8_t(40 * x + y), uint8_t(10 * y), 200));
  return b;
}

TEST(AcquireImageDialog, FitsWideAndTallPictures) {
  // The frame is 262 x 262. The longer side fills it and the other is scaled with truncation: for
  // 300 x 299, 262 * 299 / 300 = 261.1 gives 261. Smaller pictures are enlarged, as 20 x 20 shows.
  struct Case {
    int w, h;
    RectL display;
  } cases[] = {
      {200, 100, {10, 20, 272, 20 + 131}},  // full width, height 262 * 100 / 200
      {100, 200, {10, 20, 10 + 131, 282}},  // full height
      {300, 299, {10, 20, 10 + 262, 20 + 261}},
      {20, 20, {10, 20, 272, 282}},
  };
  for (const Case& c : cases) {
    const Bitmap picture(c.w, c.h);
    Dialog d(&picture);
    EXPECT_EQ(d.DisplayRect(), c.display) << c.w << "x" << c.h;
    const auto plan = d.PlanPaint();
    // The paint plan is relative to the display's top left corner, so its right and bottom equal
    // the display's width and height.
    EXPECT_EQ(plan.imageArea.right, c.display.Width());
    EXPECT_EQ(plan.imageArea.bottom, c.display.Height());
  }
  Dialog empty(nullptr);
  EXPECT_FALSE(empty.PlanPaint().drawImage);
}

TEST(AcquireImageDialog, CropToolCoversTheDisplayedPictureAndLastHandleWins) {
  const Bitmap picture(200, 100);
  Dialog d(&picture);
  d.OnCropTool();
  const auto plan = d.PlanPaint();
  ASSERT_TRUE(plan.drawCrop);
  EXPECT_EQ(d.CropRect(), d.DisplayRect());
  EXPECT_EQ(d.CropBounds(), d.DisplayRect());
  // Handles at the side midpoints, 10 pixels square.
  EXPECT_FLOAT_EQ(plan.handles[0].X + 10, (262) / 2.0f - 5 + 10);
  // Centred on the picture's left edge, which is 0 in plan coordinates; the same handle starts at
  // client x = 10 - 5 = 5.
  EXPECT_FLOAT_EQ(plan.handles[3].X, -5);
  // Handles are numbered 0 top, 1 right, 2 bottom, 3 left, and -1 is a miss, even inside the crop
  // rectangle. A handle's far edge is exclusive: the top one spans y 15 to 24, so 25 misses.
  struct Hit {
    int32_t x, y, handle;
  } hits[] = {{141, 15, 0}, {141, 24, 0}, {141, 25, -1}, {267, 80, 1}, {141, 146, 2}, {5, 80, 3}, {100, 80, -1}};
  for (const Hit& h : hits) EXPECT_EQ(d.HitTestHandle(h.x, h.y), h.handle) << h.x << "," << h.y;

  // A crop rectangle so small that its handles overlap: the last one tested wins.
  Dialog tiny(&picture);
  tiny.OnCropTool();
  tiny.PlanPaint();
  // The dragged edge jumps to the pointer and keeps no grab offset: pressed at 270 and released at
  // 14, the right side becomes 14, not 16.
  tiny.OnLButtonDown(270, 80);  // right handle
  tiny.OnLButtonUp(14, 80);
  tiny.OnLButtonDown(12, 150);  // bottom handle
  tiny.OnLButtonUp(12, 24);
  EXPECT_EQ(tiny.CropRect(), (RectL{10, 20, 14, 24}));
  // The centre (12, 22) lies in all four squares. Only the top one reaches up to y = 15; left and
  // right start at 17 and bottom at 19, so (12, 16) is unambiguous.
  EXPECT_EQ(tiny.HitTestHandle(12, 22), 3) << "inside all four";
  EXPECT_EQ(tiny.HitTestHandle(12, 16), 0) << "top only";
}

TEST(AcquireImageDialog, DragsAreClampedAndSwappedOnRelease) {
  const Bitmap picture(200, 100);  // display {10, 20, 272, 151}
  Dialog d(&picture);
  d.OnCropTool();
  d.PlanPaint();
  // The left handle dragged beyond the right side and the bounds, then released.
  d.OnLButtonDown(10, 85);
  EXPECT_EQ(d.DragMode(), CAcquireImageDlg::dragLeft);
  EXPECT_EQ(d.OnMouseMove(500, 85), CAcquireImageDlg::dragLeft);
  EXPECT_EQ(d.CropRect().left, 272) << "stopped at the bound";
  d.OnMouseMove(200, 85);
  d.OnLButtonUp(200, 85);
  EXPECT_EQ(d.CropRect(), (RectL{200, 20, 272, 151}));
  d.OnLButtonDown(236, 151);  // bottom handle up past the top
  d.OnLButtonUp(236, 0);
  EXPECT_EQ(d.CropRect(), (RectL{200, 20, 272, 20})) << "clamped at the top bound";
  // The crop has zero height here, so the top and bottom handles share the centre (236, 20).
  d.OnLButtonDown(236, 20);  // the bottom handle is the last one hit at this point
  d.OnLButtonUp(236, 60);
  EXPECT_EQ(d.CropRect(), (RectL{200, 20, 272, 60}));
  EXPECT_EQ(d.DragMode(), CAcquireImageDlg::dragNone);

  // Moving: stops at the right bound with its width; the grab point follows from there.
  d.OnLButtonDown(230, 40);
  EXPECT_EQ(d.DragMode(), CAcquireImageDlg::dragMove);
  d.OnMouseMove(260, 40);
  EXPECT_EQ(d.CropRect(), (RectL{200, 20, 272, 60}));
  // Movement counts from the last pointer position, even when the rectangle was held back there:
  // 100 - 260 = -160 takes left from 200 to 40. Down by 100 would put the bottom at 160, so it
  // stops at 151 with the height of 40 kept.
  d.OnMouseMove(100, 140);
  EXPECT_EQ(d.CropRect(), (RectL{40, 111, 112, 151})) << "moved by the grab point, stopped at the bottom";
  // The release applies one last move: (-100, -140) from the previous point, stopped at the left
  // and top bounds.
  d.OnLButtonUp(0, 0);
  EXPECT_EQ(d.CropRect(), (RectL{10, 20, 82, 60}));
}

TEST(AcquireImageDialog, FullCropKeepsThePixelSizeAndEnablesRestore) {
  const Bitmap picture = Fixture(7, 5);
  Dialog d(&picture);
  EXPECT_FALSE(d.CanRestore());
  EXPECT_FALSE(d.CanCrop());
  d.OnCropTool();
  EXPECT_TRUE(d.CanCrop());
  d.PlanPaint();
  d.OnCrop();
  ASSERT_TRUE(d.GetImage());
  EXPECT_EQ(d.GetImage()->GetWidth(), 7);
  EXPECT_EQ(d.GetImage()->GetHeight(), 5);
  // The last column and row would be the first lost if mapping display pixels back to picture
  // pixels rounded short; 262 is no multiple of 7.
  EXPECT_EQ(d.GetImage()->GetPixel(6, 4).GetValue(), picture.GetPixel(6, 4).GetValue());
  EXPECT_TRUE(d.CanRestore());
  EXPECT_FALSE(d.CropToolOn()) << "crop resets the tool";
}

TEST(AcquireImageDialog, RotateTurnsTheCropToolOff) {
  const Bitmap picture = Fixture(4, 3);
  Dialog d(&picture);
  d.OnCropTool();
  d.OnRotate();
  EXPECT_FALSE(d.CropToolOn());
  EXPECT_FALSE(d.CanCrop());
  // A quarter turn swaps the sides, so the 4 x 3 picture is now 3 wide.
  EXPECT_EQ(d.GetImage()->GetWidth(), 3);
}

TEST(AcquireImageDialog, WithoutTheLibraryOneMessageAndTheRestWorks) {
  const Bitmap picture = Fixture(4, 3);
  Dialog d(&picture);
  EXPECT_EQ(d.messages.shown.size(), 1u);
  EXPECT_EQ(d.messages.shown[0].text, "Unable to load Twain Driver.");
  EXPECT_FALSE(d.CanSelectSource());
  EXPECT_FALSE(d.CanAcquire());
  EXPECT_EQ(d.SourceName(), "None Detected");
  d.OnFlipHorizontal();
  EXPECT_EQ(d.GetImage()->GetPixel(0, 0).GetValue(), picture.GetPixel(3, 0).GetValue());
}

// Returns the command's standard output, or an empty string when it can't be started. The exit
// status is dropped, so callers have to check the output or the file it should have written.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  // Sizes are compared first, so that the loops read both bitmaps within their bounds.
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (a.GetPixel(x, y).GetValue() != b.GetPixel(x, y).GetValue()) return false;
  return true;
}

TEST(AcquireImageDialog, TurnsFlipsAndCropsAsImageMagick) {
  if (system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick missing";
  testing::TempFolder folder;
  const std::string in = folder / "in.png";
  ASSERT_TRUE(Fixture(5, 3).Save(in, "image/png"));
  // Read back from the file, so that the dialog and ImageMagick start from the same decoded
  // pixels.
  const Bitmap picture = *Bitmap::FromFile(in);
  struct Case {
    const char* name;
    std::function<void(Dialog&)> act;
    std::string magick;
  } cases[] = {
      {"rotate", [](Dialog& d) { d.OnRotate(); }, "-rotate 270"},
      {"flip horizontal", [](Dialog& d) { d.OnFlipHorizontal(); }, "-flop"},
      {"flip vertical", [](Dialog& d) { d.OnFlipVertical(); }, "-flip"},
      {"crop",
       [](Dialog& d) {
         // Ten display pixels per picture pixel: frame 50 wide, picture 5 x 3.
         d.OnCropTool();
         // The display is 50 x 30. Each drag shifts the midpoints of the neighbouring sides, so
         // the next press follows: with left at 10 the top handle is at x = 30, and with top at 10
         // the right one is at y = 20. The final {10, 10, 40, 30} is 3 x 2 pixels from (1, 1).
         d.PlanPaint();
         d.OnLButtonDown(0, 15);  // left handle
         d.OnLButtonUp(10, 15);
         d.OnLButtonDown(30, 0);  // top handle
         d.OnLButtonUp(30, 10);
         d.OnLButtonDown(50, 20);  // right handle
         d.OnLButtonUp(40, 20);
         d.OnCrop();
       },
       "-crop 3x2+1+1 +repage"},
  };
  for (const Case& c : cases) {
    Dialog d(&picture, RectL{0, 0, 50, 50});
    c.act(d);
    const std::string out = folder / (std::string(c.name) + ".png");
    RunCommand("convert '" + in + "' " + c.magick + " '" + out + "'");
    const auto expected = Bitmap::FromFile(out);
    ASSERT_TRUE(expected) << c.name;
    ASSERT_TRUE(d.GetImage());
    EXPECT_TRUE(SamePixels(*d.GetImage(), *expected)) << c.name;
  }
}

TEST(AcquireImageDialog, RestoreReturnsToTheStartAfterAnOpen) {
  testing::TempFolder folder;
  const std::string other = folder / "other.png";
  ASSERT_TRUE(Fixture(9, 2).Save(other, "image/png"));
  std::ofstream(folder / "broken.png") << "not a picture";
  const Bitmap picture = Fixture(4, 3);
  Dialog d(&picture);
  // Captured by reference, so assigning it again redirects the next OnOpen.
  std::string chosen = other;
  CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& dialog) {
    dialog.m_pathName = chosen;
    return true;
  });
  d.OnOpen();
  ASSERT_EQ(d.GetImage()->GetWidth(), 9);
  d.OnCropTool();
  d.PlanPaint();
  d.OnCrop();
  ASSERT_TRUE(d.CanRestore());
  d.OnRestore();
  // Restore goes back to the picture the dialog was given, 4 x 3, not to the opened 9 x 2 one.
  EXPECT_TRUE(SamePixels(*d.GetImage(), picture));
  EXPECT_FALSE(d.CanRestore());

  // An undecodable file keeps the picture, with one note.
  chosen = folder / "broken.png";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  d.OnOpen();
  EXPECT_TRUE(SamePixels(*d.GetImage(), picture));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Note");
}

TEST(AcquireImageDialog, SaveAsByExtensionInAnyCase) {
  if (system("command -v file >/dev/null 2>&1") != 0) GTEST_SKIP() << "file(1) missing";
  testing::TempFolder folder;
  const Bitmap picture = Fixture(4, 3);
  Dialog d(&picture);
  std::string path;
  CScopedDialogRunner<CImageSaveDlg> save([&](CImageSaveDlg& dialog) {
    dialog.m_pathName = path;
    return true;
  });
  struct Case {
    std::string name, type;
  } cases[] = {{"a.JPG", "JPEG"}, {"b.Png", "PNG"}, {"c.tiff", "TIFF"}, {"d.bmp", "bitmap"}, {"e.gif", "GIF"}};
  for (const Case& c : cases) {
    path = folder / c.name;
    d.OnSaveAs();
    // file(1) judges by content, so this proves that the encoder matched the extension and not
    // merely that a file was written.
    EXPECT_NE(RunCommand("file -b '" + path + "'").find(c.type), std::string::npos) << c.name;
  }
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  path = folder / "noextension";
  d.OnSaveAs();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Unable to save image. Unrecognized File Extension.");
  EXPECT_FALSE(std::ifstream(path).good());
  // Only the last extension counts, and a dot in a folder name is none.
  EXPECT_EQ(ImageMimeTypeOfName("x.jpeg.txt"), "");
  EXPECT_EQ(ImageMimeTypeOfName("dir.png/x"), "");
}

TEST(AcquireImageDialog, HugeCropMappingDoesNotOverflow) {
  // Products of client pixels and picture sizes beyond 32 bits.
  const Bitmap picture(30000, 2);
  Dialog d(&picture, RectL{0, 0, 1000000, 1000000});
  d.OnCropTool();
  d.PlanPaint();
  // The height is 1000000 * 2 / 30000 = 66.7, truncated to 66.
  EXPECT_EQ(d.DisplayRect(), (RectL{0, 0, 1000000, 66}));
  d.OnLButtonDown(1000000, 30);  // right handle to the middle
  // Mapping the new right side multiplies 500000 by 30000, which is 15000000000 and needs 64 bits;
  // divided by 1000000 it gives column 15000.
  d.OnLButtonUp(500000, 30);
  d.OnCrop();
  ASSERT_TRUE(d.GetImage());
  EXPECT_EQ(d.GetImage()->GetWidth(), 15000);
  EXPECT_EQ(d.GetImage()->GetHeight(), 2);
}

}  // namespace
}  // namespace zt
