/*
 * Moves barcode data between a CLabelObject and the controls of the Data page, and shows the panel
 * of the chosen source. OnInitDialog fills the controls and keeps two snapshots: m_stored, what
 * the object held, and m_shown, what the controls said once filled. Compose reads the controls
 * again, and SaveToObject compares that with m_shown, so opening the page and changing nothing
 * leaves the object's data as stored. SetContext must come before OnInitDialog, which does nothing
 * without an object. Edits run through OnChangeData to UpdateCheckDigit, which saves the page
 * first because the check digit is worked out from the object.
 */
#include "pages/data/barcode_data_page.h"

#include "barcode/symbology_table.h"
#include "model/insert_special_char_dlg.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "model/label_view_services.h"
#include "model/symbology_default_flags.h"
#include "pages/data/barcode_data_check.h"
#include "pages/data/prefix_tables.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/field_names.h"
#include "platform/framework/dialog_runner.h"
#include "render/richtext/rich_text.h"
#include "render/values/barcode_data.h"
#include "render/variables/database_source.h"

namespace zt {
namespace {

const std::vector<std::string> kLetters = {"A", "B", "C", "D"};
// Indexed by the selected row in Compose, so the order must match the items the constructor gives
// postnetLength; kRoutingLengths pairs with routingLength in the same way.
constexpr int32_t kPostnetLengths[] = {5, 6, 9, 11};
constexpr int32_t kRoutingLengths[] = {0, 5, 9, 11};

bool IsQr(int32_t symbology) { return symbology == kSymQRCode || symbology == kSymMicroQR; }
bool AutoOrKanji(int32_t mode) { return mode == 0 || mode == 3; }

}  // namespace

CBarcodeDataPS::CBarcodeDataPS() : CPropertyPage("D&ata") {
  // The row order is fixed by the kRow constants: Compose stores the rows from User Input to
  // Prompt directly as the object's source kind, so reordering these captions would change what is
  // saved.
  sourceList.items = {"User Input", "Database", "Counter", "Prompt", "Linked Field"};
  startList.items = kLetters;
  stopList.items = kLetters;
  booklandList.items = {"978", "979"};
  postnetLength.items = {"5 Digits - Zip Code", "6 Digits - - Last 2 digits of ZIP and Mail Stop",
                         "9 Digits - Zip and Mail Stop", "11 Digits - Zip, Mail Stop and Delivery Point"};
  routingLength.items = {"0 Digits", "5 Digits", "9 Digits", "11 Digits"};
  concat.items = {"None", "Concatenated First Barcode", "Concatenated Subsequent Barcode"};
  upceEdit.mask = "######";
}

// Keeps the pointers as given and reads nothing yet, so the objects must stay alive while the page
// is in use. The working object is the one edited; labelObject is passed on for linked fields and
// the field name check.
int32_t CBarcodeDataPS::SetContext(CLabelObject* working, int32_t nextPromptNumber, const LabelViewServices* view,
                                   const FieldNameSource* names, CLabelObject* labelObject) {
  m_object = working;
  m_nextPromptNumber = nextPromptNumber;
  m_view = view;
  m_names = names;
  m_labelObject = labelObject;
  return 0;
}

// Gives -1 without an object. UsesRichEdit depends on this: -1 is no QR symbology, so its second
// test never reaches through a null m_object.
int32_t CBarcodeDataPS::Symbology() const { return m_object ? SymbologyCopy(*m_object) : -1; }

bool CBarcodeDataPS::UsesRichEdit() const { return IsQr(Symbology()) && AutoOrKanji(m_object->qrStartMode); }

bool CBarcodeDataPS::OnInitDialog() {
  if (!m_object) return true;
  CLabelObject& o = *m_object;
  // Holds back UpdateCheckDigit, which would otherwise save half-filled controls over the object.
  m_initialising = true;
  Hide({DataControl::supportedLink, DataControl::supportedCaption, DataControl::supportedText});

  m_counter.SetObject(&o);
  m_counter.OnInitDialog();
  m_prompt.SetDocumentContext(&o, m_nextPromptNumber, 0);
  m_prompt.OnInitDialog();
  m_database.SetObject(&o, CDatabaseDlg::kBarcodeData, 0);
  m_database.m_view = m_names;
  m_database.OnInitDialog();
  m_linked.SetObject(&o, m_labelObject, m_names);
  m_linked.OnInitDialog();
  Hide({DataControl::databaseChild, DataControl::counterChild, DataControl::promptChild, DataControl::linkedChild});

  InitAITable();
  eanPrefixList = {};
  couponRow = FillEanPrefixList(eanPrefixList);
  // The coupon row returned by the fill is selected only when the object carries the coupon flag;
  // -1 leaves the list without a selection.
  eanPrefixRow = Ean99Flag(o) ? couponRow : -1;
  isbnGroupList = {};
  FillIsbnGroupList(isbnGroupList);
  upcSystemList = {};
  FillUpcNumberSystemList(upcSystemList);
  issnList.columns = {{"Prefix", 55},     {"Part I", 55},      {"Part II", 55},
                      {"Issue Code", 85}, {"Check Digit", 85}, {"Extension", 70}};
  issnList.rows = {std::vector<std::string>(6)};

  startList.Select(GetStartStopIndex(o.dataPart2));
  stopList.Select(GetStartStopIndex(o.dataPart3));

  dataEdit.text = o.data;
  multiLineEdit.text = o.data;
  richEdit.buffer.SetRTF(o.dataRtf);
  // Taken before any save can touch the object. Clearing m_shown drops the snapshot of an earlier
  // opening, which would no longer describe these controls.
  m_stored = StoredIn(o);
  m_shown.reset();
  aiEdit.text = o.aiCode;
  secondPartEdit.text = o.aiData2;
  aiDigitEdit.text = o.aiSuffix;
  aiCheck.text = o.aiData1;

  // Database, counter and prompt kinds serve directly as list rows. A linked field has a row
  // number of its own, translated here and translated back in Compose.
  switch (o.dataSource) {
    case sourceDatabase:
    case sourceCounter:
    case sourcePrompt:
      sourceList.Select(o.dataSource);
      break;
    case sourceLinkedField:
      sourceList.Select(kRowLinkedField);
      break;
    default:
      // Shown as User Input; the object keeps its source until the user chooses one.
      sourceList.Select(kRowUserInput);
      break;
  }
  fieldName.text = o.fieldName;
  // An ISBN with isbnOption set opens on row 1 whatever prefix is stored, because that test comes
  // before the one for 980. An unknown or empty prefix opens on row 0. As m_shown is composed
  // later, such a default does not count as a change by the user.
  booklandList.Select(o.dataPart1 == "979" || (o.isbnOption && SymbologyCopy(o) == kSymISBN) ? 1
                      : o.dataPart1 == "980"                                                ? 2
                                                                                            : 0);

  rows.Attach(&o, &grid, this);
  grid.SetOwnerPage(&rows);
  grid.SetRowCount(2);
  grid.SetColumnCount(4);
  grid.SetFixedRowCount(1);
  const int widths[] = {1, 130, 236, 20};
  for (int c = 0; c < 4; ++c) grid.SetColumnWidth(c, widths[c]);
  grid.SetRowHeight(0, kGs1RowHeight);
  grid.SetRowHeight(1, kGs1RowHeight);
  grid.SetItemText(0, 1, "Application Identifier");
  grid.SetItemText(0, 2, "UCCEAN 128 Data");
  // Locks the heading cells of columns 0 to 2.
  for (int c = 0; c < 3; ++c) grid.SetItemState(0, c, CBarcodeDataGrid::kReadOnly);

  // Formats the whole text in one plain Arial style. This happens before m_shown is composed, so
  // the restyling is no edit, and the stored rich text is handed back unchanged if the user leaves
  // the strip alone.
  richEdit.buffer.SetSel(0, -1);
  RichCharFormatMasked arial;
  arial.mask = kCfmFace | kCfmSize | kCfmBold | kCfmItalic | kCfmUnderline;
  arial.faceName = "Arial";
  arial.height = 240;
  richEdit.buffer.SetSelectionFormat(arial);
  // Rich text another program stored beside other data shows the data that prints.
  if (IsQr(SymbologyCopy(o)) && RichEditData(richEdit.buffer) != o.data) {
    richEdit.buffer.SetSel(0, -1);
    richEdit.buffer.ReplaceSel(o.data);
  }
  richEdit.buffer.SetSel(-1, -1);
  // The rows chosen from the data become part of m_shown, so a stored length that differs from
  // them survives until the strip is edited.
  SelectLengthsFor(o.data);

  upceFormat.checked = o.upceInput == 1;
  // The check-digit display saves the page before the layout ticks this box; unticked it would lose the mode.
  trioptic.checked = o.trioptic != 0;
  price.SetText("00.00");
  dollars.checked = true;
  pounds.checked = false;
  concat.Select(0);
  fnc1.ShowStored(o.gs1Option != 0);
  std::string shownData;
  // Must follow every control that Compose reads. A control filled after this point would look
  // like a user's change and make SaveToObject overwrite stored values.
  m_shown = Compose(shownData);
  m_initialising = false;
  return true;
}

bool CBarcodeDataPS::OnSetActive() {
  // With -1 as the previous row no panel is hidden, and the "00" replacement in
  // ShowDataSourcePanel is not triggered, so stored data stays in the edits.
  ShowDataSourcePanel(-1);
  if (const SymbologyInfo* info = ProgramSymbologyTable().Find(Symbology()))
    panel[DataControl::symbologyCaption].text = SymbologyCaption(*info, Symbology(), m_object->isbnOption != 0);
  Show(DataControl::symbologyCaption, true);
  panel[DataControl::symbologyCaption].rect = Design(DataControl::symbologyCaption);
  if (Symbology() == kSymISSN) UpdateIssnList();
  SetModified();
  return true;
}

// Cuts the bracketed part off GS1 names: "GS1 X(Y)" becomes "GS1 X". Names beginning with "GS1-1",
// such as GS1-128, and names without a bracket stay whole. ISMN shares the ISBN symbology and is
// told apart by the option alone.
std::string CBarcodeDataPS::SymbologyCaption(const SymbologyInfo& info, int32_t symbology, bool ismn) {
  if (symbology == kSymISBN && ismn) return "ISMN";
  const std::string& name = info.keyName;
  if (name.size() > 3 && name.starts_with("GS1") && !name.starts_with("GS1-1")) {
    const size_t bracket = name.find('(');
    if (bracket != std::string::npos && bracket > 0) return name.substr(0, bracket);
  }
  return name;
}

void CBarcodeDataPS::Hide(std::initializer_list<DataControl> ids) {
  for (DataControl id : ids) panel[id].visible = false;
}

void CBarcodeDataPS::HideChild(int32_t row) {
  switch (row) {
    case kRowUserInput:
      HideUserInputControls();
      break;
    case kRowDatabase:
      Hide({DataControl::databaseChild});
      break;
    case kRowCounter:
      Hide({DataControl::counterChild});
      break;
    case kRowPrompt:
      Hide({DataControl::promptChild});
      break;
    case kRowLinkedField:
      Hide({DataControl::linkedChild});
      break;
    default:
      break;
  }
}

void CBarcodeDataPS::ShowChild(int32_t row) {
  switch (row) {
    case kRowUserInput:
      LayoutDataControls();
      break;
    case kRowDatabase:
      Show(DataControl::databaseChild, true);
      // The FNC1 box lies outside the child dialog, so it is shown separately, and only for
      // GS1-128.
      Show(DataControl::fnc1Check, Symbology() == kSymGS1_128);
      panel[DataControl::fnc1Check].rect = Design(DataControl::fnc1Check);
      break;
    case kRowCounter:
      Show(DataControl::counterChild, true);
      break;
    case kRowPrompt:
      Show(DataControl::promptChild, true);
      break;
    case kRowLinkedField:
      Show(DataControl::linkedChild, true);
      break;
    default:
      break;
  }
}

// Relies on the order of the DataControl values: everything from prefixBox up to, but not
// including, databaseChild belongs to this panel. A new User Input control placed outside that
// range would stay visible under the other sources; fnc1Check is hidden by name.
void CBarcodeDataPS::HideUserInputControls() {
  // Everything of the User Input panel: the strip, its legend, the grid and the option groups.
  for (size_t i = static_cast<size_t>(DataControl::prefixBox); i < static_cast<size_t>(DataControl::databaseChild); ++i)
    panel.controls[i].visible = false;
  Hide({DataControl::fnc1Check});
}

void CBarcodeDataPS::ShowDataSourcePanel(int32_t previousRow) {
  if (!m_object) return;
  const int32_t row = sourceList.selection < 0 ? kRowUserInput : sourceList.selection;
  HideChild(previousRow);
  // Leaving User Input for another source replaces the typed text of these two symbologies with
  // "00". Since the text is part of the strip, the next save counts it as a change.
  if (previousRow == kRowUserInput && row >= kRowDatabase) {
    if (Symbology() == kSymMicroPDF417) multiLineEdit.text = "00";
    if (Symbology() == kSymMicroQR) {
      richEdit.buffer.SetSel(0, -1);
      richEdit.buffer.ReplaceSel("00");
    }
  }
  ShowChild(row);
  const bool named = row != kRowLinkedField;
  Show(DataControl::fieldNameEdit, named);
  Show(DataControl::fieldNameLabel, named);
  // Where the design puts them: no source moves them.
  for (DataControl id : {DataControl::fieldNameEdit, DataControl::fieldNameLabel, DataControl::databaseChild,
                         DataControl::counterChild, DataControl::promptChild, DataControl::linkedChild})
    panel[id].rect = Design(id);
  panel[DataControl::fieldNameLabel].text = "Field Name";
  // Remembers which panel is now visible, as opposed to which row is selected.
  m_shownSourceRow = row;
}

int32_t CBarcodeDataPS::GetSourceKind() { return sourceList.selection; }

// Any other letter, including an empty one, selects row 0, "A". The object keeps what it had until
// the strip changes, because m_shown already contains that "A".
int32_t CBarcodeDataPS::GetStartStopIndex(const std::string& letter) {
  for (int32_t i = 0; i < 4; ++i)
    if (letter == kLetters[static_cast<size_t>(i)]) return i;
  return 0;
}

std::string CBarcodeDataPS::GetStartStopLetter(int32_t index) {
  return index >= 0 && index < 4 ? kLetters[static_cast<size_t>(index)] : std::string();
}

// The buffer marks a paragraph end with a lone carriage return, while the object's data uses CR
// LF, so "a\rb" comes out as "a\r\nb". Without this, the comparison in OnInitDialog would find
// multi-line data different each time and replace the rich text.
std::string CBarcodeDataPS::RichEditData(const RichTextBuffer& buffer) {
  std::string out;
  for (char32_t c : buffer.GetDocument().GetText()) {
    if (c == U'\r')
      out += "\r\n";
    else
      AppendCodePoint(out, c);
  }
  return out;
}

// Free text comes from the rich edit or the multi-line edit, and any other kind of entry from the
// masked single-line edit. The edits hold separate texts, so reading the wrong one would save
// stale data.
std::string CBarcodeDataPS::DataEditText(const SymbologyInfo& info) const {
  if (info.dataEntryKind == kEntryFreeText) return UsesRichEdit() ? RichEditData(richEdit.buffer) : multiLineEdit.text;
  return dataEdit.text;
}

void CBarcodeDataPS::SaveToObject() {
  std::string data;
  SaveToObject(data);
}

// Fills every member that Compose may leave unset, so SaveToObject has a value to give back for
// each.
CBarcodeDataPS::Written CBarcodeDataPS::StoredIn(const CLabelObject& o) {
  Written w;
  w.data = o.data;
  w.dataRtf = o.dataRtf;
  w.prefix = o.dataPart1;
  w.start = o.dataPart2;
  w.stop = o.dataPart3;
  w.upceInput = o.upceInput;
  w.postnetLength = o.postnetLength;
  w.routingLength = o.routingLength;
  w.dataSource = o.dataSource;
  w.trioptic = o.trioptic;
  w.fieldName = o.fieldName;
  return w;
}

// Reads the controls without touching the object. A member left unset means the page has nothing
// to say about that field, and SaveToObject then skips it. The data parameter receives the entered
// text even where w.data stays unset.
CBarcodeDataPS::Written CBarcodeDataPS::Compose(std::string& data) const {
  Written w;
  data.clear();
  const int32_t s = Symbology();
  if (const SymbologyInfo* info = ProgramSymbologyTable().Find(s)) {
    data = DataEditText(*info);
    if (info->dataEntryKind == kEntryFreeText && UsesRichEdit()) w.dataRtf = richEdit.buffer.GetRTF();
    // For these two symbologies w.data stays unset, so SaveToObject never writes the text of this
    // edit to o.data.
    if (s != kSymGS1_128 && s != kSymDataBarExpanded) w.data = data;
    w.prefix = info->prefix;
    w.start = info->startCharacter ? GetStartStopLetter(startList.selection) : std::string();
    w.stop = info->stopCharacter ? GetStartStopLetter(stopList.selection) : std::string();
  }
  const int32_t row = sourceList.selection;
  // No selection (-1) counts as User Input, matching ShowDataSourcePanel.
  w.dataSource = row >= kRowUserInput && row <= kRowPrompt ? row
                 : row == kRowLinkedField                  ? int32_t(sourceLinkedField)
                                                           : int32_t(sourceUserInput);
  // A linked field has no field name of its own.
  w.fieldName = row == kRowLinkedField ? std::string() : Trim(fieldName.text);
  // For an ISBN the list overrides the table's prefix assigned above, so this has to come after
  // the lookup.
  if (s == kSymISBN && booklandList.selection >= 0) {
    static const char* const kBookland[] = {"978", "979", "980"};
    if (booklandList.selection < 3) w.prefix = kBookland[booklandList.selection];
  }
  if (s == kSymUPCE) w.upceInput = upceFormat.checked ? 1 : 0;
  w.trioptic = trioptic.checked ? 1 : 0;
  // Row 2, for example, stores 9. Without a selection the length stays unset and the object keeps
  // its own.
  if (s == kSymPostnet && postnetLength.selection >= 0) w.postnetLength = kPostnetLengths[postnetLength.selection];
  if (s == kSymUSPSOneCode && routingLength.selection >= 0) w.routingLength = kRoutingLengths[routingLength.selection];
  return w;
}

// Runs on each check digit refresh as well as at OK, so it must give the same result however often
// it is called. It therefore compares with the snapshots from opening, not with the previous save.
void CBarcodeDataPS::SaveToObject(std::string& data) {
  data.clear();
  if (!m_object) return;
  CLabelObject& o = *m_object;
  const Written now = Compose(data);
  // A page that never opened writes every control, as it always did. An opened one writes what its controls say
  // where that differs from what they said as it opened, and otherwise gives the object back what it stored.
  const bool opened = m_shown && m_stored;
  auto differs = [&](const auto Written::*member) { return !opened || now.*member != (*m_shown).*member; };
  // Writes the control's value if asked to, and otherwise restores the stored one. Restoring
  // matters after an undone edit: if "123" becomes "124" the refresh saves "124", and typing "123"
  // again makes the strip equal to m_shown, so the object gets its original values back.
  auto put = [&](auto& field, const auto Written::*member, bool write) {
    const auto& value = now.*member;
    if (!value) return;
    if (write)
      field = *value;
    else if (((*m_stored).*member).has_value())
      field = *((*m_stored).*member);
  };
  // The data strip is one entry: once the user changed any of it, all of it is stored as it shows (the prefix,
  // start and stop characters, the lengths the data chose).
  bool strip = false;
  // One difference marks the whole strip. Changing only the start letter, for example, also writes
  // the data, prefix, stop letter and lengths as shown.
  for (const auto member : {&Written::data, &Written::dataRtf, &Written::prefix, &Written::start, &Written::stop})
    strip = strip || differs(member);
  for (const auto member : {&Written::upceInput, &Written::trioptic, &Written::postnetLength, &Written::routingLength})
    strip = strip || differs(member);
  put(o.data, &Written::data, strip);
  put(o.dataRtf, &Written::dataRtf, strip);
  put(o.dataPart1, &Written::prefix, strip);
  put(o.dataPart2, &Written::start, strip);
  put(o.dataPart3, &Written::stop, strip);
  put(o.upceInput, &Written::upceInput, strip);
  put(o.trioptic, &Written::trioptic, strip);
  put(o.postnetLength, &Written::postnetLength, strip);
  put(o.routingLength, &Written::routingLength, strip);
  // Data typed into the panel shown belongs to the source it shows.
  put(o.dataSource, &Written::dataSource, strip || differs(&Written::dataSource));
  // Judged apart from the strip, so renaming the field does not rewrite the data, and editing the
  // data does not rewrite the name.
  put(o.fieldName, &Written::fieldName, differs(&Written::fieldName));
}

void CBarcodeDataPS::OnOK() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  // Has to come first, because the coupon test below compares the newly saved data with the stored
  // data.
  SaveToObject();
  // Data the user changed away from "99" is no in-store coupon.
  const bool dataChanged = !m_stored || o.data != m_stored->data;
  // With the flag set, changing "9912" to "4012" clears it, while "9913" keeps it. Unchanged data
  // keeps the flag whatever it begins with.
  if (dataChanged && Ean99Flag(o) && (o.data.size() < 2 || !o.data.starts_with("99"))) Ean99Flag(o) = 0;
  m_counter.SaveToObject();
  m_prompt.SaveSettings();
  m_database.SaveToObject();
  m_linked.SaveToObject();
  // The FNC1 option is not part of Written; the box tracks its own stored state, set by ShowStored
  // when the page opened.
  StoreIfChanged(fnc1, o.gs1Option, fnc1.checked ? 1 : 0);
  m_okDone = true;
}

