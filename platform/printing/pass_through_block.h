// The pass-through block: the one record that the program and the printer drivers of its own family exchange
// through the private escape. 4152 bytes, little-endian, signed 32-bit integers and 64-bit doubles; a block is
// a value, built zero-filled and complete before it is sent. The writers take plain values: what a label
// object puts into them is its sender's business. Texts go to the driver as bytes in its code page, Windows-1252:
// the senders convert them (and refuse a label whose text holds a letter beyond it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"
#include "platform/printing/escape_sink.h"

namespace zt {

namespace passthrough {

// Offsets in bytes.
constexpr size_t kMarker = 0;
constexpr size_t kExtent = 12;
constexpr size_t kModeCopy = 16;
constexpr size_t kFunction = 20;
constexpr size_t kArgument = 24;
constexpr size_t kPrintMode = 28;
constexpr size_t kGraphicsCount = 32;
constexpr size_t kSubMode = 68;
constexpr size_t kX = 72;
constexpr size_t kY = 76;
constexpr size_t kWidth = 80;
constexpr size_t kHeight = 84;
constexpr size_t kFirst = 88;
constexpr size_t kLast = 92;
constexpr size_t kTotal = 96;
constexpr size_t kRatio = 104;
constexpr size_t kModuleWidth = 112;
constexpr size_t kBarHeight = 120;
constexpr size_t kOriginY = 128;
constexpr size_t kOriginX = 132;
constexpr size_t kSymbology = 136;
constexpr size_t kRowHeight = 140;
constexpr size_t kBarcodeOptions = 144;  // kBarcodeOptionCount integers
constexpr size_t kEncoderModuleWidth = 220;
constexpr size_t kExpectedLength = 224;
constexpr size_t kSource = 228;
constexpr size_t kLock = 240;
constexpr size_t kRfidValue = 244;
constexpr size_t kStartBlock = 248;
constexpr size_t kAlignment = 400;
constexpr size_t kPointSize = 416;
constexpr size_t kReadableLength = 424;
constexpr size_t kTopLength = 428;
constexpr size_t kResidentClass = 432;
constexpr size_t kResidentCode = 436;
constexpr size_t kResidentDots = 440;
constexpr size_t kResidentSize = 444;  // kResidentSizeRoom bytes
constexpr size_t kTextOffset1 = 544;
constexpr size_t kTextOffset2 = 552;
constexpr size_t kEncoderBarHeight = 560;
constexpr size_t kAngle = 564;
constexpr size_t kLineWidth = 568;
constexpr size_t kReadableSettings = 580;  // kReadableSettingCount integers
constexpr size_t kFaceName = 900;          // kFaceNameRoom bytes
constexpr size_t kTextStyle = 1028;
constexpr size_t kWordWrap = 1032;
constexpr size_t kFontFlags = 1036;
constexpr size_t kFontHeight = 1040;
constexpr size_t kPitchAndFamily = 1048;
constexpr size_t kTagType = 1052;
constexpr size_t kEncoding = 1056;
constexpr size_t kDataFormat = 1060;
constexpr size_t kTextLength = 1072;
constexpr size_t kText = 1076;

constexpr size_t kBarcodeOptionCount = 19;
constexpr size_t kReadableSettingCount = 9;
constexpr size_t kResidentSizeRoom = 100;
constexpr size_t kFaceNameRoom = 32;
// Every sender cuts its text here, which leaves room for the terminating zero.
constexpr size_t kMaxText = 3071;

constexpr char kMarkerText[] = "<<[MV_CMD]>>";
constexpr size_t kMarkerLength = 12;

// Extents.
constexpr int32_t kExtentNone = 0;
constexpr int32_t kExtentNoText = 1076;
constexpr int32_t kExtentWithText = 4152;

enum Function : int32_t {
  fnCommandText = 0,
  fnCommandStart = 1,
  fnBarcode = 1,
  fnTextData = 1,
  fnCommandEnd = 2,
  fnRfid = 2,
  fnTextDescription = 3,
  fnRectangle = 4,
  fnLine = 5,
  fnQuery = 100,
  fnCopies = 100,
  fnPrintModeNotice = 101,
};

enum SubMode : int32_t { subDescription = 0, subData = 1, subQuery = 2, subCommand = 3 };

}  // namespace passthrough

class PassThroughBlock {
 public:
  // Zero-filled, with the marker and its terminating zero.
  PassThroughBlock();

  EscapeBlockBytes Bytes() const { return EscapeBlockBytes(m_bytes); }
  const std::array<uint8_t, kPassThroughBlockSize>& Array() const { return m_bytes; }

