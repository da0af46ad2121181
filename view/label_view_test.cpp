/*
 * Drives the label view through its commands, printer queries and lifecycle calls, and reads the
 * outcome from the view's fields, the document's modified flag and the calls logged by test
 * doubles. The printer tests share DriverAnswer, which builds a driver's reply, and hand the view
 * either a null or a recording sink. Where old state must be cleared, the test first fills it with
 * nonzero values, so that defaults cannot make it pass.
 */
#include "view/label_view.h"

#include <gtest/gtest.h>

#include <array>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/password_dialogs_testing.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::ScriptedDialogs;

// Keeps the view attached to the document for the length of a test. The destructor body runs
// before either member is destroyed, so RemoveView still gets a live view.
struct DocWithView {
  DocWithView() { doc.AddView(&view); }
  ~DocWithView() { doc.RemoveView(&view); }
  CLabelDoc doc;
  CLabelView view;
};

TEST(PasswordAdmin, TheViewCommandEditsTheLabelsUsersAndMarksTheDocumentOnlyWhenTheyChanged) {
  ScriptedDialogs dialogs;
  DocWithView d;
  d.doc.SetModifiedFlag(false);
  int adminShown = 0;
  dialogs.admin = [&](CPasswordAdmin& admin) {
    ++adminShown;
    EXPECT_TRUE(admin.Items().empty());
  };
  EXPECT_TRUE(d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr));
  EXPECT_EQ(adminShown, 1);
  EXPECT_FALSE(d.doc.IsModified());

  // The first run only opened the dialog and left the flag clear. This one adds a user from the
  // scripted entry, so the flag must rise.
  dialogs.admin = [](CPasswordAdmin& admin) { admin.OnAddUser(); };
  dialogs.entries.push_back({{"Ann", "pw"}});
  d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr);
  EXPECT_EQ(d.view.State().passwords.users, std::vector<std::string>{"Ann"});
  EXPECT_TRUE(d.doc.IsModified());
}

// No ScriptedDialogs exists here, yet the command must still report itself handled.
TEST(PasswordAdmin, WithNoDialogToShowTheViewCommandLeavesTheLabelAlone) {
  DocWithView d;
  d.doc.SetModifiedFlag(false);
  EXPECT_TRUE(d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr));
  EXPECT_TRUE(d.view.State().passwords.users.empty());
  EXPECT_FALSE(d.doc.IsModified());
}

// Lays out the words least significant byte first at offsets 0, 4 and 8: w0 = 0x20000 becomes the
// bytes 00 00 02 00, whatever the host's byte order.
std::array<uint8_t, 40> DriverAnswer(uint32_t w0, uint32_t w1, uint32_t w2) {
  std::array<uint8_t, 40> a{};
  const uint32_t words[3] = {w0, w1, w2};
  for (size_t w = 0; w < 3; ++w)
    for (size_t i = 0; i < 4; ++i) a[4 * w + i] = static_cast<uint8_t>(words[w] >> (8 * i));
  // Words past the third mean nothing to the view.
  for (size_t i = 12; i < 40; ++i) a[i] = 0xEE;
  return a;
}

// The fields start nonzero, as if an earlier driver had answered, so the zeros prove that a query
// left unanswered drops the old capabilities.
TEST(QueryPrinterDriver, AForeignDriverLeavesEveryCapabilityZero) {
  CLabelView view;
  view.m_driverCaps.words[0] = 0x60000;
  view.m_driverCaps.words[1] = 0x20102;
  view.m_driverCaps.words[2] = 0xFFFF;
  view.m_nativeAvailable = view.m_graphicsAvailable = 1;
  view.m_driverLevel = 2;
  NullEscapeSink foreign;
  EXPECT_EQ(view.QueryPrinterDriver(&foreign), 0u);
  EXPECT_EQ(view.m_driverCaps.words[0], 0u);
  EXPECT_EQ(view.m_driverCaps.words[1], 0u);
  EXPECT_EQ(view.m_driverCaps.words[2], 0u);
  EXPECT_EQ(view.m_driverCaps.PrinterClass(), 0);
  EXPECT_EQ(view.m_nativeAvailable, 0);
  EXPECT_EQ(view.m_graphicsAvailable, 0);
  EXPECT_EQ(view.m_driverLevel, 0);
}

// A null sink also returns 0 but, unlike a foreign driver, keeps what an earlier query found.
TEST(QueryPrinterDriver, WithoutAPrinterNothingChanges) {
  CLabelView view;
  view.m_driverCaps.words[1] = 0x20102;
  view.m_nativeAvailable = 1;
  EXPECT_EQ(view.QueryPrinterDriver(nullptr), 0u);
  EXPECT_EQ(view.m_driverCaps.words[1], 0x20102u);
  EXPECT_EQ(view.m_nativeAvailable, 1);
}

