// Template files against an independent reader and writer (Python's struct): fixtures of every version, our
// files read field by field, round trips, and damaged files refused without touching the caller's stock.
#include "stock/template_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/core/bytes.h"
#include "platform/core/fixed_text.h"
#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// The source folder comes from a build-time macro, so the tests find the script from any working
// directory.
const std::string kScript = std::string(ZENTAGRA_SOURCE_DIR) + "/stock/template_files.py";

// A file that cannot be opened gives an empty vector, not an error, so a size or content check
// must follow.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Single quotes keep the shell from treating the brackets in an override such as RegionShape[0]=Q
// as a pattern. The text itself must hold no single quote, which would end the quoting early.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Each override is a field=value argument that changes the script's sample. The function has to
// return void because ASSERT_EQ leaves it with a plain return.
void Fixture(const std::string& version, const std::string& path, const std::vector<std::string>& overrides = {}) {
  std::string command = "/usr/bin/python3 " + Quote(kScript) + " fixture " + Quote(version) + " " + Quote(path);
  for (const std::string& o : overrides) command += " " + Quote(o);
  // A failure here ends Fixture only; the calling test is marked as failed but runs on.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The independent reader's view of a file: field name -> value.
std::map<std::string, std::string> PythonRead(const std::string& path) {
  const std::string command = "/usr/bin/python3 " + Quote(kScript) + " read " + Quote(path);
  // The exit status of the script is not looked at. If it prints nothing, or the pipe cannot be
  // opened, the map stays empty and the comparison with Expected fails.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::map<std::string, std::string> fields;
  std::string all;
  // fgets hands over a line longer than the buffer in pieces, so everything is joined first and
  // split into lines afterwards.
  char buffer[8192];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) all += buffer;
  size_t at = 0;
  while (at < all.size()) {
    const size_t end = all.find('\n', at);
    // On a last line without a newline, end is npos and the count is huge; substr cuts it to what
    // is left.
    const std::string line = all.substr(at, end - at);
    // The first '=' divides name from value, so a value may hold more of them. From "Rows=3" eq is
    // 4, which gives "Rows" and "3"; a line without '=' is skipped.
    const size_t eq = line.find('=');
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    at = end == std::string::npos ? all.size() : end + 1;
  }
  return fields;
}

// Two hex digits a byte, so zeros and bytes above 127 can be compared as plain text.
std::string Hex(const char* data, size_t n) {
  std::string out;
  char two[3];
  for (size_t i = 0; i < n; ++i) {
    // Where char is signed, the byte E9 would widen to a negative int and print as ffffffe9, cut
    // to "ff" by the small buffer. The cast makes it 233, printed as "e9".
    std::snprintf(two, sizeof two, "%02x", uint8_t(data[i]));
    out += two;
  }
  return out;
}
std::string Hex(const std::string& s) { return Hex(s.data(), s.size()); }
// Nine significant digits tell any two different floats apart, so equal text means an equal value:
// 0.01f prints as 0.00999999978.
std::string Num(float v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}
// Joins the 15 slots with commas and no closing comma. The letter arrays go through Hex instead,
// because to_string would print a char as a number.
template <class T>
std::string List(const std::array<T, 15>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ",";
    // to_string gives a float six decimals, which would print 0.01f as 0.010000 and hide small
    // differences; Num keeps them.
    if constexpr (std::is_same_v<T, float>)
      out += Num(values[i]);
    else
      out += std::to_string(values[i]);
  }
  return out;
}

