// Text held as Unicode from every road in to every road out, through the program as `zentagra -p` starts it
// without a display: letters typed in a label file, written in rich text, read from a CSV file, an SQLite
// database and a prompt file, and given on the command line, come out as themselves in the printed PDF (read
// back with pdftotext), in the QR Codes it carries (read back with zxing), in the names of the files written and
// in the job name at the print server. Nothing a file or a user writes is read as anything but itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/pdf_letters.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr char kRtfHead[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 ";

// The letters every road carries, each with the tag its line starts with. E is what the previous build read as
// an escape of "Ł", F the letters whose Windows-1252 bytes are the Shift JIS of "数量": each is the characters
// it is. Where a control character starts the value, the printed line shows the rest (`shown`) and never the
// letters a reading as a marker would make (`never`).
struct Letter {
  std::string tag;
  std::string value;
  std::string shown;
  std::string never;
};
const std::vector<Letter> kLetters = {{"A", "\u0141\u00F3d\u017A", "", ""},
                                      {"B", "\u4E2D", "", ""},
                                      {"C", "\U0001F600", "", ""},
                                      {"D", "\u00E9", "", ""},
                                      {"E", "\u0081" "141\u0081", "141", "\u0141"},
                                      {"F", "\u0090\u201D\u2014\u00CA", "\u201D\u2014\u00CA", "\u6570"}};

enum class Road { labelText, richText, csvField, sqliteField, promptFile };

const char* Name(Road road) {
  switch (road) {
    case Road::labelText: return "label file text";
    case Road::richText: return "rich text";
    case Road::csvField: return "CSV field";
    case Road::sqliteField: return "SQLite field";
    case Road::promptFile: return "prompt file";
  }
  return "";
}

// The rich text's own notation: Windows-1252 letters as \'xx, the others as \uN with a fallback.
std::string RtfEscaped(const std::string& text) {
  std::string out;
  for (char32_t c : ToCodePoints(text)) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (std::optional<unsigned char> b = UnicodeToCp1252(c); b && c >= 0xA0) {
      out += Format("\\'%02x", *b);
    } else {
      for (char16_t unit : Utf8ToUtf16(FromCodePoints(std::u32string(1, c))))
        out += Format("\\u%d?", static_cast<int16_t>(unit));
    }
  }
  return out;
}

// Where each letter's QR Code lies on the 4 x 6 in label, in twips.
int QrLeft(size_t i) { return i % 2 == 0 ? 144 : 2900; }
int QrTop(size_t i) { return -2000 - static_cast<int>(i / 2) * 2100; }

std::string DecodeQr(const testing::GreyImage& page, size_t i) {
  const int x = (QrLeft(i) - 100) * 300 / 1440, y = (-QrTop(i) - 100) * 300 / 1440;
  const testing::Decoded d = testing::Decode(testing::Crop(page, x, y, 2200 * 300 / 1440, 2200 * 300 / 1440), "QRCode");
  return d.ok ? d.text : "(no QR Code read: " + d.error + ")";
}

class TextRoads : public ::testing::TestWithParam<Road> {
 protected:
  std::unique_ptr<CLabelObject> Line(size_t i) {
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    text->left = 144, text->top = -100 - static_cast<int>(i) * 300, text->width = 5400, text->height = -280;
    text->textFitMode = 1;
    return text;
  }
  std::unique_ptr<CLabelObject> Qr(size_t i) {
    auto qr = testing::Code128Object(QrLeft(i), QrTop(i), 2000, -2000, 20, sourceUserInput);
    qr->symbology = kSymQRCode;
    qr->qrStartMode = 0;  // Auto: the label file keeps its data in Shift JIS where it can
    return qr;
  }
  void Bind(CLabelObject& object, const std::string& connect, const std::string& table) {
    object.dataSource = sourceDatabase;
    object.connection.connectionString = connect;
    object.connection.recordSource = 0;
    object.connection.tableName = table;
  }

