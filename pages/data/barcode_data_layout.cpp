// The User Input panel of the Data page, laid out for the working symbology.
#include <cstdlib>
#include <optional>

#include "barcode/entry_forms.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/data/barcode_data_page.h"
#include "render/values/barcode_data.h"

namespace zt {
namespace {

using C = DataControl;

constexpr int kBoxGap = 15;
constexpr int kLineGap = 10;
constexpr int kCheckLegendLift = 30;
constexpr int kIntelligentMailWidening = 110;

// A symbology without an entry row counts as one without a grid.
bool IsGs1Rows(int32_t s) {
  const EntryRow* row = EntryRowOf(s);
  return row && row->gs1Rows;
}
bool IsQr(int32_t s) { return s == kSymQRCode || s == kSymMicroQR; }
// Relies on the DataBar constants between these two being contiguous. kSymDataBarExpanded lies
// outside the range, as it is edited in the grid.
bool IsDataBar14(int32_t s) { return s >= kSymDataBar14 && s <= kSymDataBarLimited; }

// Cuts a GS1 explanation before its first bracket and keeps the space in front of it, so "GS1
// DataBar Truncated (...)" becomes "GS1 DataBar Truncated ". Names starting with "GS1-1", such as
// GS1-128, stay whole, and so does a text without a bracket.
std::string ShortenedGs1(const std::string& text) {
  if (text.starts_with("GS1") && !text.starts_with("GS1-1")) {
    const size_t bracket = text.find('(');
    if (bracket != std::string::npos) return text.substr(0, bracket);
  }
  return text;
}

// The mask symbol of the keys, as the data edit's symbols name them.
char MaskSymbol(DataPageKeys keys) {
  // Without a default label the compiler can warn when a new key set is added; until it has a
  // case, it would get the '$' of the ascii keys.
  switch (keys) {
    case DataPageKeys::digits:
      return '#';
    case DataPageKeys::codabar:
      return '[';
    case DataPageKeys::code39:
      return ']';
    case DataPageKeys::code93:
      return '^';
    case DataPageKeys::code128A:
      return '{';
    case DataPageKeys::code128B:
      return '}';
    case DataPageKeys::royalMail:
      return '@';
    case DataPageKeys::ascii:
      break;
  }
  return '$';
}

// The first "View Supported Characters" link's help context, whether or not the link shows.
int32_t LinkContextOf(int32_t s) {
  // Codabar, UPC-E and USPS OneCode have a context here although LayoutGroups shows no link for
  // them; symbologies that are not listed get 0.
  switch (s) {
    case kSymCode128A:
      return 0x20090;
    case kSymCode128B:
      return 0x20091;
    case kSymCode128C:
      return 0x20092;
    case kSymCode93:
      return 0x20094;
    case kSymCode128:
      return 0x20106;
    case kSymDataBar14:
      return 0x20099;
    case kSymDataBarTruncated:
      return 0x20103;
    case kSymDataBarStacked:
      return 0x20101;
    case kSymDataBarStackedOmni:
      return 0x20102;
    case kSymDataBarLimited:
      return 0x20100;
    case kSymDataBarExpanded:
      return 0x20100;
    case kSymHIBC:
      return 0x20097;
    case kSymAusPost:
      return 0x20095;
    case kSymRoyalMail:
      return 0x20098;
    case kSymCodabar:
      return 0x20096;
    case kSymUPCE:
      return 0x20104;
    case kSymUSPSOneCode:
      return 0x20105;
    default:
      return 0;
  }
}

// The data edit as its window first placed it, kept for the whole program so that layouts never compound.
std::optional<PanelRect>& DataEditTemplate() {
  // Empty until the first LayoutDataControls fills it. LayoutGroups changes the width of the
  // panel's own rectangle, so sizes have to be computed from this copy.
  static std::optional<PanelRect> rect;
  return rect;
}

}  // namespace

// Restores both controls to their design rectangles and then changes the top alone, so left, width
// and height don't drift over repeated layouts. The short tag and its longer legend share one
// line.
void CBarcodeDataPS::PlaceLegend(DataControl tag, DataControl legend, int y) {
  panel[tag].rect = Design(tag);
  panel[tag].rect.top = y;
  panel[legend].rect = Design(legend);
  panel[legend].rect.top = y;
  Show(tag, true);
  Show(legend, true);
}

// Lays out in two passes whose order matters: LayoutStrip places the boxes and legends that the
// symbology table asks for, then LayoutGroups hides or overrides some of them where a symbology
// has controls of its own.
void CBarcodeDataPS::LayoutDataControls() {
  if (!m_object) return;
  const int32_t s = Symbology();
  if (!DataEditTemplate()) DataEditTemplate() = Design(C::dataEdit);
  // The passes below write a mask just where the symbology needs one, so the mask of the previous
  // symbology has to go first.
  dataEdit.mask.clear();
  secondPartEdit.mask.clear();
  upceEdit.mask = "######";
  // For a symbology missing from the table the strip is skipped, but LayoutGroups still runs with
  // a null info and treats the entry kind as 0.
  const SymbologyInfo* info = ProgramSymbologyTable().Find(s);
  if (info) LayoutStrip(*info);
  LayoutGroups(info);
}

// Two cursors run through this method: x moves right past each box placed, y moves down past each
// legend line. A part the symbology lacks is hidden and moves neither, so the following parts
// close up.
void CBarcodeDataPS::LayoutStrip(const SymbologyInfo& info) {
  CLabelObject& o = *m_object;
  const int32_t s = Symbology();
  std::string explanation = ShortenedGs1(info.codeExplanation);
  // After a change of symbology the old data may not fit, so the sample data replaces it in the
  // object and in the edits, shown or not. LayoutGroups clears the mark afterwards, which limits
  // this to one layout per change.
  if (SymbologyChangedMark(o)) {
    startList.Select(0);
    stopList.Select(0);
    o.data = info.sampleData;
    dataEdit.text = o.data;
    multiLineEdit.text = o.data;
    // As in a Windows edit control, 0 to -1 selects the whole text, so the next call replaces it
    // instead of inserting.
    richEdit.buffer.SetSel(0, -1);
    richEdit.buffer.ReplaceSel(o.data);
    if (s == kSymUPCE) upceEdit.text = o.data;
  }
  int limit = info.lengthLimit;
  if (info.addOnAllowed && (o.addOn == 1 || o.addOn == 2)) {
    // The add-on's digits, as its own entry row takes them.
    const int growth = LongestEntry(*EntryRowOf(o.addOn == 1 ? kSymUPCExt2 : kSymUPCExt5));
    // A negative limit grows away from zero, because its magnitude is what counts below: 12 with
    // the two-digit add-on gives 14, and -12 would give -14.
    limit += limit < 0 ? -growth : growth;
    explanation += o.addOn == 1 ? "\n+2 Digit Extension" : "\n+5 Digit Extension";
  }

  // Hidden up front for every symbology; the GS1 entry kind brings its controls back through
  // LayoutAIEntry further down.
  HideAIEntry();
  int x = Design(C::prefixBox).left;
  int y = Design(C::prefixTag).top;
  // Changes the left edge alone; top, width and height come from the design.
  auto place = [this](C id, int left) {
    panel[id].rect = Design(id);
    panel[id].rect.left = left;
    Show(id, true);
  };
  auto legendHeight = [this](C legend) { return Design(legend).height; };

  // The button stands among the legends, so it uses up a line of y and leaves x as it is.
  if (info.specialCharacters) {
    panel[C::insertSpecialChar].rect = Design(C::insertSpecialChar);
    panel[C::insertSpecialChar].rect.top = y;
    Show(C::insertSpecialChar, true);
    y += Design(C::insertSpecialChar).height + kLineGap;
  } else {
    Hide({C::insertSpecialChar});
  }

  // Shown again for ISBN alone, so both must be hidden before the prefix is handled, or they would
  // stay after a change from ISBN.
  Hide({C::booklandList, C::ismnNote});
  if (!info.prefix.empty()) {
    C box = C::prefixBox;
    if (s == kSymISBN) {
      box = C::booklandList;
      Hide({C::prefixBox});
      // A nonzero isbnOption means ISMN: the list stays visible but is locked on entry 1, and the
      // note explains the format.
      const bool ismn = o.isbnOption != 0;
      panel[C::booklandList].enabled = !ismn;
      if (ismn) booklandList.Select(1);
      Show(C::ismnNote, ismn);
      panel[C::ismnNote].rect = Design(C::ismnNote);
      panel[C::ismnNote].text =
          "ISMN consists of 13 digits starting with 979-0. The format is 979-0-[8 digits]-[1 check digit]. For "
          "existing 10-digit ISMN, the leading M is replaced by 0.";
    } else {
      panel[C::prefixBox].text = info.prefix;
    }
    place(box, x);
    place(C::prefixCaption, x);
    panel[C::prefixCaption].text = s == kSymUPCE ? "NS" : "Prefix";
    PlaceLegend(C::prefixTag, C::prefixLegend, y);
    // Tag and legend are visible but empty, and their line still counts in y.
    panel[C::prefixTag].text.clear();
    panel[C::prefixLegend].text.clear();
    x += Design(box).width + kBoxGap;
    y += legendHeight(C::prefixLegend) + kLineGap;
  } else {
    Hide({C::prefixBox, C::prefixCaption, C::prefixTag, C::prefixLegend});
  }

  if (info.startCharacter) {
    place(C::startList, x);
    place(C::startCaption, x);
    panel[C::startCaption].text = "Start";
    PlaceLegend(C::startTag, C::startLegend, y);
    panel[C::startTag].text = "Start";
    panel[C::startLegend].text = "Start Character";
    x += Design(C::startList).width + kBoxGap;
    y += legendHeight(C::startLegend) + kLineGap;
  } else {
    Hide({C::startList, C::startCaption, C::startTag, C::startLegend});
  }

  Hide({C::multiLineEdit, C::richEdit});
  if (info.dataEntryKind != 0) {
    panel[C::codeCaption].text = "Code";
    PlaceLegend(C::codeTag, C::codeLegend, y);
    panel[C::codeTag].text = "Code";
    panel[C::codeLegend].text = explanation;
    // The sign of the limit plays no part in the number of characters.
    const int count = std::abs(limit);
    // The entry row decides which keys are allowed, and the mask repeats the symbol of those keys
    // once per character, so its length is also the longest input: EAN-13 gets twelve '#'.
    const DataPageKeys keys = EntryRowOf(s)->dataPageKeys;
    if (!(limit == 0 && keys == DataPageKeys::ascii))
      dataEdit.mask.assign(static_cast<size_t>(count), MaskSymbol(keys));
    if (info.dataEntryKind == kEntryFreeText) {
      // Both free text edits get the limit below, but one of them is placed, and x moves on by the
      // width of that one.
      const C edit = UsesRichEdit() ? C::richEdit : C::multiLineEdit;
      place(edit, x);
      panel[edit].rect.top = DataEditTemplate()->top;
      richEdit.limit = count;
      multiLineEdit.limit = count;
      Hide({C::dataEdit, C::codeCaption});
      x += Design(edit).width + kBoxGap;
    } else if (info.dataEntryKind == kEntryGS1) {
      LayoutAIEntry(x, y, *DataEditTemplate());
    } else {
      place(C::dataEdit, x);
      panel[C::dataEdit].rect.top = DataEditTemplate()->top;
      place(C::codeCaption, x);
      // Counts the template's width, not that of the panel, which an earlier layout may have
      // widened for USPS OneCode.
      x += DataEditTemplate()->width + kBoxGap;
    }
    // The GS1 kind leaves y where it is; its check part is placed by LayoutAIEntryCheck once the
    // stop list has taken its room.
    if (info.dataEntryKind != kEntryGS1) y += legendHeight(C::codeLegend) + kLineGap;
  } else {
    Hide({C::dataEdit, C::codeCaption, C::codeTag, C::codeLegend});
  }

  if (info.stopCharacter) {
    place(C::stopList, x);
    place(C::stopCaption, x);
    panel[C::stopCaption].text = "Stop";
    PlaceLegend(C::stopTag, C::stopLegend, y);
    panel[C::stopTag].text = "Stop";
    panel[C::stopLegend].text = "Stop Character";
    x += Design(C::stopList).width + kBoxGap;
    y += legendHeight(C::stopLegend) + kLineGap;
  } else {
    Hide({C::stopList, C::stopCaption, C::stopTag, C::stopLegend});
  }
  if (info.dataEntryKind == kEntryGS1) LayoutAIEntryCheck(x, y);

  if (info.checkDigitField) {
    place(C::checkStatic, x);
    place(C::checkCaption, x);
    // For these symbologies the check legend moves up 30 pixels from the line it would otherwise
    // take.
    const bool lifted = s == kSymCode128 || s == kSymCode39ASCII || IsDataBar14(s);
    PlaceLegend(C::checkTag, C::checkLegend, lifted ? y - kCheckLegendLift : y);
    panel[C::checkLegend].text = info.checkDigitExplanation;
  } else {
    Hide({C::checkStatic, C::checkCaption, C::checkTag, C::checkLegend});
  }
}

// Maps a data length to the smallest button that holds it: 7 digits select entry 2 of the POSTNET
// lengths 5, 6, 9 and 11, and 21 digits select entry 1 of the routing lengths. Longer data gets
// the last entry. The results index kLengths and kMasks in LayoutGroups, so all three must keep
// the same order.
void CBarcodeDataPS::SelectLengthsFor(const std::string& data) {
  const size_t length = data.size();
  postnetLength.Select(length > 9 ? 3 : length > 6 ? 2 : length == 6 ? 1 : 0);
  routingLength.Select(length > 29 ? 3 : length > 25 ? 2 : length > 20 ? 1 : 0);
}

void CBarcodeDataPS::FillGrid() {
  // Starts again from the header and the first AI block, so a repeated layout doesn't keep rows of
  // an earlier fill.
  grid.SetRowCount(2);
  grid.SetItemText(0, 2, "Data");
  rows.FillGrid();
}

// Second pass, over what LayoutStrip has placed. Several option groups stand where the strip's
// legends would be, so showing a group goes together with hiding those legends; the boxes
// themselves mostly stay.
void CBarcodeDataPS::LayoutGroups(const SymbologyInfo* info) {
  CLabelObject& o = *m_object;
  const int32_t s = Symbology();
  const int style = info ? info->dataEntryKind : 0;
  const C codeAndCheck[] = {C::codeTag, C::codeLegend, C::checkTag, C::checkLegend};
  auto hideCodeAndCheck = [&] {
    for (C id : codeAndCheck) Show(id, false);
  };
  // A control being shown goes back to its design rectangle; one being hidden keeps the rectangle
  // it had.
  auto showAll = [this](std::initializer_list<C> ids, bool shown) {
    for (C id : ids) {
      Show(id, shown);
      if (shown) panel[id].rect = Design(id);
    }
  };

  if (s == kSymUPCE) {
    showAll({C::upceFormat, C::upcaFormat}, true);
    panel[C::upceFormat].text = "UPCE Format - Enter a valid six digit UPCE code";
    panel[C::upcaFormat].text = "UPCA Format - Enter a valid UPCA code for automatic conversion to six digit UPCE";
    Hide({C::prefixTag, C::prefixLegend});
    hideCodeAndCheck();
  } else {
    Hide({C::upceFormat, C::upcaFormat, C::upceEdit, C::upceCodeCaption, C::upceCheckCaption, C::upceSystemBoxes});
  }

  // The strip has used the mark by now. Left set, it would overwrite typed data with the sample on
  // the next layout.
  SymbologyChangedMark(o) = 0;
  UpdateCheckDigit();
  // Grid symbologies get the data edit here too, although it is hidden for them.
  m_focus = style == kEntryFreeText ? (UsesRichEdit() ? C::richEdit : C::multiLineEdit) : C::dataEdit;

  if (IsGs1Rows(s)) {
    // The grid takes the place of the whole strip, so boxes, captions and legends placed a moment
    // ago go away again; the check digit box follows further down.
    Hide({C::dataEdit, C::codeCaption, C::prefixBox, C::prefixCaption, C::startList, C::startCaption, C::stopList,
          C::stopCaption, C::aiEntry, C::prefixTag, C::prefixLegend, C::startTag, C::startLegend, C::codeTag,
          C::codeLegend, C::stopTag, C::stopLegend, C::checkTag, C::checkLegend});
    HideAIEntry();
    showAll({C::dataGrid}, true);
    FillGrid();
  } else {
    Hide({C::dataGrid});
  }

  if (IsQr(s) && UsesRichEdit()) Hide({C::insertSpecialChar});
  if (s == kSymUPCE) SetUpcEditMask();

  if (s == kSymCode39ASCII) {
    showAll({C::markBefore, C::markAfter, C::triopticCheck, C::triopticNote}, true);
    // Trioptic mode changes the mark shown on both sides of the data from an asterisk to a dollar
    // sign.
    const std::string mark = o.trioptic ? "$" : "*";
    panel[C::markBefore].text = mark;
    panel[C::markAfter].text = mark;
    trioptic.checked = o.trioptic != 0;
    panel[C::triopticCheck].text = "Enable Trioptic Mode";
    panel[C::triopticNote].text = "Start/Stop character will be replaced with dollar ($)";
    hideCodeAndCheck();
  } else {
    Hide({C::markBefore, C::markAfter, C::triopticCheck, C::triopticNote});
  }

  const bool ean = s == kSymEAN13 || s == kSymEAN8;
  if (ean) hideCodeAndCheck();
  showAll({C::eanPrefixList, C::insertPrefix}, ean);
  panel[C::insertPrefix].text = "Insert / Replace  Prefix";

  const bool rows = IsGs1Rows(s);
  showAll({C::rowAdd, C::rowRemove, C::rowUp, C::rowDown, C::rowDuplicate, C::rowEdit, C::customAdd, C::customEdit,
           C::gridHint},
          rows);
  if (rows) {
    const bool gs1128 = s == kSymGS1_128;
    panel[C::customAdd].text = gs1128 ? "Add Custom AI" : "Add Other AI";
    panel[C::customEdit].text = gs1128 ? "Edit Custom AI" : "Edit Other AI";
    panel[C::gridHint].text = "Select a row and click 'Edit' to change its data.";
    Hide({C::checkStatic, C::checkCaption, C::checkTag, C::checkLegend});
  }

  const bool price = s == kSymUPCExt5;
  showAll({C::priceGroup, C::generatePrice, C::priceEdit, C::pounds, C::dollars}, price);
  if (price) Hide({C::codeTag, C::codeLegend});

  // ISMN has no country groups to insert, so it hides the ISBN group list below.
  const bool ismn = s == kSymISBN && o.isbnOption != 0;
  if (s == kSymUPCA || s == kSymISBN || s == kSymISSN) hideCodeAndCheck();
  showAll({C::upcSystemList, C::insertNumberSystem}, s == kSymUPCA);
  showAll({C::isbnGroupList, C::insertCountryGroup}, s == kSymISBN && !ismn);
  showAll({C::issnList, C::setNormalIssue}, s == kSymISSN);

  Hide({C::americanBloodNote, C::oldFormat, C::isbtNote});
  const bool codabar = s == kSymCodabar;
  showAll({C::bloodBankGroup, C::concatNone, C::concatFirst, C::concatSubsequent}, codabar);
  // The blood bank group takes the legends' room; the start and stop lists stay in the strip.
  if (codabar) Hide({C::startTag, C::startLegend, C::stopTag, C::stopLegend, C::codeTag, C::codeLegend});

  // The length buttons follow the data; SaveToObject stores the length.
  SelectLengthsFor(o.data);
  const bool postnet = s == kSymPostnet;
  showAll({C::postnetGroup, C::postnet5, C::postnet6, C::postnet9, C::postnet11}, postnet);
  if (postnet) {
    hideCodeAndCheck();
    static constexpr int kLengths[] = {5, 6, 9, 11};
    // Replaces the strip's mask by one of the selected length, so 7 digits of data leave room for
    // 9.
    dataEdit.mask.assign(static_cast<size_t>(kLengths[postnetLength.selection]), '#');
  }

  const bool intelligentMail = s == kSymUSPSOneCode;
  // Set from the template each time, so repeated layouts give the same width instead of adding 110
  // pixels again.
  panel[C::dataEdit].rect.width = DataEditTemplate()->width + (intelligentMail ? kIntelligentMailWidening : 0);
  panel[C::dataEdit].rect.height = DataEditTemplate()->height;
  showAll({C::routingGroup, C::routing0, C::routing5, C::routing9, C::routing11}, intelligentMail);
  if (intelligentMail) {
    hideCodeAndCheck();
    // 20 digits plus the routing lengths 0, 5, 9 and 11, in the order of the buttons.
    static constexpr int kMasks[] = {20, 25, 29, 31};
    dataEdit.mask.assign(static_cast<size_t>(kMasks[routingLength.selection]), '#');
  }

  const bool code93 = s == kSymCode93;
  // Code 93 has two check characters, C and K, which the tag shows one above the other.
  panel[C::checkTag].text = code93 ? "C\nK" : "Chk";
  panel[C::checkCaption].text = code93 ? "C,K Chk" : "Chk";

  // Supported characters.
  m_linkContext = LinkContextOf(s);
  // What it carries in a few words is its entry row's; the others link to the help.
  const EntryRow* row = EntryRowOf(s);
  // Empty for a symbology without an entry row, which hides the text control below.
  const std::string text(row ? row->supportedCharacters : std::string_view());
  bool link = false;
  switch (s) {
    case kSymCode128A:
    case kSymCode128B:
    case kSymCode128C:
    case kSymCode128:
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataBarLimited:
    case kSymHIBC:
    case kSymAusPost:
    case kSymRoyalMail:
    case kSymCode93:
    case kSymCode39:
      link = true;
      break;
    default:
      break;
  }
  if (s == kSymCode39) m_linkContext = 0;
  showAll({C::supportedLink}, link);
  panel[C::supportedLink].text = code93 ? "Partial Alphanumeric" : "View Supported Characters";
  // One caption heads both link and text; Code 39 shows the two together.
  showAll({C::supportedCaption}, link || !text.empty());
  panel[C::supportedCaption].text = "Supported Characters";
  showAll({C::supportedText}, !text.empty());
  panel[C::supportedText].text = text;
  // The extended Code 39 has its own pair of controls, as it gets neither the first link nor a
  // text.
  showAll({C::supportedLink2, C::supportedCaption2}, s == kSymCode39ASCII);
  panel[C::supportedLink2].text = "View Supported Characters";
  panel[C::supportedCaption2].text = "Supported Characters";
}

}  // namespace zt
