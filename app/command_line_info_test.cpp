/*
 * Runs switch lists through the real ParseCommandLine and compares the fields they leave in a
 * CLabelCommandLineInfo with expected values. Most switch rules sit in one table whose rows pair
 * arguments with a Field, a small reader that turns one member into text. Separate tests cover
 * what the framework's parser must still receive, UTF-8 values, prefix matching, reset and copy,
 * and the fixed texts. Each table row and each test starts with a fresh object, so no result
 * depends on an earlier one.
 */
#include "app/command_line_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/text.h"

namespace zt {
namespace {

using Info = CLabelCommandLineInfo;

// Takes args by value: the program name goes in front as argv[0], where a command line carries it,
// while the caller's list stays as written.
void Parse(Info& info, std::vector<const char*> args) {
  args.insert(args.begin(), "zentagra");
  ParseCommandLine(info, static_cast<int>(args.size()), args.data());
}

using Field = std::function<std::string(const Info&)>;
// The readers give numbers and strings alike as text, so one table with one type of expected value
// serves every option.
const Field NUM = [](const Info& i) { return std::to_string(i.m_nNum); };
const Field START = [](const Info& i) { return std::to_string(i.m_nStart); };
const Field REPEAT = [](const Info& i) { return std::to_string(i.m_nRepeat); };
// %g drops trailing zeros, so a shift clamped to 20.0 reads "20"; std::to_string would give
// "20.000000".
const Field SHIFTX = [](const Info& i) { return Format("%g", i.m_dShiftX); };
const Field SHIFTY = [](const Info& i) { return Format("%g", i.m_dShiftY); };
const Field ORDER = [](const Info& i) { return std::to_string(i.m_nOrder); };
const Field CROPMARKS = [](const Info& i) { return std::to_string(i.m_nCropMarks); };
// One switch sets both members, so they are read together: after -ff=0 the flag is cleared but the
// name is still stored, which gives "0:0".
const Field FF = [](const Info& i) { return std::to_string(i.m_bPrintToFile) + ":" + i.m_strOutputFile; };
const Field PRINTER = [](const Info& i) { return i.m_strPrinter; };
const Field PROMPTSEP = [](const Info& i) { return i.m_strPromptSep; };
const Field PROMPTENCLOSE = [](const Info& i) { return i.m_strPromptEnclose; };
const Field DEBUG = [](const Info& i) { return std::to_string(i.m_bDebug); };
const Field DD = [](const Info& i) { return std::to_string(i.m_bDD); };
const Field HELP = [](const Info& i) { return std::to_string(i.m_bHelp); };
const Field SQL = [](const Info& i) { return i.m_strSQL; };
const Field RECORDS = [](const Info& i) { return i.m_strRecords; };
// The bars keep the three values apart, so a value stored in the wrong member changes the text.
const Field BATCH_LOG_PROMPTFILE = [](const Info& i) {
  return i.m_strBatch + "|" + i.m_strLog + "|" + i.m_strPromptFile;
};
const Field INTEGRATION = [](const Info& i) { return i.m_strIntegration; };
// This member comes from the framework's base class; an argument without a switch character, such
// as num=5, ends up here instead of in m_nNum.
const Field FILE_NAME = [](const Info& i) { return i.m_strFileName; };
// Empty as long as no value was refused. Refuse keeps the first message, and a later valid switch
// does not clear it: -num=abc followed by -num=5 leaves 5 in m_nNum and the refusal in place.
const Field REFUSED = [](const Info& i) { return i.m_strRefused; };

// A row checks a single member, so a switch with two effects takes two rows: -num=0 is listed once
// for its message and once for the 0 it leaves.
struct Case {
  std::vector<const char*> args;
  // Points at one of the readers above, which live at namespace scope and so outlast the table.
  const Field* field;
  std::string expected;
};

// Three paths are easy to miss. An empty value, as in -num=, matches no branch of ParseOwnSwitch,
// so the field keeps what it had. Twenty digits are over the 12 that WholeNumber accepts and are
// refused before any arithmetic could overflow. For shifts, nan is ignored but inf is clamped to
// 20, because only nan is tested before the comparison with the limits.
TEST(LabelCommandLineInfo, JobOptionsEdgeCases) {
  const Case cases[] = {
      // NUM: 1 to 99999; anything else (0 too) is refused, naming the range.
      {{"-num=12"}, &NUM, "12"},
      {{"-num=12"}, &REFUSED, ""},
      {{"-num=1"}, &NUM, "1"},
      {{"-num=0"}, &REFUSED, "-num=0 is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=0"}, &NUM, "0"},
      {{"-num=99999"}, &NUM, "99999"},
      {{"-num=  7  "}, &NUM, "7"},
      {{"-num=+7"}, &NUM, "7"},
      {{"-num=100000"}, &REFUSED, "-num=100000 is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=100000"}, &NUM, "0"},
      {{"-num=-1"}, &REFUSED, "-num=-1 is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=abc"}, &REFUSED, "-num=abc is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=5x"}, &REFUSED, "-num=5x is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=99999999999999999999"}, &REFUSED, "-num=99999999999999999999 is refused: -num= takes a whole number of labels from 1 to 99999."},
      {{"-num=abc", "-num=5"}, &NUM, "5"},
      {{"-num=abc", "-repeat=-2"}, &REFUSED, "-num=abc is refused: -num= takes a whole number of labels from 1 to 99999."},  // the first
      {{"-num="}, &NUM, "0"},  // an empty value counts as absent
      {{"-num="}, &REFUSED, ""},
      // START: a position; below 1 or unreadable starts at the first cell, no upper limit (beyond the sheet's
      // cells the print starts at the first).
      {{"-start=-3"}, &START, "1"},
      {{"-start=abc"}, &START, "1"},
      {{"-start=abc"}, &REFUSED, ""},
      {{"-start=500"}, &START, "500"},
      // REPEAT: 0 is 1 copy; no number or a negative one is refused.
      {{"-repeat=0"}, &REPEAT, "1"},
      {{"-repeat=4"}, &REPEAT, "4"},
      {{"-repeat=100000"}, &REPEAT, "100000"},
      {{"-repeat=-1"}, &REFUSED, "-repeat=-1 is no number of copies from 1 up."},
      {{"-repeat=abc"}, &REFUSED, "-repeat=abc is no number of copies from 1 up."},
      {{"-repeat=abc"}, &REPEAT, "0"},
      // Shifts: -20 to 20 inches; an unreadable value leaves the earlier one.
      {{"-shiftx=25"}, &SHIFTX, "20"},
      {{"-shiftx=-0.2"}, &SHIFTX, "-0.2"},
      {{"-shiftx=-30"}, &SHIFTX, "-20"},
      {{"-shiftx=1.5", "-shiftx=abc"}, &SHIFTX, "1.5"},
      {{"-shiftx=1.5", "-shiftx=nan"}, &SHIFTX, "1.5"},
      {{"-shiftx=inf"}, &SHIFTX, "20"},
      {{"-shifty=-25"}, &SHIFTY, "-20"},
      {{"-shifty=0.75"}, &SHIFTY, "0.75"},
      // ORDER and CROPMARKS ignore letter case; other words leave the option alone.
      {{"-order=VERTICAL"}, &ORDER, "1"},
      {{"-order=vErTiCaL"}, &ORDER, "1"},
      {{"-order=vertical", "-order=diagonal"}, &ORDER, "1"},
      {{"-order=vertical", "-order=Horizontal"}, &ORDER, "0"},
      {{"-cropmarks=edge"}, &CROPMARKS, "3"},
      {{"-cropmarks=EdGe"}, &CROPMARKS, "3"},
      {{"-cropmarks=cross"}, &CROPMARKS, "2"},
      {{"-cropmarks=Dotted"}, &CROPMARKS, "1"},
      {{"-cropmarks=edge", "-cropmarks=zigzag"}, &CROPMARKS, "3"},
      {{"-cropmarks=edge", "-cropmarks=none"}, &CROPMARKS, "0"},
      // FF=0 turns print to file off after a file name; the output file then reads "0".
      {{"-ff=out.prn"}, &FF, "1:out.prn"},
      {{"-ff=out.prn", "-ff=0"}, &FF, "0:0"},
      // PRINTER keeps its letter case; an empty value changes nothing.
      {{"-printer=Office Laser"}, &PRINTER, "Office Laser"},
      {{"-printer=Office Laser", "-printer="}, &PRINTER, "Office Laser"},
      {{"-printer=   "}, &PRINTER, ""},
      // Prompt separators take exactly one character.
      {{"-promptsep=;;"}, &PROMPTSEP, ","},
      {{"-promptsep=;"}, &PROMPTSEP, ";"},
      {{"-promptenclose='"}, &PROMPTENCLOSE, "'"},
      {{"-promptenclose="}, &PROMPTENCLOSE, "~"},
      // "/" works as "-" does, and switch names ignore letter case.
      {{"/num=5"}, &NUM, "5"},
      {{"-NuM=5"}, &NUM, "5"},
      {{"/CROPMARKS=cross"}, &CROPMARKS, "2"},
      // DEBUG only as the bare flag.
      {{"-debug"}, &DEBUG, "1"},
      {{"-DEBUG=1"}, &DEBUG, "0"},
      {{"-dd"}, &DD, "1"},
      {{"-dd=1"}, &DD, "0"},
      {{"-?"}, &HELP, "1"},
      {{"/help"}, &HELP, "1"},
      {{"-helpme"}, &HELP, "0"},
      // A key anywhere but at the start, or without the switch character, sets nothing.
      {{"-xnum=5"}, &NUM, "0"},
      {{"-my-printer=A"}, &PRINTER, ""},
      {{"num=5"}, &NUM, "0"},
      {{"num=5"}, &FILE_NAME, "num=5"},
      // Values keep their case; the last of a repeated switch wins.
      {{"-sql=SELECT * FROM t WHERE a = 'Xy'"}, &SQL, "SELECT * FROM t WHERE a = 'Xy'"},
      {{"-records=1-5", "-records=7"}, &RECORDS, "7"},
      {{"-batch=b.txt", "-log=Run.log", "-promptfile=P.txt"}, &BATCH_LOG_PROMPTFILE, "b.txt|Run.log|P.txt"},
      {{"-integration=scan.cfg"}, &INTEGRATION, "scan.cfg"},
      {{"-enterprise=x"}, &INTEGRATION, ""},
  };
  for (const Case& c : cases) {
    Info info;
    Parse(info, c.args);
    // Joined only for the failure message, since the rows have no names of their own.
    std::string args;
    for (const char* a : c.args) args += std::string(a) + " ";
    EXPECT_EQ((*c.field)(info), c.expected) << args;
  }
}

