// Recordsets saved as XML and opened again, over every kind of value a source gives.
#include "platform/database/recordset_xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Compares every stored form exactly, with no tolerance for real numbers. Including vt keeps a
// null from passing for an empty text.
bool SameValue(const AdoVariant& a, const AdoVariant& b) {
  return a.vt == b.vt && a.integer == b.integer && a.real == b.real && a.decimal == b.decimal && a.text == b.text &&
         a.bytes == b.bytes;
}

// Used only in failure messages; the type number shows a difference that the text alone would
// hide.
std::string Describe(const AdoVariant& v) {
  std::string text;
  VariantToText(v, text, {});
  return "vt " + std::to_string(v.vt) + " '" + text + "'";
}

// Gives each test a database with three records: large and awkward values, nothing but nulls, and
// zeros with empty texts. The big value 9007199254740993 is 2 to the power of 53 plus 1, which a
// double cannot hold, so a detour through floating point would show. Messages to the user are
// recorded instead of displayed.
class RecordsetXml : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "kinds.db";
    // one column for each type the sources give, named as users name them
    testing::ExecSql(path,
                     "CREATE TABLE kinds (small SMALLINT, byte BYTE, whole INTEGER, big BIGINT, single SINGLE, "
                     "real DOUBLE, flag BOOLEAN, \"Unit Price\" CURRENCY, exact NUMERIC, made DATETIME, "
                     "picture BLOB, code NCHAR(4), \"Gr\xC3\xB6\xC3\x9F" "e\" VARCHAR(20), note TEXT, xmlish TEXT);"
                     "INSERT INTO kinds VALUES (-32768, 255, -2147483647, 9007199254740993, 1.5, 0.1, 1, "
                     "123456.7891, '-12345678901234567890.123456', '2024-02-29 13:05:09', x'00ff10', "
                     "'AB', 'caf\xC3\xA9 \xE2\x82\xAC', 'a < b & \"c\" ''d''\n\tline', 'x');"
                     "INSERT INTO kinds VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                     "NULL, NULL, NULL, NULL);"
                     "INSERT INTO kinds VALUES (0, 0, 0, -1, -0.25, 1e300, 0, -0.0001, '0', '1899-12-30', x'', "
                     "'', '', '', '');");
    ASSERT_TRUE(db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path));
  }

  // Declared first and so destroyed last, after the database object that has a file open in it.
  testing::TempFolder folder;
  std::string path;
  CAdoDatabase db;
  CRecordingMessages messages;
  // Built from messages, so it has to be declared after it and is destroyed before it.
  ScopedUserMessages scoped{messages};
};

// Saves the whole table and compares both the field descriptions and every value. Column names
// that cannot be XML attributes are part of it, so the detour through made-up names is covered as
// well.
TEST_F(RecordsetXml, EveryKindOfValueComesBackAsItWasSaved) {
  CAdoRecordset source(&db);
  ASSERT_TRUE(source.Open("kinds", 2));
  std::string file = folder / "kinds.xml";
  ASSERT_TRUE(source.SaveAsXml(file));

  CAdoRecordset saved;
  // The recorded message is added to the failure text, since OpenXml itself returns only success
  // or failure.
  ASSERT_TRUE(saved.OpenXml(file)) << (messages.shown.empty() ? "" : messages.shown.back().text);
  ASSERT_EQ(saved.GetFieldCount(), source.GetFieldCount());
  ASSERT_EQ(saved.GetRecordCount(), 3u);
  for (int f = 0; f < source.GetFieldCount(); ++f) {
    CAdoFieldInfo a, b;
    source.GetFieldInfoByIndex(f, &a);
    saved.GetFieldInfoByIndex(f, &b);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.type, a.type) << a.name;
    EXPECT_EQ(b.definedSize, a.definedSize) << a.name;
  }
  source.MoveFirst();
  saved.MoveFirst();
  // Both recordsets advance together. The check inside the loop catches a saved file with too few
  // records, the one after it a file with too many.
  for (int row = 0; !source.IsEof(); ++row, source.MoveNext(), saved.MoveNext()) {
    ASSERT_FALSE(saved.IsEof());
    for (int f = 0; f < source.GetFieldCount(); ++f) {
      AdoVariant a, b;
      ASSERT_TRUE(source.GetFieldVariant(f, a));
      ASSERT_TRUE(saved.GetFieldVariant(f, b));
      EXPECT_TRUE(SameValue(a, b)) << "row " << row << " field " << f << ": " << Describe(a) << " became "
                                   << Describe(b);
    }
  }
  EXPECT_TRUE(saved.IsEof());
}

