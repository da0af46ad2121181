// Fields: textFont the font (height in points), textColor, textFontOption the text alignment (0 left, 1 centre,
// 2 right), plainText and wideText the plain texts, usePrinterFont the printer-resident flag, textFitMode the
// text style (2 circular), textVariant the currency flag.
#include "pages/text/text_format_toolbar.h"

#include <cstdio>

#include "model/label_object.h"
#include "model/label_types.h"
#include "model/special_text.h"
#include "pages/text/symbol_dlg.h"
#include "platform/core/user_messages.h"
#include "print/native/thermal_printer_tables.h"
#include "render/richtext/formatted_rich_edit.h"

namespace zt {

namespace {

// The range in points offered when the face has no resident sizes to list.
constexpr int32_t kSmallestSize = 4;
constexpr int32_t kLargestSize = 96;
// Stands in for the requested size when the size combo holds no positive number.
constexpr int32_t kFallbackSize = 9;
// Rich text heights are in twips, while the size list and LogFont heights here are in points: 12
// points is 240.
constexpr int32_t kTwipsPerPoint = 20;
// Longer installed lists are not searched for a face's pitch.
constexpr size_t kPitchLookupLimit = 500;
constexpr uint32_t kEffectMask = kCfmBold | kCfmItalic | kCfmUnderline;
constexpr uint32_t kFormatMask = kEffectMask | kCfmFace | kCfmSize | kCfmColor | kCfmCharset;

// The first exact match, case included; -1 when the name is not listed.
int IndexOf(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return int(i);
  return -1;
}

// "%d" as the lists read their edit text: false when no number leads it.
bool ReadNumber(const std::string& text, int32_t* value) { return std::sscanf(text.c_str(), "%d", value) == 1; }

// A selected entry wins over the edit text. The selection must lie inside the items, so code that
// replaces the items also has to reset it.
std::string ComboText(const PageCombo& combo) {
  return combo.selection >= 0 ? combo.items[size_t(combo.selection)] : combo.text;
}

// Selects the exact entry, or shows the text in the combo's edit.
void ShowInCombo(PageCombo& combo, const std::string& text) {
  const int index = IndexOf(combo.items, text);
  if (index >= 0) return combo.Select(index);
  combo.selection = -1;
  combo.text = text;
}

}  // namespace

bool CTextFormatToolbar::UsesPrinterFonts() const { return m_context.object->usePrinterFont != 0; }

// A null list and an empty one both count as no printer fonts.
bool CTextFormatToolbar::PrinterHasFonts() const { return m_context.printerFonts && !m_context.printerFonts->empty(); }

bool CTextFormatToolbar::IsCircular() const { return m_context.object->textFitMode == 2; }

bool CTextFormatToolbar::IsCurrency() const { return m_context.object->textVariant != 0; }

bool CTextFormatToolbar::IsMicrOrCmc7() const { return IsMicrText(*m_context.object) || IsCmc7Text(*m_context.object); }

// The pitch list may be missing or shorter than the face list; a face without a byte of its own
// gets the fallback, as does one that is not listed.
uint8_t CTextFormatToolbar::PrinterPitchOf(const std::string& face, uint8_t fallback) const {
  if (!m_context.printerFonts || !m_context.printerPitch) return fallback;
  const int index = IndexOf(*m_context.printerFonts, face);
  return index >= 0 && size_t(index) < m_context.printerPitch->size() ? (*m_context.printerPitch)[size_t(index)]
                                                                      : fallback;
}

// Works like PrinterPitchOf, but a list of 500 faces or more gives the fallback without a search.
uint8_t CTextFormatToolbar::ScreenPitchOf(const std::string& face, uint8_t fallback) const {
  if (!m_context.screenFonts || !m_context.screenPitch || m_context.screenFonts->size() >= kPitchLookupLimit)
    return fallback;
  const int index = IndexOf(*m_context.screenFonts, face);
  return index >= 0 && size_t(index) < m_context.screenPitch->size() ? (*m_context.screenPitch)[size_t(index)]
                                                                     : fallback;
}

// Keeps the order the tables give. FitFontSize takes the first size that is large enough, so that
// order decides which one it picks.
std::vector<int32_t> CTextFormatToolbar::ResidentSizes(const std::string& face) const {
  std::vector<int32_t> sizes;
  if (!m_context.tables) return sizes;
  std::vector<const ResidentFontEntry*> entries;
  m_context.tables->GetResidentFontEntries(m_context.printerClass, face, &entries);
  for (const ResidentFontEntry* entry : entries) sizes.push_back(entry->size);
  return sizes;
}

void CTextFormatToolbar::RefreshPreview() {
  if (hooks.refreshPreview) hooks.refreshPreview();
}

void CTextFormatToolbar::FocusEditor() {
  if (hooks.focusEditor) hooks.focusEditor();
}

// Hands its argument back so that a command can pass it on to Finish, which then knows whether
// there is a whole-text selection to collapse.
bool CTextFormatToolbar::SelectAllFor(bool wholeText) {
  if (wholeText) m_context.editor->Buffer().SetSel(0, -1);
  return wholeText;
}

// Text in printer fonts that a face or size command selected as a whole stays selected, unless it
// is also circular or currency text.
void CTextFormatToolbar::Finish(bool selectedAll, bool preview) {
  if (selectedAll && (IsCircular() || IsCurrency())) {
    RichTextBuffer& buffer = m_context.editor->Buffer();
    buffer.SetSel(buffer.GetTextLength(), buffer.GetTextLength());
  }
  FocusEditor();
  if (preview) RefreshPreview();
}

// Both lists are filled before UpdateFormatControls, which selects entries in them; with empty
// lists it could only show the face and size as edit text.
void CTextFormatToolbar::Open() {
  FillFontFaceList();
  FillFontSizeList(m_context.object->textFont.GetFaceName());
  UpdateFormatControls();
  EnablePrinterFontFormatting();
}

// The button's own state is flipped, and the new state goes to the whole selection, even where its
// formats are mixed. The mask names the effect to change, and an effect value of 0 under that mask
// clears it.
void CTextFormatToolbar::ApplyEffect(PageCheck& button, uint32_t mask, uint32_t effect) {
  const bool all = SelectAllFor(IsCircular() || IsCurrency());
  button.checked = !button.checked;
  m_context.editor->SetSelectionEffects(mask, button.checked ? effect : 0);
  Finish(all);
}

void CTextFormatToolbar::OnBold() { ApplyEffect(bold, kCfmBold, kCfeBold); }
void CTextFormatToolbar::OnItalic() { ApplyEffect(italic, kCfmItalic, kCfeItalic); }
void CTextFormatToolbar::OnUnderline() { ApplyEffect(underline, kCfmUnderline, kCfeUnderline); }

// Sets all three buttons so that exactly one stays pressed. Alignment belongs to paragraphs, so
// nothing is selected first, not even for circular or currency text.
void CTextFormatToolbar::ApplyAlignment(int alignment) {
  alignLeft.checked = alignment == int(RichAlign::Left);
  alignCentre.checked = alignment == int(RichAlign::Center);
  alignRight.checked = alignment == int(RichAlign::Right);
  m_context.editor->SetParagraphAlignment(alignment);
  Finish(false);
}

void CTextFormatToolbar::OnAlignLeft() { ApplyAlignment(int(RichAlign::Left)); }
void CTextFormatToolbar::OnAlignCentre() { ApplyAlignment(int(RichAlign::Center)); }
void CTextFormatToolbar::OnAlignRight() { ApplyAlignment(int(RichAlign::Right)); }

void CTextFormatToolbar::OnTextColour() {
  const bool all = SelectAllFor(IsCircular() || IsCurrency());
  RichCharFormatMasked format;
  format.mask = kCfmColor;
  // Keeps the three colour bytes and drops the top byte of the COLORREF.
  format.textColor = textColour.colorRef & 0xFFFFFF;
  m_context.editor->Buffer().SetSelectionFormat(format);
  Finish(all);
}

bool CTextFormatToolbar::OnSymbol() {
  CSymbolDlg dlg;
  dlg.SetFonts(m_context.screenFonts, m_context.screenCharsets, ComboText(fontFace));
  dlg.m_ocrKind = OcrKind(*m_context.object);
  if (!dlg.DoModal()) return false;
  // Grid cells of no character give no code to insert.
  if (dlg.m_chosenCode <= 0 || dlg.m_chosenCode > 255) return false;
  RichTextBuffer& buffer = m_context.editor->Buffer();
  // Read before the selected text is deleted, because afterwards there is no replaced text left to
  // take a format from.
  const RichCharFormatMasked kept = buffer.GetSelectionFormat(kFormatMask);
  buffer.ReplaceSel("");
  // The character takes the replaced text's format in the chosen face.
  RichCharFormatMasked chosen = kept;
  chosen.mask |= kCfmFace;
  chosen.faceName = dlg.m_chosenFont;
  // Other character sets are not written, so the character then keeps the set of the text it
  // replaces.
  if (dlg.m_chosenCharset == CSymbolDlg::kSymbolCharset) {
    chosen.mask |= kCfmCharset;
    chosen.charset = uint8_t(CSymbolDlg::kSymbolCharset);
  }
  // The selection is empty here, so this format is the one the inserted character takes.
  buffer.SetSelectionFormat(chosen);
  // The code goes in as a single byte, which is why codes outside 1 to 255 were turned away above.
  buffer.ReplaceSel(std::string(1, char(dlg.m_chosenCode)));
  // Puts the former format back at the insertion point, so that what is typed next does not
  // continue in the symbol's face.
  buffer.SetSelectionFormat(kept);
  FocusEditor();
  return true;
}

void CTextFormatToolbar::OnSelChangeFontFace() {
  const std::string face = ComboText(fontFace);
  // The placeholder entry is no face and must not reach the text.
  if (face == kNoPrinterFonts) return;
  // A printer font applies to the whole text, so a partial selection is widened before the face is
  // set.
  const bool all = SelectAllFor(IsCircular() || IsCurrency() || UsesPrinterFonts());
  // Also refills the size list for the new face and may select another size there; the format then
  // carries that size too.
  RichCharFormatMasked format = FaceFormat(face);
  if (UsesPrinterFonts()) format.pitchAndFamily = PrinterPitchOf(face, 0);
  m_context.editor->Buffer().SetSelectionFormat(format);
  Finish(all);
}

void CTextFormatToolbar::OnSelChangeFontSize() {
  int32_t points = 0;
  // A size that is no positive number leaves the text as it is.
  if (!ReadNumber(ComboText(fontSize), &points) || points <= 0) return;
  const bool all = SelectAllFor(IsCircular() || IsCurrency() || UsesPrinterFonts());
  RichCharFormatMasked format;
  format.mask = kCfmSize;
  // 10 points, for example, become 200 twips.
  format.height = points * kTwipsPerPoint;
  m_context.editor->Buffer().SetSelectionFormat(format);
  Finish(all);
}

void CTextFormatToolbar::UpdateFormatControls() {
  // MICR and CMC-7 text leaves the controls as they are, including the remembered faces and
  // pitches.
  if (IsMicrOrCmc7()) return;
  const RichParaFormatMasked paragraph = m_context.editor->GetParagraphFormat();
  // A property whose mask bit is missing from the format has no value to show: its button is
  // released, while the colour, the face and the size keep what they showed before.
  const bool alignmentKnown = paragraph.mask & kPfmAlignment;
  alignLeft.checked = alignmentKnown && paragraph.alignment == int(RichAlign::Left);
  alignCentre.checked = alignmentKnown && paragraph.alignment == int(RichAlign::Center);
  alignRight.checked = alignmentKnown && paragraph.alignment == int(RichAlign::Right);

  const RichCharFormatMasked format = m_context.editor->GetSelectionFormat(kFormatMask);
  bold.checked = (format.mask & kCfmBold) && (format.effects & kCfeBold);
  italic.checked = (format.mask & kCfmItalic) && (format.effects & kCfeItalic);
  underline.checked = (format.mask & kCfmUnderline) && (format.effects & kCfeUnderline);
  // Automatic colour is shown as black, whatever textColor holds.
  if (format.mask & kCfmColor) textColour.colorRef = (format.effects & kCfeAutoColor) ? 0 : format.textColor;

  if (format.mask & kCfmFace) {
    ShowInCombo(fontFace, format.faceName);
    // With printer fonts on but none present, the list holds just the placeholder, so the editor's
    // face is not found and entry 0 is selected in its place.
    if (fontFace.selection < 0 && !PrinterHasFonts() && UsesPrinterFonts()) fontFace.Select(0);
    if (UsesPrinterFonts()) {
      // Remembered separately for each family, so that OnUsePrinterFonts can return to the face
      // last used on the other side.
      m_printerFace = format.faceName;
      // The printer's own byte comes first, then the one in the format if it is not 0, then the
      // one remembered so far.
      m_printerPitch = PrinterPitchOf(format.faceName, format.pitchAndFamily ? format.pitchAndFamily : m_printerPitch);
    } else {
      m_screenFace = format.faceName;
      m_screenPitch = ScreenPitchOf(format.faceName, m_screenPitch);
    }
  }
  // Whole points only: 240 twips show as 12, and 210 show as 10.
  if (format.mask & kCfmSize) ShowInCombo(fontSize, std::to_string(format.height / kTwipsPerPoint));
}

void CTextFormatToolbar::FillFontFaceList() {
  fontFace.items.clear();
  if (UsesPrinterFonts()) {
    if (PrinterHasFonts())
      fontFace.items = *m_context.printerFonts;
    else
      fontFace.items = {kNoPrinterFonts};
  } else if (m_context.screenFonts) {
    fontFace.items = *m_context.screenFonts;
  }
  // An old index could point past the new items. The caller selects or shows a face afterwards.
  fontFace.selection = -1;
}

// Resident sizes are listed only for printer classes 1 to 3 with printer fonts on. If that yields
// nothing, the list runs from 4 to 96, so it does not end up empty. The selection is cleared, so a
// caller that needs the current size must read it first.
void CTextFormatToolbar::FillFontSizeList(const std::string& face) {
  fontSize.items.clear();
  fontSize.selection = -1;
  const int32_t printerClass = m_context.printerClass;
  if (printerClass >= 1 && printerClass <= 3 && UsesPrinterFonts())
    for (int32_t size : ResidentSizes(face)) fontSize.items.push_back(std::to_string(size));
  if (!fontSize.items.empty()) return;
  for (int32_t size = kSmallestSize; size <= kLargestSize; ++size) fontSize.items.push_back(std::to_string(size));
}

int32_t CTextFormatToolbar::FitFontSize(const std::string& face) {
  // Without a printer class the size list and its selection stay untouched, and 0 tells FaceFormat
  // to leave the size out.
  if (m_context.printerClass <= 0) return 0;
  int32_t requested = 0;
  // Read before the refill below, which drops the selection this number comes from.
  if (!ReadNumber(ComboText(fontSize), &requested) || requested <= 0) requested = kFallbackSize;
  FillFontSizeList(face);
  if (fontSize.items.empty()) {
    fontSize.text = std::to_string(kFallbackSize);
    return 0;
  }
  const int exact = IndexOf(fontSize.items, std::to_string(requested));
  // The size is available as asked, so the list just selects it again and the text needs no new
  // height.
  if (exact >= 0) {
    fontSize.Select(exact);
    return 0;
  }
  // Takes the first listed size not below the request, or the last entry when all are smaller.
  // With 6, 8, 10 and 12 listed, a request for 9 gives 10, and one for 14 gives 12.
  int chosen = int(fontSize.items.size()) - 1;
  for (size_t i = 0; i < fontSize.items.size(); ++i) {
    int32_t listed = 0;
    if (ReadNumber(fontSize.items[i], &listed) && listed >= requested) {
      chosen = int(i);
      break;
    }
  }
  fontSize.Select(chosen);
  int32_t size = 0;
  ReadNumber(fontSize.items[size_t(chosen)], &size);
  return size;
}

RichCharFormatMasked CTextFormatToolbar::FaceFormat(const std::string& face) {
  const int32_t fitted = FitFontSize(face);
  RichCharFormatMasked format;
  format.mask = kCfmFace;
  format.faceName = face;
  // Only a size that had to change is added to the mask; otherwise the text keeps its heights,
  // even where they are mixed.
  if (fitted > 0) {
    format.mask |= kCfmSize;
    format.height = fitted * kTwipsPerPoint;
  }
  return format;
}

void CTextFormatToolbar::ApplyFontFace(const std::string& face, bool wholeText) {
  RichCharFormatMasked format = FaceFormat(face);
  if (wholeText) {
    format.pitchAndFamily = UsesPrinterFonts() ? PrinterPitchOf(face, 0) : ScreenPitchOf(face, 0);
    // Naming the three effects in the mask with none of them set removes bold, italic and
    // underline from the whole text.
    format.mask |= kEffectMask;
    format.effects = 0;
  }
  RichTextBuffer& buffer = m_context.editor->Buffer();
  // Circular text takes one face throughout, so it is selected as a whole even when the caller did
  // not ask for that.
  if (IsCircular() || wholeText) buffer.SetSel(0, -1);
  buffer.SetSelectionFormat(format);
  if (IsCircular()) buffer.SetSel(buffer.GetTextLength(), buffer.GetTextLength());
  FocusEditor();
  RefreshPreview();
  // Needed besides UpdateFormatControls, which returns early for MICR and CMC-7 text and would
  // leave the combo without the new face.
  ShowInCombo(fontFace, face);
  UpdateFormatControls();
}

void CTextFormatToolbar::EnablePrinterFontFormatting() {
  // Printer fonts take no effects, colour or symbols here; the alignment buttons and the two lists
  // are not touched.
  const bool enabled = !UsesPrinterFonts();
  symbol.enabled = textColour.enabled = bold.enabled = italic.enabled = underline.enabled = enabled;
}

void CTextFormatToolbar::OnUsePrinterFonts() {
  if (initialising) return;
  CLabelObject& object = *m_context.object;
  // Stored first, because UsesPrinterFonts reads the object, and the button states, the lists and
  // the pitch choices below all follow from it.
  object.usePrinterFont = usePrinterFonts.checked ? 1 : 0;
  const bool printer = UsesPrinterFonts();
  EnablePrinterFontFormatting();
  if (hooks.setSingleLine) hooks.setSingleLine(printer && m_context.nativeDesign != 0);

  // Taken before FillFontFaceList replaces the items and clears the selection. This is the face of
  // the family being left, although the flag already names the new one.
  const std::string leaving = ComboText(fontFace);
  if (printer) {
    m_screenFace = leaving;
    m_screenPitch = ScreenPitchOf(leaving, m_screenPitch);
  } else if (leaving != kNoPrinterFonts) {
    m_printerFace = leaving;
    m_printerPitch = PrinterPitchOf(leaving, m_printerPitch);
  }
  FillFontFaceList();

  if (printer) {
    if (PrinterHasFonts()) {
      const std::vector<std::string>& faces = *m_context.printerFonts;
      // The first printer face is the default. A remembered face replaces it if it is still
      // listed; if none was ever remembered, the first face whose pitch byte equals that of the
      // screen face just left is taken. A remembered face that is gone leads straight to the
      // default, without the pitch search.
      std::string face = faces.front();
      if (!m_printerFace.empty()) {
        if (IndexOf(faces, m_printerFace) >= 0) face = m_printerFace;
      } else if (m_context.printerPitch) {
        for (size_t i = 0; i < faces.size() && i < m_context.printerPitch->size(); ++i)
          if ((*m_context.printerPitch)[i] == m_screenPitch) {
            face = faces[i];
            break;
          }
      }
      ApplyFontFace(face, true);
    } else {
      // The message appears only while no printer face is remembered. The text keeps its face in
      // either case, and the list shows the placeholder.
      if (m_printerFace.empty())
        ShowUserMessage("No Printer Fonts Detected For Default Printer", "Note", MB_OK | MB_ICONEXCLAMATION);
      fontFace.Select(0);
    }
  } else if (m_context.screenFonts && !m_context.screenFonts->empty()) {
    // Falls back to Arial when the remembered screen face is no longer installed. With no screen
    // fonts at all the text is left alone.
    ApplyFontFace(IndexOf(*m_context.screenFonts, m_screenFace) >= 0 ? m_screenFace : "Arial", true);
  }

  if (!whiteOnBlack) return;
  if (printer) {
    // Switching back to screen fonts can enable the box again but does not restore its check mark.
    whiteOnBlack->enabled = false;
    whiteOnBlack->checked = false;
    return;
  }
  const int32_t source = hooks.currentSource ? hooks.currentSource() : object.dataSource;
  // The box is offered only for unrotated text with text style 0 or 1 whose source is user input
  // or a database.
  whiteOnBlack->enabled = (object.textFitMode == 0 || object.textFitMode == 1) &&
                          (source == sourceUserInput || source == sourceDatabase) && object.rotation == 0;
}

LogFont CTextFormatToolbar::GetLeadingFont(const CFormattedRichEdit& edit) {
  // Works on a copy, so that selecting the first character does not move the selection in the
  // user's editor.
  RichTextBuffer first = edit.Buffer();
  // An empty text gives an empty selection, and the format is then the one at the start.
  first.SetSel(0, first.GetTextLength() > 0 ? 1 : 0);
  const RichCharFormatMasked format = first.GetSelectionFormat(kFormatMask);
  LogFont font;
  // 600 here means not bold; ApplyFontToAll relies on this and treats only heavier weights as
  // bold.
  font.weight = (format.mask & kCfmBold) && (format.effects & kCfeBold) ? 800 : 600;
  font.italic = (format.mask & kCfmItalic) && (format.effects & kCfeItalic) ? 1 : 0;
  font.underline = (format.mask & kCfmUnderline) && (format.effects & kCfeUnderline) ? 1 : 0;
  if (format.mask & kCfmFace) {
    font.SetFaceName(format.faceName);
    font.pitchAndFamily = format.pitchAndFamily;
  }
  // Whole points, the unit the object's font is stored in.
  if (format.mask & kCfmSize) font.height = format.height / kTwipsPerPoint;
  return font;
}

CTextFormatToolbar::EditorFont CTextFormatToolbar::ReadEditorFont(const CFormattedRichEdit& edit) {
  EditorFont read;
  read.font = GetLeadingFont(edit);
  // A copy again, for the same reason as in GetLeadingFont.
  RichTextBuffer first = edit.Buffer();
  first.SetSel(0, first.GetTextLength() > 0 ? 1 : 0);
  const RichCharFormatMasked format = first.GetSelectionFormat(kCfmColor);
  read.colour = Color::FromColorRef((format.effects & kCfeAutoColor) ? 0 : format.textColor);
  // Must be read while the first character is still selected; the selection of the whole text
  // below would bring in the other paragraphs.
  const int alignment = first.GetParagraphAlignment();
  read.alignment = alignment == int(RichAlign::Center) ? 1 : alignment == int(RichAlign::Right) ? 2 : 0;
  first.SetSel(0, -1);
  // The buffer ends a paragraph with a lone carriage return, and plain text gets a line feed after
  // it: "A\rB" becomes "A\r\nB".
  for (char c : first.GetSelText()) {
    if (c == '\r') read.plainText += '\r';
    read.plainText += c == '\r' ? '\n' : c;
  }
  return read;
}

void CTextFormatToolbar::RememberShown() {
  // The baseline goes through the same reading as a later save, so conversions such as weight 600
  // or whole points cancel out and only real edits show as differences.
  m_shown = ReadEditorFont(*m_context.editor);
  m_remembered = true;
}

void CTextFormatToolbar::SaveFontToObject() {
  // Without a baseline there is nothing to compare with, so the whole reading is stored.
  if (!m_remembered) return SaveFontToObject(*m_context.editor, *m_context.object);
  const EditorFont now = ReadEditorFont(*m_context.editor);
  CLabelObject& object = *m_context.object;
  LogFont& font = object.textFont;
  // The editor reads a face that is not bold as weight 600: a stored weight stays until bold is changed.
  if (now.font.weight != m_shown.font.weight) font.weight = now.font.weight;
  if (now.font.italic != m_shown.font.italic) font.italic = now.font.italic;
  if (now.font.underline != m_shown.font.underline) font.underline = now.font.underline;
  // The face and its pitch byte are stored as a pair; a change in either writes both, so that the
  // byte keeps describing the stored face.
  if (now.font.GetFaceName() != m_shown.font.GetFaceName() || now.font.pitchAndFamily != m_shown.font.pitchAndFamily) {
    font.SetFaceName(now.font.GetFaceName());
    font.pitchAndFamily = now.font.pitchAndFamily;
  }
  if (now.font.height != m_shown.font.height) font.height = now.font.height;
  if (now.colour != m_shown.colour) object.textColor = now.colour;
  if (now.alignment != m_shown.alignment) object.textFontOption = now.alignment;
  if (now.plainText != m_shown.plainText) object.plainText = object.wideText = now.plainText;
}

// Writes everything without comparing, so it also serves an editor and an object that belong to no
// toolbar. A stored weight such as 400 becomes 600 here.
void CTextFormatToolbar::SaveFontToObject(const CFormattedRichEdit& edit, CLabelObject& object) {
  const EditorFont read = ReadEditorFont(edit);
  LogFont& font = object.textFont;
  font.weight = read.font.weight;
  font.italic = read.font.italic;
  font.underline = read.font.underline;
  font.SetFaceName(read.font.GetFaceName());
  font.pitchAndFamily = read.font.pitchAndFamily;
  font.height = read.font.height;
  object.textColor = read.colour;
  object.textFontOption = read.alignment;
  object.plainText = object.wideText = read.plainText;
}

void CTextFormatToolbar::ApplyFontToAll(CFormattedRichEdit& edit, const LogFont& font) {
  RichTextBuffer& buffer = edit.Buffer();
  // The whole text is still selected on return; nothing here collapses it.
  buffer.SetSel(0, -1);
  RichCharFormatMasked format;
  // All three effects are in the mask, so those the font lacks are removed from the text rather
  // than left as they were.
  format.mask = kEffectMask;
  // 600 is what GetLeadingFont reports for text that is not bold, so it must not count as bold:
  // 700 and 800 do, 400 and 600 do not.
  if (font.weight > 600) format.effects |= kCfeBold;
  if (font.italic) format.effects |= kCfeItalic;
  if (font.underline) format.effects |= kCfeUnderline;
  // A record without a face or a size leaves the text's own.
  if (!font.GetFaceName().empty()) {
    format.mask |= kCfmFace;
    format.faceName = font.GetFaceName();
    format.pitchAndFamily = font.pitchAndFamily;
  }
  if (font.height > 0) {
    format.mask |= kCfmSize;
    format.height = font.height * kTwipsPerPoint;
  }
  buffer.SetSelectionFormat(format);
}

}  // namespace zt
