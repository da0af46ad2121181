/*
 * Turns a label's state into the binary label file and back, and computes a digest that tells
 * whether its content changed. One writer serves both saving and the digest, which swaps view
 * settings for zeros and pictures for their identity. The reader takes the items in the writer's
 * order and stops taking them where the file's version ends, so a new item belongs at the end,
 * behind a higher version test. Nothing in the stream names an item, so one field out of step
 * shifts everything after it. After a read, UpgradeLoadedLabel is to be called with the returned
 * version to bring old values up to date.
 */
#include "model/label_file.h"

#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/label_read_context.h"
#include "model/png_stream.h"
#include "platform/core/archive_lists.h"
#include "platform/core/fixed_text.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {

namespace {

// More reserved values than this cannot be a label file of any release.
constexpr int32_t kMaxReservedCount = 1 << 20;

// The order of the members here is the file's layout; each Get below must mirror its Put.
void Put(CArchive& ar, LabelPoint p) { ar << p.x << p.y; }
void Put(CArchive& ar, const LabelRect& r) { ar << r.left << r.top << r.right << r.bottom; }
void Get(CArchive& ar, LabelPoint& p) { ar >> p.x >> p.y; }
void Get(CArchive& ar, LabelRect& r) { ar >> r.left >> r.top >> r.right >> r.bottom; }

// The cast makes a letter one unsigned byte in the file, whether plain char is signed or not.
void PutChar(CArchive& ar, char c) { ar << static_cast<uint8_t>(c); }
char GetChar(CArchive& ar) {
  uint8_t v;
  ar >> v;
  return static_cast<char>(v);
}

// Writes the part of the template that every version above 0.99 stores; the background and the
// comments follow much later in the file. ReadTemplateHead must list the same fields in the same
// order.
void WriteTemplateHead(CArchive& ar, const CLabelStockTemplate& t) {
  PutChar(ar, t.PaperOrientation);
  PutChar(ar, t.PaperType);
  ar << t.PaperWidth << t.PaperHeight << t.NumberOfColumns << t.NumberOfRows;
  ar << t.LeftMarginSpacing << t.TopMarginSpacing << t.ColumnSpacing << t.RowSpacing;
  PutChar(ar, t.PaperAlignment);
  ar << t.ShapeIndex;
  PutChar(ar, t.ShapeType);
  ar << t.ShiftX << t.ShiftY << t.ShapeWidth << t.ShapeHeight << t.CornerWidth << t.CornerHeight;
  PutChar(ar, t.Operation);
  ar << t.regionCount;
  // All the slots are written, not just the regionCount in use, so this block has the same length
  // in every file.
  for (int i = 0; i < CLabelStockTemplate::kMaxRegions; ++i) {
    ar << t.RegionShapeIndex[i];
    PutChar(ar, t.RegionShapeType[i]);
    ar << t.RegionShiftX[i] << t.RegionShiftY[i] << t.RegionShapeWidth[i] << t.RegionShapeHeight[i]
       << t.RegionCornerWidth[i] << t.RegionCornerHeight[i];
    PutChar(ar, t.RegionOperation[i]);
    ar << t.RegionFromStock[i];
  }
}

void ReadTemplateHead(CArchive& ar, CLabelStockTemplate& t) {
  t.PaperOrientation = GetChar(ar);
  t.PaperType = GetChar(ar);
  ar >> t.PaperWidth >> t.PaperHeight >> t.NumberOfColumns >> t.NumberOfRows;
  ar >> t.LeftMarginSpacing >> t.TopMarginSpacing >> t.ColumnSpacing >> t.RowSpacing;
  t.PaperAlignment = GetChar(ar);
  ar >> t.ShapeIndex;
  t.ShapeType = GetChar(ar);
  ar >> t.ShiftX >> t.ShiftY >> t.ShapeWidth >> t.ShapeHeight >> t.CornerWidth >> t.CornerHeight;
  t.Operation = GetChar(ar);
  // Read into a local first, so that a count out of range throws before it reaches the template.
  int32_t count = ar.ReadInt32();
  // The region code indexes the slots by this count.
  if (count < 0 || count > CLabelStockTemplate::kMaxRegions)
    throw CArchiveException(CArchiveException::badFormat, "region count out of range");
  t.regionCount = count;
  // Runs over every slot as the writer does; stopping at the count would leave the unused slots to
  // be read as the next items.
  for (int i = 0; i < CLabelStockTemplate::kMaxRegions; ++i) {
    ar >> t.RegionShapeIndex[i];
    t.RegionShapeType[i] = GetChar(ar);
    ar >> t.RegionShiftX[i] >> t.RegionShiftY[i] >> t.RegionShapeWidth[i] >> t.RegionShapeHeight[i] >>
        t.RegionCornerWidth[i] >> t.RegionCornerHeight[i];
    t.RegionOperation[i] = GetChar(ar);
    ar >> t.RegionFromStock[i];
  }
}

}  // namespace