// Checks the text of the file itself, which a round trip cannot do: a mistake made alike in
// writing and reading would pass there.
TEST_F(RecordsetXml, TheFileIsTheRowsetLayoutWithTheRowsShown) {
  CAdoRecordset source(&db);
  ASSERT_TRUE(source.Open("SELECT whole, \"Unit Price\", note FROM kinds", 1));
  // Leaves only the third record, so the file must follow the filter and not the table.
  ASSERT_TRUE(source.SetFilter("whole = 0"));
  std::string file = folder / "shown.xml";
  ASSERT_TRUE(source.SaveAsXml(file));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  // "Unit Price" has a blank and is the second field, so it is written as c1. The empty note
  // appears as an empty attribute, because leaving it out would mean null.
  for (const char* part : {"xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882\"", "<s:Schema id=\"RowsetSchema\">",
                           "name=\"whole\"", "dt:type=\"int\"", "rs:name=\"Unit Price\"", "rs:dbtype=\"currency\"",
                           "<z:row whole=\"0\" c1=\"-0.0001\" note=\"\"/>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  CAdoRecordset saved;
  ASSERT_TRUE(saved.OpenXml(file));
  EXPECT_EQ(saved.GetRecordCount(), 1u);
}

TEST(RecordsetXmlFile, ReadsWhatTheRowsetLayoutHolds) {
  // laid out as ADO persists a recordset, with single quotes and a field read under another name
  const char* document =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
      " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
      "<s:Schema id='RowsetSchema'>\n"
      " <s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n"
      "  <s:AttributeType name='ShipperID' rs:number='1' rs:basetable='Shippers' rs:keycolumn='true'>\n"
      "   <s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true' rs:maybenull='false'/>\n"
      "  </s:AttributeType>\n"
      "  <s:AttributeType name='c1' rs:name='Company Name' rs:number='2' rs:nullable='true'>\n"
      "   <s:datatype dt:type='string' rs:dbtype='str' dt:maxLength='40'/>\n"
      "  </s:AttributeType>\n"
      "  <s:AttributeType name='Since' rs:number='3' rs:nullable='true'>\n"
      "   <s:datatype dt:type='dateTime' rs:dbtype='timestamp' dt:maxLength='16' rs:fixedlength='true'/>\n"
      "  </s:AttributeType>\n"
      "  <s:extends type='rs:rowbase'/>\n"
      " </s:ElementType>\n"
      "</s:Schema>\n"
      "<rs:data>\n"
      " <z:row ShipperID='1' c1='Speedy Express' Since='1996-07-04T00:00:00'/>\n"
      " <z:row ShipperID='2' Since='1996-07-05T12:30:00.5'/>\n"
      "</rs:data>\n"
      "</xml>\n";
  // The reader is called directly here, without a recordset or a file.
  AdoRows rows = ReadRecordsetXml(document);
  ASSERT_EQ(rows.fields.size(), 3u);
  EXPECT_EQ(rows.fields[0].name, "ShipperID");
  EXPECT_EQ(rows.fields[0].type, adInteger);
  // The field takes its name from rs:name, while the rows give its values under c1.
  EXPECT_EQ(rows.fields[1].name, "Company Name");
  // The data type "string" with provider type "str", neither fixed-length nor long, matches the
  // adVarChar row exactly.
  EXPECT_EQ(rows.fields[1].type, adVarChar);
  EXPECT_EQ(rows.fields[1].definedSize, 40);
  EXPECT_EQ(rows.fields[2].type, adDBTimeStamp);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][0].vt, VT_I4);
  EXPECT_EQ(rows.rows[0][1].text, "Speedy Express");
  EXPECT_EQ(FormatVariantDate(rows.rows[0][2].real, ""), "1996-07-04 00:00:00");
  // The second row has no c1 attribute, which stands for null.
  EXPECT_EQ(rows.rows[1][1].vt, VT_NULL);
  // The difference is in days, so multiplying by 86400 gives seconds. The ".5" must come back as
  // half a second; the tolerance allows for the rounding of a date serial.
  EXPECT_NEAR((rows.rows[1][2].real - *MakeVariantDate(1996, 7, 5, 12, 30, 0)) * 86400, 0.5, 1e-4);
}

