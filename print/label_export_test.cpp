#include "print/label_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/bitmap.h"
#include "print/evaluate_label.h"
#include "print/print_job_state.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  return out;
}

// A 2.625 x 1 in label with square corners and one black rectangle over all of it.
LabelState FilledLabel(int32_t labels) {
  LabelState label;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  label.printOptions.numberOfLabels = labels;
  auto fill = std::make_unique<CLabelObject>();
  fill->kind = kindRectangle;
  fill->left = 0, fill->top = 0, fill->width = 3780, fill->height = -1440;
  fill->fillStyle = 1, fill->fillColor = Color::Black(), fill->borderOn = 0;
  label.objects.push_back(std::move(fill));
  return label;
}

// Runs an export to its end, one step a paint; the number of steps.
int RunExport(ImageExport& exp, const LabelState& label, OneLabelContext context = {}) {
  int steps = 0;
  while (exp.inProgress && steps < 100) {
    ++steps;
    ExportStep(exp, label, context);
  }
  return steps;
}

bool Dark(Color c) { return c.GetR() < 80 && c.GetG() < 80 && c.GetB() < 80; }

TEST(LabelExport, ThreeLabelsAt200DpiInEachFormatFillTheirImages) {
  testing::TempFolder folder;
  const LabelState label = FilledLabel(3);
  for (int32_t format : {exportJpeg, exportTiff, exportPng, exportGif, exportBmp}) {
    const std::string base = folder / ("label" + std::to_string(format));
    ImageExport exp;
    BeginImageExport(exp, base, format, 200, 200, 1);
    EXPECT_EQ(RunExport(exp, label), 3);
    EXPECT_FALSE(exp.inProgress);
    for (int i = 1; i <= 3; ++i) {
      const std::string file = base + "_" + std::to_string(i) + ExportExtension(format);
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      EXPECT_EQ(CommandOutput("identify -format '%w x %h' '" + file + "'"), "525 x 200") << file;
      auto image = Bitmap::FromFile(file);
      ASSERT_TRUE(image) << file;
      // The label reaches every edge: one inch is 200 pixels, not 198.6.
      for (auto [x, y] : {std::pair{0, 0}, {524, 0}, {0, 199}, {524, 199}, {262, 100}})
        EXPECT_TRUE(Dark(image->GetPixel(x, y))) << file << " at " << x << "," << y;
    }
    EXPECT_FALSE(std::filesystem::exists(base + "_4" + ExportExtension(format)));
    if (format == exportTiff) {
      const std::string info = CommandOutput("tiffinfo '" + base + "_1.tif' 2>/dev/null");
      EXPECT_NE(info.find("Resolution: 200, 200 pixels/inch"), std::string::npos) << info;
    }
  }
}

TEST(LabelExport, NamesSizesAndRecords) {
  EXPECT_EQ(ExportFileName("/tmp/a/Label", 12, exportPng), "/tmp/a/Label_12.png");
  EXPECT_STREQ(ExportMimeType(7), "image/jpeg");
  EXPECT_STREQ(ExportExtension(7), ".jpg");
  CLabelStockTemplate stock;
  stock.ShapeWidth = 2.625f, stock.ShapeHeight = 1.0f;
  EXPECT_EQ(ExportImageSize(stock, 200, 300), (LabelPoint{525, 300}));
  stock.ShapeWidth = 0.0625f;  // half a pixel at 8 dpi rounds up
  EXPECT_EQ(ExportImageSize(stock, 8, 8).x, 1);

  // Records follow the identical copies; label numbers start at the first number.
  LabelState label = FilledLabel(4);
  label.printOptions.repeatCount = 2;
  std::vector<std::pair<int32_t, int32_t>> seen;
  OneLabelContext context;
  context.evaluate = [&](int32_t record, int32_t labelNumber) { seen.push_back({record, labelNumber}); };
  testing::TempFolder folder;
  ImageExport exp;
  BeginImageExport(exp, folder / "records", exportPng, 50, 50, 1);
  RunExport(exp, label, context);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}, {2, 3}, {2, 4}}));
  seen.clear();
  BeginImageExport(exp, folder / "records", exportPng, 50, 50, 3);
  label.printOptions.numberOfLabels = 2;
  RunExport(exp, label, context);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {2, 2}}));
}

TEST(LabelExport, Code128At300DpiDecodes) {
  LabelState label;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  auto code = std::make_unique<CLabelObject>();
  code->kind = kindBarcode;
  code->symbology = kSymCode128;
  code->data = "ZENTAGRA-128";
  code->left = 180, code->top = -180, code->width = 3400, code->height = -1000;
  code->moduleWidth = 0.0133;
  code->autoSize = 0;
  label.objects.push_back(std::move(code));
  testing::TempFolder folder;
  ImageExport exp;
  BeginImageExport(exp, folder / "code", exportPng, 300, 300, 1);
  RunExport(exp, label);
  auto image = Bitmap::FromFile(folder / "code_1.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 788);
  testing::Decoded d = testing::Decode(testing::ToGrey(*image), "Code128");
  EXPECT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "ZENTAGRA-128");
}

