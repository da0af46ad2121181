// One label stock: the page, the grid of labels on it, the label outline and up to 15 regions that add
// to or cut out of it. Lengths are inches.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/fixed_text.h"

namespace zt {

class CLabelStockTemplate {
 public:
  static constexpr int kMaxRegions = 15;
  // Sizes of the binary record by the version of the file that wraps it.
  static constexpr size_t kRecordSizeV1 = 579;
  static constexpr size_t kRecordSizeV2 = 843;
  static constexpr size_t kRecordSize = 1098;
  // The bytes of the background picture's path and of the comments in files (the last one a terminator), and
  // the letters the program keeps of each.
  static constexpr size_t kTextFieldSize = 256;
  static constexpr int kMaxTextLetters = 255;

  CLabelStockTemplate() { Reset(); }
  CLabelStockTemplate(const CLabelStockTemplate&) = default;
  CLabelStockTemplate& operator=(const CLabelStockTemplate&) = default;
  virtual ~CLabelStockTemplate() = default;

  void Reset();
  // Each returns 0 on success and 1 (record unchanged) on misuse.
  int AddRegion(int32_t sizeMode);
  int DuplicateRegion(int32_t n);
  int DeleteRegion(int32_t n);
  int SwapRegions(int32_t a, int32_t b);
  int SwapOrientation();

  // The grid's extent from the page's top-left corner; no right or bottom margin is added.
  static void GetLayoutExtent(CLabelStockTemplate t, double& width, double& height);
  static int ExceedsPage(CLabelStockTemplate t, double pageWidth, double pageHeight);

  // The binary record, always written whole. Both return 0 and do nothing for a null stream; otherwise
  // 1 when the whole record (for reading: of that version) went through. A path or comments that their
  // fields cannot hold raise TextDoesNotFitError before anything is written. A short file leaves the fields
  // it did not reach as they were; a region count outside 0 to 15 raises CArchiveException and leaves
  // the template unchanged.
  int WriteToFile(FILE* stream) const;
  int ReadFromFile(FILE* stream, double version);

  bool operator==(const CLabelStockTemplate&) const = default;

  char PaperOrientation;
  char PaperType;
  float PaperWidth, PaperHeight;
  int32_t NumberOfColumns, NumberOfRows;
  float LeftMarginSpacing, TopMarginSpacing;
  float ColumnSpacing, RowSpacing;
  char PaperAlignment;
  // The label outline.
  int32_t ShapeIndex;
  char ShapeType;
  float ShiftX, ShiftY;
  float ShapeWidth, ShapeHeight;
  float CornerWidth, CornerHeight;
  char Operation;
  int32_t HasBackground;
  uint32_t BackgroundColor;  // 0x00BBGGRR
  FixedText BackgroundImage;  // the picture's path
  // Copied with the record; not stored in files.
  int32_t reserved1, reserved2;
  int32_t regionCount;
  // Regions as parallel arrays, one slot per region; slots at regionCount and above are unused.
  std::array<int32_t, kMaxRegions> RegionShapeIndex;
  std::array<char, kMaxRegions> RegionShapeType;
  std::array<float, kMaxRegions> RegionShiftX, RegionShiftY;
  std::array<float, kMaxRegions> RegionShapeWidth, RegionShapeHeight;
  std::array<float, kMaxRegions> RegionCornerWidth, RegionCornerHeight;
  std::array<char, kMaxRegions> RegionOperation;
  std::array<int32_t, kMaxRegions> RegionFromStock;
  // Set by the thermal printer label wizard; not stored in files.
  int32_t thermalPrinterTemplate;
  FixedText Comments;

  // The picture's path and the comments as text, at most kMaxTextLetters letters of it. Whether a file's
  // field can hold them is the file's writer's to say.
  std::string GetBackgroundImageText() const;
  void SetBackgroundImageText(std::string_view path);
  std::string GetCommentsText() const;
  void SetCommentsText(std::string_view text);

 private:
  void CopyRegion(int from, int to);
};

}  // namespace zt
