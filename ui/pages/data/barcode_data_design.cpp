#include "ui/pages/data/barcode_data_design.h"

#include <wx/window.h>

#include <algorithm>
#include <string>

#include "barcode/symbology_table.h"
#include "ui/core/text.h"

namespace zt {
namespace {

using C = DataControl;

constexpr int kMargin = 10;
constexpr int kBoxGap = 15;   // the layout's gap between boxes
constexpr int kLineGap = 10;  // the layout's gap between legend lines
constexpr int kWidening = 110;
constexpr int kRowGap = 6;

class Measure {
 public:
  Measure(wxWindow* page, const std::array<wxWindow*, kDataControlCount>& widgets) : m_page(page), m_widgets(widgets) {}

  // Width of the widest line of the text, height of all its lines.
  wxSize Text(const std::string& text) const {
    int width = 0, lines = 0;
    size_t from = 0;
    while (true) {
      const size_t end = text.find('\n', from);
      width = std::max(width, m_page->GetTextExtent(ToWx(text.substr(from, end - from))).x);
      ++lines;
      if (end == std::string::npos) break;
      from = end + 1;
    }
    return {width, lines * m_page->GetCharHeight()};
  }
  wxSize Best(C id) const {
    wxWindow* w = m_widgets[static_cast<size_t>(id)];
    return w ? w->GetBestSize() : wxSize(40, m_page->GetCharHeight() + 8);
  }
  // The widget's best width for another label: its padding around the label it has now, plus the new label.
  int WidthFor(C id, const std::string& label) const {
    wxWindow* w = m_widgets[static_cast<size_t>(id)];
    const int padding = w ? Best(id).x - Text(FromWx(w->GetLabel())).x : 24;
    return std::max(padding, 0) + Text(label).x;
  }
  int Char() const { return m_page->GetCharHeight(); }

