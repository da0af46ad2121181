// Labels bound to a workbook whose names and values hold letters beyond Windows-1252, printed by the program
// from the command line without a display: the PDF holds the letters themselves, a QR Code carries them, and a
// barcode that cannot carry them refuses its label.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/database/sources/file_source_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// Prints labels whose field names and values come from a one-record workbook and reads the letters
// back from the result. Each test builds its objects with Text or Barcode, which bind them to the
// sheet through Bound; LabelOf gathers them into a label, and Print or PrintToServer runs the
// program on it. The outcome is judged by the PDF's text, a decoded symbol or the error output.
// This constant opens an RTF group that Text closes.
constexpr char kRtfHead[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 ";

class LettersBeyondTheCodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sheet, a header and the values as a user's workbook has them.
    lxw_workbook* book = workbook_new(workbook.c_str());
    // Bound must ask for this same name with a $ after it, or the objects find no table.
    lxw_worksheet* sheet = workbook_add_worksheet(book, "\u5DE5\u4F5C\u8868" "1");
    const char* rows[2][3] = {{"Name", "Miasto", "\u0141\u00F3d\u017A"},
                              {"\u0141\u00F3d\u017A", "Rynek G\u0142\u00F3wny", "Gda\u0144sk"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) worksheet_write_string(sheet, r, c, rows[r][c], nullptr);
    // Closing is what writes the file, so it must succeed before a label can be printed from it.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
  }

  // One 4 x 6 in label bound to the sheet, as the designer stores its name.
  std::unique_ptr<CLabelObject> Bound(std::unique_ptr<CLabelObject> object) {
    object->dataSource = sourceDatabase;
    object->connection.connectionString = connect;
    object->connection.recordSource = 0;
    // The Excel provider names a whole worksheet by its name followed by $.
    object->connection.tableName = ("\u5DE5\u4F5C\u8868" "1$");
    return object;
  }

  // Takes the field tokens twice, as RTF and as plain text, so a test can give the two different
  // content and tell which one was drawn.
  std::unique_ptr<CLabelObject> Text(int32_t top, const std::string& rtfTokens, const std::string& plainTokens) {
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    // Label y grows upwards, so a top below the label's upper edge is negative and a negative
    // height extends downwards.
    text->left = 144, text->top = top, text->width = 4000, text->height = -400;
    text->textFitMode = 1;
    text->text = std::string(kRtfHead) + rtfTokens + "\\par}";
    text->plainText = plainTokens;
    text = Bound(std::move(text));
    text->connection.fieldTextInUse = 1;
    return text;
  }

  // Starts from a Code 128 object and overrides its symbology, so the QR Code and Code 128 cases
  // share one box and binding. The value comes from the single named field, not from tokens in a
  // text as in Text.
  std::unique_ptr<CLabelObject> Barcode(int32_t symbology, const std::string& field) {
    auto barcode = Bound(testing::Code128Object(144, -3000, 2000, -2000, 20, sourceDatabase));
    barcode->symbology = symbology;
    barcode->connection.fieldTextInUse = 0;
    barcode->connection.fieldName = field;
    return barcode;
  }

  // Replaces whatever objects the stock label brings, so only those passed in are printed.
  static LabelState LabelOf(std::vector<std::unique_ptr<CLabelObject>> objects) {
    LabelState label = testing::PromptItemLabel();
    label.objects = std::move(objects);
    return label;
  }

  testing::LabelPdf Print(std::vector<std::unique_ptr<CLabelObject>> objects) {
    return testing::PrintLabelToPdf(temp, LabelOf(std::move(objects)));
  }

  // To the queue pdffile of the print server.
  testing::ProgramEnding PrintToServer(std::vector<std::unique_ptr<CLabelObject>> objects, const std::string& server) {
    const std::string file = testing::WriteLabelFile(temp, LabelOf(std::move(objects)));
    return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", file, "-printer=pdffile"}, temp, server);
  }

  // These three are initialised in the order declared, each from the one before it; reordering
  // them would build a path or connection string from an unconstructed member.
  TempFolder temp;
  std::string workbook = temp / "cities.xlsx";
  // HDR=Yes makes the first row the field names, which leaves the second row as record 1.
  std::string connect = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + workbook +
                        ";Extended Properties=\"Excel 12.0;HDR=Yes\"";
};

