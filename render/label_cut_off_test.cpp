// A symbol larger than its label would print cut off at the label's edge: the label is refused with one line,
// whatever makes it large (wide bars, tall rows); one inside its label prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "render/label_refusal.h"

namespace zt {
namespace {

struct Case {
  const char* what;
  int32_t symbology;
  const char* data;
  double moduleInches;
  int32_t rowHeight;  // PDF417: rows this many modules high
  const char* refusal;  // how the line begins; empty: it prints
};

TEST(LabelCutOff, ASymbolTheLabelsEdgesWouldCutIsRefused) {
  const Case cases[] = {
      {"Code 128 at 0.01 in bars", kSymCode128, "ZT-2026/Lot 00417abc", 0.01, 0, ""},
      {"Code 128 at 0.04 in bars", kSymCode128, "ZT-2026/Lot 00417abc", 0.04, 0,
       "Label 1, the Code 128 barcode 0.10 in from the left and 0.10 in from the top: the barcode would be cut off at "
       "the label's right edge: "},
      {"PDF417 in rows three modules high", kSymPDF417, "Serial 00417, best before 2027-01-31", 0.01, 3, ""},
      {"PDF417 in rows fifteen modules high", kSymPDF417, "Serial 00417, best before 2027-01-31", 0.01, 15,
       "Label 1, the PDF417 barcode 0.10 in from the left and 0.10 in from the top: the barcode would be cut off at "
       "the label's top edge: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelState label;
    label.stock.PaperOrientation = 'P';
    label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindBarcode;
    o->symbology = static_cast<uint32_t>(c.symbology);
    o->data = c.data;
    o->autoSize = 0;
    o->hrShowText = 0;
    o->moduleWidth = o->moduleWidthShown = c.moduleInches;
    o->dataColumns = 3;
    o->rowHeight = c.rowHeight;
    o->left = 144, o->top = -144, o->width = 5000, o->height = -1000;
    label.objects.push_back(std::move(o));
    const std::optional<std::string> why = LabelRefusal(label, 1, 1, 300);
    EXPECT_EQ(why.has_value(), *c.refusal != 0) << (why ? *why : std::string("it prints"));
    if (why) {
      // The object, the edge, and how much of what would not print.
      EXPECT_EQ(why->rfind(c.refusal, 0), 0u) << *why;
      const std::string cut = c.symbology == kSymPDF417 ? " of its symbol would not print" : " of its bars would not print";
      EXPECT_NE(why->find(cut), std::string::npos) << *why;
      EXPECT_EQ(why->find('\n'), std::string::npos);
    }
  }
}

std::unique_ptr<CLabelObject> Code128(double moduleInches, const char* data = "ZT-2026/Lot 00417abc") {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = kSymCode128;
  o->data = data;
  o->autoSize = 0;
  o->hrShowText = 0;
  o->moduleWidth = o->moduleWidthShown = moduleInches;
  o->left = 144, o->top = -144, o->width = 5000, o->height = -1000;
  return o;
}

// A refused barcode is placed in its line as the rulers and the Dimension page place it: its box's top-left
// corner, signed, whichever way the box is stored.
TEST(LabelCutOff, ARefusalPlacesTheBarcodeAsTheRulersShowIt) {
  struct Place {
    const char* what;
    int32_t left, top, height;
    const char* where;
  };
  const Place places[] = {
      {"left of the label", -216, -144, -1000, "-0.15 in from the left and 0.10 in from the top"},
      {"above the label", 144, 216, -1000, "0.10 in from the left and -0.15 in from the top"},
      {"its box stored upwards, past the bottom", 144, -2500, 1000, "0.10 in from the left and 1.04 in from the top"},
      {"a little left of the label", -72, -144, -1000, "-0.0500 in from the left and 0.10 in from the top"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    LabelState label;
    label.stock.PaperOrientation = 'P';
    label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
    auto o = Code128(0.01);
    o->left = p.left, o->top = p.top, o->height = p.height;
    label.objects.push_back(std::move(o));
    const std::optional<std::string> why = LabelRefusal(label, 1, 1, 300);
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(why->rfind(std::string("Label 1, the Code 128 barcode ") + p.where + ": ", 0), 0u) << *why;
  }
}

// The design screen judges each barcode as the print on its printer would, groups included, and keeps the print's
// own reason for the screen to show; a barcode sent to the printer's own barcode commands is refused at print for
// the same reason the screen crosses it out.
TEST(LabelCutOff, TheDesignScreenKeepsThePrintsReasonForEachBarcode) {
  struct Case {
    const char* what;
    double moduleInches;
    int32_t dpi;
    const char* reason;  // empty: it prints
  } cases[] = {
      {"bars of 0.001 in at 203 dpi", 0.001, 203, "narrower than one dot (0.0049 in) of a printer at 203 dpi"},
      {"bars of 0.04 in", 0.04, 203, "the barcode would be cut off at the label's right edge"},
      {"bars of 0.01 in at 203 dpi", 0.01, 203, ""},
      {"bars of 0.001 in with no printer judged", 0.001, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [grouped, resident] : {std::pair{false, false}, {true, false}, {false, true}}) {
      SCOPED_TRACE(grouped ? "in a group" : "alone");
      SCOPED_TRACE(resident ? "the printer's own barcode" : "drawn");
      LabelState label;
      label.stock.PaperOrientation = 'P';
      label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
      auto barcode = Code128(c.moduleInches);
      CLabelObject& judged = *barcode;
      judged.printRefusal = "an earlier judgement";
      if (resident) judged.nativeMode = 1;
      if (grouped) {
        auto group = std::make_unique<CLabelObject>();
        group->kind = kindGroup;
        group->children.push_back(std::move(barcode));
        label.objects.push_back(std::move(group));
      } else {
        label.objects.push_back(std::move(barcode));
      }
      JudgeBarcodesForScreen(label, -10000, c.dpi);
      const std::optional<std::string> printed = LabelRefusal(label, 1, 1, c.dpi, resident);
      if (!*c.reason) {
        EXPECT_EQ(judged.printRefusal, "");
        EXPECT_FALSE(printed.has_value()) << *printed;
        continue;
      }
      EXPECT_NE(judged.printRefusal.find(c.reason), std::string::npos) << judged.printRefusal;
      ASSERT_TRUE(printed.has_value());
      EXPECT_NE(printed->find(judged.printRefusal), std::string::npos) << *printed;
    }
  }
  // A phantom prints nothing: nothing of it is refused.
  LabelState label;
  label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
  label.objects.push_back(Code128(0.001));
  label.objects.back()->phantom = 1;
  JudgeBarcodesForScreen(label, -10000, 203);
  EXPECT_EQ(label.objects.back()->printRefusal, "");
}

// A text of every kind whose letters the label's edges would cut is refused with one line that names it and the
// edge, as a barcode is; the design screen keeps the same reason and crosses it out. One whose letters stay on the
// label prints, its box hanging over the edge or not.
TEST(LabelCutOff, ATextTheLabelsEdgesWouldCutIsRefused) {
  struct Case {
    const char* what;
    int32_t layout;  // 1 wrapped to its box, 2 circular
    int32_t rotation;
    int32_t left, top, width, height;
    const char* edge;  // empty: it prints
  } cases[] = {
      {"wrapped, inside", 1, 0, 144, -144, 3000, -1000, ""},
      {"wrapped, its empty box past the right edge", 1, 0, 144, -144, 9000, -1000, ""},
      {"wrapped, its letters past the right edge", 1, 0, 4900, -144, 3000, -1000, "right"},
      {"wrapped, its letters past the left edge", 1, 0, -700, -144, 3000, -1000, "left"},
      {"turned 90, inside", 1, 90, 144, -1900, 600, 1700, ""},
      {"turned 90, past the top edge", 1, 90, 144, -1000, 600, 1700, "top"},
      {"turned 270, past the bottom edge", 1, 270, 2000, -2500, 600, 1700, "bottom"},
      {"circular, inside", 2, 0, 500, -1600, 1000, 1000, ""},
      {"circular, past the bottom edge", 2, 0, 2000, -2600, 1000, 1000, "bottom"},
      {"circular, past the right edge", 2, 0, 5200, -1600, 1000, 1000, "right"},
  };
  for (const Case& c : cases) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (grouped ? ", in a group" : ""));
      LabelState label;
      label.stock.PaperOrientation = 'P';
      label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
      auto o = std::make_unique<CLabelObject>();
      CLabelObject& text = *o;
      o->kind = kindText;
      o->textFitMode = c.layout;
      o->wordWrap = 1;
      o->plainText = "Lot 4217 best before 2027";
      o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Lot 4217 best before 2027\\par}";
      o->textLayoutOption2 = 140;
      o->left = c.left, o->top = c.top, o->width = c.width, o->height = c.height;
      if (c.rotation) {
        // As the Rotation page leaves it: the box turned, the text's own size kept.
        o->rotation = o->rotationChoice = c.rotation;
        o->unrotatedWidth = std::abs(c.height), o->unrotatedHeight = std::abs(c.width);
        o->rotationLayoutValue = c.width, o->referenceHeight = c.height;
      }
      if (grouped) {
        auto group = std::make_unique<CLabelObject>();
        group->kind = kindGroup;
        group->children.push_back(std::move(o));
        label.objects.push_back(std::move(group));
      } else {
        label.objects.push_back(std::move(o));
      }
      const std::optional<std::string> why = LabelRefusal(label, 1, 1, 300);
      JudgeBarcodesForScreen(label, -10000, 0);
      if (!*c.edge) {
        EXPECT_FALSE(why.has_value()) << *why;
        EXPECT_EQ(text.printRefusal, "");
        continue;
      }
      ASSERT_TRUE(why.has_value());
      const std::string cut = std::string("the text would be cut off at the label's ") + c.edge + " edge: ";
      EXPECT_EQ(why->rfind("Label 1, text \"Lot 4217 best before 2027\": " + cut, 0), 0u) << *why;
      EXPECT_NE(why->find(" of its letters would not print; the label is not printed."), std::string::npos) << *why;
      EXPECT_EQ(why->find('\n'), std::string::npos);
      EXPECT_NE(text.printRefusal.find(cut), std::string::npos) << text.printRefusal;
    }
  }
}

}  // namespace
}  // namespace zt
