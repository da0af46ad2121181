/*
 * Fills the Text page from a label object and writes the user's changes back on OK. SetObject
 * hands over the object and the lists, then OnInitDialog clones the object, fills the controls and
 * the child settings, and records the editor's rich text as first shown. OnSetActive applies again
 * the rules that depend on fit and rotation. OnOK compares the editor and the controls with what
 * was shown, so a value the user left alone keeps its stored form. The toolbar reaches back into
 * the page through hooks, and the editor is shared by both.
 */
#include "pages/text/text_text_page.h"

#include <algorithm>

#include "model/label_object.h"
#include "model/label_types.h"
#include "model/label_view_services.h"
#include "model/special_text.h"
#include "pages/text/rich_text_line_breaks.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/logfont.h"

namespace zt {

// RTF counts font sizes in half points, so \fs24 is 12 pt. The raw string keeps the backslashes as
// RTF needs them.
const char* const kEmptyEditorTextRtf =
    R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs24 Text\fs20\par})rtf";

namespace {

constexpr int32_t kCircularStyle = 2;
constexpr int32_t kOcrFontWithHint = 23;

}  // namespace

// The hooks capture this and the toolbar holds the address of whiteOnBlack, so the page must stay
// at one address while the toolbar is in use. currentSource asks the page at the time of the call,
// so the toolbar sees a newly chosen source at once.
CTextTextPS::CTextTextPS() : CPropertyPage("&Text") {
  m_toolbar.hooks.refreshPreview = [this] { UpdatePreview(); };
  m_toolbar.hooks.focusEditor = [this] { m_focusEditor = true; };
  m_toolbar.hooks.setSingleLine = [this](bool single) { SetSingleLineMode(single, true, GetSourceKind()); };
  m_toolbar.hooks.currentSource = [this] { return GetSourceKind(); };
  m_toolbar.whiteOnBlack = &whiteOnBlack;
}

CTextTextPS::~CTextTextPS() = default;

// Keeps pointers and copies nothing: the object and the lists must outlive the page's use of them.
// A null object makes OnInitDialog, OnSetActive and OnOK return without work.
int32_t CTextTextPS::SetObject(CLabelObject* object, const std::vector<std::string>* fontNames,
                               const std::vector<uint8_t>* fontCharsets, int32_t newObject, int32_t nextPromptNumber,
                               const LabelViewServices* fieldChecks, const FieldNameSource* fieldNames,
                               const std::vector<std::string>* printerNames,
                               const std::vector<uint8_t>* printerPitchFamily,
                               const std::vector<uint8_t>* fontPitchFamily) {
  m_object = object;
  m_fontNames = fontNames;
  m_fontCharsets = fontCharsets;
  m_newObject = newObject;
  m_nextPromptNumber = nextPromptNumber;
  m_fieldChecks = fieldChecks;
  m_fieldNames = fieldNames;
  m_printerNames = printerNames;
  m_printerPitchFamily = printerPitchFamily;
  m_fontPitchFamily = fontPitchFamily;
  return 0;
}

TextSourceChild ChildOfSource(int32_t source) {
  switch (source) {
    case sourceCounter:
      return TextSourceChild::kCounter;
    case sourcePrompt:
      return TextSourceChild::kPrompt;
    case sourceDate:
      return TextSourceChild::kDate;
    case sourceTime:
      return TextSourceChild::kTime;
    case sourceLinkedField:
      return TextSourceChild::kLinkedField;
    case sourcePickList:
      return TextSourceChild::kPickList;
    default:
      return TextSourceChild::kNone;
  }
}

