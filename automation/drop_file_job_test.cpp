// Drop files read into the prints they ask for: quantities, copies, printers, output files, label names and the
// prompt data of each print.
#include "automation/drop_file_job.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::string_literals;

// Feeds literal drop file texts to ParseDropFileText and compares the resulting prints and the
// number of notes with what is expected. Each row of kJobCases runs as a test of its own through
// the parameterized fixture, with small helpers building the expected prints and looking up
// printer numbers. Two plain tests cover what the table leaves out: the exact wording of the notes
// for refused counts, and GetPrinterNameByNumber called directly.
struct JobCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // A row whose text holds zero bytes needs the s suffix on its literal; a plain literal would be
  // cut at its first zero on conversion.
  std::string text;
  std::vector<DropFilePrint> prints;
  // A row that gives no number demands that parsing leaves no note at all.
  size_t notes = 0;
};

// Fields not passed here keep their defaults, so the comparison also proves that the parser left
// them alone. num is the count after multiplication: quantity 5 with 3 duplicates is expected as
// num 15, copies 3. data holds the section's trimmed lines joined by line feeds, without the
// "*FORMAT" and print lines.
DropFilePrint Label(std::string path, int32_t num = 0, int32_t copies = 0, std::string data = {}) {
  DropFilePrint p;
  p.label = std::move(path);
  p.numberOfLabels = num;
  p.identicalCopies = copies;
  p.promptData = std::move(data);
  return p;
}

// Sets the fields that Label has no parameter for. change is a plain function pointer, so a lambda
// passed here cannot capture anything.
DropFilePrint With(DropFilePrint p, void (*change)(DropFilePrint&)) {
  change(p);
  return p;
}

// Number 3 stands twice to show that the first match wins: "3" gives "raw9100", not "second". A
// number missing from the list, such as "5", gives an empty name, and the parser then leaves
// printToPrinter as it was.
std::string ByNumber(const std::string& text) {
  return GetPrinterNameByNumber(text, {"raw9100", "pdffile", "second"}, {3, 7, 3});
}

class DropFileJobTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(DropFileJobTest, GivesThePrintsOfItsSections) {
  const JobCase& c = GetParam();
  // The folder has no slash at its end, so the parser adds one: "a.lbx" becomes "/drop/a.lbx",
  // while "/labels/b.lbx" stays as it is.
  const DropFileJob job = ParseDropFileText(BytesViewOf(c.text), "/drop", ByNumber);
  // Compares the order of the prints and every field, since DropFilePrint's equality is the
  // defaulted one; a field newly added to the struct is compared here too.
  EXPECT_EQ(job.prints, c.prints);
  // Only the number of notes is checked, so rewording a note does not break the table.
  EXPECT_EQ(job.notes.size(), c.notes);
}

