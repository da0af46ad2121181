/*
 * Packs a label stock and its name into one flat run of bytes and unpacks it again. The layout is
 * a 100-byte header (four magic letters, two version digits, zeros), a four-byte name length, the
 * name, then the record. Writing builds all of it in memory before the target is touched. Reading
 * loads the whole file, then checks magic, version, lengths, record and value ranges in that
 * order, since the later steps rely on the earlier ones. The caller's stock and name are assigned
 * last, and a refusal shows its message and returns 1.
 */
#include "stock/template_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/durable_file.h"
#include "platform/core/fixed_text.h"
#include "platform/core/regular_file.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

constexpr const char kMagic[4] = {'P', 'D', 'T', 'F'};
constexpr const char* kLoadTitle = "Load Template File";
// Far above any template file; a bigger file is not one.
constexpr uint64_t kMaxFileBytes = 1 << 20;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

int CannotCreate() {
  ShowUserMessage("Unable to Create File", "Save Template File", MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

int Refuse(const char* text) {
  ShowUserMessage(text, kLoadTitle, MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

// Shifts and margins go through this too, so a negative one is refused; 999.99 passes and 1000
// does not.
bool SoundLength(float value) { return std::isfinite(value) && value >= 0.0f && value <= 999.999f; }
bool KnownShape(char c) { return c == 'R' || c == 'C' || c == 'E'; }
// The older letters are still met in files and upgraded where the stock is used.
bool KnownOperation(char c) { return c == 'O' || c == 'D' || c == 'A' || c == 'C' || c == 'N' || c == 'X'; }

// Precondition: regionCount is no larger than the region arrays, because the loop indexes them by
// it and the count has no check here.
bool IsSoundStock(const CLabelStockTemplate& t) {
  if (t.NumberOfColumns < 1 || t.NumberOfColumns > 99 || t.NumberOfRows < 1 || t.NumberOfRows > 99) return false;
  for (float v : {t.PaperWidth, t.PaperHeight, t.LeftMarginSpacing, t.TopMarginSpacing, t.ColumnSpacing, t.RowSpacing,
                  t.ShiftX, t.ShiftY, t.ShapeWidth, t.ShapeHeight, t.CornerWidth, t.CornerHeight})
    if (!SoundLength(v)) return false;
  if (!KnownShape(t.ShapeType) || !KnownOperation(t.Operation)) return false;
  // Only slots in use are judged: with regionCount 2, slots 0 and 1 count and slot 2 may hold
  // anything.
  for (int i = 0; i < t.regionCount; ++i) {
    for (float v : {t.RegionShiftX[i], t.RegionShiftY[i], t.RegionShapeWidth[i], t.RegionShapeHeight[i],
                    t.RegionCornerWidth[i], t.RegionCornerHeight[i]})
      if (!SoundLength(v)) return false;
    if (!KnownShape(t.RegionShapeType[i]) || !KnownOperation(t.RegionOperation[i])) return false;
  }
  return true;
}

}  // namespace

int WriteTemplateFile(const std::string& path, CLabelStockTemplate stock, const std::string& name) {
  // A path or comments the record cannot hold are refused before a file is made.
  try {
    // Called for the throw alone: the result is dropped, and WriteToFile writes the fields later.
    FixedFieldOrRefuse(stock.BackgroundImage, CLabelStockTemplate::kTextFieldSize, "The background picture's path");
    FixedFieldOrRefuse(stock.Comments, CLabelStockTemplate::kTextFieldSize, "The comments");
  } catch (const TextDoesNotFitError& refused) {
    ShowUserMessage(refused.what(), "Save Template File", MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  // Made in memory, then put in place whole (durable_file.h): a half-written file never takes the target's place.
  char* made = nullptr;
  size_t size = 0;
  File memory(open_memstream(&made, &size), std::fclose);
  if (!memory) return CannotCreate();
  char header[kTemplateFileHeaderSize] = {};
  std::memcpy(header, kMagic, sizeof kMagic);
  header[4] = '0';
  header[5] = '3';
  const int32_t length = int32_t(name.size());
  uint8_t lengthBytes[4];
  // Lowest byte first, whatever the machine's own order: 999 is 0x3E7 and becomes E7 03 00 00.
  for (int i = 0; i < 4; ++i) lengthBytes[i] = uint8_t(uint32_t(length) >> (8 * i));
  bool ok = std::fwrite(header, 1, sizeof header, memory.get()) == sizeof header &&
            std::fwrite(lengthBytes, 1, 4, memory.get()) == 4 &&
            std::fwrite(name.data(), 1, name.size(), memory.get()) == name.size() &&
            stock.WriteToFile(memory.get()) == 1;
  // made and size are final only once the stream is closed. fclose stands before ok so that it
  // runs after a failed write too, and release() keeps the deleter from closing a second time.
  ok = std::fclose(memory.release()) == 0 && ok;
  const std::unique_ptr<char, void (*)(void*)> bytes(made, std::free);
  if (!ok || !ReplaceFileDurably(path, {made, size}, ReplaceOptions{})) return CannotCreate();
  return 0;
}

int ReadTemplateFile(const std::string& path, CLabelStockTemplate& stock, std::string& name) {
  std::vector<uint8_t> bytes;
  const RegularFileError error = ReadRegularFile(path, kMaxFileBytes, bytes);
  if (error == RegularFileError::tooLarge) return Refuse("Invalid Template File");
  if (error != RegularFileError::none) return Refuse("Unable to Load Product Template");

  // Header bytes beyond a short file count as zero.
  uint8_t header[kTemplateFileHeaderSize] = {};
  // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(header, bytes.data(), std::min(bytes.size(), sizeof header));
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return Refuse("Invalid Template File");
  double version = 0;
  size_t recordSize = 0;
  if (header[4] == '0' && header[5] == '1')
    version = 0.9, recordSize = CLabelStockTemplate::kRecordSizeV1;
  else if (header[4] == '0' && header[5] == '2')
    version = 2.0, recordSize = CLabelStockTemplate::kRecordSizeV2;
  else if (header[4] == '0' && header[5] == '3')
    version = 3.0, recordSize = CLabelStockTemplate::kRecordSize;
  else
    return Refuse("Invalid File Version");

  const size_t nameAt = kTemplateFileHeaderSize + 4;
  // Keeps the length bytes read below inside the buffer and the subtraction after them from
  // wrapping round.
  if (bytes.size() < nameAt) return Refuse("Invalid Template File");
  int32_t length = 0;
  // Put together unsigned, so FF FF FF FF becomes -1 and the sign test refuses it.
  for (int i = 0; i < 4; ++i)
    length = int32_t(uint32_t(length) | uint32_t(bytes[kTemplateFileHeaderSize + i]) << (8 * i));
  if (length < 0 || length > kTemplateFileMaxName || bytes.size() - nameAt < size_t(length))
    return Refuse("Invalid Template File");
  const size_t recordAt = nameAt + size_t(length);
  if (bytes.size() - recordAt < recordSize) return Refuse("Invalid Template File");

  CLabelStockTemplate read;
  File file(::fmemopen(bytes.data() + recordAt, bytes.size() - recordAt, "rb"), std::fclose);
  if (!file) return Refuse("Unable to Load Product Template");
  try {
    if (read.ReadFromFile(file.get(), version) != 1) return Refuse("Invalid Template File");
  } catch (const CArchiveException&) {
    return Refuse("Invalid Template File");
  }
  // Comes before the slots are tidied below, so a NaN in a used slot is refused and not turned
  // into 0.
  if (!IsSoundStock(read)) return Refuse("Invalid Template File");
  // Unused region slots are kept as the file has them, but a slot that holds no number (left-over memory
  // of the writer) would make the stock unequal to itself: it reads as 0.
  for (int i = std::max(read.regionCount, 0); i < CLabelStockTemplate::kMaxRegions; ++i)
    for (auto* values : {&read.RegionShiftX, &read.RegionShiftY, &read.RegionShapeWidth, &read.RegionShapeHeight,
                         &read.RegionCornerWidth, &read.RegionCornerHeight})
      if (!std::isfinite((*values)[size_t(i)])) (*values)[size_t(i)] = 0.0f;

  // The name ends at its first zero byte, as a terminated text would.
  std::string readName(reinterpret_cast<const char*>(bytes.data() + nameAt), size_t(length));
  // c_str() ends in a zero, so strlen stops even when the name holds none.
  readName.resize(std::strlen(readName.c_str()));
  name = std::move(readName);
  stock = read;
  return 0;
}

}  // namespace zt
