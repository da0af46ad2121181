// Reading hostile .xls workbooks through the database layer, as a label's data source is opened: a 5.6 KB book
// whose two numbers lie 65,536 rows and 2,000 columns apart (refused: more cells than a sheet may span), 20 MB of
// MULRK rows (3.4 M numbers), a 6 MB book of 2 M empty shared strings under a sheet of a few cells, and a
// compound file whose directory holds 60,000 entries beside its Workbook stream (read in time linear in the file:
// libgsf, which read compound files before, took 23.9 s of processor time for its directory).
// Target: each read or refused within 300 MB (counter peak_MiB, the reader's child process included) and a few
// seconds (ms_read). The small book of items is the baseline of the same run.
// The reader alone (BM_XlsReader) is measured beside the whole open (BM_XlsRead), which also loads the table into
// the database layer. Each read runs in a child process, so that its peak is its own.
#include <benchmark/benchmark.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/child_run.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/xls_writer_testing.h"

namespace {

namespace fs = std::filesystem;
using namespace zt::testing::xls_detail;

std::string SheetHead(uint16_t kind = 0x0010) {
  std::string s;
  Record(s, 0x0809, Bof(kind));
  return s;
}

// A workbook stream of one sheet, its globals holding the shared strings given as raw SST body bytes.
std::string Book(const std::string& sheetRecords, const std::string& sst = "") {
  auto globals = [&](uint32_t offset) {
    std::string g;
    Record(g, 0x0809, Bof(0x0005));
    std::string b;
    U16(b, 1200);
    Record(g, 0x0042, b);
    b.clear();
    U16(b, 0), U16(b, 0), U16(b, 0x0001), U8(b, 0x20), U8(b, 0), U8(b, 0), U8(b, 0), U16(b, 0), U32(b, 0);
    U16(b, 0), U16(b, 0x20C0);
    Record(g, 0x00E0, b);
    b.clear();
    U32(b, offset), U8(b, 0), U8(b, 0), U8(b, 1), U8(b, 0), U8(b, 'S');
    Record(g, 0x0085, b);
    g += sst;
    Record(g, 0x000A, "");
    return g;
  };
  std::string sheet = SheetHead() + sheetRecords;
  Record(sheet, 0x000A, "");
  const uint32_t at = static_cast<uint32_t>(globals(0).size());
  return globals(at) + sheet;
}

std::string NumberRecord(uint16_t row, uint16_t column, double v) {
  std::string b;
  U16(b, row), U16(b, column), U16(b, 0);
  F64(b, v);
  std::string r;
  Record(r, 0x0203, b);
  return r;
}

// Two numbers at opposite corners of 65,536 rows by 2,000 columns, with records of padding as such files have.
std::string FarCorners() {
  std::string cells = NumberRecord(0, 0, 1) + NumberRecord(65535, 1999, 2);
  return Book(cells);
}

// Rows of 256 RK numbers in MULRK records, about the bytes given.
std::string DenseMulRk(size_t bytes) {
  std::string cells;
  for (uint16_t row = 0; cells.size() < bytes && row < 65535; ++row) {
    std::string b;
    U16(b, row), U16(b, 0);
    for (int c = 0; c < 256; ++c) U16(b, 0), U32(b, static_cast<uint32_t>(row * 256 + c) << 2 | 2u);
    U16(b, 255);
    Record(cells, 0x00BD, b);
  }
  return Book(cells);
}

// count empty shared strings in an SST and its CONTINUEs, and a sheet of a few numbers.
std::string EmptySharedStrings(uint32_t count) {
  std::string sst;
  std::string body;
  U32(body, count), U32(body, count);
  bool first = true;
  for (uint32_t i = 0; i < count; ++i) {
    if (body.size() + 3 > 8224) {
      Record(sst, first ? 0x00FC : 0x003C, body);
      first = false;
      body.clear();
    }
    U16(body, 0), U8(body, 0);
  }
  Record(sst, first ? 0x00FC : 0x003C, body);
  std::string cells;
  for (uint16_t r = 0; r < 4; ++r) cells += NumberRecord(r, 0, r);
  return Book(cells, sst);
}

// A compound file of a small workbook and as many empty streams beside it.
void WriteManyEntries(const std::string& path, int entries) {
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), nullptr);
  if (!file) std::abort();
  GsfOutfile* compound = gsf_outfile_msole_new(file);
  const std::string stream = Book(NumberRecord(0, 0, 1));
  GsfOutput* workbook = gsf_outfile_new_child(compound, "Workbook", FALSE);
  gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  gsf_output_close(workbook);
  g_object_unref(workbook);
  for (int i = 0; i < entries; ++i) {
    GsfOutput* child = gsf_outfile_new_child(compound, ("s" + std::to_string(i)).c_str(), FALSE);
    gsf_output_close(child);
    g_object_unref(child);
  }
  gsf_output_close(GSF_OUTPUT(compound));
  g_object_unref(compound);
  g_object_unref(file);
}