// These texts hold for a new label and also for a file of version 0.99 exactly, which passes the
// oldest-version test but skips the block that stores them.
LabelState::LabelState() {
  printOptions.quantitySource = LoadProgramString(IDS_DETERMINE_FROM_DATABASE);
  printOptions.recordRange = LoadProgramString(IDS_RECORD_RANGE_ALL);
}

namespace {

// content: the form that tells whether a label changed (LabelContentDigest). drain, when given, is called after
// each object, so that what was written so far need not be held whole.
void WriteLabelFileAs(CArchive& ar, const LabelState& s, bool content, const std::function<void()>& drain = {}) {
  const PictureForm pictures = content ? PictureForm::identity : PictureForm::png;
  // What only the view of the label changes, or what is counted afresh at each use, is no change of the label.
  auto view = [content](auto value) { return content ? decltype(value){} : value; };
  // Blanked values are still written, as zeros, so the digest covers the same sequence of fields
  // whatever the view shows. A zoom of 100 and one of 150 both go in as 0 and give the same
  // digest.
  auto viewPoint = [content](LabelPoint p) { return content ? LabelPoint{} : p; };
  auto viewRect = [content](const LabelRect& r) { return content ? LabelRect{} : r; };
  // The stamp lies above every version test in ReadLabelFile, the highest being 3.49, so the items
  // below are written without conditions. Raising it past kNewestReadableVersion would make the
  // reader return before the first item.
  ar << kLabelFileVersion;
  // A count and that many zeros, 804 bytes in all; the reader passes over as many values as the
  // count says.
  ar << int32_t{200};
  for (int i = 0; i < 200; ++i) ar << int32_t{0};
  int32_t objectCount = static_cast<int32_t>(s.objects.size());
  ar << objectCount;
  for (const auto& object : s.objects) {
    if (object) object->WriteRecord(ar, pictures);
    if (drain) drain();
  }
  for (LabelPoint p : {s.pageSize, s.pageSize2, s.printableSize, s.printableSize2, s.printableOffset,
                       s.defaultPrintableOffset})
    Put(ar, p);
  Put(ar, viewRect(s.clientLogical));
  Put(ar, viewRect(s.clientDevice));
  Put(ar, viewPoint(s.logicalPer1000Pixels));
  Put(ar, s.margins);
  Put(ar, viewRect(s.lastLayoutClient));
  ar << view(s.layoutSwitch1) << view(s.layoutSwitch2) << view(s.zoomPercent) << view(s.zoomMode)
     << view(s.mappingMode) << view(s.pageScale);
  ar << view(s.scrollSwitch) << view(s.displayGrid) << s.editReserved1 << view(s.snapToGrid) << s.editReserved2
     << view(s.objectUnderMouse) << view(s.currentObject) << view(s.currentTool) << view(s.insertKind);
  WriteTemplateHead(ar, s.stock);
  ar << s.reservedWord;
  ar << view(s.editBoxLeft) << view(s.editBoxTop) << view(s.editBoxWidth) << view(s.editBoxHeight)
     << view(s.editObjectIndex);
  Put(ar, viewPoint(s.lastClick));
  // The digest gets an empty list, not a missing one, so that selecting objects does not count as
  // a change.
  WriteIntList(ar, content ? std::vector<int32_t>() : s.selection);
  ar << s.nudgeStep << s.lockObjects << view(s.gridStep) << view(s.gridSizeChoice) << view(s.gridColor);
  for (int32_t v : s.gridSwitch) ar << view(v);
  for (int32_t v : s.stockPicker) ar << view(v);
  // The crop marks go out twice, here and again with the print options below; the reader lets the
  // second copy win.
  ar << view(s.measureUnit) << s.cropMarks;
  const LabelPrintOptions& p = s.printOptions;
  ar << p.numberOfLabels << p.recordGrouping << p.startPosition << view(p.recordCount1) << view(p.recordCount2)
     << p.printingOrder << p.repeatCount << p.shiftX << p.shiftY;
  ar << p.cropMarks << p.advanced1 << p.advanced2 << view(p.recordCountResult) << view(p.databaseTables);
  ar << p.quantitySource << p.recordSelectionInForce << p.recordRange;
  ar << s.lastCountTable << s.defaultSourceSwitch;
  s.defaultSource.Write(ar);
  const FilterSortSettings& r = s.filterSort;
  ar << r.useCustom << r.filterOn << r.sortOn << r.statement;
  WriteStringList(ar, r.sortList);
  WriteStringList(ar, r.filterCells);
  ar << view(s.zoomMenuChoice) << s.printerName;
  ar << s.printingSwitch << s.designPreference << s.printReserved << s.printPreference << view(s.viewMode);
  ar << static_cast<int32_t>(s.links.size());
  for (const auto& link : s.links)
    if (link) link->Write(ar);
  ar << s.afterLinksValue;
  WriteStringList(ar, s.passwords.users);
  WriteIntList(ar, s.passwords.rights);
  WriteStringList(ar, s.passwords.passwords);
  ar << s.stock.HasBackground << s.stock.BackgroundColor;
  // The reader takes exactly kTextFieldSize bytes here, so the path goes out as a field of fixed
  // width and not as a counted string.
  const Bytes image =
      FixedFieldOrRefuse(s.stock.BackgroundImage, CLabelStockTemplate::kTextFieldSize, "The background picture's path");
  ar.Write(image.data(), image.size());
  ar << view(s.backgroundReload);
  WritePngStream(ar, s.background.get(), pictures);
  // The restriction and the row count belong to the filter settings but stand here, because the
  // reader expects them only above version 2.99, after the print option.
  ar << s.printOption << r.restriction << r.rowCount;
  ar << s.stock.GetCommentsText();
  ar << s.exportResolutionX << s.exportResolutionY << s.exportFormat;
}

}  // namespace

