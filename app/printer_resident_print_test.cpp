// A label printed by the program as `zentagra -p label.lbx -printer=QUEUE` starts it, without a display, to a
// thermal printer of the program's own family (a queue of the private print server that settings.ini lists under
// NativePrinters), its design preference High Performance (Native): its text goes to the printer's own font and its
// barcodes to the printer's own barcodes, read from a CSV file record by record. What the printer receives is read
// back from the queue's far end and taken apart by hand; a record the printer's commands cannot carry refuses the
// job with one line, and nothing reaches the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "model/logfont_archive.h"
#include "platform/printing/golden_block_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/file_bytes.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::BlockInt32;
using testing::BlockText;
using testing::TempFolder;

constexpr size_t kBlockSize = 4152;
using Block = std::array<uint8_t, kBlockSize>;

// The family's 300 dpi printer that prints its own fonts and every symbology it has, as its driver answers; no
// graphics mode, so a label made for its own commands keeps them.
constexpr char kQueueEntry[] = "MORVELL TX300,2,0x20000,0x20000,0xFFFFFFFF";

// A record of items.csv: the text's value, the Code 128's and the Data Matrix's.
struct Item {
  std::string name, code, serial;
};

std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

class PrinterResidentPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    fs::create_directories(temp / "config/KLD-Zentagra");
    std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[NativePrinters]\nraw9100=" << kQueueEntry << "\n";
  }

  void Bind(CLabelObject& object) {
    object.dataSource = sourceDatabase;
    object.connection.connectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() + ";Extended Properties=\"text;HDR=Yes;\"";
    object.connection.recordSource = 0;
    object.connection.tableName = "items#csv";
  }

  // A 4 x 6 in label per record: the Name in the printer's font "Standard", the Code as Code 128 and the Serial
  // as Data Matrix, both of fixed modules of 0.01 in (3 of the printer's dots), no human-readable text.
  LabelState ItemLabel(int32_t records) {
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.printOptions.numberOfLabels = records;
    label.designPreference = 1;
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    text->left = 720, text->top = -720, text->width = 2880, text->height = -360;
    text->usePrinterFont = 1;
    text->textFont = MakeLogFont(14, "Standard");
    Bind(*text);
    text->connection.fieldTextInUse = 1;
    text->text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Standard;}}\\pard\\f0\\fs28 [[Name]]\\par}";
    text->plainText = "[[Name]]";
    label.objects.push_back(std::move(text));
    for (const auto& [symbology, field, top] :
         {std::tuple{kSymCode128, "Code", -1440}, {kSymDataMatrix, "Serial", -3600}}) {
      auto barcode = testing::Code128Object(720, top, 4000, -1440, 14, sourceDatabase);
      barcode->symbology = symbology;
      barcode->autoSize = 0;
      barcode->moduleWidth = barcode->moduleWidthShown = 0.01;
      Bind(*barcode);
      barcode->connection.fieldTextInUse = 0;
      barcode->connection.fieldName = field;
      label.objects.push_back(std::move(barcode));
    }
    return label;
  }

  // items.csv of the records, the label saved beside it, printed to the queue.
  testing::ProgramEnding Print(const std::vector<Item>& items) {
    std::ofstream csv(temp / "items.csv", std::ios::binary | std::ios::trunc);
    csv << "Name,Code,Serial\r\n";
    for (const Item& item : items)
      csv << Quoted(item.name) << "," << Quoted(item.code) << "," << Quoted(item.serial) << "\r\n";
    csv.close();
    testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(ItemLabel(static_cast<int32_t>(items.size()))));
    return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-printer=raw9100"}, temp,
                                       cups.Server());
  }

  TempFolder temp;
  testing::PrivateCups cups;
};

// Function, sub-mode and argument of a block: a barcode's description is function 1 with sub-mode 0 and its
// sequence number as argument; its bar data follows in function 1 with sub-mode 1 and argument sequence + 2, a
// text's data in function 1 with sub-mode 1 and its own sequence number.
int32_t Function(const Block& b) { return BlockInt32(b, 20); }
int32_t SubMode(const Block& b) { return BlockInt32(b, 68); }
int32_t Argument(const Block& b) { return BlockInt32(b, 24); }

