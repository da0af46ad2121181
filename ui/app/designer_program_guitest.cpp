// The designer as a user meets it: the built program started on the test's display under the window manager that
// runs there, driven by keys and pointer through the X server, each command's effect read from outside (the
// windows it shows, the files it writes, how it ends). Nothing waits for the window manager: a user does not.
//
// The menu walks are tables, one walk per menu: a row names a command (a menu path of the main window, or keys),
// what the user does in the window it opens, and the effect that shows it worked. A new command is one more row,
// such as {"Edit>Copy", nullptr, [](Designer& d) { ... }, "what the user sees"}: a menu path is pressed through the
// mnemonics of the program's own menus (Alt and the menu's letter, then each item's), one chord after the other
// once the menu shows; an item without a mnemonic of its own in its menu is given as "keys:ctrl+c" instead. The
// program's standard error is kept in its folder (ProgramDriver::StandardError).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "database/database_settings.h"
#include "model/hostile_files_testing.h"
#include "model/label_file.h"
#include "model/label_image.h"
#include "model/label_limits.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/core/archive.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "render/richtext/rich_text.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "testsupport/file_bytes.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/jpeg_samples.h"
#include "testsupport/pdf_info.h"
#include "testsupport/pdf_letters.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"

namespace zt {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// One row of a menu walk.
struct Command {
  const char* name;  // a menu path of the main window ("File>New"), or keys when it starts with "keys:"
  // What the user does in what the command opens; true when that went as expected.
  std::function<bool(Designer&)> answer;
  // Holds once the command had its effect (polled with a generous deadline); none when the answer checked it.
  std::function<bool(Designer&)> effect;
  const char* expected;
};

// Runs the rows in order on a designer past its start-up.
void Walk(Designer& d, const std::vector<Command>& rows) {
  const FrameResource* frame = FindFrameResource(IDR_MAINFRAME);
  ASSERT_NE(frame, nullptr);
  for (const Command& row : rows) {
    SCOPED_TRACE(row.name);
    std::string keys = row.name;
    if (keys.rfind("keys:", 0) == 0) {
      keys = keys.substr(5);
    } else {
      std::string why;
      keys = MenuKeys(*frame, row.name, why);
      ASSERT_FALSE(keys.empty()) << why;
    }
    // Each command starts from the main window with the keys.
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    ASSERT_TRUE(d.MenuKeys(keys, row.name));
    if (row.answer) {
      ASSERT_TRUE(row.answer(d)) << "what \"" << row.name << "\" opened did not go as expected";
    }
    // A row without an effect of its own shows it in what its answer checked.
    if (row.effect) {
      EXPECT_TRUE(testing::Eventually([&] { return row.effect(d); })) << "expected: " << row.expected;
    }
  }
}

// A label file of widthIn x heightIn inches, written as name into the program's folder, holding one red rectangle;
// its path.
std::string RedRectangleLabel(const ProgramDriver& p, float widthIn, float heightIn, int32_t left, int32_t top,
                              int32_t width, int32_t height, const std::string& name = "label.lbx") {
  const std::string path = p.Folder() / name;
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(RedRectangle(left, top, width, height));
  testing::WriteBytes(path, LabelOfSize(widthIn, heightIn, std::move(objects)));
  return path;
}

// The first box of white (an edit field) that a window shows, top left first: white rows of 40 pixels or more
// between pixels that are not white, from its top down to a row that is not white; empty when none shows (a
// window not painted yet shows white all over).
PixelBox FirstWhiteBox(ProgramDriver& p, Window window) {
  PixelBox box;
  testing::Eventually([&] {
    const testing::ScreenPicture picture = p.Picture(window);
    auto white = [&](int x, int y) {
      const uint8_t* px = &picture.rgb[(size_t(y) * picture.width + x) * 3];
      return px[0] == 255 && px[1] == 255 && px[2] == 255;
    };
    for (int y = 1; y + 1 < picture.height; ++y)
      for (int x = 1; x + 1 < picture.width; ++x) {
        if (white(x - 1, y) || !white(x, y)) continue;
        int end = x;
        while (end + 1 < picture.width && white(end + 1, y)) ++end;
        if (end - x + 1 < 40 || end + 1 >= picture.width || end - x + 1 > picture.width / 2) {
          x = end;
          continue;
        }
        int bottom = y;
        while (bottom + 1 < picture.height && white(x, bottom + 1) && white(end, bottom + 1)) ++bottom;
        if (bottom - y < 8 || bottom + 1 >= picture.height || bottom - y > picture.height / 2) {
          x = end;
          continue;
        }
        box = {x, y, end, bottom};
        return true;
      }
    return false;
  });
  return box;
}

// Where the window shows the current object's handles; empty when nothing is selected.
PixelBox Handles(ProgramDriver& p, Window main) { return FindColour(p.Picture(main), 0, 255, 0); }

// A click that selects what `find` shows: the click took once the handles show. One placed from a look at a
// window that was still settling goes elsewhere; it is placed again from a fresh look, as a user clicks again.
bool ClickToSelect(ProgramDriver& p, Window main, const std::function<PixelBox()>& find) {
  for (int tries = 0; tries < 3; ++tries) {
    const PixelBox box = find();
    if (box.Empty()) return false;
    p.Click(main, box.CentreX(), box.CentreY());
    if (testing::Eventually([&] { return !Handles(p, main).Empty(); }, 10s)) return true;
  }
  return false;
}

// The lowest rows of a colour that the picture shows, down from where the colour begins after rows without it,
// and how far across the colour reaches in them; empty when it shows none.
// Whether the two looks of a window differ over more than a caret's width: a blinking caret alone does not count.
bool WiderChangeThanACaret(const testing::ScreenPicture& before, const testing::ScreenPicture& after) {
  if (before.width != after.width || before.height != after.height) return true;
  int left = before.width, right = -1;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) {
      const size_t at = (size_t(y) * size_t(before.width) + size_t(x)) * 3;
      if (before.rgb[at] != after.rgb[at] || before.rgb[at + 1] != after.rgb[at + 1] ||
          before.rgb[at + 2] != after.rgb[at + 2]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  return right - left >= 3;
}

PixelBox LowestBand(const testing::ScreenPicture& picture, uint8_t red, uint8_t green, uint8_t blue) {
  PixelBox band{picture.width, -1, -1, -1};
  for (int y = picture.height - 1; y >= 0; --y) {
    bool found = false;
    for (int x = 0; x < picture.width; ++x)
      if (Near(&picture.rgb[(size_t(y) * picture.width + x) * 3], red, green, blue)) {
        found = true;
        band.left = std::min(band.left, x), band.right = std::max(band.right, x);
      }
    if (found && band.bottom < 0) band.bottom = y;
    if (found) band.top = y;
    if (!found && band.bottom >= 0) break;
  }
  if (band.bottom < 0) return {};
  return band;
}

// The red text of a Text page, the lowest red the sheet shows (the toolbar above shows its colour too), once it
// is the same in two looks: the sheet has settled where it shows. Empty when it never does.
PixelBox SettledRedText(ProgramDriver& p, Window sheet) {
  PixelBox red, last;
  const bool settled = testing::Eventually([&] {
    red = LowestBand(p.Picture(sheet), 255, 0, 0);
    const bool still = !red.Empty() && red.left == last.left && red.top == last.top && red.right == last.right &&
                       red.bottom == last.bottom;
    last = red;
    return still;
  });
  return settled ? red : PixelBox{};
}

// The one text of a label opened on its Text page by keys (Tab selects it, Return opens its sheet), a click into
// its red letters and Ctrl+A: all of it selected. The sheet and where its text showed.
::testing::AssertionResult SelectAllOfTheText(Designer& d, Window& sheet, PixelBox& red) {
  d.p.Keys("Tab Return");
  if (auto ready = d.TakesKeys("Text Properties"); !ready) return ready;
  sheet = d.p.WindowTitled("Text Properties");
  red = SettledRedText(d.p, sheet);
  if (red.Empty()) return ::testing::AssertionFailure() << "the text does not show";
  d.p.Click(sheet, red.CentreX(), red.CentreY());
  d.p.Keys("ctrl+a");
  return ::testing::AssertionSuccess();
}

// The first wide control below row y of the picture (a button, on a page whose background is white): its top edge
// is the first line of one colour, not white, that runs 100 pixels or more across, and it reaches down to where
// white comes again under the line's middle. Empty when none shows.
PixelBox FirstWideControlBelow(const testing::ScreenPicture& picture, int y) {
  auto rgb = [&](int x, int row) { return &picture.rgb[(size_t(row) * picture.width + x) * 3]; };
  auto white = [&](int x, int row) { return rgb(x, row)[0] > 250 && rgb(x, row)[1] > 250 && rgb(x, row)[2] > 250; };
  for (int row = std::max(y, 0); row < picture.height; ++row)
    for (int x = 0; x < picture.width; ++x) {
      if (white(x, row)) continue;
      int end = x;
      // A run of one colour that stays off white: the faint edge of a colour glyph is no control.
      while (end + 1 < picture.width && !white(end + 1, row) &&
             Near(rgb(end + 1, row), rgb(x, row)[0], rgb(x, row)[1], rgb(x, row)[2]))
        ++end;
      if (end - x + 1 >= 100) {
        PixelBox box{x, row, end, row};
        while (box.bottom + 1 < picture.height && !white(box.CentreX(), box.bottom + 1)) ++box.bottom;
        return box;
      }
      x = end;
    }
  return {};
}

// The left edge of the label's window: where the desk's grey begins on the window's middle row.
int DeskLeft(const testing::ScreenPicture& picture) {
  const int y = picture.height / 2;
  for (int x = 0; x < picture.width; ++x)
    if (Near(&picture.rgb[(size_t(y) * picture.width + x) * 3], 144, 153, 174)) return x;
  return -1;
}

// What the label's window shows (right of where the desk begins), row by row.
std::vector<uint8_t> LabelWindow(const testing::ScreenPicture& picture) {
  std::vector<uint8_t> shown;
  const int left = DeskLeft(picture);
  if (left < 0) return shown;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = &picture.rgb[(size_t(y) * picture.width + left) * 3];
    shown.insert(shown.end(), row, row + size_t(picture.width - left) * 3);
  }
  return shown;
}

// The highlighted row of the Tool Box (left of the label's window, in the toolkit's selection colour): the rows
// round one the colour fills most, down to the rows of the item's name, where the letters leave it gaps. A short
// name (QR) fills fewer pixels of a row than the icons of the bars above: a band less high than a row is passed
// over. Empty when none shows.
PixelBox ToolBoxHighlight(const testing::ScreenPicture& picture) {
  const int right = DeskLeft(picture);
  if (right < 0) return {};
  std::vector<int> counts(size_t(picture.height), 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < right; ++x)
      counts[size_t(y)] += Near(&picture.rgb[(size_t(y) * picture.width + x) * 3], 53, 132, 228);
  std::vector<int> rows(counts.size());
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = int(y);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
  for (const int peak : rows) {
    if (counts[size_t(peak)] < 12) return {};
    int top = peak, bottom = peak;
    while (top > 0 && counts[size_t(top - 1)] >= 3) --top;
    while (bottom + 1 < picture.height && counts[size_t(bottom + 1)] >= 3) ++bottom;
    if (bottom - top + 1 < 10) continue;
    PixelBox band{right, top, -1, bottom};
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < right; ++x)
        if (Near(&picture.rgb[(size_t(y) * picture.width + x) * 3], 53, 132, 228))
          band.left = std::min(band.left, x), band.right = std::max(band.right, x);
    return band;
  }
  return {};
}

