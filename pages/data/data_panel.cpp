/*
 * Builds the fixed table of rectangles that a page starts from, one entry per DataControl value.
 * Many entries overlap on purpose of use: alternatives for one spot, such as the three data edits
 * or the option groups of different symbologies, have the same origin. The table says nothing
 * about visibility, so whoever shows the controls has to pick which of the overlapping ones
 * appear.
 */
#include "pages/data/data_panel.h"

namespace zt {

DataPanelDesign DefaultDataPanelDesign() {
  using C = DataControl;
  // Value initialization leaves an empty rectangle at the origin for any control that gets no `at`
  // call, so a new enum value needs a line below.
  DataPanelDesign d{};
  // The last two numbers are width and height, not right and bottom. Placing an id twice keeps the
  // later rectangle.
  auto at = [&d](C id, int left, int top, int width, int height) {
    d[static_cast<size_t>(id)] = {left, top, width, height};
  };
  at(C::symbologyCaption, 12, 4, 300, 14);
  // The strip: captions over boxes.
  at(C::prefixCaption, 12, 24, 40, 14);
  at(C::prefixBox, 12, 40, 40, 22);
  at(C::booklandList, 12, 40, 50, 80);
  at(C::startCaption, 60, 24, 36, 14);
  at(C::startList, 60, 40, 36, 80);
  at(C::codeCaption, 110, 24, 60, 14);
  at(C::dataEdit, 110, 40, 180, 22);
  at(C::multiLineEdit, 110, 40, 300, 90);
  at(C::richEdit, 110, 40, 300, 90);
  at(C::markBefore, 100, 40, 8, 22);
  at(C::markAfter, 412, 40, 8, 22);
  at(C::stopCaption, 300, 24, 36, 14);
  at(C::stopList, 300, 40, 36, 80);
  at(C::checkCaption, 350, 24, 40, 14);
  at(C::checkStatic, 350, 40, 40, 22);
  at(C::aiEntry, 110, 40, 300, 22);
  // The legend: one line per box, tag then explanation.
  const C tags[] = {C::prefixTag, C::startTag, C::codeTag, C::stopTag, C::checkTag};
  const C legends[] = {C::prefixLegend, C::startLegend, C::codeLegend, C::stopLegend, C::checkLegend};
  // Tags and legends are paired by index, so both arrays must keep the same order. Lines are 34
  // apart and the fifth starts at 276, ending at 300.
  for (int i = 0; i < 5; ++i) {
    at(tags[i], 12, 140 + 34 * i, 40, 24);
    at(legends[i], 60, 140 + 34 * i, 330, 24);
  }
  at(C::insertSpecialChar, 400, 140, 150, 24);
  at(C::ismnNote, 12, 320, 500, 40);
  at(C::dataGrid, 12, 40, 400, 160);
  const C rowButtons[] = {C::rowAdd,       C::rowRemove, C::rowUp,     C::rowDown,
                          C::rowDuplicate, C::rowEdit,   C::customAdd, C::customEdit};
  // The bound must match the array's length. The eighth button starts at 40 + 26 * 7 = 222.
  for (int i = 0; i < 8; ++i) at(rowButtons[i], 420, 40 + 26 * i, 110, 24);
  at(C::gridHint, 12, 210, 400, 14);
  at(C::upceFormat, 12, 240, 500, 18);
  at(C::upcaFormat, 12, 260, 500, 18);
  at(C::upceEdit, 110, 40, 180, 22);
  at(C::upceCodeCaption, 110, 24, 60, 14);
  at(C::upceCheckCaption, 350, 24, 40, 14);
  at(C::upceSystemBoxes, 12, 40, 40, 22);
  at(C::triopticCheck, 12, 300, 200, 18);
  at(C::triopticNote, 12, 320, 400, 14);
  for (C list : {C::eanPrefixList, C::upcSystemList, C::isbnGroupList, C::issnList}) at(list, 12, 300, 420, 120);
  for (C button : {C::insertPrefix, C::insertNumberSystem, C::insertCountryGroup, C::setNormalIssue})
    at(button, 12, 424, 260, 24);
  at(C::priceGroup, 12, 300, 420, 90);
  at(C::generatePrice, 20, 320, 300, 24);
  at(C::priceEdit, 20, 350, 80, 22);
  at(C::dollars, 110, 350, 100, 18);
  at(C::pounds, 220, 350, 100, 18);
  at(C::bloodBankGroup, 12, 300, 420, 100);
  at(C::concatNone, 20, 320, 300, 18);
  at(C::concatFirst, 20, 340, 300, 18);
  at(C::concatSubsequent, 20, 360, 300, 18);
  at(C::americanBloodNote, 12, 410, 420, 14);
  at(C::oldFormat, 12, 430, 200, 18);
  at(C::isbtNote, 12, 450, 420, 28);
  at(C::postnetGroup, 12, 300, 420, 100);
  at(C::routingGroup, 12, 300, 420, 100);
  const C postnet[] = {C::postnet5, C::postnet6, C::postnet9, C::postnet11};
  const C routing[] = {C::routing0, C::routing5, C::routing9, C::routing11};
  // The four choices start at 320, 340, 360 and 380; the last ends at 398, just inside the group
  // boxes, which end at 400.
  for (int i = 0; i < 4; ++i) {
    at(postnet[i], 20, 320 + 20 * i, 380, 18);
    at(routing[i], 20, 320 + 20 * i, 380, 18);
  }
  at(C::supportedCaption, 12, 490, 130, 14);
  at(C::supportedText, 150, 490, 260, 14);
  at(C::supportedLink, 150, 490, 200, 14);
  at(C::supportedCaption2, 12, 510, 130, 14);
  at(C::supportedLink2, 150, 510, 200, 14);
  // The source panels share one place and end at 400, which leaves room for the FNC1 box at 404.
  for (C child : {C::databaseChild, C::counterChild, C::promptChild, C::linkedChild}) at(child, 140, 40, 420, 360);
  at(C::fnc1Check, 140, 404, 420, 18);
  at(C::fieldNameLabel, 12, 530, 80, 14);
  at(C::fieldNameEdit, 100, 528, 200, 22);
  return d;
}

}  // namespace zt