TEST(QueryPrinterDriver, TheDriversAnswerIsKeptByTheView) {
  struct Case {
    uint32_t w0, w1, w2;
    int32_t printerClass;
    bool gs1;
    int32_t level, native, graphics;
    int32_t symbology;
    bool printsIt;
  };
  // In w1 the low byte is the printer class, a next byte of 1 means GS1 (0x00000205 gives class 5
  // without it), and the upper half is the level. In w0, 0x20000 turns on native and 0x40000
  // graphics, so 0x60000 gives both. A bit's position in w2 is not the symbology number: 1 << 8
  // admits symbology 2, while 28 is refused even with all bits set.
  const Case cases[] = {
      {0x20000, 0x00020101, 1u << 8, 1, true, 2, 1, 0, 2, true},
      {0x40001, 0x00010002, 1u << 3, 2, false, 1, 0, 1, 27, true},
      {0x60000, 0x00020003, 0xFFFFFFFF, 3, false, 2, 1, 1, 28, false},
      {0x10000, 0x00000205, 1u << 2, 5, false, 0, 0, 0, 35, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.w0 << " " << c.w1 << " " << c.w2);
    CLabelView view;
    testing::RecordingEscapeSink driver;
    driver.answer = DriverAnswer(c.w0, c.w1, c.w2);
    EXPECT_EQ(view.QueryPrinterDriver(&driver), c.w0);
    EXPECT_EQ(view.m_driverCaps.words[0], c.w0);
    EXPECT_EQ(view.m_driverCaps.words[1], c.w1);
    EXPECT_EQ(view.m_driverCaps.words[2], c.w2);
    EXPECT_EQ(view.m_driverCaps.PrinterClass(), c.printerClass);
    EXPECT_EQ(view.m_driverCaps.GS1Start(), c.gs1);
    EXPECT_EQ(view.m_driverLevel, c.level);
    EXPECT_EQ(view.m_nativeAvailable, c.native);
    EXPECT_EQ(view.m_graphicsAvailable, c.graphics);
    EXPECT_EQ(view.m_driverCaps.PrintsSymbology(c.symbology), c.printsIt);
    ASSERT_EQ(driver.queried.size(), 1u);
    testing::ExpectSameBlock(driver.queried[0], testing::GoldenBlock().I32(20, 100).I32(68, 2));
    EXPECT_TRUE(driver.sent.empty());
  }
}

// The 0xAA fill makes stale bytes show. The foreign driver leaves the zeros visible; the second
// call shows that an answer comes back whole, with the escape number and its argument at offsets
// 20 and 24 of the block.
TEST(SendPrinterEscape, TheAnswerIsZeroedBeforeTheDriverSeesIt) {
  CLabelView view;
  std::array<uint8_t, 40> answer;
  answer.fill(0xAA);
  NullEscapeSink foreign;
  view.SendPrinterEscape(100, &foreign, 7, answer);
  EXPECT_EQ(answer, (std::array<uint8_t, 40>{}));
  answer.fill(0xAA);
  testing::RecordingEscapeSink driver;
  driver.answer = DriverAnswer(1, 2, 3);
  view.SendPrinterEscape(101, &driver, 7, answer);
  EXPECT_EQ(answer, driver.answer);
  ASSERT_EQ(driver.queried.size(), 1u);
  testing::ExpectSameBlock(driver.queried[0], testing::GoldenBlock().I32(20, 101).I32(24, 7).I32(68, 2));
}

using BarCalls = std::vector<std::pair<int32_t, bool>>;

// Each pair is a bar item and its enabled state, compared in order, so item 7 must follow item 8.
// A count of 1 is the closing label itself; a second document or a command-line print leaves both
// bars untouched.
TEST(DesignViewLifecycle, ClosingTheLastLabelDisablesTheBarItems) {
  struct Case {
    const char* name;
    int32_t documents;
    bool commandLinePrint;
    BarCalls font, property;
  } cases[] = {
      {"last label",
       1,
       false,
       {{0, false}, {1, false}, {6, false}, {8, false}, {7, false}},
       {{2, false}, {3, false}, {4, false}, {5, false}, {9, false}}},
      {"one of two", 2, false, {}, {}},
      {"command-line print", 1, true, {}, {}},
  };
  for (const auto& c : cases) {
    testing::DesignViewFixture f;
    f.environment.documents = c.documents;
    f.environment.commandLinePrint = c.commandLinePrint;
    f.view.PostNcDestroy();
    EXPECT_EQ(f.environment.fontBar.calls, c.font) << c.name;
    EXPECT_EQ(f.environment.propertyBar.calls, c.property) << c.name;
  }
}

// Only the first row repaints. Three objects are still few enough and four are not, even with a
// valid hovered index, and an image prevents the repaint from inside a group too.
TEST(DesignViewLifecycle, TimerRepaintsOnlySmallLabelsUnderThePointer) {
  auto object = [](int32_t kind) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kind;
    return o;
  };
  struct Case {
    const char* name;
    std::vector<int32_t> kinds;
    int32_t hovered;
    bool integration;
    int repaints;
  } cases[] = {
      {"three shapes, one hovered", {kindRectangle, kindEllipse, kindLine}, 0, false, 1},
      {"nothing under the pointer", {kindRectangle}, -1, false, 0},
      {"four objects", {kindRectangle, kindRectangle, kindRectangle, kindRectangle}, 1, false, 0},
      {"an image", {kindRectangle, kindImage}, 0, false, 0},
      {"an image in a group", {kindGroup}, 0, false, 0},
      {"integration mode", {kindRectangle}, 0, true, 0},
  };
  for (const auto& c : cases) {
    testing::DesignViewFixture f;
    for (int32_t kind : c.kinds) f.view.State().objects.push_back(object(kind));
    if (c.kinds == std::vector<int32_t>{kindGroup}) f.view.State().objects[0]->children.push_back(object(kindImage));
    f.view.State().objectUnderMouse = c.hovered;
    f.environment.integration = c.integration;
    // Restarts the count so that it holds only what OnTimer adds.
    f.host.invalidations = 0;
    f.view.OnTimer();
    EXPECT_EQ(f.host.invalidations, c.repaints) << c.name;
  }
}

}  // namespace
}  // namespace zt