  // The label of the road: a line "tag:letter" and a QR Code of the letter for each letter.
  LabelState LabelOf(Road road) {
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    std::string connect, table;
    if (road == Road::csvField) {
      std::ofstream csv(temp / "letters.csv", std::ios::binary);
      for (size_t i = 0; i < kLetters.size(); ++i) csv << (i ? "," : "") << kLetters[i].tag;
      csv << "\r\n";
      for (size_t i = 0; i < kLetters.size(); ++i) csv << (i ? "," : "") << '"' << kLetters[i].value << '"';
      csv << "\r\n";
      connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() + ";Extended Properties=\"text;HDR=Yes;\"";
      table = "letters#csv";
    } else if (road == Road::sqliteField) {
      std::string sql = "CREATE TABLE Letters (A TEXT, B TEXT, C TEXT, D TEXT, E TEXT, F TEXT); INSERT INTO Letters VALUES (";
      for (size_t i = 0; i < kLetters.size(); ++i) sql += std::string(i ? "," : "") + "'" + kLetters[i].value + "'";
      testing::ExecSql(temp / "letters.mdb", sql + ");");
      connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (temp / "letters.mdb") + ";";
      table = "Letters";
    } else if (road == Road::promptFile) {
      std::ofstream answers(temp / "answers.txt", std::ios::binary);
      for (const Letter& l : kLetters) answers << "~" << l.tag << "," << l.value << "~\r\n~Q" << l.tag << "," << l.value << "~\r\n";
    }
    for (size_t i = 0; i < kLetters.size(); ++i) {
      const Letter& l = kLetters[i];
      auto text = Line(i);
      auto qr = Qr(i);
      switch (road) {
        case Road::labelText:
          text->text = std::string(kRtfHead) + l.tag + ":" + l.value + "\\par}";
          text->plainText = l.tag + ":" + l.value;
          qr->data = l.value;
          break;
        case Road::richText:
          text->text = std::string(kRtfHead) + RtfEscaped(l.tag + ":" + l.value) + "\\par}";
          text->plainText = l.tag + ":" + l.value;
          qr->data = l.value;
          qr->dataRtf = std::string(kRtfHead) + RtfEscaped(l.value) + "\\par}";
          break;
        case Road::csvField:
        case Road::sqliteField:
          Bind(*text, connect, table);
          text->connection.fieldTextInUse = 1;
          text->text = std::string(kRtfHead) + l.tag + ":[[" + l.tag + "]]\\par}";
          text->plainText = l.tag + ":[[" + l.tag + "]]";
          Bind(*qr, connect, table);
          qr->connection.fieldTextInUse = 0;
          qr->connection.fieldName = l.tag;
          break;
        case Road::promptFile:
          text->dataSource = sourcePrompt;
          text->promptName = l.tag;
          text->textTemplate = std::string(kRtfHead) + l.tag + ":<TextObject>\\par}";
          qr->dataSource = sourcePrompt;
          qr->promptName = "Q" + l.tag;
          break;
      }
      label.objects.push_back(std::move(text));
      label.objects.push_back(std::move(qr));
    }
    return label;
  }

  TempFolder temp;
};

TEST_P(TextRoads, EveryLetterComesOutAsItself) {
  const Road road = GetParam();
  std::vector<std::string> more;
  if (road == Road::promptFile) more.push_back("-promptfile=" + (temp / "answers.txt"));
  const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, LabelOf(road), {}, more);
  ASSERT_EQ(printed.ending.exitCode, 0) << Name(road) << ": " << printed.ending.standardError;
  const std::string text = printed.Text();
  for (const Letter& l : kLetters) {
    if (!l.shown.empty()) {
      EXPECT_NE(text.find(l.shown), std::string::npos) << Name(road) << ", " << l.tag << ": " << text;
      EXPECT_EQ(text.find(l.tag + ":" + l.never), std::string::npos) << Name(road) << ", " << l.tag << ": " << text;
    } else {
      const size_t i = &l - kLetters.data();
      // The line's band of the page, at 300 dpi.
      const int top = (100 + int(i) * 300) * 300 / 1440 - 8, height = 280 * 300 / 1440 + 16;
      EXPECT_TRUE(testing::PdfShows(printed.pdf, text, l.tag + ":" + l.value, false, 0, top, 1200, height))
          << Name(road) << ", " << l.tag;
    }
  }
  EXPECT_EQ(text.find("[["), std::string::npos) << Name(road) << ": " << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << Name(road) << ": " << text;
  const testing::GreyImage page = printed.Page(300);
  for (size_t i = 0; i < kLetters.size(); ++i)
    EXPECT_EQ(DecodeQr(page, i), kLetters[i].value) << Name(road) << ", QR Code " << kLetters[i].tag;
}

INSTANTIATE_TEST_SUITE_P(Roads, TextRoads,
                         ::testing::Values(Road::labelText, Road::richText, Road::csvField, Road::sqliteField,
                                           Road::promptFile));

