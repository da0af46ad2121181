// For gui tests of the designer as a user meets it (designer_program_guitest.cpp and its siblings): the steps
// of the program driver (program_driver_testing.h) that the tests share: the start-up dialogs answered by keys,
// commands chosen by their menu paths, labels written for the program and read back from what it saves, and
// coloured objects found on the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/hostile_files_testing.h"
#include "model/label_file.h"
#include "platform/core/archive.h"
#include "print/print_label_testing.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "testsupport/file_bytes.h"
#include "ui/app/program_driver_testing.h"

namespace zt::testing {

namespace fs = std::filesystem;
using Window = ProgramDriver::WindowId;

inline constexpr const char* kMainTitle = "Zentagra";
inline constexpr const char* kPicker = "Select Template";
inline constexpr const char* kTips = "Tip of the Day";

inline std::string Plain(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '&') plain += c;
  while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
  return plain;
}

inline char Mnemonic(std::string_view text) {
  const size_t amp = text.find('&');
  return amp == std::string_view::npos || amp + 1 >= text.size() ? 0 : static_cast<char>(std::tolower(text[amp + 1]));
}

// The keys that choose a command by its menu path ("File>Save As"), as the program builds its menus: Alt and the
// menu's mnemonic, then the mnemonic of each item on the path. Empty, with the reason in why, when an item of the
// path has no mnemonic of its own in its menu (such a row gives its keys itself).
inline std::string MenuKeys(const FrameResource& frame, std::string_view path, std::string& why) {
  std::vector<std::string> names;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('>', start);
    if (end == std::string_view::npos) end = path.size();
    names.push_back(Plain(path.substr(start, end - start)));
    start = end + 1;
  }
  const Menu* top = nullptr;
  for (const Menu& menu : frame.menus)
    if (Plain(menu.text) == names[0]) top = &menu;
  if (!top || !Mnemonic(top->text)) {
    why = "no menu \"" + names[0] + "\" with a mnemonic";
    return {};
  }
  std::string keys = std::string("alt+") + Mnemonic(top->text);
  std::span<const MenuItem> items = top->items;
  for (size_t level = 1; level < names.size(); ++level) {
    const MenuItem* found = nullptr;
    for (const MenuItem& item : items) {
      std::string_view text = item.kind == MenuItemKind::Submenu ? item.submenu->text : item.text;
      if (Plain(text) == names[level]) found = &item;
    }
    if (!found) {
      why = "no item \"" + names[level] + "\"";
      return {};
    }
    std::string_view text = found->kind == MenuItemKind::Submenu ? found->submenu->text : found->text;
    const char m = Mnemonic(text);
    int same = 0;
    for (const MenuItem& item : items)
      same += Mnemonic(item.kind == MenuItemKind::Submenu ? item.submenu->text : item.text) == m;
    if (!m || same != 1) {
      why = "\"" + names[level] + "\" has no mnemonic of its own";
      return {};
    }
    keys += std::string(" ") + m;
    if (found->kind == MenuItemKind::Submenu) items = found->submenu->items;
  }
  return keys;
}

// A label of one 4 x 6 in sheet with a Code 128 symbol on it.
inline std::vector<uint8_t> BarcodeLabel() {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(300, -300, 4000, -1400, 30));
  return testing::LabelFileBytes(label);
}

// The label a file holds; false when it does not read as one.
inline bool ReadLabel(const std::string& path, LabelState& label) {
  std::vector<uint8_t> bytes = testing::ReadFile(path);
  if (bytes.empty()) return false;
  // Reading adds to what the state holds: each read of a file awaited in a loop starts from nothing.
  label = LabelState{};
  try {
    CArchive ar(CArchive::load, bytes);
    ReadLabelFile(ar, label);
    return true;
  } catch (...) {
    return false;
  }
}

// A file that exists with content. The program writes labels, printed files and configurations beside their
// target and renames them over it, so a file under its name is whole.
inline bool FileWritten(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return !ec && size > 0;
}

// The designer from its start: the stock picker and the tip of the day are answered by keys, as a user does.
class Designer {
 public:
  explicit Designer(ProgramDriver& program) : p(program) {}

  // The dialog of that title is the active window, above the program's other windows, within a user's patience
  // (generous on a loaded machine).
  ::testing::AssertionResult TakesKeys(const std::string& title, pid_t pid = 0,
                                      std::chrono::milliseconds deadline = 30s) {
    if (pid == 0) pid = p.Pid();
    const Window dialog = p.AwaitWindow(title, false, pid, deadline);
    if (!dialog) return ::testing::AssertionFailure() << "\"" << title << "\" never showed";
    // The manager may tell the focus and the stacking apart in time: both are awaited.
    auto top = [&] {
      Window last = 0;
      for (Window w : p.Stacking())
        if (p.WindowProcess(w) == pid) last = w;
      return last;
    };
    if (!testing::Eventually([&] { return p.ActiveWindow() == dialog && top() == dialog; }, deadline)) {
      if (p.ActiveWindow() != dialog)
        return ::testing::AssertionFailure() << "\"" << title << "\" is shown but \"" << p.ActiveTitle()
                                             << "\" has the keys";
      return ::testing::AssertionFailure() << "\"" << title << "\" lies beneath \"" << p.Title(top()) << "\"";
    }
    return ::testing::AssertionSuccess();
  }