// A Code 128 with its anti-aliased text as the export writes it: grey, not colour with alpha; the same pixels as
// the lossless BMP export of the label, and the symbol still reads.
TEST(LabelExport, PngOfBlackTextAndBarsIsGreyAndExact) {
  LabelState label;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  label.stock.ShapeWidth = 2.0f, label.stock.ShapeHeight = 1.0f;
  auto code = std::make_unique<CLabelObject>();
  code->kind = kindBarcode;
  code->symbology = kSymCode128;
  code->data = "ZT00031337";
  code->left = 144, code->top = -144, code->width = 2600, code->height = -1000;
  code->moduleWidth = 14 / 1440.0;
  code->hrShowText = 1;
  label.objects.push_back(std::move(code));
  testing::TempFolder folder;
  for (int32_t format : {exportPng, exportBmp}) {
    ImageExport exp;
    BeginImageExport(exp, folder / "label", format, 203, 203, 1);
    RunExport(exp, label);
  }
  const std::string png = folder / "label_1.png";
  std::FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_TRUE(f);
  uint8_t header[26] = {};
  EXPECT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  EXPECT_EQ(header[25], 0) << "colour type";
  auto fromPng = Bitmap::FromFile(png), fromBmp = Bitmap::FromFile(folder / "label_1.bmp");
  ASSERT_TRUE(fromPng && fromBmp);
  ASSERT_EQ(fromPng->GetWidth(), fromBmp->GetWidth());
  ASSERT_EQ(fromPng->GetHeight(), fromBmp->GetHeight());
  int differing = 0, grey = 0;
  for (int y = 0; y < fromPng->GetHeight(); ++y)
    for (int x = 0; x < fromPng->GetWidth(); ++x) {
      const Color c = fromPng->GetPixel(x, y);
      differing += c == fromBmp->GetPixel(x, y) ? 0 : 1;
      grey += c.GetR() > 0 && c.GetR() < 255 ? 1 : 0;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(grey, 0) << "the text is drawn with grey edges";
  testing::Decoded d = testing::Decode(testing::ToGrey(*fromPng), "Code128");
  EXPECT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "ZT00031337");
}