struct Workspace {
  Workspace() {
    if (!mkdtemp(folder.data())) std::abort();
    zt::testing::WriteCompoundFile(folder + "/far.xls", FarCorners());
    zt::testing::WriteCompoundFile(folder + "/mulrk.xls", DenseMulRk(20u << 20));
    zt::testing::WriteCompoundFile(folder + "/strings.xls", EmptySharedStrings(2000000));
    zt::testing::WriteCompoundFile(folder + "/small.xls", Book(NumberRecord(0, 0, 1) + NumberRecord(1, 0, 2)));
    WriteManyEntries(folder + "/directory.xls", 60000);
  }
  ~Workspace() { fs::remove_all(folder); }
  std::string folder = (fs::temp_directory_path() / "zt-xlsbench-XXXXXX").string();
};

const Workspace& Files() {
  static Workspace w;
  return w;
}

// Opens the sheet as a print job's source does and walks its records; true when it was read or refused.
bool ReadSheet(const std::string& path) {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  zt::CAdoDatabase db;
  if (!db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Extended Properties=\"Excel 8.0;HDR=No\""))
    return true;
  zt::CAdoRecordset rs(&db);
  rs.SetForwardOnly(true);  // as a print job walks its records
  if (!rs.Open("S$", 2)) return true;
  std::string text;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) rs.GetFieldText(0, text);
  return true;
}

// The reader alone, as its fuzz target calls it: the sheet streamed to a sink that keeps nothing.
class CountingSink : public zt::TableSink {
 public:
  void Begin(const std::vector<zt::AdoField>&) override {}
  void Row(const std::vector<zt::AdoVariant>&) override { ++rows; }
  size_t rows = 0;
};

bool StreamSheet(const std::string& path) {
  try {
    CountingSink sink;
    zt::OpenXlsWorkbook(path, false)->StreamTable("S$", sink);
  } catch (const zt::CComError&) {
  }
  return true;
}

void BM_XlsReader(benchmark::State& state, const char* file) {
  const std::string path = Files().folder + "/" + file;
  zt::bench::ChildResult result;
  for (auto _ : state) result = zt::bench::RunInChild([&] { return StreamSheet(path); });
  if (!result.ok) state.SkipWithError("the read did not end");
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["ms_read"] = result.seconds * 1000;
  state.counters["cpu_s"] = result.cpuSeconds;
}
BENCHMARK_CAPTURE(BM_XlsReader, far_corners, "far.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsReader, dense_mulrk, "mulrk.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsReader, empty_strings, "strings.xls")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_XlsRead(benchmark::State& state, const char* file) {
  const std::string path = Files().folder + "/" + file;
  zt::bench::ChildResult result;
  for (auto _ : state) result = zt::bench::RunInChild([&] { return ReadSheet(path); });
  if (!result.ok) state.SkipWithError("the read did not end");
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["ms_read"] = result.seconds * 1000;
  state.counters["cpu_s"] = result.cpuSeconds;
  state.counters["file_KiB"] = double(fs::file_size(path)) / 1024;
}
BENCHMARK_CAPTURE(BM_XlsRead, small, "small.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsRead, far_corners, "far.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsRead, dense_mulrk, "mulrk.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsRead, empty_strings, "strings.xls")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_XlsRead, huge_directory, "directory.xls")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
