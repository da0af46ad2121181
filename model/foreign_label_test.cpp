// Labels written field by field as another writer stores them open in the program with each field as written,
// and the program saves them back unchanged.
#include "testsupport/foreign_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "model/label_doc_testing.h"
#include "platform/core/user_messages.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {
// Failures show the value as the fixture prints it.
void PrintTo(const ForeignValue& v, std::ostream* os) {
  *os << PrintForeignValue(v, ForeignEncoding::float64);
}
}  // namespace zt::testing

namespace zt {
namespace {

using testing::ForeignBytes;
using testing::ForeignInts;
using testing::ForeignLabel;
using testing::ForeignLink;
using testing::ForeignObject;
using testing::ForeignRgb;
using testing::ForeignStrings;
using testing::ForeignText;
using testing::ForeignValue;
using testing::UnicodeForm;

// The program's values in the fixture's terms.
ForeignValue Foreign(int32_t v) { return v; }
ForeignValue Foreign(uint32_t v) { return v; }
ForeignValue Foreign(int64_t v) { return v; }
// Goes through unsigned char so that a byte above 127 does not turn negative where char is signed;
// 'H' becomes 72.
ForeignValue Foreign(char v) { return int(static_cast<unsigned char>(v)); }
ForeignValue Foreign(double v) { return v; }
// Widening is exact, so a float shows the value it really holds: 0.1f does not become the double
// 0.1.
ForeignValue Foreign(float v) { return double(v); }
ForeignValue Foreign(const std::string& v) { return v; }
ForeignValue Foreign(const Color& c) { return ForeignRgb{c.GetR(), c.GetG(), c.GetB()}; }
ForeignValue Foreign(const std::vector<std::string>& v) { return v; }

// A value as the program can hold it: text is text, whichever form stored it.
ForeignValue Held(ForeignValue v) {
  // Rebuilds the text from its UTF-8 alone, dropping the stored form. A value made with
  // UnicodeForm then equals the plain string that Foreign makes from the program's field.
  if (auto* t = std::get_if<ForeignText>(&v.Get())) return ForeignText{t->utf8};
  return v;
}

// One row of the tables below. The same row serves both directions: field and value fill the label
// to be written, and held fetches the matching value from the opened program object, so a new row
// is tested without further code.
template <class Holder>
struct FieldCase {
  const char* field;
  ForeignValue value;
  std::function<ForeignValue(const Holder&)> held;
};

// Turns a member pointer into a reader of that field. The type of the member picks the Foreign
// overload at compile time, so a member of a type without an overload does not compile.
template <class T>
std::function<ForeignValue(const CLabelObject&)> Of(T LabelObjectFields::*member) {
  return [member](const CLabelObject& o) { return Foreign(o.*member); };
}
// The same for a field of the object's own connection record.
template <class T>
std::function<ForeignValue(const CLabelObject&)> OfConnection(T CConnectionRecord::*member) {
  return [member](const CLabelObject& o) { return Foreign(o.connection.*member); };
}
// Takes two member pointers, one for the font within the object and one for the value within the
// font, so hrFont and textFont share it.
template <class T>
std::function<ForeignValue(const CLabelObject&)> OfFont(LogFont LabelObjectFields::*font, T LogFont::*member) {
  return [font, member](const CLabelObject& o) { return Foreign((o.*font).*member); };
}
// The face name is read through its getter as a string, so it needs a reader of its own beside
// OfFont.
std::function<ForeignValue(const CLabelObject&)> FaceOf(LogFont LabelObjectFields::*font) {
  return [font](const CLabelObject& o) { return Foreign((o.*font).GetFaceName()); };
}
// Compares the encoded source bytes, not the pixels, so an image that was encoded anew would fail.
// An object without an image gives empty bytes, which shows as an ordinary mismatch.
ForeignValue ImageBytes(const CLabelObject& o) {
  if (!o.image) return ForeignBytes{};
  auto bytes = o.image->SourceBytes();
  return ForeignBytes(bytes.begin(), bytes.end());
}

using ObjectCase = std::vector<FieldCase<CLabelObject>>;

// The test of the differences replaces the first "bold" in this text and expects exact character
// counts around it, so a change here also changes the strings expected there.
const std::string kRtf =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Segoe UI;}}\pard\f0\fs20 Rich \b bold\b0\par})";

