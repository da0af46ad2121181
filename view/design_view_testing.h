// Test doubles of the design view's surroundings: a window host of a given client size that counts repaints,
// and the program around the view with bars that record what is enabled.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "model/object_clipboard.h"
#include "platform/framework/view.h"
#include "view/bar_item_interface.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"

namespace zt::testing {

// Draws nothing and opens no window: apart from SetFocus, calls that would change the window leave
// their trace in public members for a test to read.
class FakeViewHost : public IViewHost {
 public:
  FakeViewHost(int width, int height) : width(width), height(height) {}
  void Invalidate() override { ++invalidations; }
  void SetCursor(int id) override { cursor = id; }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  void SetStatusText(std::string_view text) override { status = std::string(text); }
  void GetClientSize(int& w, int& h) const override { w = width, h = height; }
  void SetFocus() override {}
  // Returns at once instead of waiting for a choice. A test sets chosenCommand before the click
  // that opens the menu, and afterwards reads from menus which commands were greyed.
  uint32_t TrackPopup(uint32_t menuId, const std::vector<uint32_t>& greyed, int, int) override {
    menus.push_back({menuId, greyed});
    return chosenCommand;
  }
  // Posted calls wait here until the test runs them.
  void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
  // Nothing here runs or empties this queue. A call may post another while it runs, which can
  // reallocate the vector, so take the calls out before running them.
  std::vector<std::function<void()>> posted;
  int width, height;
  struct Menu {
    uint32_t id;
    std::vector<uint32_t> greyed;
  };
  std::vector<Menu> menus;
  uint32_t chosenCommand = 0;
  int invalidations = 0;
  int cursor = 0;
  bool captured = false;
  std::string status;
};

// Holds no item values; it only logs the enabling calls, in the order they arrive.
class FakeBar : public CBarItemInterface {
 public:
  int32_t SetItemValue(int32_t, int32_t, const std::string&) override { return 0; }
  // Overwrites both outputs, so a caller sees -1 and an empty text whatever it passed in.
  int32_t GetItemValue(int32_t, int32_t& value, std::string& text) override {
    value = -1;
    text.clear();
    return 0;
  }
  // Repeated calls for one kind each add an entry, so the last entry for a kind gives its current
  // state.
  int32_t EnableItem(int32_t kind, bool enable) override {
    calls.push_back({kind, enable});
    return 0;
  }
  bool IsUpdating() const override { return false; }
  std::vector<std::pair<int32_t, bool>> calls;
};

// Answers the view's questions from public members that a test can change at any moment, and
// records what the view reports back, so no main frame is needed.
class FakeEnvironment : public DesignViewEnvironment {
 public:
  int32_t OpenDocumentCount() const override { return documents; }
  bool PrintingFromCommandLine() const override { return commandLinePrint; }
  bool IntegrationMode() const override { return integration; }
  CBarItemInterface* FontBar() override { return &fontBar; }
  CBarItemInterface* PropertyBar() override { return &propertyBar; }
  void SetProgramUnit(int32_t unit) override { programUnit = unit; }
  void SetRulerUnit(int32_t unit) override { rulerUnit = unit; }
  void InvalidateColourSwatches() override { ++swatchRepaints; }
  // The flag lets a test claim there is something to paste without filling a clipboard. Otherwise
  // the real clipboard decides, and a null one counts as empty.
  bool HasClipboardObjects() const override { return clipboardObjects || (clipboard && clipboard->HasObjects()); }
  ObjectClipboard* Clipboard() const override { return clipboard; }
  const CThermalPrinterTables* ThermalTables() const override { return thermalTables; }
  // Each pane keeps only its latest text.
  void SetStatusText(std::string text, int pane) override { statusPanes[pane] = std::move(text); }
  // Copies the list, so the caller's may go away. Null is recorded as an empty list, and the fill
  // count then tells such a call from no call at all.
  int SetFontBarFonts(const std::vector<std::string>* fonts) override {
    fontBarFonts = fonts ? *fonts : std::vector<std::string>{};
    ++fontBarFills;
    return 0;
  }
  int RefreshToolbox(int) override {
    ++toolboxRefreshes;
    return 0;
  }
  int UpdateToolboxDatabase(CLabelView* view, int reload) override {
    toolboxDatabaseUpdates.push_back({view, reload});
    return 0;
  }
  int32_t ProgramUnit() const override { return startUnit; }
  bool ProgramStarted() const override { return started; }
  // The parameter is a reference to an array of exactly three, so the compiler rejects any other
  // length and the fixed loop bound holds.
  void GetNewDocumentDefaults(int32_t (&selection)[3]) const override {
    for (int i = 0; i < 3; ++i) selection[i] = newDocumentDefaults[i];
  }
  void SetNewDocumentDefaults(const int32_t (&selection)[3]) override {
    for (int i = 0; i < 3; ++i) newDocumentDefaults[i] = selection[i];
  }
  void HideSplashScreen() override { ++splashHides; }
  int32_t splashHides = 0;
  // ProgramUnit answers from this member, while SetProgramUnit writes programUnit. A unit set by
  // the view is therefore recorded but not read back.
  int32_t startUnit = 0;
  bool started = true;
  int32_t newDocumentDefaults[3] = {0, 0, 0};
  int32_t documents = 1;
  bool commandLinePrint = false;
  bool integration = false;
  FakeBar fontBar, propertyBar;
  // Starts at -1 because 0 is a real unit (inch), so a test can tell that no unit was set.
  int32_t programUnit = -1, rulerUnit = -1;
  int32_t swatchRepaints = 0;
  bool clipboardObjects = false;
  // Views of two fixtures share one clipboard by pointing at the same one.
  ObjectClipboard ownClipboard;
  // Points into this same object by default. When a test points it at another fixture's clipboard,
  // that fixture has to outlive the use.
  ObjectClipboard* clipboard = &ownClipboard;
  const CThermalPrinterTables* thermalTables = nullptr;
  std::map<int, std::string> statusPanes;
  std::vector<std::string> fontBarFonts;
  int32_t fontBarFills = 0, toolboxRefreshes = 0;
  std::vector<std::pair<CLabelView*, int>> toolboxDatabaseUpdates;
};

// A label document with its design view in a fake window.
struct DesignViewFixture {
  // The document, host and environment are attached before OnCreate, so the view has all three
  // when it is created.
  explicit DesignViewFixture(int width = 960, int height = 720) : host(width, height) {
    doc.AddView(&view);
    view.SetHost(&host);
    view.SetEnvironment(&environment);
    view.OnCreate();
  }
  // Members are destroyed in reverse order, so the host goes before the view. Clearing the host
  // first keeps the view from calling a destroyed one, and RemoveView unlinks the two while both
  // are still whole.
  ~DesignViewFixture() {
    view.SetHost(nullptr);
    doc.RemoveView(&view);
  }
  CLabelDoc doc;
  CLabelView view;
  FakeViewHost host;
  FakeEnvironment environment;
};

// Each object as "x,y,w,h", with " name" after it when asked for, children after "/" and groups in brackets.
inline std::string DescribeObject(const CLabelObject& o, bool withName) {
  std::string text = std::to_string(o.left) + "," + std::to_string(o.top) + "," + std::to_string(o.width) + "," +
                     std::to_string(o.height);
  if (withName) text += " " + o.fieldName;
  // The brackets appear even for an empty group. A group at 0,0,100,50 with one child gives
  // "0,0,100,50[/10,10,20,20]".
  if (o.kind == kindGroup) {
    text += "[";
    for (const auto& child : o.children) text += "/" + DescribeObject(*child, withName);
    text += "]";
  }
  return text;
}

// An empty slot is listed as "null" rather than skipped, so positions in the result match the
// object indexes.
inline std::vector<std::string> DescribeObjects(const LabelState& s, bool withName) {
  std::vector<std::string> list;
  for (const auto& o : s.objects) list.push_back(o ? DescribeObject(*o, withName) : "null");
  return list;
}

}  // namespace zt::testing