 private:
  wxWindow* m_page;
  const std::array<wxWindow*, kDataControlCount>& m_widgets;
};

}  // namespace

MeasuredDataDesign MeasureDataDesign(wxWindow* page, const std::array<wxWindow*, kDataControlCount>& widgets,
                                     wxWindow* sourceCaption, wxWindow* sourceList) {
  const Measure m(page, widgets);
  MeasuredDataDesign out;
  DataPanelDesign& d = out.design;
  int right = 0, bottom = 0;
  auto at = [&](C id, int left, int top, int width, int height) {
    d[static_cast<size_t>(id)] = {left, top, width, height};
    right = std::max(right, left + width);
    bottom = std::max(bottom, top + height);
  };
  const int ch = m.Char();
  const int editHeight = std::max(m.Best(C::dataEdit).y, ch + 8);
  const int buttonHeight = std::max(m.Best(C::insertSpecialChar).y, ch + 8);
  const int radioHeight = std::max(m.Best(C::concatNone).y, ch + 2);
  const int checkHeight = std::max(m.Best(C::triopticCheck).y, ch + 2);
  const int choiceHeight = std::max(m.Best(C::startList).y, editHeight);

  at(C::symbologyCaption, kMargin, kMargin, 300, ch);

  // The strip: captions over boxes, the boxes from left to right as the layout moves them.
  const int captionTop = kMargin + ch + kRowGap;
  const int boxTop = captionTop + ch + 2;
  const int markWidth = std::max(m.Text("$").x, m.Text("*").x) + 2;
  const int x0 = kMargin + markWidth + 2;
  const int prefixWidth = std::max({m.Text("Prefix").x, m.Text("977").x, m.Text("NS").x}) + 12;
  const int booklandWidth = std::max(m.Best(C::booklandList).x, prefixWidth);
  const int listWidth = std::max(m.Best(C::startList).x, m.Text("Start").x);
  // The least widths of the edits: they grow to the page's right edge once the rest of the page is placed.
  const int dataWidth = std::max(m.Text(std::string(24, '0')).x + 16, 180);
  const int multiWidth = std::max(m.Text(std::string(34, 'W')).x * 3 / 4, 300);
  const int multiHeight = std::max(4 * ch + 12, editHeight);
  const int checkWidth = std::max({m.Text("C,K Chk").x, m.Text("00").x}) + 16;
  at(C::prefixCaption, x0, captionTop, prefixWidth, ch);
  at(C::prefixBox, x0, boxTop, prefixWidth, editHeight);
  at(C::booklandList, x0, boxTop, booklandWidth, choiceHeight);
  at(C::startCaption, x0, captionTop, listWidth, ch);
  at(C::startList, x0, boxTop, listWidth, choiceHeight);
  at(C::codeCaption, x0, captionTop, dataWidth, ch);
  at(C::dataEdit, x0, boxTop, dataWidth, editHeight);
  at(C::multiLineEdit, x0, boxTop, multiWidth, multiHeight);
  at(C::richEdit, x0, boxTop, multiWidth, multiHeight);
  at(C::aiEntry, x0, boxTop, dataWidth + 2 * kBoxGap + 2 * listWidth, editHeight);
  at(C::upceCodeCaption, x0, captionTop, dataWidth, ch);
  at(C::upceEdit, x0, boxTop, dataWidth, editHeight);
  at(C::upceSystemBoxes, x0, boxTop, prefixWidth, editHeight);
  at(C::stopCaption, x0, captionTop, listWidth, ch);
  at(C::stopList, x0, boxTop, listWidth, choiceHeight);
  at(C::checkCaption, x0, captionTop, checkWidth, ch);
  at(C::checkStatic, x0, boxTop, checkWidth, editHeight);
  at(C::upceCheckCaption, x0, captionTop, checkWidth, ch);
  // The Code 39 Full ASCII marks stand just outside the multi-line edit, inside the gap before the next box.
  at(C::markBefore, kMargin, boxTop, markWidth, editHeight);
  at(C::markAfter, x0 + multiWidth + 2, boxTop, std::min(markWidth, kBoxGap - 4), editHeight);
  // The widest strips: Code 39 Full ASCII, Codabar, the prefixed ones, Intelligent Mail.
  const int stripRight = std::max({x0 + multiWidth + kBoxGap + checkWidth, x0 + 2 * (listWidth + kBoxGap) + dataWidth,
                                   x0 + std::max(prefixWidth, booklandWidth) + 2 * kBoxGap + dataWidth + checkWidth,
                                   x0 + dataWidth + kWidening});
  right = std::max(right, stripRight);
  const int stripBottom = boxTop + std::max({multiHeight, choiceHeight, editHeight});

  // The legend: the Insert Special Character button and the lines of the boxes go downwards in the left
  // column; the check line stands in its own column, as the layout may lift it onto the line above.
  int tagWidth = std::max({m.Text("Start").x, m.Text("Code").x, m.Text("Stop").x, m.Text("Chk").x}) + 8;
  int explanationWidth = m.Text("Start Character").x;
  int checkExplanationWidth = 0;
  for (const SymbologyInfo& info : ProgramSymbologyTable().records) {
    explanationWidth = std::max(explanationWidth, m.Text(info.codeExplanation).x);
    checkExplanationWidth = std::max(checkExplanationWidth, m.Text(info.checkDigitExplanation).x);
  }
  explanationWidth = std::min(explanationWidth + 8, 360);
  checkExplanationWidth = std::min(checkExplanationWidth + 8, 220);
  const int lineHeight = 2 * ch + 2;  // a two-line explanation or the Code 93 "C" "K" tag
  const int legendTop = stripBottom + 12;
  const int explanationLeft = kMargin + tagWidth + 4;
  const int checkTagLeft = explanationLeft + explanationWidth + kBoxGap;
  const C tags[] = {C::prefixTag, C::startTag, C::codeTag, C::stopTag};
  const C legends[] = {C::prefixLegend, C::startLegend, C::codeLegend, C::stopLegend};
  for (int i = 0; i < 4; ++i) {
    at(tags[i], kMargin, legendTop + i * (lineHeight + kLineGap), tagWidth, lineHeight);
    at(legends[i], explanationLeft, legendTop + i * (lineHeight + kLineGap), explanationWidth, lineHeight);
  }
  at(C::checkTag, checkTagLeft, legendTop, tagWidth, lineHeight);
  at(C::checkLegend, checkTagLeft + tagWidth + 4, legendTop, checkExplanationWidth, lineHeight);
  at(C::insertSpecialChar, kMargin, legendTop, m.Best(C::insertSpecialChar).x, buttonHeight);
  // Shown together at most: the button or one line, then two lines; a lifted check line may rise above the top.
  const int legendBottom = legendTop + std::max(buttonHeight, lineHeight) + kLineGap + 2 * (lineHeight + kLineGap);

  // The GS1 rows grid takes the strip's and the legend's place; its row buttons stand in two columns beside it.
  const int rowButtonWidth = std::max({m.WidthFor(C::rowAdd, "Add Custom AI"), m.WidthFor(C::rowAdd, "Edit Custom AI"),
                                       m.WidthFor(C::rowAdd, "Edit Other AI"), m.WidthFor(C::rowAdd, "Duplicate")});
  const C rowButtons[] = {C::rowAdd,       C::rowRemove, C::rowUp,     C::rowDown,
                          C::rowDuplicate, C::rowEdit,   C::customAdd, C::customEdit};
  const int areaWidth = std::max(right, 560) - kMargin;
  const int buttonsLeft = kMargin + areaWidth - 2 * rowButtonWidth - kRowGap;
  for (int i = 0; i < 8; ++i)
    at(rowButtons[i], buttonsLeft + (i % 2) * (rowButtonWidth + kRowGap), captionTop + (i / 2) * (buttonHeight + 4),
       rowButtonWidth, buttonHeight);
  const int gridBottom = std::max(legendBottom - ch - kRowGap, captionTop + 4 * (buttonHeight + 4));
  at(C::dataGrid, kMargin, captionTop, buttonsLeft - kRowGap - kMargin, gridBottom - captionTop);
  at(C::gridHint, kMargin, gridBottom + 4, areaWidth - kMargin, ch);

  // The option area under the legend: one of the lists, groups or notes shows at a time.
  const int groupTop = std::max(legendBottom, gridBottom + ch + 8) + 8;
  const int fullWidth = std::max(right, 560) - kMargin;
  const int listHeight = 6 * ch + 20;
  for (C list : {C::eanPrefixList, C::upcSystemList, C::isbnGroupList, C::issnList})
    at(list, kMargin, groupTop, fullWidth - kMargin, listHeight);
  const struct {
    C id;
    const char* label;
  } listButtons[] = {{C::insertPrefix, "Insert / Replace  Prefix"},
                     {C::insertNumberSystem, "Insert / Replace Number System Digit"},
                     {C::insertCountryGroup, "Insert / Replace Country Group Code"},
                     {C::setNormalIssue, "Set Normal Issue [Issue Code = 00]"}};
  for (const auto& b : listButtons)
    at(b.id, kMargin, groupTop + listHeight + 4, m.WidthFor(b.id, b.label), buttonHeight);
  at(C::ismnNote, kMargin, groupTop, fullWidth - kMargin, 3 * ch + 4);
  at(C::upceFormat, kMargin, groupTop, m.WidthFor(C::upceFormat, "UPCE Format - Enter a valid six digit UPCE code"),
     radioHeight);
  at(C::upcaFormat, kMargin, groupTop + radioHeight + 4,
     m.WidthFor(C::upcaFormat, "UPCA Format - Enter a valid UPCA code for automatic conversion to six digit UPCE"),
     radioHeight);
  at(C::triopticCheck, kMargin, groupTop, m.WidthFor(C::triopticCheck, "Enable Trioptic Mode"), checkHeight);
  at(C::triopticNote, kMargin, groupTop + checkHeight + 4,
     m.Text("Start/Stop character will be replaced with dollar ($)").x + 8, ch);

  // Groups: a frame with its members inside, below the frame's caption.
  const int inset = 10, captionSpace = ch + 8;
  auto radios = [&](C group, std::initializer_list<C> ids, std::initializer_list<const char*> labels) {
    int y = groupTop + captionSpace, width = 0;
    auto label = labels.begin();
    for (C id : ids) {
      const int w = m.WidthFor(id, *label++);
      at(id, kMargin + inset, y, w, radioHeight);
      width = std::max(width, w);
      y += radioHeight + 4;
    }
    at(group, kMargin, groupTop, std::max(fullWidth - kMargin, width + 2 * inset), y - groupTop + 6);
  };
  radios(C::bloodBankGroup, {C::concatNone, C::concatFirst, C::concatSubsequent},
         {"None", "Concatenated First Barcode", "Concatenated Subsequent Barcode"});
  radios(C::postnetGroup, {C::postnet5, C::postnet6, C::postnet9, C::postnet11},
         {"5 Digits - Zip Code", "6 Digits - - Last 2 digits of ZIP and Mail Stop", "9 Digits - Zip and Mail Stop",
          "11 Digits - Zip, Mail Stop and Delivery Point"});
  radios(C::routingGroup, {C::routing0, C::routing5, C::routing9, C::routing11},
         {"0 Digits", "5 Digits", "9 Digits", "11 Digits"});
  {
    const int top = groupTop + captionSpace;
    const int generateWidth = m.WidthFor(C::generatePrice, "Generate code data based on suggested price");
    at(C::generatePrice, kMargin + inset, top, generateWidth, buttonHeight);
    const int row = top + buttonHeight + kRowGap;
    const int priceWidth = std::max(m.Best(C::priceEdit).x, m.Text("00.00").x + 16);
    at(C::priceEdit, kMargin + inset, row, priceWidth, editHeight);
    const int dollarsLeft = kMargin + inset + priceWidth + kBoxGap;
    const int dollarsWidth = m.WidthFor(C::dollars, "Dollars ($)");
    at(C::dollars, dollarsLeft, row, dollarsWidth, radioHeight);
    at(C::pounds, dollarsLeft + dollarsWidth + kBoxGap, row, m.WidthFor(C::pounds, "Pounds (\xC2\xA3)"), radioHeight);
    at(C::priceGroup, kMargin, groupTop, std::max(fullWidth - kMargin, generateWidth + 2 * inset),
       row + editHeight + 6 - groupTop);
  }
  int areaBottom = 0;
  for (C id : {C::eanPrefixList, C::insertPrefix, C::bloodBankGroup, C::postnetGroup, C::priceGroup, C::upcaFormat,
               C::triopticNote, C::ismnNote}) {
    const PanelRect& r = d[static_cast<size_t>(id)];
    areaBottom = std::max(areaBottom, r.top + r.height);
  }
  // Never shown, but placed where they cannot meet anything.
  at(C::americanBloodNote, kMargin, areaBottom + 4, fullWidth - kMargin, ch);
  at(C::oldFormat, kMargin, areaBottom + 4, m.WidthFor(C::oldFormat, "Use this old format"), checkHeight);
  at(C::isbtNote, kMargin, areaBottom + 4, fullWidth - kMargin, 2 * ch);
  areaBottom += 4 + 2 * ch;

  // Supported characters: caption and text or link; the second link on its own row.
  const int supportedTop = areaBottom + 8;
  const int supportedCaptionWidth = m.Text("Supported Characters").x + 8;
  const int supportedLeft = kMargin + supportedCaptionWidth + 8;
  const int supportedWidth = std::max({m.Text("Even number of numeric digits").x, m.Text("Partial Alphanumeric").x,
                                       m.Text("View Supported Characters").x}) +
                             12;
  at(C::supportedCaption, kMargin, supportedTop, supportedCaptionWidth, ch + 2);
  at(C::supportedText, supportedLeft, supportedTop, supportedWidth, ch + 2);
  at(C::supportedLink, supportedLeft + supportedWidth + 8, supportedTop, supportedWidth, ch + 2);
  at(C::supportedCaption2, kMargin, supportedTop + ch + 8, supportedCaptionWidth, ch + 2);
  at(C::supportedLink2, supportedLeft, supportedTop + ch + 8, supportedWidth, ch + 2);

  // Other sources: their panels over the User Input area, the FNC1 box under them.
  const int fieldTop = supportedTop + 2 * (ch + 8) + 4;
  const int fnc1Top = fieldTop - checkHeight - 6;
  for (C child : {C::databaseChild, C::counterChild, C::promptChild, C::linkedChild})
    at(child, kMargin, captionTop, fullWidth - kMargin, fnc1Top - 4 - captionTop);
  at(C::fnc1Check, kMargin, fnc1Top,
     m.WidthFor(C::fnc1Check, "Insert FNC1 between multiple AIs as a separator automatically."), checkHeight);

  // The field name and the data source on the last row.
  const int fieldLabelWidth = m.Text("Field Name").x + 8;
  const int labelTop = fieldTop + (editHeight - ch) / 2;
  at(C::fieldNameLabel, kMargin, labelTop, fieldLabelWidth, ch + 2);
  at(C::fieldNameEdit, kMargin + fieldLabelWidth + 4, fieldTop, 180, editHeight);
  const int sourceCaptionLeft = kMargin + fieldLabelWidth + 4 + 180 + 2 * kBoxGap;
  const int sourceCaptionWidth = sourceCaption ? sourceCaption->GetBestSize().x : m.Text("Data Source:").x;
  out.sourceCaption = wxRect(sourceCaptionLeft, labelTop, sourceCaptionWidth, ch + 2);
  const int sourceWidth = std::max(sourceList ? sourceList->GetBestSize().x : 0, m.Text("Linked Field").x + 48);
  const int sourceHeight = sourceList ? std::max(sourceList->GetBestSize().y, editHeight) : editHeight;
  out.sourceList = wxRect(sourceCaptionLeft + sourceCaptionWidth + 6, fieldTop, sourceWidth, sourceHeight);
  right = std::max(right, out.sourceList.GetRight() + 1);
  bottom = std::max(bottom, fieldTop + sourceHeight);

  // The edits take the strip up to the page's right edge, beside the widest set of boxes that stands with them,
  // so that the page holds no empty band beside a narrow edit; the strips never made the page wider than this.
  const int pageRight = std::max(right, 560);
  const int besideData = std::max({2 * (listWidth + kBoxGap),
                                   std::max(prefixWidth, booklandWidth) + 2 * kBoxGap + checkWidth, kWidening});
  const int grownData = std::max(dataWidth, pageRight - x0 - besideData);
  const int grownMulti = std::max(multiWidth, pageRight - x0 - kBoxGap - checkWidth);
  for (C id : {C::codeCaption, C::dataEdit, C::upceCodeCaption, C::upceEdit})
    d[static_cast<size_t>(id)].width = grownData;
  for (C id : {C::multiLineEdit, C::richEdit}) d[static_cast<size_t>(id)].width = grownMulti;
  d[static_cast<size_t>(C::markAfter)].left = x0 + grownMulti + 2;
  out.pageSize = wxSize(right + kMargin, bottom + kMargin);
  return out;
}

}  // namespace zt