// Picks a Tool Box item as a user does by keys: a click on the lowest folder the tree shows (the toolbar above
// shows a folder too) gives the tree the keys, the item's name typed finds it (then `keys`, such as Down from a
// folder of the same name), and the row it highlights is where a drag of it starts. Empty when no row shows
// highlighted.
PixelBox PickToolBoxItem(ProgramDriver& p, Window main, const std::string& typed, const std::string& keys) {
  const testing::ScreenPicture picture = p.Picture(main);
  const int right = DeskLeft(picture);
  auto folderAt = [&](int y) {
    for (int x = 0; x < right; ++x)
      if (Near(&picture.rgb[(size_t(y) * picture.width + x) * 3], 244, 212, 108)) return x;
    return -1;
  };
  int folderX = -1, folderTop = -1, folderBottom = -1;
  for (int y = picture.height - 1; y >= 0 && folderTop < 0; --y) {
    const int x = folderAt(y);
    if (x >= 0 && folderBottom < 0) folderBottom = y, folderX = x;
    if (x < 0 && folderBottom >= 0) folderTop = y + 1;
  }
  if (folderTop < 0 || folderBottom < 0) {
    picture.SavePpm("toolbox-no-folder.ppm");
    return {};
  }
  p.Click(main, folderX + 4, (folderTop + folderBottom) / 2);
  PixelBox folder;
  if (!testing::Eventually([&] {
        folder = ToolBoxHighlight(p.Picture(main));
        return !folder.Empty() && folder.top <= folderBottom && folder.bottom >= folderTop;
      })) {
    p.Picture(main).SavePpm("toolbox-folder-not-chosen.ppm");
    return {};
  }
  p.Type(typed);
  if (!keys.empty()) p.Keys(keys);
  // Another row, the same in two looks: the tree has scrolled to it.
  PixelBox row, last;
  const bool found = testing::Eventually([&] {
    row = ToolBoxHighlight(p.Picture(main));
    const bool moved = !row.Empty() && row.top != folder.top;
    const bool still = moved && row.top == last.top && row.left == last.left && row.right == last.right;
    last = row;
    return still;
  });
  if (!found) p.Picture(main).SavePpm("toolbox-item-not-found.ppm");
  return found ? row : PixelBox{};
}

bool WholeOnLabel(const CLabelObject& o, int32_t width, int32_t height) {
  const int64_t x0 = std::min<int64_t>(o.left, int64_t{o.left} + o.width);
  const int64_t x1 = std::max<int64_t>(o.left, int64_t{o.left} + o.width);
  const int64_t y0 = std::min<int64_t>(o.top, int64_t{o.top} + o.height);
  const int64_t y1 = std::max<int64_t>(o.top, int64_t{o.top} + o.height);
  return x0 >= 0 && x1 <= width && y1 <= 0 && y0 >= -height;
}

std::string Placed(const CLabelObject& o) {
  return std::to_string(o.left) + "," + std::to_string(o.top) + " " + std::to_string(o.width) + "x" +
         std::to_string(o.height);
}

// How far the status bar's message (its first pane, at the window's lower left) reaches: the rightmost dark pixel
// of the bottom rows in the window's left half.
int MessageReach(const testing::ScreenPicture& picture) {
  int reach = -1;
  for (int y = std::max(0, picture.height - 18); y < picture.height; ++y)
    for (int x = 0; x < picture.width / 2; ++x) {
      const uint8_t* rgb = &picture.rgb[(size_t(y) * picture.width + x) * 3];
      if (rgb[0] + rgb[1] + rgb[2] < 240) reach = std::max(reach, x);
    }
  return reach;
}

// Start-up as a new user meets it: the stock picker, and then the tip of the day, each on top with the keys at
// once, answered by Return and Escape; with a label file given, the tip of the day.
TEST(DesignerProgram, StartUpDialogsComeUpOnTopWithTheKeys) {
  {
    ProgramDriver program;
    ASSERT_TRUE(program.Connected());
    ASSERT_TRUE(program.Start());
    Designer d(program);
    EXPECT_TRUE(d.Answer(kPicker, "Return"));
    EXPECT_TRUE(d.Answer(kTips, "Escape"));
    EXPECT_TRUE(d.TakesKeys(kMainTitle));
    program.Keys("alt+f x");
    EXPECT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_TRUE(program.StandardErrorLines("toolkit assertion").empty()) << program.StandardError();
  }
  {
    ProgramDriver program;
    testing::WriteBytes(program.Folder() / "label.lbx", BarcodeLabel());
    ASSERT_TRUE(program.Start({program.Folder() / "label.lbx"}));
    Designer d(program);
    EXPECT_TRUE(d.Answer(kTips, "Escape"));
    EXPECT_TRUE(d.TakesKeys(kMainTitle));
    program.Keys("alt+f x");
    EXPECT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0);
  }
}

