// The text page's data sources: which controls and child each source shows, how the editor moves between the
// object's text and template rich texts, the preview, database field tokens and the field function.
#include <algorithm>

#include "database/insert_db_fields_dialog.h"
#include "model/apply_function_dlg.h"
#include "model/format_field_function.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "pages/text/text_text_page.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

namespace {

// For these two sources the editor holds the object's text; for the others it holds textTemplate,
// which the preview fills with a sample. The swap in OnSelChangeDataSource turns on this test.
bool IsTyped(int32_t source) { return source == sourceUserInput || source == sourceDatabase; }

// A sample goes into RTF as text: its control characters must not open groups or words.
std::string EscapeSample(const std::string& text) {
  // The name a{b}\c becomes a\{b\}\\c, which an RTF reader turns back into the same letters.
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

void CTextTextPS::ShowChild(TextSourceChild child) { m_shownChild = child; }

void CTextTextPS::ShowEditorControls() {
  const CLabelObject& o = *m_object;
  const int32_t source = GetSourceKind();
  if (IsRfidPage())
    SetSingleLineMode(m_rfid.SingleLine(), true, source);
  else
    SetSingleLineMode(o.usePrinterFont && m_nativeDesign, true, source);
  if (IsRfidPage()) m_rfid.description.visible = m_rfid.example.visible = true;
  editor.visible = true;
  hint.visible = m_variant == TextVariant::kCurrency || o.specialTextType != 0;
}

// Works from the change, not just the new source: previousSource tells which groups were on screen
// and must go. Going from User Input to Database runs neither hiding branch, so the cases below
// set what differs between those two.
void CTextTextPS::ShowSourceControls(int32_t previousSource) {
  CLabelObject& o = *m_object;
  CTextFormatToolbar& bar = m_toolbar;
  encoding.visible = encodingLabel.visible = rightToLeft.visible = nonLocalEncoding.visible = false;
  const int32_t source = GetSourceKind();
  // A kind the list cannot show (opened as its first entry) stays until the user chooses one.
  StoreOrKeep(dataSource, o.dataSource, source, m_stored->dataSource);

  if (IsTyped(previousSource) && !IsTyped(source)) {
    editor.visible = insertDatabaseField.visible = bar.symbol.visible = false;
    m_rfid.description.visible = m_rfid.example.visible = false;
    hint.visible = symbolHint.visible = false;
  } else if (!IsTyped(previousSource)) {
    ShowChild(TextSourceChild::kNone);
    previewGroup.visible = preview.visible = false;
  }

  // Cleared on each change, so only the cases that need these turn them on again, and symbol
  // buttons switched off for a counter come back with the next source.
  functionText.visible = functionGroup.visible = applyFunction.visible = false;
  symbolHint.visible = false;
  EnableSymbolButtons(true);

  switch (source) {
    case sourceUserInput:
      ShowEditorControls();
      bar.symbol.visible = true;
      insertDatabaseField.visible = previewGroup.visible = preview.visible = false;
      ShowChild(TextSourceChild::kNone);
      break;
    case sourceDatabase:
      ShowEditorControls();
      bar.symbol.visible = insertDatabaseField.visible = true;
      previewGroup.visible = preview.visible = false;
      ShowChild(TextSourceChild::kNone);
      if (m_variant != TextVariant::kInternational && m_variant != TextVariant::kCurrency)
        functionText.visible = functionGroup.visible = applyFunction.visible = true;
      if (m_variant == TextVariant::kInternational)
        encoding.visible = encodingLabel.visible = rightToLeft.visible = true;
      break;
    case sourceCounter:
    case sourcePrompt:
      ShowChild(ChildOfSource(source));
      previewGroup.visible = preview.visible = true;
      if (IsSpecialText()) {
        symbolHint.visible = true;
        EnableSymbolButtons(false);
      }
      if (m_variant == TextVariant::kInternational && source == sourcePrompt)
        encoding.visible = encodingLabel.visible = rightToLeft.visible = nonLocalEncoding.visible = true;
      // Must come after the editor has the template, because the preview is made from the editor's
      // RTF; OnSelChangeDataSource swaps the texts before it calls this method.
      UpdatePreview();
      break;
    case sourceDate:
    case sourceTime:
    case sourceLinkedField:
      ShowChild(ChildOfSource(source));
      previewGroup.visible = preview.visible = true;
      UpdatePreview();
      break;
    case sourcePickList:
      ShowChild(TextSourceChild::kPickList);
      previewGroup.visible = preview.visible = true;
      // The child reports its item; until it has, nothing is shown.
      if (m_pickListSample.empty())
        m_preview->SetRTF("");
      else
        UpdatePreview();
      break;
    default:
      break;
  }

  fieldNameLabel.visible = fieldName.visible = source != sourceLinkedField && m_variant != TextVariant::kInternational;
  if (IsSpecialText()) bar.symbol.visible = false;
  // Set last: the next change reads it to learn whose rich text the editor holds.
  m_previousSource = source;
}

// Swaps the editor between the two rich texts when the choice crosses between typed and filled
// sources. From User Input to Counter, the editor is stored in text and then loaded with
// textTemplate; from User Input to Database it is left alone. Storing has to come first, since
// CarryFontTo overwrites the editor.
void CTextTextPS::OnSelChangeDataSource() {
  if (m_initialising || !m_object) return;
  CLabelObject& o = *m_object;
  const int32_t previous = m_previousSource;
  const int32_t source = GetSourceKind();
  if (IsTyped(previous) && !IsTyped(source)) {
    StoreEditorRtf(o.text);
    CarryFontTo(o.textTemplate);
  } else if (!IsTyped(previous) && IsTyped(source)) {
    StoreEditorRtf(o.textTemplate);
    CarryFontTo(o.text);
  }
  ShowSourceControls(previous);
  if (!IsTyped(source)) m_editor->Buffer().SetSel(0, -1);
  UpdateModeControls();
  m_toolbar.UpdateFormatControls();
  UpdatePhantomControl();
}

// The editor's leading font goes over the whole of the other rich text, which the editor then holds: what it
// showed of that text is the text as loaded, so a font that changes nothing stores nothing.
void CTextTextPS::CarryFontTo(const std::string& otherRtf) {
  const LogFont font = CTextFormatToolbar::GetLeadingFont(*m_editor);
  m_editor->SetRTF(otherRtf);
  m_shownRtf = m_editor->GetRTF();
  CTextFormatToolbar::ApplyFontToAll(*m_editor, font);
}

// Reads the object, not the child dialogs, so unsaved child settings do not show here. Prefix
// LOT-, counter text 007 and suffix /A give LOT-007/A; a typed source gives an empty string.
std::string CTextTextPS::SampleValue(int32_t source) {
  CLabelObject& o = *m_object;
  switch (source) {
    case sourceCounter:
      return o.prefix + o.GetCounterText(1) + o.suffix;
    case sourcePrompt:
      return o.promptName;
    case sourceDate:
      return "Date 10/21/2000";
    case sourceTime:
      return "Time 12:30:00 PM";
    case sourceLinkedField:
      return "Linked Field";
    case sourcePickList:
      return m_pickListSample;
    default:
      return {};
  }
}

void CTextTextPS::UpdatePreview() {
  if (!m_object) return;
  const int32_t source = GetSourceKind();
  if (IsTyped(source)) return;
  // SampleValue reads the object, so the counter and prompt children must write their settings
  // there first.
  if (source == sourceCounter) m_counter.SaveToObject();
  if (source == sourcePrompt) m_prompt.SaveSettings();
  // Escaping comes before filling: done afterwards it would also escape the template's own RTF.
  m_preview->SetRTF(CLabelObject::FillRtfTemplate(EscapeSample(SampleValue(source)), m_editor->GetRTF()));
}

// Keeps the sample even while another source is chosen, so ShowSourceControls finds it when the
// user turns to the pick list.
void CTextTextPS::SetPickListSample(const std::string& text) {
  m_pickListSample = text;
  if (m_object && GetSourceKind() == sourcePickList)
    m_preview->SetRTF(CLabelObject::FillRtfTemplate(EscapeSample(text), m_editor->GetRTF()));
}

// Allows the phantom box only for an unrotated object with another source than Linked Field and a
// textFitMode other than 2. Becoming allowed again enables the box but does not bring back a
// cleared value.
void CTextTextPS::UpdatePhantomControl() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  const bool allowed =
      GetSourceKind() != sourceLinkedField && o.textFitMode != 2 && o.rotation == 0 && o.rotationChoice == 0;
  phantom.enabled = allowed;
  if (allowed) return;
  // Only a source, style or rotation chosen in this sheet clears what the object stores.
  const bool governed = SourceModeChanged();
  if (governed) o.phantom = 0;
  SetByRule(phantom, false, governed);
}

void CTextTextPS::OnInsertDatabaseField() {
  if (!m_object) return;
  CInsertDBFieldsDlg dialog;
  dialog.SetObject(m_object, m_fieldNames);
  if (dialog.DoModal() && !dialog.m_chosenName.empty()) {
    RichTextBuffer& buffer = m_editor->Buffer();
    // Taken before ReplaceSel changes the selection; the smaller end counts because a selection
    // can be made backwards.
    const int32_t start = std::min(buffer.GetSelStart(), buffer.GetSelEnd());
    const std::string token = "[[" + dialog.m_chosenName + "]]";
    buffer.ReplaceSel(token);
    // The caret goes after the token: the next insert or what is typed follows it.
    const int32_t end = start + CharacterCount(token);
    // CharacterCount counts letters, not bytes: [[Name]] put in at 2 leaves the caret at 10, and
    // accented letters do not push it further.
    buffer.SetSel(end, end);
  }
  // Runs after Cancel too, so the field name row follows the object's query in either case.
  ShowFieldNameAfterInsert();
  m_focusEditor = true;
}

void CTextTextPS::ShowFieldNameAfterInsert() {
  const int32_t source = GetSourceKind();
  if (source == sourceDatabase && HasRowQuery()) {
    // The user was told: OK then stores no field name.
    m_fieldNameRuledOut = true;
    fieldNameLabel.visible = fieldName.visible = false;
    if (!Trim(fieldName.text).empty()) CurrentUserMessages().Show(kRowQueryNote, "Note", MB_OK | MB_ICONEXCLAMATION);
  } else if (source == sourceLinkedField || m_variant == TextVariant::kInternational) {
    fieldNameLabel.visible = fieldName.visible = false;
  } else if (source == sourceDatabase) {
    fieldNameLabel.visible = fieldName.visible = true;
  }
}

// Seeds the dialog from the object and writes the answer straight back, while Cancel leaves the
// object as it was. The function sits in pickOption1, the count in pickOption2, the start in
// pickOption3 and the pad text in pickText1; with function 0 the other three are still stored and
// only the expression is empty.
void CTextTextPS::OnApplyFunction() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  CApplyFunctionDlg dialog;
  dialog.SetFunction(o.pickOption1, o.pickOption2, o.pickText1, o.pickOption3);
  if (!RunDialog(dialog)) return;
  o.pickOption1 = dialog.m_function;
  o.pickOption2 = dialog.m_count;
  o.pickText1 = dialog.m_padText;
  o.pickOption3 = dialog.m_start;
  // Function 0 (None) shows no expression.
  const std::string expression = dialog.m_function == 0 ? std::string()
                                                        : FormatFieldFunction("Text", dialog.m_function, dialog.m_count,
                                                                              dialog.m_padText, dialog.m_start);
  functionText.text = expression;
  o.pickText2 = expression;
}

}  // namespace zt