// One object of each kind, with the values other writers store: off the grid, negative heights, faces that are
// not installed here, weight 0, a counter of one digit up to 99999, a source of the object's own.
const std::vector<std::pair<int32_t, ObjectCase>>& ObjectCases() {
  // The order matters. Other tests reach in by index: 7 is the plain text with height -900, 8 the
  // RTF text and 12 the group. The group must stay last, because CaseLabel adds the children to
  // the last object. A field without a row here keeps the fixture's default and is not looked at
  // by ExpectHeld.
  static const std::vector<std::pair<int32_t, ObjectCase>> cases = {
      {testing::foreignRectangle,
       {{"left", 733, Of(&LabelObjectFields::left)},
        {"top", -377, Of(&LabelObjectFields::top)},
        {"width", 1999, Of(&LabelObjectFields::width)},
        {"height", -901, Of(&LabelObjectFields::height)},
        {"fillColor", ForeignRgb{10, 20, 30}, Of(&LabelObjectFields::fillColor)},
        {"fillStyle", 3, Of(&LabelObjectFields::fillStyle)},
        {"gradientEnd", ForeignRgb{200, 100, 50}, Of(&LabelObjectFields::gradientEnd)},
        {"lineWidth", 7.5, Of(&LabelObjectFields::lineWidth)},
        {"cornerWidth", 0.05, Of(&LabelObjectFields::cornerWidth)}}},
      {testing::foreignEllipse,
       {{"left", -17, Of(&LabelObjectFields::left)},
        {"startAngle", 30, Of(&LabelObjectFields::startAngle)},
        {"endAngle", 300, Of(&LabelObjectFields::endAngle)},
        {"convertEllipse", 1, Of(&LabelObjectFields::convertEllipse)},
        {"polygonSides", 6, Of(&LabelObjectFields::polygonSides)}}},
      {testing::foreignLine,
       {{"height", 0, Of(&LabelObjectFields::height)},
        {"lineCapStart", 1, Of(&LabelObjectFields::lineCapStart)},
        {"lineCapEnd", 2, Of(&LabelObjectFields::lineCapEnd)},
        {"lineStyle", 3, Of(&LabelObjectFields::lineStyle)},
        {"lineColor", ForeignRgb{255, 0, 0}, Of(&LabelObjectFields::lineColor)}}},
      {testing::foreignBarcode,
       {{"symbology", 2, Of(&LabelObjectFields::symbology)},
        {"data", "ZT-0042", Of(&LabelObjectFields::data)},
        {"moduleWidth", 0.0133, Of(&LabelObjectFields::moduleWidth)},
        {"ratio", 2.5, Of(&LabelObjectFields::ratio)},
        {"hrFont.face", "Segoe UI", FaceOf(&LabelObjectFields::hrFont)},
        {"hrFont.height", -120, OfFont(&LabelObjectFields::hrFont, &LogFont::height)},
        {"hrShowText", 0, Of(&LabelObjectFields::hrShowText)}}},
      {testing::foreignBarcode,
       {{"symbology", 0, Of(&LabelObjectFields::symbology)},
        {"data", "4006381333931", Of(&LabelObjectFields::data)},
        {"checkDigit", 1, Of(&LabelObjectFields::checkDigit)},
        {"hrStyle", 1, Of(&LabelObjectFields::hrStyle)}}},
      {testing::foreignBarcode,
       {{"symbology", 28, Of(&LabelObjectFields::symbology)},
        {"data", "https://example.com/q?id=1", Of(&LabelObjectFields::data)},
        {"qrErrorLevel", 'H', Of(&LabelObjectFields::qrErrorLevel)},
        {"qrVersion", 5, Of(&LabelObjectFields::qrVersion)},
        {"qrMask", 3, Of(&LabelObjectFields::qrMask)},
        {"width", 1441, Of(&LabelObjectFields::width)},
        {"height", -1441, Of(&LabelObjectFields::height)}}},
      {testing::foreignImage,
       {{"image", testing::ForeignPng(3, 2, {0, 128, 255}), ImageBytes},
        {"keepAspect", 1, Of(&LabelObjectFields::keepAspect)},
        {"imagePath", "C:\\Labels\\logo.png", Of(&LabelObjectFields::imagePath)}}},
      {testing::foreignText,
       {{"height", -900, Of(&LabelObjectFields::height)},
        {"text", "Größe €5", Of(&LabelObjectFields::text)},
        {"plainText", "Größe €5", Of(&LabelObjectFields::plainText)},
        {"textFont.face", "Tahoma", FaceOf(&LabelObjectFields::textFont)},
        {"textFont.weight", 0, OfFont(&LabelObjectFields::textFont, &LogFont::weight)},
        {"textFont.height", -27, OfFont(&LabelObjectFields::textFont, &LogFont::height)},
        {"textFont.italic", 1, OfFont(&LabelObjectFields::textFont, &LogFont::italic)},
        {"textColor", ForeignRgb{0, 0, 128}, Of(&LabelObjectFields::textColor)}}},
      {testing::foreignText,
       {{"text", kRtf, Of(&LabelObjectFields::text)},
        {"plainText", UnicodeForm("東京 Grüße"), Of(&LabelObjectFields::plainText)},
        {"wideText", UnicodeForm("東京 Grüße"), Of(&LabelObjectFields::wideText)},
        {"textFont.face", "Segoe UI", FaceOf(&LabelObjectFields::textFont)},
        {"textFont.weight", 700, OfFont(&LabelObjectFields::textFont, &LogFont::weight)}}},
      {testing::foreignText,
       {{"dataSource", 2, Of(&LabelObjectFields::dataSource)},
        {"counterStart", int64_t{7}, Of(&LabelObjectFields::counterStart)},
        {"counterStartText", "7", Of(&LabelObjectFields::counterStartText)},
        {"counterLimit", int64_t{99999}, Of(&LabelObjectFields::counterLimit)},
        {"counterWidth", 1, Of(&LabelObjectFields::counterWidth)},
        {"promptName", "", Of(&LabelObjectFields::promptName)},
        {"textFont.face", "MS Gothic", FaceOf(&LabelObjectFields::textFont)},
        {"textFont.weight", 0, OfFont(&LabelObjectFields::textFont, &LogFont::weight)},
        {"textFont.charSet", 128, OfFont(&LabelObjectFields::textFont, &LogFont::charSet)}}},
      {testing::foreignText,
       {{"dataSource", 4, Of(&LabelObjectFields::dataSource)},
        {"dateFormat", "yyyy-MM-dd", Of(&LabelObjectFields::dateFormat)},
        {"dateOption1", 1, Of(&LabelObjectFields::dateOption1)},
        {"dateOption2", 3, Of(&LabelObjectFields::dateOption2)},
        {"prefix", "Best before ", Of(&LabelObjectFields::prefix)}}},
      {testing::foreignText,
       {{"dataSource", 1, Of(&LabelObjectFields::dataSource)},
        {"fieldName", "ProductCode", Of(&LabelObjectFields::fieldName)},
        {"connection.kind", 3, OfConnection(&CConnectionRecord::kind)},
        {"connection.filePath", "/data/products.csv", OfConnection(&CConnectionRecord::filePath)},
        {"connection.tableName", "products#csv", OfConnection(&CConnectionRecord::tableName)},
        {"connection.fieldText", "[[Code]]", OfConnection(&CConnectionRecord::fieldText)},
        {"connection.fieldNames", ForeignStrings{"Code", "Name"}, OfConnection(&CConnectionRecord::fieldNames)},
        {"connection.readOnly", 1, OfConnection(&CConnectionRecord::readOnly)}}},
      {testing::foreignGroup,
       {{"left", 101, Of(&LabelObjectFields::left)},
        {"top", -99, Of(&LabelObjectFields::top)},
        {"width", 3001, Of(&LabelObjectFields::width)},
        {"height", -1501, Of(&LabelObjectFields::height)}}},
  };
  return cases;
}

