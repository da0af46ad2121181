#include "print/printer_control_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"

namespace zt {
namespace {

using testing::BlockInt32;
using testing::BlockText;
using testing::GoldenBlock;
using testing::RecordingEscapeSink;
using testing::RecordingPrinterDevice;

// The job deletes its device: this one reports to a recorder that the test keeps.
class ForwardingDevice final : public PrinterDevice {
 public:
  explicit ForwardingDevice(RecordingPrinterDevice& recorder) : m_recorder(recorder) {}
  EscapeSink& Escapes() override { return m_recorder.Escapes(); }
  void StartDoc(const std::string& name) override { m_recorder.StartDoc(name); }
  void StartPage() override { m_recorder.StartPage(); }
  void EndPage() override { m_recorder.EndPage(); }
  void EndDoc() override { m_recorder.EndDoc(); }

 private:
  RecordingPrinterDevice& m_recorder;
};

TEST(PrinterControl, ACommandJobAnnouncesSendsInsideADocumentAndCloses) {
  RecordingPrinterDevice recorder;
  CPrinterControlDlg dlg([&] { return std::make_unique<ForwardingDevice>(recorder); });
  dlg.SendCommands("Calibrate", "~JC");
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"escape", "StartDoc Calibrate", "StartPage", "escape",
                                                    "EndPage", "EndDoc", "escape"}));
  ASSERT_EQ(recorder.sink.sent.size(), 3u);
  const GoldenBlock golden[3] = {
      GoldenBlock().I32(20, 1).I32(68, 3).Text("1"),
      GoldenBlock().I32(20, 0).I32(68, 3).Text("~JC"),
      GoldenBlock().I32(20, 2).I32(68, 3).Text("0"),
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    testing::ExpectSameBlock(recorder.sink.sent[i], golden[i]);
  }
}

TEST(PrinterControl, TheDocumentNameIsCutToItsBuffer) {
  RecordingPrinterDevice recorder;
  CPrinterControlDlg dlg([&] { return std::make_unique<ForwardingDevice>(recorder); });
  dlg.SendCommands(std::string(300, 'N'), "~JC");
  ASSERT_GE(recorder.log.size(), 2u);
  EXPECT_EQ(recorder.log[1], "StartDoc " + std::string(255, 'N'));
}

TEST(PrinterControl, WithoutAPrinterOrAnApplicationNothingHappens) {
  CPrinterControlDlg noApplication;
  noApplication.SendCommands("Feed", "~JF");  // must not fail
  int opens = 0;
  CPrinterControlDlg noPrinter([&]() -> std::unique_ptr<PrinterDevice> {
    ++opens;
    return nullptr;
  });
  noPrinter.SendCommands("Feed", "~JF");
  EXPECT_EQ(opens, 1);
  CPrinterControlDlg::SendEscapeBlock(0, nullptr, "~JF");
}

TEST(PrinterControl, ALongCommandTextIsCutTo3071Bytes) {
  RecordingEscapeSink sink;
  CPrinterControlDlg::SendEscapeBlock(0, &sink, std::string(4000, 'Z'));
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(BlockInt32(sink.sent[0], 1072), 3071);
  EXPECT_EQ(BlockText(sink.sent[0]), std::string(3071, 'Z'));
  EXPECT_EQ(sink.sent[0][1076 + 3071], 0);
}

}  // namespace
}  // namespace zt
