/*
 * Places and fills the Data page's entry for a single application identifier. The text of the AI
 * box is turned into a description of boxes, legends and masks, and the layout follows it: boxes
 * run to the right along x while their legend lines run down along y. Both positions are passed by
 * reference, so the check digit part can carry on where the main part stopped. Picking an AI in
 * the browser changes the texts first and then activates the page again.
 */
#include "pages/data/gs1_single_row_layout.h"

#include <string>

#include "pages/data/barcode_data_page.h"

namespace zt {

namespace {

using A = AIEntryControl;
using C = DataControl;

constexpr int kBoxGap = 15;
constexpr int kLineGap = 10;

}  // namespace

// Captions stand at top 24 over boxes at top 40. Layout replaces the left of the boxes and the top
// of the legend lines, which is why the AI line and the second line can share one place here.
AIEntryDesign DefaultAIEntryDesign() {
  AIEntryDesign d{};
  auto at = [&d](A id, int left, int top, int width, int height) {
    d[static_cast<size_t>(id)] = {left, top, width, height};
  };
  at(A::aiCaption, 110, 24, 40, 14);
  at(A::aiEdit, 110, 40, 40, 22);
  at(A::browse, 150, 40, 24, 22);
  at(A::digitCaption, 190, 24, 22, 14);
  at(A::digitEdit, 190, 40, 22, 22);
  at(A::secondCaption, 300, 24, 60, 14);
  at(A::secondEdit, 300, 40, 90, 22);
  at(A::checkCaption, 400, 24, 30, 14);
  at(A::checkStatic, 400, 40, 24, 22);
  at(A::aiTag, 12, 140, 40, 24);
  at(A::aiLegend, 60, 140, 330, 24);
  at(A::secondTag, 12, 140, 40, 24);
  at(A::secondLegend, 60, 140, 330, 24);
  return d;
}

// LayoutAIEntry shows controls of this panel but hides none, so boxes left from a previous AI need
// this call before a new layout.
void CBarcodeDataPS::HideAIEntry() {
  panel[C::aiEntry].visible = false;
  for (PanelControl& control : aiEntryPanel.controls) control.visible = false;
}

void CBarcodeDataPS::LayoutAIEntry(int& x, int& y, const PanelRect& dataTemplate) {
  AIEntryPanel& p = aiEntryPanel;
  const SingleAIEntry entry = DescribeSingleAIEntry(aiEdit.text, m_aiCache);
  auto box = [&](A id, int left) {
    p[id].rect = m_aiDesign[static_cast<size_t>(id)];
    p[id].rect.left = left;
    p[id].visible = true;
    p[id].enabled = true;
  };
  auto width = [&](A id) { return m_aiDesign[static_cast<size_t>(id)].width; };
  auto line = [&](A tag, A legend) {
    box(tag, m_aiDesign[static_cast<size_t>(tag)].left);
    box(legend, m_aiDesign[static_cast<size_t>(legend)].left);
    p[tag].rect.top = y;
    p[legend].rect.top = y;
    y += m_aiDesign[static_cast<size_t>(legend)].height + kLineGap;
  };

  Show(C::aiEntry, true);
  panel[C::aiEntry].rect = Design(C::aiEntry);
  const PanelControl& special = panel[C::insertSpecialChar];
  // Legend lines start level with the special character button: where it stands now if it is
  // visible, otherwise at its design place.
  y = (special.visible ? special.rect : Design(C::insertSpecialChar)).top;

  box(A::aiEdit, x);
  box(A::aiCaption, x);
  p[A::aiCaption].text = "AI";
  line(A::aiTag, A::aiLegend);
  p[A::aiTag].text = "AI";
  p[A::aiLegend].text = entry.aiLegend;
  // The browse button touches the AI box; the gap comes only after it. From x = 110 the default
  // design puts it at 150 and the next box at 150 + 24 + 15 = 189.
  x += width(A::aiEdit);
  box(A::browse, x);
  p[A::browse].text = "...";
  x += width(A::browse) + kBoxGap;

  if (entry.digitShown) {
    box(A::digitEdit, x);
    box(A::digitCaption, x);
    p[A::digitEdit].enabled = entry.digitEnabled;
    p[A::digitCaption].text = entry.digitCaption;
    PlaceLegend(C::startTag, C::startLegend, y);
    panel[C::startTag].text = entry.digitCaption;
    panel[C::startLegend].text = entry.digitLegend;
    x += width(A::digitEdit) + kBoxGap;
    y += Design(C::startLegend).height + kLineGap;
    // A digit the user cannot type, as for "23x", is worked out from the data instead.
    if (!entry.digitEnabled) UpdateLengthIndicator();
  } else {
    Hide({C::startTag, C::startLegend});
  }

  panel[C::dataEdit].rect = {x, dataTemplate.top, dataTemplate.width / 2, dataTemplate.height};
  Show(C::dataEdit, true);
  panel[C::codeCaption].rect = Design(C::codeCaption);
  panel[C::codeCaption].rect.left = x;
  Show(C::codeCaption, true);
  panel[C::codeCaption].text = "Part l";
  PlaceLegend(C::codeTag, C::codeLegend, y);
  panel[C::codeTag].text = "Part l";
  panel[C::codeLegend].text = entry.dataLegend;
  dataEdit.mask = entry.dataMask;
  x += dataTemplate.width / 2 + kBoxGap;
  y += Design(C::codeLegend).height + kLineGap;

  if (entry.secondShown) {
    box(A::secondEdit, x);
    box(A::secondCaption, x);
    p[A::secondCaption].text = "Part ll";
    line(A::secondTag, A::secondLegend);
    p[A::secondTag].text = "Part ll";
    p[A::secondLegend].text = entry.secondLegend;
    secondPartEdit.mask = entry.secondMask;
    x += width(A::secondEdit) + kBoxGap;
  }
}

// Describes the AI again from the same text rather than relying on stored state. Without a check
// digit x and y stay unchanged, so no gap is left.
void CBarcodeDataPS::LayoutAIEntryCheck(int& x, int& y) {
  const SingleAIEntry entry = DescribeSingleAIEntry(aiEdit.text, m_aiCache);
  if (!entry.checkShown) return;
  AIEntryPanel& p = aiEntryPanel;
  for (A id : {A::checkStatic, A::checkCaption}) {
    p[id].rect = m_aiDesign[static_cast<size_t>(id)];
    p[id].rect.left = x;
    p[id].visible = true;
  }
  p[A::checkCaption].text = "DChk";
  PlaceLegend(C::stopTag, C::stopLegend, y);
  panel[C::stopTag].text = "DChk";
  panel[C::stopLegend].text = "Data Check";
  x += m_aiDesign[static_cast<size_t>(A::checkStatic)].width + kBoxGap;
  y += Design(C::stopLegend).height + kLineGap;
}

void CBarcodeDataPS::UpdateLengthIndicator() {
  // While the page is initialising, the digit box keeps the text it has.
  if (m_initialising) return;
  aiDigitEdit.text = LengthIndicatorText(dataEdit.text);
}

void CBarcodeDataPS::UpdateAICheckDigit() {
  if (m_initialising) return;
  aiCheck.text = AICheckDigitText(dataEdit.text);
}

void CBarcodeDataPS::OnBrowseAI() {
  AIEntryTexts texts{aiEdit.text, aiDigitEdit.text, dataEdit.text, secondPartEdit.text, aiCheck.text};
  if (!BrowseAI(texts, m_aiCache)) return;
  aiEdit.text = texts.ai;
  aiDigitEdit.text = texts.digit;
  dataEdit.text = texts.data;
  secondPartEdit.text = texts.second;
  aiCheck.text = texts.check;
  // Comes last, because the new layout is derived from the AI text stored just above.
  OnSetActive();
}

}  // namespace zt