// The group's two children.
const std::vector<std::pair<int32_t, ObjectCase>>& ChildCases() {
  // Both are added to the group in this order, which gives them the paths "object 12.child 0" and
  // "object 12.child 1". The test of the differences changes the face of the second one.
  static const std::vector<std::pair<int32_t, ObjectCase>> cases = {
      {testing::foreignRectangle,
       {{"childOffsetX", 11, Of(&LabelObjectFields::childOffsetX)},
        {"relativeLeft", 0.1, Of(&LabelObjectFields::relativeLeft)},
        {"relativeWidth", 0.45, Of(&LabelObjectFields::relativeWidth)}}},
      {testing::foreignText,
       {{"childOffsetY", -13, Of(&LabelObjectFields::childOffsetY)},
        {"relativeTop", 0.5, Of(&LabelObjectFields::relativeTop)},
        {"textFont.face", "Tahoma", FaceOf(&LabelObjectFields::textFont)}}},
  };
  return cases;
}

// Reader for a plain member of the label state, in the manner of Of.
template <class T>
std::function<ForeignValue(const LabelState&)> OfLabel(T LabelState::*member) {
  return [member](const LabelState& s) { return Foreign(s.*member); };
}
// Reader for a plain member of the label's stock template.
template <class T>
std::function<ForeignValue(const LabelState&)> OfStock(T CLabelStockTemplate::*member) {
  return [member](const LabelState& s) { return Foreign(s.stock.*member); };
}