// The File menu: a new label saved as a file that reads back as a new label, the barcode label opened again and
// printed to a PDF that shows its symbol, and Exit ending the program with code 0.
TEST(DesignerProgram, FileMenuWalk) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/barcode.lbx", BarcodeLabel());
  ASSERT_TRUE(program.Start({folder + "/barcode.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));

  const std::string saved = folder + "/new.lbx", pdf = folder + "/printed.pdf";
  const std::vector<Command> rows = {
      // The new label asks for its stock; it shows what it is once saved, in the next row.
      {"File>New", [](Designer& d) { return d.Answer(kPicker, "Return"); }, nullptr, "a new label"},
      {"File>Save As", [&](Designer& d) { return d.ChooseFile("Save As", saved, false); },
       [&](Designer&) {
         LabelState label;
         return FileWritten(saved) && ReadLabel(saved, label) && label.objects.empty();
       },
       "the new label, without objects, saved as new.lbx"},
      {"File>Open", [&](Designer& d) { return d.ChooseFile("Open", folder + "/barcode.lbx", true); }, nullptr,
       "the barcode label open"},
      {"File>Print",
       [&](Designer& d) {
         // "Print to file", then OK: the chooser asks where.
         return d.TakesKeys("Print") && (d.p.Keys("alt+l Return"), true) && d.ChooseFile("Print to File", pdf, false);
       },
       [&](Designer&) {
         if (!FileWritten(pdf)) return false;
         const testing::Decoded read = testing::Decode(testing::RasterisePdf(pdf, 150), "Code128");
         return read.ok;
       },
       "the barcode label printed to printed.pdf, its Code 128 symbol readable"},
      {"File>Exit", nullptr, [](Designer& d) { return d.p.Ended(); }, "the program ends"},
  };
  Walk(d, rows);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_TRUE(program.StandardErrorLines("toolkit assertion").empty()) << program.StandardError();
}

// The Help menu: the About box and the tip of the day, each with the keys and closed by Escape.
TEST(DesignerProgram, HelpMenuWalk) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  testing::WriteBytes(program.Folder() / "barcode.lbx", BarcodeLabel());
  ASSERT_TRUE(program.Start({program.Folder() / "barcode.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  Walk(d, {
              {"Help>About Zentagra", [](Designer& d) { return d.Answer("About Zentagra", "Escape"); }, nullptr,
               "the About box, closed by Escape"},
              {"Help>Tip of The Day", [](Designer& d) { return d.Answer(kTips, "Escape"); }, nullptr,
               "the tip of the day, closed by Escape"},
              {"File>Exit", nullptr, [](Designer& d) { return d.p.Ended(); }, "the program ends"},
          });
  EXPECT_EQ(program.ExitCode(), 0);
}

// Enterprise > Integration starts the print server beside the designer: its own window, which says nothing of a
// default label it does not need, whose configuration commands ask for a file (no toolkit assertion) and keep
// running when the chooser is cancelled, and whose Exit ends it.
TEST(DesignerProgram, EnterpriseMenuWalk) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/barcode.lbx", BarcodeLabel());
  ASSERT_TRUE(program.Start({folder + "/barcode.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));

  pid_t server = 0;
  // A walk that fails half-way leaves no server behind to hold the display for the next test.
  struct EndServer {
    pid_t& pid;
    ~EndServer() {
      if (pid > 0 && kill(pid, 0) == 0) kill(pid, SIGKILL);
    }
  } endServer{server};
  auto serverWindow = [&] {
    for (Window w : program.Stacking())
      if (program.Title(w) == kMainTitle && program.WindowProcess(w) != program.Pid()) return w;
    return Window(0);
  };
  const std::vector<Command> rows = {
      {"Enterprise>Integration", nullptr,
       [&](Designer& d) {
         const Window w = serverWindow();
         server = w ? d.p.WindowProcess(w) : 0;
         return server > 0;
       },
       "the print server's window, of a process of its own"},
  };
  Walk(d, rows);
  ASSERT_GT(server, 0);
  // The server's window comes up with the keys: no message over it. A second program starting on a loaded
  // machine is given a minute.
  EXPECT_TRUE(d.TakesKeys(kMainTitle, server, 60s));

  // The server's own menu, driven by keys: the menu opens with no item chosen, "Open Label" comes first and
  // "Close Label" is greyed (passed over) while no label is open, so the configuration commands come next.
  const std::string configuration = folder + "/server.lbi";
  struct ServerCommand {
    const char* name;
    const char* keys;  // in the open Enterprise menu
    std::function<bool()> answerAndEffect;
  };
  const std::vector<ServerCommand> serverRows = {
      {"Enterprise>Save Configuration", "Down Down Down Return",
       [&] { return d.ChooseFile("Save As", configuration, false, server) && testing::Eventually([&] {
                      return FileWritten(configuration);
                    }); }},
      {"Enterprise>Open Configuration", "Down Down Return",
       [&] { return d.ChooseFile("Open", configuration, true, server); }},
      {"Enterprise>Open Configuration, cancelled", "Down Down Return",
       [&] { return d.Answer("Open", "Escape", server) && d.TakesKeys(kMainTitle, server); }},
      {"Enterprise>Exit", "x",
       [&] { return testing::Eventually([&] { return kill(server, 0) != 0 && !serverWindow(); }); }},
  };
  for (const ServerCommand& row : serverRows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(d.TakesKeys(kMainTitle, server));
    const size_t open = program.OpenMenus();
    program.Keys("alt+e");
    ASSERT_TRUE(testing::Eventually([&] { return program.OpenMenus() > open; })) << "the menu did not open";
    program.Keys(row.keys);
    EXPECT_TRUE(row.answerAndEffect());
  }
  if (kill(server, 0) == 0) kill(server, SIGKILL);
  EXPECT_TRUE(program.StandardErrorLines("toolkit assertion").empty()) << program.StandardError();
  EXPECT_TRUE(program.StandardErrorLines("defaultlabelprint").empty()) << program.StandardError();

  // The manager gives the keys back to the designer once the server's window has gone, in its own time: keys
  // pressed before that reach no window.
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// The height a menu opens with once it has settled (GTK may size a new menu twice); it is closed again by Escape.
// 0 when no menu opened. A submenu that it opens with its first item lies above it.
int OpenedMenuHeight(ProgramDriver& p, const std::string& keys) {
  p.Keys(keys);
  if (!testing::Eventually([&] { return p.OpenMenus() > 0; })) return 0;
  int last = -1;
  testing::Eventually([&] {
    const auto boxes = p.OpenMenuBoxes();
    const int height = boxes.empty() ? -1 : boxes.front().height;
    const bool settled = height > 0 && height == last;
    last = height;
    if (!settled) std::this_thread::sleep_for(250ms);
    return settled;
  });
  p.Keys("Escape");
  testing::Eventually([&] { return p.OpenMenus() == 0; });
  return last;
}

// How tall a menu of the program's resource must at least be to show all its items, the entries that the program
// adds to it among them, when each item is at least as tall as one of the Window menu's list (a separator may
// take no room).
int LeastMenuHeight(const Menu& menu, int addedItems, int itemHeight) {
  int items = addedItems;
  for (const MenuItem& item : menu.items)
    items += item.kind == MenuItemKind::Command || item.kind == MenuItemKind::CheckCommand ||
             item.kind == MenuItemKind::Submenu;
  return items * itemHeight;
}

// A start with a recent label: each menu of the menu bar opens the first time as tall as its items need and as
// the next time (no scroll arrow over a cut list), the File menu with the recent labels and the Window menu with
// the open one; the first opening of the Window menu after a label is added is taller by that label's item.
TEST(DesignerProgram, MenusOpenAsTallAsTheirItems) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/barcode.lbx", BarcodeLabel());
  testing::WriteBytes(folder + "/other.lbx", BarcodeLabel());
  fs::create_directories(folder + "/config/KLD-Zentagra");
  {
    std::ofstream settings(folder + "/config/KLD-Zentagra/settings.ini");
    settings << "[Recent File List]\nFile1=" << folder << "/other.lbx\n";
  }
  ASSERT_TRUE(program.Start({folder + "/barcode.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));

  // Each menu by its letter, the first time and the next.
  const std::span<const Menu> menus = FindFrameResource(IDR_MAINFRAME)->menus;
  std::vector<int> heights;
  const Menu* window = nullptr;
  int windowOne = 0;
  for (const Menu& menu : menus) {
    SCOPED_TRACE(Plain(menu.text));
    ASSERT_NE(Mnemonic(menu.text), 0);
    const std::string keys = std::string("alt+") + Mnemonic(menu.text);
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    const int first = OpenedMenuHeight(program, keys);
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    EXPECT_GT(first, 0) << "the menu did not open";
    EXPECT_EQ(first, OpenedMenuHeight(program, keys)) << "the menu opened at another height the first time";
    heights.push_back(first);
    if (Plain(menu.text) == "Window") window = &menu, windowOne = first;
  }
  ASSERT_TRUE(window && windowOne > 0) << "no Window menu";

  // A second label: the Window menu opens with its item at once.
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("ctrl+n");
  ASSERT_TRUE(d.Answer(kPicker, "Return"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const int windowTwo = OpenedMenuHeight(program, "alt+w");
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  EXPECT_EQ(OpenedMenuHeight(program, "alt+w"), windowTwo)
      << "the Window menu opened at another height the first time after a label was added";
  const int item = windowTwo - windowOne;
  ASSERT_GE(item, 15) << "the Window menu opened " << windowTwo << " px tall with two labels, " << windowOne
                      << " px with one";

  // The program adds two recent labels to the File menu, and the open label to the Window menu.
  for (size_t i = 0; i < menus.size(); ++i) {
    const std::string name = Plain(menus[i].text);
    const int added = name == "File" ? 2 : name == "Window" ? 1 : 0;
    EXPECT_GE(heights[i], LeastMenuHeight(menus[i], added, item)) << "the " << name << " menu cuts its items";
  }
  EXPECT_GE(windowTwo, LeastMenuHeight(*window, 2, item));

  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// By keys alone: Tab makes the label's object the selection and Return opens its properties, which Escape
// closes; the designer has the keys again after it.
TEST(DesignerProgram, TabSelectsAnObjectAndReturnOpensItsProperties) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  testing::WriteBytes(program.Folder() / "barcode.lbx", BarcodeLabel());
  ASSERT_TRUE(program.Start({program.Folder() / "barcode.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  program.Keys("Tab Return");
  EXPECT_TRUE(d.Answer("Barcode Properties", "Escape"));
  EXPECT_TRUE(d.TakesKeys(kMainTitle));
  // Edit > Properties, now that an object is selected; then Alt+Return.
  std::string why;
  const std::string keys = MenuKeys(*FindFrameResource(IDR_MAINFRAME), "Edit>Properties", why);
  ASSERT_FALSE(keys.empty()) << why;
  ASSERT_TRUE(d.MenuKeys(keys, "Edit>Properties"));
  EXPECT_TRUE(d.Answer("Barcode Properties", "Escape"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+Return");
  EXPECT_TRUE(d.Answer("Barcode Properties", "Escape"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// OK on a symbol's sheet with nothing touched keeps what another machine stored: the digits' face this machine
// lacks, a size below the size list and a weight between the list's two; a second OK saves the same bytes.
TEST(DesignerProgram, OkOnASheetWithNothingTouchedKeepsTheLabel) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string file = program.Folder() / "foreign.lbx";
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  auto barcode = testing::Code128Object(300, -3000, 4000, -1400, 30, sourceUserInput);
  barcode->data = "4711";
  barcode->hrShowText = 1;
  barcode->hrFont.SetFaceName("Arial Nova Cond");
  barcode->hrFont.height = 3 * 20;  // below the size list
  barcode->hrFont.weight = 700;
  label.objects.push_back(std::move(barcode));
  testing::WriteBytes(file, testing::LabelFileBytes(label));
  ASSERT_TRUE(program.Start({file}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  std::vector<std::vector<uint8_t>> saves;
  for (int round = 0; round < 2; ++round) {
    program.Keys(round == 0 ? "Tab Return" : "Return");
    ASSERT_TRUE(d.Answer("Barcode Properties", "Return")) << "OK did not close the sheet";
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    const fs::file_time_type before = fs::last_write_time(file);
    program.Keys("ctrl+s");
    LabelState saved;
    ASSERT_TRUE(ReadWhenSaved(file, before, saved)) << "Ctrl+S did not save the label";
    ASSERT_EQ(saved.objects.size(), 1u);
    EXPECT_EQ(saved.objects[0]->hrFont.GetFaceName(), "Arial Nova Cond");
    EXPECT_EQ(saved.objects[0]->hrFont.height, 3 * 20);
    EXPECT_EQ(saved.objects[0]->hrFont.weight, 700);
    saves.push_back(testing::ReadFile(file));
  }
  EXPECT_TRUE(saves[0] == saves[1]) << "the second OK changed the saved bytes";
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// A submenu opened by its letter takes the next letter: Arrange, Align To Label, Center centres the selected
// symbol on the label (and does not open Select Canvas of the Arrange menu), as the saved label shows.
TEST(DesignerProgram, ASubmenuOpenedByItsLetterTakesTheNextLetter) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string file = program.Folder() / "barcode.lbx";
  testing::WriteBytes(file, BarcodeLabel());
  ASSERT_TRUE(program.Start({file}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  program.Keys("Tab");
  std::string why;
  const std::string keys = MenuKeys(*FindFrameResource(IDR_MAINFRAME), "Arrange>Align To Label>Center", why);
  ASSERT_FALSE(keys.empty()) << why;
  ASSERT_TRUE(d.MenuKeys(keys, "Arrange>Align To Label>Center"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle)) << "something opened over the designer";
  // The file is there before the save: only the file the save writes tells where the symbol went.
  const fs::file_time_type before = fs::last_write_time(file);
  program.Keys("ctrl+s");
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(file, before, saved)) << "Ctrl+S did not save the label";
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_NE(saved.objects[0]->left, 300) << "the symbol stayed where it was";
  // Centred on the 4 in label, 5760 twips wide (the symbol's width is what its modules make it).
  EXPECT_NEAR(2 * saved.objects[0]->left + saved.objects[0]->width, 5760, 4);
  EXPECT_EQ(program.WindowTitled(kPicker), 0ul) << "Select Canvas opened";
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// The print-time prompt cancelled (Escape, then Yes on the question): the designer has the keys again, and they
// work there (Alt+F, X ends the program).
TEST(DesignerProgram, CancellingThePromptGivesTheKeysBackToTheDesigner) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteBytes(folder + "/prompt.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  ASSERT_TRUE(program.Start({folder + "/prompt.lbx"}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  program.Keys("alt+f p");
  ASSERT_TRUE(d.TakesKeys("Print"));
  program.Keys("alt+l Return");
  ASSERT_TRUE(d.ChooseFile("Print to File", folder + "/prompt.pdf", false));
  std::string prompt;
  ASSERT_TRUE(testing::Eventually([&] {
    for (const char* title : {"Prompt And Print One Label", "Initialize Prompt Variables"})
      if (program.WindowTitled(title)) prompt = title;
    return !prompt.empty();
  })) << "no prompt came up";
  ASSERT_TRUE(d.TakesKeys(prompt));
  program.Keys("Escape");
  EXPECT_TRUE(d.Answer("Cancel Print", "alt+y"));
  EXPECT_TRUE(d.Gone(prompt));
  EXPECT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// Undo back past a Save leaves a label that differs from its file: File > Close asks, and Yes saves the label as
// the screen shows it.
TEST(DesignerProgram, UndoPastASaveIsAChangeThatCloseAsksAbout) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string path = program.Folder() / "label.lbx";
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(RedRectangle(1440, -1440, 1440, -1440));
  testing::WriteBytes(path, LabelOfSize(4, 6, std::move(objects)));
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const PixelBox red = AwaitRed(program, main);
  ASSERT_FALSE(red.Empty()) << "the red rectangle never showed";
  program.Click(main, red.CentreX(), red.CentreY());
  ASSERT_TRUE(Choose(d, "Edit>Delete"));
  ASSERT_TRUE(AwaitRed(program, main, false).Empty()) << "Delete left the rectangle";
  auto before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  ASSERT_TRUE(saved.objects.empty());
  ASSERT_TRUE(Choose(d, "Edit>Undo"));
  ASSERT_FALSE(AwaitRed(program, main).Empty()) << "Undo did not bring the rectangle back";

  before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Close"));
  const Window question = AwaitMessage(program, main);
  ASSERT_NE(question, 0u) << "File > Close asked nothing; the label on the screen differs from its file";
  program.Keys("Return");
  LabelState closed;
  ASSERT_TRUE(ReadWhenSaved(path, before, closed)) << "Yes saved nothing";
  EXPECT_EQ(closed.objects.size(), 1u);
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);
}

// A change of what the file stores beside the objects, made in a dialog, outlives an edit and its Undo: File >
// Close asks, and Yes saves the change with the label as the screen shows it.
TEST(DesignerProgram, AChangeMadeInADialogOutlivesAnEditAndItsUndo) {
  struct Row {
    const char* command;
    const char* dialog;
    const char* text;  // typed over the field the dialog starts in; nullptr types nothing
    const char* keys;  // what takes the dialog's change
    std::function<bool(const LabelState&)> kept;
    const char* expected;
  };
  const Row rows[] = {
      {"File>Margins", "Margins", "500", "Return", [](const LabelState& l) { return l.margins.left == 720; },
       "a left margin of half an inch"},
      {"File>Print Options", "Print Options", nullptr, "alt+v Return",
       [](const LabelState& l) { return l.printOptions.printingOrder == 1; }, "the vertical printing order"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    ProgramDriver program;
    ASSERT_TRUE(program.Connected());
    const std::string path = RedRectangleLabel(program, 4, 6, 1440, -1440, 1440, -1440);
    ASSERT_TRUE(program.Start({path}));
    Designer d(program);
    ASSERT_TRUE(d.StartUp(true));
    const Window main = program.WindowTitled(kMainTitle);
    ASSERT_TRUE(Choose(d, row.command));
    ASSERT_TRUE(d.TakesKeys(row.dialog));
    if (row.text) {
      // Into its first field, by the pointer: the first white box of the dialog, top left first.
      const Window dialog = program.WindowTitled(row.dialog);
      const PixelBox field = FirstWhiteBox(program, dialog);
      ASSERT_FALSE(field.Empty()) << "no field to type into";
      program.Click(dialog, field.CentreX(), field.CentreY());
      program.Keys("ctrl+a");
      program.Type(row.text);
    }
    program.Keys(row.keys);
    ASSERT_TRUE(d.Gone(row.dialog));

    const PixelBox red = AwaitRed(program, main);
    ASSERT_FALSE(red.Empty()) << "the red rectangle never showed";
    program.Click(main, red.CentreX(), red.CentreY());
    ASSERT_TRUE(Choose(d, "Edit>Delete"));
    ASSERT_TRUE(AwaitRed(program, main, false).Empty()) << "Delete left the rectangle";
    ASSERT_TRUE(Choose(d, "Edit>Undo"));
    ASSERT_FALSE(AwaitRed(program, main).Empty()) << "Undo did not bring the rectangle back";

    const auto before = fs::last_write_time(path);
    ASSERT_TRUE(Choose(d, "File>Close"));
    ASSERT_NE(AwaitMessage(program, main), 0u) << "File > Close asked nothing: " << row.expected << " would be lost";
    program.Keys("Return");
    LabelState closed;
    ASSERT_TRUE(ReadWhenSaved(path, before, closed)) << "Yes saved nothing";
    EXPECT_TRUE(row.kept(closed)) << "expected: " << row.expected;
    EXPECT_EQ(closed.objects.size(), 1u);
    program.Keys("alt+f x");
    EXPECT_TRUE(program.AwaitEnd());
  }
}

// Insert > Image > From File: a damaged JPEG places nothing and the user is told at once; a whole one is placed
// with its whole path, and after Undo and Redo the saved label holds the picture as its file gave it (as PNG,
// which the label file stores).
TEST(DesignerProgram, AnInsertedPictureIsCheckedWhereItIsChosenAndKeptWhole) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string path = RedRectangleLabel(program, 4, 6, 720, -720, 1440, -720);
  fs::create_directories(program.Folder() / "pictures");
  const std::vector<uint8_t> jpeg = testing::GradientJpeg(90, 60, testing::JpegScans::sequential);
  const std::string photo = program.Folder() / "pictures/photo.jpg", cut = program.Folder() / "pictures/cut.jpg";
  testing::WriteBytes(photo, jpeg);
  testing::WriteBytes(cut, std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const PixelBox red = AwaitWholeRed(program, main, 1440, 720);
  ASSERT_FALSE(red.Empty()) << "the red rectangle never showed whole";
  const double perTwip = (red.right - red.left + 1) / 1440.0;
  auto at = [&](double tx, double ty) {
    return std::pair<int, int>{red.left + int((tx - 720) * perTwip), red.top + int((-ty - 720) * perTwip)};
  };
  const auto [x0, y0] = at(720, -2160);
  const auto [x1, y1] = at(2880, -3600);

  ASSERT_TRUE(Choose(d, "Insert>Image>From File"));
  program.Drag(main, x0, y0, x1, y1);
  ASSERT_TRUE(d.ChooseFile("Open", cut, true));
  ASSERT_NE(program.AwaitWindow("Note"), 0u) << "the damaged picture was placed without a word";
  EXPECT_TRUE(d.Answer("Note", "Return"));

  // The tool stays armed: the next drag places the whole picture.
  program.Drag(main, x0, y0, x1, y1);
  ASSERT_TRUE(d.ChooseFile("Open", photo, true));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  ASSERT_TRUE(Choose(d, "Edit>Undo"));
  ASSERT_TRUE(Choose(d, "Edit>Redo"));
  const auto before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  ASSERT_EQ(saved.objects.size(), 2u) << "one picture, placed once";
  const CLabelObject& placed = *saved.objects[1];
  EXPECT_EQ(placed.kind, kindImage);
  EXPECT_EQ(placed.imagePath, photo) << "the whole path";
  ASSERT_TRUE(placed.image);
  const std::span<const uint8_t> stored = placed.image->SourceBytes();
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(std::string(stored.begin() + 1, stored.begin() + 4), "PNG");
  // Pixel for pixel the picture the JPEG gives.
  const auto decoded = Bitmap::FromMemory(jpeg);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(placed.image->Width(), 90);
  ASSERT_EQ(placed.image->Height(), 60);
  int differing = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x)
      differing += placed.image->Pixel(x, y).GetValue() != decoded->GetPixel(x, y).GetValue();
  EXPECT_EQ(differing, 0);
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// A logo held by 36 objects of a label whose pictures leave room for less than another copy of it: chosen on the
// Image page of one more object (Tab, Return, Tab to Select Image From File, Space), it is taken, as the page's
// preview shows, and the label saves with the 37 objects holding the logo's bytes as one picture, within what a
// label's pictures may hold; printed with -p, the object shows the logo where it stands.
TEST(DesignerProgram, ALogoChosenOnTheImagePageOfOneMoreObjectIsThePictureTheOthersHold) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  auto encoded = [](int width, int height, Color (*colour)(int, int)) {
    Bitmap b(width, height, 300, 300);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) b.SetPixel(x, y, colour(x, y));
    std::vector<uint8_t> bytes;
    b.Encode("image/png", bytes);
    return bytes;
  };
  // Dark all over, with some texture.
  const std::vector<uint8_t> logo =
      encoded(1000, 1000, [](int x, int y) { return Color(uint8_t(x * 7 % 60), uint8_t(y * 5 % 60), 0); });
  const std::vector<uint8_t> pale = encoded(20, 20, [](int, int) { return Color(255, 255, 160); });
  ASSERT_FALSE(logo.empty());
  testing::WriteBytes(folder + "/logo.png", logo);
  // 7 to a row, 0.1 in apart; the first is the one the page is opened on.
  auto place = [](CLabelObject& o, int i) {
    o.left = 144 + (i % 7) * 780, o.top = -144 - (i / 7) * 780;
    o.width = 600, o.height = -600;
  };
  std::vector<std::unique_ptr<CLabelObject>> objects;
  for (int i = 0; i < 37; ++i) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindImage;
    place(*o, i);
    o->imagePath = i == 0 ? "" : folder + "/logo.png";
    o->image = CLabelImage::Decode(std::span<const uint8_t>(i == 0 ? pale : logo));
    ASSERT_TRUE(o->image);
    objects.push_back(std::move(o));
  }
  // White, and so large that the logo fits once more only as the picture the label holds already.
  auto filler = std::make_unique<CLabelObject>();
  filler->kind = kindImage;
  filler->left = 144, filler->top = -7200, filler->width = 1440, filler->height = -1368;
  filler->image = CLabelImage::Decode(testing::BlankPng(6000, 5700));
  ASSERT_TRUE(filler->image);
  objects.push_back(std::move(filler));
  const std::string path = folder + "/logos.lbx";
  testing::WriteBytes(path, LabelOfSize(4, 6, std::move(objects)));
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));

  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys("Image Properties"));
  const Window sheet = program.WindowTitled("Image Properties");
  // Select Image From File, the first wide button, beside the top of the preview of the pale picture; the same
  // in two looks, once the sheet has settled where it shows.
  PixelBox button, last;
  ASSERT_TRUE(testing::Eventually([&] {
    const testing::ScreenPicture picture = program.Picture(sheet);
    const PixelBox preview = FindColour(picture, 255, 255, 160);
    if (preview.Empty()) return false;
    button = FirstWideControlBelow(picture, preview.top - 6);
    const bool still = !button.Empty() && button.right < preview.left && button.left == last.left &&
                       button.top == last.top && button.right == last.right && button.bottom == last.bottom;
    last = button;
    return still;
  })) << "no button beside the preview";
  program.Click(sheet, button.CentreX(), button.CentreY());
  ASSERT_TRUE(d.ChooseFile("Open", folder + "/logo.png", true));
  // The preview, 180 pixels square, shows the dark logo in place of the pale picture.
  auto darkPixels = [&] {
    const testing::ScreenPicture picture = program.Picture(sheet);
    long dark = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
      dark += picture.rgb[i] < 70 && picture.rgb[i + 1] < 70 && picture.rgb[i + 2] < 70;
    return dark;
  };
  ASSERT_TRUE(testing::Eventually([&] { return darkPixels() > 20000; }))
      << "the page did not take the logo" << (program.WindowTitled("Note") ? " (a note came up)" : "");
  EXPECT_EQ(program.WindowTitled("Note"), 0u);
  const PixelBox ok = LowerRightButton(program.Picture(sheet));
  ASSERT_FALSE(ok.Empty()) << "no OK button";
  program.Click(sheet, ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(d.Gone("Image Properties"));

  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const auto before = fs::last_write_time(path);
  program.Keys("ctrl+s");
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved)) << "Ctrl+S did not save the label";
  ASSERT_EQ(saved.objects.size(), 38u);
  EXPECT_EQ(saved.objects[0]->imagePath, folder + "/logo.png");
  for (int i = 0; i < 37; ++i) {
    ASSERT_TRUE(saved.objects[i]->image) << i;
    EXPECT_TRUE(std::ranges::equal(saved.objects[i]->image->SourceBytes(), logo)) << i << " holds the logo's bytes";
    EXPECT_EQ(saved.objects[i]->image->SharedPicture(), saved.objects[1]->image->SharedPicture()) << i;
  }
  EXPECT_EQ(LabelFootprint::Of(saved).pixels, 1000000 + 6000 * 5700);
  program.Keys("alt+f x");
  ASSERT_TRUE(program.AwaitEnd());

  const std::string pdf = folder + "/logos.pdf";
  ASSERT_TRUE(program.Start({"-p", path, "-ff=" + pdf}));
  ASSERT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
  // At 100 dpi each logo is about 42 pixels square, dark all over; the first at 10 pixels from the top left.
  const testing::GreyImage page = testing::RasterisePdf(pdf, 100);
  ASSERT_GT(page.width, 60);
  long first = 0, all = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const bool dark = page.pixels[size_t(y) * page.width + x] < 100;
      all += dark;
      first += dark && x >= 14 && x < 48 && y >= 14 && y < 48;
    }
  EXPECT_GT(first, 34 * 34 * 9 / 10) << "the object chosen on the page prints the logo";
  EXPECT_GT(all, 37L * 1200);
}

// A label opened by a path relative to the folder the program started in goes into the recent list with its whole
// path: the program started again from elsewhere opens it from File's list.
TEST(DesignerProgram, TheRecentListOpensALabelGivenByARelativePath) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const fs::path folder = program.Folder().path();
  fs::create_directories(folder / "w");
  fs::create_directories(folder / "elsewhere");
  RedRectangleLabel(program, 4, 6, 1440, -1440, 1440, -1440, "w/old.lbx");
  // The program starts in the folder that the test sets as the current one.
  struct InFolder {
    explicit InFolder(const fs::path& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
    fs::path before;
  };
  {
    InFolder in(folder);
    ASSERT_TRUE(program.Start({"w/old.lbx"}));
  }
  {
    Designer d(program);
    ASSERT_TRUE(d.StartUp(true));
    ASSERT_FALSE(AwaitRed(program, program.WindowTitled(kMainTitle)).Empty()) << "w/old.lbx did not open";
    program.Keys("alt+f x");
    ASSERT_TRUE(program.AwaitEnd());
  }
  std::ifstream settings(folder / "config/KLD-Zentagra/settings.ini");
  const std::string ini((std::istreambuf_iterator<char>(settings)), {});
  EXPECT_NE(ini.find("File1=" + (folder / "w/old.lbx").string()), std::string::npos) << ini;

  {
    InFolder in(folder / "elsewhere");
    ASSERT_TRUE(program.Start());
  }
  Designer d(program);
  ASSERT_TRUE(d.StartUp(false));
  ASSERT_TRUE(d.MenuKeys("alt+f 1", "File>1"));
  const Window main = program.WindowTitled(kMainTitle);
  EXPECT_FALSE(AwaitRed(program, main).Empty()) << "the recent entry did not open the label";
  EXPECT_EQ(AwaitMessage(program, main, 2s), 0u) << "a message came instead of the label";
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// Page Setup's background picture is held to what the label's pictures may hold where it is chosen, with the
// words used for the pictures of image objects, and the dialog stays open; a picture that fits is taken and saved
// with the label. Switched to a colour, the background holds no picture any more: the label saves without it.
TEST(DesignerProgram, PageSetupChecksTheBackgroundPictureAndDropsItWithThePicture) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string path = RedRectangleLabel(program, 4, 6, 1440, -1440, 1440, -1440);
  const std::string big = program.Folder() / "big.png", small = program.Folder() / "small.png";
  testing::WriteBytes(big, testing::BlankPng(6001, 6000));
  testing::WriteBytes(small, testing::BlankPng(40, 60));
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  ASSERT_FALSE(AwaitRed(program, main).Empty());

  // The Label Background page by the pointer, on its tab beside the chosen one (underlined: the topmost run of the
  // theme's blue), then by keys.
  auto backgroundPage = [&](Window dialog, bool fromFirstTab) {
    PixelBox chosen;
    testing::Eventually([&] {
      const testing::ScreenPicture picture = program.Picture(dialog);
      for (int y = 0; y < picture.height && chosen.Empty(); ++y)
        for (int x = 0, run = 0; x < picture.width; ++x) {
          const uint8_t* px = &picture.rgb[(size_t(y) * picture.width + x) * 3];
          run = std::abs(px[0] - 53) < 24 && std::abs(px[1] - 132) < 24 && std::abs(px[2] - 228) < 24 ? run + 1 : 0;
          if (run == 30) chosen = {x - 29, y, x, y};
        }
      return !chosen.Empty();
    });
    if (chosen.Empty()) return false;
    program.Click(dialog, chosen.CentreX(), chosen.top - 15);
    if (fromFirstTab) program.Keys("Right");
    program.Keys("Tab");
    return true;
  };
  ASSERT_TRUE(Choose(d, "File>Page Setup"));
  ASSERT_TRUE(d.TakesKeys("Page Setup"));
  Window dialog = program.WindowTitled("Page Setup");
  ASSERT_TRUE(backgroundPage(dialog, true));
  // None, Color, Image: the picture's path is the next field.
  program.Keys("Down Down Tab ctrl+a");
  program.Type(big);
  program.Keys("alt+o");
  Window refusal = 0;
  ASSERT_TRUE(testing::Eventually([&] {
    const Window active = program.ActiveWindow();
    if (active && active != dialog && program.Title(active) == "Page Setup") refusal = active;
    return refusal != 0;
  })) << "a picture beyond what the label may hold was taken without a word";
  program.Keys("Return");
  ASSERT_TRUE(testing::Eventually([&] { return program.ActiveWindow() == dialog; })) << "the dialog did not stay";
  ASSERT_TRUE(backgroundPage(dialog, false));
  program.Keys("Tab ctrl+a");
  program.Type(small);
  program.Keys("alt+o");
  ASSERT_TRUE(d.Gone("Page Setup"));
  auto before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  EXPECT_EQ(saved.stock.HasBackground, 2);
  ASSERT_TRUE(saved.background) << "the picture that fits is saved with the label";
  EXPECT_EQ(saved.background->Width(), 40);

  // A colour in its place.
  ASSERT_TRUE(Choose(d, "File>Page Setup"));
  ASSERT_TRUE(d.TakesKeys("Page Setup"));
  dialog = program.WindowTitled("Page Setup");
  ASSERT_TRUE(backgroundPage(dialog, true));
  program.Keys("Up alt+o");
  ASSERT_TRUE(d.Gone("Page Setup"));
  before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  ASSERT_TRUE(ReadWhenSaved(path, before, saved)) << "the label was not saved";
  EXPECT_EQ(saved.stock.HasBackground, 1);
  EXPECT_FALSE(saved.background) << "a colour background keeps no picture";
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// Insert > Round Rectangle draws what its name says: a rectangle with round corners, in the label as soon as the
// button is let go (a Save at once keeps it) and on the screen.
TEST(DesignerProgram, InsertRoundRectangleDrawsARoundRectangle) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string path = program.Folder() / "label.lbx";
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(RedRectangle(720, -720, 1440, -720));
  testing::WriteBytes(path, LabelOfSize(4, 6, std::move(objects)));
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const PixelBox red = AwaitWholeRed(program, main, 1440, 720);
  ASSERT_FALSE(red.Empty()) << "the red rectangle never showed whole";
  // Pixels of the label from the red rectangle, 1440 twips across.
  const double perTwip = (red.right - red.left + 1) / 1440.0;
  auto at = [&](double tx, double ty) {
    return std::pair<int, int>{red.left + int((tx - 720) * perTwip), red.top + int((-ty - 720) * perTwip)};
  };
  ASSERT_TRUE(Choose(d, "Insert>Round Rectangle"));
  const auto [x0, y0] = at(720, -2160);
  const auto [x1, y1] = at(2880, -3600);
  program.Drag(main, x0, y0, x1, y1);
  const auto before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  ASSERT_EQ(saved.objects.size(), 2u) << "nothing was drawn";
  const CLabelObject& drawn = *saved.objects[1];
  EXPECT_EQ(drawn.kind, kindRectangle);
  EXPECT_EQ(drawn.cornerWidth, 0.5);
  EXPECT_EQ(drawn.cornerHeight, 0.5);
  // Where the drag went, within the grid's pull.
  EXPECT_NEAR(drawn.left, 720, 200);
  EXPECT_NEAR(drawn.width, 2160, 400);
  const double L = drawn.left, T = std::max(drawn.top, drawn.top + drawn.height);
  EXPECT_NEAR(T, -2160, 200);
  EXPECT_NEAR(std::abs(drawn.height), 1440, 400);

  // The screen: filled in the foreground colour along its sides, the label's white in its corners' cut (an
  // ellipse in that box would leave white beside the sides' ends as well). Points in twips from its top left.
  auto shade = [&](const testing::ScreenPicture& picture, double dx, double dy) {
    const auto [x, y] = at(L + dx, T - dy);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 128;
    const uint8_t* rgb = &picture.rgb[(size_t(y) * picture.width + x) * 3];
    return (rgb[0] + rgb[1] + rgb[2]) / 3;
  };
  const double w = drawn.width, h = std::abs(drawn.height);
  const std::pair<double, double> inside[] = {
      {w / 2, h / 2}, {400, 60}, {60, 400}, {w - 400, h - 60}, {w - 60, h - 400}};
  const std::pair<double, double> cut[] = {{70, 70}, {w - 70, h - 70}};
  testing::ScreenPicture shown;
  const bool drawnOnScreen = testing::Eventually([&] {
    shown = program.Picture(main);
    if (!shown.Valid()) return false;
    for (const auto& [dx, dy] : inside)
      if (shade(shown, dx, dy) > 64) return false;
    for (const auto& [dx, dy] : cut)
      if (shade(shown, dx, dy) < 192) return false;
    return true;
  });
  if (!drawnOnScreen) shown.SavePpm("round-rectangle.ppm");
  EXPECT_TRUE(drawnOnScreen) << "the screen does not show a black rectangle with round corners where it was drawn "
                                "(kept in round-rectangle.ppm)";
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// A rectangle cut far out on a large label and pasted into a 4 x 2 in label lands on it; so does one dragged
// up out of the view, towards the labels' tabs.
TEST(DesignerProgram, PastedAndDroppedObjectsLandOnTheLabel) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string big = program.Folder() / "big.lbx", small = program.Folder() / "small.lbx";
  std::vector<std::unique_ptr<CLabelObject>> bigObjects, smallObjects;
  bigObjects.push_back(RedRectangle(7200, -1440, 1440, -720));
  testing::WriteBytes(big, LabelOfSize(8, 4, std::move(bigObjects)));
  testing::WriteBytes(small, LabelOfSize(4, 2, std::move(smallObjects)));
  ASSERT_TRUE(program.Start({big}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  ASSERT_TRUE(ClickToSelect(program, main, [&] { return AwaitWholeRed(program, main, 1440, 720); }))
      << "the rectangle was not selected";
  ASSERT_TRUE(Choose(d, "Edit>Cut"));
  ASSERT_TRUE(AwaitRed(program, main, false).Empty()) << "Cut left the rectangle";
  ASSERT_TRUE(Choose(d, "File>Open"));
  ASSERT_TRUE(d.ChooseFile("Open", small, true));
  ASSERT_TRUE(Choose(d, "Edit>Paste"));
  const PixelBox pasted = AwaitRed(program, main);
  ASSERT_FALSE(pasted.Empty()) << "the pasted rectangle does not show";
  auto before = fs::last_write_time(small);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(small, before, saved));
  ASSERT_EQ(saved.objects.size(), 1u);
  auto onLabel = [](const CLabelObject& o) {
    return std::min(o.left, o.left + o.width) >= 0 && std::max(o.left, o.left + o.width) <= 4 * 1440 &&
           std::max(o.top, o.top + o.height) <= 0 && std::min(o.top, o.top + o.height) >= -2 * 1440;
  };
  EXPECT_TRUE(onLabel(*saved.objects[0])) << "pasted at " << saved.objects[0]->left << ", " << saved.objects[0]->top;

  // Dragged up past the window's top edge and let go there.
  program.Drag(main, pasted.CentreX(), pasted.CentreY(), pasted.CentreX(), -40);
  ASSERT_FALSE(AwaitRed(program, main).Empty()) << "the dropped rectangle does not show";
  before = fs::last_write_time(small);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState dropped;
  ASSERT_TRUE(ReadWhenSaved(small, before, dropped));
  ASSERT_EQ(dropped.objects.size(), 1u);
  EXPECT_TRUE(onLabel(*dropped.objects[0])) << "dropped at " << dropped.objects[0]->left << ", "
                                            << dropped.objects[0]->top;
  program.Keys("alt+f x");
  if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

// A damaged label and one of a newer version, each named at start: the designer says why, naming nothing it
// cannot show, and stays open with the keys; Exit ends it with code 0.
TEST(DesignerProgram, ALabelThatCannotBeOpenedAtStartLeavesTheDesignerOpen) {
  const std::pair<const char*, std::vector<uint8_t>> files[] = {
      {"damaged", std::vector<uint8_t>(64, 0x5A)},
      {"newer", testing::LabelWithVersion(9.99)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    ProgramDriver program;
    ASSERT_TRUE(program.Connected());
    const std::string path = program.Folder() / "label.lbx";
    testing::WriteBytes(path, bytes);
    ASSERT_TRUE(program.Start({path}));
    Designer d(program);
    // A message is a small window titled as the program, with the keys.
    auto message = [&] {
      const Window active = program.ActiveWindow();
      if (!active || program.Title(active) != kMainTitle || program.WindowProcess(active) != program.Pid())
        return Window(0);
      const testing::ScreenPicture shown = program.Picture(active);
      return shown.Valid() && shown.width < 800 ? active : Window(0);
    };
    ASSERT_TRUE(testing::Eventually([&] { return message() != 0; })) << "no message said why";
    program.Keys("Return");
    // The designer goes on to the tip of the day (after any further message).
    for (int more = 0; more < 2 && !program.WindowTitled(kTips); ++more)
      if (testing::Eventually([&] { return message() != 0 || program.WindowTitled(kTips) != 0; }) && message())
        program.Keys("Return");
    ASSERT_TRUE(d.Answer(kTips, "Escape")) << "the designer did not go on: " << program.StandardError();
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    EXPECT_FALSE(program.Ended());
    program.Keys("alt+f x");
    EXPECT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0);
  }
}

// The side file that a save killed midway leaves beside a label goes at the next start of the program that
// saved the label; the label stays.
TEST(DesignerProgram, TheSideFileOfASaveCutShortGoesAtTheNextStart) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string path = program.Folder() / "label.lbx";
  testing::WriteBytes(path, BarcodeLabel());
  ASSERT_TRUE(program.Start({path}));
  {
    Designer d(program);
    ASSERT_TRUE(d.StartUp(true));
    program.Keys("alt+f x");
    ASSERT_TRUE(program.AwaitEnd());
  }
  // As a kill halfway through a save leaves it; then the same user starts the program again.
  testing::WriteBytes(path + ".saving", std::vector<uint8_t>(100, 0));
  ASSERT_TRUE(program.Start());
  Designer d(program);
  EXPECT_TRUE(testing::Eventually([&] { return !fs::exists(path + ".saving"); })) << "the side file stayed";
  LabelState label;
  EXPECT_TRUE(ReadLabel(path, label));
  ASSERT_TRUE(d.StartUp(false));
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// Letters beyond Windows-1252 on the roads into a text as a user edits it on its Text page: "Łódź", "中", "😀" and
// "é" typed by keys and pasted from another program's clipboard, and the field "Łódź" inserted amid them by
// Insert Database Field, after which the caret stands after the field, counted in letters: a letter typed next
// follows it. The saved label holds them all; printed from the designer, and from the saved file by `zentagra -p`,
// the PDF shows them with the field's value.
TEST(DesignerProgram, LettersTypedPastedAndInsertedOnTheTextPageReachTheFileAndThePrint) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  const std::string lodz = "\u0141\u00F3d\u017A";
  const std::string typed = "T:" + lodz + "\u4E2D\U0001F600\u00E9";
  const std::string pasted = " P:\u00E9\U0001F600\u4E2D" + lodz;
  // The field's value comes from a UTF-8 CSV file whose one column is named in such letters.
  testing::WriteFileBytes(folder + "/places.csv", lodz + "\r\nPozna\u0144\r\n");
  LabelState label = testing::PromptItemLabel();
  CLabelObject& text = *label.objects.front();
  text.width = 5400;
  text.dataSource = sourceDatabase;
  text.connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=Yes;\"";
  text.connection.recordSource = 0;
  text.connection.tableName = "places#csv";
  text.connection.fieldTextInUse = 1;
  // In red, where the user sees the text to click into.
  text.text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
              "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\cf1\\f0\\fs24 MMMMMM\\par}";
  text.plainText = "MMMMMM";
  const std::string path = folder + "/letters.lbx";
  testing::WriteBytes(path, testing::LabelFileBytes(label));
  // A keyboard that has the letters before the program starts, as a user's keyboard of their language does.
  program.MapLetters(typed + "\u00E9");
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));

  // The typed letters replace the text.
  Window sheet = 0;
  PixelBox red;
  ASSERT_TRUE(SelectAllOfTheText(d, sheet, red));
  // Letter by letter, each once the one before shows, as a user types who watches the text: keys that pile up
  // while a busy machine keeps the program from them reach the text in another order.
  for (char32_t letter : ToCodePoints(typed)) {
    const testing::ScreenPicture before = program.Picture(sheet);
    program.Type(FromCodePoints(std::u32string(1, letter)));
    ASSERT_TRUE(testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(sheet)); }))
        << "the typed letter U+" << std::hex << uint32_t(letter) << " does not show";
  }
  ASSERT_TRUE(program.OfferClipboard(pasted));
  program.Keys("ctrl+v");
  ASSERT_TRUE(program.ClipboardTaken()) << "Ctrl+V did not ask for the clipboard's text";
  // Back to the end of what was typed, one letter a key.
  for (size_t i = 0; i < ToCodePoints(pasted).size(); ++i) program.Keys("Left");
  // Insert Database Field, the button under the text, looked for once the typed letters show in place of the
  // selected ones (a selection's band under the text is no button) and the same in two looks.
  PixelBox insert, lastInsert;
  ASSERT_TRUE(testing::Eventually([&] {
    const testing::ScreenPicture picture = program.Picture(sheet);
    const PixelBox now = LowestBand(picture, 255, 0, 0);
    if (now.left == red.left && now.top == red.top && now.right == red.right && now.bottom == red.bottom) return false;
    insert = FirstWideControlBelow(picture, red.bottom + 1);
    const bool still = !insert.Empty() && insert.left == lastInsert.left && insert.top == lastInsert.top &&
                       insert.right == lastInsert.right && insert.bottom == lastInsert.bottom;
    lastInsert = insert;
    return still;
  })) << "no button under the text once the letters were typed";
  program.Click(sheet, insert.CentreX(), insert.CentreY());
  // Its one field is chosen; Return inserts it.
  ASSERT_TRUE(d.Answer("Select Fields", "Return"));
  ASSERT_TRUE(d.TakesKeys("Text Properties"));
  program.Type("\u00E9");
  // OK, at the sheet's lower right.
  const PixelBox ok = LowerRightButton(program.Picture(sheet));
  ASSERT_FALSE(ok.Empty()) << "no OK button";
  program.Click(sheet, ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(d.Gone("Text Properties"));

  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const auto before = fs::last_write_time(path);
  program.Keys("ctrl+s");
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved)) << "Ctrl+S did not save the label";
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_EQ(FromCodePoints(ReadRtf(saved.objects[0]->text).GetText()), typed + "[[" + lodz + "]]\u00E9" + pasted);

  // pdftotext's text, without blanks.
  const std::string shown = typed + "Pozna\u0144\u00E9P:\u00E9\U0001F600\u4E2D" + lodz;
  const std::string printed = folder + "/designer.pdf";
  ASSERT_TRUE(Choose(d, "File>Print"));
  ASSERT_TRUE(d.TakesKeys("Print"));
  program.Keys("alt+l Return");
  ASSERT_TRUE(d.ChooseFile("Print to File", printed, false));
  ASSERT_TRUE(testing::Eventually([&] { return FileWritten(printed); })) << program.StandardError();
  EXPECT_TRUE(testing::PdfShows(printed, testing::PdfText(printed), shown, true, 0, 0, 1200, 1800));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  ASSERT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0);

  const std::string again = folder + "/again.pdf";
  ASSERT_TRUE(program.Start({"-p", path, "-ff=" + again}));
  ASSERT_TRUE(program.AwaitEnd());
  EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
  EXPECT_TRUE(testing::PdfShows(again, testing::PdfText(again), shown, true, 0, 0, 1200, 1800));
}

// Plain text pasted from another program over the whole of a text set in DejaVu Serif bold 14 on its Text page,
// then letters typed after it: the saved label holds the pasted and the typed letters in that face, and so does
// the print of the saved file (its PDF's fonts). The caret stands after the pasted text, one ending in a colour
// emoji too: the typed letters follow it.
TEST(DesignerProgram, TextPastedOverTheWholeTextKeepsItsFaceInTheFileAndThePrint) {
  for (const std::string& pasted : {std::string("Batch 42"), std::string("Batch \U0001F600")}) {
    SCOPED_TRACE(pasted);
    ProgramDriver program;
    ASSERT_TRUE(program.Connected());
    const std::string folder = program.Folder().path();
    LabelState label = testing::PromptItemLabel();
    CLabelObject& text = *label.objects.front();
    text.width = 5400;
    text.dataSource = sourceUserInput;
    // In red, where the user sees the text to click into.
    text.text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 DejaVu Serif;}}"
                "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\cf1\\f0\\b\\fs28 MMMMMM\\par}";
    text.plainText = "MMMMMM";
    const std::string path = folder + "/pasted.lbx";
    testing::WriteBytes(path, testing::LabelFileBytes(label));
    ASSERT_TRUE(program.Start({path}));
    Designer d(program);
    ASSERT_TRUE(d.StartUp(true));

    Window sheet = 0;
    PixelBox red;
    ASSERT_TRUE(SelectAllOfTheText(d, sheet, red));
    ASSERT_TRUE(program.OfferClipboard(pasted));
    program.Keys("ctrl+v");
    ASSERT_TRUE(program.ClipboardTaken()) << "Ctrl+V did not ask for the clipboard's text";
    // Each letter once the one before shows, as a user types who watches the text.
    for (const char* letter : {"x", "y"}) {
      const testing::ScreenPicture before = program.Picture(sheet);
      program.Type(letter);
      ASSERT_TRUE(testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(sheet)); }))
          << "the typed letter " << letter << " does not show";
    }
    const PixelBox ok = LowerRightButton(program.Picture(sheet));
    ASSERT_FALSE(ok.Empty()) << "no OK button";
    program.Click(sheet, ok.CentreX(), ok.CentreY());
    ASSERT_TRUE(d.Gone("Text Properties"));

    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    const auto before = fs::last_write_time(path);
    program.Keys("ctrl+s");
    LabelState saved;
    ASSERT_TRUE(ReadWhenSaved(path, before, saved)) << "Ctrl+S did not save the label";
    ASSERT_EQ(saved.objects.size(), 1u);
    const RichDocument doc = ReadRtf(saved.objects[0]->text);
    EXPECT_EQ(FromCodePoints(doc.GetText()), pasted + "xy");
    for (const RichParagraph& para : doc.paragraphs)
      for (const RichRun& run : para.runs) {
        SCOPED_TRACE(FromCodePoints(run.text));
        EXPECT_EQ(run.format.face, "DejaVu Serif");
        EXPECT_EQ(run.format.halfPoints, 28);
        EXPECT_TRUE(run.format.bold);
      }
    program.Keys("alt+f x");
    ASSERT_TRUE(program.AwaitEnd());

    const std::string pdf = folder + "/pasted.pdf";
    ASSERT_TRUE(program.Start({"-p", path, "-ff=" + pdf}));
    ASSERT_TRUE(program.AwaitEnd());
    EXPECT_EQ(program.ExitCode(), 0) << program.StandardError();
    EXPECT_NE(testing::PdfText(pdf).find("xy"), std::string::npos) << testing::PdfText(pdf);
    // Every font that sets letters as text is the serif's bold (a colour emoji is a picture of a font of its own).
    const std::string fonts = testing::PdfFonts(pdf);
    std::istringstream lines(fonts);
    int serif = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.find("Emoji") != std::string::npos)
        continue;
      if (line.find("Type 3") != std::string::npos) continue;
      EXPECT_NE(line.find("DejaVuSerif-Bold"), std::string::npos) << fonts;
      ++serif;
    }
    EXPECT_GT(serif, 0) << fonts;
  }
}