// ---- The command line, file names and the print server ----

std::string Letters() {
  std::string all;
  for (const Letter& l : kLetters)
    if (l.shown.empty()) all += l.value;
  return all;
}

TEST(TextRoadsCommandLine, FileNamesOfTheCommandLineAreTakenOnceAndWrittenAsGiven) {
  TempFolder temp;
  const std::string name = "Etikett " + Letters();
  const std::string file = testing::WriteLabelFile(temp, testing::PromptItemLabel(), name + ".lbx");
  std::ofstream(temp / (name + ".txt"), std::ios::binary) << "~Item," << Letters() << "~\r\n";
  const testing::LabelPdf printed =
      testing::PrintLabelFileToPdf(temp, file, temp / (name + ".pdf"), {"-promptfile=" + (temp / (name + ".txt"))});
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  ASSERT_TRUE(fs::exists(temp / (name + ".pdf")));
  EXPECT_TRUE(testing::PdfShows(printed.pdf, printed.Text(), "Item" + Letters(), false, 0, 0, 1200, 1800));
  // A file the command line names that is missing is named in the line as given, converted nowhere.
  const auto missing =
      testing::PrintLabelFileToPdf(temp, file, temp / "x.pdf", {"-promptfile=" + (temp / "\u00E9.txt")}).ending;
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.standardError.find("\"" + (temp / "\u00E9.txt") + "\""), std::string::npos) << missing.standardError;
  // So does the scan configuration of the print server.
  const auto server = testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration=" + (temp / "\u0141\u00F3d\u017A-\u00E9.lbi")},
                                                  temp, temp / "no-cups.sock");
  EXPECT_NE(server.exitCode, 0);
  EXPECT_NE(server.standardError.find("\"" + (temp / "\u0141\u00F3d\u017A-\u00E9.lbi") + "\""), std::string::npos)
      << server.standardError;
}

TEST(TextRoadsCommandLine, ThePrintServersJobIsNamedAfterTheLabelAsItIsNamed) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  TempFolder temp;
  const std::string name = "Etikett " + Letters();
  LabelState label = testing::PromptItemLabel();
  label.objects.front()->dataSource = sourceUserInput;
  label.objects.front()->text = std::string(kRtfHead) + Letters() + "\\par}";
  const auto ending = testing::RunProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", testing::WriteLabelFile(temp, label, name + ".lbx"), "-printer=pdffile"}, temp,
      cups.Server());
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(cups.WaitForJob(1), 9);
  const std::string attributes = cups.JobAttributes(1);
  EXPECT_NE(attributes.find(Letters()), std::string::npos) << attributes;
  EXPECT_TRUE(testing::PdfShows(cups.PdfFilePath(), testing::PdfText(cups.PdfFilePath()), Letters(), false, 0, 0, 1200,
                                1800));
}

// ---- Data that the previous build read as escapes it never held ----

class DataAsItself : public ::testing::Test {
 protected:
  // Prints the label; the PDF's text.
  std::string Print(const LabelState& label, testing::ProgramEnding* ending = nullptr) {
    const auto end = testing::PrintLabelToPdf(temp, label, pdf).ending;
    if (ending) *ending = end;
    EXPECT_EQ(end.exitCode, 0) << end.standardError;
    return testing::PdfText(pdf);
  }
  // Prints the label file written as temp/label.lbx into pdf, with the further switches given.
  testing::ProgramEnding PrintFile(const std::vector<std::string>& more = {}) {
    return testing::PrintLabelFileToPdf(temp, temp / "label.lbx", pdf, more).ending;
  }
  // One text of the fields' tokens over a CSV file of these lines.
  LabelState CsvLabel(const std::string& csv, const std::string& tokens) {
    testing::WriteBytes(temp / "data.csv", std::vector<uint8_t>(csv.begin(), csv.end()));
    LabelState label = testing::PromptItemLabel();
    CLabelObject& text = *label.objects.front();
    text.dataSource = sourceDatabase;
    text.connection.connectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() + ";Extended Properties=\"text;HDR=Yes;\"";
    text.connection.recordSource = 0;
    text.connection.tableName = "data#csv";
    text.connection.fieldTextInUse = 1;
    text.text = std::string(kRtfHead) + tokens + "\\par}";
    text.plainText = tokens;
    return label;
  }