// What the independent reader must print for a file of ours holding this stock and name.
std::map<std::string, std::string> Expected(const CLabelStockTemplate& t, const std::string& name) {
  // The whole map is compared, so a field the reader prints too much or too little fails as surely
  // as a wrong value. The comments take 255 bytes in the record while the background path takes
  // 256, hence the different counts near the end.
  return {
      {"version", "03"},
      {"reserved", "zero"},
      {"name", Hex(name)},
      {"Orientation", Hex(&t.PaperOrientation, 1)},
      {"PaperType", Hex(&t.PaperType, 1)},
      {"PageWidth", Num(t.PaperWidth)},
      {"PageHeight", Num(t.PaperHeight)},
      {"Columns", std::to_string(t.NumberOfColumns)},
      {"Rows", std::to_string(t.NumberOfRows)},
      {"LeftMargin", Num(t.LeftMarginSpacing)},
      {"TopMargin", Num(t.TopMarginSpacing)},
      {"ColumnGap", Num(t.ColumnSpacing)},
      {"RowGap", Num(t.RowSpacing)},
      {"Alignment", Hex(&t.PaperAlignment, 1)},
      {"LabelShapeIndex", std::to_string(t.ShapeIndex)},
      {"LabelShape", Hex(&t.ShapeType, 1)},
      {"LabelShiftX", Num(t.ShiftX)},
      {"LabelShiftY", Num(t.ShiftY)},
      {"LabelWidth", Num(t.ShapeWidth)},
      {"LabelHeight", Num(t.ShapeHeight)},
      {"LabelCornerWidth", Num(t.CornerWidth)},
      {"LabelCornerHeight", Num(t.CornerHeight)},
      {"LabelOperation", Hex(&t.Operation, 1)},
      {"RegionCount", std::to_string(t.regionCount)},
      {"RegionIndex", List(t.RegionShapeIndex)},
      {"RegionShape", Hex(t.RegionShapeType.data(), 15)},
      {"RegionShiftX", List(t.RegionShiftX)},
      {"RegionShiftY", List(t.RegionShiftY)},
      {"RegionWidth", List(t.RegionShapeWidth)},
      {"RegionHeight", List(t.RegionShapeHeight)},
      {"RegionCornerWidth", List(t.RegionCornerWidth)},
      {"RegionCornerHeight", List(t.RegionCornerHeight)},
      {"RegionOperation", Hex(t.RegionOperation.data(), 15)},
      {"RegionUsed", List(t.RegionFromStock)},
      {"BackgroundKind", std::to_string(t.HasBackground)},
      {"BackgroundColor", std::to_string(t.BackgroundColor)},
      {"BackgroundImage", Hex(CharsOf(*t.BackgroundImage.Field(256)).data(), 256)},
      {"Comments", Hex(CharsOf(*t.Comments.Field(256)).data(), 255)},
      {"trailing", "0"},
  };
}

// The field holding these bytes (Windows-1252), as a file would.
void SetText(FixedText& field, const std::string& bytes) {
  // The text is taken as raw bytes and not as UTF-8, so E9 stays one byte in the field.
  Bytes raw = BytesOf(bytes);
  // The field is handed over at its full 256 bytes: a 20-byte path is followed by 236 zeros, and
  // anything past 256 would be cut.
  raw.resize(256, 0);
  field = FixedText::FromField(raw);
}