// Items dragged from the Tool Box onto a 2 x 1 in label on a 1366 x 768 screen land whole on the label wherever
// they are let go: at the zoom the label opens with (as wide as the window) a text near the label's upper edge and
// a QR Code near its right edge; at 100 % a text on the desk below the label and a barcode beyond its right edge.
// A FIM symbol, wider than the label, lands at the label's top left corner, and the status bar says so.
TEST(DesignerLanding, ToolBoxDropsLandWholeOnASmallLabelOnASmallScreen) {
  testing::OwnDisplay screen(1366, 768, true);
  ASSERT_FALSE(screen.Name().empty()) << "no X server of the test's own (Xvfb and openbox) came up";
  ProgramDriver program(screen.Name());
  ASSERT_TRUE(program.Connected());
  // Half an inch by a quarter in the label's top left corner: where the label is, and its scale.
  const std::string path = RedRectangleLabel(program, 2, 1, 0, 0, 720, -360);
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  struct Drop {
    const char* typed;
    const char* keys;
    double x, y;  // the release, in inches from the label's top left corner
    int32_t kind;
  };
  const Drop atFirstZoom[] = {
      {"text", "Down", 0.8, 0.12, kindText},
      {"qr", "", 1.8, 0.6, kindBarcode},
  };
  const Drop at100[] = {
      {"text", "Down", 0.5, 1.4, kindText},
      {"code128", "", 2.3, 0.5, kindBarcode},
      {"fim", "", 1.0, 0.5, kindFim},
  };
  std::vector<Drop> dropped;
  int redWidth = 0;
  auto dropAll = [&](std::span<const Drop> drops) {
    // At a zoom other than the last drops'.
    ASSERT_TRUE(testing::Eventually([&] {
      const PixelBox shown = FindColour(program.Picture(main), 255, 0, 0);
      return !shown.Empty() && shown.right - shown.left + 1 != redWidth;
    })) << "the zoom did not change";
    const PixelBox red = AwaitWholeRed(program, main, 720, 360);
    ASSERT_FALSE(red.Empty()) << "the label's corner never showed whole";
    redWidth = red.right - red.left + 1;
    const double perInch = (red.right - red.left + 1) / 0.5;
    for (const Drop& drop : drops) {
      SCOPED_TRACE(drop.typed);
      const PixelBox item = PickToolBoxItem(program, main, drop.typed, drop.keys);
      ASSERT_FALSE(item.Empty()) << "no Tool Box row highlighted";
      const std::vector<uint8_t> before = LabelWindow(program.Picture(main));
      program.Drag(main, item.CentreX(), item.CentreY(), red.left + int(drop.x * perInch),
                   red.top + int(drop.y * perInch));
      // The new object shows, selected where it landed: the label's window changes, and then holds still.
      std::vector<uint8_t> last;
      const bool landed = testing::Eventually([&] {
        std::vector<uint8_t> now = LabelWindow(program.Picture(main));
        const bool still = now != before && now == last;
        last = std::move(now);
        return still;
      });
      if (!landed) program.Picture(main).SavePpm(std::string("toolbox-drop-") + drop.typed + ".ppm");
      ASSERT_TRUE(landed) << "nothing was dropped (what the window showed is kept in toolbox-drop-" << drop.typed
                          << ".ppm)";
      dropped.push_back(drop);
    }
  };
  dropAll(atFirstZoom);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose(d, "View>Zoom>100%"));
  dropAll(at100);
  if (HasFatalFailure()) return;
  EXPECT_GT(MessageReach(program.Picture(main)), 300) << "the status bar does not tell of the FIM symbol";
  const auto before = fs::last_write_time(path);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  std::string kinds;
  for (const auto& o : saved.objects) kinds += " " + std::to_string(o->kind) + "@" + Placed(*o);
  ASSERT_EQ(saved.objects.size(), 1 + dropped.size()) << "saved:" << kinds;
  for (size_t i = 0; i < dropped.size(); ++i) {
    const CLabelObject& o = *saved.objects[i + 1];
    SCOPED_TRACE(dropped[i].typed);
    EXPECT_EQ(o.kind, dropped[i].kind);
    if (o.kind == kindFim) {
      EXPECT_EQ(o.left, 0) << Placed(o);
      EXPECT_EQ(std::max(o.top, o.top + o.height), 0) << Placed(o);
    } else {
      EXPECT_TRUE(WholeOnLabel(o, 2880, 1440)) << "landed at " << Placed(o);
    }
  }
  program.Keys("alt+f x");
  EXPECT_TRUE(program.AwaitEnd());
}