  TempFolder temp;
  std::string pdf = temp / "out.pdf";
};

// A noncharacter, which the drawing library refuses, prints as a replacement and keeps every other letter: in a
// CSV value, in the label file's text, and as the rich text's \u.
TEST_F(DataAsItself, NoncharactersKeepTheOtherLetters) {
  const std::string csv = Print(CsvLabel("V\r\n\"a\uFFFEb\uFDD0c\uFFFFd\"\r\n", "<[[V]]>"));
  EXPECT_NE(csv.find("<a\uFFFDb\uFFFDc\uFFFDd>"), std::string::npos) << csv;
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects.front();
  text.dataSource = sourceUserInput;
  text.text = std::string(kRtfHead) + "File:x\uFFFEy \\u65534?z\\par}";
  text.plainText = "File:x\uFFFEy \uFFFEz";
  const std::string printed = Print(label);
  EXPECT_NE(printed.find("File:x\uFFFDy\uFFFDz"), std::string::npos) << printed;
}

TEST_F(DataAsItself, FieldsSideBySideNeverFormALetter) {
  const std::string text = Print(CsvLabel("One,Two\r\n\"\u0081" "4E2\",\"D\u0081\"\r\n", "<[[One]][[Two]]>"));
  EXPECT_NE(text.find("4E2D"), std::string::npos) << text;
  EXPECT_EQ(text.find("\u4E2D"), std::string::npos) << text;
}

TEST_F(DataAsItself, AColumnIsTheColumnItsNameSpells) {
  // The name U+0081 "540D" U+0081 was the escape of 名.
  const std::string text =
      Print(CsvLabel("\u540D,\u0081" "540D\u0081\r\nfirst,second\r\n", "<[[\u0081" "540D\u0081]]>"));
  EXPECT_NE(text.find("<second>"), std::string::npos) << text;
  EXPECT_EQ(text.find("first"), std::string::npos) << text;
}

TEST_F(DataAsItself, ACountersPrefixAndSuffixPrintAsGiven) {
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects.front();
  text.dataSource = sourceCounter;
  text.prefix = "\u0081" "10";
  text.suffix = "\u0081";
  text.counterStart = 100;
  text.counterStartText = "100";
  text.counterStep = 1;
  text.counterWidth = 5;
  const std::string printed = Print(label);
  // The prefix's "10", then the number in its five places; the control characters show as boxes.
  EXPECT_NE(printed.find("1000100"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("\U00010100"), std::string::npos) << printed;
}

// A label saved where the ANSI code page is Windows-1251 holds its Cyrillic strings as 1251 bytes: it prints
// them with the same setting, and a setting that cannot read them refuses the file rather than print other letters.
TEST_F(DataAsItself, ALabelFilesAnsiStringsAreReadInTheUsersCodePage) {
  fs::create_directories(temp / "config/KLD-Zentagra");
  std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[Text]\nAnsiCodePage=1251\n";
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects.front();
  text.dataSource = sourceCounter;
  text.prefix = "\u041f\u0440\u0438\u0432\u0435\u0442-";
  text.suffix = "-\u044f";
  text.counterStart = 7;
  text.counterStartText = "7";
  text.counterStep = 1;
  text.counterWidth = 1;
  const std::vector<uint8_t> bytes = testing::LabelFileBytes(label);
  const std::string held(bytes.begin(), bytes.end());
  ASSERT_NE(held.find("\x07\xCF\xF0\xE8\xE2\xE5\xF2-"), std::string::npos) << "the prefix is not stored narrow";
  testing::WriteBytes(temp / "label.lbx", bytes);
  auto ending = PrintFile();
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_NE(testing::PdfText(pdf).find("\u041f\u0440\u0438\u0432\u0435\u0442-7-\u044f"), std::string::npos)
      << testing::PdfText(pdf);
  // Windows-1253 has no letter at 0xFF (1251 holds ya there): the file is not read as another text
  std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[Text]\nAnsiCodePage=1253\n";
  fs::remove(pdf);
  ending = PrintFile();
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: " + (temp / "label.lbx") +
                                      " cannot be read as a label: The file holds text that is not valid in the ANSI "
                                      "code page 1253 of the setting AnsiCodePage in section [Text] of settings.ini; it "
                                      "is not read as other letters.\n");
}

