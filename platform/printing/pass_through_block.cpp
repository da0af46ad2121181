/*
 * Builds the fixed-size binary blocks that are passed through to the printer. Each Make function
 * starts from a block that carries the marker, then puts its fields at fixed offsets through the
 * Put methods, numbers low byte first. The function code and the sub mode tell the kinds apart,
 * and blocks for objects on the label share one header written by PutObjectHeader. No state is
 * kept between calls.
 */
#include "platform/printing/pass_through_block.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/core/text.h"

namespace zt {

using namespace passthrough;

// These tie the layout together at compile time: the longest text fits with its closing zero, the
// barcode options end exactly where the encoder's module width begins, and the size label's room
// ends at the first text offset. A changed count or offset stops the build instead of overwriting
// a neighbour.
static_assert(kText + kMaxText + 1 <= kPassThroughBlockSize);
static_assert(kBarcodeOptions + 4 * kBarcodeOptionCount == kEncoderModuleWidth);
static_assert(kResidentSize + kResidentSizeRoom == kTextOffset1);

PassThroughBlock::PassThroughBlock() {
  std::memcpy(m_bytes.data() + kMarker, kMarkerText, kMarkerLength + 1);
}

void PassThroughBlock::PutInt32(size_t offset, int32_t value) {
  // The unsigned copy keeps the shifts well defined for negative values: -2 is stored as FE FF FF
  // FF on any host.
  const auto u = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) m_bytes.at(offset + i) = static_cast<uint8_t>(u >> (8 * i));
}

void PassThroughBlock::PutDouble(size_t offset, double value) {
  // Stores the bit pattern of the double, not a converted number: 1.0 becomes six zero bytes, then
  // F0 3F.
  const auto u = std::bit_cast<uint64_t>(value);
  for (size_t i = 0; i < 8; ++i) m_bytes.at(offset + i) = static_cast<uint8_t>(u >> (8 * i));
}

void PassThroughBlock::PutString(size_t offset, size_t room, BytesView bytes) {
  // A field with no room, or one that would run past the block's end, is left unwritten.
  if (room == 0 || offset + room > m_bytes.size()) return;
  // One byte is kept for the closing zero, so ten bytes in a room of eight are cut to seven. The
  // rest of the room is zeroed, so nothing of a longer earlier string remains.
  const size_t n = std::min(bytes.size(), room - 1);
  if (n) std::memcpy(m_bytes.data() + offset, bytes.data(), n);
  std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + n),
            m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + room), uint8_t{0});
}

void PassThroughBlock::PutText(BytesView bytes) {
  // The recorded length is the capped one. The first static_assert guarantees room for kMaxText
  // bytes and a zero, so PutString cannot cut the text below that length.
  const size_t n = std::min(bytes.size(), kMaxText);
  PutInt32(kTextLength, static_cast<int32_t>(n));
  PutString(kText, kPassThroughBlockSize - kText, bytes.first(n));
}

