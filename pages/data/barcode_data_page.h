// The barcode Data page: what the barcode encodes and where it comes from (typed by the user, a database
// field, a counter, a prompt at print time or a linked field). For typed data it lays out the entry controls
// of the symbology; for the other sources it shows the child dialog of that source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/database_field_dialog.h"
#include "pages/data/barcode_data_grid.h"
#include "pages/data/data_panel.h"
#include "pages/data/gs1_rows.h"
#include "pages/data/gs1_single_row_layout.h"
#include "pages/data/report_list.h"
#include "pages/fields/child_linked_field_dlg.h"
#include "pages/fields/child_serial_dlg.h"
#include "pages/gs1/ai_table.h"
#include "pages/object/page_controls.h"
#include "pages/sheet/object_sheet_checks.h"
#include "platform/framework/property_page.h"
#include "platform/graphics/geometry.h"
#include "print/prompt_settings_dialog.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {

class CLabelObject;
class CBarcodeDataPS;
class FieldNameSource;
class LabelViewServices;
struct SymbologyInfo;

// A single- or multi-line edit: its text, its caret or selection (characters) and its limits.
struct DataEdit : PageText {
  int selStart = 0;
  int selEnd = 0;
  // Data edit: the mask (empty: none). Multi-line edit: the character limit (0: none).
  std::string mask;
  int limit = 0;
};

// The rich-text data edit of QR Code and Micro QR (Auto and Kanji): its content lives in `buffer`.
struct RichDataEdit : PageState {
  RichTextBuffer buffer;
  int limit = 0;
};

class CBarcodeDataPS : public CPropertyPage, public ISourceCheckPage, public IGs1RowsPage {
 public:
  // Rows of the data-source list.
  enum SourceRow : int32_t { kRowUserInput = 0, kRowDatabase, kRowCounter, kRowPrompt, kRowLinkedField };
  static constexpr int32_t kGs1RowHeight = 22;
  // The help context of the second "View Supported Characters" link (Code 39 Full ASCII).
  static constexpr int32_t kSecondLinkContext = 0x20107;

  CBarcodeDataPS();

