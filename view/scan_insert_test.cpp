// Insert > Image > From Scanner or Camera with the real dialog logic and SANE's test backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/framework/dialog_runner.h"
#include "platform/framework/main_loop.h"
#include "platform/framework/object_sheet.h"
#include "print/label_export.h"
#include "resources/command_ids.h"
#include "testsupport/machine_slowness.h"
#include "testsupport/private_sane.h"
#include "view/acquire_image_dialog.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Follows one scan from the dialog to an exported file: the picture is acquired, inserted through
// the menu command, checked for size, then exported and compared with the scan by colour. It is
// skipped where the scanner tools are not installed.
TEST(ScanInsert, TestBackendScanLandsAsAnImageObject) {
  if (!testing::PrivateSane::Installed()) GTEST_SKIP() << "SANE test backend or scanimage missing";
  testing::PrivateSane sane;
  testing::TempFolder folder;
  // Both folders point into the temporary one for the length of the test, so settings on the
  // machine do not take part.
  testing::ScopedEnv config("XDG_CONFIG_HOME", folder.path().c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", folder.path().c_str());
  testing::DesignViewFixture f;
  std::unique_ptr<Bitmap> scanned;
  // Stands in for the user while the command below runs the dialog; nothing in here happens before
  // that command is sent.
  CScopedDialogRunner<CAcquireImageDlg> scan([&](CAcquireImageDlg& d) {
    d.SetFrame({12, 40, 274, 302});
    d.OnInitDialog();
    EXPECT_EQ(d.SourceName(), "Noname frontend-tester");
    EXPECT_TRUE(d.CanAcquire());
    EXPECT_TRUE(d.OpenSource());
    EXPECT_TRUE(d.Device()->SetOption("mode", "Color"));
    EXPECT_TRUE(d.Device()->SetOption("test-picture", "Color pattern"));
    d.OnAcquire();
    const auto end = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(20));
    // A width other than 20 is taken as the sign that the scan has replaced the image held before
    // it. The loop pumps events so the acquisition can go on, and the deadline ends the wait if no
    // scan comes.
    while (d.GetImage()->GetWidth() == 20 && std::chrono::steady_clock::now() < end) {
      CMainLoop::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(d.IsSourceOpen());
    // A copy, since the pixels are compared long after the dialog has ended.
    scanned = std::make_unique<Bitmap>(*d.GetImage());
    d.OnDestroy();
    return true;
  });
  // Accepts the object's property sheet as it stands.
  CScopedDialogRunner<CObjectSheet> sheet([](CObjectSheet& s) { return s.Ok(); });
  ASSERT_TRUE(f.view.OnCmdMsg(ID_INSERT_IMAGE_FROM_SCANNER, nullptr));
  ASSERT_TRUE(scanned);
  ASSERT_GT(scanned->GetWidth(), 100);
  ASSERT_EQ(f.view.State().objects.size(), 1u);
  const CLabelObject& o = *f.view.State().objects[0];
  // An inch wide, its aspect kept (the normalisation may take a twip off).
  EXPECT_NEAR(o.width, 1440, 1);
  // Widened to 64 bits before multiplying by 1440, so the product cannot overflow 32 bits.
  EXPECT_NEAR(o.height, int64_t{scanned->GetHeight()} * 1440 / scanned->GetWidth(), 1);
  ASSERT_TRUE(o.image);
  EXPECT_EQ(o.image->Width(), scanned->GetWidth());

  // Exported at 300 dpi on a label of its own, the object is 300 pixels wide and shows the scanned pattern.
  LabelState label;
  label.stock.ShapeWidth = 3.0f, label.stock.ShapeHeight = 3.0f;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  label.objects.push_back(o.Clone());
  CLabelObject& placed = *label.objects[0];
  placed.left = 720;
  // The box runs from -720 - height up to -720, half an inch below the label's top edge, as left
  // is half an inch in from the side.
  placed.top = -720 - placed.height;
  ImageExport exp;
  const std::string base = folder / "scan";
  BeginImageExport(exp, base, exportPng, 300, 300, 1);
  // The step limit keeps an export that never finishes from hanging the test.
  for (int steps = 0; exp.inProgress && steps < 10; ++steps) ExportStep(exp, label, {});
  const auto image = Bitmap::FromFile(base + "_1.png");
  ASSERT_TRUE(image);
  // The drawn picture's box: everything that is not white.
  int left = image->GetWidth(), top = image->GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image->GetHeight(); ++y)
    for (int x = 0; x < image->GetWidth(); ++x)
      if (image->GetPixel(x, y).GetValue() != 0xFFFFFFFFu) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // The extents start inverted, with right at -1, so an export without any drawn pixel fails here
  // rather than giving a meaningless width.
  ASSERT_GE(right, left);
  EXPECT_NEAR(right - left + 1, 300, 2);
  // Where the scan is uniform around a point, the export shows the same colour there.
  int compared = 0, wrong = 0;
  // Export pixels per scan pixel: a scan 200 wide drawn 300 wide gives 1.5, and column 10 is then
  // looked up at int(10.5 * 1.5) = 15 from the left edge.
  const double scale = (right - left + 1) / double(scanned->GetWidth());
  // Leaving out the outermost pixels keeps the 3 x 3 neighbourhood inside the bitmap.
  for (int sy = 1; sy + 1 < scanned->GetHeight(); ++sy)
    for (int sx = 1; sx + 1 < scanned->GetWidth(); ++sx) {
      const uint32_t c = scanned->GetPixel(sx, sy).GetValue();
      bool uniform = true;
      for (int dy = -1; dy <= 1 && uniform; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (scanned->GetPixel(sx + dx, sy + dy).GetValue() != c) uniform = false;
      // Near an edge between colours, scaling may blend neighbours, so only points whose eight
      // neighbours match exactly are compared.
      if (!uniform) continue;
      const Color e = image->GetPixel(left + int((sx + 0.5) * scale), top + int((sy + 0.5) * scale));
      const Color s(c);
      ++compared;
      // A difference of up to 8 in each channel is tolerated.
      if (std::abs(e.GetR() - s.GetR()) > 8 || std::abs(e.GetG() - s.GetG()) > 8 || std::abs(e.GetB() - s.GetB()) > 8)
        ++wrong;
    }
  // Without this the colour check would pass even if no uniform point had been found.
  EXPECT_GT(compared, 20);
  EXPECT_EQ(wrong, 0);
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