// Returns 0 when there is nothing to check: a linked field, no view, or a name that is empty once
// trimmed. Otherwise the view's verdict is passed on.
int32_t CBarcodeDataPS::ValidateFieldName() {
  if (sourceList.selection == kRowLinkedField || !m_view) return 0;
  const std::string name = Trim(fieldName.text);
  if (name.empty()) return 0;
  return m_view->CheckFieldName(m_labelObject, name);
}

void CBarcodeDataPS::OnInsertSpecialCharacter() {
  const SymbologyInfo* info = ProgramSymbologyTable().Find(Symbology());
  if (!info) return;
  DataEdit* target = &dataEdit;
  DataControl focus = DataControl::dataEdit;
  if (info->dataEntryKind == kEntryFreeText) {
    // A null target stands for the rich edit, which is changed through its buffer instead of a
    // DataEdit.
    target = UsesRichEdit() ? nullptr : &multiLineEdit;
    focus = UsesRichEdit() ? DataControl::richEdit : DataControl::multiLineEdit;
  }
  m_focus = focus;
  CInsertSpecialCharDlg dlg;
  dlg.m_symbology = Symbology();
  if (!RunDialog(dlg) || dlg.m_chosenCode < 0) return;
  // The character goes in as a readable token: the name FNC1 becomes "[[FNC1]]".
  const std::string token = "[[" + dlg.m_chosenName + "]]";
  if (!target) {
    richEdit.buffer.ReplaceSel(token);
    return;
  }
  // Both ends get the returned position, so the selection is collapsed and the next insertion does
  // not replace this token.
  target->selStart = target->selEnd = ReplaceCharacters(target->text, target->selStart, target->selEnd, token);
}