// Each case pairs a document with a part of the message it must give. Matching the reason and not
// just the exception shows that the document failed at the intended check.
TEST(RecordsetXmlFile, WhatIsNoRecordsetIsRefusedWithItsReason) {
  // Leaves the root, the schema and the row type open; each case adds its fields and closes what
  // it needs.
  const std::string head =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'"
      " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'>"
      "<s:ElementType name='row'>";
  // Builds one attribute type with nothing but a name and a data type, so the flags and sizes take
  // their defaults.
  auto field = [](const std::string& name, const std::string& type) {
    return "<s:AttributeType name='" + name + "'><s:datatype dt:type='" + type + "'/></s:AttributeType>";
  };
  // a thousand fields and rows that hold none of them: far more values than bytes
  std::string manyFields;
  // These have no s:datatype and so stay text fields.
  for (int i = 0; i < 1000; ++i) manyFields += "<s:AttributeType name='f" + std::to_string(i) + "'/>";
  std::string emptyRows;
  // Together 600 rows of 1000 fields make 600,000 values. The document has about 35,000 bytes,
  // which allows about 206,000, so reading must stop partway.
  for (int i = 0; i < 600; ++i) emptyRows += "<z:row/>";
  struct Case {
    std::string document;
    const char* reason;
  } cases[] = {
      {"not XML at all", "not well-formed"},
      {"<xml><data/></xml>", "no rowset schema"},
      {head + field("n", "int") + "</s:ElementType></s:Schema><rs:data><z:row n='1x'/></rs:data></xml>",
       "'1x' is no value of the field 'n'"},
      {head + field("n", "i2") + "</s:ElementType></s:Schema><rs:data><z:row n='40000'/></rs:data></xml>",
       "'40000' is no value"},
      {head + field("b", "bin.hex") + "</s:ElementType></s:Schema><rs:data><z:row b='abc'/></rs:data></xml>",
       "no value"},
      {head + field("n", "idref") + "</s:ElementType></s:Schema></xml>", "the type 'idref'"},
      {head + field("n", "int") + field("n", "int") + "</s:ElementType></s:Schema></xml>", "the name of another"},
      {head + manyFields + "</s:ElementType></s:Schema><rs:data>" + emptyRows + "</rs:data></xml>",
       "more values than"},
      {head + field("n", "int") + "</s:ElementType></s:Schema><rs:data><z:row n='1'>", "not well-formed"},
  };
  for (const auto& c : cases) {
    try {
      ReadRecordsetXml(c.document);
      // A document that is read without an exception is a failure too; only its start is printed,
      // since one of them is long.
      ADD_FAILURE() << "read: " << c.document.substr(0, 200);
    } catch (const CComError& e) {
      EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
      // The reason has to fit on one line, as the header promises.
      EXPECT_EQ(e.Description().find('\n'), std::string::npos) << e.Description();
    }
  }
}

// Each file in the folder must read into at least one field and one record, so a seed added there
// has to be a valid recordset. Writing and reading it again must change no name, type or value.
TEST(RecordsetXmlFile, TheFuzzingSeedsReadAndComeBackTheSame) {
  std::filesystem::path dir = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "fuzz" / "recordset_xml_fuzz";
  // Counted so that an empty folder cannot pass as success.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    AdoRows rows = ReadRecordsetXml(bytes.str());
    EXPECT_FALSE(rows.fields.empty());
    EXPECT_FALSE(rows.rows.empty());
    AdoRows again = ReadRecordsetXml(WriteRecordsetXml(rows));
    // Asserted, not merely expected, because the loops below index both results by the first one's
    // sizes.
    ASSERT_EQ(again.fields.size(), rows.fields.size());
    for (size_t f = 0; f < rows.fields.size(); ++f) {
      EXPECT_EQ(again.fields[f].name, rows.fields[f].name);
      EXPECT_EQ(again.fields[f].type, rows.fields[f].type);
    }
    ASSERT_EQ(again.rows.size(), rows.rows.size());
    for (size_t r = 0; r < rows.rows.size(); ++r)
      for (size_t f = 0; f < rows.fields.size(); ++f)
        EXPECT_TRUE(SameValue(again.rows[r][f], rows.rows[r][f])) << r << "," << f << ": " << Describe(rows.rows[r][f]);
    ++files;
  }
  EXPECT_GE(files, 2);
}

