/*
 * Runs the scanning session against SANE's test devices in a private setup and compares its
 * pictures with scanimage's output. RecordingSession stands in for the dialog: it stores copies of
 * the pictures and by default closes the source on the first one. Results arrive through the main
 * loop, so the tests must pump it after Acquire before they look at what came. The fixture gives
 * each test its own settings folder, which keeps a remembered device from leaking into the next
 * test.
 */
#include "testsupport/machine_slowness.h"
#include "view/twain_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/settings.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/main_loop.h"
#include "testsupport/private_sane.h"

namespace zt {
namespace {

// Takes the first picture and closes the source, as the dialog does.
class RecordingSession : public CTwainSession {
 public:
  void OnImageReceived(const Bitmap& picture, const ScanImageInfo&) override {
    // The picture belongs to the scan result, which goes away after this call, so a copy is
    // stored.
    pictures.push_back(std::make_unique<Bitmap>(picture));
    // Closes from inside the delivery; OnScanEnded then sees the session disabled and starts no
    // further scan.
    if (closeOnReceive) CloseSource();
  }
  std::vector<std::unique_ptr<Bitmap>> pictures;
  bool closeOnReceive = true;
};

// Returns false on timeout. The condition is tested before the deadline, so a result that arrives
// in the last pump still counts.
bool PumpUntil(const std::function<bool()>& done, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(seconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    CMainLoop::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Counts differing pixels, or gives -1 for a size mismatch, so a comparison with 0 fails in both
// cases.
int CountDifferences(const Bitmap& picture, const testing::PnmImage& expected) {
  if (picture.GetWidth() != expected.width || picture.GetHeight() != expected.height) return -1;
  int differences = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const Color c = picture.GetPixel(x, y);
      // Rows are packed without padding: at width 10, pixel (3, 2) with 3 channels starts at (2 *
      // 10 + 3) * 3 = 69.
      const uint8_t* e = &expected.data[static_cast<size_t>(y * expected.width + x) * expected.channels];
      const bool colour = expected.channels == 3;
      // A grey image has one sample per pixel, which red, green and blue must all equal.
      if (c.GetR() != e[0] || c.GetG() != e[colour ? 1 : 0] || c.GetB() != e[colour ? 2 : 0]) ++differences;
    }
  return differences;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (!testing::PrivateSane::Installed()) GTEST_SKIP() << "SANE test backend or scanimage missing";
    sane = std::make_unique<testing::PrivateSane>();
    home = std::make_unique<testing::ScopedEnv>("XDG_CONFIG_HOME", config.path().c_str());
  }
  // Members are destroyed in reverse order, so the folder outlasts the environment override that
  // points to it.
  testing::TempFolder config;
  std::unique_ptr<testing::ScopedEnv> home;
  std::unique_ptr<testing::PrivateSane> sane;
};

TEST_F(SessionTest, DefaultIsTheFirstThenTheOneChosen) {
  RecordingSession session;
  EXPECT_FALSE(session.IsLoaded());
  ASSERT_EQ(session.Init(), 1) << session.LastError();
  EXPECT_EQ(session.Init(), 1);
  ASSERT_EQ(session.GetDefaultSource(), 1);
  EXPECT_EQ(session.SourceDeviceName(), "test:0");
  EXPECT_EQ(session.SourceProductName(), "Noname frontend-tester");

  std::vector<std::string> offered;
  CScopedDialogRunner<CSelectSourceDlg> chooser([&](CSelectSourceDlg& d) {
    offered = d.names;
    // SelectSource preselects the current source, and test:0 is first in the list.
    EXPECT_EQ(d.selection, 0) << "starts on the current source";
    d.selection = 1;
    return true;
  });
  EXPECT_EQ(session.SelectSource(), 1);
  EXPECT_EQ(offered, (std::vector<std::string>{"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"}));
  EXPECT_EQ(session.SourceDeviceName(), "test:1");
  EXPECT_EQ(GetProfileString(CTwainSession::kProfileSection, CTwainSession::kProfileEntry), "test:1");

  // A second session has no source of its own, so finding test:1 shows that the choice went
  // through the profile.
  RecordingSession later;
  ASSERT_EQ(later.Init(), 1);
  ASSERT_EQ(later.GetDefaultSource(), 1);
  EXPECT_EQ(later.SourceDeviceName(), "test:1") << "the device last chosen";
  WriteProfileString(CTwainSession::kProfileSection, CTwainSession::kProfileEntry, "test:7");
  ASSERT_EQ(later.GetDefaultSource(), 1);
  EXPECT_EQ(later.SourceDeviceName(), "test:0") << "a device no longer listed gives the first";
}

// SelectSource picks the default before it shows the dialog. The result is therefore 1 with test:0
// although the runner returns false, and the selection of 1 it leaves behind is ignored.
TEST_F(SessionTest, CancelledChoiceKeepsTheSource) {
  RecordingSession session;
  ASSERT_EQ(session.Init(), 1);
  CScopedDialogRunner<CSelectSourceDlg> chooser([&](CSelectSourceDlg& d) {
    d.selection = 1;
    return false;
  });
  EXPECT_EQ(session.SelectSource(), 1);
  EXPECT_EQ(session.SourceDeviceName(), "test:0");
}

TEST_F(SessionTest, AcquiredPicturesEqualScanimage) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> options;
  } cases[] = {
      {{{"mode", "Color"}, {"three-pass", "no"}, {"depth", "8"}, {"test-picture", "Color pattern"}}},
      {{{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Grid"}}},
  };
  for (const Case& c : cases) {
    RecordingSession session;
    ASSERT_EQ(session.Init(), 1);
    ASSERT_EQ(session.OpenSource(), 1) << session.LastError();
    std::string commandLine;
    for (const auto& [name, value] : c.options) {
      // Options are set on the open device, which Acquire goes on using because the source is
      // already open.
      ASSERT_TRUE(session.Device()->SetOption(name, value)) << name;
      commandLine += "--" + name + "='" + value + "' ";
    }
    ASSERT_EQ(session.Acquire(-1), 1);
    EXPECT_TRUE(session.IsSourceEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !session.pictures.empty(); })) << commandLine;
    EXPECT_FALSE(session.IsSourceOpen()) << "one acquisition, one picture";
    EXPECT_TRUE(session.IsLoaded());
    // The reference scan uses the same options, and runs once the session has closed the device.
    const testing::PnmImage expected = sane->Scan("test:0", commandLine);
    ASSERT_GT(expected.width, 0);
    EXPECT_EQ(CountDifferences(*session.pictures[0], expected), 0) << commandLine;
  }
}

TEST_F(SessionTest, FeederGivesTheFirstPageAndCloses) {
  RecordingSession session;
  ASSERT_EQ(session.Init(), 1);
  const std::string feeder = "test:1";
  ASSERT_EQ(session.OpenSource(&feeder), 1);
  ASSERT_TRUE(session.Device()->SetOption("source", "Automatic Document Feeder"));
  ASSERT_EQ(session.Acquire(-1), 1);
  ASSERT_TRUE(PumpUntil([&] { return !session.pictures.empty(); }));
  // Nothing more arrives once the source closed.
  for (int i = 0; i < 20; ++i) CMainLoop::Pump();
  // With a count of -1 the session would go on to the next page; closing in OnImageReceived is
  // what ends it after one.
  EXPECT_EQ(session.pictures.size(), 1u);
  EXPECT_FALSE(session.IsSourceOpen());
}

TEST_F(SessionTest, CancelledScanClosesTheDeviceAndStaysLoaded) {
  RecordingSession session;
  ASSERT_EQ(session.Init(), 1);
  ASSERT_EQ(session.OpenSource(), 1);
  ASSERT_TRUE(session.Device()->SetOption("mode", "Color"));
  ASSERT_TRUE(session.Device()->SetOption("resolution", "1200"));
  ASSERT_EQ(session.Acquire(-1), 1);
  // Cancelling on the device leaves the session enabled and its generation unchanged. The result
  // is therefore delivered, and OnScanEnded closes the source because CanCloseOnRequest agrees.
  session.Device()->Cancel();  // the device's own cancel
  ASSERT_TRUE(PumpUntil([&] { return !session.IsSourceOpen(); }));
  EXPECT_TRUE(session.pictures.empty());
  EXPECT_FALSE(session.IsSourceEnabled());
  EXPECT_TRUE(session.IsLoaded());
}

TEST_F(SessionTest, ClosingDuringAScanStopsIt) {
  RecordingSession session;
  ASSERT_EQ(session.Init(), 1);
  ASSERT_EQ(session.OpenSource(), 1);
  ASSERT_TRUE(session.Device()->SetOption("resolution", "1200"));
  ASSERT_EQ(session.Acquire(-1), 1);
  // Unlike the device's own cancel, this advances the generation and joins the worker, so a result
  // already posted is dropped when the loop is pumped below.
  session.CloseSource();
  for (int i = 0; i < 20; ++i) CMainLoop::Pump();
  EXPECT_TRUE(session.pictures.empty());
  EXPECT_FALSE(session.IsSourceOpen());
  EXPECT_TRUE(session.IsLoaded());
  session.Unload();
  EXPECT_FALSE(session.IsLoaded());
}

TEST_F(SessionTest, NoDeviceNoSource) {
  // SANE's dll backend reads the backends to load from this file, so it is emptied before Init.
  std::ofstream(sane->Folder() + "/sane/dll.conf") << "\n";
  RecordingSession session;
  ASSERT_EQ(session.Init(), 1);
  EXPECT_EQ(session.GetDefaultSource(), 0);
  EXPECT_FALSE(session.IsSourceSelected());
  // Acquire tries to open a source, finds no default and gives up before a worker starts.
  EXPECT_EQ(session.Acquire(-1), 0);
}

// Needs no fixture, so it runs even where the SANE test backend is missing.
TEST(SessionLibrary, MissingLibraryLeavesTheSessionUnloaded) {
  RecordingSession session;
  session.SetLibraryName("libsane-not-installed.so.1");
  EXPECT_EQ(session.Init(), 0);
  EXPECT_FALSE(session.IsLoaded());
  EXPECT_EQ(session.GetDefaultSource(), 0);
  // Returns before a dialog is created, so no dialog runner has to be registered.
  EXPECT_EQ(session.SelectSource(), 0);
  EXPECT_EQ(session.Acquire(-1), 0);
}

}  // namespace
}  // namespace zt