// ParseParam passes every parameter on to the base class, including those it has used itself. If
// it returned early, -p and the file name would be lost and no print job would start.
TEST(LabelCommandLineInfo, SwitchesStillReachTheFrameworkParser) {
  Info info;
  Parse(info, {"-p", "label.lbx", "-num=3", "-printer=Office"});
  // -p matches none of the program's own keys, so this value can only come from the base class;
  // -num=3 and -printer=Office, which reach it too, must not disturb it.
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(info.m_strFileName, "label.lbx");
  EXPECT_EQ(info.m_nNum, 3);
  EXPECT_EQ(info.m_strPrinter, "Office");
}

// Arguments come as UTF-8, the program's text: paths and other values are taken once, as they are.
TEST(LabelCommandLineInfo, ArgumentsAreTakenAsTheyCome) {
  Info info;
  // Keys are compared in an upper-cased copy, but the value is cut from the original by the key's
  // length in bytes. This works because the keys are ASCII, and it keeps the value's own bytes and
  // letter case.
  Parse(info, {"-p", "\u30e9\u30d9\u30eb.lbx", "-printer=B\u00fcro", "-promptfile=/tmp/\u30c7\u30fc\u30bf.txt",
               "-ff=caf\u00e9.prn", "-integration=/scan/\u00e9.lbi", "-log=\u00e9.log", "-promptsep=\u00a7",
               "-sql=SELECT * WHERE name='Z\u00fcrich'"});
  // Stored by the framework's parser, not by ParseOwnSwitch.
  EXPECT_EQ(info.m_strFileName, "\u30e9\u30d9\u30eb.lbx");
  EXPECT_EQ(info.m_strPrinter, "B\u00fcro");
  EXPECT_EQ(info.m_strPromptFile, "/tmp/\u30c7\u30fc\u30bf.txt");
  EXPECT_EQ(info.m_strOutputFile, "caf\u00e9.prn");
  EXPECT_EQ(info.m_strIntegration, "/scan/\u00e9.lbi");
  EXPECT_EQ(info.m_strLog, "\u00e9.log");
  // Two bytes in UTF-8 but one character. The length test counts characters; counting bytes would
  // reject it and leave the default comma.
  EXPECT_EQ(info.m_strPromptSep, "\u00a7");
  EXPECT_EQ(info.m_strSQL, "SELECT * WHERE name='Z\u00fcrich'");
}