// clang-format off
const JobCase kJobCases[] = {
  {"QuantityTimesDuplicates", "*FORMAT,a.lbx\n*QUANTITY,5\n*DUPLICATES,3\n*PRINTLABEL\n",
   {Label("/drop/a.lbx", 15, 3, "*QUANTITY,5\n*DUPLICATES,3")}},
  {"DuplicatesOne", "*FORMAT,a.lbx\n*QUANTITY,5\n*DUPLICATES,1\n*PRINTLABEL\n",
   {Label("/drop/a.lbx", 5, 1, "*QUANTITY,5\n*DUPLICATES,1")}},
  {"Duplicates10000LeaveTheCount", "*FORMAT,a.lbx\n*QUANTITY,5\n*DUPLICATES,10000\n*PRINTLABEL\n",
   {Label("/drop/a.lbx", 5, 10000, "*QUANTITY,5\n*DUPLICATES,10000")}},
  // A count beyond what a print takes refuses that print (a note says why), not the sections after it.
  {"DuplicatesAboveLimit", "*FORMAT,a.lbx\n*QUANTITY,5\n*DUPLICATES,100000\n*PRINTLABEL\n", {}, 1},
  {"QuantityZero", "*FORMAT,a.lbx\n*QUANTITY,0\n*PRINTLABEL", {Label("/drop/a.lbx", 1, 0, "*QUANTITY,0")}},
  {"QuantityNegative", "*FORMAT,a.lbx\n*QUANTITY,-2\n*PRINTLABEL", {Label("/drop/a.lbx", 1, 0, "*QUANTITY,-2")}},
  {"QuantityWithoutDigits", "*FORMAT,a.lbx\n*QUANTITY,abc\n*PRINTLABEL", {Label("/drop/a.lbx", 1, 0, "*QUANTITY,abc")}},
  {"QuantityAfterSpace", "*FORMAT,a.lbx\n*QUANTITY, 7\n*PRINTLABEL", {Label("/drop/a.lbx", 7, 0, "*QUANTITY, 7")}},
  {"QuantityBeforeLetters", "*FORMAT,a.lbx\n*QUANTITY,12ab\n*PRINTLABEL", {Label("/drop/a.lbx", 12, 0, "*QUANTITY,12ab")}},
  {"QuantityAboveLimit", "*FORMAT,a.lbx\n*QUANTITY,100000\n*PRINTLABEL\n*FORMAT,b.lbx\nName,Bob\n*PRINTLABEL",
   {Label("/drop/b.lbx", 0, 0, "Name,Bob")}, 1},
  {"QuantityHuge", "*FORMAT,a.lbx\n*QUANTITY,99999999999999999999999\n*PRINTLABEL", {}, 1},
  {"QuantityAtTheLimit", "*FORMAT,a.lbx\n*QUANTITY,99999\n*PRINTLABEL", {Label("/drop/a.lbx", 99999, 0, "*QUANTITY,99999")}},
  {"LowerCaseKeywords", "*format,a.lbx\n*quantity,4\n*PRINTLABEL", {Label("/drop/a.lbx", 4, 0, "*quantity,4")}},
  {"LowerCasePrintLineIsIgnored", "*FORMAT,a.lbx\n*printlabel\n", {}},
  {"PrintKeywordInsideAName", "*FORMAT,my*PRINTLABEL.lbx\n*PRINTLABEL\n", {}, 1},
  {"PrintWithoutFormatDropsTheRest", "*QUANTITY,3\n*PRINTLABEL\n*FORMAT,a.lbx\n*PRINTLABEL\n", {}, 1},
  {"SecondPrintNeedsItsOwnFormat", "*FORMAT,a.lbx\n*PRINTLABEL\n*PRINTLABEL\n*FORMAT,b.lbx\n*PRINTLABEL\n",
   {Label("/drop/a.lbx")}, 1},
  {"TwoSections", "*FORMAT,a.lbx\nName,Ann\n*PRINTLABEL\n*FORMAT,/labels/b.lbx\nName,Bob\n*PRINTLABEL\n",
   {Label("/drop/a.lbx", 0, 0, "Name,Ann"), Label("/labels/b.lbx", 0, 0, "Name,Bob")}},
  {"SettingsBeforeFormatAreCleared", "*FORMAT,a.lbx\n*PRINTLABEL\n*QUANTITY,9\n*FORMAT,b.lbx\n*PRINTLABEL\n",
   {Label("/drop/a.lbx"), Label("/drop/b.lbx")}},
  {"RelativeName", "*FORMAT,sub\\inner.lbx\n*PRINTLABEL", {Label("/drop/sub/inner.lbx")}},
  {"EscapingNameIsOnlyJoined", "*FORMAT,../../etc/x.lbx\n*PRINTLABEL", {Label("/drop/../../etc/x.lbx")}},
  {"SpaceAfterSeparatorStays", "*FORMAT, a.lbx\n*PRINTLABEL", {Label("/drop/ a.lbx")}},
  {"WindowsLineEnds", "\r\n*FORMAT,a.lbx\r\nName,Ann\r\n\r\n*PRINTLABEL\r\n", {Label("/drop/a.lbx", 0, 0, "Name,Ann")}},
  {"BlankLines", "\n\n*FORMAT,a.lbx\n\n\nName,Ann\n\n*PRINTLABEL\n\n", {Label("/drop/a.lbx", 0, 0, "Name,Ann")}},
  {"Empty", "", {}},
  {"ZeroByteEndsTheText", "*FORMAT,a.lbx\n*PRINTLABEL\n\0*FORMAT,b.lbx\n*PRINTLABEL\n"s,
   {Label("/drop/a.lbx")}, 1},
  // zeros after the job are no sign of UTF-16
  {"ZeroAndAFewBytesAfterTheJob", "*FORMAT,a.lbx\n*PRINTLABEL\n\0x\0y\0"s, {Label("/drop/a.lbx")}, 1},
  {"Utf16WithoutItsMark", "*\0F\0O\0R\0M\0A\0T\0,\0\x41\x01.\0l\0b\0x\0\n\0*\0P\0R\0I\0N\0T\0L\0A\0B\0E\0L\0"s,
   {Label("/drop/\u0141.lbx")}},
  {"PrinterName", "*FORMAT,a.lbx\n*PRINTERNAME,pdffile\n*PRINTLABEL",
   {With(Label("/drop/a.lbx", 0, 0, "*PRINTERNAME,pdffile"), [](DropFilePrint& p) { p.printer = p.printToPrinter = "pdffile"; })}},
  {"PrinterNumberFirstMatch", "*FORMAT,a.lbx\n*PRINTERNUM,3\n*PRINTLABEL",
   {With(Label("/drop/a.lbx", 0, 0, "*PRINTERNUM,3"), [](DropFilePrint& p) { p.printerNumber = "3"; p.printToPrinter = "raw9100"; })}},
  {"UnassignedPrinterNumber", "*FORMAT,a.lbx\n*PRINTERNUM,5\n*PRINTLABEL",
   {With(Label("/drop/a.lbx", 0, 0, "*PRINTERNUM,5"), [](DropFilePrint& p) { p.printerNumber = "5"; })}},
  {"PrintToFileAndJobName", "*FORMAT,a.lbx\n*PRINTTOFILE,out.pdf\n*JOBNAME,Night run\n*PRINTLABEL",
   {With(Label("/drop/a.lbx", 0, 0, "*PRINTTOFILE,out.pdf\n*JOBNAME,Night run"),
         [](DropFilePrint& p) { p.printToFile = 1; p.outputFile = "out.pdf"; p.jobName = "Night run"; })}},
  // The file's text: UTF-8 where its bytes are, Windows-1252 where they are not, refused where they mix.
  {"Utf8Letters", "*FORMAT,\u0141\u00F3d\u017A.lbx\nName,\u4E2D \U0001F600\n*JOBNAME,\u00E9\n*PRINTLABEL",
   {With(Label("/drop/\u0141\u00F3d\u017A.lbx", 0, 0, "Name,\u4E2D \U0001F600\n*JOBNAME,\u00E9"),
         [](DropFilePrint& p) { p.jobName = "\u00E9"; })}},
  {"Windows1252Letters", "*FORMAT,caf\xE9.lbx\nName,\x80 5\n*PRINTLABEL",
   {With(Label("/drop/caf\u00E9.lbx", 0, 0, "Name,\u20AC 5"), [](DropFilePrint& p) { p.promptDataInAnsiCodePage = true; })}},
  {"MixedBytesAreNotCarriedOut", "*FORMAT,\u0141.lbx\nName,caf\xE9\n*PRINTLABEL", {}, 1},
  {"Utf16WithItsMark", "\xFF\xFE*\0F\0O\0R\0M\0A\0T\0,\0\x41\x01.\0l\0b\0x\0\n\0*\0P\0R\0I\0N\0T\0L\0A\0B\0E\0L\0"s,
   {Label("/drop/\u0141.lbx")}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, DropFileJobTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Printing one label, or one copy, in place of more than a print takes would report a success nobody got.
TEST(DropFileJobCounts, ACountBeyondWhatAPrintTakesRefusesItsPrintNamingIt) {
  // The note is added at the print line, not at the count line, and names the label by its joined
  // path. Comparing the whole list also proves that it is the only note.
  EXPECT_EQ(ParseDropFileText(BytesViewOf("*FORMAT,a.lbx\n*QUANTITY,100000\n*PRINTLABEL"s), "/drop", ByNumber).notes,
            std::vector<std::string>{"\"/drop/a.lbx\" is not printed: *QUANTITY 100000 asks for more than 99999 labels."});
  // The keyword is upper-cased and the value trimmed before they go into the note, so
  // "*duplicates, 250000" is reported as "*DUPLICATES 250000".
  EXPECT_EQ(ParseDropFileText(BytesViewOf("*FORMAT,a.lbx\n*duplicates, 250000\n*PRINTLABEL"s), "/drop", ByNumber).notes,
            std::vector<std::string>{
                "\"/drop/a.lbx\" is not printed: *DUPLICATES 250000 asks for more than 99999 copies of each label."});
}

// Names and numbers are paired by position.
TEST(PrinterNameByNumberTest, ReadsTheNumberAtTheStart) {
  const std::vector<std::string> names{"one", "two"};
  const std::vector<int> numbers{1, 2};
  EXPECT_EQ(GetPrinterNameByNumber("2", names, numbers), "two");
  // Leading blanks are skipped and reading stops at the first character that is not a digit.
  EXPECT_EQ(GetPrinterNameByNumber(" 2 copies", names, numbers), "two");
  // Text without digits counts as 1, which here belongs to "one".
  EXPECT_EQ(GetPrinterNameByNumber("none", names, numbers), "one");
  // A zero is a number that was read, so the fallback to 1 does not apply; anything below 1
  // returns empty before the list is searched.
  EXPECT_EQ(GetPrinterNameByNumber("0", names, numbers), "");
  EXPECT_EQ(GetPrinterNameByNumber("-1", names, numbers), "");
  EXPECT_EQ(GetPrinterNameByNumber("3", names, numbers), "");
}

}  // namespace
}  // namespace zt
