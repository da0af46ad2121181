/*
 * Checks the label file format from both sides, the bytes a label is written as and the label
 * those bytes read back as. The tests build a LabelState, store it, and then either look at fixed
 * offsets, damage or patch the bytes, or read them again. Load runs the bare reader alone, while
 * the tests that go through a temporary file and OnOpenDocument also cover the version decision,
 * the upgrade of old content and the messages shown. The patched offsets depend on the layout that
 * the first test fixes, so a change of layout has to be carried through to the later tests.
 */
#include "model/label_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/label_doc_testing.h"
#include "platform/core/user_messages.h"
#include "testsupport/file_bytes.h"

namespace zt {
namespace {

using testing::DocWithContext;
using testing::SetVersion;
using testing::StoreLabel;
using testing::WriteTempFile;

using testing::ReadFile;

// Copies the value out, because the offsets need not be aligned for T: the double at 956 is not on
// a multiple of 8. Nothing checks the range, so offset plus the size of T must lie within bytes.
template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// Reads without UpgradeLoadedLabel, so a test sees what the reader alone delivers. An archive
// exception passes through to the calling test.
LabelState Load(const std::vector<uint8_t>& bytes, double* version = nullptr) {
  LabelState state;
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  double v = ReadLabelFile(ar, state);
  if (version) *version = v;
  return state;
}

TEST(LabelFile, EmptyNewLabelMatchesFixtureAndLayout) {
  LabelState fresh;
  std::vector<uint8_t> bytes = StoreLabel(fresh);
  EXPECT_EQ(bytes, ReadFile(std::string(ZENTAGRA_TESTDATA_DIR) + "/label_file/empty_5_5.lbx"));
  // Positions counted from the item table: 200 reserved values, no objects, 12 pairs and rectangles.
  EXPECT_EQ(At<double>(bytes, 0), 5.5);
  // The count at 8 is followed by 200 four-byte values from 12 on, which puts the object count at
  // 12 + 800 = 812. With no objects, the next item starts at 816.
  EXPECT_EQ(At<int32_t>(bytes, 8), 200);
  EXPECT_EQ(At<int32_t>(bytes, 812), 0);
  EXPECT_EQ(At<int32_t>(bytes, 944), 100);  // zoom percentage
  EXPECT_EQ(At<int32_t>(bytes, 948), 1);    // zoom mode
  EXPECT_EQ(At<int32_t>(bytes, 952), 6);    // mapping mode
  EXPECT_EQ(At<double>(bytes, 956), 1.0);   // page scale
  // Nine integers in a row from 964, right behind the eight-byte page scale at 956; the last one
  // is at 964 + 32 = 996.
  const int32_t editing[] = {1, 1, 0, 1, -1, -1, -1, 0, -1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(At<int32_t>(bytes, 964 + 4 * i), editing[i]) << i;
  // The last item: export resolution 200 by 200, format 0.
  EXPECT_EQ(At<int32_t>(bytes, bytes.size() - 12), 200);
  EXPECT_EQ(At<int32_t>(bytes, bytes.size() - 8), 200);
  EXPECT_EQ(At<int32_t>(bytes, bytes.size() - 4), 0);
}

// These defaults are also what a file gives that ends before the items are stored, so changing one
// changes how such files load.
TEST(LabelFile, NewViewDefaults) {
  LabelState s;
  EXPECT_EQ(s.printOptions.quantitySource, "<Determine From Database>");
  EXPECT_EQ(s.printOptions.recordRange, "All");
  EXPECT_EQ(s.editObjectIndex, -100);
  EXPECT_EQ(s.lastClick, (LabelPoint{-1000000, -1000000}));
  EXPECT_EQ(s.gridColor, 0xE6E6E6u);
  EXPECT_EQ(s.nudgeStep, 0.125);
  EXPECT_EQ(s.gridStep, 180.0);
  EXPECT_EQ(s.zoomMenuChoice, 2);
  EXPECT_EQ(s.designPreference, 2);
  EXPECT_EQ(s.filterSort.rowCount, 3);
  EXPECT_EQ(s.printOptions.advanced2, 1);
}

// The left value doubles as a mark by which a test can recognise the object after a round trip.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t left) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = left;
  return o;
}

// Gives many items a value other than their default, so that an item lost on the way shows. The
// order of the kinds matters: index 2 must be the line and index 4 the image for the two
// assignments after the loop, and the group lands at index 8 behind the eight single objects.
LabelState FullLabel() {
  LabelState s;
  for (int32_t kind : {kindRectangle, kindEllipse, kindLine, kindBarcode, kindImage, kindText, kindRfid, kindFim})
    s.objects.push_back(Object(kind, 100 * kind));
  s.objects[2]->lineCapStart = 2;
  s.objects[4]->image = CLabelImage::Create(3, 2);
  auto group = Object(kindGroup, 7);
  group->children.push_back(Object(kindText, 8));
  group->children.push_back(Object(kindBarcode, 9));
  s.objects.push_back(std::move(group));
  s.pageSize = {12240, 15840};
  s.margins = {1, 2, 3, 4};
  s.zoomPercent = 150;
  s.pageScale = 0.75;
  s.stock.regionCount = 2;
  s.stock.RegionOperation[0] = 'O';
  s.stock.RegionOperation[1] = 'D';
  s.stock.PaperWidth = 8.5f;
  s.selection = {0, 3};
  s.gridSwitch[2] = 0;
  s.stockPicker[1] = 5;
  s.printOptions.numberOfLabels = 12;
  s.printOptions.shiftY = -0.25;
  s.printOptions.cropMarks = 2;
  s.cropMarks = 2;
  s.lastCountTable = "Parts";
  s.defaultSource.tableName = "Parts";
  s.filterSort.statement = "SELECT *";
  s.filterSort.sortList = {"a", "b"};
  s.printerName = "Thermal";
  s.viewMode = 1;
  auto link = std::make_unique<CDatabaseLink>();
  link->record.filePath = "/data/parts.csv";
  link->record.fieldNames = {"Id"};
  link->tableList = {"Parts"};
  link->fieldTableList = {"Parts"};
  s.links.push_back(std::move(link));
  s.passwords.users = {"ann"};
  s.passwords.rights = {7};
  s.passwords.passwords = {"$argon2id$stand-in"};
  s.stock.HasBackground = 1;
  s.stock.BackgroundColor = 0x123456;
  s.stock.SetBackgroundImageText("/img/bg.png");
  s.background = CLabelImage::Create(4, 4);
  s.background->SetPixel(1, 1, Color(10, 20, 30));
  s.stock.SetCommentsText("comment");
  s.exportResolutionX = 300;
  s.exportFormat = 2;
  return s;
}

TEST(LabelFile, FullLabelRoundTripsEveryItem) {
  LabelState s = FullLabel();
  std::vector<uint8_t> bytes = StoreLabel(s);
  LabelState back = Load(bytes);
  // Equal bytes show that the reader lost nothing the writer stores. They can't show an item the
  // writer leaves out, since it would be missing both times; the field comparisons that follow are
  // for that.
  EXPECT_EQ(StoreLabel(back), bytes);
  ASSERT_EQ(back.objects.size(), 9u);
  EXPECT_EQ(back.objects[8]->kind, kindGroup);
  ASSERT_EQ(back.objects[8]->children.size(), 2u);
  EXPECT_EQ(back.objects[8]->children[1]->left, 9);
  EXPECT_NE(back.objects[4]->image, nullptr);
  EXPECT_EQ(back.pageSize, s.pageSize);
  EXPECT_EQ(back.margins, s.margins);
  EXPECT_EQ(back.stock, s.stock);
  EXPECT_EQ(back.selection, s.selection);
  // Holds only because FullLabel leaves recordRange at its default, as reading sets it to "All"
  // whatever was stored.
  EXPECT_EQ(back.printOptions, s.printOptions);
  EXPECT_EQ(back.defaultSource, s.defaultSource);
  EXPECT_EQ(back.filterSort, s.filterSort);
  EXPECT_EQ(back.printerName, "Thermal");
  ASSERT_EQ(back.links.size(), 1u);
  EXPECT_EQ(back.links[0]->record.filePath, "/data/parts.csv");
  EXPECT_EQ(back.links[0]->tableList, s.links[0]->tableList);
  EXPECT_EQ(back.passwords, s.passwords);
  ASSERT_NE(back.background, nullptr);
  EXPECT_EQ(back.background->Pixel(1, 1), s.background->Pixel(1, 1));
  EXPECT_EQ(back.exportResolutionX, 300);
  EXPECT_EQ(back.exportFormat, 2);
}

// At version 0.99 the reader must be content with the eight bytes of the version and touch nothing
// else. Both sides are stored anew with the current version, so the old number does not disturb
// the comparison.
TEST(LabelFile, VersionOnlyFileKeepsDefaults) {
  std::vector<uint8_t> bytes(8);
  SetVersion(bytes, 0.99);
  LabelState back = Load(bytes);
  EXPECT_EQ(StoreLabel(back), StoreLabel(LabelState()));
}

// One version number and what opening a file with it must give. A version can be refused in two
// ways, with the message about a newer program or without it; lineCapEnd is compared only when the
// file opens.
struct VersionCase {
  double version;
  bool opens;
  bool newerMessage;
  int32_t lineCapEnd;  // of the line whose start cap is 2
};

class LabelFileVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(LabelFileVersions, OpenThroughTheDocument) {
  const VersionCase c = GetParam();
  LabelState s;
  s.objects.push_back(Object(kindLine, 0));
  s.objects[0]->lineCapStart = 2;
  // The body is in the current layout whatever the case; only the version in front is replaced. A
  // case thus tests the decision made from the number and the upgrade it triggers, not an old
  // layout.
  std::vector<uint8_t> bytes = StoreLabel(s);
  SetVersion(bytes, c.version);
  std::string path = WriteTempFile(bytes, "version.lbx");
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  DocWithContext d;
  EXPECT_EQ(d.doc.OnOpenDocument(path), c.opens);
  // Expected to stay 0 for the versions that do not open as well, so it does not tell a refused
  // version from an accepted one.
  EXPECT_EQ(d.doc.m_bLoadRefused, 0);
  bool shown = !messages.shown.empty() &&
               messages.shown[0].text.find("A newer version of Zentagra Document is detected.") == 0;
  EXPECT_EQ(shown, c.newerMessage);
  if (shown) {
    EXPECT_NE(messages.shown[0].text.find(path), std::string::npos) << "the message names the file";
  }
  if (c.opens) {
    ASSERT_EQ(d.doc.m_state.objects.size(), 1u);
    // Up to 3.101 the upgrade gives the line's end the cap of its start, here 2; from 3.102 on the
    // stored end cap, 0, stands.
    EXPECT_EQ(d.doc.m_state.objects[0]->lineCapEnd, c.lineCapEnd);
    EXPECT_EQ(d.doc.m_freshLoad, 1);
  } else {
    EXPECT_TRUE(d.doc.m_state.objects.empty());
  }
  std::filesystem::remove(path);
}

// The cases sit on both sides of each border: 3.101 and 3.102 for the line caps, 5.51 and 5.52 for
// what can be read, 100 and 100.001 for what still passes as a label version. 6.125 counts as a
// newer label, while 5.5213, with a fourth decimal, does not.
INSTANTIATE_TEST_SUITE_P(Cases, LabelFileVersions,
                         ::testing::Values(VersionCase{3.101, true, false, 2}, VersionCase{3.102, true, false, 0},
                                           VersionCase{5.5, true, false, 0}, VersionCase{5.51, true, false, 0},
                                           VersionCase{5.52, false, true, 0}, VersionCase{6.125, false, true, 0},
                                           VersionCase{100, false, true, 0},
                                           // Other files' first bytes: no newer label, no label at all.
                                           VersionCase{100.001, false, false, 0}, VersionCase{5.5213, false, false, 0},
                                           VersionCase{7.123456789, false, false, 0},
                                           VersionCase{1.7e+232, false, false, 0}));

TEST(LabelFile, RecordRangeAlwaysAllAndEmptyQuantityRestored) {
  LabelState s;
  s.printOptions.recordRange = "1-5";
  s.printOptions.quantitySource = "";
  LabelState back = Load(StoreLabel(s));
  EXPECT_EQ(back.printOptions.recordRange, "All");
  // The reader hands over the empty quantity source as stored; the upgrade fills it in, even for a
  // file of the current version.
  UpgradeLoadedLabel(back, kLabelFileVersion);
  EXPECT_EQ(back.printOptions.quantitySource, "<Determine From Database>");
}

TEST(LabelFile, LongCommentsCutTo255) {
  std::vector<uint8_t> bytes = StoreLabel(LabelState());
  // The empty comment is the one-byte string just before the last three integers.
  std::vector<uint8_t> longText;
  // The long text is put into the bytes, so the reader meets all 300 characters and must do the
  // cutting itself. The archive writes the length, because 300 does not fit the single length byte
  // of the empty comment.
  CArchive ar(CArchive::store, longText);
  ar.WriteString(std::string(300, 'c'));
  // With N bytes, the empty comment is at N - 13. Once it is erased the end moves down by one, so
  // end() - 12 in the next line is that same place.
  bytes.erase(bytes.end() - 13);
  bytes.insert(bytes.end() - 12, longText.begin(), longText.end());
  LabelState back = Load(bytes);
  EXPECT_EQ(back.stock.GetCommentsText(), std::string(255, 'c'));
}

// With regionCount 2 only slots 0 and 1 are in use: 'A' becomes 'O' and 'X' becomes 'D', announced
// by a single note for the whole label.
TEST(LabelFile, OldRegionOperationsNoteAndUpgrade) {
  LabelState s;
  s.stock.regionCount = 2;
  s.stock.RegionOperation[0] = 'A';
  s.stock.RegionOperation[1] = 'X';
  s.stock.RegionOperation[5] = 'C';  // unused slot: left alone
  std::string path = WriteTempFile(StoreLabel(s), "regions.lbx");
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  DocWithContext d;
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Note");
  EXPECT_EQ(d.doc.m_state.stock.RegionOperation[0], 'O');
  EXPECT_EQ(d.doc.m_state.stock.RegionOperation[1], 'D');
  EXPECT_EQ(d.doc.m_state.stock.RegionOperation[5], 'C');
  std::filesystem::remove(path);

  // The 'X' in slot 1 lies beyond regionCount 1, so it must not make the label count as one with
  // old shapes.
  CLabelStockTemplate unused;
  unused.regionCount = 1;
  unused.RegionOperation[0] = 'O';
  unused.RegionOperation[1] = 'X';
  EXPECT_EQ(HasOldCutoutShapes(unused), 0);
}

TEST(LabelFile, DamagedFilesGiveTheLoadErrorAndNoDocument) {
  std::vector<uint8_t> full = StoreLabel(FullLabel());
  std::vector<std::vector<uint8_t>> damaged;
  // Cuts at 0, 97, 194 and so on, each shorter than the full file, so the end falls inside many
  // different items. The cut by one byte that follows leaves only the last integer incomplete.
  for (size_t n = 0; n < full.size(); n += 97) damaged.emplace_back(full.begin(), full.begin() + n);
  damaged.emplace_back(full.begin(), full.end() - 1);
  auto patched = [&](size_t offset, int32_t value) {
    std::vector<uint8_t> b = full;
    std::memcpy(b.data() + offset, &value, 4);
    damaged.push_back(b);
  };
  // This many four-byte values would take 8,589,934,588 bytes, more than a 32-bit size can
  // express.
  patched(8, 0x7FFFFFFF);  // reserved count
  patched(812, -1);        // object count
  // A positive count, 268,435,456, that passes a check for negative numbers but is far beyond what
  // the bytes can hold.
  patched(812, 0x10000000);
  for (size_t i = 0; i < damaged.size(); ++i) {
    std::string path = WriteTempFile(damaged[i], "damaged.lbx");
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    DocWithContext d;
    EXPECT_FALSE(d.doc.OnOpenDocument(path)) << i;
    EXPECT_EQ(messages.shown.size(), 1u) << i;
    // Objects read before the damage must not stay in the document, even when all but the last
    // integer could be read.
    EXPECT_TRUE(d.doc.m_state.objects.empty()) << i;
    EXPECT_TRUE(d.doc.m_state.passwords.users.empty()) << i;
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace zt
