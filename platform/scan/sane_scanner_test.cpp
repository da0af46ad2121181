/*
 * Checks scanning at two levels: the frame layout check and line unpacking on hand-made values,
 * then device listing, options and whole scans on SANE's test backend. The backend tests share a
 * fixture that sets up a private SANE, loads the library and skips where the backend or scanimage
 * is missing. Pictures are compared pixel by pixel with scanimage's result for the same options. A
 * device lives inside its test, so it is closed before the fixture lets go of the library.
 */
#include "platform/scan/sane_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/private_sane.h"

namespace zt {
namespace {

TEST(ScanFrameLayout, TakesOnlyFramesItCanHold) {
  // The numbers stand in the order format, last frame, bytes per line, pixels per line, lines,
  // depth. A line of 157 pixels takes 157 bytes in 8-bit gray, 3 * 157 = 471 in RGB, twice that
  // (942) at 16 bits, and 20 at depth 1, because 19 bytes hold only 152 pixels.
  struct Case {
    ScanFrameLayout layout;
    bool taken;
  } cases[] = {
      {{0, true, 157, 157, 196, 8}, true},        {{1, true, 471, 157, 196, 8}, true},
      {{1, true, 942, 157, 196, 16}, true},       {{0, true, 20, 157, 196, 1}, true},
      {{2, false, 157, 157, -1, 8}, true},   // unknown line count
      {{5, true, 157, 157, 196, 8}, false},  // unknown format
      {{0, true, 314, 157, 196, 4}, false},  // depth
      {{1, true, 470, 157, 196, 8}, false},  // one byte short
      {{0, true, 19, 157, 196, 1}, false},        {{0, true, 157, 0, 196, 8}, false},
      {{0, true, 40000, 40000, 10, 8}, false},     // wider than a bitmap
      {{0, true, 20000, 20000, 20000, 8}, false},  // more pixels than a bitmap
      {{0, true, 157, 157, 0, 8}, false},         {{0, true, 157, 157, -2, 8}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckScanFrameLayout(c.layout).empty(), c.taken)
        << c.layout.format << " " << c.layout.bytesPerLine << " " << c.layout.pixelsPerLine << " " << c.layout.lines
        << " " << c.layout.depth;
}

TEST(ScanFrameLayout, UnpacksBitsAndWideSamples) {
  // The three highest bits are 1, 0, 1. Read as gray they are three pixels, read as RGB they are
  // the three channels of one pixel.
  const uint8_t bits[] = {0b10100000};
  uint8_t out[3];
  UnpackScanLine(bits, {0, true, 1, 3, 1, 1}, 1, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{0, 255, 0})) << "gray: 1 is black";
  UnpackScanLine(bits, {1, true, 1, 1, 1, 1}, 3, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{255, 0, 255})) << "colour: 1 is full";
  // Held as uint16_t, so the samples are in host order whatever the machine's byte order. The low
  // byte is dropped, not rounded: 0x12ff gives 0x12, not 0x13.
  const uint16_t wide[] = {0x12ff, 0xab01};
  UnpackScanLine(reinterpret_cast<const uint8_t*>(wide), {0, true, 4, 2, 1, 16}, 1, out);
  EXPECT_EQ(out[0], 0x12);
  EXPECT_EQ(out[1], 0xab);
}

TEST(SaneLibrary, LoadsOnlyBySoname) {
  std::string error;
  // A full path is refused for its slash, whether or not a library lies there; the relative one
  // below likewise.
  EXPECT_FALSE(SaneLibrary::Load("/usr/lib/x86_64-linux-gnu/libsane.so.1", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SaneLibrary::Load("./libsane.so.1", &error));
  EXPECT_FALSE(SaneLibrary::Load("libsane-not-here.so.1", &error));
  EXPECT_FALSE(SaneLibrary::Load("libm.so.6", &error)) << "a library without the entry points";
  EXPECT_NE(error.find("SANE"), std::string::npos);
}

// A skip or a failed assertion in SetUp keeps the test body from running, so the tests use library
// without checking it. TearDown still runs then, and resetting the empty pointer does nothing. The
// library goes in TearDown, while the private SANE still exists.
class SaneTestBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateSane::Installed()) GTEST_SKIP() << "SANE test backend or scanimage missing";
    sane = std::make_unique<testing::PrivateSane>();
    std::string error;
    library = SaneLibrary::Load(SaneLibrary::kSoname, &error);
    ASSERT_TRUE(library) << error;
  }
  void TearDown() override { library.reset(); }

  std::unique_ptr<testing::PrivateSane> sane;
  std::unique_ptr<SaneLibrary> library;
};

