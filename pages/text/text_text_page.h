// The Text page of text and RFID objects: the rich text in its editor, where the text comes from (typed, a
// database field, a counter, a prompt, the date, the time, linked fields or a pick list) with the child settings
// and a preview of each variable source, the field name and the options of single variants. The formatting
// toolbar and the RFID tag lists are parts the page owns. The view restores its copy of the object on Cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/fields/child_date_dlg.h"
#include "pages/fields/child_linked_field_dlg.h"
#include "pages/fields/child_pick_list.h"
#include "pages/fields/child_serial_dlg.h"
#include "pages/fields/child_time_dlg.h"
#include "pages/object/page_controls.h"
#include "pages/sheet/object_sheet_checks.h"
#include "pages/text/rfid_tag_data.h"
#include "pages/text/text_format_toolbar.h"
#include "pages/text/text_source_variants.h"
#include "platform/framework/property_page.h"
#include "print/prompt_settings_dialog.h"
#include "render/richtext/formatted_rich_edit.h"

namespace zt {

class CLabelObject;
class CThermalPrinterTables;
class FieldNameSource;
class LabelViewServices;

// The text RTF an empty editor leaves behind on OK: Arial 12 pt "Text".
extern const char* const kEmptyEditorTextRtf;

// The child shown for a variable source (none for User Input and Database).
enum class TextSourceChild : int32_t { kNone = -1, kCounter, kPrompt, kDate, kTime, kLinkedField, kPickList };
TextSourceChild ChildOfSource(int32_t source);

class CTextTextPS : public CPropertyPage, public ISourceCheckPage, public PickListOwner {
 public:
  static constexpr int32_t kTemplate = 194;
  static constexpr int32_t kPlaceholderId = 1201;
  // Style buttons 1163 to 1168 in id order, which MICR and CMC7 text turn into symbol buttons.
  static constexpr int32_t kSymbolButtons = 6;
  static constexpr const char* kCurrencyHint = "Enter a numeric value for conversion to currency";
  static constexpr const char* kSymbolHint = "The special characters above map to $ @ # ! respectively";
  // What the field-name edit drops as it is typed (given to its CAlphanumericBehavior).
  static constexpr const char* kFieldNameFilter = "%'*\"+?><:\\ _()[]{}!~`@#$^&*-=|/.,;";
  static constexpr const char* kRowQueryNote =
      "The database settings include a row query. As a result, this object cannot have a Fieldname.";

  CTextTextPS();
  ~CTextTextPS() override;

  int32_t SetObject(CLabelObject* object, const std::vector<std::string>* fontNames,
                    const std::vector<uint8_t>* fontCharsets, int32_t newObject, int32_t nextPromptNumber,
                    const LabelViewServices* fieldChecks, const FieldNameSource* fieldNames,
                    const std::vector<std::string>* printerNames, const std::vector<uint8_t>* printerPitchFamily,
                    const std::vector<uint8_t>* fontPitchFamily);
  // Set by the view before the sheet runs.
  void SetThermalTables(const CThermalPrinterTables* tables) { m_tables = tables; }
  int32_t m_nativeDesign = 0;
  int32_t m_printerClass = 0;
  // 0 text object, 1 RFID object, 2 RFID object whose printer also encodes ISO 15693 tags.
  int32_t m_rfidMode = 0;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  // A typed font name the label's font record has no room for is refused here, never stored cut.
  bool OnKillActive() override;
  void OnOK() override;

  // Handlers, after the window put the new state into the controls.
  void OnSelChangeDataSource();
  void OnInsertDatabaseField();
  void OnApplyFunction();
  void OnSelChangeEncoding();
  // Buttons 1163 to 1168 (index 0 to 5): a symbol for MICR and CMC7 text, else the toolbar's command.
  void OnStyleButton(int32_t index);
  void OnSelChangeTagType();
  // Whether a typed character reaches the editor (MICR and CMC7 text with the User Input source filter them).
  bool AcceptsTypedCharacter(uint8_t character) const;

  // ISourceCheckPage, asked by the sheet before it accepts OK.
  int32_t GetSourceKind() override;
  int32_t SaveAndCheckRange() override { return m_counter.SaveAndCheckRange(); }
  int32_t ValidateVariableName() override { return m_prompt.ValidateVariableName(); }
  int32_t ValidateFieldName() override { return ValidateFieldName(m_fieldChecks); }
  // 0 for Linked Field, without a view or for an empty name; else the view's check of the trimmed name.
  int32_t ValidateFieldName(const LabelViewServices* view) const;

  // PickListOwner.
  void SetPickListSample(const std::string& text) override;

  void ShowSourceControls(int32_t previousSource);
  void UpdatePreview();
  void UpdatePhantomControl();
  void UpdateModeControls();
  // Single-line (true) or multi-line form for User Input and Database; entering single-line form with
  // re-creation turns line breaks into blanks.
  void SetSingleLineMode(bool singleLine, bool recreate, int32_t source);