// Saves before it displays, since CheckDigitDisplayText reads the object. The working object thus
// follows the controls while the user types, long before OK.
void CBarcodeDataPS::UpdateCheckDigit() {
  if (m_initialising || !m_object) return;
  SaveToObject();
  checkStatic.text = CheckDigitDisplayText(*m_object, Symbology(), upceFormat.checked);
}

// Uses the check digit text already on display, so UpdateCheckDigit must run first, as it does in
// OnChangeData.
void CBarcodeDataPS::UpdateIssnList() {
  if (!m_object) return;
  issnList.rows = {IssnListRow(dataEdit.text, m_object->addOn, checkStatic.text)};
}

// Judges the object together with the entered text, so the page should be saved before this is
// called; otherwise object and text could disagree.
int32_t CBarcodeDataPS::CheckData() {
  if (!m_object) return 0;
  DataCheckInput input;
  input.fromRichEdit = UsesRichEdit();
  input.enteredText = input.fromRichEdit ? RichEditData(richEdit.buffer) : multiLineEdit.text;
  // The rich text is the object's as SaveToObject left it: rewritten only when the user edited it.
  if (input.fromRichEdit) input.richTextRtf = m_object->dataRtf;
  input.printerDpi = m_printerDpi;
  input.labelEdges = m_labelEdges;
  return CheckBarcodeData(*m_object, Symbology(), input);
}