  // `view` checks field names; `names` lists them for the linked-field child. Either may be null.
  int32_t SetContext(CLabelObject* working, int32_t nextPromptNumber, const LabelViewServices* view,
                     const FieldNameSource* names, CLabelObject* labelObject);
  // The print OK judges the symbol for: the printer's dots per inch (0: none) and the label's own rectangle.
  void SetPrintTarget(int32_t printerDpi, const RectL& labelEdges) {
    m_printerDpi = printerDpi;
    m_labelEdges = labelEdges;
  }
  // The rectangles of the window's controls; without one the page lays out over DefaultDataPanelDesign().
  void SetDesign(const DataPanelDesign& design) { m_design = design; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  // The sheet's checks.
  int32_t GetSourceKind() override;
  int32_t SaveAndCheckRange() override { return m_counter.SaveAndCheckRange(); }
  int32_t ValidateVariableName() override { return m_prompt.ValidateVariableName(); }
  void SaveToObject() override;
  int32_t CheckData() override;
  int32_t CheckDatabaseFields() override;
  int32_t ValidateFieldName() override;

  // Writes the controls into the working object; `data` receives the data text. A field is written only when
  // what the controls say of it differs from what they said as the page opened; otherwise it keeps (or gets
  // back) the value the object stored, however another program wrote it.
  void SaveToObject(std::string& data);
  void ShowDataSourcePanel(int32_t previousRow);
  void HideUserInputControls();
  void LayoutDataControls();
  void SetUpcEditMask();
  static int32_t GetStartStopIndex(const std::string& letter);
  static std::string GetStartStopLetter(int32_t index);
  // The caption above the data: the symbology's key name, shortened.
  static std::string SymbologyCaption(const SymbologyInfo& info, int32_t symbology, bool ismn);
  // The rich-text edit's text, paragraphs ended by "\r\n". (The label file keeps it in code page 932, as
  // the QR Code modes store it.)
  static std::string RichEditData(const RichTextBuffer& buffer);

  // Handlers, after the window put the new state into the controls.
  void OnInsertSpecialCharacter();
  void OnChangeData();
  // "..." beside the AI box.
  void OnBrowseAI();
  // The AI digit of "23x" and the static "DCheck" follow the data (nothing while the page initialises).
  void UpdateLengthIndicator();
  void UpdateAICheckDigit();
  void OnDataSourceChanged() { ShowDataSourcePanel(m_shownSourceRow); }
  void OnSelChangePrefix() { UpdateCheckDigit(); }
  void OnUpcaFormat();
  void OnUpceFormat();
  void OnSetNormalIssue();
  // The symbology options.
  void OnTriopticMode();
  void OnInsertPrefix();
  void OnInsertNumberSystem();
  void OnInsertCountryGroup();
  void OnGeneratePriceData();
  void OnDollars();
  void OnPounds();
  // Index into 5, 6, 9, 11 digits.
  void OnPostnetLength(int choice);
  // Index into 0, 5, 9, 11 routing digits.
  void OnRoutingLength(int choice);
  // 0 None, 1 Concatenated First, 2 Concatenated Subsequent.
  void OnConcat(int choice);

  // The static "Check" follows the data (nothing while the page initialises).
  void UpdateCheckDigit() override;
  void RepaintPage() override { NotifyChanged(); }
  void UpdateIssnList();

  CLabelObject* WorkingObject() const { return m_object; }
  int32_t Symbology() const;
  bool Initialising() const { return m_initialising; }
  bool OkDone() const { return m_okDone; }
  int32_t ShownSourceRow() const { return m_shownSourceRow; }
  // The data edit, multi-line or rich-text edit that has the focus after a layout.
  DataControl Focus() const { return m_focus; }
  // The help context of the first "View Supported Characters" link (0: none).
  int32_t LinkContext() const { return m_linkContext; }

  CChildSerialDlg& CounterChild() { return m_counter; }
  CPromptDlg& PromptChild() { return m_prompt; }
  CDatabaseDlg& DatabaseChild() { return m_database; }
  CChildLinkedFieldDialog& LinkedFieldChild() { return m_linked; }

  // Where each control stands; values live in the members below.
  DataPanel panel;

  DataEdit dataEdit, multiLineEdit, upceEdit, secondPartEdit;
  RichDataEdit richEdit;
  // The single AI entry: its AI, AI digit and the data's check digit ("DCheck").
  PageText aiEdit, aiDigitEdit, aiCheck;
  // Where the single AI entry's own controls stand (GS1-128's grid hides them again in the same layout).
  AIEntryPanel aiEntryPanel;
  PageText checkStatic, fieldName;
  PageChoice sourceList, startList, stopList, booklandList;
  // Indexes into 5, 6, 9, 11 and 0, 5, 9, 11.
  PageChoice postnetLength, routingLength;
  // 0 None, 1 Concatenated First, 2 Concatenated Subsequent.
  PageChoice concat;
  // Checked: the UPC-E format button; clear: the UPC-A one.
  PageCheck upceFormat, trioptic, fnc1, dollars, pounds;
  PageNumber price{-2, 2};
  ReportListModel eanPrefixList, isbnGroupList, upcSystemList, issnList;
  int eanPrefixRow = -1, isbnGroupRow = -1, upcSystemRow = -1;
  // The row of "In-store Coupons  99" in the EAN prefix list.
  int couponRow = -1;
  CBarcodeDataGrid grid;
  // The GS1 rows of the grid and their buttons.
  CGs1RowsEditor rows;

 private:
  void HideChild(int32_t row);
  void ShowChild(int32_t row);
  std::string DataEditText(const SymbologyInfo& info) const;
  bool UsesRichEdit() const;
  void LayoutStrip(const SymbologyInfo& info);
  void LayoutGroups(const SymbologyInfo* info);
  void FillGrid();
  void PlaceLegend(DataControl tag, DataControl legend, int y);
  void HideAIEntry();
  // The entry from the strip's box cursor `x`; `y` ends under its last legend line.
  void LayoutAIEntry(int& x, int& y, const PanelRect& dataTemplate);
  // Its data check box, after the stop box.
  void LayoutAIEntryCheck(int& x, int& y);
  // What the controls say of the fields SaveToObject writes; a field the page does not write for the
  // symbology is empty.
  struct Written {
    std::optional<std::string> data, dataRtf, prefix, start, stop, fieldName;
    std::optional<int32_t> dataSource, upceInput, trioptic, postnetLength, routingLength;
  };
  Written Compose(std::string& data) const;
  static Written StoredIn(const CLabelObject& object);
  // The lengths that POSTNET and Intelligent Mail data of this length show.
  void SelectLengthsFor(const std::string& data);
  void Show(DataControl id, bool shown) { panel[id].visible = shown; }
  void Hide(std::initializer_list<DataControl> ids);
  const PanelRect& Design(DataControl id) const { return m_design[static_cast<size_t>(id)]; }

  CLabelObject* m_object = nullptr;
  CLabelObject* m_labelObject = nullptr;
  const LabelViewServices* m_view = nullptr;
  int32_t m_printerDpi = 0;
  RectL m_labelEdges;
  const FieldNameSource* m_names = nullptr;
  int32_t m_nextPromptNumber = 0;
  bool m_initialising = false;
  bool m_okDone = false;
  int32_t m_shownSourceRow = -1;
  DataControl m_focus = DataControl::dataEdit;
  int32_t m_linkContext = 0;
  DataPanelDesign m_design = DefaultDataPanelDesign();
  AILookupCache m_aiCache;
  AIEntryDesign m_aiDesign = DefaultAIEntryDesign();

  // The object's values as the page opened, and what the controls said of them then.
  std::optional<Written> m_stored, m_shown;

  CChildSerialDlg m_counter;
  CPromptDlg m_prompt;
  CDatabaseDlg m_database;
  CChildLinkedFieldDialog m_linked;
};

}  // namespace zt
