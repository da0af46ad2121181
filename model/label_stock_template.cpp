/*
 * Holds the geometry of one label stock, edits its list of extra shapes and packs everything into
 * a fixed-size binary record. The region methods work on parallel arrays that share regionCount,
 * so an edit has to touch the same slot in all of them. The layout functions work out how much of
 * a page the grid takes. Writing and reading walk the same fields in the same order through two
 * small helpers, one gathering bytes in memory and one that stops at the first failed read, so a
 * change to one side needs the same change on the other.
 */
#include "model/label_stock_template.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/text.h"

namespace zt {

// The constructor relies on this to give the plain members their first values, as the class has no
// initializers for them, so a new field must be set here too. Unused region slots get defaults as
// well, because equality compares whole arrays and the file stores all 15 slots.
void CLabelStockTemplate::Reset() {
  PaperOrientation = 'P';
  PaperType = 'S';
  PaperWidth = 8.5f;
  PaperHeight = 11.0f;
  NumberOfColumns = 3;
  NumberOfRows = 10;
  LeftMarginSpacing = 0.18f;
  TopMarginSpacing = 0.5f;
  ColumnSpacing = 0.125f;
  RowSpacing = 0.0f;
  PaperAlignment = 'L';
  ShapeIndex = 1;
  ShapeType = 'R';
  ShiftX = ShiftY = 0.0f;
  ShapeWidth = 2.625f;
  ShapeHeight = 1.0f;
  CornerWidth = CornerHeight = 0.1875f;
  Operation = 'N';
  HasBackground = 0;
  BackgroundColor = 0xFFFFFF;
  BackgroundImage = FixedText();
  reserved1 = reserved2 = 0;
  regionCount = 0;
  for (int i = 0; i < kMaxRegions; ++i) {
    // The outline has index 1, so regions are numbered from 2: slot 0 gets 2 and slot 14 gets 16.
    RegionShapeIndex[i] = i + 2;
    RegionShapeType[i] = 'R';
    RegionShiftX[i] = RegionShiftY[i] = 0.0f;
    RegionShapeWidth[i] = 2.625f;
    RegionShapeHeight[i] = 1.0f;
    RegionCornerWidth[i] = RegionCornerHeight[i] = 0.1875f;
    RegionOperation[i] = 'N';
    RegionFromStock[i] = 0;
  }
  thermalPrinterTemplate = 0;
  Comments = FixedText();
}

std::string CLabelStockTemplate::GetBackgroundImageText() const { return BackgroundImage.Text(); }
void CLabelStockTemplate::SetBackgroundImageText(std::string_view path) {
  BackgroundImage.SetText(Left(path, kMaxTextLetters));
}
std::string CLabelStockTemplate::GetCommentsText() const { return Comments.Text(); }
void CLabelStockTemplate::SetCommentsText(std::string_view text) { Comments.SetText(Left(text, kMaxTextLetters)); }

int CLabelStockTemplate::AddRegion(int32_t sizeMode) {
  if (regionCount < 0 || regionCount >= kMaxRegions) return 1;
  const int i = regionCount;
  RegionShapeIndex[i] = i + 2;
  RegionShapeType[i] = 'R';
  RegionOperation[i] = 'D';
  RegionCornerWidth[i] = RegionCornerHeight[i] = 0.0f;
  RegionFromStock[i] = 0;
  // Mode 1 makes a region half the outline's size, other modes a fifth. The range limits the
  // offset so that the region still ends inside the outline: at most 0.499 + 0.5 or 0.799 + 0.2 of
  // its width, 0.999 either way.
  const double divisor = sizeMode == 1 ? 2.0 : 5.0;
  const int range = sizeMode == 1 ? 500 : 800;
  // Takes two numbers from the shared std::rand sequence, the first for X and the second for Y, so
  // std::srand makes the placement repeatable.
  const int first = std::rand();
  const int second = std::rand();
  RegionShiftX[i] = static_cast<float>(ShapeWidth * ((first % range) / 1000.0));
  RegionShiftY[i] = static_cast<float>(ShapeHeight * ((second % range) / 1000.0));
  RegionShapeWidth[i] = static_cast<float>(ShapeWidth / divisor);
  RegionShapeHeight[i] = static_cast<float>(ShapeHeight / divisor);
  ++regionCount;
  return 0;
}

// Leaves RegionShapeIndex alone, since the callers number the slot themselves. The slots are not
// checked here, so both must lie in 0 to 14.
void CLabelStockTemplate::CopyRegion(int from, int to) {
  RegionShapeType[to] = RegionShapeType[from];
  RegionShiftX[to] = RegionShiftX[from];
  RegionShiftY[to] = RegionShiftY[from];
  RegionShapeWidth[to] = RegionShapeWidth[from];
  RegionShapeHeight[to] = RegionShapeHeight[from];
  RegionCornerWidth[to] = RegionCornerWidth[from];
  RegionCornerHeight[to] = RegionCornerHeight[from];
  RegionOperation[to] = RegionOperation[from];
  RegionFromStock[to] = RegionFromStock[from];
}

int CLabelStockTemplate::DuplicateRegion(int32_t n) {
  // The region copied must be one in use.
  if (regionCount < 1 || regionCount >= kMaxRegions || n < 0 || n >= regionCount) return 1;
  // Adding first claims the slot and its number; the copy then replaces the random position, the
  // size and the 'D'. Duplicating region 0 of two fills slot 2, which keeps number 4.
  if (AddRegion(0) != 0) return 1;
  CopyRegion(n, regionCount - 1);
  return 0;
}

int CLabelStockTemplate::DeleteRegion(int32_t n) {
  // A full list of 15 may be deleted from, so the limit is looser than in DuplicateRegion, which
  // needs a free slot.
  if (regionCount < 1 || regionCount > kMaxRegions || n < 0 || n >= regionCount) return 1;
  // Goes upward so that each slot is read before it is overwritten. Deleting region 0 of three
  // moves 1 to 0 and 2 to 1, numbered 2 and 3; slot 2 keeps its old values but is out of use.
  for (int i = n; i + 1 < regionCount; ++i) {
    CopyRegion(i + 1, i);
    RegionShapeIndex[i] = i + 2;
  }
  --regionCount;
  return 0;
}

int CLabelStockTemplate::SwapRegions(int32_t a, int32_t b) {
  if (a == b || a < 0 || b < 0 || a >= regionCount || b >= regionCount || regionCount > kMaxRegions) return 1;
  // The numbers are exchanged too, so they follow their regions and the list may then run 3, 2.
  std::swap(RegionShapeIndex[a], RegionShapeIndex[b]);
  std::swap(RegionShapeType[a], RegionShapeType[b]);
  std::swap(RegionShiftX[a], RegionShiftX[b]);
  std::swap(RegionShiftY[a], RegionShiftY[b]);
  std::swap(RegionShapeWidth[a], RegionShapeWidth[b]);
  std::swap(RegionShapeHeight[a], RegionShapeHeight[b]);
  std::swap(RegionCornerWidth[a], RegionCornerWidth[b]);
  std::swap(RegionCornerHeight[a], RegionCornerHeight[b]);
  std::swap(RegionOperation[a], RegionOperation[b]);
  std::swap(RegionFromStock[a], RegionFromStock[b]);
  return 0;
}

// Exchanges horizontal measures with their vertical partners, so a second call restores the
// record. The letter in PaperOrientation does not change.
int CLabelStockTemplate::SwapOrientation() {
  std::swap(PaperWidth, PaperHeight);
  std::swap(NumberOfColumns, NumberOfRows);
  std::swap(LeftMarginSpacing, TopMarginSpacing);
  std::swap(ColumnSpacing, RowSpacing);
  std::swap(ShiftX, ShiftY);
  std::swap(ShapeWidth, ShapeHeight);
  std::swap(CornerWidth, CornerHeight);
  std::swap(RegionShiftX, RegionShiftY);
  std::swap(RegionShapeWidth, RegionShapeHeight);
  std::swap(RegionCornerWidth, RegionCornerHeight);
  return 0;
}

void CLabelStockTemplate::GetLayoutExtent(CLabelStockTemplate t, double& width, double& height) {
  // There is one gap fewer than there are columns. Converting the count before subtracting keeps
  // the smallest int32_t from overflowing.
  double gapsX = (static_cast<double>(t.NumberOfColumns) - 1) * t.ColumnSpacing;
  double gapsY = (static_cast<double>(t.NumberOfRows) - 1) * t.RowSpacing;
  // The negated test also turns NaN into 0, since every comparison with NaN is false.
  if (!(gapsX > 0)) gapsX = 0;
  if (!(gapsY > 0)) gapsY = 0;
  width = static_cast<double>(t.NumberOfColumns) * t.ShapeWidth + t.LeftMarginSpacing + gapsX;
  height = static_cast<double>(t.NumberOfRows) * t.ShapeHeight + t.TopMarginSpacing + gapsY;
}

int CLabelStockTemplate::ExceedsPage(CLabelStockTemplate t, double pageWidth, double pageHeight) {
  double width, height;
  GetLayoutExtent(t, width, height);
  // The comparison is strict, so a grid that ends exactly at the edge fits; overrunning in one
  // direction is enough for 1.
  return pageWidth < width || pageHeight < height ? 1 : 0;
}

namespace {

// Field-by-field packing of the record, little-endian and without padding.
class RecordBytes {
 public:
  explicit RecordBytes(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  template <class T>
  void Put(const T& v) {
    // Copies the value as it lies in memory, so T must be a plain number or character, and the
    // byte order is the machine's.
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    m_bytes.insert(m_bytes.end(), p, p + sizeof v);
  }
  template <class T, size_t N>
  void PutAll(const std::array<T, N>& a, size_t count = N) {
    for (size_t i = 0; i < count; ++i) Put(a[i]);
  }

 private:
  std::vector<uint8_t>& m_bytes;
};

class RecordReader {
 public:
  explicit RecordReader(FILE* stream) : m_stream(stream) {}
  bool Ok() const { return m_ok; }
  // A value cut short by the end of the file leaves the field as it was.
  template <class T>
  void Get(T& v) {
    T read;
    // fread returns 1 only when the whole value came. The first failure clears m_ok for good, and
    // later calls leave their fields alone.
    if (m_ok) m_ok = std::fread(&read, sizeof read, 1, m_stream) == 1;
    if (m_ok) v = read;
  }
  template <class T, size_t N>
  void GetAll(std::array<T, N>& a, size_t count = N) {
    for (size_t i = 0; i < count; ++i) Get(a[i]);
  }