  void PutInt32(size_t offset, int32_t value);
  void PutDouble(size_t offset, double value);
  // Up to room - 1 bytes and a zero.
  void PutString(size_t offset, size_t room, BytesView bytes);
  // The text rule: cut at kMaxText, the length at kTextLength, the bytes at kText and a zero after them.
  void PutText(BytesView bytes);

 private:
  std::array<uint8_t, kPassThroughBlockSize> m_bytes{};
};

// What every object block carries besides its own fields.
struct ObjectBlockHeader {
  int32_t sequence = 0;  // the object's sequence number; the argument of its blocks
  int32_t total = 0;     // the highest sequence number of the job
  int32_t printMode = 0;
  int32_t graphicsCount = 0;
};

struct BlockGeometry {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct BlockFont {
  std::string faceName;  // text; sent in Windows-1252, cut to 31 bytes
  int32_t flags = 0;     // BlockFontFlags
  int32_t height = 0;
  int32_t pitchAndFamily = 0;
  double pointSize = 0.0;
};

enum BlockFontFlags : int32_t { fontBold = 1, fontItalic = 2, fontUnderline = 4, fontStrikeOut = 8 };
// Bold counts only above this weight.
constexpr int32_t kBoldWeightAbove = 600;

// A barcode that the printer has built in.
struct ResidentBarcodeFields {
  int32_t printerClass = 0;
  int32_t printerCode = 0;
  int32_t dots = 0;
  std::string sizeLabel;  // text; sent in Windows-1252, cut to 99 bytes
};

struct BarcodeBlockFields {
  BlockGeometry geometry;
  double ratio = 0.0;
  double moduleWidth = 0.0;
  double barHeight = 0.0;
  int32_t originY = 0;
  int32_t originX = 0;
  int32_t symbology = 0;
  int32_t rowHeight = 0;
  std::array<int32_t, passthrough::kBarcodeOptionCount> options{};
  int32_t encoderModuleWidth = 0;
  int32_t expectedLength = 0;
  int32_t source = 0;
  size_t readableLength = 0;  // capped at kMaxText like the texts
  size_t topLength = 0;       // capped the same way
  ResidentBarcodeFields resident;
  double textOffset1 = 0.0;
  double textOffset2 = 0.0;
  int32_t encoderBarHeight = 0;
  std::array<int32_t, passthrough::kReadableSettingCount> readableSettings{};
  BlockFont font;  // face, flags, height, pitch and family, point size
};

struct TextBlockFields {
  BlockGeometry geometry;
  int32_t expectedLength = 0;
  int32_t source = 0;
  int32_t alignment = 0;
  int32_t textStyle = 0;
  int32_t wordWrap = 0;
  BlockFont font;
};

struct RfidBlockFields {
  BlockGeometry geometry;
  int32_t lock = 0;
  int32_t rfidValue = 0;
  int32_t startBlock = 0;
  int32_t tagType = 0;
  int32_t encoding = 0;
  int32_t dataFormat = 0;
};

// The capability query (function 100 with argument 0 in practice).
PassThroughBlock MakeQueryBlock(int32_t function, int32_t argument);
// Job blocks ahead of a label: function 100 with the copies, function 101 with the print mode.
PassThroughBlock MakeJobBlock(int32_t function, int32_t argument, int32_t printMode, int32_t graphicsCount);
// Printer Control command jobs: function 1 "1", function 0 with the command text, function 2 "0".
PassThroughBlock MakeCommandBlock(int32_t function, BytesView text);

PassThroughBlock MakeBarcodeDescriptionBlock(const ObjectBlockHeader& header, const BarcodeBlockFields& fields,
                                             BytesView data);
// One of a barcode's data blocks; argumentStep 0 the human-readable text, 1 the top text, 2 the bar data.
PassThroughBlock MakeBarcodeDataBlock(const ObjectBlockHeader& header, int32_t argumentStep, BytesView text);

PassThroughBlock MakeTextDescriptionBlock(const ObjectBlockHeader& header, const TextBlockFields& fields,
                                          BytesView text);
PassThroughBlock MakeTextDataBlock(const ObjectBlockHeader& header, int32_t alignment, BytesView text);

PassThroughBlock MakeRfidDescriptionBlock(const ObjectBlockHeader& header, const RfidBlockFields& fields);
PassThroughBlock MakeRfidDataBlock(const ObjectBlockHeader& header, const RfidBlockFields& fields,
                                   BytesView tagData);

PassThroughBlock MakeRectangleBlock(const ObjectBlockHeader& header, const BlockGeometry& geometry,
                                    double lineWidth);
// The angle comes from the signed extents: a line at most one twip wide is vertical (270 drawn downward, else
// 90), else one at most one twip high is horizontal (180 drawn leftward, else 0); any other line gets 0.
PassThroughBlock MakeLineBlock(const ObjectBlockHeader& header, const BlockGeometry& geometry, double lineWidth);

}  // namespace zt