void WriteLabelFile(CArchive& ar, const LabelState& s) { WriteLabelFileAs(ar, s, false); }

// The version stamp is hashed too, so digests can be compared only when they come from the same
// writer version.
std::array<uint8_t, 32> LabelContentDigest(const LabelState& s) {
  // Hashed as it is written: a label of many objects is never held twice.
  crypto_generichash_state state;
  // No key is used. The 32 asked for here must agree with the length given to the final call,
  // which is the size of the array.
  crypto_generichash_init(&state, nullptr, 0, 32);
  std::vector<uint8_t> bytes;
  // Clearing after each update keeps bytes from being hashed twice, and leaves the vector's
  // capacity for the next object. This relies on the archive putting its output into the vector
  // without holding any back.
  auto drain = [&] {
    crypto_generichash_update(&state, bytes.data(), bytes.size());
    bytes.clear();
  };
  CArchive ar(CArchive::store, bytes);
  WriteLabelFileAs(ar, s, true, drain);
  // Hashes what was written after the last object, or the whole label when it has no objects.
  drain();
  std::array<uint8_t, 32> digest{};
  crypto_generichash_final(&state, digest.data(), digest.size());
  return digest;
}

// Expects a fresh state, because objects and links are appended to what is there. When an
// exception leaves this function the state may be half filled and should be dropped. The caller
// must compare the result with kNewestReadableVersion, since a newer file returns normally with
// the state untouched.
double ReadLabelFile(CArchive& ar, LabelState& s, std::function<std::string()> programFolder) {
  const double version = ar.ReadDouble();
  // The test for finite values is needed for NaN: every comparison with it is false, so it would
  // slip past all the version tests and open as an empty label.
  if (!std::isfinite(version) || version < kOldestReadableVersion)
    throw CArchiveException(CArchiveException::badFormat, "not a label file");
  if (version > kNewestReadableVersion) {
    // Versions count up in thousandths; eight bytes of anything else read as a number that is neither.
    const double thousandths = version * 1000;
    // 5.52 gives 5520 and counts as a newer label; 5.5205 gives 5520.5, half a step off, and is
    // refused, as is 250 for being too large. The small tolerance absorbs the rounding of the
    // multiplication.
    if (version > kNewestPossibleVersion || std::abs(thousandths - std::round(thousandths)) > 1e-6)
      throw CArchiveException(CArchiveException::badFormat, "not a label file");
    return version;
  }
  // One context serves the objects and the background picture alike, so its limits apply to the
  // label as a whole and not to each object.
  LabelReadContext context(LabelReadContext::kMaxLabelObjects, LabelReadContext::kMaxLabelPixels);
  context.sampleDatabaseFolder = std::move(programFolder);
  // Each version test admits files above its number: a file of 1.2 has the printer's name, one of
  // 1.19 does not. The numbers rise down the function, so an older file simply ends earlier.
  if (version > 0.99) {
    int32_t reserved = ar.ReadInt32();
    if (reserved > kMaxReservedCount) throw CArchiveException(CArchiveException::badCount, "reserved count");
    // At least one value is always present, even for a count of zero or less: a count of 0 skips
    // one value, 200 skips the first and then 199 more. The check covers the same number the reads
    // below consume.
    ar.CheckCount(static_cast<uint64_t>(std::max(reserved, 1)), 4);
    ar.ReadInt32();
    for (int32_t i = 1; i < reserved; ++i) ar.ReadInt32();
    int32_t objects = ar.ReadCount(8);
    // The count is charged to the budget before the first object is allocated, so an absurd one is
    // refused without using memory for it.
    context.TakeObjects(objects);
    for (int32_t i = 0; i < objects; ++i) {
      auto object = std::make_unique<CLabelObject>();
      object->ReadRecord(ar, context);
      s.objects.push_back(std::move(object));
    }
    for (LabelPoint* p : {&s.pageSize, &s.pageSize2, &s.printableSize, &s.printableSize2, &s.printableOffset,
                          &s.defaultPrintableOffset})
      Get(ar, *p);
    Get(ar, s.clientLogical);
    Get(ar, s.clientDevice);
    Get(ar, s.logicalPer1000Pixels);
    Get(ar, s.margins);
    Get(ar, s.lastLayoutClient);
    ar >> s.layoutSwitch1 >> s.layoutSwitch2 >> s.zoomPercent >> s.zoomMode >> s.mappingMode >> s.pageScale;
    ar >> s.scrollSwitch >> s.displayGrid >> s.editReserved1 >> s.snapToGrid >> s.editReserved2 >>
        s.objectUnderMouse >> s.currentObject >> s.currentTool >> s.insertKind;
    ReadTemplateHead(ar, s.stock);
    ar >> s.reservedWord;
    ar >> s.editBoxLeft >> s.editBoxTop >> s.editBoxWidth >> s.editBoxHeight >> s.editObjectIndex;
    Get(ar, s.lastClick);
    ReadIntList(ar, s.selection);
    ar >> s.nudgeStep >> s.lockObjects >> s.gridStep >> s.gridSizeChoice >> s.gridColor;
    for (int32_t& v : s.gridSwitch) ar >> v;
    for (int32_t& v : s.stockPicker) ar >> v;
    ar >> s.measureUnit >> s.cropMarks;
    LabelPrintOptions& p = s.printOptions;
    ar >> p.numberOfLabels >> p.recordGrouping >> p.startPosition >> p.recordCount1 >> p.recordCount2 >>
        p.printingOrder >> p.repeatCount >> p.shiftX >> p.shiftY;
    ar >> p.cropMarks >> p.advanced1 >> p.advanced2 >> p.recordCountResult >> p.databaseTables;
    ar >> p.quantitySource >> p.recordSelectionInForce >> p.recordRange;
    // The stored text had to be read to stay in step, but it is not kept: a loaded label starts
    // with this range whatever was saved.
    p.recordRange = LoadProgramString(IDS_RECORD_RANGE_ALL);
    // The second copy of the crop marks is the one in force.
    s.cropMarks = p.cropMarks;
    ar >> s.lastCountTable >> s.defaultSourceSwitch;
    s.defaultSource.Read(ar);
    FilterSortSettings& r = s.filterSort;
    ar >> r.useCustom >> r.filterOn >> r.sortOn >> r.statement;
    ReadStringList(ar, r.sortList);
    ReadStringList(ar, r.filterCells);
    ar >> s.zoomMenuChoice;
  }
  if (version > 1.19) ar >> s.printerName;
  if (version > 1.69) ar >> s.printingSwitch >> s.designPreference >> s.printReserved;
  if (version > 1.79) ar >> s.printPreference;
  if (version > 1.89) ar >> s.viewMode;
  if (version > 2.19) {
    // Links are read one by one into objects the state owns, in the file's order.
    int32_t links = ar.ReadCount(8);
    for (int32_t i = 0; i < links; ++i) {
      auto link = std::make_unique<CDatabaseLink>();
      link->Read(ar);
      s.links.push_back(std::move(link));
    }
  }
  if (version > 2.29) ar >> s.afterLinksValue;
  if (version > 2.49) {
    ReadStringList(ar, s.passwords.users);
    ReadIntList(ar, s.passwords.rights);
    ReadStringList(ar, s.passwords.passwords);
    // The lists are parallel; a file where they are not cannot say who may do what.
    if (s.passwords.rights.size() != s.passwords.users.size() ||
        s.passwords.passwords.size() != s.passwords.users.size())
      throw CArchiveException(CArchiveException::badFormat, "user lists of different lengths");
  }
  if (version > 2.69) {
    ar >> s.stock.HasBackground >> s.stock.BackgroundColor;
    // Takes the whole fixed field, then makes the path text from it; reading a counted string here
    // would lose the position.
    s.stock.BackgroundImage = FixedText::FromField(ar.ReadBytes(CLabelStockTemplate::kTextFieldSize));
    ar >> s.backgroundReload;
    context.ReadImage(ar, s.background);
  }
  if (version > 2.89) ar >> s.printOption;
  if (version > 2.99) ar >> s.filterSort.restriction >> s.filterSort.rowCount;
  if (version > 3.19) {
    s.stock.SetCommentsText(ar.ReadString());
  }
  if (version > 3.49) ar >> s.exportResolutionX >> s.exportResolutionY >> s.exportFormat;
  // Must come after the last image is read, the background included. It runs for every version
  // read this far, also for those too old to have a background.
  context.DecodeImages();
  return version;
}