const std::vector<FieldCase<LabelState>>& LabelCases() {
  // Rows that need an array element, a getter or a member of a nested struct bring their own
  // lambda, since OfLabel and OfStock take only direct members. The paper width of 4.0 appears
  // again in the text expected by the test of the differences.
  static const std::vector<FieldCase<LabelState>> cases = {
      {"stock.PaperOrientation", 'L', OfStock(&CLabelStockTemplate::PaperOrientation)},
      {"stock.PaperWidth", 4.0, OfStock(&CLabelStockTemplate::PaperWidth)},
      {"stock.PaperHeight", 6.1, OfStock(&CLabelStockTemplate::PaperHeight)},
      {"stock.NumberOfColumns", 1, OfStock(&CLabelStockTemplate::NumberOfColumns)},
      {"stock.ShapeWidth", 3.9, OfStock(&CLabelStockTemplate::ShapeWidth)},
      {"stock.regionCount", 1, OfStock(&CLabelStockTemplate::regionCount)},
      {"stock.region[0].Operation", 'O', [](const LabelState& s) { return Foreign(s.stock.RegionOperation[0]); }},
      {"stock.region[0].ShiftX", 0.3, [](const LabelState& s) { return Foreign(s.stock.RegionShiftX[0]); }},
      {"stock.Comments", "Thermal 4×6", [](const LabelState& s) { return Foreign(s.stock.GetCommentsText()); }},
      {"printerName", "Zebra ZD420", OfLabel(&LabelState::printerName)},
      {"gridStep", 90.0, OfLabel(&LabelState::gridStep)},
      {"defaultSourceSwitch", 1, OfLabel(&LabelState::defaultSourceSwitch)},
      {"defaultSource.kind", 7, [](const LabelState& s) { return Foreign(s.defaultSource.kind); }},
      {"defaultSource.dataSourceName", "Orders",
       [](const LabelState& s) { return Foreign(s.defaultSource.dataSourceName); }},
      {"print.numberOfLabels", 12, [](const LabelState& s) { return Foreign(s.printOptions.numberOfLabels); }},
      {"print.shiftX", -0.0625, [](const LabelState& s) { return Foreign(s.printOptions.shiftX); }},
  };
  return cases;
}

// Starts from an object of the given kind and sets the listed rows on it. A misspelt field name in
// a table ends in the exception from Set, not in a row that is silently skipped.
ForeignObject Build(const std::pair<int32_t, ObjectCase>& c) {
  ForeignObject object(c.first);
  for (const auto& f : c.second) object.Set(f.field, f.value);
  return object;
}

// Builds a new label on each call, so a test can change its own copy and call again for an
// unchanged one.
ForeignLabel CaseLabel() {
  ForeignLabel label;
  for (const auto& f : LabelCases()) label.Set(f.field, f.value);
  for (const auto& c : ObjectCases()) label.objects.push_back(Build(c));
  // Relies on the group being the last of ObjectCases.
  for (const auto& c : ChildCases()) label.objects.back().Add(Build(c));
  // fieldTableList pairs up with the record's field names: Id belongs to Orders and Qty to Lines.
  label.links.push_back(ForeignLink()
                            .Set("record.kind", 7)
                            .Set("record.dataSourceName", "Orders")
                            .Set("tableList", ForeignStrings{"Orders", "Lines"})
                            .Set("record.fieldNames", ForeignStrings{"Id", "Qty"})
                            .Set("fieldTableList", ForeignStrings{"Orders", "Lines"}));
  return label;
}

// One label written to a temporary folder, with a document to open and save it. Members are built
// in the order declared and destroyed in reverse: temp comes first because the two environment
// settings use its path, and the settings and the message recorder are in place before the
// document exists and outlast it.
struct Opened {
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  testing::DocWithContext d;
  // The exact bytes of the file, kept to compare with what the program saves.
  std::vector<uint8_t> written;

  explicit Opened(const ForeignLabel& label) : written(testing::WriteForeignLabel(label)) {
    testing::WriteFileBytes(temp / "foreign.lbx", std::string(written.begin(), written.end()));
  }
  bool Open() { return d.doc.OnOpenDocument(temp / "foreign.lbx"); }
  // Returns the bytes of the saved file, or an empty vector when saving fails. Callers notice the
  // failure because they either test for empty or parse the result, and parsing no bytes gives an
  // error.
  std::vector<uint8_t> Save() {
    if (!d.doc.OnSaveDocument(temp / "saved.lbx")) return {};
    return testing::ReadFile(temp / "saved.lbx");
  }
};

// What the program holds against what the fixture wrote (a float field holds its value as a float).
template <class Holder>
void ExpectHeld(const Holder& held, const std::vector<FieldCase<Holder>>& fields,
                const testing::ForeignFields& written, const std::string& path) {
  // The expected value is taken back from the written record and not from the row, so it has
  // already been narrowed to what the field can store. Held then removes the stored form of a
  // text.
  for (const auto& f : fields) EXPECT_EQ(f.held(held), Held(written.GetField(f.field))) << path << " " << f.field;
}