// A start value that would print another number, beyond 64 bits or outside the range the counter counts in
// (which it would wrap into from the first label on): the job names it and prints nothing.
TEST_F(DataAsItself, ACounterStartThatWouldPrintAnotherNumberIsRefused) {
  const struct {
    const char* start;
    const char* maximum;
    const char* why;
  } cases[] = {
      {"99999999999999999999", "999999999999999999999",
       "Label 1: the counter's start value \"99999999999999999999\" is beyond the largest value a counter holds; "
       "the label is not printed."},
      {"123456", "99999",
       "Label 1: the counter's start value \"123456\" lies outside the range it counts in, 1 to 99999, and would "
       "print as another number; the label is not printed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    LabelState label = testing::PromptItemLabel();
    CLabelObject& text = *label.objects.front();
    text.dataSource = sourceCounter;
    text.counterStartText = c.start;
    text.rolloverMinimumText = "1";
    text.rolloverMaximumText = c.maximum;
    text.counterStep = 1;
    text.counterWidth = 5;
    label.printOptions.numberOfLabels = 2;
    testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
    const testing::ProgramEnding ending = PrintFile();
    EXPECT_EQ(ending.exitCode, 1);
    EXPECT_EQ(ending.standardError, std::string("Zentagra: Nothing was printed: ") + c.why + "\n");
    EXPECT_FALSE(fs::exists(pdf));
  }
}

TEST_F(DataAsItself, APicturePathFromAFieldOpensThatPath) {
  // A dark picture at the path the field holds; the escape's reading of it names a picture that is blank.
  Bitmap dark(120, 120, 300, 300), blank(120, 120, 300, 300);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) dark.SetPixel(x, y, Color(10, 10, 10)), blank.SetPixel(x, y, Color(255, 255, 255));
  std::vector<uint8_t> bytes;
  dark.Encode("image/png", bytes);
  testing::WriteBytes(temp / "\u0081" "4E2D\u0081.png", bytes);
  bytes.clear();
  blank.Encode("image/png", bytes);
  testing::WriteBytes(temp / "\u4E2D.png", bytes);
  LabelState label = CsvLabel("Picture\r\n\"" + (temp / "\u0081" "4E2D\u0081.png") + "\"\r\n", "x");
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 288, image->top = -288, image->width = 2160, image->height = -2160;
  image->dataSource = sourceDatabase;
  image->connection = label.objects.front()->connection;
  image->connection.fieldTextInUse = 0;
  image->connection.fieldName = "Picture";
  label.objects.push_back(std::move(image));
  Print(label);
  const testing::GreyImage page = testing::RasterisePdf(pdf, 100);
  EXPECT_GT(std::count_if(page.pixels.begin(), page.pixels.end(), [](uint8_t v) { return v < 100; }), 20000);
}

TEST_F(DataAsItself, APictureNamedInLettersBeyondTheCodePageOpens) {
  Bitmap dark(120, 120, 300, 300);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) dark.SetPixel(x, y, Color(10, 10, 10));
  std::vector<uint8_t> bytes;
  dark.Encode("image/png", bytes);
  testing::WriteBytes(temp / "\u0141\u00F3d\u017A.png", bytes);
  LabelState label = CsvLabel("Picture\r\n" + (temp / "\u0141\u00F3d\u017A.png") + "\r\n", "x");
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 288, image->top = -288, image->width = 2160, image->height = -2160;
  image->dataSource = sourceDatabase;
  image->connection = label.objects.front()->connection;
  image->connection.fieldTextInUse = 0;
  image->connection.fieldName = "Picture";
  label.objects.push_back(std::move(image));
  Print(label);
  const testing::GreyImage page = testing::RasterisePdf(pdf, 100);
  EXPECT_GT(std::count_if(page.pixels.begin(), page.pixels.end(), [](uint8_t v) { return v < 100; }), 20000);
}

// A QR Code (Auto mode) and a Code 128 whose data an older label file holds as these bytes.
LabelState OldBarcodeLabel(const std::string& stored, int32_t symbology) {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  auto barcode = testing::Code128Object(144, -1800, 2400, -2000, 20, sourceUserInput);
  barcode->symbology = symbology;
  barcode->qrStartMode = 4;
  barcode->data = Cp1252ToUtf8(stored);
  label.objects.push_back(std::move(barcode));
  return label;
}