// Objects copied from a large label and pasted into a 2 x 1 in one land each whole on it, in their order; a second
// and a third paste do not lie exactly over the first. An object larger than the label lands at its top left
// corner, and the status bar says so.
TEST(DesignerLanding, PastesLandWholeApartAndOneLargerThanTheLabelIsToldOf) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string big = program.Folder() / "big.lbx", small = program.Folder() / "small.lbx";
  std::vector<std::unique_ptr<CLabelObject>> bigObjects, smallObjects;
  // Three in a column 1.2 in apart, more than the small label's height; apart from them a larger one in blue.
  for (int i = 0; i < 3; ++i) bigObjects.push_back(RedRectangle(720, -720 - 1728 * i, 1440, -576));
  bigObjects.push_back(RedRectangle(3600, -720, 4320, -2160));
  bigObjects.back()->fillColor = bigObjects.back()->lineColor = Color(0, 0, 255);
  testing::WriteBytes(big, LabelOfSize(6, 4, std::move(bigObjects)));
  testing::WriteBytes(small, LabelOfSize(2, 1, std::move(smallObjects)));
  ASSERT_TRUE(program.Start({big}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const PixelBox column = AwaitWholeRed(program, main, 1440, 576 * 3 + 1152 * 2);
  ASSERT_FALSE(column.Empty()) << "the column of red rectangles never showed whole";
  // A band dragged round the column from the empty label beside it.
  program.Drag(main, column.left - 12, column.top - 12, column.right + 12, column.bottom + 12);
  ASSERT_TRUE(testing::Eventually([&] { return !Handles(program, main).Empty(); })) << "the band selected nothing";
  ASSERT_TRUE(Choose(d, "Edit>Copy"));
  ASSERT_TRUE(Choose(d, "File>Open"));
  ASSERT_TRUE(d.ChooseFile("Open", small, true));
  ASSERT_TRUE(AwaitRed(program, main, false).Empty()) << "the small label did not come to the front";
  for (int paste = 0; paste < 3; ++paste) ASSERT_TRUE(Choose(d, "Edit>Paste"));
  auto before = fs::last_write_time(small);
  ASSERT_TRUE(Choose(d, "File>Save"));
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(small, before, saved));
  ASSERT_EQ(saved.objects.size(), 9u);
  std::vector<std::string> places;
  for (size_t i = 0; i < saved.objects.size(); ++i) {
    const CLabelObject& o = *saved.objects[i];
    EXPECT_TRUE(WholeOnLabel(o, 2880, 1440)) << "pasted at " << Placed(o);
    places.push_back(Placed(o));
    // Each paste keeps the column's order, top to bottom.
    if (i % 3 != 0) {
      EXPECT_LT(o.top, saved.objects[i - 1]->top) << Placed(o);
    }
  }
  std::sort(places.begin(), places.end());
  EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end())
      << "two pastes lie exactly one over the other";
  EXPECT_LT(MessageReach(program.Picture(main)), 300) << "the status bar tells of something larger than the label";

  // The larger one, from the first label.
  ASSERT_TRUE(d.MenuKeys("alt+w 1", "Window>1"));
  const auto blue = [&] { return FindColour(program.Picture(main), 0, 0, 255); };
  ASSERT_TRUE(testing::Eventually([&] { return !blue().Empty(); })) << "the first label did not come to the front";
  ASSERT_TRUE(ClickToSelect(program, main, blue));
  ASSERT_TRUE(Choose(d, "Edit>Copy"));
  ASSERT_TRUE(d.MenuKeys("alt+w 2", "Window>2"));
  ASSERT_TRUE(testing::Eventually([&] { return blue().Empty(); })) << "the small label did not come to the front";
  ASSERT_TRUE(Choose(d, "Edit>Paste"));
  EXPECT_TRUE(testing::Eventually([&] { return MessageReach(program.Picture(main)) > 300; }))
      << "the status bar does not tell of the object larger than the label";
  before = fs::last_write_time(small);
  ASSERT_TRUE(Choose(d, "File>Save"));
  ASSERT_TRUE(ReadWhenSaved(small, before, saved));
  ASSERT_EQ(saved.objects.size(), 10u);
  EXPECT_EQ(Placed(*saved.objects.back()), "0,0 4320x-2160");
  program.Keys("alt+f x");
  if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