TEST_F(PrinterResidentPrint, TheQueueGetsEachRecordsDataInThePrintersOwnCommands) {
  // The family takes Windows-1252 and escapes the double quote, the caret and bytes from 126 up as "~" and three
  // digits, in barcodes and text alike.
  const std::vector<Item> items = {{"FRAGILE", "ZT-2026/417", "SN 00417 \"XL\" ^ caf\u00E9"},
                                   {"Caf\u00E9 Nord", "A^1 \"B\"", "Lot 42 ~ 2027-01-31"}};
  const std::vector<std::string> code = {"ZT-2026/417", "A~0941 ~034B~034"};
  const std::vector<std::string> serial = {"SN 00417 ~034XL~034 ~094 caf~233", "Lot 42 ~126 2027-01-31"};
  const testing::ProgramEnding ending = Print(items);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(ending.standardError, "");
  ASSERT_EQ(cups.WaitForJob(1), IPP_JSTATE_COMPLETED) << "the job did not complete within 60 s";
  ASSERT_TRUE(cups.WaitForIdle());
  ASSERT_EQ(cups.SinkJobs().size(), 1u);
  const std::string bytes = testing::FileBytes(cups.SinkJobs().front());
  // Everything goes as the printer's own commands: no page follows the blocks.
  EXPECT_EQ(bytes.find("%PDF"), std::string::npos);
  ASSERT_EQ(bytes.size() % kBlockSize, 0u) << bytes.size();
  std::vector<Block> blocks(bytes.size() / kBlockSize);
  for (size_t i = 0; i < blocks.size(); ++i)
    std::copy_n(bytes.begin() + std::ptrdiff_t(i * kBlockSize), kBlockSize, blocks[i].begin());
  for (const Block& b : blocks) ASSERT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 12), "<<[MV_CMD]>>");

  // The two barcodes' descriptions, in the label's order, and the text's data block ahead of them.
  std::vector<int32_t> barcodes;
  for (const Block& b : blocks)
    if (Function(b) == 1 && SubMode(b) == 0) barcodes.push_back(Argument(b));
  ASSERT_EQ(barcodes.size(), 2u);
  const int32_t textSequence = barcodes[0] - 1;
  std::vector<std::string> texts, codes, serials;
  for (const Block& b : blocks) {
    if (Function(b) != 1 || SubMode(b) != 1) continue;
    if (Argument(b) == textSequence) texts.push_back(BlockText(b));
    if (Argument(b) == barcodes[0] + 2) codes.push_back(BlockText(b));
    if (Argument(b) == barcodes[1] + 2) serials.push_back(BlockText(b));
  }
  EXPECT_EQ(codes, code);
  EXPECT_EQ(serials, serial);
  EXPECT_EQ(texts, (std::vector<std::string>{"FRAGILE", "Caf~233 Nord"}));
}