// The order matters here: the clone comes before any change, the variant before the lists and
// visibility that depend on it, and the record of what is shown after the last change to the
// editor.
bool CTextTextPS::OnInitDialog() {
  if (!m_object) return true;
  CLabelObject& o = *m_object;
  // The first page of its sheet: the object as it opens here is what it stores.
  m_stored = o.Clone();
  // Both flags stay set until the shown state is recorded, so that code reached in between can
  // tell the filling of the page from an edit by the user.
  m_initialising = true;
  m_toolbar.initialising = true;
  m_variant = TextVariantOf(o);
  const bool special = IsSpecialText();

  // Hint line of currency and OCR text.
  hint.visible = true;
  if (m_variant == TextVariant::kCurrency)
    hint.text = kCurrencyHint;
  else if (OcrKind(o) != 0)
    hint.text = OcrKind(o) == kOcrFontWithHint ? "Valid Characters 1 to 9 < > C E N S T X Z"
                                               : "Use the symbol button (Sym) to access the special characters";
  else
    hint.visible = false;

  rightToLeft.ShowStored(o.rightToLeft != 0);
  nonLocalEncoding.ShowStored(o.nonLocalEncoding != 0);
  encoding.items = EncodingEntries();
  encoding.ShowStored(EncodingIndexOfCode(o.encoding));
  nonLocalEncoding.enabled = encoding.selection > 0;
  // Hidden, yet filled above, because OnOK compares these controls with their stored state whether
  // they show or not.
  encoding.visible = encodingLabel.visible = rightToLeft.visible = nonLocalEncoding.visible = false;

  CTextFormatToolbar& bar = m_toolbar;
  bar.usePrinterFonts.visible = o.rotation == 0 && o.textFitMode != kCircularStyle &&
                                m_variant != TextVariant::kInternational && !IsRfidPage() &&
                                m_variant != TextVariant::kCurrency;
  bar.usePrinterFonts.ShowStored(o.usePrinterFont != 0);

  // The list first: the editor holds the rich text of the source the list shows.
  dataSource.items = SourceEntries(m_variant);
  dataSource.ShowStored(SourceIndexOfKind(m_variant, o.dataSource));
  const int32_t source = GetSourceKind();
  const bool typed = source == sourceUserInput || source == sourceDatabase;
  // Typed text and database fields keep their rich text in o.text, the variable sources in
  // o.textTemplate. OnOK makes the same split when it writes back.
  m_editor->SetRTF(typed ? o.text : o.textTemplate);
  if (!typed) m_editor->Buffer().SetSel(0, -1);

  bar.SetContext({.object = m_object,
                  .editor = m_editor,
                  .screenFonts = m_fontNames,
                  .screenCharsets = m_fontCharsets,
                  .screenPitch = m_fontPitchFamily,
                  .printerFonts = m_printerNames,
                  .printerPitch = m_printerPitchFamily,
                  .tables = m_tables,
                  .printerClass = m_printerClass,
                  .nativeDesign = m_nativeDesign});
  bar.Open();

  m_rfid.Open(o, m_rfidMode, m_printerClass);
  // Each child is filled, not just the one for the current source, because OnOK saves them all and
  // would otherwise save settings that were never loaded.
  m_counter.SetObject(m_object);
  m_counter.OnInitDialog();
  m_prompt.SetDocumentContext(m_object, m_nextPromptNumber, 0);
  m_prompt.OnInitDialog();
  m_date.SetObject(m_object);
  m_date.OnInitDialog();
  m_time.SetObject(m_object);
  m_time.OnInitDialog();
  m_linked.SetObject(m_object, m_object, m_fieldNames);
  m_linked.OnInitDialog();
  m_pickList.SetObject(this, m_object);
  m_pickList.OnInitDialog();
  previewGroup.visible = preview.visible = false;
  // The argument is the previous source, not the one to show; the list already holds the current
  // one.
  ShowSourceControls(sourceUserInput);

  fieldName.ShowStored(o.fieldName);
  // The field name is hidden for the same cases in which OnOK may clear it: international text,
  // linked fields, and a database source with a row query.
  fieldNameLabel.visible = fieldName.visible = m_variant != TextVariant::kInternational &&
                                               source != sourceLinkedField &&
                                               !(source == sourceDatabase && HasRowQuery());
  phantom.ShowStored(o.phantom != 0);
  phantom.visible = m_variant != TextVariant::kInternational && !IsRfidPage() && m_variant != TextVariant::kCurrency;
  functionText.text = o.pickText2;
  databaseUnicode.ShowStored(o.unicodeValues != 0);
  databaseUnicode.visible = false;
  bullets.visible = false;

  // Circular text is edited as plain text, so the whole rich text gives way to it. This runs
  // before m_shownRtf is taken; later, the replacement would look like an edit and OK would store
  // it.
  if (o.textFitMode == kCircularStyle) {
    m_editor->Buffer().SetSel(0, -1);
    m_editor->Buffer().ReplaceSel(o.plainText);
  }
  m_focusEditor = true;

  if (IsRfidPage()) {
    for (PageCheck* b : {&bar.bold, &bar.italic, &bar.underline, &bar.alignLeft, &bar.alignCentre, &bar.alignRight})
      b->visible = false;
    bar.symbol.visible = bar.textColour.visible = bar.fontFace.visible = bar.fontSize.visible = false;
    modeLabel.text = "RFID";
    SetSingleLineMode(m_rfid.SingleLine(), true, source);
  }
  whiteOnBlack.ShowStored(o.whiteOnBlack != 0);
  // A printer font with native design needs a single line. SetSingleLineMode ignores the call when
  // the RFID branch has already set that form, so the line breaks are not replaced twice.
  if (o.usePrinterFont && m_nativeDesign) SetSingleLineMode(true, true, source);
  bar.EnablePrinterFontFormatting();

  if (special) {
    bar.fontFace.visible = bar.fontSize.visible = bar.usePrinterFonts.visible = false;
    whiteOnBlack.visible = bar.textColour.visible = false;
    bar.symbol.visible = false;
    // MICR has four symbols, CMC7 five.
    const int32_t symbols = m_variant == TextVariant::kMicr ? 4 : 5;
    for (int32_t i = 0; i < kSymbolButtons; ++i) symbolButtons[i].visible = i < symbols;
    // A counter or prompt supplies its own characters, so there is nothing to insert a symbol
    // into.
    EnableSymbolButtons(source != sourceCounter && source != sourcePrompt);
  } else if (OcrKind(o) != 0) {
    bar.usePrinterFonts.visible = bar.textColour.visible = false;
    bar.fontFace.enabled = false;
  }

  // What the page shows now is what the object stores, in the editor's form: OK writes back what differs.
  m_shownRtf = m_editor->GetRTF();
  m_shownFace = bar.fontFace.Shown();
  bar.RememberShown();
  m_toolbar.initialising = false;
  m_initialising = false;
  return true;
}