TEST(ForeignLabel, EveryFieldAnotherWriterSetOpensInTheProgramAsSet) {
  Opened o(CaseLabel());
  ASSERT_TRUE(o.Open());
  // Opening must not show the user a message, although the label names a printer and fonts that
  // may not be present.
  EXPECT_TRUE(o.messages.shown.empty());
  // A second, equal copy of the label, from which ExpectHeld takes the values written.
  const ForeignLabel label = CaseLabel();
  const LabelState& s = o.d.doc.m_state;
  ExpectHeld(s, LabelCases(), label, "label");
  // Stops the test on a wrong count, since the loop uses one index for the opened objects, the
  // table and the written label.
  ASSERT_EQ(s.objects.size(), ObjectCases().size());
  for (size_t i = 0; i < s.objects.size(); ++i) {
    EXPECT_EQ(s.objects[i]->kind, ObjectCases()[i].first) << "object " << i;
    ExpectHeld(*s.objects[i], ObjectCases()[i].second, label.objects[i], "object " + std::to_string(i));
  }
  // The last object is the group, to which CaseLabel added the children.
  const CLabelObject& group = *s.objects.back();
  ASSERT_EQ(group.children.size(), ChildCases().size());
  for (size_t i = 0; i < group.children.size(); ++i)
    ExpectHeld(*group.children[i], ChildCases()[i].second, label.objects.back().children[i],
               "child " + std::to_string(i));
  ASSERT_EQ(s.links.size(), 1u);
  EXPECT_EQ(s.links[0]->tableList, (std::vector<std::string>{"Orders", "Lines"}));
  EXPECT_EQ(s.links[0]->fieldTableList, (std::vector<std::string>{"Orders", "Lines"}));
  EXPECT_EQ(s.links[0]->record.fieldNames, (std::vector<std::string>{"Id", "Qty"}));
}

// Both writers against the same tables: what the program saves reads back, field by field, as written.
TEST(ForeignLabel, TheProgramSavesAnotherWritersLabelAsItWas) {
  Opened o(CaseLabel());
  ASSERT_TRUE(o.Open());
  const std::vector<uint8_t> saved = o.Save();
  ASSERT_FALSE(saved.empty());
  // Names the fields that differ, which makes a failure readable. The byte comparison after it
  // also covers anything that the field report does not show.
  EXPECT_EQ(testing::DescribeFieldDifferences(o.written, saved), "");
  EXPECT_EQ(saved, o.written);
}

// The reader of the fixture gives back what its writer wrote, every field of every object.
TEST(ForeignLabel, ParsedFieldsAreTheValuesWritten) {
  const ForeignLabel label = CaseLabel();
  const std::vector<uint8_t> bytes = testing::WriteForeignLabel(label);
  const testing::ParsedLabelFields parsed = testing::ParseLabelFields(bytes);
  ASSERT_EQ(parsed.error, "");
  // The parsed list is flat, with the children of a group after the group itself: 13 objects and 2
  // children give 15 entries.
  ASSERT_EQ(parsed.objects.size(), ObjectCases().size() + ChildCases().size());
  EXPECT_EQ(parsed.objects.back().path, "object 12.child 1");
  EXPECT_EQ(parsed.objects.back().kind, "text");
  // Only the last object has children, so up to the group the flat index equals the index in
  // ObjectCases; 7 is the plain text.
  const auto& fields = parsed.objects[7].fields;
  EXPECT_EQ(fields.front(), (std::pair<std::string, std::string>{"version", "5.9"}));
  using Field = std::pair<std::string, std::string>;
  // Parsed values are printed text, so numbers are compared as strings and a text carries its
  // quotes.
  EXPECT_NE(std::find(fields.begin(), fields.end(), Field{"height", "-900"}), fields.end());
  EXPECT_NE(std::find(fields.begin(), fields.end(), Field{"textFont.face", "\"Tahoma\""}), fields.end());
  // Full circle: the label rebuilt from the bytes must write the same bytes again.
  const testing::ForeignReadResult read = testing::ReadForeignLabel(bytes);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(testing::WriteForeignLabel(read.label), bytes);
}