TEST_F(PrinterResidentPrint, ARecordThePrintersCommandsCannotCarryRefusesTheJob) {
  const Item good{"FRAGILE", "ZT-2026/417", "SN 00417"};
  std::string longSerial;
  for (int i = 0; i < 770; ++i) longSerial += "\u00E9";  // 3080 bytes as the printer is sent them
  struct Case {
    const char* what;
    Item second;
    std::string line;  // after "Zentagra: Nothing was printed: "; the edge's line goes on with what it cuts
  };
  const std::vector<Case> cases = {
      {"a Code 128 wider than the label",
       {"FRAGILE", "ZT-2026/417-00000000000000000000000000000000000000", "SN 00418"},
       "Record 2, field \"Code\": the barcode would be cut off at the label's right edge: "},
      {"Data Matrix data longer than a command block",
       {"FRAGILE", "ZT-2026/418", longSerial},
       "Record 2, field \"Serial\": the barcode's data takes 3080 bytes of the printer's command, more than the "
       "3071 it carries; the label is not printed."},
      {"a letter the printer's barcodes lack",
       {"FRAGILE", "ZT-2026/418", "\u0141\u00F3d\u017A"},
       "Record 2, field \"Serial\": the letter \"\u0141\" cannot be printed by the printer's own barcodes; the label "
       "is not printed."},
      {"a letter the printer's font lacks",
       {"\u0141\u00F3d\u017A", "ZT-2026/418", "SN 00418"},
       "Record 2, field \"Name\": the letter \"\u0141\" cannot be printed by the printer's own fonts; the label is "
       "not printed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int jobsBefore = cups.JobCount();
    const testing::ProgramEnding ending = Print({good, c.second});
    EXPECT_NE(ending.exitCode, 0);
    EXPECT_EQ(ending.standardError.find('\n'), ending.standardError.size() - 1) << ending.standardError;
    EXPECT_EQ(ending.standardError.rfind("Zentagra: Nothing was printed: " + c.line, 0), 0u) << ending.standardError;
    EXPECT_NE(ending.standardError.find("; the label is not printed.\n"), std::string::npos) << ending.standardError;
    // Nothing of the job reaches the print server: no job there, not even a cancelled one.
    ASSERT_TRUE(cups.WaitForIdle());
    EXPECT_TRUE(cups.SinkJobs().empty());
    EXPECT_EQ(cups.JobCount(), jobsBefore);
  }
}

// A job whose data changes from label to label, to the program's own thermal printer, is one page a label: the
// format's commands go first, and each page carries its label whole. A counter's Code 128 drawn as graphics on a
// printer that offers graphics, and a counter's QR Code (drawn, as the printer has none) on a label made for its
// own commands: three labels, three pages, each reading its own value.
TEST_F(PrinterResidentPrint, AJobOfChangingDataIsOnePageALabel) {
  struct Case {
    const char* what;
    const char* queue;  // the NativePrinters entry
    int32_t symbology, designPreference;
    const char* format;
  } cases[] = {
      {"Code 128 drawn on a printer that offers graphics", "MORVELL TX203,2,0x60000,0x20000,0xFFFFFFFF", kSymCode128, 0,
       "Code128"},
      {"QR Code on a label made for the printer's commands", kQueueEntry, kSymQRCode, 1, "QRCode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[NativePrinters]\nraw9100=" << c.queue << "\n";
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.stock.PaperWidth = label.stock.ShapeWidth = 3.0f;
    label.stock.PaperHeight = label.stock.ShapeHeight = 2.0f;
    label.printOptions.numberOfLabels = 3;
    label.designPreference = c.designPreference;
    auto counter = testing::Code128Object(144, -144, 1440, -1440, 14, sourceCounter);
    counter->symbology = static_cast<uint32_t>(c.symbology);
    label.objects.push_back(std::move(counter));
    testing::WriteBytes(temp / "counter.lbx", testing::LabelFileBytes(label));
    const size_t jobsBefore = cups.SinkJobs().size();
    const testing::ProgramEnding ending = testing::RunProgramHeadless(
        ZENTAGRA_EXECUTABLE, {"-p", temp / "counter.lbx", "-printer=raw9100"}, temp, cups.Server());
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    ASSERT_TRUE(cups.WaitForIdle());
    ASSERT_EQ(cups.SinkJobs().size(), jobsBefore + 1);
    const std::string bytes = testing::FileBytes(cups.SinkJobs().back());
    const size_t pdf = bytes.find("%PDF");
    ASSERT_NE(pdf, std::string::npos);
    std::ofstream(temp / "pages.pdf", std::ios::binary) << bytes.substr(pdf);
    EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(temp / "pages.pdf"), "Pages"), "3");
    for (int page = 1; page <= 3; ++page) {
      const testing::Decoded read =
          testing::Decode(testing::RasterisePdfWithoutSmoothing(temp / "pages.pdf", 300, page), c.format);
      EXPECT_TRUE(read.ok) << "page " << page << ": " << read.error;
      EXPECT_EQ(read.text, "00000" + std::to_string(page)) << "page " << page;
    }
  }
}

}  // namespace
}  // namespace zt