TEST(RecordsetXmlFile, EscapedTextComesBackWhole) {
  std::ifstream in(std::string(ZENTAGRA_TESTDATA_DIR) + "/fuzz/recordset_xml_fuzz/kinds.xml", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  AdoRows rows = ReadRecordsetXml(bytes.str());
  ASSERT_EQ(rows.fields.size(), 11u);
  EXPECT_EQ(rows.fields[6].name, "Unit Price");
  // Currency is held in ten-thousandths, so this is 123456.7891.
  EXPECT_EQ(rows.rows[0][6].integer, 1234567891);
  // A parser turns raw line breaks and tabs in an attribute into spaces, so they survive only as
  // character references in the file.
  EXPECT_EQ(rows.rows[0][10].text, "a < b & \"c\"\n\tline");
  // The bytes 00, ff and 10 in hex.
  EXPECT_EQ(rows.rows[0][9].bytes, (std::vector<uint8_t>{0, 255, 16}));
  EXPECT_EQ(rows.rows[1][0].vt, VT_NULL);
}

// Opened in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty text, which ReadRecordsetXml refuses.
std::string Seed(const std::string& name) {
  std::ifstream in(std::string(ZENTAGRA_TESTDATA_DIR) + "/fuzz/recordset_xml_fuzz/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each record as "a|b|<null>", records on lines.
std::string RecordsText(const AdoRows& rows) {
  std::string out;
  for (const auto& row : rows.rows) {
    // Currency is shown as its stored integer, so 18 would appear as 180000. Nulls are spelled out
    // to keep them apart from empty texts.
    for (size_t f = 0; f < row.size(); ++f) {
      std::string text;
      if (row[f].vt == VT_NULL)
        text = "<null>";
      else if (row[f].vt == VT_CY)
        text = std::to_string(row[f].integer);
      else
        VariantToText(row[f], text, {});
      out += (f ? "|" : "") + text;
    }
    out += "\n";
  }
  return out;
}

// The schema may declare its attribute types once, beside the row type, which refers to them by s:attribute; a
// varnumeric value keeps all its decimals.
TEST(RecordsetXmlFile, ReadsAttributeTypesTheRowTypeRefersTo) {
  std::ifstream in(std::string(ZENTAGRA_TESTDATA_DIR) + "/fuzz/recordset_xml_fuzz/global_attribute_types.xml",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const AdoRows rows = ReadRecordsetXml(bytes.str());
  ASSERT_EQ(rows.fields.size(), 3u);
  EXPECT_EQ(rows.fields[0].name, "Product Code");
  EXPECT_EQ(rows.fields[1].name, "Unit Weight");
  // Six decimals, as in 0.123456, would be refused for currency, which takes at most four.
  EXPECT_EQ(rows.fields[1].type, adNumeric);
  EXPECT_EQ(rows.fields[2].type, adInteger);
  // The first column keeps its leading zero because it is read as text.
  EXPECT_EQ(RecordsText(rows), "04012345678901|0.123456|12\n09501101020917|-12345.000001|<null>\n");
  // a reference to a type the schema does not declare is a damaged file, not a recordset without the field
  std::string missing = bytes.str();
  // The replacement has the same nine characters and changes one reference only. If the seed no
  // longer held that text, find would give npos and replace would throw, so the test could not
  // pass unnoticed.
  missing.replace(missing.find("type='c2'"), 9, "type='c9'");
  try {
    ReadRecordsetXml(missing);
    ADD_FAILURE() << "read";
  } catch (const CComError& e) {
    // The message has to name the missing type.
    EXPECT_NE(e.Description().find("'c9'"), std::string::npos) << e.Description();
  }
}

// A file saved with changes not yet sent opens as the records the recordset held: a changed record with its new
// values over its original ones, inserted records, and no deleted one.
TEST(RecordsetXmlFile, PendingChangesOpenAsTheCurrentRecords) {
  const AdoRows rows = ReadRecordsetXml(Seed("pending_changes.xml"));
  ASSERT_EQ(rows.fields.size(), 3u);
  // The order is compared along with the values, so a changed record must stay in the place of its
  // change.
  EXPECT_EQ(RecordsText(rows),
            "1|Chai|180000\n"
            "2|Chang|190000\n"
            "3|Aniseed Syrup|125000\n"
            "4|Chef Anton's Cajun Seasoning|220000\n"
            "78|Label Stock|49900\n");
}

// A hierarchical recordset's parent opens with its own fields; the rows of its child recordset are not records.
TEST(RecordsetXmlFile, AHierarchicalRecordsetOpensAsItsParent) {
  const AdoRows rows = ReadRecordsetXml(Seed("hierarchical.xml"));
  // A count of two shows that the child's columns were not added to the parent's.
  ASSERT_EQ(rows.fields.size(), 2u);
  EXPECT_EQ(rows.fields[0].name, "CustomerID");
  EXPECT_EQ(rows.fields[1].name, "CompanyName");
  EXPECT_EQ(RecordsText(rows), "ALFKI|Alfreds Futterkiste\nANATR|Ana Trujillo Emparedados y helados\n");
}

// Opens the same seeds through CAdoRecordset, to check that the record counts hold there as well.
TEST_F(RecordsetXml, SavedFilesOpenWithTheRecordsTheyHeld) {
  struct Case {
    const char* file;
    size_t records;
  } cases[] = {{"pending_changes.xml", 5}, {"hierarchical.xml", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CAdoRecordset saved(&db);
    ASSERT_TRUE(saved.OpenXml(std::string(ZENTAGRA_TESTDATA_DIR) + "/fuzz/recordset_xml_fuzz/" + c.file));
    EXPECT_EQ(saved.GetRecordCount(), c.records);
  }
  // Opening them must succeed without telling the user anything.
  EXPECT_TRUE(messages.shown.empty());
}

// Uses the three records of the fixture, whose first value is -2147483647 and whose last is 0.
TEST_F(RecordsetXml, AnOpenedFileIsReadOnlyAndForwardOnly) {
  CAdoRecordset source(&db);
  ASSERT_TRUE(source.Open("SELECT whole FROM kinds", 1));
  std::string file = folder / "w.xml";
  ASSERT_TRUE(source.SaveAsXml(file));
  CAdoRecordset saved;
  ASSERT_TRUE(saved.OpenXml(file));
  EXPECT_FALSE(saved.CanUpdate());
  EXPECT_FALSE(saved.Edit());
  // The refusal must reach the user as a message, not only as a false result.
  EXPECT_NE(messages.shown.back().text.find("read-only"), std::string::npos);
  EXPECT_FALSE(saved.AddNew());
  // Two steps lead from the first record to the third, so the two calls below would have to go
  // back and must throw.
  saved.MoveNext();
  saved.MoveNext();
  EXPECT_THROW(saved.SetAbsolutePosition(1), CComError);
  EXPECT_THROW(saved.Find("whole = 0", -1), CComError);
  // The current position is still allowed. Reading 0 there also shows that the refused calls did
  // not move the recordset.
  saved.SetAbsolutePosition(3);
  long whole = -1;
  ASSERT_TRUE(saved.GetFieldLong("whole", whole));
  EXPECT_EQ(whole, 0);
  // reading again starts from the file
  ASSERT_TRUE(saved.Requery());
  ASSERT_TRUE(saved.GetFieldLong("whole", whole));
  EXPECT_EQ(whole, -2147483647);
  // a file that is not there is reported, and nothing is open
  EXPECT_FALSE(saved.OpenXml(folder / "none.xml"));
  EXPECT_FALSE(saved.IsOpen());
}

}  // namespace
}  // namespace zt