// A click on an object that a zoom chosen by keys brought under the pointer at rest selects it: the press is a hit
// where the screen shows the object now, not where it was when the pointer last moved.
TEST(DesignerLanding, AClickAtRestSelectsWhatAZoomBroughtUnderThePointer) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  ASSERT_TRUE(program.Start({RedRectangleLabel(program, 4, 2, 2880, -720, 1440, -720)}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const PixelBox wide = AwaitWholeRed(program, main, 1440, 720);
  ASSERT_FALSE(wide.Empty());
  auto zoom = [&](const std::string& path, const PixelBox& from) {
    PixelBox shown;
    EXPECT_TRUE(Choose(d, path));
    EXPECT_TRUE(testing::Eventually([&] {
      shown = AwaitWholeRed(program, main, 1440, 720);
      return !shown.Empty() && shown.right - shown.left != from.right - from.left;
    })) << path << " did not change the zoom";
    return shown;
  };
  const PixelBox small = zoom("View>Zoom>100%", wide);
  const int x = small.CentreX(), y = small.CentreY();
  ASSERT_FALSE(wide.left <= x && x <= wide.right && wide.top <= y && y <= wide.bottom)
      << "the rectangle at 100 % lies where it lay as wide as the window";
  zoom("View>Zoom>Fit Width", small);
  // The pointer comes to rest on the empty label; the click there selects nothing.
  program.Click(main, x, y);
  ASSERT_TRUE(Handles(program, main).Empty());
  zoom("View>Zoom>100%", wide);
  program.ClickAtRest();
  EXPECT_TRUE(testing::Eventually([&] { return !Handles(program, main).Empty(); }, 10s))
      << "the click on the rectangle selected nothing";
  program.Keys("alt+f x");
  if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

// A click that selects an object moves nothing, off the grid as it stands; a drag ends on the grid while View >
// Snap To Grid is on, and with it off a nudged object stays where the keys put it.
TEST(DesignerLanding, AClickMovesNothingAndADragLandsOnTheGridOnlyWhileSnapToGridIsOn) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  // 50 twips off the 180-twip grid of an inch label on each edge.
  const std::string path = RedRectangleLabel(program, 4, 2, 1490, -1490, 1440, -720);
  ASSERT_TRUE(program.Start({path}));
  Designer d(program);
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  const auto red = [&] { return AwaitWholeRed(program, main, 1440, 720); };
  const auto save = [&](LabelState& saved) {
    const auto before = fs::last_write_time(path);
    return Choose(d, "File>Save") && ReadWhenSaved(path, before, saved) && saved.objects.size() == 1u;
  };
  // Where the rectangle shows before its handles cover its edges.
  const PixelBox shown = red();
  ASSERT_FALSE(shown.Empty());
  ASSERT_TRUE(ClickToSelect(program, main, red));
  LabelState saved;
  ASSERT_TRUE(save(saved));
  EXPECT_EQ(Placed(*saved.objects[0]), "1490,-1490 1440x-720") << "a click moved the object";

  const PixelBox handles = Handles(program, main);
  program.Drag(main, shown.CentreX(), shown.CentreY(), shown.CentreX() + 61, shown.CentreY() + 37);
  ASSERT_TRUE(testing::Eventually([&] {
    const PixelBox now = Handles(program, main);
    return !now.Empty() && now.left != handles.left;
  })) << "the drag did not move the rectangle";
  ASSERT_TRUE(save(saved));
  const CLabelObject& snapped = *saved.objects[0];
  // On the grid by one of its corners on each axis.
  EXPECT_TRUE(snapped.left % 180 == 0 || (snapped.left + snapped.width - 1) % 180 == 0) << Placed(snapped);
  EXPECT_TRUE(snapped.top % 180 == 0 || (snapped.top + snapped.height - 1) % 180 == 0) << Placed(snapped);
  const int32_t left = snapped.left, top = snapped.top;

  ASSERT_TRUE(Choose(d, "View>Snap To Grid"));
  ASSERT_TRUE(ClickToSelect(program, main, red));
  program.Keys("Right");
  ASSERT_TRUE(ClickToSelect(program, main, red));
  ASSERT_TRUE(save(saved));
  EXPECT_EQ(saved.objects[0]->left, left + 10) << Placed(*saved.objects[0]);
  EXPECT_EQ(saved.objects[0]->top, top) << Placed(*saved.objects[0]);
  program.Keys("alt+f x");
  if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

// The designer steps of the README's "A first label", as its comment lines before the print word them, joined by
// blanks.
std::string ReadmeFirstLabelSteps() {
  std::ifstream in(std::string(ZENTAGRA_TESTDATA_DIR) + "/../README.md");
  std::string line, steps;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## A first label";
    // The steps end where the print's command begins; what follows it is the print's output.
    if (inSection && line.rfind("    ./run.sh -p", 0) == 0) break;
    if (!inSection || line.rfind("    #", 0) != 0) continue;
    const size_t words = line.find_first_not_of(" #");
    if (words == std::string::npos) continue;
    steps += (steps.empty() ? "" : " ") + line.substr(words);
  }
  return steps;
}

// The chosen radio button of a window: the first dot of the selection colour below its tabs; the choice above it
// is the one at the same left, past the white between them. Empty when none shows.
PixelBox RadioAbove(const testing::ScreenPicture& pic) {
  auto at = [&](int x, int y) { return &pic.rgb[(size_t(y) * pic.width + x) * 3]; };
  auto white = [&](int x, int y) { return at(x, y)[0] > 240 && at(x, y)[1] > 240 && at(x, y)[2] > 240; };
  for (int y = 60; y < pic.height; ++y)
    for (int x = 0; x < pic.width / 2; ++x) {
      if (!Near(at(x, y), 53, 132, 228)) continue;
      int row = y - 1;
      while (row > 0 && !white(x, row)) --row;
      while (row > 0 && white(x, row)) --row;
      const int bottom = row;
      while (row > 0 && !white(x, row)) --row;
      while (row > 0 && white(x, row)) --row;
      return bottom - row < 6 ? PixelBox{} : PixelBox{x, row, x + 4, bottom};
    }
  return {};
}

// The README's first label made in the designer as its steps say, each done as a user does it: the Tool Box item
// dragged onto the label and double-clicked, the sheet's controls reached by keys in their order (the Data
// Source list, the chosen radio's neighbour clicked), the wizard by its buttons, the chooser by its typed name;
// then printed by `zentagra -p first.lbx -ff=first.pdf` as the README says. Both symbols of the PDF, read at 300
// dots an inch as the README reads them, hold the codes of products.csv. The steps are the README's own words:
// its text and this list cannot drift apart.
TEST(DesignerProgram, TheReadmesFirstLabelFollowedAsWrittenPrintsTheCodesOfItsCsv) {
  if (!testing::RunsOnScreenOf(1366, 768)) return;
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path();
  testing::WriteFileBytes(folder + "/products.csv", "Code,Name\n4006381333931,Pencil HB\n4006381333948,Eraser\n");
  // Started from the folder that holds products.csv, as the README's ./run.sh is.
  const fs::path was = fs::current_path();
  fs::current_path(folder);
  const bool started = program.Start({});
  fs::current_path(was);
  ASSERT_TRUE(started);
  Designer d(program);
  // "pick a label stock when asked": the one the picker offers.
  ASSERT_TRUE(d.Answer(kPicker, "Return"));
  ASSERT_TRUE(d.Answer(kTips, "Escape"));
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const Window main = program.WindowTitled(kMainTitle);
  Window sheet = 0, settings = 0;
  // A user looks before pressing: the window the same, past a blinking caret, over several looks.
  auto settled = [&](Window window) {
    testing::ScreenPicture last = program.Picture(window);
    int still = 0;
    return testing::Eventually([&] {
      testing::ScreenPicture now = program.Picture(window);
      still = WiderChangeThanACaret(last, now) ? 0 : still + 1;
      last = std::move(now);
      return still >= 5;
    });
  };
  // Keys to a window once it has settled, then the wait until it shows their effect.
  auto keysShow = [&](Window window, const std::string& keys) {
    settled(window);
    const testing::ScreenPicture before = program.Picture(window);
    program.Keys(keys);
    return testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(window)); });
  };
  struct Step {
    const char* words;
    std::function<::testing::AssertionResult()> act;
  };
  using ::testing::AssertionFailure;
  using ::testing::AssertionSuccess;
  const std::vector<Step> steps = {
      {"Tool Box, group Barcodes: drag EAN13 onto the label,",
       [&] {
         const PixelBox item = PickToolBoxItem(program, main, "ean13", "");
         if (item.Empty()) return AssertionFailure() << "EAN13 is not found in the Tool Box";
         const testing::ScreenPicture shown = program.Picture(main);
         const int desk = DeskLeft(shown);
         PixelBox paper{shown.width, shown.height, -1, -1};
         for (int y = 0; y < shown.height; ++y)
           for (int x = std::max(desk, 0); x < shown.width; ++x)
             if (Near(&shown.rgb[(size_t(y) * shown.width + x) * 3], 255, 255, 255))
               paper.left = std::min(paper.left, x), paper.top = std::min(paper.top, y),
               paper.right = std::max(paper.right, x), paper.bottom = std::max(paper.bottom, y);
         if (paper.Empty()) return AssertionFailure() << "the label does not show";
         // Let go in the label's lower left quarter, clear of its edges.
         program.Drag(main, item.CentreX(), item.CentreY(), paper.left + (paper.right - paper.left) / 4,
                      paper.bottom - (paper.bottom - paper.top) / 4);
         if (!testing::Eventually([&] { return !Handles(program, main).Empty(); }))
           return AssertionFailure() << "nothing was dropped";
         return AssertionSuccess();
       }},
      {"double-click it.",
       [&] {
         const PixelBox handles = Handles(program, main);
         program.DoubleClick(main, handles.CentreX(), handles.CentreY());
         if (auto ready = d.TakesKeys("Barcode Properties"); !ready) return ready;
         sheet = program.WindowTitled("Barcode Properties");
         return AssertionSuccess();
       }},
      // The sheet opens on its Data page, with the keys in the data.
      {"Data page:", [&] { return AssertionSuccess(); }},
      // Database follows User Input in the list.
      {"Data Source Database;",
       [&] {
         return keysShow(sheet, "Tab Tab Tab Tab Down") ? AssertionSuccess()
                                                        : AssertionFailure() << "the Data Source did not change";
       }},
      {"tick Select a single database field;",
       [&] {
         settled(sheet);
         const PixelBox radio = RadioAbove(program.Picture(sheet));
         if (radio.Empty()) return AssertionFailure() << "no choice of single field shows";
         const testing::ScreenPicture before = program.Picture(sheet);
         program.Click(sheet, radio.CentreX(), radio.CentreY());
         if (!testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(sheet)); }))
           return AssertionFailure() << "the click changed nothing";
         return AssertionSuccess();
       }},
      {"Database Settings.",
       [&] {
         settled(sheet);
         program.Keys("Tab Tab space");
         if (auto ready = d.TakesKeys("Database Properties"); !ready) return ready;
         settings = program.WindowTitled("Database Properties");
         return AssertionSuccess();
       }},
      {"Data Source Type Text File (*.txt,*.csv,*.tab);",
       [&] {
         const auto& kinds = SourceKindItems();
         const auto kind = std::find(kinds.begin(), kinds.end(), "Text File (*.txt,*.csv,*.tab)");
         if (kind == kinds.end()) return AssertionFailure() << "no such kind in the list";
         std::string keys;
         for (auto k = kinds.begin(); k != kind; ++k) keys += " Down";
         return keysShow(settings, keys) ? AssertionSuccess() : AssertionFailure() << "the kind did not change";
       }},
      {"File Name products.csv;",
       [&] {
         settled(settings);
         program.Keys("Tab");
         const testing::ScreenPicture before = program.Picture(settings);
         program.Type("products.csv");
         if (!testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(settings)); }))
           return AssertionFailure() << "the name does not show";
         // Tab takes the name: the page reads the file and offers what it may hold.
         return keysShow(settings, "Tab") ? AssertionSuccess() : AssertionFailure() << "the file was not taken";
       }},
      {"tick First Line is Header;",
       [&] {
         return keysShow(settings, "Tab Tab Tab space") ? AssertionSuccess()
                                                            : AssertionFailure() << "no tick shows";
       }},
      {"tab Text Fields:",
       [&] {
         return keysShow(settings, "Tab Tab Tab Tab Right") ? AssertionSuccess()
                                                            : AssertionFailure() << "the tab does not show";
       }},
      {"type Code over Field1 (a new schema names its one column Field1).",
       [&] {
         settled(settings);
         program.Keys("Tab");
         const testing::ScreenPicture before = program.Picture(settings);
         program.Type("Code");
         program.Keys("Return");
         return testing::Eventually([&] { return WiderChangeThanACaret(before, program.Picture(settings)); })
                    ? AssertionSuccess()
                    : AssertionFailure() << "the name does not show";
       }},
      {"Next:",
       [&] {
         return keysShow(settings, "alt+n") ? AssertionSuccess() : AssertionFailure() << "no next page shows";
       }},
      // The table page offers the file's table, chosen.
      {"table products#csv.", [&] { return AssertionSuccess(); }},
      // Finish is the page's default button.
      {"Finish.",
       [&] {
         settled(settings);
         program.Keys("Return");
         return d.TakesKeys("Select Fields");
       }},
      // Code is the first field, chosen; Insert is the default button.
      {"Select Fields: Code, Insert.",
       [&] {
         settled(program.WindowTitled("Select Fields"));
         program.Keys("Return");
         if (!d.Gone("Select Fields")) return AssertionFailure() << "Select Fields stays";
         return d.TakesKeys("Barcode Properties");
       }},
      {"OK,",
       [&] {
         settled(sheet);
         const PixelBox ok = LowerRightButton(program.Picture(sheet));
         if (ok.Empty()) return AssertionFailure() << "no OK button";
         program.Click(sheet, ok.CentreX(), ok.CentreY());
         if (!d.Gone("Barcode Properties")) return AssertionFailure() << "the sheet stays";
         return AssertionSuccess();
       }},
      {"then File > Save As first.lbx.",
       [&] {
         if (auto chosen = Choose(d, "File>Save As"); !chosen) return chosen;
         if (!d.ChooseFile("Save As", "first.lbx", false)) return AssertionFailure() << "the chooser stays";
         return testing::Eventually([&] { return FileWritten(folder + "/first.lbx"); })
                    ? AssertionSuccess()
                    : AssertionFailure() << "no first.lbx beside products.csv";
       }},
  };
  std::string words;
  for (const Step& step : steps) words += (words.empty() ? "" : " ") + std::string(step.words);
  ASSERT_EQ(ReadmeFirstLabelSteps(), words) << "the README's steps are not the ones this test follows";
  // Help > Getting Started walks through the same steps in more words: it names what they name.
  std::ifstream guideFile(std::string(ZENTAGRA_TESTDATA_DIR) + "/../resources/getting_started.txt");
  const std::string guide((std::istreambuf_iterator<char>(guideFile)), std::istreambuf_iterator<char>());
  for (const char* named :
       {"Tool Box", "Barcodes", "EAN13", "double-click", "Data page", "Data Source", "Database",
        "Select a single database field", "Database Settings", "Data Source Type Text File (*.txt,*.csv,*.tab)",
        "File Name", "First Line is Header", "tab Text Fields", "type Code over", "Field1", "Next", "products#csv",
        "Finish", "Select Fields", "Insert", "OK", "File > Save As"}) {
    EXPECT_NE(words.find(named), std::string::npos) << named;
    EXPECT_NE(guide.find(named), std::string::npos) << "Getting Started does not name " << named;
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.words);
    const ::testing::AssertionResult done = step.act();
    if (!done) program.Picture(program.ActiveWindow()).SavePpm("readme-step.ppm");
    ASSERT_TRUE(done) << "(what the screen showed is kept in readme-step.ppm)";
  }
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  program.Keys("alt+f x");
  ASSERT_TRUE(program.AwaitEnd());

  // ./run.sh -p first.lbx -ff=first.pdf, from the same folder.
  fs::current_path(folder);
  const bool printing = program.Start({"-p", "first.lbx", "-ff=first.pdf"});
  fs::current_path(was);
  ASSERT_TRUE(printing);
  ASSERT_TRUE(program.AwaitEnd());
  ASSERT_EQ(program.ExitCode(), 0) << program.StandardError();
  const std::string pdf = folder + "/first.pdf";
  const int pages = std::stoi("0" + testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"));
  std::vector<std::string> read;
  for (int page = 1; page <= pages; ++page) {
    std::istringstream symbols(testing::ZbarRead(testing::RasterisePdf(pdf, 300, page)));
    for (std::string symbol; symbols >> symbol;) read.push_back(symbol);
  }
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{"4006381333931", "4006381333948"}));
}

}  // namespace
}  // namespace zt
