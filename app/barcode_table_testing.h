// The table every symbology's exactness is held to, through the program as a user starts it: each row's data,
// typed in the label, read from a database field, answered in a prompt file and made by a counter, is printed
// with `zentagra -p` into a PDF, rasterised and read by a decoder. The decoded text is the data plus only what
// the symbology's standard adds, or the job prints nothing, exits 1 and says in one line which label, record and
// field, and why.
//
// A family adds its symbologies as tables in a test file of its own (barcode_table_<family>_test.cpp), one test
// suite a family so that the suites run side by side:
//
//   TEST(Code128Table, Code128) { testing::RunBarcodeTable(kCode128); }
//
// The rows a road prints are batched: one job a road holds every accepted row, one symbol each, stacked on one
// tall label. Every refused row is judged in this process by the one refusal every print asks, its object fed as
// the road feeds it (the reason and the line that names its source); the first that a road takes is also a job of
// its own (a refused label ends its job), for the exit code, the line on standard error and the missing file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/barcode_units.h"
#include "barcode/symbology_table.h"
#include "barcode/symbology_table_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/core/text.h"
#include "print/print_label_testing.h"
#include "render/label_refusal.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

struct BarcodeTableRow {
  std::string dataClass;  // "valid", "wrong check digit", "letter among digits", ...
  std::string value;      // UTF-8: the data as typed, as a field holds it, as a prompt is answered
  std::string decoded;    // UTF-8: what a reader gives; empty when the label is refused
  std::string why = {};   // UTF-8: the refusal after "Label 1: " or "Record 1, field ...: "
  // Settings of the object that the row needs beyond the table's (prefix, check flag, ...).
  std::function<void(CLabelObject&)> setup = {};
  // The value as a field, a prompt answer or a counter gives it, where it differs from the typed one: those
  // give the whole data, which the object's prefix and start and stop letters do not frame.
  std::string whole = {};
  // A table of many symbologies: the row's own symbology (else the table's), and the zxing format that reads
  // it (else the table's; a row of its own symbology that names none is held to the typed road's symbol).
  int32_t symbology = -1;
  std::string readerFormat = {};
};

struct BarcodeTable {
  int32_t symbology = 0;
  // The zxing format that reads the symbology. Empty where no reader knows it: each road's symbol must then be
  // the typed road's, module for module (its rows' decoded text only marks them accepted).
  std::string readerFormat = {};
  std::vector<BarcodeTableRow> rows = {};
  // The symbol's settings: its module width, text, and so on; the frame is the harness's.
  std::function<void(CLabelObject&)> setup = {};
  double slotInches = 0.8;  // the height of one symbol's slot on the stacked label
  // The symbology carries bytes that its standard reads as ISO 8859-1 (zxing leaves the text of some such data
  // empty): the reader's bytes are compared, read so.
  bool latin1Bytes = false;
  // A reader of its own in place of zxing's for readerFormat (an EAN add-on, a lone add-on read by zbar).
  std::function<Decoded(const GreyImage&)> reader = {};
};

inline int32_t SymbologyOf(const BarcodeTable& table, const BarcodeTableRow& row) {
  return row.symbology >= 0 ? row.symbology : table.symbology;
}

inline const std::string& ReaderFormatOf(const BarcodeTable& table, const BarcodeTableRow& row) {
  return row.symbology >= 0 ? row.readerFormat : table.readerFormat;
}

// No reader knows the row's symbology: each road's symbol must be the typed one.
inline bool Unread(const BarcodeTable& table, const BarcodeTableRow& row) {
  return !table.reader && ReaderFormatOf(table, row).empty();
}

// The symbologies that the table files hold, for the test that every symbology choice has its table
// (app/barcode_table_coverage_test.cpp). Each table file names its own:
//
//   const testing::TablesOf kTables{kSymCode128, kSymCode128A};
inline std::set<int32_t>& TabledSymbologies() {
  static std::set<int32_t> symbologies;
  return symbologies;
}

struct TablesOf {
  TablesOf(std::initializer_list<int32_t> symbologies) { TabledSymbologies().insert(symbologies); }
};