// Returns 1 after reporting the first field that cannot be read, and 0 if none is found. The
// database panel is saved first so that the connection examined is the one now on screen.
int32_t CBarcodeDataPS::CheckDatabaseFields() {
  if (!m_object) return 0;
  m_database.SaveToObject();
  const CConnectionRecord& c = m_object->connection;
  for (const std::string& name : BoundFieldNames(*m_object)) {
    std::string why;
    if (c.connectionString.empty())
      why = "this barcode has no data source. Please use Database Settings to choose the source that holds it.";
    // A source whose fields could not be listed now (not reachable) is left to the print to judge.
    else if (!c.fieldNames.empty() && FindFieldName(c.fieldNames, name) < 0)
      why = "it is not in the data source of this barcode" +
            (c.tableName.empty() ? std::string() : " (table \"" + c.tableName + "\")") + ".";
    if (why.empty()) continue;
    CurrentUserMessages().Show("The field \"" + name + "\" cannot be read: " + why, "Note", MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  return 0;
}

// Derived GS1 boxes are filled before UpdateCheckDigit, so the save and the display see them. An
// identifier that FindAI does not know falls back to record 0, which keeps the table index valid.
void CBarcodeDataPS::OnChangeData() {
  const SymbologyInfo* info = ProgramSymbologyTable().Find(Symbology());
  if (info && info->dataEntryKind == kEntryGS1) {
    const int record = std::max(0, FindAI(aiEdit.text, m_aiCache));
    const AIInfo& ai = AITable()[static_cast<size_t>(record)];
    if (ai.digitKind != 0 && ai.code == "23x") aiDigitEdit.text = LengthIndicatorText(dataEdit.text);
    if (ai.code == "00" || ai.code == "01") aiCheck.text = AICheckDigitText(dataEdit.text);
  }
  UpdateCheckDigit();
  if (Symbology() == kSymISSN) UpdateIssnList();
}

// One "#" stands for each digit, so the mask also limits the length. UPC-E with a two-digit add-on
// gives 6 + 2 = 8 places, and UPC-A with a five-digit one gives 10 + 5 = 15.
void CBarcodeDataPS::SetUpcEditMask() {
  const uint32_t addOn = m_object ? m_object->addOn : 0;
  int digits = upceFormat.checked ? 6 : 10;
  if (addOn == 1) digits += 2;
  if (addOn == 2) digits += 5;
  dataEdit.mask.assign(static_cast<size_t>(digits), '#');
}

// Replaces the data with a sample of the new length, since digits typed for one format do not fit
// the other's mask. The mask is set first for the same reason.
void CBarcodeDataPS::OnUpcaFormat() {
  upceFormat.checked = false;
  SetUpcEditMask();
  dataEdit.text = "4210000526";
  UpdateCheckDigit();
}

void CBarcodeDataPS::OnUpceFormat() {
  upceFormat.checked = true;
  SetUpcEditMask();
  // The short form of the UPC-A sample: the final 1 expands 42-526-1 to 42100 00526, the digits
  // OnUpcaFormat sets.
  dataEdit.text = "425261";
  UpdateCheckDigit();
}

}  // namespace zt