TEST_F(SaneTestBackend, ListsTheTwoTestDevices) {
  const std::vector<ScanDevice> devices = library->Devices();
  // Must stop the test on failure, since the lines below index both entries.
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].name, "test:0");
  EXPECT_EQ(devices[1].name, "test:1");
  EXPECT_EQ(devices[0].vendor, "Noname");
  EXPECT_EQ(devices[0].model, "frontend-tester");
}

// Each option pair goes to both the device and scanimage; the pictures must agree pixel for pixel. The test
// backend keeps its options between opens, so every case sets all that matter.
TEST_F(SaneTestBackend, ScansEqualScanimage) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> options;
  } cases[] = {
      {{{"mode", "Color"}, {"three-pass", "no"}, {"depth", "8"}, {"test-picture", "Color pattern"}}},
      {{{"mode", "Color"}, {"three-pass", "yes"}, {"depth", "8"}, {"test-picture", "Color pattern"}}},
      {{{"mode", "Color"}, {"three-pass", "no"}, {"depth", "16"}, {"test-picture", "Color pattern"}}},
      {{{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Color pattern"}}},
      {{{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Grid"}}},
      {{{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "Grid"}}},
      {{{"mode", "Gray"}, {"depth", "16"}, {"test-picture", "Grid"}}},
      {{{"mode", "Color"}, {"three-pass", "no"}, {"depth", "8"}, {"test-picture", "Grid"}, {"resolution", "75"}}},
  };
  for (const Case& c : cases) {
    std::string description, commandLine;
    std::unique_ptr<SaneDevice> device = library->Open("test:0");
    ASSERT_TRUE(device);
    for (const auto& [name, value] : c.options) {
      std::string error;
      ASSERT_TRUE(device->SetOption(name, value, &error)) << name << ": " << error;
      description += name + "=" + value + " ";
      // Builds for example --test-picture='Color pattern'; the quotes keep a value with a blank in
      // one piece.
      commandLine += "--" + name + "='" + value + "' ";
    }
    ScanResult scanned = device->ScanPicture();
    ASSERT_EQ(scanned.status, ScanStatus::ok) << description << scanned.message;
    // Closes the device before scanimage opens the same one.
    device.reset();
    const testing::PnmImage expected = sane->Scan("test:0", commandLine);
    // An empty reference would leave no pixels to compare.
    ASSERT_GT(expected.width, 0) << description;
    const Bitmap& picture = *scanned.picture;
    ASSERT_EQ(picture.GetWidth(), expected.width) << description;
    ASSERT_EQ(picture.GetHeight(), expected.height) << description;
    // Differences are counted and checked once, so a wrong picture gives one failure and not one
    // for each pixel.
    int differences = 0;
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        const Color c = picture.GetPixel(x, y);
        // The reference holds one byte per sample, in the 16-bit cases too. With three channels
        // and a width of 157, pixel (2, 1) starts at (157 + 2) * 3 = 477.
        const uint8_t* e = &expected.data[static_cast<size_t>(y * expected.width + x) * expected.channels];
        // A gray reference has a single channel, which must show up in red, green and blue alike.
        const uint8_t r = e[0], g = expected.channels == 3 ? e[1] : e[0], b = expected.channels == 3 ? e[2] : e[0];
        if (c.GetA() != 255 || c.GetR() != r || c.GetG() != g || c.GetB() != b) ++differences;
      }
    EXPECT_EQ(differences, 0) << description;
  }
}

TEST_F(SaneTestBackend, CancelEndsTheScan) {
  std::unique_ptr<SaneDevice> device = library->Open("test:0");
  ASSERT_TRUE(device);
  // Cancelling before the scan starts needs no second thread and no timing: the request stays in
  // force until Rearm, so ScanPicture has to end at once. The same open device must then scan
  // normally.
  device->Cancel();
  EXPECT_EQ(device->ScanPicture().status, ScanStatus::cancelled);
  device->Rearm();
  EXPECT_EQ(device->ScanPicture().status, ScanStatus::ok);
}

TEST_F(SaneTestBackend, FeederRunsOutOfPaper) {
  std::unique_ptr<SaneDevice> device = library->Open("test:1");
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->SetOption("source", "Automatic Document Feeder"));
  // The feeder gives ten pictures and the eleventh call reports noDocuments, which stays in r. The
  // limit of 20 only ends the loop if the feeder never runs out; r is then still ok and the check
  // below fails.
  int pictures = 0;
  ScanResult r;
  while ((r = device->ScanPicture()).status == ScanStatus::ok && pictures < 20) ++pictures;
  EXPECT_EQ(r.status, ScanStatus::noDocuments);
  EXPECT_EQ(pictures, 10);
}

}  // namespace
}  // namespace zt