TEST(ForeignLabel, DifferencesNameTheFieldTheObjectAndBothValues) {
  ForeignLabel label = CaseLabel();
  const std::vector<uint8_t> before = testing::WriteForeignLabel(label);
  // The changes are made in another order than they are reported: the report lists the label's
  // fields first, then the objects, then the links.
  label.objects[7].Set("height", 899);
  label.objects[12].children[1].Set("textFont.face", "Arial");
  label.Set("stock.PaperWidth", 4.5);
  label.links[0].Set("tableList", ForeignStrings{"Orders"});
  EXPECT_EQ(testing::DescribeFieldDifferences(before, testing::WriteForeignLabel(label)),
            "label stock.PaperWidth: 4 -> 4.5\n"
            "object 7 (text) height: -900 -> 899\n"
            "object 12.child 1 (text) textFont.face: \"Tahoma\" -> \"Arial\"\n"
            "link 0 tableList: [\"Orders\", \"Lines\"] -> [\"Orders\"]\n");
  label = CaseLabel();
  // Removing the group takes its children along, and the report gives each of the three a line of
  // its own.
  label.objects.pop_back();
  EXPECT_EQ(testing::DescribeFieldDifferences(before, testing::WriteForeignLabel(label)),
            "object 12 (group): only before\n"
            "object 12.child 0 (rectangle): only before\n"
            "object 12.child 1 (text): only before\n");
  // Equal files give an empty report, which the test of saving relies on.
  EXPECT_EQ(testing::DescribeFieldDifferences(before, before), "");
  // A long text is shown around its first difference.
  label = CaseLabel();
  // A copy, because replace changes the string in place.
  std::string rtf = kRtf;
  // One letter changes and the length does not, so both sides report the same 119 characters and
  // the same start at 75.
  label.objects[8].Set("text", rtf.replace(rtf.find("bold"), 4, "bald"));
  EXPECT_EQ(testing::DescribeFieldDifferences(before, testing::WriteForeignLabel(label)),
            R"(object 8 (text) text: ...;}}\\pard\\f0\\fs20 Rich \\b bold\\b0\\par}" (119 characters printed, )"
            R"(shown from 75) -> ...;}}\\pard\\f0\\fs20 Rich \\b bald\\b0\\par}" (119 characters printed, )"
            "shown from 75)\n");
}

TEST(ForeignLabel, AnUnknownFieldOrAValueItsFieldCannotHoldIsATestError) {
  ForeignObject text(testing::foreignText);
  // The names in this line and the next are misspelt on purpose: Set must refuse a field it does
  // not know, both a plain one and one inside a font.
  EXPECT_THROW(text.Set("hieght", -900), std::invalid_argument);
  EXPECT_THROW(text.Set("textFont.weigth", 0), std::invalid_argument);
  // A text for a field that holds a number.
  EXPECT_THROW(text.Set("textFont.weight", "bold"), std::invalid_argument);
  // 2 to the power of 40 does not fit in the 32 bits of this field.
  EXPECT_THROW(text.Set("counterWidth", int64_t{1} << 40), std::invalid_argument);
  // The field is one byte, so 255 is the largest value it can take.
  EXPECT_THROW(text.Set("qrErrorLevel", 300), std::invalid_argument);
  // A plain string cannot hold these characters here; the last line of the test shows the same
  // text accepted in its Unicode form.
  EXPECT_THROW(text.Set("plainText", "東京"), std::invalid_argument);
  EXPECT_THROW(text.Set("textFont.face", "A face name longer than the buffer holds"), std::invalid_argument);
  EXPECT_THROW(ForeignLabel().Set("stock.region[15].ShiftX", 0.0), std::invalid_argument);
  EXPECT_NO_THROW(text.Set("plainText", UnicodeForm("東京")));
}

// A value of the field's encoding that is not its default.
ForeignValue OffDefault(const testing::ForeignFieldInfo& field) {
  using E = testing::ForeignEncoding;
  const auto& d = field.byDefault.Get();
  switch (field.encoding) {
    // Flipping the lowest bit gives a different value that stays in the range of the field: 0
    // becomes 1, 1 becomes 0 and 255 becomes 254. Adding 1 would overflow at the upper end.
    case E::int32: case E::uint32: case E::uint8: case E::int64: return std::get<int64_t>(d) ^ 1;
    // Half a unit is exact in both widths, so a default of 0 becomes 0.5 without rounding.
    case E::float32: case E::float64: return std::get<double>(d) + 0.5;
    // An empty default becomes "x", which is where the "[[x]]" expected by the version tests comes
    // from.
    case E::string: case E::fixedText: return std::get<ForeignText>(d).utf8 + "x";
    case E::colour: {
      ForeignRgb c = std::get<ForeignRgb>(d);
      // One changed channel is enough to make the colour differ.
      c.r ^= 1;
      return c;
    }
    case E::stringList: return ForeignStrings{"x"};
    case E::int32List: case E::leadingInts: case E::rowFlags: return ForeignInts{1};
    // The length of the field's name goes into the pixel, so image (5) and rawImage (8) get
    // different pictures and a mix-up of the two would show.
    case E::sizedBytes: return testing::ForeignPng(2, 1, {uint8_t(field.name.size()), 1, 2});
    // An encoding without a case above ends the test with the name of the field, so it cannot go
    // untested unnoticed.
    default: throw std::logic_error(field.name);
  }
}