  // Answers a dialog by keys once it has them; true when it went away.
  bool Answer(const std::string& title, const std::string& keys, pid_t pid = 0) {
    if (auto ready = TakesKeys(title, pid); !ready) {
      ADD_FAILURE() << ready.message();
      return false;
    }
    p.Keys(keys);
    return Gone(title, pid);
  }

  // Past the start-up dialogs of a first start to the main window with its keys.
  ::testing::AssertionResult StartUp(bool withLabel) {
    if (!withLabel && !Answer(kPicker, "Escape")) return ::testing::AssertionFailure() << "the picker stays";
    if (!Answer(kTips, "Escape")) return ::testing::AssertionFailure() << "the tip of the day stays";
    return TakesKeys(kMainTitle);
  }

  // A file chooser of that title: the path typed in it and confirmed.
  bool ChooseFile(const std::string& title, const std::string& path, bool open, pid_t pid = 0) {
    if (auto ready = TakesKeys(title, pid); !ready) {
      ADD_FAILURE() << ready.message();
      return false;
    }
    // The name field of a save chooser takes a whole path; an open chooser takes one in its location field.
    p.Keys(open ? "ctrl+l" : "ctrl+a");
    p.Type(path);
    // The chooser may offer to complete the path as it is typed; a Return then takes the completion first.
    const Window chooser = p.WindowTitled(title, false, pid == 0 ? p.Pid() : pid);
    for (int tries = 0; tries < 3; ++tries) {
      if (p.ActiveWindow() == chooser) p.Keys("Return");
      if (testing::Eventually([&] { return p.WindowTitled(title, false, pid == 0 ? p.Pid() : pid) == 0; }, 5s))
        return true;
    }
    return Gone(title, pid);
  }

  // Keys pressed one chord after the other; a chord that opens a menu (Alt and a letter, the letter of a submenu)
  // is followed by the next one only once that menu shows, as a user waits to see it.
  ::testing::AssertionResult MenuKeys(const std::string& keys, const std::string& path) {
    std::istringstream chords(keys);
    std::vector<std::string> list;
    for (std::string chord; chords >> chord;) list.push_back(chord);
    const bool menuPath = path.rfind("keys:", 0) != 0;
    // The menu of a command chosen just before may still be closing; counted here, it would hide this one's.
    if (menuPath) testing::Eventually([&] { return p.OpenMenus() == 0; }, 5s);
    size_t open = p.OpenMenus();
    for (size_t i = 0; i < list.size(); ++i) {
      p.Keys(list[i]);
      if (!menuPath || i + 1 == list.size()) continue;
      if (!testing::Eventually([&] { return p.OpenMenus() > open; }))
        return ::testing::AssertionFailure() << "no menu opened after \"" << list[i] << "\" of " << path;
      open = p.OpenMenus();
    }
    return ::testing::AssertionSuccess();
  }

  // The window of that title went away; when it stays, what the screen shows is kept beside the test.
  bool Gone(const std::string& title, pid_t pid = 0) {
    if (testing::Eventually([&] { return p.WindowTitled(title, false, pid == 0 ? p.Pid() : pid) == 0; })) return true;
    p.Picture(p.ActiveWindow()).SavePpm("stays-" + title + ".ppm");
    return false;
  }

  ProgramDriver& p;
};

// A label of widthIn x heightIn inches, one label on its sheet, with the objects given.
inline std::vector<uint8_t> LabelOfSize(float widthIn, float heightIn, std::vector<std::unique_ptr<CLabelObject>> objects) {
  LabelState label = testing::PromptItemLabel();
  label.stock.PaperWidth = label.stock.ShapeWidth = widthIn;
  label.stock.PaperHeight = label.stock.ShapeHeight = heightIn;
  label.pageSize = label.printableSize = {int32_t(widthIn * 1440), int32_t(heightIn * 1440)};
  label.objects = std::move(objects);
  return testing::LabelFileBytes(label);
}

// A rectangle filled with pure red, which the screen shows apart from everything else.
inline std::unique_ptr<CLabelObject> RedRectangle(int32_t left, int32_t top, int32_t width, int32_t height) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindRectangle;
  o->left = left, o->top = top, o->width = width, o->height = height;
  o->fillStyle = 1;
  o->fillColor = o->lineColor = Color(255, 0, 0);
  return o;
}