enum class BarcodeRoad { typed, database, prompt, counter };

inline const char* RoadName(BarcodeRoad road) {
  switch (road) {
    case BarcodeRoad::typed: return "typed";
    case BarcodeRoad::database: return "database field";
    case BarcodeRoad::prompt: return "prompt answer";
    case BarcodeRoad::counter: return "counter";
  }
  return "";
}

namespace barcode_table {

constexpr double kLabelInches = 6.0;
// Read at 288 dots an inch, 5 twips a dot: a module of 15 twips is 3 whole dots, and the slots and boxes lie on
// whole dots. (At 300 the modules alternate between 3 and 4 dots, which zxing 1.4 misreads in some Code 39,
// Codabar, Micro QR Code and Data Matrix symbols that zbar and libdmtx read.)
constexpr int kDpi = 288;
constexpr int32_t kTwipsPerDot = 1440 / kDpi;

// A slot's height in whole dots.
inline int SlotDots(double slotInches) { return static_cast<int>(slotInches * kDpi + 0.5); }

// A counter makes the last run of digits of a value (at most nine): the text before it is the counter's
// prefix, the text after it its suffix. A value without digits cannot come from a counter.
struct CounterParts {
  bool possible = false;
  std::string prefix, digits, suffix;
};

inline CounterParts CounterPartsOf(const std::string& value) {
  CounterParts parts;
  size_t end = value.find_last_of("0123456789");
  if (end == std::string::npos) return parts;
  size_t begin = end;
  while (begin > 0 && value[begin - 1] >= '0' && value[begin - 1] <= '9' && end - begin < 8) --begin;
  parts.possible = true;
  parts.prefix = value.substr(0, begin);
  parts.digits = value.substr(begin, end + 1 - begin);
  parts.suffix = value.substr(end + 1);
  return parts;
}

// What the road gives the object of the row's value: typed, the value that the object frames; every other
// road, the whole data.
inline const std::string& ValueOn(BarcodeRoad road, const BarcodeTableRow& row) {
  return road == BarcodeRoad::typed || row.whole.empty() ? row.value : row.whole;
}

inline std::string FieldOf(size_t k) { return "V" + std::to_string(k + 1); }
inline std::string PromptOf(size_t k) { return "P" + std::to_string(k + 1); }

class Job {
 public:
  Job(const BarcodeTable& table, BarcodeRoad road, std::vector<const BarcodeTableRow*> rows)
      : m_table(table), m_road(road), m_rows(std::move(rows)) {}

  // Writes the label (and its database or prompt file) and prints it into a PDF file; with a print server, to
  // its queue "pdffile", whose file the caller names once the job has ended.
  ProgramEnding Print(const TempFolder& temp, const std::string& name, const PrivateCups* cups = nullptr) {
    const LabelState state = Label(temp, name);
    std::vector<std::string> more;
    if (m_road == BarcodeRoad::prompt) more.push_back("-promptfile=" + WritePromptFile(temp, name));
    const std::string label = WriteLabelFile(temp, state, name + ".lbx");
    if (!cups) {
      const LabelPdf printed = PrintLabelFileToPdf(temp, label, temp / (name + ".pdf"), more);
      m_pdf = printed.pdf;
      return printed.ending;
    }
    m_pdf = cups->PdfFilePath();
    std::vector<std::string> args = {"-p", label, "-printer=pdffile"};
    args.insert(args.end(), more.begin(), more.end());
    return RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, temp, cups->Server());
  }

  const std::string& Pdf() const { return m_pdf; }

  // What the print would refuse, judged here as every print judges a label (a print into a file at 300 dots an
  // inch): the job's label with each object given its row's value as the road gives it.
  std::optional<std::string> Refusal(const TempFolder& temp) const {
    LabelState label = Label(temp, "judged");
    for (size_t k = 0; k < m_rows.size() && k < label.objects.size(); ++k) {
      CLabelObject& o = *label.objects[k];
      if (m_road != BarcodeRoad::typed) o.SetEvaluatedText(ValueOn(m_road, *m_rows[k]));
      // The first record of the table.
      if (m_road == BarcodeRoad::database) o.recordCount = 1;
    }
    return LabelRefusal(label, 1, 1, 300);
  }