// The stock that the Python fixtures write (their sample), with what a file of the version carries.
CLabelStockTemplate SampleStock(const std::string& version) {
  // These values must stay in step with the sample in the Python script. The lengths are sums of
  // powers of two, which a float holds exactly, so both sides can be compared for equality without
  // a tolerance.
  CLabelStockTemplate t;
  t.PaperOrientation = 'L';
  t.PaperType = 'T';
  t.PaperWidth = 4.0f;
  t.PaperHeight = 6.5f;
  t.NumberOfColumns = 2;
  t.NumberOfRows = 3;
  t.LeftMarginSpacing = 0.25f;
  t.TopMarginSpacing = 0.5f;
  t.ColumnSpacing = 0.125f;
  t.RowSpacing = 0.0625f;
  t.PaperAlignment = 'C';
  t.ShapeIndex = 1;
  t.ShapeType = 'C';
  t.ShiftX = t.ShiftY = 0.0f;
  t.ShapeWidth = 1.75f;
  t.ShapeHeight = 2.0f;
  t.CornerWidth = 0.125f;
  t.CornerHeight = 0.25f;
  t.Operation = 'N';
  t.regionCount = 2;
  // All 15 slots are filled although only two are in use, because the record carries every slot
  // and reading must keep the unused ones. Slot 14, for example, has shift Y 3.5 and height 2.25.
  for (int i = 0; i < 15; ++i) {
    t.RegionShapeIndex[i] = i + 2;
    t.RegionShapeType[i] = i == 0 ? 'E' : i == 1 ? 'R' : 'C';
    t.RegionShiftX[i] = 0.5f + float(i);
    t.RegionShiftY[i] = 0.25f * float(i);
    t.RegionShapeWidth[i] = 0.75f;
    t.RegionShapeHeight[i] = 0.5f + 0.125f * float(i);
    t.RegionCornerWidth[i] = 0.0f;
    t.RegionCornerHeight[i] = 0.0625f;
    t.RegionOperation[i] = i == 0 ? 'D' : i == 1 ? 'X' : 'O';
    t.RegionFromStock[i] = i < 2 ? 1 : 0;
  }
  // A version 01 file has no background fields and only version 03 has comments. What a version
  // lacks is left as the constructor set it, which is also what reading must leave.
  if (version != "01") {
    t.HasBackground = 1;
    // The four bytes all differ, so a colour read in the wrong byte order would not compare equal.
    t.BackgroundColor = 0x004080FF;
    SetText(t.BackgroundImage, "/srv/labels/back.png");
  }
  if (version == "03") SetText(t.Comments, "Thermal roll, 2 across");
  return t;
}

// 13 bytes in Windows-1252, the last two above 127. The size sums further down depend on this
// length.
const std::string kSampleName = "Roll 4 x 6 \xe9\xfc";

struct VersionCase {
  const char* version;
};

class TemplateFileVersionTest : public ::testing::TestWithParam<VersionCase> {};