// Runs again on each activation because the fit and rotation values it reads belong to the object,
// which the sheet's other pages can change.
bool CTextTextPS::OnSetActive() {
  SetModified();
  UpdateModeControls();
  if (!m_object) return true;
  const CLabelObject& o = *m_object;
  CTextFormatToolbar& bar = m_toolbar;
  if (o.fitVariableData) {
    // Fitting variable data rules out printer fonts. The last argument says whether that setting
    // changed since the sheet opened; if not, the box shows the rule's result but the stored flag
    // stays.
    SetByRule(bar.usePrinterFonts, false, o.fitVariableData != m_stored->fitVariableData);
    bar.usePrinterFonts.enabled = false;
  } else {
    bar.usePrinterFonts.enabled = m_printerNames && !m_printerNames->empty();
  }
  UpdatePhantomControl();
  // The size is locked when all three conditions hold: autoFit and fitVariableData set with
  // textFitMode 0. With textFitMode 1 it can be edited again.
  bar.fontSize.enabled = !(o.autoFit && o.fitVariableData && o.textFitMode == 0);
  return true;
}

// Derives the mode label and the state of the controls from the source in the list and from the
// object's rotation and fit. Typed text reads "RTF" when it is neither circular nor rotated; the
// same text with a rotationChoice of 1 reads "PLAIN".
void CTextTextPS::UpdateModeControls() {
  if (!m_object) return;
  const CLabelObject& o = *m_object;
  const int32_t source = GetSourceKind();
  const bool typed = source == sourceUserInput || source == sourceDatabase;
  const bool rotated = o.rotation != 0 || o.rotationChoice != 0;
  whiteOnBlack.visible = !IsSpecialText() && o.textFitMode != kCircularStyle && !rotated && !IsRfidPage();
  if (o.usePrinterFont) {
    whiteOnBlack.enabled = false;
    SetByRule(whiteOnBlack, false, o.usePrinterFont != m_stored->usePrinterFont);
  } else {
    whiteOnBlack.enabled = true;
  }
  if (IsRfidPage())
    modeLabel.text = "RFID";
  else
    modeLabel.text = o.textFitMode != kCircularStyle && typed && !rotated ? "RTF" : "PLAIN";
  if (m_variant != TextVariant::kCmc7) {
    // Alignment needs a box to align in: textFitMode 1 with rotationChoice 0, or textFitMode 0
    // with both variable fitting and autoFit. With textFitMode 0 and autoFit off, the three
    // buttons are disabled.
    const bool aligned =
        (o.textFitMode == 1 && o.rotationChoice == 0) || (o.textFitMode == 0 && o.fitVariableData && o.autoFit);
    // MICR's button 1166 is a symbol button and keeps its state.
    for (PageCheck* b : {&m_toolbar.alignLeft, &m_toolbar.alignCentre, &m_toolbar.alignRight}) b->enabled = aligned;
  }
}