// Where the screen shows a colour in the window: the bounding box of its pixels; empty when it shows none.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};
inline PixelBox FindColour(const testing::ScreenPicture& picture, uint8_t red, uint8_t green, uint8_t blue) {
  PixelBox box{picture.width, picture.height, -1, -1};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.rgb[(size_t(y) * picture.width + x) * 3];
      if (std::abs(p[0] - red) < 24 && std::abs(p[1] - green) < 24 && std::abs(p[2] - blue) < 24) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
      }
    }
  if (box.right < 0) return {};
  return box;
}

inline bool Near(const uint8_t* rgb, int red, int green, int blue) {
  return std::abs(rgb[0] - red) < 12 && std::abs(rgb[1] - green) < 12 && std::abs(rgb[2] - blue) < 12;
}

// The button at the lower right of a dialog (a sheet's OK): its bottom edge is the rightmost line of one colour,
// other than the dialog's own (at its right edge), that runs 60 pixels or more across in the lowest rows that
// hold one; it reaches up to where the dialog's colour or white comes again above the line's middle. Empty when
// none shows.
inline PixelBox LowerRightButton(const testing::ScreenPicture& picture) {
  auto rgb = [&](int x, int row) { return &picture.rgb[(size_t(row) * picture.width + x) * 3]; };
  for (int row = picture.height - 1; row >= 0; --row) {
    const uint8_t* own = rgb(picture.width - 1, row);
    auto background = [&](int x, int y) {
      const uint8_t* c = rgb(x, y);
      return Near(c, own[0], own[1], own[2]) || (c[0] > 250 && c[1] > 250 && c[2] > 250);
    };
    for (int x = picture.width - 1; x >= 0; --x) {
      if (background(x, row)) continue;
      int start = x;
      while (start > 0 && Near(rgb(start - 1, row), rgb(x, row)[0], rgb(x, row)[1], rgb(x, row)[2])) --start;
      if (x - start + 1 >= 60) {
        PixelBox box{start, row, x, row};
        while (box.top > 0 && !background(box.CentreX(), box.top - 1)) --box.top;
        return box;
      }
      x = start;
    }
  }
  return {};
}

// The red rectangle once the window shows it; empty when it never does.
inline PixelBox AwaitRed(ProgramDriver& p, Window main, bool shown = true) {
  PixelBox box;
  testing::Eventually([&] {
    box = FindColour(p.Picture(main), 255, 0, 0);
    return box.Empty() != shown;
  });
  return box;
}

// The red rectangle of width x height twips once the window shows all of it where it stays: its box as wide
// against its height as the rectangle, and the same in two looks. The first look may come while the window is
// still painted and show a strip of it, and a drag placed from that goes elsewhere; empty when it never settles.
inline PixelBox AwaitWholeRed(ProgramDriver& p, Window main, int width, int height) {
  PixelBox box, last;
  const bool settled = testing::Eventually([&] {
    box = FindColour(p.Picture(main), 255, 0, 0);
    const int across = box.right - box.left + 1, down = box.bottom - box.top + 1;
    const bool whole = !box.Empty() && std::abs(across * height - down * width) <= 2 * std::max(width, height);
    const bool still = whole && box.left == last.left && box.top == last.top && box.right == last.right &&
                       box.bottom == last.bottom;
    last = box;
    return still;
  });
  return settled ? box : PixelBox{};
}

// A command of the main window chosen by its menu path, as a user chooses it by keys.
inline ::testing::AssertionResult Choose(Designer& d, const std::string& path) {
  const FrameResource* frame = FindFrameResource(IDR_MAINFRAME);
  std::string why;
  const std::string keys = frame ? MenuKeys(*frame, path, why) : std::string();
  if (keys.empty()) return ::testing::AssertionFailure() << path << ": " << why;
  if (auto ready = d.TakesKeys(kMainTitle); !ready) return ready;
  return d.MenuKeys(keys, path);
}

// A window of the program titled like the main one that is not it (its messages), active; 0 when none comes
// (a program that ended shows none).
inline Window AwaitMessage(ProgramDriver& p, Window main, std::chrono::milliseconds deadline = 30s) {
  Window message = 0;
  testing::Eventually(
      [&] {
        const Window active = p.ActiveWindow();
        if (active && active != main && p.Title(active) == kMainTitle && p.WindowProcess(active) == p.Pid())
          message = active;
        return message != 0 || p.Ended();
      },
      deadline);
  return message;
}

// The objects of a label file once it has been written again after `since` (its modification time before).
inline bool ReadWhenSaved(const std::string& path, fs::file_time_type since, LabelState& label) {
  return testing::Eventually([&] {
    std::error_code ec;
    return fs::last_write_time(path, ec) != since && !ec && FileWritten(path) && ReadLabel(path, label);
  });
}

}  // namespace zt::testing