// Each label is drawn over the image of the one before: what the second label of a run writes equals what an
// export that starts at that label writes.
TEST(LabelExport, ALabelKeepsNothingOfTheOneBefore) {
  LabelState label;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  label.stock.ShapeWidth = 2.0f, label.stock.ShapeHeight = 1.0f;
  label.printOptions.numberOfLabels = 2;
  auto code = std::make_unique<CLabelObject>();
  code->kind = kindBarcode;
  code->symbology = kSymCode128;
  code->dataSource = sourceCounter;
  code->counterStartText = "9";  // 9 then 10: the second symbol and its text are wider
  code->counterWidth = 1;
  code->left = 144, code->top = -144, code->width = 2600, code->height = -1000;
  code->moduleWidth = 14 / 1440.0;
  label.objects.push_back(std::move(code));
  PrintJobState job;
  OneLabelContext context;
  context.evaluate = [&](int32_t record, int32_t labelNumber) { EvaluateLabel(label.objects, job, record, labelNumber); };
  testing::TempFolder folder;
  ImageExport run;
  BeginImageExport(run, folder / "run", exportPng, 203, 203, 1);
  EXPECT_EQ(RunExport(run, label, context), 2);
  label.printOptions.numberOfLabels = 1;
  ImageExport single;
  BeginImageExport(single, folder / "single", exportPng, 203, 203, 2);
  EXPECT_EQ(RunExport(single, label, context), 1);
  auto first = Bitmap::FromFile(folder / "run_1.png"), second = Bitmap::FromFile(folder / "run_2.png");
  auto alone = Bitmap::FromFile(folder / "single_1.png");
  ASSERT_TRUE(first && second && alone);
  int differing = 0, changed = 0;
  for (int y = 0; y < alone->GetHeight(); ++y)
    for (int x = 0; x < alone->GetWidth(); ++x) {
      differing += second->GetPixel(x, y) == alone->GetPixel(x, y) ? 0 : 1;
      changed += second->GetPixel(x, y) == first->GetPixel(x, y) ? 0 : 1;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(changed, 0) << "the two labels differ";
  EXPECT_FALSE(run.canvas) << "the image is let go at the end";
}

// A label whose picture the label file holds no copy of is not exported without it: its file is not written and
// the report says which picture and why.
TEST(LabelExport, ALabelWithoutItsPictureIsNotWritten) {
  testing::TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  LabelState label = FilledLabel(1);
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 144, image->top = -144, image->width = 1440, image->height = -1000;
  image->imagePath = "logo.jpg";
  label.objects.push_back(std::move(image));
  ImageExport exp;
  BeginImageExport(exp, folder / "out", exportPng, 100, 100, 1);
  RunExport(exp, label);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(folder / "out_1.png: Label 1, picture \"logo.jpg\": the label holds no "
                                                  "picture of it that can be decoded; the label is not printed."),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_FALSE(std::filesystem::exists(folder / "out_1.png"));
}

// A label whose barcode cannot carry its data is not exported with another symbol: its file is not written and
// the report gives the label's one line.
TEST(LabelExport, ALabelWhoseBarcodeRefusesItsDataIsNotWritten) {
  testing::TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  LabelState label = FilledLabel(1);
  auto barcode = testing::Code128Object(144, -144, 2880, -700, 14, sourceUserInput);
  barcode->symbology = kSymCode128C;
  barcode->data = "12345";
  label.objects.push_back(std::move(barcode));
  ImageExport exp;
  BeginImageExport(exp, folder / "out", exportPng, 100, 100, 1);
  RunExport(exp, label);
  ASSERT_EQ(messages.shown.size(), 1u);
  // A barcode without a name is told apart by its symbology and where it stands.
  EXPECT_NE(messages.shown[0].text.find(folder / "out_1.png: Label 1, the Code 128C barcode 0.10 in from the left and "
                                                  "0.10 in from the top: \"12345\": a Code 128C barcode carries "
                                                  "digits in pairs, and 5 digits leave one without its pair; the "
                                                  "label is not printed."),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_FALSE(std::filesystem::exists(folder / "out_1.png"));
}

TEST(LabelExport, FailedFilesAreReportedOnceAtTheEnd) {
  testing::TempFolder folder;
  const std::string readOnly = folder / "locked";
  std::filesystem::create_directory(readOnly);
  chmod(readOnly.c_str(), 0555);
  struct Case {
    std::string name, base;
    bool applies;
  } cases[] = {{"missing folder", folder / "none/Label", true},
               // Permissions do not bind a superuser.
               {"read-only folder", readOnly + "/Label", access(readOnly.c_str(), W_OK) != 0}};
  for (const auto& c : cases) {
    if (!c.applies) continue;
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    ImageExport exp;
    BeginImageExport(exp, c.base, exportPng, 100, 100, 1);
    EXPECT_EQ(RunExport(exp, FilledLabel(3)), 3) << c.name;
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    for (int i = 1; i <= 3; ++i)
      EXPECT_NE(messages.shown[0].text.find(c.base + "_" + std::to_string(i) + ".png"), std::string::npos) << c.name;
  }
  // An image that cannot be made counts as a failed file too.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ImageExport exp;
  BeginImageExport(exp, folder / "huge", exportPng, 20000, 20000, 1);
  RunExport(exp, FilledLabel(1));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("cannot be made"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "huge_1.png"));
  chmod(readOnly.c_str(), 0755);
}

// An exported image shows a label as it prints: a label whose wrapped text its box cuts off is not written, and
// the export says why with the label's one line; one whose box holds the text is written with it.
TEST(LabelExport, ALabelWhoseWrappedTextItsBoxCutsOffIsNotWritten) {
  const struct {
    int height;
    const char* refusal;  // empty: written
  } cases[] = {
      {-1200, ""},
      {-400, "Label 1, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 1 line; the label is not "
             "printed."},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    LabelState label = FilledLabel(1);
    label.stock.ShapeHeight = 1.0f;
    label.objects.clear();
    auto text = testing::WrappedBatchText(144, -60, c.height);
    label.objects.push_back(std::move(text));
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    const std::string base = folder / ("text" + std::to_string(-c.height));
    ImageExport exp;
    BeginImageExport(exp, base, exportPng, 200, 200, 1);
    RunExport(exp, label);
    const std::string file = base + "_1.png";
    if (c.refusal[0] == '\0') {
      EXPECT_TRUE(messages.shown.empty());
      auto image = Bitmap::FromFile(file);
      ASSERT_TRUE(image);
      const testing::GreyImage grey = testing::ToGrey(*image);
      EXPECT_GT(std::count_if(grey.pixels.begin(), grey.pixels.end(), [](auto v) { return v < 128; }), 100);
      continue;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.refusal), std::string::npos) << messages.shown[0].text;
  }
}

}  // namespace
}  // namespace zt