// Every field of `record` that a record of `version` stores set off its default; returns what each field then
// holds: the value set when the version stores it, else its default.
std::map<std::string, ForeignValue> SetEveryField(testing::ForeignFields& record, double version) {
  std::map<std::string, ForeignValue> expected;
  for (const auto& field : record.Fields()) {
    // The version is no ordinary field here: it takes the number passed in, after the loop.
    if (field.name == "version") continue;
    record.SetField(field.name, OffDefault(field));
    // The gate is exclusive: with readAbove at 1.19 a record of 1.2 stores the field and one of
    // 1.19 does not. The field is set in both cases, so a value that turns up from a version
    // without it is a mismatch.
    expected.emplace(field.name, version > field.readAbove ? record.GetField(field.name) : field.byDefault);
  }
  record.SetField("version", version);
  expected.emplace("version", record.GetField("version"));
  return expected;
}

// How the fields of `saved` differ from the values expected of them.
std::string Mismatches(const std::vector<std::pair<std::string, std::string>>& saved,
                       const std::map<std::string, ForeignValue>& expected, const testing::ForeignFields& record,
                       const std::string& heading) {
  std::string out;
  // Indexed by name, so the order of the saved fields plays no part here.
  std::map<std::string, std::string> byName(saved.begin(), saved.end());
  for (const auto& field : record.Fields()) {
    // A caller leaves a field out of the comparison by erasing it from expected, as the label test
    // does with passwords.
    if (!expected.count(field.name)) continue;
    // Both sides are compared as printed text, with the encoding of the field deciding how the
    // expected value is printed.
    const std::string want = testing::PrintForeignValue(expected.at(field.name), field.encoding);
    auto at = byName.find(field.name);
    const std::string got = at == byName.end() ? "(not saved)" : at->second;
    // Collects a line for each mismatch without failing, so one run reports the differences of all
    // versions together.
    if (got != want) out += heading + " " + field.name + ": expected " + want + ", saved " + got + "\n";
  }
  return out;
}

// The first version that stores each row of the record's table, each gate plus a hundredth.
std::set<double> FirstVersionOfEachRow(const testing::ForeignFields& record) {
  std::set<double> versions;
  // A gate of 1.19 gives version 1.2. Rounding to hundredths removes the small error of the
  // addition, so equal gates fall together in the set. Fields with a gate of 0 add no version of
  // their own.
  for (const auto& field : record.Fields())
    if (field.readAbove > 0) versions.insert(std::round((field.readAbove + 0.01) * 100) / 100);
  return versions;
}

// The program's reader against the tables at every version: a record of each version, every field set, opens
// with the fields that version stores as written and the others at their defaults, and saves so.
TEST(ForeignLabel, EachVersionOfTheObjectRecordOpensWithTheFieldsItStores) {
  std::string mismatches;
  for (double version : FirstVersionOfEachRow(ForeignObject())) {
    ForeignLabel label;
    label.objects.emplace_back();
    // Only the object record takes the older version here; the label file around it keeps the
    // fixture's default.
    auto expected = SetEveryField(label.objects[0], version);
    // What the format says a reader does with what it read, and the writer then writes.
    expected.at("version") = 5.9;
    // These lines replace what SetEveryField put there, which was a text ending in "x" and a list
    // of one 1.
    expected.at("textOption12") = "";
    expected.at("reserved") = ForeignInts(20, 0);
    if (version > 1.19) {  // the raw bytes stand in for the image, and a PNG keeps no raw bytes
      // Must come before the next line, which empties the value copied here.
      expected.at("image") = expected.at("rawImage");
      expected.at("rawImage") = ForeignBytes{};
    }
    // A record of 2.6, for example, is expected back with a single 0. Versions outside this range
    // keep the expectation from SetEveryField.
    if (version > 2.59 && version <= 4.79) expected.at("rowFlags") = ForeignInts{0};
    expected.at("connection.fieldTextInUse") = 1;  // a field name of an older record becomes the field text
    // OffDefault turned fieldTextInUse from 1 to 0 and the empty field name into "x", so
    // CConnectionRecord::Read takes its path for older files and builds this text over the stored
    // one.
    expected.at("connection.fieldText") = "[[x]]";
    expected.at("connection.userPassword") = "";  // kept with the user's credentials, never in the label
    Opened o(label);
    ASSERT_TRUE(o.Open()) << version;
    // If saving failed, the bytes are empty and the parse error stops the test in the next line.
    const testing::ParsedLabelFields saved = testing::ParseLabelFields(o.Save());
    ASSERT_EQ(saved.error, "") << version;
    mismatches += Mismatches(saved.objects.at(0).fields, expected, label.objects[0],
                             "version " + testing::PrintForeignValue(version, testing::ForeignEncoding::float64));
  }
  // Checked once after the loop, so a failure lists the mismatches of each version that was tried.
  EXPECT_EQ(mismatches, "");
}