// Reads the list, not the object, so a choice that is not saved yet already counts.
int32_t CTextTextPS::GetSourceKind() { return SourceKindOfIndex(m_variant, dataSource.selection); }

// Maps the selection itself because GetSourceKind is not const. The name is trimmed as OnOK trims
// it, so the check sees what would be stored.
int32_t CTextTextPS::ValidateFieldName(const LabelViewServices* view) const {
  if (!view || !m_object) return 0;
  if (SourceKindOfIndex(m_variant, dataSource.selection) == sourceLinkedField) return 0;
  const std::string name = Trim(fieldName.text);
  if (name.empty()) return 0;
  return view->CheckFieldName(m_object, name);
}

// Both conditions are needed: a recordSource of 1 does not count while databaseOption is 0.
bool CTextTextPS::HasRowQuery() const {
  return m_object && m_object->databaseOption != 0 && m_object->connection.recordSource == 1;
}

bool CTextTextPS::AcceptsTypedCharacter(uint8_t character) const {
  // The zt:: is needed: inside the class the plain name finds this one-argument member and the
  // call would not compile.
  return zt::AcceptsTypedCharacter(m_variant, SourceKindOfIndex(m_variant, dataSource.selection), character);
}

void CTextTextPS::EnableSymbolButtons(bool enable) {
  const int32_t symbols = m_variant == TextVariant::kMicr ? 4 : m_variant == TextVariant::kCmc7 ? 5 : 0;
  for (int32_t i = 0; i < symbols; ++i) symbolButtons[i].enabled = enable;
}

// The button's meaning depends on the variant: index 1 inserts '@' in MICR text and '"' in CMC7
// text, and is italic elsewhere. The arrays follow the button order, so reordering one changes
// what a button inserts.
void CTextTextPS::OnStyleButton(int32_t index) {
  static constexpr char kMicrSymbols[] = {'$', '@', '#', '!'};
  static constexpr char kCmc7Symbols[] = {'!', '"', '#', '$', '%'};
  if (m_variant == TextVariant::kMicr && index >= 0 && index < 4) return InsertSymbol(kMicrSymbols[index]);
  if (m_variant == TextVariant::kCmc7 && index >= 0 && index < 5) return InsertSymbol(kCmc7Symbols[index]);
  switch (index) {
    case 0:
      return m_toolbar.OnBold();
    case 1:
      return m_toolbar.OnItalic();
    case 2:
      return m_toolbar.OnUnderline();
    case 3:
      return m_toolbar.OnAlignLeft();
    case 4:
      return m_toolbar.OnAlignCentre();
    case 5:
      return m_toolbar.OnAlignRight();
    default:
      return;
  }
}

// The buttons are check controls but act as push buttons here, so their checked state is cleared
// after a click. The smaller end of the selection is its start even when it was dragged backwards:
// with 3 to 7 selected, one symbol replaces the four characters and the caret goes to 4.
void CTextTextPS::InsertSymbol(char symbol) {
  for (PageCheck& button : symbolButtons) button.checked = false;
  RichTextBuffer& buffer = m_editor->Buffer();
  const int32_t start = std::min(buffer.GetSelStart(), buffer.GetSelEnd());
  buffer.ReplaceSel(std::string(1, symbol));
  buffer.SetSel(start + 1, start + 1);
  m_focusEditor = true;
}