// The label file's bytes with the QR Code's mode set to Auto where the writer stored Binary.
std::vector<uint8_t> InAutoMode(std::vector<uint8_t> bytes) {
  const std::string before = std::string("\x08\0\0\0\0\0\0\0M\x04\0\0\0", 13);
  auto at = std::search(bytes.begin(), bytes.end(), before.begin(), before.end(),
                        [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
  EXPECT_NE(at, bytes.end());
  if (at != bytes.end()) *(at + 9) = 0;
  return bytes;
}

TEST_F(DataAsItself, OldShiftJisQrDataScansAsItsLetters) {
  const std::string letters = "\u6570\u91CF\uFF1A12\u3001\u5358\u4FA1";
  const std::string sjis(CharsOf(EncodeText(letters, "CP932").value()));
  for (const auto& [symbology, format] : {std::pair(kSymQRCode, "QRCode"), std::pair(kSymMicroQR, "MicroQRCode")}) {
    testing::WriteBytes(temp / "label.lbx", InAutoMode(testing::LabelFileBytes(OldBarcodeLabel(sjis, symbology))));
    const auto ending = PrintFile();
    ASSERT_EQ(ending.exitCode, 0) << format << ": " << ending.standardError;
    const testing::Decoded read = testing::Decode(testing::RasterisePdf(pdf, 300), format);
    ASSERT_TRUE(read.ok) << format << ": " << read.error;
    EXPECT_EQ(read.text, letters) << format;
  }
}

TEST_F(DataAsItself, OldShiftJisQrDataWithADamagedByteNamesIt) {
  std::string sjis(CharsOf(EncodeText("\u6570\u91CF\uFF1A12", "CP932").value()));
  sjis[2] = '\xFF';
  testing::WriteBytes(temp / "label.lbx", InAutoMode(testing::LabelFileBytes(OldBarcodeLabel(sjis, kSymQRCode))));
  const auto ending = PrintFile();
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_NE(ending.standardError.find("Label 1: byte 3 (0xFF) of the Shift JIS data the label file holds is not a "
                                      "letter of it; the label is not printed."),
            std::string::npos)
      << ending.standardError;
}

TEST_F(DataAsItself, OldBytesThatLookedLikeAnEscapeAreData) {
  // In a QR Code in Auto mode (no Shift JIS: read as the file's Windows-1252), a Data Matrix and a Code 128.
  testing::WriteBytes(temp / "label.lbx",
                      InAutoMode(testing::LabelFileBytes(OldBarcodeLabel("\x81" "141\x81", kSymQRCode))));
  auto ending = PrintFile();
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  testing::Decoded read = testing::Decode(testing::RasterisePdf(pdf, 300), "QRCode");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "\u0081" "141\u0081");
  // A Data Matrix carries the bytes as they are.
  LabelState dataMatrix = OldBarcodeLabel("\x81" "141\x81", kSymDataMatrix);
  dataMatrix.objects.front()->left = 1440;  // a quiet zone all round
  Print(dataMatrix, &ending);
  read = testing::Decode(testing::Crop(testing::RasterisePdf(pdf, 300), 200, 275, 700, 700), "DataMatrix");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, "\x81" "141\x81");
  // A Code 128 is no longer refused for a letter "\u0141" the data does not hold, nor does it carry one.
  Print(OldBarcodeLabel("\x81" "141\x81", kSymCode128), &ending);
  EXPECT_EQ(ending.standardError.find("\u0141"), std::string::npos) << ending.standardError;
  read = testing::Decode(testing::RasterisePdf(pdf, 300), "Code128");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_NE(read.bytes.find("141"), std::string::npos) << read.bytes;
  EXPECT_EQ(read.text.find("\u0141"), std::string::npos) << read.text;
}

// ---- Text files read in the encoding they declare or are found in ----

TEST_F(DataAsItself, AUtf8CsvWithANulByteIsStillUtf8) {
  std::string csv = "Name,Note\r\n\u0141\u00F3d\u017A,a";
  csv += '\0';
  csv += "b\r\n";
  const std::string text = Print(CsvLabel(csv, "<[[Name]]>"));
  EXPECT_NE(text.find("<\u0141\u00F3d\u017A>"), std::string::npos) << text;
}

TEST_F(DataAsItself, AUtf16CsvWithItsMarkIsReadInIt) {
  std::string csv = "\xFF\xFE";
  for (char16_t u : Utf8ToUtf16("Name\r\n\u0141\u00F3d\u017A\r\n\u4E2D\r\n")) csv += {char(u & 0xFF), char(u >> 8)};
  LabelState label = CsvLabel(csv, "<[[Name]]>");
  label.printOptions.numberOfLabels = 2;
  const std::string text = Print(label);
  EXPECT_NE(text.find("<\u0141\u00F3d\u017A>"), std::string::npos) << text;
  EXPECT_NE(text.find("<\u4E2D>"), std::string::npos) << text;
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"), "2");
}