TEST(ForeignLabel, EachVersionOfTheLabelFileOpensWithTheFieldsItStores) {
  std::string mismatches;
  for (double version : FirstVersionOfEachRow(ForeignLabel())) {
    ForeignLabel label;
    // Sets the label's own fields only; the object and the link are added afterwards.
    auto expected = SetEveryField(label, version);
    label.objects.emplace_back();
    label.links.emplace_back();
    // The link has its own version, which stays at 1.0 whatever the version of the label file, so
    // its table lists are stored.
    auto link = SetEveryField(label.links[0], 1.0);
    // What the format says a reader does with what it read, and the writer then writes.
    expected.at("version") = 5.5;
    expected.at("reserved") = ForeignInts(200, 0);
    expected.at("print.recordRange") = "All";
    // The values 2 and 3 differ so that the result shows which of the two was kept.
    label.Set("cropMarks", 2).Set("print.cropMarks", 3);  // stored twice; the second copy holds
    expected.at("cropMarks") = expected.at("print.cropMarks") = 3;
    // Without an entry in expected, Mismatches passes over the field.
    expected.erase("passwords");  // kept as hashes from the first save on
    // The default source and the link's record hold the same connection fields under different
    // prefixes, and the same rules apply to both. A wrong name throws from at instead of adding an
    // entry.
    for (auto* source : {&expected, &link}) {
      const std::string prefix = source == &expected ? "defaultSource." : "record.";
      source->at(prefix + "fieldTextInUse") = 1;
      source->at(prefix + "fieldText") = "[[x]]";
      source->at(prefix + "userPassword") = "";
    }
    Opened o(label);
    o.d.context.integration = true;  // no login for the label's users
    ASSERT_TRUE(o.Open()) << version;
    const testing::ParsedLabelFields saved = testing::ParseLabelFields(o.Save());
    ASSERT_EQ(saved.error, "") << version;
    const std::string heading = "version " + testing::PrintForeignValue(version, testing::ForeignEncoding::float64);
    mismatches += Mismatches(saved.label, expected, label, heading);
    // A label of 2.2 is the first whose link is compared. For older ones only the label's own
    // fields are checked.
    if (version > 2.19) mismatches += Mismatches(saved.links.at(0).fields, link, label.links[0], heading + " link");
  }
  EXPECT_EQ(mismatches, "");
}

// A damaged file never crashes the reader: it stops with the offset and the field it was reading.
TEST(ForeignLabel, DamagedFilesReadUpToTheDamageAndSayWhere) {
  ForeignLabel label;
  label.objects.push_back(ForeignObject(testing::foreignText).Set("plainText", "abc"));
  const std::vector<uint8_t> whole = testing::WriteForeignLabel(label);
  // Runs from the empty file to one byte short of the whole, so each input lacks something and
  // must give an error.
  for (size_t n = 0; n < whole.size(); ++n) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
    const testing::ParsedLabelFields parsed = testing::ParseLabelFields(cut);
    ASSERT_NE(parsed.error, "") << n;
    // The reported offset may equal the length of the cut file but must not lie beyond it.
    EXPECT_LE(parsed.errorOffset, n);
  }
  std::vector<uint8_t> huge = whole;
  // The sum is 812, the offset expected below. The bytes FF FF FF 7F, lowest first, make
  // 2147483647, the largest count an int32 can state and far more than the file can hold.
  for (size_t i = 0; i < 4; ++i) huge[8 + 4 + 200 * 4 + i] = i < 3 ? 0xFF : 0x7F;  // the object count
  // The damaged bytes are passed second, so the report calls them "after".
  const std::string described = testing::DescribeFieldDifferences(whole, huge);
  EXPECT_NE(described.find("after does not read: byte 812, label, field objects: count"), std::string::npos)
      << described;
  // When one side does not read, the report still gives the first byte that differs. That is 812
  // too, because the lowest byte of the count was 1 for the single object.
  EXPECT_NE(described.find("first differing byte at offset 812"), std::string::npos) << described;
}

}  // namespace
}  // namespace zt