TEST_F(LettersBeyondTheCodePage, RichAndPlainTextPrintTheLettersOfTheData) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  // Rich text as the designer writes it: a name beyond the code page in \u escapes, a field in another case.
  objects.push_back(Text(-100, "A [[name]] B [[\\u321?\\'f3d\\u378?]] C",
                         ("A [[name]] B [[\u0141\u00F3d\u017A]] C")));
  // The RTF gets no tokens here, so the expected value can only come from the plain text.
  auto plain = Text(-800, "", ("D [[MIASTO]] E"));
  plain->rotation = 180;  // turned text is drawn from its plain text
  objects.push_back(std::move(plain));
  const testing::LabelPdf printed = Print(std::move(objects));
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  const std::string text = printed.Text();
  // The expected strings have no spaces between words, although the label's text does.
  EXPECT_NE(text.find("A\u0141\u00F3d\u017ABGda\u0144skC"), std::string::npos) << text;
  EXPECT_EQ(text.find("[["), std::string::npos) << text;
  // A question mark would mean that an escape's fallback, or a lossy conversion, was printed in
  // place of a letter.
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
  EXPECT_NE(text.find("DRynekG\u0142\u00F3wnyE"), std::string::npos) << text;
}

TEST_F(LettersBeyondTheCodePage, ThePrintServerGetsTheLetters) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(Text(-100, "A [[Name]] B [[Miasto]] C", "A [[Name]] B [[Miasto]] C"));
  const auto ending = PrintToServer(std::move(objects), cups.Server());
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  // The job must have finished in the queue before its PDF is read.
  EXPECT_EQ(cups.WaitForJob(1), 9);
  const std::string text = testing::PdfText(cups.PdfFilePath());
  EXPECT_NE(text.find("A\u0141\u00F3d\u017ABRynekG\u0142\u00F3wnyC"), std::string::npos) << text;
}

TEST_F(LettersBeyondTheCodePage, AQrCodeCarriesTheLetters) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(Barcode(kSymQRCode, "Miasto"));
  const testing::LabelPdf printed = Print(std::move(objects));
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  const testing::Decoded read = testing::Decode(printed.Page(300), "QRCode");
  ASSERT_TRUE(read.ok) << read.error;
  // The whole decoded value is compared, so a replaced or lost letter fails the test.
  EXPECT_EQ(read.text, "Rynek G\u0142\u00F3wny");
}

TEST_F(LettersBeyondTheCodePage, ACode128RefusesTheLabelNamingRecordFieldAndLetter) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  // This text could be printed by itself; it shows that one refused barcode holds back the whole
  // label.
  objects.push_back(Text(-100, "[[Miasto]]", "[[Miasto]]"));
  objects.push_back(Barcode(kSymCode128, "Name"));
  const testing::LabelPdf printed = Print(std::move(objects));
  const std::string& errors = printed.ending.standardError;
  EXPECT_EQ(printed.ending.exitCode, 1);
  // The first newline must also be the last character, so the refusal is a single line.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  // The message names the first letter that cannot be carried, and counts records from 1 below the
  // header row.
  EXPECT_NE(errors.find("Record 1, field \"Name\": \"\u0141\u00F3d\u017A\": the letter \"\u0141\" cannot be carried by "
                        "a Code 128 barcode; the label is not printed."),
            std::string::npos)
      << errors;
  EXPECT_FALSE(std::filesystem::exists(printed.pdf));
}

}  // namespace
}  // namespace zt