  // Each row's slot of the printed page.
  std::vector<GreyImage> Slots() const {
    const GreyImage page = RasterisePdf(m_pdf, kDpi);
    std::vector<GreyImage> slots;
    const int slot = SlotDots(m_table.slotInches);
    for (size_t k = 0; k < m_rows.size(); ++k)
      slots.push_back(Crop(page, 0, static_cast<int>(k) * slot, page.width, slot));
    return slots;
  }

 private:
  LabelState Label(const TempFolder& temp, const std::string& name) const {
    LabelState label = PromptItemLabel();
    label.objects.clear();
    const int32_t slot = SlotDots(m_table.slotInches) * kTwipsPerDot;
    const float height = static_cast<float>(slot * static_cast<double>(m_rows.size()) / 1440.0);
    CLabelStockTemplate& s = label.stock;
    s.PaperWidth = s.ShapeWidth = static_cast<float>(kLabelInches);
    s.PaperHeight = s.ShapeHeight = height;
    const std::string database = temp / (name + ".db");
    if (m_road == BarcodeRoad::database) WriteDatabase(database);
    for (size_t k = 0; k < m_rows.size(); ++k) {
      const BarcodeTableRow& row = *m_rows[k];
      auto o = std::make_unique<CLabelObject>();
      o->kind = kindBarcode;
      const int32_t symbology = SymbologyOf(m_table, row);
      o->symbology = static_cast<uint32_t>(symbology);
      o->left = 86 * kTwipsPerDot;
      o->top = -static_cast<int32_t>(k) * slot - 29 * kTwipsPerDot;
      o->width = (static_cast<int32_t>(kLabelInches * kDpi) - 2 * 86) * kTwipsPerDot;
      o->height = -(slot - 58 * kTwipsPerDot);
      // Three dots a module at the reading resolution, and room for the quiet zone a reader wants.
      o->autoSize = 0;
      o->hrShowText = 0;
      o->moduleWidth = o->moduleWidthShown = 15 / 1440.0;
      o->fieldName = "B" + std::to_string(k + 1);
      if (const SymbologyInfo* info = FilledSymbologyTable().Find(symbology)) o->dataPart1 = info->prefix;
      if (m_table.setup) m_table.setup(*o);
      if (row.setup) row.setup(*o);
      switch (m_road) {
        case BarcodeRoad::typed:
          o->dataSource = sourceUserInput;
          o->data = row.value;
          break;
        case BarcodeRoad::database:
          o->dataSource = sourceDatabase;
          o->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
          o->connection.recordSource = 0;
          o->connection.tableName = "Items";
          o->connection.fieldTextInUse = 0;
          o->connection.fieldName = FieldOf(k);
          break;
        case BarcodeRoad::prompt:
          o->dataSource = sourcePrompt;
          o->promptName = PromptOf(k);
          break;
        case BarcodeRoad::counter: {
          const CounterParts parts = CounterPartsOf(ValueOn(m_road, row));
          o->dataSource = sourceCounter;
          o->prefix = parts.prefix;
          o->suffix = parts.suffix;
          o->counterStartText = parts.digits;
          o->counterStart = std::stoll(parts.digits);
          o->counterWidth = static_cast<int32_t>(parts.digits.size());
          o->counterLimit = o->rolloverMaximum = 999999999;
          o->rolloverMaximumText = "999999999";
          o->rolloverMinimum = 0;
          o->rolloverMinimumText = "0";
          o->padMode = padZeros;
          break;
        }
      }
      label.objects.push_back(std::move(o));
    }
    return label;
  }

  void WriteDatabase(const std::string& path) const {
    std::string columns, values;
    for (size_t k = 0; k < m_rows.size(); ++k) {
      columns += (k ? ", " : "") + FieldOf(k) + " TEXT";
      std::string quoted;
      for (char c : ValueOn(m_road, *m_rows[k])) quoted += c == '\'' ? std::string("''") : std::string(1, c);
      values += (k ? ", '" : "'") + quoted + "'";
    }
    std::filesystem::remove(path);
    ExecSql(path, "CREATE TABLE Items (" + columns + "); INSERT INTO Items VALUES (" + values + ");");
  }