namespace {

void PutObjectHeader(PassThroughBlock& b, int32_t function, int32_t subMode, int32_t extent,
                     const ObjectBlockHeader& h, int32_t argument) {
  b.PutInt32(kExtent, extent);
  b.PutInt32(kModeCopy, h.printMode);
  b.PutInt32(kFunction, function);
  b.PutInt32(kArgument, argument);
  b.PutInt32(kPrintMode, h.printMode);
  b.PutInt32(kGraphicsCount, h.graphicsCount);
  b.PutInt32(kSubMode, subMode);
  // Sequence numbers count from 1: the first of three objects gets first 1 and last 0, and a lone
  // object gets 1 for both.
  b.PutInt32(kFirst, h.sequence == 1 ? 1 : 0);
  b.PutInt32(kLast, h.sequence == h.total ? 1 : 0);
  b.PutInt32(kTotal, h.total);
}

void PutGeometry(PassThroughBlock& b, const BlockGeometry& g) {
  b.PutInt32(kX, g.x);
  b.PutInt32(kY, g.y);
  b.PutInt32(kWidth, g.width);
  b.PutInt32(kHeight, g.height);
}

void PutFont(PassThroughBlock& b, const BlockFont& f) {
  b.PutDouble(kPointSize, f.pointSize);
  b.PutString(kFaceName, kFaceNameRoom, Cp1252BytesOf(f.faceName));
  b.PutInt32(kFontFlags, f.flags);
  b.PutInt32(kFontHeight, f.height);
  b.PutInt32(kPitchAndFamily, f.pitchAndFamily);
}

// Used by both RFID blocks, so they agree on the data format: format 2 becomes 3 for tag type 1
// and stays 2 for other types.
void PutRfid(PassThroughBlock& b, const RfidBlockFields& f) {
  b.PutInt32(kLock, f.lock);
  b.PutInt32(kRfidValue, f.rfidValue);
  b.PutInt32(kStartBlock, f.startBlock);
  b.PutInt32(kTagType, f.tagType);
  b.PutInt32(kEncoding, f.encoding);
  // Decimal data on an ISO 15693 tag has its own format number in the driver.
  b.PutInt32(kDataFormat, f.tagType == 1 && f.dataFormat == 2 ? 3 : f.dataFormat);
}

// The cap comes before the cast, so a huge size_t cannot turn negative, and it is the same limit
// PutText applies.
int32_t CappedLength(size_t length) { return static_cast<int32_t>(std::min(length, kMaxText)); }

// The range test is written as a negation so that NaN, which fails both comparisons, also gives 0.
// Other widths lose their fraction: 2.9 becomes 2.
int32_t TruncatedLineWidth(double width) {
  // Out-of-range widths would make the conversion undefined; no line is that wide.
  if (!(width > -2147483648.0 && width < 2147483648.0)) return 0;
  return static_cast<int32_t>(width);
}

// A side of at most 1 counts as flat, and width is tested first: 0 by -300 gives 270, -500 by 0
// gives 180, and 0 by 0 gives 90. A slanted line gets 0. llabs works in a wider type, so the
// smallest int32_t has a valid absolute value.
int32_t LineAngle(int32_t width, int32_t height) {
  if (std::llabs(width) <= 1) return height < 0 ? 270 : 90;
  if (std::llabs(height) <= 1) return width < 0 ? 180 : 0;
  return 0;
}

}  // namespace

PassThroughBlock MakeQueryBlock(int32_t function, int32_t argument) {
  PassThroughBlock b;
  b.PutInt32(kFunction, function);
  b.PutInt32(kArgument, argument);
  b.PutInt32(kSubMode, subQuery);
  return b;
}

PassThroughBlock MakeJobBlock(int32_t function, int32_t argument, int32_t printMode, int32_t graphicsCount) {
  PassThroughBlock b;
  b.PutInt32(kModeCopy, printMode);
  b.PutInt32(kFunction, function);
  b.PutInt32(kArgument, argument);
  b.PutInt32(kPrintMode, printMode);
  b.PutInt32(kGraphicsCount, graphicsCount);
  b.PutInt32(kSubMode, subDescription);
  return b;
}

PassThroughBlock MakeCommandBlock(int32_t function, BytesView text) {
  PassThroughBlock b;
  b.PutInt32(kFunction, function);
  b.PutInt32(kSubMode, subCommand);
  b.PutText(text);
  return b;
}

PassThroughBlock MakeBarcodeDescriptionBlock(const ObjectBlockHeader& header, const BarcodeBlockFields& f,
                                             BytesView data) {
  PassThroughBlock b;
  PutObjectHeader(b, fnBarcode, subDescription, kExtentWithText, header, header.sequence);
  PutGeometry(b, f.geometry);
  b.PutDouble(kRatio, f.ratio);
  b.PutDouble(kModuleWidth, f.moduleWidth);
  b.PutDouble(kBarHeight, f.barHeight);
  b.PutInt32(kOriginY, f.originY);
  b.PutInt32(kOriginX, f.originX);
  b.PutInt32(kSymbology, f.symbology);
  b.PutInt32(kRowHeight, f.rowHeight);
  // The options are consecutive four-byte words.
  for (size_t i = 0; i < kBarcodeOptionCount; ++i) b.PutInt32(kBarcodeOptions + 4 * i, f.options[i]);
  b.PutInt32(kEncoderModuleWidth, f.encoderModuleWidth);
  b.PutInt32(kExpectedLength, f.expectedLength);
  b.PutInt32(kSource, f.source);
  b.PutInt32(kReadableLength, CappedLength(f.readableLength));
  b.PutInt32(kTopLength, CappedLength(f.topLength));
  b.PutInt32(kResidentClass, f.resident.printerClass);
  b.PutInt32(kResidentCode, f.resident.printerCode);
  b.PutInt32(kResidentDots, f.resident.dots);
  b.PutString(kResidentSize, kResidentSizeRoom, Cp1252BytesOf(f.resident.sizeLabel));
  b.PutDouble(kTextOffset1, f.textOffset1);
  b.PutDouble(kTextOffset2, f.textOffset2);
  b.PutInt32(kEncoderBarHeight, f.encoderBarHeight);
  for (size_t i = 0; i < kReadableSettingCount; ++i) b.PutInt32(kReadableSettings + 4 * i, f.readableSettings[i]);
  PutFont(b, f.font);
  b.PutText(data);
  return b;
}