TEST_F(DataAsItself, AnExcel95WorkbookIsReadInItsOwnCodePage) {
  // Mac Central European: "Ä" is 0x80, which Windows-1252 reads as "€".
  testing::XlsSheetSpec sheet{"\u00C4rkusz1", {}};
  testing::XlsCellSpec header, value;
  header.kind = value.kind = testing::XlsCellSpec::kInlineText;
  header.text = "Miasto";
  value.row = 1, value.text = "\u0141\u00F3d\u017A";
  sheet.cells = {header, value};
  testing::XlsBookSpec book;
  book.biff5 = true;
  book.codePage = 10029;
  book.sheets.push_back(sheet);
  testing::WriteXlsWorkbook(temp / "mac.xls", book);
  LabelState label = CsvLabel("Miasto\r\n", "<[[Miasto]]>");
  label.objects.front()->connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "mac.xls") + ";Extended Properties=\"Excel 5.0;HDR=Yes\"";
  label.objects.front()->connection.tableName = "[\u00C4rkusz1$]";
  const std::string text = Print(label);
  EXPECT_NE(text.find("<\u0141\u00F3d\u017A>"), std::string::npos) << text;
}

TEST_F(DataAsItself, SchemaIniCodePagesAreTheOnesItNames) {
  struct Case {
    std::string set;
    std::string csv;
    std::string tokens;
    std::string printed;
  } cases[] = {
      {"1250", "Miasto\r\n\xA3\xF3" "d\x9F\r\n", "<[[Miasto]]>", "<\u0141\u00F3d\u017A>"},
      {"1251", "\xC3\xEE\xF0\xEE\xE4\r\n\xCC\xEE\xF1\xEA\xE2\xE0\r\n", "<[[\u0413\u043E\u0440\u043E\u0434]]>",
       "<\u041C\u043E\u0441\u043A\u0432\u0430>"},
      {"OEM", "Name\r\nZ\x81rich\r\n", "<[[Name]]>", "<Z\u00FCrich>"},
  };
  for (const Case& c : cases) {
    std::ofstream(temp / "schema.ini", std::ios::binary) << "[data.csv]\r\nColNameHeader=True\r\nCharacterSet=" << c.set
                                                          << "\r\nFormat=CSVDelimited\r\n";
    const std::string text = Print(CsvLabel(c.csv, c.tokens));
    EXPECT_NE(text.find(c.printed), std::string::npos) << c.set << ": " << text;
  }
}

TEST_F(DataAsItself, ACsvThatMixesUtf8WithOtherBytesIsRefusedBeforeAnyLabel) {
  // Valid UTF-8 over more than one piece of the reader, and one byte at the very end that is not.
  std::string csv = "Name\r\n";
  while (csv.size() < (3u << 20)) csv += "\u0141\u00F3d\u017A " + std::to_string(csv.size()) + "\r\n";
  csv += "caf\xE9\r\n";
  const size_t bad = csv.size() - 3;
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(CsvLabel(csv, "<[[Name]]>")));
  const testing::ProgramEnding ending = PrintFile();
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_NE(ending.standardError.find("'" + (temp / "data.csv") + "' mixes UTF-8 text with bytes that are not UTF-8 "
                                      "(the first at byte " + std::to_string(bad) + ")"),
            std::string::npos)
      << ending.standardError;
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(DataAsItself, APromptFileInWindows1252IsReadInIt) {
  LabelState label = testing::PromptItemLabel();
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  std::ofstream(temp / "answers.txt", std::ios::binary) << "~Item,Caf\xE9 \x80" "5~\r\n";
  const auto ending = PrintFile({"-promptfile=" + (temp / "answers.txt")});
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_NE(testing::PdfText(pdf).find("ItemCaf\u00E9\u20AC5"), std::string::npos) << testing::PdfText(pdf);
}