 private:
  FILE* m_stream;
  bool m_ok = true;
};

}  // namespace

int CLabelStockTemplate::WriteToFile(FILE* stream) const {
  if (!stream) return 0;
  const Bytes image = FixedFieldOrRefuse(BackgroundImage, kTextFieldSize, "The background picture's path");
  const Bytes comments = FixedFieldOrRefuse(Comments, kTextFieldSize, "The comments");
  std::vector<uint8_t> bytes;
  RecordBytes out(bytes);
  out.Put(PaperOrientation);
  out.Put(PaperType);
  out.Put(PaperWidth);
  out.Put(PaperHeight);
  out.Put(NumberOfColumns);
  out.Put(NumberOfRows);
  out.Put(LeftMarginSpacing);
  out.Put(TopMarginSpacing);
  out.Put(ColumnSpacing);
  out.Put(RowSpacing);
  out.Put(PaperAlignment);
  out.Put(ShapeIndex);
  out.Put(ShapeType);
  out.Put(ShiftX);
  out.Put(ShiftY);
  out.Put(ShapeWidth);
  out.Put(ShapeHeight);
  out.Put(CornerWidth);
  out.Put(CornerHeight);
  out.Put(Operation);
  out.Put(regionCount);
  // All 15 slots go out whatever regionCount is, which fixes the record's size: 34 bytes a region
  // make 510, and with the 69 bytes before them 579.
  out.PutAll(RegionShapeIndex);
  out.PutAll(RegionShapeType);
  out.PutAll(RegionShiftX);
  out.PutAll(RegionShiftY);
  out.PutAll(RegionShapeWidth);
  out.PutAll(RegionShapeHeight);
  out.PutAll(RegionCornerWidth);
  out.PutAll(RegionCornerHeight);
  out.PutAll(RegionOperation);
  out.PutAll(RegionFromStock);
  out.Put(HasBackground);
  out.Put(BackgroundColor);
  bytes.insert(bytes.end(), image.begin(), image.end());
  // The comment's terminator is the reader's to add.
  bytes.insert(bytes.end(), comments.begin(), comments.end() - 1);
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() ? 1 : 0;
}

int CLabelStockTemplate::ReadFromFile(FILE* stream, double version) {
  if (!stream) return 0;
  // Reading into a copy lets the exception below leave this template as it was. A short read is
  // still assigned at the end, with the fields that came.
  CLabelStockTemplate t(*this);
  RecordReader in(stream);
  in.Get(t.PaperOrientation);
  in.Get(t.PaperType);
  in.Get(t.PaperWidth);
  in.Get(t.PaperHeight);
  in.Get(t.NumberOfColumns);
  in.Get(t.NumberOfRows);
  in.Get(t.LeftMarginSpacing);
  in.Get(t.TopMarginSpacing);
  in.Get(t.ColumnSpacing);
  in.Get(t.RowSpacing);
  in.Get(t.PaperAlignment);
  in.Get(t.ShapeIndex);
  in.Get(t.ShapeType);
  in.Get(t.ShiftX);
  in.Get(t.ShiftY);
  in.Get(t.ShapeWidth);
  in.Get(t.ShapeHeight);
  in.Get(t.CornerWidth);
  in.Get(t.CornerHeight);
  in.Get(t.Operation);
  in.Get(t.regionCount);
  // An incomplete count is not judged, because t then still holds the count from before.
  if (in.Ok() && (t.regionCount < 0 || t.regionCount > kMaxRegions))
    throw CArchiveException(CArchiveException::badFormat, "label stock template with an impossible region count");
  in.GetAll(t.RegionShapeIndex);
  in.GetAll(t.RegionShapeType);
  in.GetAll(t.RegionShiftX);
  in.GetAll(t.RegionShiftY);
  in.GetAll(t.RegionShapeWidth);
  in.GetAll(t.RegionShapeHeight);
  in.GetAll(t.RegionCornerWidth);
  in.GetAll(t.RegionCornerHeight);
  in.GetAll(t.RegionOperation);
  in.GetAll(t.RegionFromStock);
  // A field the file ends before keeps its text; one it ends within keeps the bytes it had where none came.
  auto getText = [&](FixedText& text, size_t count) {
    if (!in.Ok()) return;
    std::array<uint8_t, kTextFieldSize> field{};
    // Laying the present text down first lets a text cut off midway keep its old tail; without a
    // field form to copy, the tail is zeros.
    if (const std::optional<Bytes> was = text.Field(kTextFieldSize)) std::copy(was->begin(), was->end(), field.begin());
    in.GetAll(field, count);
    text = FixedText::FromField(field);
  };
  // Each version appends to the one before: 579 bytes, then 264 for the background up to 843, then
  // 255 for the comments up to 1098.
  if (version > 1.0) {
    in.Get(t.HasBackground);
    in.Get(t.BackgroundColor);
    getText(t.BackgroundImage, kTextFieldSize);
  }
  if (version > 2.0) getText(t.Comments, kTextFieldSize - 1);
  *this = t;
  return in.Ok() ? 1 : 0;
}

}  // namespace zt