TEST(LabelCommandLineInfo, GetSwitchValue) {
  // The arguments are the upper-cased text, the key and the original text. The key's 8 characters
  // are cut off the original and the rest is trimmed.
  EXPECT_EQ(Info::GetSwitchValue("PRINTER= MY LASER ", "PRINTER=", "printer= My Laser "), "My Laser");
  // Without its own check an empty key would match everything and return the whole parameter.
  EXPECT_EQ(Info::GetSwitchValue("PRINTER=X", "", "printer=X"), "");
  EXPECT_EQ(Info::GetSwitchValue("XPRINTER=X", "PRINTER=", "xprinter=X"), "");
  // A text shorter than the key is no match, and comparing it does not read past its end.
  EXPECT_EQ(Info::GetSwitchValue("NUM", "NUM=", "num"), "");
}

// ResetJobOptions and CopyJobOptions are lists written out by hand, so a new option has to be
// added to each where it belongs. The switches here give the fields checked after the copy values
// that differ from their reset values, so a line missing from CopyJobOptions shows up.
TEST(LabelCommandLineInfo, ResetAndCopyJobOptions) {
  Info parsed;
  Parse(parsed, {"-p", "a.lbx", "-dd", "-debug", "-ff=o.prn", "-num=2", "-start=3", "-repeat=4", "-printer=P",
                 "-sql=S", "-records=R", "-shiftx=1", "-shifty=-1", "-order=vertical", "-cropmarks=cross",
                 "-batch=B", "-log=L", "-promptfile=F", "-promptsep=;", "-promptenclose=#", "-integration=I"});
  // No switch sets this member or the next two, so they are filled directly.
  parsed.m_strJobName = "job";
  parsed.m_strPrintKeyword = "*CHANGED";
  parsed.m_pPromptData = std::make_unique<std::string>("a,b");

  // The constructor has already reset this object, so a member that is not copied shows its reset
  // value.
  Info copy;
  copy.CopyJobOptions(parsed);
  EXPECT_EQ(copy.m_bDD, 1);
  EXPECT_EQ(copy.m_bDebug, 1);
  EXPECT_EQ(copy.m_bPrintToFile, 1);
  EXPECT_EQ(copy.m_strOutputFile, "o.prn");
  EXPECT_EQ(copy.m_nNum, 2);
  EXPECT_EQ(copy.m_nStart, 3);
  EXPECT_EQ(copy.m_nRepeat, 4);
  EXPECT_EQ(copy.m_strPrinter, "P");
  EXPECT_EQ(copy.m_strSQL, "S");
  EXPECT_EQ(copy.m_strRecords, "R");
  EXPECT_EQ(copy.m_dShiftX, 1.0);
  EXPECT_EQ(copy.m_dShiftY, -1.0);
  EXPECT_EQ(copy.m_nOrder, 1);
  EXPECT_EQ(copy.m_nCropMarks, 2);
  // Joined in a fixed order, so two swapped members would fail as well: "BFL" instead of "BLF".
  EXPECT_EQ(copy.m_strBatch + copy.m_strLog + copy.m_strPromptFile, "BLF");
  EXPECT_EQ(copy.m_strPromptSep + copy.m_strPromptEnclose, ";#");
  // Not copied: the framework's fields, drop-file keywords and values, prompt data, INTEGRATION.
  EXPECT_EQ(copy.m_nShellCommand, CCommandLineInfo::FileNew);
  EXPECT_EQ(copy.m_strFileName, "");
  EXPECT_EQ(copy.m_strJobName, "");
  EXPECT_EQ(copy.m_strPrintKeyword, "*PRINTLABEL");
  EXPECT_EQ(copy.m_pPromptData, nullptr);
  // The parsed object holds "I" here. INTEGRATION is left out of the copy, yet the reset further
  // down does clear it.
  EXPECT_EQ(copy.m_strIntegration, "");

  parsed.ResetJobOptions();
  EXPECT_EQ(parsed.m_nNum, 0);
  EXPECT_EQ(parsed.m_bDebug, 0);
  EXPECT_EQ(parsed.m_strPrinter, "");
  EXPECT_EQ(parsed.m_dShiftX, 0.0);
  // The prompt separators go back to their defaults, not to empty strings.
  EXPECT_EQ(parsed.m_strPromptSep, ",");
  EXPECT_EQ(parsed.m_strPromptEnclose, "~");
  EXPECT_EQ(parsed.m_strPrintKeyword, "*PRINTLABEL");
  EXPECT_EQ(parsed.m_strJobName, "");
  EXPECT_EQ(parsed.m_strIntegration, "");
  // The base fields and the prompt data stay.
  EXPECT_EQ(parsed.m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(parsed.m_strFileName, "a.lbx");
  // ASSERT ends the test on a null pointer, before the next line dereferences it.
  ASSERT_NE(parsed.m_pPromptData, nullptr);
  EXPECT_EQ(*parsed.m_pPromptData, "a,b");
}

// The constructor gets these values by calling ResetJobOptions, so this also fixes what a reset
// restores.
TEST(LabelCommandLineInfo, DropFileKeywordsStartAtTheirResetValues) {
  Info info;
  EXPECT_EQ(info.m_strNewLabelKeyword, "*NEWLABEL");
  EXPECT_EQ(info.m_strQuantityKeyword, "*QUANT");
  EXPECT_EQ(info.m_strDataLineKeyword, "");
  // "*QUANT" is the beginning of this keyword, and GetSwitchValue matches by beginning: with the
  // key "*QUANT", "*QUANTITY=5" gives "ITY=5". Code that tests both that way has to try the longer
  // one first.
  EXPECT_EQ(info.m_strQuantityLineKeyword, "*QUANTITY");
  EXPECT_EQ(info.m_strDuplicatesKeyword, "*DUPLICATES");
  EXPECT_EQ(info.m_strFormatKeyword, "*FORMAT");
  EXPECT_EQ(info.m_strJobNameKeyword, "*JOBNAME");
  EXPECT_EQ(info.m_strPrinterNameKeyword, "*PRINTERNAME");
  EXPECT_EQ(info.m_strPrinterNumKeyword, "*PRINTERNUM");
  EXPECT_EQ(info.m_strPrintToFileKeyword, "*PRINTTOFILE");
  EXPECT_EQ(info.m_pPromptData, nullptr);
}

// The expected text is a second full copy, so any change to the help has to be made in both
// places. Switches such as -ff= and -sql= are parsed but do not appear in it.
TEST(LabelCommandLineInfo, UsageTextByteForByte) {
  const char* expected =
      "\nZentagra -p filename.lbx [switch] [=value]"
      "\n-?\nDisplay Help\n"
      "\n-help\nDisplay Help\n"
      "\n-printer=[\"printername\"]\nPrint to a specific printer. \"printername\" is case sensitive and must match "
      "exactly.\n"
      "\n-num=[n]\nNumber of labels to print\n"
      "\n-start=[n]\nStart position of label within page\n"
      "\n-repeat=[n]\nRepeat each label n times\n"
      "\n-shiftx=[x]\nShift the printout horizontally by x inches. (Floating point value.)\n"
      "\n-shifty=[y]\nShift the printout vertically by y inches. (Floating point value.)\n"
      "\n-order=[ HORIZONTAL | VERTICAL ]\nPrinting order\n"
      "\n-cropmarks=[ NONE | DOTTED | CROSS | EDGE ]\nCropmarks\n"
      "\n"
      "\nExample:"
      "\nZentagra -p label1.lbx -num=12"
      "\nZentagra -p label1.lbx -shiftx=-0.2"
      "\nZentagra -p label1.lbx -cropmarks=dotted -printer=\"Kestrel TL-40 Label Printer\"";
  EXPECT_EQ(Info::UsageText(), expected);
  // UsageTitle returns a plain character pointer; EXPECT_EQ would compare addresses, not text.
  EXPECT_STREQ(Info::UsageTitle(), "Zentagra CommandLine");
}

}  // namespace
}  // namespace zt