  std::string WritePromptFile(const TempFolder& temp, const std::string& name) const {
    const std::string path = temp / (name + ".txt");
    std::ofstream file(path, std::ios::binary);
    for (size_t k = 0; k < m_rows.size(); ++k) file << "~" << PromptOf(k) << "," << ValueOn(m_road, *m_rows[k]) << "~\r\n";
    return path;
  }

  const BarcodeTable& m_table;
  BarcodeRoad m_road;
  std::vector<const BarcodeTableRow*> m_rows;
  std::string m_pdf;
};

// Where the refusal line of a road begins: the record and field of a database, else the label and the barcode.
inline std::string RefusalSource(BarcodeRoad road) {
  switch (road) {
    case BarcodeRoad::database: return "Record 1, field \"V1\"";
    case BarcodeRoad::prompt: return "Label 1, prompt \"P1\", barcode \"B1\"";
    default: return "Label 1, barcode \"B1\"";
  }
}

// What a reader gives, as UTF-8.
inline std::string ReadText(const BarcodeTable& table, const Decoded& read) {
  if (!table.latin1Bytes) return read.text;
  std::string text;
  for (char c : read.bytes) AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

inline bool Takes(BarcodeRoad road, const BarcodeTableRow& row) {
  if (road == BarcodeRoad::counter) return CounterPartsOf(ValueOn(road, row)).possible;
  // A prompt file's line holds no line break, and "~" closes its value.
  if (road == BarcodeRoad::prompt)
    return ValueOn(road, row).find_first_of("~\r\n") == std::string::npos;
  return true;
}

}  // namespace barcode_table