PassThroughBlock MakeBarcodeDataBlock(const ObjectBlockHeader& header, int32_t argumentStep, BytesView text) {
  PassThroughBlock b;
  // Only the argument is shifted: sequence 2 with a step of 1 sends argument 3, while the first
  // and last flags still follow sequence 2.
  PutObjectHeader(b, fnBarcode, subData, kExtentWithText, header, header.sequence + argumentStep);
  b.PutText(text);
  return b;
}

PassThroughBlock MakeTextDescriptionBlock(const ObjectBlockHeader& header, const TextBlockFields& f,
                                          BytesView text) {
  PassThroughBlock b;
  PutObjectHeader(b, fnTextDescription, subDescription, kExtentWithText, header, header.sequence);
  PutGeometry(b, f.geometry);
  b.PutInt32(kExpectedLength, f.expectedLength);
  b.PutInt32(kSource, f.source);
  b.PutInt32(kAlignment, f.alignment);
  b.PutInt32(kTextStyle, f.textStyle);
  b.PutInt32(kWordWrap, f.wordWrap);
  PutFont(b, f.font);
  b.PutText(text);
  return b;
}

PassThroughBlock MakeTextDataBlock(const ObjectBlockHeader& header, int32_t alignment, BytesView text) {
  PassThroughBlock b;
  PutObjectHeader(b, fnTextData, subData, kExtentWithText, header, header.sequence);
  b.PutInt32(kAlignment, alignment);
  b.PutText(text);
  return b;
}

// Carries the geometry and tag fields but no text; the data block repeats the tag fields and adds
// the text without geometry.
PassThroughBlock MakeRfidDescriptionBlock(const ObjectBlockHeader& header, const RfidBlockFields& f) {
  PassThroughBlock b;
  PutObjectHeader(b, fnRfid, subDescription, kExtentNoText, header, header.sequence);
  PutGeometry(b, f.geometry);
  PutRfid(b, f);
  return b;
}

PassThroughBlock MakeRfidDataBlock(const ObjectBlockHeader& header, const RfidBlockFields& f,
                                   BytesView tagData) {
  PassThroughBlock b;
  PutObjectHeader(b, fnRfid, subData, kExtentWithText, header, header.sequence);
  PutRfid(b, f);
  b.PutText(tagData);
  return b;
}

PassThroughBlock MakeRectangleBlock(const ObjectBlockHeader& header, const BlockGeometry& geometry,
                                    double lineWidth) {
  PassThroughBlock b;
  PutObjectHeader(b, fnRectangle, subDescription, kExtentNoText, header, header.sequence);
  PutGeometry(b, geometry);
  // A rectangle has no direction, so its angle is fixed, while MakeLineBlock derives one from the
  // signs of width and height.
  b.PutInt32(kAngle, 0);
  b.PutInt32(kLineWidth, TruncatedLineWidth(lineWidth));
  return b;
}

PassThroughBlock MakeLineBlock(const ObjectBlockHeader& header, const BlockGeometry& geometry, double lineWidth) {
  PassThroughBlock b;
  PutObjectHeader(b, fnLine, subDescription, kExtentNoText, header, header.sequence);
  PutGeometry(b, geometry);
  b.PutInt32(kAngle, LineAngle(geometry.width, geometry.height));
  b.PutInt32(kLineWidth, TruncatedLineWidth(lineWidth));
  return b;
}

}  // namespace zt