// Does nothing when the form is unchanged or the source is not typed, so an RFID page on a counter
// keeps its form. Without recreate, only the flag changes. Otherwise the breaks are replaced when
// going to a single line, and the raised count tells the window to build its editor again; going
// back to several lines does not restore the breaks.
void CTextTextPS::SetSingleLineMode(bool singleLine, bool recreate, int32_t source) {
  if (singleLine == m_singleLine || (source != sourceUserInput && source != sourceDatabase)) return;
  m_singleLine = singleLine;
  if (!recreate) return;
  if (singleLine) ReplaceLineBreaks(m_editor->Buffer());
  ++m_editorForms;
}

void CTextTextPS::OnSelChangeTagType() {
  if (m_rfid.OnSelChangeTagType()) SetSingleLineMode(m_rfid.SingleLine(), true, GetSourceKind());
}

// Position 0 is ANSI and -1 is no selection; neither is a code page, so the box is disabled for
// both, as when the page opens.
void CTextTextPS::OnSelChangeEncoding() { nonLocalEncoding.enabled = encoding.selection > 0; }

// Returning false keeps the user on the page at the first name that does not fit; an empty name
// passes. The typed name is checked as well as the text's own because OnOK can put it straight
// into o.textFont.
bool CTextTextPS::OnKillActive() {
  // the face typed, or the one the text's first letter carries (a printer's face chosen from its list)
  for (const std::string& face : {m_toolbar.fontFace.text, CTextFormatToolbar::GetLeadingFont(*m_editor).GetFaceName()}) {
    const std::string why = face.empty() ? std::string() : LogFont::FaceNameDoesNotFit(face);
    if (why.empty()) continue;
    ShowUserMessage("The font name \"" + face + "\" cannot be kept in the label: " + why + ".", "Zentagra",
                    MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// Compares two results of GetRTF rather than the editor with the stored field. The editor may
// write the same text in another form, and comparing with the field would then rewrite text nobody
// touched.
void CTextTextPS::StoreEditorRtf(std::string& field) const {
  std::string now = m_editor->GetRTF();
  if (now != m_shownRtf) field = std::move(now);
}

bool CTextTextPS::EditorChanged() const { return m_editor->GetRTF() != m_shownRtf; }

// Reads m_object and m_stored without a check, so it may be called only after OnInitDialog has
// made the clone.
bool CTextTextPS::SourceModeChanged() const {
  const CLabelObject& o = *m_object;
  return dataSource.Changed() || o.textFitMode != m_stored->textFitMode || o.rotation != m_stored->rotation ||
         o.rotationChoice != m_stored->rotationChoice;
}

// Works in stages that build on each other: the text, the source's children, the font, the field
// name, the RFID data, and then the printer font, whose face may write the text once more.
void CTextTextPS::OnOK() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  RichTextBuffer& buffer = m_editor->Buffer();
  // Printer fonts with native design and RFID objects are stored as one line whatever the editor's
  // form. ISO 15693 tags are the exception and keep their line breaks. The flag is set directly,
  // so the window is not asked for a new editor.
  if ((o.usePrinterFont && m_nativeDesign) || IsRfidPage()) {
    m_singleLine = true;
    buffer.SetSel(0, -1);
    if (!(IsRfidPage() && m_rfid.IsIso15693())) ReplaceLineBreaks(buffer);
  }
  const int32_t source = GetSourceKind();
  const bool typed = source == sourceUserInput || source == sourceDatabase;
  // What the user left as shown stays as it was stored, whatever form the editor would write it in.
  const bool textChanged = EditorChanged() || dataSource.Changed();
  if (textChanged && buffer.GetTextLength() == 0) o.text = kEmptyEditorTextRtf;

  StoreOrKeep(dataSource, o.dataSource, source, m_stored->dataSource);
  StoreEditorRtf(typed ? o.text : o.textTemplate);
  if (m_variant == TextVariant::kCurrency && typed && textChanged) {
    // Currency text formats its value through the template, which takes the typed text's font.
    const LogFont font = CTextFormatToolbar::GetLeadingFont(*m_editor);
    m_editor->SetRTF(o.textTemplate);
    CTextFormatToolbar::ApplyFontToAll(*m_editor, font);
    o.textTemplate = m_editor->GetRTF();
    m_editor->SetRTF(o.text);
  }
  if (source == sourceDatabase) {
    if (textChanged) o.connection.fieldTextInUse = 1;
    StoreIfChanged(databaseUnicode, o.unicodeValues, databaseUnicode.checked ? 1 : 0);
  }
  // Saves the hidden children too. With Date chosen, the shared prefix and suffix are written by
  // counter, date and time in turn and then by date again, so the date's values remain.
  m_counter.SaveToObject();
  m_prompt.SaveSettings();
  m_date.SaveToObject();
  m_time.SaveToObject();
  m_linked.SaveToObject();
  m_pickList.SaveToObject();
  // The counter, date and time children share the object's prefix and suffix: the chosen source's own last, so
  // that an unchosen child's copy cannot undo what was set for the source in use.
  switch (ChildOfSource(source)) {
    case TextSourceChild::kCounter:
      m_counter.SaveToObject();
      break;
    case TextSourceChild::kDate:
      m_date.SaveToObject();
      break;
    case TextSourceChild::kTime:
      m_time.SaveToObject();
      break;
    default:
      break;
  }

  // Comes before the printer-face step, which reads o.textFont.
  m_toolbar.SaveFontToObject();

  StoreIfChanged(fieldName, o.fieldName, Trim(fieldName.text));
  // The name is cleared only when something that decides about it changed in this sheet. An object
  // opened with a name beside a row query and closed untouched keeps that name.
  const bool nameGoverned = fieldName.Changed() || dataSource.Changed() || m_fieldNameRuledOut ||
                            !(o.connection == m_stored->connection) || o.databaseOption != m_stored->databaseOption;
  if (nameGoverned && (source == sourceLinkedField || (source == sourceDatabase && HasRowQuery()) ||
                       m_variant == TextVariant::kInternational))
    o.fieldName.clear();

  m_rfid.SaveToObject(o);
  StoreOrKeep(m_toolbar.usePrinterFonts, o.usePrinterFont, m_toolbar.usePrinterFonts.checked ? 1 : 0,
              m_stored->usePrinterFont);
  // Evaluated after usePrinterFont is stored above, so ticking the box alone is enough to have the
  // face looked at.
  const bool faceGoverned = m_toolbar.fontFace.Shown() != m_shownFace || o.usePrinterFont != m_stored->usePrinterFont;
  if (faceGoverned && o.usePrinterFont && m_printerNames && !m_printerNames->empty()) {
    const std::string face = o.textFont.GetFaceName();
    const std::string& typedFace = m_toolbar.fontFace.text;
    // When the saved face is not in the printer's list, the typed name goes into the font record
    // and onto the whole text. The text is then read from the editor again, since it was stored
    // before this change.
    if (std::find(m_printerNames->begin(), m_printerNames->end(), face) == m_printerNames->end() &&
        !typedFace.empty()) {
      o.textFont.SetFaceName(typedFace);
      m_editor->Buffer().SetSel(0, -1);
      m_editor->SetSelectionFontName(o.textFont.GetFaceName());
      (typed ? o.text : o.textTemplate) = m_editor->GetRTF();
    }
  }

  StoreIfChanged(phantom, o.phantom, phantom.checked ? 1 : 0);
  StoreIfChanged(whiteOnBlack, o.whiteOnBlack, whiteOnBlack.checked ? 1 : 0);
  // Writing only on a change matters for code 1: it shows at position 1, which stores 2, so an
  // unconditional write would turn 1 into 2.
  StoreIfChanged(encoding, o.encoding, EncodingCodeOfIndex(encoding.selection));
  StoreIfChanged(rightToLeft, o.rightToLeft, rightToLeft.checked ? 1 : 0);
  StoreIfChanged(nonLocalEncoding, o.nonLocalEncoding, nonLocalEncoding.checked ? 1 : 0);
  // Read at the end, when the editor holds the object's text again after the currency step.
  if (textChanged) o.textOption13 = m_editor->GetParagraphFormat().alignment;
}

}  // namespace zt
