// The design view's side of the font, property and colour bars. Fields as in bar_sync.cpp; usePrinterFont is
// the printer-resident font flag, transparent clear an opaque background, borderOn the border flag,
// rotationChoice the requested rotation, textOption11 the re-wrap mark.
#include <algorithm>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "model/printer_resident_tests.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/logfont.h"
#include "platform/graphics/screen_fonts.h"
#include "print/native/thermal_printer_tables.h"
#include "view/bar_item_interface.h"
#include "view/bar_sync.h"
#include "view/design_colours.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"
#include "view/view_geometry.h"

namespace zt {

namespace {

// Percentages for the fixed zoom choices, which start at index 2 after the two fit modes.
// SetZoomChoice's upper limit of 11 matches these ten entries and must move with them.
constexpr int32_t kZoomPercents[] = {50, 75, 100, 125, 150, 200, 250, 300, 350, 400};

// The range test takes in each kind numbered from barBold to barItalic, so the order of those enum
// values matters. A kind rejected here is looked up in the property bar.
bool IsFontBarKind(int32_t kind) {
  return kind == barFace || kind == barSize || (kind >= barBold && kind <= barItalic);
}

// Skips negative, out-of-range and empty entries, so the result can be shorter than the selection,
// or empty when the selection is not. Repeated indices are kept. The pointers are borrowed from
// the label and last only as long as its objects do.
std::vector<CLabelObject*> SelectedObjects(const LabelState& s) {
  std::vector<CLabelObject*> objects;
  for (int32_t index : s.selection)
    if (index >= 0 && index < static_cast<int32_t>(s.objects.size()) && s.objects[index])
      objects.push_back(s.objects[index].get());
  return objects;
}

// The first listed resident size not below current, else the last; 0 when the printer lists none.
int32_t ResidentSizeAtLeast(const CThermalPrinterTables* tables, int32_t printerClass, const std::string& face,
                            int32_t current) {
  // Zero, here and for an empty list, tells the callers to keep the height they have.
  if (!tables) return 0;
  std::vector<const ResidentFontEntry*> entries;
  tables->GetResidentFontEntries(printerClass, face, &entries);
  if (entries.empty()) return 0;
  // With sizes listed as 8, 12 and 18, a current size of 10 gives 12 and one of 20 gives 18.
  for (const ResidentFontEntry* entry : entries)
    if (entry->size >= current) return entry->size;
  return entries.back()->size;
}

// The low byte is red, then green, then blue: 0xFF8040 becomes red 0x40, green 0x80, blue 0xFF.
// The top byte is ignored.
Color ColourOf(uint32_t colorRef) { return Color(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF); }

}  // namespace

// Refreshes both bars item by item; a bar the environment does not supply is passed over.
void CLabelView::UpdateBarsFromSelection() {
  if (!m_environment) return;
  CBarItemInterface* font = m_environment->FontBar();
  CBarItemInterface* prop = m_environment->PropertyBar();
  for (int32_t kind : {barFace, barSize, barBorderStyle, barBorderWidth, barFill, barRotation, barZoom, barBold,
                       barItalic, barUnderline})
    if (CBarItemInterface* bar = IsFontBarKind(kind) ? font : prop) SyncBarItem(kind, bar);
}

// Decides first whether the item applies to the whole selection, then merges the objects' values
// into one and shows it. Values that differ leave the item enabled but blank.
void CLabelView::SyncBarItem(int32_t kind, CBarItemInterface* bar) {
  if (!bar) return;
  const LabelState& s = State();
  // Zoom belongs to the view, not to objects, so it stays enabled without a selection.
  if (kind == barZoom) {
    bar->EnableItem(barZoom, true);
    bar->SetItemValue(barZoom, GetZoomChoice(s), std::string());
    return;
  }
  const std::vector<CLabelObject*> selected = SelectedObjects(s);
  // One object that lacks the setting disables the item for the entire selection.
  bool applicable = !s.selection.empty();
  for (const CLabelObject* o : selected)
    if (!IsBarSettingApplicable(o, kind)) applicable = false;

  bool allResident = false;
  if (applicable && (kind == barFace || kind == barSize)) {
    const bool resident = SelectionHasResidentObjects(), drawn = SelectionHasWindowsRenderedObjects();
    // Resident and Windows-drawn fonts draw on different lists, so a mixed selection has no common
    // face or size to offer.
    if (resident && drawn) applicable = false;
    if (kind == barFace) allResident = SelectionAllPrinterResident();
    if (kind == barSize && applicable && resident) {
      // Resident sizes depend on the face, so the size can be changed only for a single text or
      // barcode. Both counts are checked because the selection may hold an index that names no
      // object.
      const CLabelObject* only = s.selection.size() == 1 && selected.size() == 1 ? selected[0] : nullptr;
      applicable = only && (only->kind == kindText || only->kind == kindBarcode);
      if (applicable && only->usePrinterFont) {
        // A barcode's face is that of its human-readable line; a text has its own font field.
        const LogFont& face = only->kind == kindBarcode ? only->hrFont : only->textFont;
        bar->FillFontSizes(face.GetFaceName(), m_driverCaps.PrinterClass());
      }
    } else if (kind == barSize && applicable) {
      bar->FillFontSizes(std::string(), 0);
    }
  }
  bar->EnableItem(kind, applicable);

  // A value of -1 with empty text means nothing to show, and it is also what a disabled item
  // receives.
  int32_t value = -1;
  std::string text;
  bool mixed = false;
  if (applicable) {
    for (const CLabelObject* o : selected) {
      int32_t v = -1;
      std::string t;
      GetObjectBarValue(*o, kind, v, t);
      if (!MergeBarValue(value, text, v, t)) {
        mixed = true;
        break;
      }
    }
  }
  // The merge may already hold values from the objects before the mismatch, so both results are
  // reset.
  if (mixed) value = -1, text.clear();
  // A selection printed only in resident fonts picks its face from the printer's list.
  if (kind == barFace && allResident) value = 1;
  bar->SetItemValue(kind, value, text);
}

// No objects at all count as all resident; SyncBarItem therefore asks only after the selection has
// proved non-empty and applicable.
bool CLabelView::SelectionAllPrinterResident() const {
  for (const CLabelObject* o : SelectedObjects(State()))
    if (!AllPrinterResident(*o)) return false;
  return true;
}

// One matching object is enough, so this and the Windows-rendered test below can both give 1.
// SyncBarItem reads that as a mixed selection.
int32_t CLabelView::SelectionHasResidentObjects() const {
  for (const CLabelObject* o : SelectedObjects(State()))
    if (AnyPrinterResident(*o)) return 1;
  return 0;
}

int32_t CLabelView::SelectionHasWindowsRenderedObjects() const {
  for (const CLabelObject* o : SelectedObjects(State()))
    if (AnyWindowsRendered(*o)) return 1;
  return 0;
}

int32_t CLabelView::SelectionHasOcrPrinterFont() const {
  for (const CLabelObject* o : SelectedObjects(State()))
    if (UsesOcrPrinterFont(*o)) return 1;
  return 0;
}

// Looks through the whole label, not just the selection. The zt:: prefix is needed because this
// member hides the free function of the same name.
int32_t CLabelView::UsesMissingPrinterFont(const std::vector<std::string>& deviceFonts) const {
  for (const auto& o : State().objects)
    if (o && zt::UsesMissingPrinterFont(*o, deviceFonts)) return 1;
  return 0;
}

// Carries a choice from the bar to the selection: reads the item's text and value, then sets the
// zoom, refuses an unstorable face, or changes the objects behind one undo snapshot. The closing
// refresh runs on each path, so after a refusal the bar is filled again from the stored fonts.
void CLabelView::ApplyBarSetting(int32_t kind, int32_t fontList) {
  std::string text;
  int32_t value = -1;
  CBarItemInterface* font = m_environment ? m_environment->FontBar() : nullptr;
  CBarItemInterface* prop = m_environment ? m_environment->PropertyBar() : nullptr;
  // The list number is only a starting value; reading the bar item afterwards may replace it.
  if (kind == barFace && fontList != 0) value = fontList;
  if (CBarItemInterface* bar = IsFontBarKind(kind) ? font : prop) bar->GetItemValue(kind, value, text);
  // An empty answer means the name fits. Other kinds are not checked, as their text is not a face
  // name.
  const std::string faceDoesNotFit = kind == barFace ? LogFont::FaceNameDoesNotFit(text) : std::string();
  if (kind == barZoom) {
    SetZoomChoice(value);
  } else if (!faceDoesNotFit.empty()) {
    // Refused where it is typed: the label could not be saved with it.
    ShowUserMessage("The font name \"" + text + "\" cannot be kept in the label: " + faceDoesNotFit + ".", "Zentagra",
                    MB_OK | MB_ICONEXCLAMATION);
  } else if (!State().selection.empty()) {
    // Taken once, before the first object changes, so a single undo restores the whole selection.
    SaveUndoSnapshot(UndoHistory::kViewCurrent);
    for (CLabelObject* o : SelectedObjects(State())) ApplyBarSettingToObject(*o, kind, text, value);
  }
  Invalidate();
  UpdateBarsFromSelection();
}

// Choices 0 and 1 are the fit modes and 2 to 11 index the percentage table, so 5 gives 125.
// Another index, such as -1 from a blank item, keeps the zoom mode and only refreshes the view.
void CLabelView::SetZoomChoice(int32_t index) {
  LabelState& s = State();
  if (index == 0) {
    s.zoomMode = zoomFitWidth;
  } else if (index == 1) {
    s.zoomMode = zoomFitHeight;
  } else if (index >= 2 && index <= 11) {
    s.zoomMode = zoomFixed;
    s.zoomPercent = kZoomPercents[index - 2];
  }
  s.zoomMenuChoice = s.zoomMode;
  RecalcLayout();
  Invalidate();
}

// Changes one object, or each child of a group in turn. A text or barcode is brought back into a
// consistent state after its font changes; kinds that do not apply leave early.
void CLabelView::ApplyBarSettingToObject(CLabelObject& o, int32_t kind, const std::string& text, int32_t value) {
  // Blank means no choice was made, so the object keeps its setting. Without this test a blank
  // bold item would count as on, since -1 is not zero.
  if (kind == barFace ? text.empty() : value == -1) return;
  if (IsFittedWrappedText(o)) {
    // Fitting owns the size of such a text.
    if (kind == barSize) return;
    o.textOption11 = 1;
  }
  if (o.kind == kindGroup) {
    for (auto& child : o.children)
      if (child) ApplyBarSettingToObject(*child, kind, text, value);
    // New fonts can change the children's sizes. A nested group is measured in its own call,
    // before the group that holds it.
    RecomputeGroupBounds(o);
    return;
  }
  // A scratch buffer made on first need and kept for later calls; ApplyColourToObject shares it.
  if (!m_hiddenRichEdit) m_hiddenRichEdit = std::make_unique<RichTextBuffer>();
  const bool on = value != 0;
  const int32_t printerClass = m_driverCaps.PrinterClass();
  const CThermalPrinterTables* tables = m_environment ? m_environment->ThermalTables() : nullptr;

  if (o.kind == kindText) {
    // The rules that follow see what the chosen font changed, and leave what it does not govern as stored.
    const std::unique_ptr<CLabelObject> stored = o.Clone();
    // The mask names the one attribute to change, so differing faces, sizes or styles within the
    // rich text survive an unrelated edit.
    RichCharFormatMasked format;
    switch (kind) {
      case barFace: {
        o.textFont.SetFaceName(text);
        format.mask = kCfmFace;
        format.faceName = text;
        if (o.usePrinterFont) {
          // Stays in effect when the name is not among the printer's fonts or has no entry in the
          // pitch list, which is indexed in parallel with the names.
          format.pitchAndFamily = 0x10;
          auto it = std::find(m_printerFontNames.begin(), m_printerFontNames.end(), text);
          if (it != m_printerFontNames.end()) {
            const size_t i = static_cast<size_t>(it - m_printerFontNames.begin());
            if (i < m_printerFontPitchFamily.size()) format.pitchAndFamily = m_printerFontPitchFamily[i];
            // A new resident face may not offer the current size, so the height moves to a listed
            // one: from 10 to 12 if the list is 8, 12, 18.
            const int32_t size = ResidentSizeAtLeast(tables, printerClass, text, o.textFont.height);
            if (size > 0) {
              o.textFont.height = size;
              format.mask |= kCfmSize;
              format.height = size * 20;
            }
          }
        }
        break;
      }
      case barSize:
        o.textFont.height = value;
        format.mask = kCfmSize;
        // The text font counts in points, the rich format in twips, twenty to the point: 12
        // becomes 240.
        format.height = value * 20;
        break;
      case barBold:
        o.textFont.weight = on ? 800 : 600;
        format.mask = kCfmBold;
        // With the bold mask set, zero effects switches bold off rather than leaving it alone.
        // Italic and underline work the same way.
        format.effects = on ? uint32_t{kCfeBold} : 0u;
        break;
      case barItalic:
        o.textFont.italic = on;
        format.mask = kCfmItalic;
        format.effects = on ? uint32_t{kCfeItalic} : 0u;
        break;
      case barUnderline:
        o.textFont.underline = on;
        format.mask = kCfmUnderline;
        format.effects = on ? uint32_t{kCfeUnderline} : 0u;
        break;
      case barRotation:
        // Used only in fit mode 2. It returns before the rich text and normalising steps because
        // no character format has changed.
        if (o.textFitMode == 2) o.textLayoutOption2 = value * 10;
        return;
      default:
        return;
    }
    // The plain font fields are already set; the same change now goes into the rich texts, and
    // normalising last compares the result with the stored copy.
    ReformatRichTexts(*m_hiddenRichEdit, o, format);
    NormalizeTextObject(o, stored.get());
    return;
  }

  if (o.kind == kindBarcode) {
    switch (kind) {
      case barFace:
        o.hrFont.SetFaceName(text);
        if (o.usePrinterFont) {
          // Unlike a text's font, this height is in twips: 200 is looked up as 10 points, and a
          // listed 12 is written back as 240.
          const int32_t size = ResidentSizeAtLeast(tables, printerClass, text, o.hrFont.height / 20);
          if (size > 0) o.hrFont.height = size * 20;
        }
        break;
      case barSize:
        o.hrFont.height = value * 20;
        break;
      case barBold:
        o.hrFont.weight = on ? 800 : 600;
        break;
      case barItalic:
        o.hrFont.italic = on;
        break;
      case barUnderline:
        o.hrFont.underline = on;
        break;
      default:
        return;
    }
    // Runs after each font change; kinds without a meaning for barcodes have returned above and
    // leave the symbology settings alone.
    ApplySymbologyDefaults(o, 0);
    return;
  }

  const bool shape = o.kind == kindRectangle || o.kind == kindEllipse;
  switch (kind) {
    case barBorderStyle:
      if (o.kind == kindImage) break;
      o.lineStyle = value;
      // Style 0 means no border, so the flag has to follow the style.
      o.borderOn = value != 0;
      break;
    case barBorderWidth:
      if (o.kind != kindImage) o.lineThicknessIndex = value;
      break;
    case barFill:
      if (!shape || value < 0) break;
      // Choices 0 and 1 are stored as they are and keep the old pattern; from 2 on the rest
      // selects the pattern, so 5 gives style 2 with pattern 3.
      o.fillStyle = std::min(value, 2);
      if (value >= 2) o.fillPattern = value - 2;
      break;
    case barRotation:
      if (!shape && o.kind != kindImage) break;
      // The new rotation and its normalising both happen inside the callback, so TurnInPlace
      // surrounds the complete change. A value of 9 stores 90.
      TurnInPlace(o, [&] {
        o.rotationChoice = value * 10;
        NormalizeObject(o);
      });
      break;
    default:
      break;
  }
}

// The picked colour becomes the current design colour even with nothing selected; only a selection
// brings an undo snapshot and changes to objects. Target 1 is the background, any other the
// foreground.
int32_t CLabelView::OnColorMessage(uint32_t rgb, int32_t which) {
  (which == 1 ? CurrentDesignColours().background : CurrentDesignColours().foreground) = ColourOf(rgb);
  const std::vector<CLabelObject*> selected = SelectedObjects(State());
  if (State().selection.empty()) {
    Invalidate();
    return 0;
  }
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  for (CLabelObject* o : selected) ApplyColourToObject(*o, rgb, which);
  Invalidate();
  return 0;
}

// Passes through groups without measuring them again, since a colour does not alter geometry.
void CLabelView::ApplyColourToObject(CLabelObject& o, uint32_t colorRef, int32_t target) {
  if (IsFittedWrappedText(o)) o.textOption11 = 1;
  if (o.kind == kindGroup) {
    for (auto& child : o.children)
      if (child) ApplyColourToObject(*child, colorRef, target);
    return;
  }
  const Color colour = ColourOf(colorRef);
  if (target == 1) {
    // A background colour shows only on an opaque object, so choosing one ends transparency.
    o.transparent = 0;
    o.backColor = colour;
    return;
  }
  // An object without a fill gets style 1 so that the colour can appear; an existing solid or
  // pattern style is kept.
  if (o.fillStyle == 0) o.fillStyle = 1;
  o.fillColor = colour;
  if (o.kind == kindLine) {
    // A line is drawn by its border, which must be on for the colour to show.
    o.borderOn = 1;
    o.lineColor = colour;
  } else if (o.kind == kindText) {
    o.textColor = colour;
    if (!m_hiddenRichEdit) m_hiddenRichEdit = std::make_unique<RichTextBuffer>();
    RichCharFormatMasked format;
    format.mask = kCfmColor;
    // Rich text keeps its own colours, so the text field alone would not recolour it. The top byte
    // is dropped to leave a plain RGB value.
    format.textColor = colorRef & 0xFFFFFF;
    ReformatRichTexts(*m_hiddenRichEdit, o, format);
  }
}

// Rebuilds three lists that share one index, so a face is either added to all of them or skipped
// in all. Clearing first lets a repeated call replace the old names rather than append to them.
void CLabelView::FillFontNames() {
  m_fontNames.clear();
  m_fontCharsets.clear();
  m_fontPitchFamily.clear();
  for (const ScreenFont& font : ScreenFonts()) {
    // A face the label's font record cannot hold could never be stored.
    if (!LogFont::FaceNameDoesNotFit(font.name).empty()) continue;
    m_fontNames.push_back(font.name);
    m_fontCharsets.push_back(font.charset);
    m_fontPitchFamily.push_back(font.pitchAndFamily);
  }
  LoadPrinterFonts();
}

}  // namespace zt