void UpgradeLoadedLabel(LabelState& s, double version) {
  // Copies a start cap to the end: start 2 and end 0 become 2 and 2, while a start of 0 leaves the
  // end alone. A file of 3.101 itself is included. Applying this to a later version would
  // overwrite an end cap that was set separately.
  if (version <= 3.101)
    for (auto& object : s.objects)
      if (object->lineCapStart != 0) object->lineCapEnd = object->lineCapStart;
  // Done for every version, which does no harm: 'O' and 'D' are not mapped again, so a second run
  // changes nothing.
  UpgradeRegionOperations(s.stock);
  if (s.printOptions.quantitySource.empty())
    s.printOptions.quantitySource = LoadProgramString(IDS_DETERMINE_FROM_DATABASE);
}

// With three regions in use, 'A', 'X', 'O' become 'O', 'D', 'O'; slots past the count keep their
// letters. The count is clamped because a template need not come from ReadTemplateHead, which
// checks it. The result is 0 whether or not a letter changed, so it tells the caller nothing.
int UpgradeRegionOperations(CLabelStockTemplate& t) {
  const int n = std::clamp(t.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  for (int i = 0; i < n; ++i) {
    char& op = t.RegionOperation[i];
    if (op == 'A' || op == 'C' || op == 'N') op = 'O';
    else if (op == 'X') op = 'D';
  }
  return 0;
}

// Ask before UpgradeRegionOperations: afterwards the same template gives 0, as the old letters are
// gone. A template without regions gives 0 too, and old letters in unused slots are ignored.
int HasOldCutoutShapes(const CLabelStockTemplate& t) {
  const int n = std::clamp(t.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  for (int i = 0; i < n; ++i) {
    char op = t.RegionOperation[i];
    if (op == 'A' || op == 'C' || op == 'X' || op == 'N') return 1;
  }
  return 0;
}

}  // namespace zt