  TextVariant Variant() const { return m_variant; }
  CLabelObject* Object() const { return m_object; }
  CFormattedRichEdit& Editor() { return *m_editor; }
  CFormattedRichEdit& Preview() { return *m_preview; }
  // A window's rich-edit cores take the place of the page's own, before OnInitDialog; not owned.
  void UseEditors(CFormattedRichEdit* editor, CFormattedRichEdit* preview) {
    m_editor = editor ? editor : &m_ownEditor;
    m_preview = preview ? preview : &m_ownPreview;
  }
  bool SingleLine() const { return m_singleLine; }
  // Counts the re-creations of the editor the window has to make (a change of form).
  int32_t EditorForms() const { return m_editorForms; }
  bool Initialising() const { return m_initialising; }
  int32_t PreviousSource() const { return m_previousSource; }
  const std::string& PickListSample() const { return m_pickListSample; }

  // The child settings laid over the placeholder.
  CChildSerialDlg& CounterChild() { return m_counter; }
  CPromptDlg& PromptChild() { return m_prompt; }
  CChildDateDlg& DateChild() { return m_date; }
  CChildTimeDlg& TimeChild() { return m_time; }
  CChildLinkedFieldDialog& LinkedFieldChild() { return m_linked; }
  CChildPickList& PickListChild() { return m_pickList; }
  // Which child shows (the others are hidden).
  TextSourceChild ShownChild() const { return m_shownChild; }

  CTextFormatToolbar m_toolbar;
  CRfidTagData m_rfid;

  // Controls by template id.
  PageChoice dataSource;                    // 1265
  PageState dataSourceLabel;                // 1291
  PageState editor;                         // 1159
  PageState previewGroup;                   // 1234
  PageState preview;                        // 1267
  PageState insertDatabaseField;            // 1264
  PageCheck symbolButtons[kSymbolButtons];  // 1163-1168
  PageState bullets;                        // 1169, never shown
  PageCheck whiteOnBlack;                   // 1364
  PageCheck phantom;                        // 1341
  PageCheck databaseUnicode;                // 1310, never shown
  PageText modeLabel;                       // 1285
  PageText hint;                            // 1585
  PageState symbolHint;                     // 1598
  PageState fieldNameLabel;                 // 1318
  PageText fieldName;                       // 1319
  PageState functionGroup;                  // 1404
  PageState applyFunction;                  // 1405
  PageText functionText;                    // 1393
  PageChoice encoding;                      // 1546
  PageState encodingLabel;                  // 1547
  PageCheck rightToLeft;                    // 1548
  PageCheck nonLocalEncoding;               // 1549
  // The editor takes the focus after the handler (the window clears it).
  bool m_focusEditor = false;

 private:
  bool IsSpecialText() const { return m_variant == TextVariant::kMicr || m_variant == TextVariant::kCmc7; }
  bool IsRfidPage() const { return m_rfidMode != 0; }
  bool HasRowQuery() const;
  void ShowEditorControls();
  void ShowChild(TextSourceChild child);
  void EnableSymbolButtons(bool enable);
  void InsertSymbol(char symbol);
  void ShowFieldNameAfterInsert();
  std::string SampleValue(int32_t source);
  void CarryFontTo(const std::string& otherRtf);
  // The editor's rich text into field, when it is no longer what the editor showed of it.
  void StoreEditorRtf(std::string& field) const;
  bool EditorChanged() const;
  // A rule of the page that clears a flag runs on the object only when the values that call for it changed in
  // this sheet; otherwise the control shows the rule's result and the stored flag stays.
  bool SourceModeChanged() const;

  CLabelObject* m_object = nullptr;
  // The object as the sheet opened it, to tell what the user changed on the sheet's pages.
  std::unique_ptr<const CLabelObject> m_stored;
  // What the editor showed of the rich text it holds, in its own form; the face list's text when the page opened.
  std::string m_shownRtf;
  std::string m_shownFace;
  // Inserting a field under a row query ruled the field name out.
  bool m_fieldNameRuledOut = false;
  TextVariant m_variant = TextVariant::kPlain;
  const std::vector<std::string>* m_fontNames = nullptr;
  const std::vector<uint8_t>* m_fontCharsets = nullptr;
  const std::vector<uint8_t>* m_fontPitchFamily = nullptr;
  const std::vector<std::string>* m_printerNames = nullptr;
  const std::vector<uint8_t>* m_printerPitchFamily = nullptr;
  const LabelViewServices* m_fieldChecks = nullptr;
  const FieldNameSource* m_fieldNames = nullptr;
  const CThermalPrinterTables* m_tables = nullptr;
  int32_t m_nextPromptNumber = 0;
  int32_t m_newObject = 0;

  bool m_initialising = false;
  bool m_singleLine = false;
  int32_t m_editorForms = 0;
  int32_t m_previousSource = -1;
  std::string m_pickListSample;
  TextSourceChild m_shownChild = TextSourceChild::kNone;

  CFormattedRichEdit m_ownEditor;
  CFormattedRichEdit m_ownPreview;
  CFormattedRichEdit* m_editor = &m_ownEditor;
  CFormattedRichEdit* m_preview = &m_ownPreview;
  CChildSerialDlg m_counter;
  CPromptDlg m_prompt;
  CChildDateDlg m_date;
  CChildTimeDlg m_time;
  CChildLinkedFieldDialog m_linked;
  CChildPickList m_pickList;
};

}  // namespace zt
