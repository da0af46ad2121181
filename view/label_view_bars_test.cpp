/*
 * Checks both directions between a label view and its two tool bars: what the view shows and
 * enables for a selection, and what a choice made in a bar does to the selected objects. A test
 * puts the user's choice in a bar's chosen map, calls ApplyBarSetting, then compares the objects,
 * their rich text and the values the view sent back to the bar. Swatch clicks go in through
 * OnColorMessage instead. The design colours are global state, so the fixture resets them on both
 * sides of a case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "print/native/thermal_printer_tables.h"
#include "render/richtext/rich_text.h"
#include "resources/command_ids.h"
#include "view/bar_sync.h"
#include "view/design_colours.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// A bar that keeps what the view showed and enabled, and hands back what the user chose.
class RecordingBar : public CBarItemInterface {
 public:
  // Only the last value per kind is kept, so a test sees the state after the view's final update.
  int32_t SetItemValue(int32_t kind, int32_t value, const std::string& text) override {
    shown[kind] = {value, text};
    return 0;
  }
  // A kind with no choice reads as -1 with empty text, the same -1 that the view shows for a mixed
  // selection.
  int32_t GetItemValue(int32_t kind, int32_t& value, std::string& text) override {
    auto it = chosen.find(kind);
    value = it == chosen.end() ? -1 : it->second.first;
    text = it == chosen.end() ? std::string() : it->second.second;
    return 0;
  }
  int32_t EnableItem(int32_t kind, bool enable) override {
    enabled[kind] = enable;
    return 0;
  }
  bool IsUpdating() const override { return false; }
  void FillFontSizes(const std::string& face, int32_t printerClass) override {
    sizeLists.push_back({face, printerClass});
  }
  std::map<int32_t, std::pair<int32_t, std::string>> shown, chosen;
  // A kind gets an entry only when the view sets it. The tests read with at(), which throws for a
  // missing kind, so a kind the view forgot fails instead of passing as disabled.
  std::map<int32_t, bool> enabled;
  // Every call is kept in order; the tests look at the last one.
  std::vector<std::pair<std::string, int32_t>> sizeLists;
};

class BarsEnvironment : public testing::FakeEnvironment {
 public:
  CBarItemInterface* FontBar() override { return &font; }
  CBarItemInterface* PropertyBar() override { return &prop; }
  RecordingBar font, prop;
};

struct BarsFixture : DesignViewFixture {
  BarsFixture() {
    // The environment goes in before OnInitialUpdate, so that whatever the view asks of it there
    // already comes from these bars.
    view.SetEnvironment(&bars);
    view.OnInitialUpdate();
    CurrentDesignColours() = DesignColours{};
  }
  // Without this a colour picked in the last case would leak into later tests of the same process.
  ~BarsFixture() { CurrentDesignColours() = DesignColours{}; }
  // Adds an object and selects it too, so several calls build a multiple selection. Height is
  // negative because y falls down the label: top -720 and height -720 put the lower edge at -1440.
  // The returned reference survives later calls, since the list holds pointers.
  CLabelObject& Add(int32_t kind) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kind;
    o->left = 720, o->top = -720, o->width = 1440, o->height = -720;
    view.State().objects.push_back(std::move(o));
    view.State().selection.push_back(static_cast<int32_t>(view.State().objects.size()) - 1);
    return *view.State().objects.back();
  }
  // The font height is in points here. Fit mode 1 is the starting point; cases about stretched or
  // fitted text set it to 0 afterwards.
  CLabelObject& Text(int32_t points, int32_t weight = 400) {
    CLabelObject& o = Add(kindText);
    o.textFitMode = 1;
    o.textFont.height = points;
    o.textFont.weight = weight;
    return o;
  }
  CLabelObject& Object(size_t i) { return *view.State().objects[i]; }
  bool Shown(RecordingBar& bar, int32_t kind, int32_t value, const std::string& text = "") {
    // The count test comes first because operator[] would insert {0, ""} for a kind that was never
    // shown, and that could match.
    return bar.shown.count(kind) && bar.shown[kind] == std::make_pair(value, text);
  }
  BarsEnvironment bars;
};

// Passing a CCmdUI makes OnCmdMsg update the state of the menu item instead of running the
// command.
bool Checked(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  view.OnCmdMsg(id, &ui);
  return ui.m_nCheck == 1;
}

TEST(DesignViewBars, ShowAndApplyTheSelectionsSettings) {
  CThermalPrinterTables tables;
  for (double size : {10.0, 14.0, 18.0}) tables.AddResidentFontEntry(1, 1, "Resident Sans", size, -1.0);
  struct Case {
    const char* name;
    std::function<void(BarsFixture&)> run;
  };
  const Case cases[] = {
      {"a rectangle with a stretch text disables all but zoom",
       [](BarsFixture& f) {
         f.Add(kindRectangle);
         f.Text(12).textFitMode = 0;
         f.view.UpdateBarsFromSelection();
         for (int32_t kind = 0; kind <= 8; ++kind) {
           // Kinds 0, 1 and 6 to 8 belong to the font bar, 2 to 5 to the property bar. The zoom
           // kind lies outside this range, as it does not depend on the selection.
           RecordingBar& bar = kind == 0 || kind == 1 || kind >= 6 ? f.bars.font : f.bars.prop;
           EXPECT_FALSE(bar.enabled.at(kind)) << kind;
         }
         EXPECT_TRUE(f.bars.prop.enabled.at(barZoom));
       }},
      {"texts of 12 and 14 pt show no size; 10 sets both",
       [](BarsFixture& f) {
         f.Text(12);
         f.Text(14);
         f.view.UpdateBarsFromSelection();
         EXPECT_TRUE(f.bars.font.enabled.at(barSize));
         // The two sizes differ, so the box stays usable but shows -1 for no common value.
         EXPECT_TRUE(f.Shown(f.bars.font, barSize, -1));
         EXPECT_EQ(f.bars.font.sizeLists.back(), std::make_pair(std::string(), 0));
         f.bars.font.chosen[barSize] = {10, ""};
         f.view.ApplyBarSetting(barSize, 0);
         for (size_t i : {0u, 1u}) {
           EXPECT_EQ(f.Object(i).textFont.height, 10);
           // Rich text counts in half points, so 10 pt reads back as 20. The font record and the
           // text have to change together.
           EXPECT_EQ(ReadRtf(f.Object(i).text).paragraphs[0].runs[0].format.halfPoints, 20);
         }
         EXPECT_TRUE(f.Shown(f.bars.font, barSize, 10));
         EXPECT_TRUE(f.view.CanUndo());
       }},
      {"a rectangle rotated 45 degrees shows 40",
       [](BarsFixture& f) {
         f.Add(kindRectangle).rotation = 45;
         f.view.UpdateBarsFromSelection();
         EXPECT_TRUE(f.bars.prop.enabled.at(barRotation));
         // The bar's entries are tens of degrees: 45 / 10 loses its remainder and gives entry 4,
         // which stands for 40.
         EXPECT_TRUE(f.Shown(f.bars.prop, barRotation, 4));
       }},
      {"Bold on one bold and one plain text makes both bold",
       [](BarsFixture& f) {
         f.Text(12, 800);
         f.Text(12, 400);
         f.view.UpdateBarsFromSelection();
         // Weight 800 is above the bold limit of 600 and 400 is not, so the button has no common
         // state.
         EXPECT_TRUE(f.Shown(f.bars.font, barBold, -1));
         f.bars.font.chosen[barBold] = {1, ""};
         f.view.ApplyBarSetting(barBold, 0);
         for (size_t i : {0u, 1u}) {
           EXPECT_GT(f.Object(i).textFont.weight, 600);
           EXPECT_TRUE(ReadRtf(f.Object(i).text).paragraphs[0].runs[0].format.bold);
         }
         EXPECT_TRUE(f.Shown(f.bars.font, barBold, 1));
         // Off again is weight 600, which reads back as not bold.
         f.bars.font.chosen[barBold] = {0, ""};
         f.view.ApplyBarSetting(barBold, 0);
         EXPECT_EQ(f.Object(0).textFont.weight, 600);
         EXPECT_TRUE(f.Shown(f.bars.font, barBold, 0));
       }},
      {"an autofit, auto-wrap text ignores a size and takes a face",
       [](BarsFixture& f) {
         CLabelObject& o = f.Text(12);
         // With these three settings the fitting decides the size. The chosen 20 is dropped whole:
         // the height stays 12 and textOption11 stays 0, while the face chosen below goes through
         // and sets it to 1.
         o.textFitMode = 0, o.fitVariableData = 1, o.autoFit = 1;
         f.bars.font.chosen[barSize] = {20, ""};
         f.view.ApplyBarSetting(barSize, 0);
         EXPECT_EQ(f.Object(0).textFont.height, 12);
         EXPECT_EQ(f.Object(0).textOption11, 0);
         f.bars.font.chosen[barFace] = {-1, "Courier New"};
         f.view.ApplyBarSetting(barFace, -1);
         EXPECT_EQ(f.Object(0).textFont.GetFaceName(), "Courier New");
         EXPECT_EQ(ReadRtf(f.Object(0).text).paragraphs[0].runs[0].format.face, "Courier New");
         EXPECT_EQ(f.Object(0).textOption11, 1);
       }},
      {"a face the font record has room for is taken whatever its letters; one it has none for is refused",
       [](BarsFixture& f) {
         f.Text(12);
         f.bars.font.chosen[barFace] = {-1, "IPA\u30B4\u30B7\u30C3\u30AF"};
         f.view.ApplyBarSetting(barFace, -1);
         EXPECT_EQ(f.Object(0).textFont.GetFaceName(), "IPA\u30B4\u30B7\u30C3\u30AF");
         CRecordingMessages messages;
         ScopedUserMessages scoped(messages);
         // This name has 19 letters against a limit of 13, so it is refused with one message and
         // the face set before stays in place.
         f.bars.font.chosen[barFace] = {-1, "\u0141\u00F3d\u017A Sans Condensed"};
         f.view.ApplyBarSetting(barFace, -1);
         ASSERT_EQ(messages.shown.size(), 1u);
         EXPECT_EQ(messages.shown[0].text, "The font name \"\u0141\u00F3d\u017A Sans Condensed\" cannot be kept in the "
                                           "label: with the letter \"\u0141\" it can hold at most 13 letters.");
         EXPECT_EQ(f.Object(0).textFont.GetFaceName(), "IPA\u30B4\u30B7\u30C3\u30AF");
       }},
      {"resident sizes 10, 14, 18: 12 takes 14 and 20 takes 18",
       [&tables](BarsFixture& f) {
         f.bars.thermalTables = &tables;
         f.view.m_driverCaps.words[1] = 1;
         f.view.m_printerFontNames = {"Resident Sans"};
         f.view.m_printerFontPitchFamily = {0};
         // 12 is as far from 10 as from 14 and ends at 14; 20 is above the largest size and comes
         // down to 18.
         for (auto [from, to] : {std::pair{12, 14}, std::pair{20, 18}}) {
           // The selection holds indexes into the object list, so both are emptied together before
           // the next round.
           f.view.State().objects.clear();
           f.view.State().selection.clear();
           CLabelObject& o = f.Text(from);
           o.usePrinterFont = 1;
           o.textFont.SetFaceName("Resident Sans");
           // Value 1 marks a face from the printer's list; the drawn faces in the cases above use
           // -1.
           f.bars.font.chosen[barFace] = {1, "Resident Sans"};
           f.view.ApplyBarSetting(barFace, 1);
           EXPECT_EQ(f.Object(0).textFont.height, to) << from;
           EXPECT_EQ(ReadRtf(f.Object(0).text).paragraphs[0].runs[0].format.halfPoints, to * 2) << from;
           // One resident text: its sizes fill the size list and the face shows the printer's list.
           EXPECT_TRUE(f.bars.font.enabled.at(barSize));
           EXPECT_EQ(f.bars.font.sizeLists.back(), std::make_pair(std::string("Resident Sans"), 1));
           EXPECT_TRUE(f.Shown(f.bars.font, barFace, 1, "Resident Sans"));
         }
       }},
      {"a resident and a drawn text disable face and size",
       [](BarsFixture& f) {
         // One text takes its face from the printer and the other from the installed fonts, so no
         // single list fits both.
         f.Text(12).usePrinterFont = 1;
         f.Text(12);
         f.view.UpdateBarsFromSelection();
         EXPECT_FALSE(f.bars.font.enabled.at(barFace));
         EXPECT_FALSE(f.bars.font.enabled.at(barSize));
       }},
      {"swatches: right click paints an opaque background, left a fill",
       [](BarsFixture& f) {
         CLabelObject& r = f.Add(kindRectangle);
         r.fillStyle = 0;
         r.transparent = 1;
         // Swatch colours have red in the lowest byte, so 0x0000FF is red and not blue. The 1
         // stands for the right button, which changes the background and leaves the fill style at
         // 0.
         f.view.OnColorMessage(0x0000FF, 1);
         EXPECT_EQ(f.Object(0).transparent, 0);
         EXPECT_EQ(f.Object(0).backColor.argb, Color(255, 0, 0).argb);
         EXPECT_EQ(f.Object(0).fillStyle, 0);
         EXPECT_EQ(CurrentDesignColours().background.argb, Color(255, 0, 0).argb);
         // The left button turns the fill on and sets its colour, but the rectangle's outline
         // stays black.
         f.view.OnColorMessage(0x00FF00, 0);
         EXPECT_EQ(f.Object(0).fillStyle, 1);
         EXPECT_EQ(f.Object(0).fillColor.argb, Color(0, 255, 0).argb);
         EXPECT_EQ(f.Object(0).lineColor.argb, Color(0, 0, 0).argb);
         EXPECT_EQ(CurrentDesignColours().foreground.argb, Color(0, 255, 0).argb);
       }},
      {"a left swatch click also colours a line and shows its border",
       [](BarsFixture& f) {
         CLabelObject& line = f.Add(kindLine);
         // A line has no area to fill, so the colour goes to its stroke. With the border left off
         // the new colour would not be seen.
         line.borderOn = 0;
         f.view.OnColorMessage(0xFF0000, 0);
         EXPECT_EQ(f.Object(0).borderOn, 1);
         EXPECT_EQ(f.Object(0).lineColor.argb, Color(0, 0, 255).argb);
       }},
      {"FitHeight checks Fit Height",
       [](BarsFixture& f) {
         f.bars.prop.chosen[barZoom] = {1, ""};
         f.view.ApplyBarSetting(barZoom, 0);
         EXPECT_EQ(f.view.State().zoomMode, zoomFitHeight);
         EXPECT_TRUE(Checked(f.view, ID_VIEW_FITHEIGHT));
         EXPECT_FALSE(Checked(f.view, ID_VIEW_FITWIDTH));
         EXPECT_TRUE(f.Shown(f.bars.prop, barZoom, 1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarsFixture f;
    c.run(f);
  }
}

// The expected result is made by parsing the old text and changing one attribute in each run.
// Comparing whole runs then shows whether anything else, such as a face or bold, was lost.
TEST(DesignViewBars, ARichTextUpdateChangesOnlyTheNamedAttribute) {
  // Two faces, two sizes and a bold placeholder: an update that flattened the runs to one format
  // would show up here.
  const std::string template_ =
      R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}\pard\f0\fs32 Lot \b <TextObject>\b0\f1\fs20  end\par})";
  struct Case {
    const char* name;
    std::function<void(BarsFixture&)> apply;
    std::function<void(RichCharFormat&)> expect;
  };
  const Case cases[] = {
      {"italic",
       [](BarsFixture& f) {
         f.bars.font.chosen[barItalic] = {1, ""};
         f.view.ApplyBarSetting(barItalic, 0);
       },
       [](RichCharFormat& c) { c.italic = true; }},
      {"size",
       [](BarsFixture& f) {
         f.bars.font.chosen[barSize] = {9, ""};
         f.view.ApplyBarSetting(barSize, 0);
       },
       [](RichCharFormat& c) { c.halfPoints = 18; }},
      {"colour", [](BarsFixture& f) { f.view.OnColorMessage(0x00336699, 0); },
       [](RichCharFormat& c) {
         // A colour set by hand ends the automatic one, so two fields change. The number is stored
         // with its bytes in the swatch's order.
         c.autoColor = false;
         c.color = 0x00336699;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarsFixture f;
    CLabelObject& o = f.Text(16);
    o.textTemplate = template_;
    o.rtfSizing = o.textTemplate;
    // These are copies, because apply rewrites the strings inside the object.
    const std::string texts[] = {o.text, o.textTemplate, o.rtfSizing};
    c.apply(f);
    const CLabelObject& after = f.Object(0);
    const std::string* now[] = {&after.text, &after.textTemplate, &after.rtfSizing};
    for (int i = 0; i < 3; ++i) {
      RichDocument expected = ReadRtf(texts[i]);
      for (RichParagraph& p : expected.paragraphs)
        for (RichRun& run : p.runs) c.expect(run.format);
      const RichDocument got = ReadRtf(*now[i]);
      ASSERT_EQ(got.paragraphs.size(), expected.paragraphs.size()) << i;
      for (size_t p = 0; p < got.paragraphs.size(); ++p)
        EXPECT_EQ(got.paragraphs[p].runs, expected.paragraphs[p].runs) << i;
    }
    // The placeholder has to stay in one piece in the raw text; formatting codes placed inside it
    // would keep this search from finding it.
    EXPECT_NE(after.textTemplate.find("<TextObject>"), std::string::npos);
  }
}

// The three lists are parallel, with one index for name, character set and pitch. The test needs
// at least one outline font on the machine.
TEST(DesignViewBars, FontListsHoldTheInstalledOutlineFonts) {
  BarsFixture f;
  f.view.FillFontNames();
  ASSERT_FALSE(f.view.m_fontNames.empty());
  EXPECT_EQ(f.view.m_fontCharsets.size(), f.view.m_fontNames.size());
  EXPECT_EQ(f.view.m_fontPitchFamily.size(), f.view.m_fontNames.size());
  // The low two bits hold the pitch: 1 is fixed and 2 is variable. A 0 would mean that the font's
  // pitch was never filled in.
  for (uint8_t pitch : f.view.m_fontPitchFamily) EXPECT_TRUE((pitch & 3) == 1 || (pitch & 3) == 2);
}

}  // namespace
}  // namespace zt