// Runs every row of the tables on every road it can take. The jobs are programs of their own, each in a folder
// of its own: they run side by side, those of all the tables in one pool (a test of several tables waits for
// none of them alone).
inline void RunBarcodeTables(const std::vector<const BarcodeTable*>& tables) {
  using namespace barcode_table;
  struct Run {
    const BarcodeTable* table;
    BarcodeRoad road;
    std::vector<const BarcodeTableRow*> rows;
    bool accepted;
    TempFolder folder;
    std::unique_ptr<Job> job;
    ProgramEnding ending;
    std::vector<Decoded> read;
    std::vector<GreyImage> slots;
  };
  struct Refused {
    const BarcodeTable* table;
    BarcodeRoad road;
    const BarcodeTableRow* row;
  };
  std::vector<std::unique_ptr<Run>> runs;
  std::vector<Refused> refused;
  for (const BarcodeTable* table : tables)
    for (BarcodeRoad road :
         {BarcodeRoad::typed, BarcodeRoad::database, BarcodeRoad::prompt, BarcodeRoad::counter}) {
      std::vector<const BarcodeTableRow*> accepted;
      bool refusedJob = false;
      for (const BarcodeTableRow& row : table->rows) {
        if (!Takes(road, row)) continue;
        if (!row.decoded.empty()) {
          accepted.push_back(&row);
          continue;
        }
        refused.push_back({table, road, &row});
        if (refusedJob) continue;
        refusedJob = true;
        runs.push_back(std::make_unique<Run>());
        runs.back()->table = table;
        runs.back()->road = road;
        runs.back()->rows = {&row};
        runs.back()->accepted = false;
      }
      if (accepted.empty()) continue;
      runs.push_back(std::make_unique<Run>());
      runs.back()->table = table;
      runs.back()->road = road;
      runs.back()->rows = accepted;
      runs.back()->accepted = true;
    }
  // The jobs of many rows first: the pool's last job is a short one.
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a->rows.size() > b->rows.size(); });
  // A few at a time: the machine runs other tests beside these.
  constexpr size_t kSideBySide = 4;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < runs.size();) {
      Run& run = *runs[i];
      const BarcodeTable& table = *run.table;
      run.job = std::make_unique<Job>(table, run.road, run.rows);
      run.ending = run.job->Print(run.folder, "label");
      if (!run.accepted || run.ending.exitCode != 0) continue;
      run.slots = run.job->Slots();
      for (size_t k = 0; k < run.slots.size() && k < run.rows.size(); ++k) {
        const BarcodeTableRow& row = *run.rows[k];
        const int32_t symbology = SymbologyOf(table, row);
        if (table.reader)
          run.read.push_back(table.reader(AroundInk(run.slots[k])));
        else if (Unread(table, row))
          run.read.emplace_back();
        else
          run.read.push_back(Decode(AroundInk(run.slots[k]), ReaderFormatOf(table, row), false,
                                    {.codabarStartStop = symbology == kSymCodabar,
                                     .code39FullAscii = symbology == kSymCode39ASCII}));
      }
    }
  };
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kSideBySide; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  // The typed road's symbol of a row, to hold the other roads to where no reader knows the symbology.
  auto typedSlot = [&runs](const BarcodeTableRow* row) -> const GreyImage* {
    for (const auto& run : runs)
      if (run->accepted && run->road == BarcodeRoad::typed)
        for (size_t k = 0; k < run->rows.size() && k < run->slots.size(); ++k)
          if (run->rows[k] == row) return &run->slots[k];
    return nullptr;
  };
  for (const auto& run : runs) {
    const BarcodeTable& table = *run->table;
    SCOPED_TRACE(tables.size() > 1 ? "symbology " + std::to_string(table.symbology) + ", " + RoadName(run->road)
                                   : std::string(RoadName(run->road)));
    if (run->accepted) {
      EXPECT_EQ(run->ending.exitCode, 0) << run->ending.standardError;
      if (run->ending.exitCode != 0) continue;
      EXPECT_EQ(run->slots.size(), run->rows.size());
      EXPECT_EQ(run->read.size(), run->rows.size());
      for (size_t k = 0; k < run->rows.size() && k < run->slots.size() && k < run->read.size(); ++k) {
        const BarcodeTableRow& row = *run->rows[k];
        if (!Unread(table, row)) {
          EXPECT_TRUE(run->read[k].ok) << row.dataClass << " \"" << row.value << "\": " << run->read[k].error;
          EXPECT_EQ(ReadText(table, run->read[k]), row.decoded) << row.dataClass << " \"" << row.value << "\"";
          continue;
        }
        const GreyImage* typed = typedSlot(run->rows[k]);
        EXPECT_NE(typed, nullptr) << row.dataClass << " \"" << row.value << "\": the typed road printed nothing";
        if (!typed) continue;
        EXPECT_TRUE(std::any_of(typed->pixels.begin(), typed->pixels.end(), [](uint8_t p) { return p < 128; }))
            << row.dataClass << ": nothing printed";
        EXPECT_EQ(run->slots[k].pixels, typed->pixels) << row.dataClass << " \"" << row.value
                                                       << "\" prints another symbol than typed";
      }
      continue;
    }
    const BarcodeTableRow& row = *run->rows.front();
    EXPECT_EQ(run->ending.exitCode, 1) << row.dataClass << " \"" << row.value << "\"";
    EXPECT_EQ(run->ending.standardError, "Zentagra: Nothing was printed: " + RefusalSource(run->road) + ": " +
                                             row.why + "; the label is not printed.\n")
        << row.dataClass << " \"" << row.value << "\"";
    EXPECT_FALSE(std::filesystem::exists(run->job->Pdf())) << row.dataClass;
  }

  TempFolder judged;
  for (const Refused& r : refused) {
    SCOPED_TRACE(tables.size() > 1 ? "symbology " + std::to_string(r.table->symbology) + ", " + RoadName(r.road)
                                   : std::string(RoadName(r.road)));
    const std::optional<std::string> line = Job(*r.table, r.road, {r.row}).Refusal(judged);
    EXPECT_EQ(line.value_or("(printed)"), RefusalSource(r.road) + ": " + r.row->why + "; the label is not printed.")
        << r.row->dataClass << " \"" << r.row->value << "\"";
  }
}

inline void RunBarcodeTable(const BarcodeTable& table) { RunBarcodeTables({&table}); }

}  // namespace zt::testing