// Prompt files in the code page the user sets for ANSI text (settings.ini [Text] AnsiCodePage), and in UTF-16
// without its mark: each prints its letters, in the text and in a QR Code of the same answer.
TEST_F(DataAsItself, PromptFilesInTheUsersAnsiCodePagePrintTheirLetters) {
  struct AnsiCase {
    int codePage;
    std::string bytes, letters;
  };
  std::string utf16;
  for (char16_t u : std::u16string(u"~Item,\u0e1a\u0e32\u0e17 \u05e9~\r\n")) utf16 += {char(u & 0xFF), char(u >> 8)};
  const AnsiCase cases[] = {
      {1256, "~Item,\xD3\xE1\xC7\xE3 12~\r\n", "\u0633\u0644\u0627\u0645 12"},
      {1255, "~Item,\xF9\xEC\xE5\xED~\r\n", "\u05e9\u05dc\u05d5\u05dd"},
      // Thai bytes that hold a UTF-8 sequence by chance (D1 BA) are Thai, not mixed UTF-8.
      {874, "~Item,\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA~\r\n",
       "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a"},
      {1252, utf16, "\u0e1a\u0e32\u0e17 \u05e9"},
      // Runs that hold a whole UTF-8 sequence by chance (E0 A2 B5, DF 93) beside runs that hold none.
      {874, "~Item,\xA1\xC3\xD8\xA7\xE0\xB7\xBE \xE0\xA2\xB5 \xBA\xD2\xA7\xC3\xD1\xA1~\r\n",
       "\u0e01\u0e23\u0e38\u0e07\u0e40\u0e17\u0e1e \u0e40\u0e02\u0e15 \u0e1a\u0e32\u0e07\u0e23\u0e31\u0e01"},
      {1252, "~Item,\x84" "Fu\xDF\x93 Gr\xF6\xDF" "e~\r\n", "„Fuß“ Größe"},
  };
  LabelState label = testing::PromptItemLabel();
  auto qr = testing::Code128Object(144, -1000, 2000, -2000, 20, sourcePrompt);
  qr->symbology = kSymQRCode;
  qr->promptName = "Item";
  label.objects.push_back(std::move(qr));
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  for (const AnsiCase& c : cases) {
    fs::create_directories(temp / "config/KLD-Zentagra");
    std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[Text]\nAnsiCodePage=" << c.codePage << "\n";
    std::ofstream(temp / "answers.txt", std::ios::binary) << c.bytes;
    const auto ending = PrintFile({"-promptfile=" + (temp / "answers.txt")});
    ASSERT_EQ(ending.exitCode, 0) << c.codePage << ": " << ending.standardError;
    const testing::GreyImage page = testing::RasterisePdf(pdf, 300, 1);
    const testing::Decoded d = testing::Decode(testing::Crop(page, 0, 150, 500, 500), "QRCode");
    EXPECT_EQ(d.ok ? d.text : d.error, c.letters) << c.codePage;
  }
}

// A text of an international encoding whose non-local flag is set reads a prompt's answer again in its code
// page: Windows-1251 bytes read as Windows-1252 letters print as the Cyrillic they are.
TEST_F(DataAsItself, ANonLocalEncodingReadsAPromptsAnswerInItsCodePage) {
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects[0];
  text.textKindOption = 1, text.encoding = 8, text.nonLocalEncoding = 1;  // code page 1251
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  std::ofstream(temp / "answers.txt", std::ios::binary) << "~Item,\xCF\xF0\xE8\xE2\xE5\xF2~\r\n";
  const auto ending = PrintFile({"-promptfile=" + (temp / "answers.txt")});
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_NE(testing::PdfText(pdf).find("\u041f\u0440\u0438\u0432\u0435\u0442"), std::string::npos)
      << testing::PdfText(pdf);
}

// An answer that came as Unicode is its letters already: a UTF-8 prompt file, with its mark or without, prints
// them on a text of a non-local encoding, and is not read again in that text's code page.
TEST_F(DataAsItself, AUnicodePromptAnswerIsNotReadAgainInANonLocalEncoding) {
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects[0];
  text.textKindOption = 1, text.encoding = 8, text.nonLocalEncoding = 1;  // code page 1251
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without its mark" : "with its mark");
    std::ofstream(temp / "answers.txt", std::ios::binary) << mark + "~Item,Caf\u00E9~\r\n";
    fs::remove(pdf);
    const auto ending = PrintFile({"-promptfile=" + (temp / "answers.txt")});
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_NE(testing::PdfText(pdf).find("Caf\u00E9"), std::string::npos) << testing::PdfText(pdf);
  }
}

}  // namespace
}  // namespace zt