// Reads a file made by the script, so a mistake shared by our own reader and writer cannot hide
// here.
TEST_P(TemplateFileVersionTest, ReadsEveryFieldOfTheVersionAndKeepsDefaultsForTheRest) {
  TempFolder temp;
  CRecordingMessages messages;
  // Declared after the recorder it is given, so it is destroyed first and never outlasts it.
  ScopedUserMessages scoped(messages);
  const std::string path = temp / "fixture.pdt";
  Fixture(GetParam().version, path);
  CLabelStockTemplate read;
  std::string name;
  ASSERT_EQ(ReadTemplateFile(path, read, name), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(name, kSampleName);
  const CLabelStockTemplate expected = SampleStock(GetParam().version);
  EXPECT_EQ(read, expected);
  // The comparison above takes its defaults from the same constructor as the reading, so it would
  // pass whatever they were. These lines pin them to fixed values.
  if (std::string(GetParam().version) == "01") {
    EXPECT_EQ(read.HasBackground, 0);
    EXPECT_EQ(read.BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(read.GetBackgroundImageText(), "");
  }
  if (std::string(GetParam().version) != "03") {
    EXPECT_EQ(read.GetCommentsText(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, TemplateFileVersionTest,
                         ::testing::Values(VersionCase{"01"}, VersionCase{"02"}, VersionCase{"03"}));

// Equal bytes prove the layout without any reader of ours; the second comparison then shows that
// Expected and the script's reader agree on the same file.
TEST(TemplateFileTest, OurFileOfTheSampleIsTheIndependentWritersFileByteForByte) {
  TempFolder temp;
  const std::string theirs = temp / "theirs.pdt";
  const std::string ours = temp / "ours.pdt";
  Fixture("03", theirs);
  ASSERT_EQ(WriteTemplateFile(ours, SampleStock("03"), kSampleName), 0);
  EXPECT_EQ(ReadBytes(ours), ReadBytes(theirs));
  EXPECT_EQ(PythonRead(ours), Expected(SampleStock("03"), kSampleName));
}

// change is a plain function pointer, so the lambdas in the table cannot capture anything. It
// alters a default stock, which must itself pass the reader's range checks, as the first case
// writes it unchanged.
struct WriteCase {
  const char* what;
  std::string name;
  void (*change)(CLabelStockTemplate&);
};

class TemplateFileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TemplateFileWriteTest, TheIndependentReaderSeesEveryFieldAndWeReadItBack) {
  const WriteCase& c = GetParam();
  TempFolder temp;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CLabelStockTemplate stock;
  c.change(stock);
  const std::string path = temp / "stock.pdt";
  ASSERT_EQ(WriteTemplateFile(path, stock, c.name), 0);
  // 104 bytes of header and name length, the name, and 1098 bytes of version 03 record: the name
  // "Sheet" gives 104 + 5 + 1098 = 1207.
  EXPECT_EQ(ReadBytes(path).size(), 104 + c.name.size() + 1098);
  EXPECT_EQ(PythonRead(path), Expected(stock, c.name));

  CLabelStockTemplate back;
  // Not empty on purpose: in the case with an empty name, the reader has to replace this text and
  // not merely leave it alone.
  std::string name = "before";
  ASSERT_EQ(ReadTemplateFile(path, back, name), 0);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(back, stock);
  EXPECT_TRUE(messages.shown.empty());
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateFileWriteTest,
                         ::testing::Values(WriteCase{"EmptyNameRecordAt104", "", [](CLabelStockTemplate&) {}},
                                           WriteCase{"UnusedSlotsKept", "Sheet",
                                                     [](CLabelStockTemplate& t) {
                                                       // Slots 1 to 14 are unused, so the odd letters and
                                                       // negative shifts below have to come back unchanged
                                                       // instead of being refused.
                                                       t.regionCount = 1;
                                                       for (int i = 0; i < 15; ++i) {
                                                         t.RegionShapeIndex[i] = 40 + i;
                                                         t.RegionShapeType[i] =
                                                             i % 2 ? 'E' : 'Z';  // unused slots may hold any letter
                                                         // Most of these are not exact in binary, so they
                                                         // show that the float's bits survive and not a
                                                         // rounded text.
                                                         t.RegionShiftX[i] = 0.01f * float(i);
                                                         t.RegionShiftY[i] = -0.5f * float(i);
                                                         t.RegionShapeWidth[i] = 1.0f + float(i);
                                                         t.RegionShapeHeight[i] = 2.0f + float(i);
                                                         t.RegionCornerWidth[i] = 0.03f;
                                                         t.RegionCornerHeight[i] = 0.04f;
                                                         t.RegionOperation[i] = 'O';
                                                         t.RegionFromStock[i] = i % 3 == 0;
                                                       }
                                                       // Slot 0 is in use, and the 'Z' the loop gave it
                                                       // would be refused on reading.
                                                       t.RegionShapeType[0] = 'R';
                                                       t.RegionShiftY[0] = 0.5f;
                                                     }},
                                           WriteCase{"CommentOf255WithoutZero", "Long comment",
                                                     [](CLabelStockTemplate& t) {
                                                       t.SetCommentsText(std::string(255, 'c'));
                                                     }},
                                           WriteCase{"NameAbove127", "\xc9tiquette \xe9\xfc\xff \x80",
                                                     [](CLabelStockTemplate& t) {
                                                       t.PaperOrientation = 'L';
                                                       t.HasBackground = 2;
                                                       // Goes in as bytes, so the letter above 127 takes
                                                       // one place in the field.
                                                       SetText(t.BackgroundImage, "/home/a/b\xe9.png");
                                                     }}),
                         [](const auto& info) { return std::string(info.param.what); });

// Letters beyond Windows-1252 in the path and comments come back from the file; comments its field has no room
// for are refused before a file is made.
TEST(TemplateFileTest, PathAndCommentsKeepTheirLettersOrAreRefused) {
  TempFolder temp;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CLabelStockTemplate stock;
  stock.HasBackground = 2;
  // The first letter of the folder name has no Windows-1252 code, so the field needs a form that
  // can hold it. The check after reading shows that it returns as the same UTF-8 text.
  stock.SetBackgroundImageText("/home/\u0142ukasz/logo.png");
  stock.SetCommentsText("\u0141\u00F3d\u017A, 2 \u00D7 4");
  const std::string path = temp / "letters.pdt";
  ASSERT_EQ(WriteTemplateFile(path, stock, "N"), 0);
  CLabelStockTemplate back;
  std::string name;
  ASSERT_EQ(ReadTemplateFile(path, back, name), 0);
  EXPECT_EQ(back.GetBackgroundImageText(), "/home/\u0142ukasz/logo.png");
  EXPECT_EQ(back.GetCommentsText(), "\u0141\u00F3d\u017A, 2 \u00D7 4");
  EXPECT_TRUE(messages.shown.empty());
  // 201 letters, which would fit if all were in Windows-1252, where 255 do. The first one is not,
  // and the limit named in the message is then 125.
  stock.SetCommentsText("\u0141" + std::string(200, 'c'));
  EXPECT_EQ(WriteTemplateFile(temp / "long.pdt", stock, "N"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("The comments \"\u0141ccc"), std::string::npos) << messages.shown[0].text;
  EXPECT_NE(messages.shown[0].text.find("at most 125 letters"), std::string::npos) << messages.shown[0].text;
  // The text check comes before anything is written, so no file may exist under this name.
  EXPECT_FALSE(std::filesystem::exists(temp / "long.pdt"));
}

TEST(TemplateFileTest, AComment255LongFillsItsFieldWithoutAZero) {
  TempFolder temp;
  CLabelStockTemplate stock;
  stock.SetCommentsText(std::string(255, 'x'));
  const std::string path = temp / "c.pdt";
  ASSERT_EQ(WriteTemplateFile(path, stock, "N"), 0);
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // One byte of name, so 104 + 1 + 1098 = 1203. The comments close the record, which is why the
  // last byte of the file shows whether a zero was added.
  ASSERT_EQ(bytes.size(), 104u + 1 + 1098);
  EXPECT_EQ(bytes.back(), 'x');
  CLabelStockTemplate back;
  std::string name;
  ASSERT_EQ(ReadTemplateFile(path, back, name), 0);
  // With no zero in the field, the reader has to stop at the field's length by itself.
  EXPECT_EQ(back.GetCommentsText(), std::string(255, 'x'));
}

// overrides damage one aspect of an otherwise good sample, so the expected message can be traced
// to a single check.
struct RefusalCase {
  const char* what;
  const char* version;
  std::vector<std::string> overrides;
  const char* message;
};

class TemplateFileRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Both outputs are given values of their own beforehand; a reader that filled them before its last
// check would be caught by the two comparisons at the end.
TEST_P(TemplateFileRefusalTest, OneMessageAndTheCallersStockUntouched) {
  const RefusalCase& c = GetParam();
  TempFolder temp;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  const std::string path = temp / "bad.pdt";
  Fixture(c.version, path, c.overrides);
  CLabelStockTemplate stock;
  // Unlike the sample's 2 columns, so a stock copied from the refused file shows.
  stock.NumberOfColumns = 7;
  const CLabelStockTemplate before = stock;
  std::string name = "kept";
  EXPECT_EQ(ReadTemplateFile(path, stock, name), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, c.message);
  EXPECT_EQ(messages.shown[0].title, "Load Template File");
  // The style also carries the button choice; the mask leaves the icon bits alone.
  EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(stock, before);
  EXPECT_EQ(name, "kept");
}

// Written out here and not shared with the code under test, so a changed wording fails. Version
// faults have their own text and all other damage in the table has this one.
constexpr const char* kInvalid = "Invalid Template File";
constexpr const char* kVersion = "Invalid File Version";

// The cuts are chosen around the layout. The whole version 03 sample has 104 + 13 + 1098 = 1215
// bytes, so 1214 is one short. Three bytes leave the fourth magic letter zero, and 60 pass the
// magic and version but end before the name length. The name length 999 needs its cut to 300:
// uncut, 1111 bytes follow the length, the name would fit and only the record check would refuse.
// Region overrides use slots 0 and 1, the two in use.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFileRefusalTest,
    ::testing::Values(RefusalCase{"Version04", "04", {}, kVersion}, RefusalCase{"VersionLetters", "AB", {}, kVersion},
                      RefusalCase{"EmptyFile", "03", {"cut=0"}, kInvalid},
                      RefusalCase{"UnderFourBytes", "03", {"cut=3"}, kInvalid},
                      RefusalCase{"WrongMagic", "03", {"magic=PDTX"}, kInvalid},
                      RefusalCase{"NameLengthNegative", "03", {"name_length=-1"}, kInvalid},
                      RefusalCase{"NameLengthAbove999", "03", {"name_length=1000"}, kInvalid},
                      RefusalCase{"NameBeyondTheFile", "03", {"name_length=999", "cut=300"}, kInvalid},
                      RefusalCase{"EndsBeforeTheV03Record", "03", {"cut=1214"}, kInvalid},
                      RefusalCase{"EndsBeforeTheV01Record", "01", {"cut=695"}, kInvalid},
                      RefusalCase{"EndsInTheHeader", "03", {"cut=60"}, kInvalid},
                      RefusalCase{"RegionCount16", "03", {"RegionCount=16"}, kInvalid},
                      RefusalCase{"RegionCountNegative", "02", {"RegionCount=-1"}, kInvalid},
                      RefusalCase{"ColumnsZero", "03", {"Columns=0"}, kInvalid},
                      RefusalCase{"Columns100", "03", {"Columns=100"}, kInvalid},
                      RefusalCase{"RowsZero", "01", {"Rows=0"}, kInvalid},
                      RefusalCase{"Rows100", "03", {"Rows=100"}, kInvalid},
                      RefusalCase{"WidthNotANumber", "03", {"PageWidth=nan"}, kInvalid},
                      RefusalCase{"LabelWidthInfinite", "03", {"LabelWidth=inf"}, kInvalid},
                      RefusalCase{"NegativeMargin", "03", {"LeftMargin=-0.5"}, kInvalid},
                      RefusalCase{"HeightAbove999999", "03", {"PageHeight=1000.0"}, kInvalid},
                      RefusalCase{"RegionInUseNegativeWidth", "03", {"RegionWidth[1]=-1.0"}, kInvalid},
                      RefusalCase{"UnknownLabelShape", "03", {"LabelShape=Q"}, kInvalid},
                      RefusalCase{"UnknownLabelOperation", "03", {"LabelOperation=Q"}, kInvalid},
                      RefusalCase{"UnknownRegionShape", "03", {"RegionShape[0]=Q"}, kInvalid},
                      RefusalCase{"UnknownRegionOperation", "03", {"RegionOperation[1]=Z"}, kInvalid}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart of the refusals: values on the edge of a range, older letters, and bad values in
// slots not in use are all accepted.
TEST(TemplateFileTest, OlderLettersAndUnusedSlotsPass) {
  TempFolder temp;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  const std::string path = temp / "old.pdt";
  // The sample uses two regions, so slots 4 and 6 are beyond them and their 'Q' and -3.0 are not
  // judged. 99 columns, 1 row and a height of 999.99 are just inside the limits.
  Fixture("03", path,
          {"LabelOperation=X", "RegionOperation[0]=A", "RegionOperation[1]=N", "RegionShape[4]=Q",
           "RegionWidth[6]=-3.0", "Columns=99", "Rows=1", "PageHeight=999.99"});
  CLabelStockTemplate stock;
  std::string name;
  // On failure the text of the refusal is printed; the empty check keeps shown[0] from being read
  // when there was none.
  ASSERT_EQ(ReadTemplateFile(path, stock, name), 0) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_EQ(stock.Operation, 'X');
  EXPECT_EQ(stock.RegionOperation[0], 'A');
  EXPECT_EQ(stock.RegionOperation[1], 'N');
  EXPECT_EQ(stock.RegionShapeType[4], 'Q');
  EXPECT_EQ(stock.NumberOfColumns, 99);
}

// What a file gives is what writing it back and reading again gives, whatever odd values its fields hold.
TEST(TemplateFileTest, ReadingWhatWasWrittenGivesTheFirstReading) {
  // NaN is not equal to itself, so one left in an unused slot would make the last comparison fail
  // for good; reading turns it into 0, and infinity as well. With RegionCount 0 even slot 0 is
  // unused, and with 2 the first such slot is 2.
  const struct {
    const char* what;
    const char* version;
    std::vector<std::string> overrides;
  } cases[] = {
      {"no number in unused slots", "03", {"RegionCount=1", "RegionWidth[6]=nan", "RegionShiftX[14]=inf"}},
      {"no number in every slot past none", "02", {"RegionCount=0", "RegionCornerHeight[0]=-nan"}},
      {"the oldest record", "01", {"RegionCount=2", "RegionHeight[2]=nan", "RegionShiftY[9]=-inf"}},
      {"a zero byte inside the name", "03", {"name=abc", "Comments=note"}},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    Fixture(c.version, temp / "first.pdt", c.overrides);
    // The third byte of the name becomes a zero: the name ends before it.
    if (std::string(c.what) == "a zero byte inside the name") {
      std::vector<uint8_t> bytes = ReadBytes(temp / "first.pdt");
      // The name starts at byte 104, so this turns "abc" into "ab" and a zero while the stored
      // length stays 3. Reading gives "ab", and the second file stores length 2.
      bytes[104 + 2] = 0;
      // The temporary stream is closed at the end of the statement, so the bytes are in the file
      // before it is read.
      std::ofstream(temp / "first.pdt", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 std::streamsize(bytes.size()));
    }
    CLabelStockTemplate first, again;
    std::string firstName, againName;
    ASSERT_EQ(ReadTemplateFile(temp / "first.pdt", first, firstName), 0) << c.what;
    // Written as version 03 whatever the first file was, so the older cases also show that
    // defaults survive being stored.
    ASSERT_EQ(WriteTemplateFile(temp / "again.pdt", first, firstName), 0) << c.what;
    ASSERT_EQ(ReadTemplateFile(temp / "again.pdt", again, againName), 0) << c.what;
    EXPECT_TRUE(again == first) << c.what;
    EXPECT_EQ(againName, firstName) << c.what;
    EXPECT_TRUE(messages.shown.empty()) << c.what;
  }
}

TEST(TemplateFileTest, MissingFileAndUncreatableFileEachGiveTheirMessage) {
  TempFolder temp;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CLabelStockTemplate stock;
  std::string name;
  EXPECT_EQ(ReadTemplateFile(temp / "none.pdt", stock, name), 1);
  // The folder does not exist and is not made. The stock itself is fine, so the failure comes from
  // putting the file in place.
  EXPECT_EQ(WriteTemplateFile(temp / "no-folder/x.pdt", stock, "x"), 1);
  // One message for each call, checked below in the order of the calls.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Unable to Load Product Template");
  EXPECT_EQ(messages.shown[0].title, "Load Template File");
  EXPECT_EQ(messages.shown[1].text, "Unable to Create File");
  EXPECT_EQ(messages.shown[1].title, "Save Template File");
  EXPECT_EQ(messages.shown[1].style & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST(TemplateFileTest, WritingReplacesAnExistingFileWhole) {
  TempFolder temp;
  const std::string path = temp / "same.pdt";
  {
    // The inner block closes this stream, so all of the old bytes are on disk before the file is
    // replaced.
    std::ofstream old(path, std::ios::binary);
    // Longer than the new file's 104 + 5 + 1098 = 1207 bytes: writing over the old file without
    // cutting it would leave 5000.
    old << std::string(5000, 'o');
  }
  CLabelStockTemplate stock;
  ASSERT_EQ(WriteTemplateFile(path, stock, "Short"), 0);
  EXPECT_EQ(ReadBytes(path).size(), 104u + 5 + 1098);
  // A single entry means that the temporary file beside the target is gone after the rename.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

}  // namespace
}  // namespace zt
