// Turning an object a quarter at a time on its Rotation page, all the way round, brings it back to where it
// started, near any corner of the label: where a turn had to move it to keep it on the label, the next turn starts
// from where it would have been.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "pages/barcode/barcode_rotate_page.h"
#include "pages/object/rotation_page.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/file_bytes.h"
#include "testsupport/foreign_corpus.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

void Paint(testing::DesignViewFixture& f) {
  f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
}

// Properties on the object, its Rotation page set to the angle as the user types it, then OK. False when the
// page cannot turn the object (a symbol that only stands upright).
bool TurnTo(testing::DesignViewFixture& f, CLabelObject& o, int angle) {
  bool turnable = false;
  CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
    sheet.Open();
    bool found = false;
    for (int i = 0; i < sheet.Pages().Count() && !found; ++i) {
      CPropertyPage& page = sheet.Pages().Page(i);
      if (auto* rotation = dynamic_cast<CRotationPS*>(&page)) {
        EXPECT_TRUE(sheet.Pages().Activate(i));
        turnable = rotation->angle.enabled;
        rotation->angle.SetText(std::to_string(angle));
        rotation->OnAngleChanged();
        found = true;
      } else if (auto* barcode = dynamic_cast<CBarcodeRotatePS*>(&page)) {
        EXPECT_TRUE(sheet.Pages().Activate(i));
        turnable = barcode->angle.enabled;
        barcode->OnAngleChanged(std::to_string(angle));
        found = true;
      }
    }
    EXPECT_TRUE(found) << "no Rotation page";
    sheet.PressButton(turnable ? kSheetOk : kSheetCancel);
    return sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
  });
  f.view.ShowObjectProperties(&o);
  Paint(f);
  return turnable;
}

// Where the object lies on the label, whichever corner its box is stored from, and its angle.
using Box = std::array<int32_t, 5>;
Box BoxOf(const CLabelObject& o) {
  return {std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::max(o.left, o.left + o.width),
          std::max(o.top, o.top + o.height), o.rotation};
}

TEST(TurnRoundTrip, AQuarterTurnAtATimeAllTheWayRoundReturnsEveryKindToItsPlaceNearEachCorner) {
  FillSymbologyTable(ProgramSymbologyTable());
  InstallObjectSheets();
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  const std::string file = temp / "foreign.lbx";
  for (testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) {
    // Lines, RFID tags and MICR and CMC7 text have no Rotation page.
    const auto field = [&row](const char* name) { return std::get<int64_t>(row.object.GetField(name).Get()); };
    if (field("kind") == testing::foreignLine || field("kind") == testing::foreignRfid ||
        field("specialTextOption") != 0)
      continue;
    for (const char* corner : {"upper left", "upper right", "lower left", "lower right"}) {
      SCOPED_TRACE(row.name + ", " + corner);
      const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
      testing::WriteFileBytes(file, std::string(written.begin(), written.end()));
      testing::DesignViewFixture f;
      ASSERT_TRUE(f.doc.OnOpenDocument(file));
      f.view.OnInitialUpdate();
      Paint(f);
      CLabelObject& o = *f.view.State().objects.at(0);
      // Flush with the corner but for a tenth of an inch: a quarter turn of a long box reaches past the label.
      const int32_t W = f.view.State().pageSize.x, H = -f.view.State().pageSize.y;
      const int32_t x0 = std::min(o.left, o.left + o.width), x1 = std::max(o.left, o.left + o.width);
      const int32_t y0 = std::min(o.top, o.top + o.height), y1 = std::max(o.top, o.top + o.height);
      const std::string where = corner;
      const int32_t dx = where.find("left") != std::string::npos ? 144 - x0 : W - 144 - x1;
      const int32_t dy = where.find("upper") != std::string::npos ? -144 - y1 : -H + 144 - y0;
      o.left += dx, o.top += dy;
      Paint(f);
      const Box start = BoxOf(o);
      auto roundTrip = [&](std::string& moves) {
        for (const int quarter : {1, 2, 3, 4}) {
          if (!TurnTo(f, o, (start[4] + 90 * quarter) % 360)) return false;
          const Box now = BoxOf(o);
          moves += " " + std::to_string(now[4]) + ": " + std::to_string(now[0]) + "," + std::to_string(now[1]) +
                   " to " + std::to_string(now[2]) + "," + std::to_string(now[3]);
        }
        return true;
      };
      std::string moves;
      // A symbol only ever upright has no turn to make.
      if (!roundTrip(moves)) continue;
      const Box once = BoxOf(o);
      if (o.kind != kindBarcode) {
        EXPECT_EQ(once, start) << "turns:" << moves;
        continue;
      }
      // A symbol's drawing fits its box to its bars, which another program's box need not be: it comes back about
      // the same middle, and stays put from then on.
      EXPECT_EQ(once[0] + once[2], start[0] + start[2]) << "turns:" << moves;
      EXPECT_EQ(once[1] + once[3], start[1] + start[3]) << "turns:" << moves;
      ASSERT_TRUE(roundTrip(moves));
      EXPECT_EQ(BoxOf(o), once) << "turns:" << moves;
    }
  }
}

}  // namespace
}  // namespace zt
