/*
 * Checks the label object's record by loading fixtures of several versions, by saving and
 * reloading objects built in memory, and by patching the bytes of good records. Most comparisons
 * are between whole byte strings, since saving an object exposes every stored field at once. The
 * patching tests rely on fixed offsets at the front of the record and on a computed one for the
 * child count, so a change to the layout ahead of them affects these helpers too. Damaged counts
 * and excessive trees must end in CArchiveException, while a picture that cannot be decoded only
 * leaves the object without an image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "model/label_object.h"
#include "model/png_stream.h"
#include "model/record_testing.h"

namespace zt {
namespace {

using testing::LoadObject;
using testing::ReadFixture;
using testing::StoreObject;

// Gives the number in the byte order of the host, which has to be the archive's order for the
// patched counts below to be read as intended.
std::vector<uint8_t> Int32(int32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

// Pins the complete output of an untouched object. A changed default, field type, field order or
// kRecordVersion shows here, and an intended format change needs a new fixture.
TEST(LabelObjectRecord, DefaultObjectWritesThePinnedLayout) {
  CLabelObject o;
  const auto fixture = ReadFixture("object_default_5_9.bin");
  // Stops the test when the fixture yields no bytes, so a missing fixture is reported as such and
  // not as a difference in layout.
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(StoreObject(o), fixture);
}

TEST(LabelObjectRecord, EveryFieldReadsFromItsOwnPlace) {
  // Each field of this record holds a value of its own, so a field read in its neighbour's place shows.
  const auto bytes = ReadFixture("object_distinct_5_9.bin");
  // The numbers follow the order of the record, starting at 101. Place n holds n in an integer, n
  // + 0.5 in a double, "v" and n in a string, and n as height with "F" and n as face name in a
  // font. A wrong value therefore tells which place it was read from.
  auto object = LoadObject(bytes);
  const CLabelObject& o = *object;
  EXPECT_EQ(o.left, 101) << "left";
  EXPECT_EQ(o.top, 102) << "top";
  EXPECT_EQ(o.width, 103) << "width";
  EXPECT_EQ(o.height, 104) << "height";
  EXPECT_EQ(o.kind, 105) << "kind";
  EXPECT_EQ(o.auxValue1, 106) << "auxValue1";
  EXPECT_EQ(o.auxValue2, 107) << "auxValue2";
  // Number 108 belongs to the image, which is not compared here. The other gaps are also places of
  // items that are not single values: 233 and 234 the connection and the children, 236 the raw
  // bytes, 265 the rows, 318 the second image, 337 the row flags.
  EXPECT_EQ(o.keepAspect, 109) << "keepAspect";
  EXPECT_EQ(o.text, "v110") << "text";
  EXPECT_EQ(o.textTemplate, "v111") << "textTemplate";
  EXPECT_EQ(o.textFormatName, "v112") << "textFormatName";
  EXPECT_EQ(o.legacyFont.height, 113) << "legacyFont";
  EXPECT_EQ(o.legacyFont.GetFaceName(), "F113") << "legacyFont";
  EXPECT_EQ(o.lineWidth, 114.5) << "lineWidth";
  // A color repeats its number in shifted form, n | n << 8: place 115 is 0x73 and gives 0x7373,
  // place 321 is 0x141 and gives 0x14141.
  EXPECT_EQ(o.lineColor, Color::FromColorRef(0x7373)) << "lineColor";
  EXPECT_EQ(o.fillColor, Color::FromColorRef(0x7474)) << "fillColor";
  EXPECT_EQ(o.backColor, Color::FromColorRef(0x7575)) << "backColor";
  EXPECT_EQ(o.cornerWidth, 118.5) << "cornerWidth";
  EXPECT_EQ(o.cornerHeight, 119.5) << "cornerHeight";
  EXPECT_EQ(o.fillStyle, 120) << "fillStyle";
  EXPECT_EQ(o.borderOn, 121) << "borderOn";
  EXPECT_EQ(o.transparent, 122) << "transparent";
  EXPECT_EQ(o.textFont.height, 123) << "textFont";
  EXPECT_EQ(o.textFont.GetFaceName(), "F123") << "textFont";
  EXPECT_EQ(o.plainText, "v124") << "plainText";
  EXPECT_EQ(o.textColor, Color::FromColorRef(0x7d7d)) << "textColor";
  EXPECT_EQ(o.lineStyle, 126) << "lineStyle";
  EXPECT_EQ(o.fillPattern, 127) << "fillPattern";
  EXPECT_EQ(o.lineThicknessIndex, 128) << "lineThicknessIndex";
  EXPECT_EQ(o.lineCapStart, 129) << "lineCapStart";
  EXPECT_EQ(o.ellipsePart, 130) << "ellipsePart";
  EXPECT_EQ(o.startAngle, 131) << "startAngle";
  EXPECT_EQ(o.endAngle, 132) << "endAngle";
  EXPECT_EQ(o.insideRadius, 133) << "insideRadius";
  EXPECT_EQ(o.layoutFlag1, 134) << "layoutFlag1";
  EXPECT_EQ(o.layoutFlag2, 135) << "layoutFlag2";
  EXPECT_EQ(o.layoutFlag3, 136) << "layoutFlag3";
  EXPECT_EQ(o.wordWrap, 137) << "wordWrap";
  EXPECT_EQ(o.textFitMode, 138) << "textFitMode";
  EXPECT_EQ(o.layoutValue1, 139) << "layoutValue1";
  EXPECT_EQ(o.layoutValue2, 140) << "layoutValue2";
  EXPECT_EQ(o.rtfSizing, "v141") << "rtfSizing";
  EXPECT_EQ(o.unrotatedWidth, 142) << "unrotatedWidth";
  EXPECT_EQ(o.unrotatedHeight, 143) << "unrotatedHeight";
  EXPECT_EQ(o.rotationLayoutValue, 144) << "rotationLayoutValue";
  EXPECT_EQ(o.referenceHeight, 145) << "referenceHeight";
  EXPECT_EQ(o.moduleWidthShown, 146.5) << "moduleWidthShown";
  EXPECT_EQ(o.gradientDirection, 147) << "gradientDirection";
  EXPECT_EQ(o.gradientStart, Color::FromColorRef(0x9494)) << "gradientStart";
  EXPECT_EQ(o.gradientEnd, Color::FromColorRef(0x9595)) << "gradientEnd";
  EXPECT_EQ(o.rotation, 150) << "rotation";
  EXPECT_EQ(o.rotationChoice, 151) << "rotationChoice";
  EXPECT_EQ(o.hrStyle, 152u) << "hrStyle";
  EXPECT_EQ(o.autoSize, 153u) << "autoSize";
  EXPECT_EQ(o.hrOption, 154u) << "hrOption";
  EXPECT_EQ(o.hrShowText, 155u) << "hrShowText";
  EXPECT_EQ(o.hrShowCheckDigit, 156u) << "hrShowCheckDigit";
  EXPECT_EQ(o.hrShowStartStop, 157u) << "hrShowStartStop";
  EXPECT_EQ(o.hrPlacement, 158u) << "hrPlacement";
  EXPECT_EQ(o.hrAlignment, 159u) << "hrAlignment";
  EXPECT_EQ(o.hrFont.height, 160) << "hrFont";
  EXPECT_EQ(o.hrFont.GetFaceName(), "F160") << "hrFont";
  EXPECT_EQ(o.checkDigit, 161u) << "checkDigit";
  EXPECT_EQ(o.addOn, 162u) << "addOn";
  EXPECT_EQ(o.symbology, 163u) << "symbology";
  EXPECT_EQ(o.data, "v164") << "data";
  EXPECT_EQ(o.ratio, 165.5) << "ratio";
  EXPECT_EQ(o.dataPart1, "v166") << "dataPart1";
  EXPECT_EQ(o.dataPart2, "v167") << "dataPart2";
  EXPECT_EQ(o.dataPart3, "v168") << "dataPart3";
  EXPECT_EQ(o.moduleWidth, 169.5) << "moduleWidth";
  EXPECT_EQ(o.aiCode, "v170") << "aiCode";
  EXPECT_EQ(o.aiSuffix, "v171") << "aiSuffix";
  EXPECT_EQ(o.aiData1, "v172") << "aiData1";
  EXPECT_EQ(o.aiData2, "v173") << "aiData2";
  EXPECT_EQ(o.eccLevel, 174) << "eccLevel";
  EXPECT_EQ(o.truncated, 175) << "truncated";
  EXPECT_EQ(o.dataColumns, 176) << "dataColumns";
  EXPECT_EQ(o.rowHeight, 177) << "rowHeight";
  EXPECT_EQ(o.dataMatrixShape, 178) << "dataMatrixShape";
  EXPECT_EQ(o.dataMatrixFunction, 179) << "dataMatrixFunction";
  EXPECT_EQ(o.dataSource, 180) << "dataSource";
  // The 64-bit counters hold n * (2^33 + 1), here 181 * 8589934593. The upper half is 362 and the
  // lower 181, so a value cut to 32 bits or with its halves swapped does not pass.
  EXPECT_EQ(o.counterStart, 1554778161333LL) << "counterStart";
  EXPECT_EQ(o.counterLimit, 1563368095926LL) << "counterLimit";
  EXPECT_EQ(o.counterStep, 183) << "counterStep";
  EXPECT_EQ(o.countDown, 184) << "countDown";
  EXPECT_EQ(o.counterRepeat, 185) << "counterRepeat";
  EXPECT_EQ(o.counterWidth, 186) << "counterWidth";
  EXPECT_EQ(o.counterBase, 187) << "counterBase";
  EXPECT_EQ(o.continueNumbering, 188) << "continueNumbering";
  EXPECT_EQ(o.counterOption, 189) << "counterOption";
  EXPECT_EQ(o.padMode, 190) << "padMode";
  EXPECT_EQ(o.rollover, 191) << "rollover";
  EXPECT_EQ(o.counterOption2, 192) << "counterOption2";
  EXPECT_EQ(o.rolloverMinimum, 1657857376449LL) << "rolloverMinimum";
  EXPECT_EQ(o.rolloverMaximum, 1666447311042LL) << "rolloverMaximum";
  EXPECT_EQ(o.prefix, "v195") << "prefix";
  EXPECT_EQ(o.suffix, "v196") << "suffix";
  EXPECT_EQ(o.counterStartText, "v197") << "counterStartText";
  EXPECT_EQ(o.rolloverMaximumText, "v198") << "rolloverMaximumText";
  EXPECT_EQ(o.rolloverMinimumText, "v199") << "rolloverMinimumText";
  EXPECT_EQ(o.dateFormat, "v200") << "dateFormat";
  EXPECT_EQ(o.dateOption1, 201) << "dateOption1";
  EXPECT_EQ(o.dateOption2, 202) << "dateOption2";
  EXPECT_EQ(o.dateOption3, 203) << "dateOption3";
  EXPECT_EQ(o.dateOption4, 204) << "dateOption4";
  EXPECT_EQ(o.timeFormat, "v205") << "timeFormat";
  EXPECT_EQ(o.timeOption1, 206) << "timeOption1";
  EXPECT_EQ(o.timeOption2, 207) << "timeOption2";
  EXPECT_EQ(o.timeOption3, 208) << "timeOption3";
  EXPECT_EQ(o.timeOption4, 209) << "timeOption4";
  EXPECT_EQ(o.timeOption5, 210) << "timeOption5";
  EXPECT_EQ(o.childOffsetX, 211) << "childOffsetX";
  EXPECT_EQ(o.childOffsetY, 212) << "childOffsetY";
  EXPECT_EQ(o.textLayoutOption1, 213.5) << "textLayoutOption1";
  EXPECT_EQ(o.textLayoutOption2, 214) << "textLayoutOption2";
  EXPECT_EQ(o.textLayoutOption3, 215) << "textLayoutOption3";
  EXPECT_EQ(o.textLayoutOption4, 216) << "textLayoutOption4";
  EXPECT_EQ(o.textLayoutOption5, 217.5) << "textLayoutOption5";
  EXPECT_EQ(o.textLayoutOption6, 218) << "textLayoutOption6";
  EXPECT_EQ(o.textLayoutOption7, 219.5) << "textLayoutOption7";
  EXPECT_EQ(o.relativeLeft, 220.5) << "relativeLeft";
  EXPECT_EQ(o.relativeTop, 221.5) << "relativeTop";
  EXPECT_EQ(o.relativeWidth, 222.5) << "relativeWidth";
  EXPECT_EQ(o.relativeHeight, 223.5) << "relativeHeight";
  EXPECT_EQ(o.enteredLeft, 224.5) << "enteredLeft";
  EXPECT_EQ(o.enteredTop, 225.5) << "enteredTop";
  EXPECT_EQ(o.enteredWidth, 226.5) << "enteredWidth";
  EXPECT_EQ(o.enteredHeight, 227.5) << "enteredHeight";
  EXPECT_EQ(o.enteredUnit, 228) << "enteredUnit";
  EXPECT_EQ(o.geometryFlag1, 229) << "geometryFlag1";
  EXPECT_EQ(o.geometryFlag2, 230) << "geometryFlag2";
  EXPECT_EQ(o.promptName, "v231") << "promptName";
  EXPECT_EQ(o.promptOption, 232) << "promptOption";
  EXPECT_EQ(o.textFontOption, 235) << "textFontOption";
  EXPECT_EQ(o.fitVariableData, 237) << "fitVariableData";
  EXPECT_EQ(o.unicodeValues, 238) << "unicodeValues";
  EXPECT_EQ(o.wideText, "v239") << "wideText";
  EXPECT_EQ(o.textKindOption, 240) << "textKindOption";
  EXPECT_EQ(o.bearerBarType, 241) << "bearerBarType";
  EXPECT_EQ(o.bearerBarThickness, 242) << "bearerBarThickness";
  EXPECT_EQ(o.quietZone, 243) << "quietZone";
  EXPECT_EQ(o.fieldName, "v244") << "fieldName";
  EXPECT_EQ(o.fieldText, "v245") << "fieldText";
  // Lists carry two entries, "l" and "m" with the same number, so both their length and their
  // order are checked.
  EXPECT_EQ(o.fieldList, (std::vector<std::string>{"l246", "m246"})) << "fieldList";
  EXPECT_EQ(o.separator, "v247") << "separator";
  EXPECT_EQ(o.linkPrefix, "v248") << "linkPrefix";
  EXPECT_EQ(o.linkSuffix, "v249") << "linkSuffix";
  EXPECT_EQ(o.rfidOption1, 250) << "rfidOption1";
  EXPECT_EQ(o.rfidOption2, 251) << "rfidOption2";
  EXPECT_EQ(o.rfidOption3, 252) << "rfidOption3";
  EXPECT_EQ(o.usePrinterFont, 253) << "usePrinterFont";
  EXPECT_EQ(o.printerFont.height, 254) << "printerFont";
  EXPECT_EQ(o.printerFont.GetFaceName(), "F254") << "printerFont";
  EXPECT_EQ(o.databaseOption, 255) << "databaseOption";
  EXPECT_EQ(o.nativeOption, 256) << "nativeOption";
  EXPECT_EQ(o.densityIndex, 257) << "densityIndex";
  EXPECT_EQ(o.hrFormatText, "v258") << "hrFormatText";
  EXPECT_EQ(o.hrOffsetX, 259.5) << "hrOffsetX";
  EXPECT_EQ(o.hrOffsetY, 260.5) << "hrOffsetY";
  EXPECT_EQ(o.phantom, 261) << "phantom";
  EXPECT_EQ(o.passThroughValue1, 262) << "passThroughValue1";
  EXPECT_EQ(o.passThroughValue2, 263) << "passThroughValue2";
  EXPECT_EQ(o.passThroughValue3, 264) << "passThroughValue3";
  EXPECT_EQ(o.qrMask, 266) << "qrMask";
  EXPECT_EQ(o.qrVersion, 267) << "qrVersion";
  // This field is a single char stored in one byte, and its place number, 268, would not fit. It
  // holds a letter instead.
  EXPECT_EQ(o.qrErrorLevel, 'H') << "qrErrorLevel";
  EXPECT_EQ(o.qrStartMode, 269) << "qrStartMode";
  // The second entry is the negative of the first, which also covers the sign of list items.
  EXPECT_EQ(o.functionCodes, (std::vector<int32_t>{270, -270})) << "functionCodes";
  EXPECT_EQ(o.functionArgs, (std::vector<int32_t>{271, -271})) << "functionArgs";
  EXPECT_EQ(o.functionTexts, (std::vector<std::string>{"l272", "m272"})) << "functionTexts";
  EXPECT_EQ(o.startFromPrompt, 273) << "startFromPrompt";
  EXPECT_EQ(o.startPromptName, "v274") << "startPromptName";
  EXPECT_EQ(o.dataRtf, "v275") << "dataRtf";
  EXPECT_EQ(o.textFunctionCodes, (std::vector<int32_t>{276, -276})) << "textFunctionCodes";
  EXPECT_EQ(o.textFunctionTexts, (std::vector<std::string>{"l277", "m277"})) << "textFunctionTexts";
  EXPECT_EQ(o.whiteOnBlack, 278) << "whiteOnBlack";
  EXPECT_EQ(o.hibcCheck, 279) << "hibcCheck";
  EXPECT_EQ(o.isbn13, 280) << "isbn13";
  EXPECT_EQ(o.hrFormatOn, 281) << "hrFormatOn";
  EXPECT_EQ(o.hrFormat, "v282") << "hrFormat";
  EXPECT_EQ(o.circular, 283) << "circular";
  EXPECT_EQ(o.aperture, 284.5) << "aperture";
  EXPECT_EQ(o.imageOption1, 285) << "imageOption1";
  EXPECT_EQ(o.dbOption1, 286) << "dbOption1";
  EXPECT_EQ(o.dbOption2, 287) << "dbOption2";
  EXPECT_EQ(o.dbOption3, 288) << "dbOption3";
  EXPECT_EQ(o.dbText1, "v289") << "dbText1";
  EXPECT_EQ(o.dbText2, "v290") << "dbText2";
  EXPECT_EQ(o.dbOption4, 291) << "dbOption4";
  EXPECT_EQ(o.pickOption1, 292) << "pickOption1";
  EXPECT_EQ(o.pickOption2, 293) << "pickOption2";
  EXPECT_EQ(o.pickOption3, 294) << "pickOption3";
  EXPECT_EQ(o.pickText1, "v295") << "pickText1";
  EXPECT_EQ(o.pickText2, "v296") << "pickText2";
  EXPECT_EQ(o.upceInput, 297) << "upceInput";
  EXPECT_EQ(o.circularText, 298) << "circularText";
  // Compared as a plain unsigned number: unlike the other colors, this one goes through Values and
  // not through Colors.
  EXPECT_EQ(o.borderColor2, 299u) << "borderColor2";
  EXPECT_EQ(o.textBorderOption1, 300) << "textBorderOption1";
  EXPECT_EQ(o.textBorderOption2, 301) << "textBorderOption2";
  EXPECT_EQ(o.textBorderOption3, 302) << "textBorderOption3";
  EXPECT_EQ(o.textBorderValue, 303.5) << "textBorderValue";
  EXPECT_EQ(o.textBorderWidth, 304) << "textBorderWidth";
  EXPECT_EQ(o.trioptic, 305) << "trioptic";
  EXPECT_EQ(o.counterOption3, 306) << "counterOption3";
  EXPECT_EQ(o.padText, "v307") << "padText";
  EXPECT_EQ(o.counterOption4, 308) << "counterOption4";
  EXPECT_EQ(o.gradientRatio, 309.5) << "gradientRatio";
  EXPECT_EQ(o.imageText1, "v310") << "imageText1";
  EXPECT_EQ(o.imageText2, "v311") << "imageText2";
  EXPECT_EQ(o.imageText3, "v312") << "imageText3";
  EXPECT_EQ(o.imageText4, "v313") << "imageText4";
  EXPECT_EQ(o.imageFilter, 314) << "imageFilter";
  EXPECT_EQ(o.imagePath, "v315") << "imagePath";
  EXPECT_EQ(o.imageFilterValue, 316) << "imageFilterValue";
  EXPECT_EQ(o.imageThreshold, 317) << "imageThreshold";
  EXPECT_EQ(o.fimType, 319) << "fimType";
  EXPECT_EQ(o.textColorDiffers, 320) << "textColorDiffers";
  EXPECT_EQ(o.barcodeTextColor, Color::FromColorRef(0x14141)) << "barcodeTextColor";
  EXPECT_EQ(o.lineCapEnd, 322) << "lineCapEnd";
  EXPECT_EQ(o.convertEllipse, 323) << "convertEllipse";
  EXPECT_EQ(o.polygonSides, 324) << "polygonSides";
  EXPECT_EQ(o.lineJoin, 325) << "lineJoin";
  EXPECT_EQ(o.innerRadius, 326) << "innerRadius";
  EXPECT_EQ(o.convertedShape, 327) << "convertedShape";
  EXPECT_EQ(o.angularShift, 328) << "angularShift";
  EXPECT_EQ(o.perfectCircle, 329) << "perfectCircle";
  EXPECT_EQ(o.lineDirection, 330) << "lineDirection";
  EXPECT_EQ(o.slant, 331) << "slant";
  EXPECT_EQ(o.dataOption, 332) << "dataOption";
  EXPECT_EQ(o.encoding, 333) << "encoding";
  EXPECT_EQ(o.rightToLeft, 334) << "rightToLeft";
  EXPECT_EQ(o.nonLocalEncoding, 335) << "nonLocalEncoding";
  EXPECT_EQ(o.rowMode, 336) << "rowMode";
  EXPECT_EQ(o.textVariant, 338) << "textVariant";
  EXPECT_EQ(o.currencySymbol, "v339") << "currencySymbol";
  EXPECT_EQ(o.currencyDecimals, 340) << "currencyDecimals";
  EXPECT_EQ(o.currencyText1, "v341") << "currencyText1";
  EXPECT_EQ(o.currencyText2, "v342") << "currencyText2";
  EXPECT_EQ(o.currencyOption1, 343) << "currencyOption1";
  EXPECT_EQ(o.currencyOption2, 344) << "currencyOption2";
  EXPECT_EQ(o.currencyText3, "v345") << "currencyText3";
  EXPECT_EQ(o.negativeFormat, 346) << "negativeFormat";
  EXPECT_EQ(o.currencyCase, 347) << "currencyCase";
  EXPECT_EQ(o.specialTextType, 348) << "specialTextType";
  EXPECT_EQ(o.tokenList, (std::vector<std::string>{"l349", "m349"})) << "tokenList";
  EXPECT_EQ(o.tokenOption1, 350) << "tokenOption1";
  EXPECT_EQ(o.tokenOption2, 351) << "tokenOption2";
  EXPECT_EQ(o.tokenOption3, 352) << "tokenOption3";
  EXPECT_EQ(o.autoFit, 353) << "autoFit";
  EXPECT_EQ(o.minFontSize, 354) << "minFontSize";
  EXPECT_EQ(o.maxFontSize, 355) << "maxFontSize";
  EXPECT_EQ(o.textOption10, 356) << "textOption10";
  EXPECT_EQ(o.textOption11, 357) << "textOption11";
  EXPECT_EQ(o.textOption13, 359) << "textOption13";
  EXPECT_EQ(o.wrapAtSpace, 360) << "wrapAtSpace";
  EXPECT_EQ(o.spaceFilling, 361) << "spaceFilling";
  EXPECT_EQ(o.dataOption2, 362) << "dataOption2";
  EXPECT_EQ(o.isbnOption, 363) << "isbnOption";
  EXPECT_EQ(o.useHyphens, 364) << "useHyphens";
  EXPECT_EQ(o.lockData, 365) << "lockData";
  EXPECT_EQ(o.nativeBarcodeOption, 366) << "nativeBarcodeOption";
  EXPECT_EQ(o.specialTextOption, 367) << "specialTextOption";
  EXPECT_EQ(o.microPdfSize, 368) << "microPdfSize";
  EXPECT_EQ(o.microPdfOption, 369) << "microPdfOption";
  EXPECT_EQ(o.strictGs1, 370) << "strictGs1";
  EXPECT_EQ(o.gs1Option, 371) << "gs1Option";
  EXPECT_EQ(o.arrow, 372) << "arrow";
  EXPECT_EQ(o.arrowHead, 373) << "arrowHead";
  EXPECT_EQ(o.arrowStem, 374) << "arrowStem";
  EXPECT_EQ(o.arrowType, 375) << "arrowType";
  // Its place is 358. The fixture may hold anything there, because the reader empties the field
  // after the whole list has been read.
  EXPECT_EQ(o.textOption12, "");  // a loaded value is always dropped
  EXPECT_EQ(o.rowCount, 2);
  // Letters stand for the five columns and digits for the rows. Reading column by column instead
  // of row by row would put "b1" where "a2" is expected.
  EXPECT_EQ(o.rowAi, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(o.rowAiSuffix, (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(o.rowData1, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(o.rowData2, (std::vector<std::string>{"d1", "d2"}));
  EXPECT_EQ(o.rowData3, (std::vector<std::string>{"e1", "e2"}));
  // The flags come from a later block than the rows and rely on the row count read there.
  EXPECT_EQ(o.rowFlags, (std::vector<int32_t>{7, 8}));
  // The connection sits in the middle of the main block, so an error in its length would also have
  // shifted every field from place 235 on.
  EXPECT_EQ(o.connection.kind, 3);
  EXPECT_EQ(o.connection.readOnly, 1);
  EXPECT_EQ(o.connection.reserved, 2);
  EXPECT_EQ(o.connection.recordSource, 1);
  EXPECT_EQ(o.connection.connectionString, "cs");
  EXPECT_EQ(o.connection.fieldText, "ft");
  EXPECT_EQ(o.connection.reservedList, std::vector<std::string>{"r"});
  EXPECT_EQ(o.connection.fieldNames, (std::vector<std::string>{"f1", "f2"}));

  // Writing it again gives the same bytes but for the emptied text option.
  auto again = StoreObject(*object);
  // The first save cannot be held against the fixture because of the emptied field. From then on
  // nothing may change, so a second load and save must reproduce the first save exactly.
  auto expected = LoadObject(again);
  EXPECT_EQ(StoreObject(*expected), again);
}

// The first threshold is 0.99 itself and the comparison is strict, so this version reads no fields
// at all, not even a reserved count. The object must be the same as a new one.
TEST(LabelObjectRecord, VersionZeroNinetyNineCarriesOnlyItsVersion) {
  const auto bytes = ReadFixture("object_0_99.bin");
  ASSERT_EQ(bytes.size(), 8u);
  auto o = LoadObject(bytes);
  CLabelObject fresh;
  // Saving both and comparing the bytes covers all stored fields without naming them.
  EXPECT_EQ(StoreObject(*o), StoreObject(fresh));
}

// Version 1.0 passes the 0.99 threshold only. The main block is read and the next one, at 1.09, is
// already left out.
TEST(LabelObjectRecord, VersionOneReadsItsBlockAndLeavesLaterFieldsAtDefaults) {
  auto o = LoadObject(ReadFixture("object_1_0.bin"));
  EXPECT_EQ(o->left, 100);
  EXPECT_EQ(o->height, -700);
  EXPECT_EQ(o->kind, kindBarcode);
  EXPECT_EQ(o->symbology, 11u);
  // The text was read as raw bytes and decoded after the list. Since qrStartMode is missing from
  // so old a record, its default took part in that choice.
  EXPECT_EQ(o->data, "(00)123");
  EXPECT_EQ(o->dataSource, sourceCounter);
  EXPECT_EQ(o->counterBase, base36Upper);
  EXPECT_EQ(o->counterStartText, "Z9");
  EXPECT_EQ(o->rotation, 90);
  EXPECT_EQ(o->fillColor, Color(0xFF, 0, 0));
  // A connection of an older file names its field: the field text is built from it.
  EXPECT_EQ(o->connection.kind, connectionAccess);
  EXPECT_EQ(o->connection.fieldTextInUse, 1);
  EXPECT_EQ(o->connection.fieldText, "[[Code]]");
  // Fields of later releases.
  EXPECT_EQ(o->fieldName, "");
  // From here on the expected values are the defaults of a new object. Changing such a default
  // changes how old files open, which this test makes visible.
  EXPECT_EQ(o->qrMask, 8);
  EXPECT_EQ(o->arrowHead, 70);
  EXPECT_EQ(o->wideText, "Text");
  EXPECT_EQ(o->bearerBarThickness, 2);
  EXPECT_EQ(o->printerFont, MakeLogFont(864, ""));
  EXPECT_EQ(o->dataRtf, kDefaultDataRtf);
  EXPECT_EQ(o->currencySymbol, "$");
  // No raw block exists before 1.19, so nothing can replace the image of the main block.
  EXPECT_EQ(o->rawImageSize, 0);
}

// Version 2.6 lies between two neighboring thresholds: the rows at 2.59 are read and the QR fields
// at 2.69 are not.
TEST(LabelObjectRecord, MiddleVersionGivesRowFlagsAsZeros) {
  auto o = LoadObject(ReadFixture("object_2_6.bin"));
  EXPECT_EQ(o->fieldName, "Serial");
  EXPECT_EQ(o->rowCount, 3);
  EXPECT_EQ(o->rowAi, (std::vector<std::string>{"01", "10", "17"}));
  EXPECT_EQ(o->rowData1, (std::vector<std::string>{"0001", "LOT7", "991231"}));
  // The file has no flags, as they came at 4.79. The reader fills one zero for each of the three
  // rows.
  EXPECT_EQ(o->rowFlags, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(o->qrMask, 8);  // 2.69
  // Exact comparison of doubles is right here: the eight bytes of the value are copied and no
  // arithmetic is done on it.
  EXPECT_EQ(o->hrOffsetY, 0.03);
  // Belongs to the 3.29 block, so the 1 is the default and not a value from the file.
  EXPECT_EQ(o->hibcCheck, 1);
}

// The tree is a group holding a group with one text, followed by a line. Finding the line after
// the inner group shows that reading the nested records stopped at the right byte.
TEST(LabelObjectRecord, OlderGroupRecordHoldsItsTree) {
  auto o = LoadObject(ReadFixture("object_group_2_0.bin"));
  ASSERT_EQ(o->kind, kindGroup);
  // The size is asserted, not merely expected, since the lines below index into the children.
  ASSERT_EQ(o->children.size(), 2u);
  EXPECT_EQ(o->children[1]->kind, kindLine);
  ASSERT_EQ(o->children[0]->children.size(), 1u);
  EXPECT_EQ(o->children[0]->children[0]->plainText, "inner");
  EXPECT_EQ(o->children[0]->children[0]->childOffsetX, 10);
}

// One object of every kind with settings away from the defaults.
std::unique_ptr<CLabelObject> MakeObject(int32_t kind, int seed) {
  // The seed varies positions, colors, texts and numbers, so objects in one tree can be told apart
  // after loading. The values are chosen to be awkward for the format: negative numbers, empty
  // strings, long text and large counters.
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = 100 * seed;
  o->top = -50 * seed;
  o->width = 1000 + seed;
  o->height = -500 - seed;
  o->text = "{\\rtf1 object " + std::to_string(seed) + "}";
  // The accented letter is a single byte in Windows-1252 and two bytes in UTF-8, so the round trip
  // covers text outside ASCII as well.
  o->plainText = "Plain \u00E9" + std::to_string(seed);
  o->textFont = MakeLogFont(-20 - seed, "DejaVu Sans");
  o->textFont.weight = 700;
  o->textFont.italic = 1;
  o->lineColor = Color(1, 2, seed);
  o->fillColor = Color(seed, 40, 50);
  // Stays within 0, 90, 180 and 270: seed 5 gives 90 * 1 = 90.
  o->rotation = 90 * (seed % 4);
  o->symbology = seed % 36;
  o->data = std::string(300, static_cast<char>('A' + seed % 26));  // long prefix
  // 2^40 does not fit into 32 bits, so a counter stored too narrow would come back as 0.
  o->counterStart = int64_t{1} << 40;
  o->dataSource = seed % 8;
  o->fieldName = "Field" + std::to_string(seed);
  o->fieldList = {"one", "two"};
  // Two codes, one argument and one text: lists that belong together may differ in length, and
  // each must come back with its own.
  o->functionCodes = {3, 4};
  o->functionArgs = {-1};
  o->functionTexts = {"x"};
  o->tokenList = {"t"};
  o->textFunctionCodes = {9};
  o->textFunctionTexts = {"y", "z"};
  // Every row list below has exactly two entries. Shorter ones would be padded on saving and no
  // longer equal the original after loading.
  o->rowCount = 2;
  o->rowAi = {"01", "21"};
  o->rowAiSuffix = {"", "n"};
  o->rowData1 = {"123", "456"};
  o->rowData2 = {"", ""};
  o->rowData3 = {"a", "b"};
  o->rowFlags = {1, 0};
  o->qrErrorLevel = 'Q';
  // A letter kept in a field wider than a char, unlike qrErrorLevel above; the distinct-value test
  // reads 319 from it.
  o->fimType = 'C';
  o->arrow = 1;
  o->relativeWidth = 0.25;
  // Any kind but the sample database will do here, because loading may rewrite the path of that
  // one and the connections would then differ.
  o->connection.kind = connectionOdbc;
  o->connection.dataSourceName = "Stock";
  o->connection.fieldNames = {"A", "B"};
  return o;
}

// Saves, loads and saves again for each kind. Equal bytes prove that nothing read was lost, but
// not that a field was written in the first place, so several fields are also compared with the
// original object.
TEST(LabelObjectRecord, EveryKindRoundTripsUnchanged) {
  const int32_t kinds[] = {kindRectangle, kindEllipse, kindLine, kindBarcode, kindImage,
                           kindText, kindRfid, kindFim, kindGroup};
  int seed = 1;
  for (int32_t kind : kinds) {
    // The nine kinds get seeds 1 to 9, so no two objects share their values.
    auto o = MakeObject(kind, seed++);
    const auto bytes = StoreObject(*o);
    auto back = LoadObject(bytes);
    // The kind is added to the message because the loop runs all kinds in one test.
    EXPECT_EQ(StoreObject(*back), bytes) << "kind " << kind;
    EXPECT_EQ(back->kind, kind);
    EXPECT_EQ(back->data, o->data);
    EXPECT_EQ(back->plainText, o->plainText);
    EXPECT_EQ(back->textFont, o->textFont);
    EXPECT_EQ(back->fillColor, o->fillColor);
    EXPECT_EQ(back->counterStart, o->counterStart);
    EXPECT_EQ(back->rowFlags, o->rowFlags);
    EXPECT_EQ(back->connection, o->connection);
  }
}

// Builds a group whose first child is a group with a text and a barcode, and whose second child is
// an ellipse. Order and depth must both survive.
TEST(LabelObjectRecord, GroupHoldingGroupRoundTripsItsTree) {
  auto group = MakeObject(kindGroup, 1);
  auto inner = MakeObject(kindGroup, 2);
  inner->children.push_back(MakeObject(kindText, 3));
  inner->children.push_back(MakeObject(kindBarcode, 4));
  group->children.push_back(std::move(inner));
  group->children.push_back(MakeObject(kindEllipse, 5));

  const auto bytes = StoreObject(*group);
  auto back = LoadObject(bytes);
  ASSERT_EQ(back->children.size(), 2u);
  ASSERT_EQ(back->children[0]->children.size(), 2u);
  EXPECT_EQ(back->children[0]->children[1]->kind, kindBarcode);
  // The field name lies behind the main block of the child's record, and seed 4 gives "Field4".
  // Reading it correctly shows that the child was read to its end and not just through its main
  // block.
  EXPECT_EQ(back->children[0]->children[1]->fieldName, "Field4");
  EXPECT_EQ(back->children[1]->kind, kindEllipse);
  // The byte comparison also covers the fields of both groups that follow their children in the
  // record.
  EXPECT_EQ(StoreObject(*back), bytes);
}

TEST(LabelObjectRecord, ImagesRoundTripAsPngStreams) {
  auto o = MakeObject(kindImage, 7);
  // Width and height differ, so swapping them would be noticed.
  o->image = CLabelImage::Create(5, 4);
  // A color with four different components shows exchanged channels, which black or white would
  // hide.
  o->image->SetPixel(2, 3, Color(0xFF10A020u));
  o->secondImage = CLabelImage::Create(3, 3);
  o->secondImage->SetPixel(0, 0, Color(0xFF000000u));
  // Raw bytes of an image that has its own PNG form are dropped on saving.
  o->rawImage = {1, 2, 3, 4};
  // The size is set by hand to match, and the save below resets both together.
  o->rawImageSize = 4;

  const auto bytes = StoreObject(*o);
  // Checked on the object that was saved, not on the loaded one: WriteRecord clears the raw bytes
  // of its own object.
  EXPECT_TRUE(o->rawImage.empty());
  EXPECT_EQ(o->rawImageSize, 0);
  auto back = LoadObject(bytes);
  ASSERT_TRUE(back->image && back->secondImage);
  EXPECT_EQ(back->image->Width(), 5);
  EXPECT_EQ(back->image->Height(), 4);
  EXPECT_EQ(back->image->Pixel(2, 3), Color(0xFF10A020u));
  // A pixel that was never set must come back fully transparent, so the alpha channel has to
  // survive the PNG form.
  EXPECT_EQ(back->image->Pixel(0, 0), Color::Transparent());
  EXPECT_EQ(back->secondImage->Pixel(0, 0), Color(0xFF000000u));
  EXPECT_EQ(back->rawImageSize, 0);
  // The images are encoded again for this comparison, so it also requires the encoder to give the
  // same bytes for the same pixels.
  EXPECT_EQ(StoreObject(*back), bytes);
}

TEST(LabelObjectRecord, RawPngBytesReplaceTheStoredImage) {
  // An older record kept the file's own bytes: the image decoded from them wins.
  auto raw = CLabelImage::Create(2, 2);
  raw->SetPixel(1, 0, Color(0xFF0000FFu));
  // Encoding returns an optional. It is dereferenced without a check, as a 2 by 2 image is
  // expected to encode.
  auto rawPng = *raw->EncodePng();
  CLabelObject o;
  o.rawImage = rawPng;
  const auto bytes = StoreObject(o);  // no image: the raw bytes are kept
  auto back = LoadObject(bytes);
  ASSERT_TRUE(back->image);
  // The stored PNG place was empty, so this pixel can only have come from the raw bytes.
  EXPECT_EQ(back->image->Pixel(1, 0), Color(0xFF0000FFu));
  // Decoding does not use the raw bytes up: the loaded object has both the image and the bytes it
  // was made from.
  EXPECT_EQ(back->rawImage, rawPng);
}

// Four leading bytes and filler up to 40 are enough for IsMetafileBytes to accept the block.
// Nothing in it could be drawn, and nothing needs to be, since metafiles are not decoded on
// loading.
std::vector<uint8_t> PlaceableMetafile() {
  std::vector<uint8_t> wmf = {0xD7, 0xCD, 0xC6, 0x9A};
  wmf.resize(40, 0x11);
  return wmf;
}

// Follows a metafile through two saves. The PNG supplies the pixels, the raw bytes travel beside
// it, and the flag on the image ties them together.
TEST(LabelObjectRecord, MetafileKeepsItsPngRenderingAndRawBytes) {
  CLabelObject o;
  o.kind = kindImage;
  o.image = CLabelImage::Create(3, 2);
  o.image->SetPixel(0, 1, Color(0xFF202020u));
  // Without this flag WriteRecord would take the PNG for the complete picture and drop the raw
  // bytes.
  o.image->SetStandsInForRawBytes(true);
  o.rawImage = PlaceableMetafile();
  const auto bytes = StoreObject(o);
  EXPECT_EQ(o.rawImage, PlaceableMetafile());

  auto back = LoadObject(bytes);
  ASSERT_TRUE(back->image);
  EXPECT_EQ(back->image->Pixel(0, 1), Color(0xFF202020u));
  // The reader sets the flag again when it finds metafile bytes next to an image. If it did not,
  // the next save would lose the metafile.
  EXPECT_TRUE(back->image->StandsInForRawBytes());
  EXPECT_EQ(back->rawImage, PlaceableMetafile());
  // And the next save keeps them again.
  EXPECT_EQ(StoreObject(*back), bytes);
  // Confirms that the helper's block really takes the metafile branch and not the decoding one.
  EXPECT_TRUE(IsMetafileBytes(PlaceableMetafile()));
}

TEST(LabelObjectRecord, DamagedRawBytesThatAreNoMetafileLeaveNoImage) {
  CLabelObject o;
  // Begins like a PNG file and breaks off at once, so it is neither a metafile nor a picture that
  // can be decoded.
  o.rawImage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  auto bytes = StoreObject(o);
  // Put a decodable PNG stream before the raw bytes: the undecodable raw bytes replace it with nothing.
  auto png = *CLabelImage::Create(2, 2)->EncodePng();
  // Version 8, reserved count 4, twenty reserved numbers 80 and seven 32-bit fields 28: the image
  // length starts at byte 120.
  const size_t at = 8 + 4 + 80 + 7 * 4;
  auto count = Int32(static_cast<int32_t>(png.size()));
  // Takes out the four-byte length of the absent image. The PNG is then inserted at the same
  // offset, and its length after it, also at that offset, which pushes the PNG back. The record
  // ends up with the length first and the picture behind it.
  bytes.erase(bytes.begin() + at, bytes.begin() + at + 4);
  bytes.insert(bytes.begin() + at, png.begin(), png.end());
  bytes.insert(bytes.begin() + at, count.begin(), count.end());
  auto back = LoadObject(bytes);
  // The good PNG was read first, so a null image shows that the failed replacement removed it.
  EXPECT_EQ(back->image, nullptr);
  // The bytes themselves are not lost, although no picture came out of them.
  EXPECT_EQ(back->rawImage, o.rawImage);
}

// The writer pads every row list to rowCount. One flag for three rows gives 5, 0, 0, and a list
// that was never filled comes back as three empty strings.
TEST(LabelObjectRecord, RowFlagsShorterThanRowsAreWrittenAsZeros) {
  CLabelObject o;
  o.rowCount = 3;
  o.rowAi = {"00", "01", "02"};
  o.rowFlags = {5};
  auto back = LoadObject(StoreObject(o));
  EXPECT_EQ(back->rowFlags, (std::vector<int32_t>{5, 0, 0}));
  EXPECT_EQ(back->rowAi, o.rowAi);
  EXPECT_EQ(back->rowData3, (std::vector<std::string>{"", "", ""}));
}

// The text is written to the record and dropped by the reader, so the object that was saved still
// holds it while the loaded one does not.
TEST(LabelObjectRecord, TextOptionTwelveReadsBackEmpty) {
  CLabelObject o;
  o.kind = kindText;
  o.textOption12 = "something";
  auto back = LoadObject(StoreObject(o));
  EXPECT_EQ(back->textOption12, "");
}

TEST(LabelObjectRecord, SampleDatabaseIsTheCopyBesideTheProgram) {
  CLabelObject o;
  o.connection.kind = connectionSampleDatabase;
  // A path from another machine, with a different folder and separators. All of it must be
  // replaced, not only its folder.
  o.connection.filePath = "C:\\Old Place\\Sample.mdb";
  CLabelObject empty;  // a kind-0 connection without a path is left alone
  CLabelObject other;
  // Has the same file name but another connection kind, which shows that the kind decides and not
  // the name.
  other.connection.kind = connectionAccess;
  other.connection.filePath = "/x/Sample.mdb";

  // The second argument is the program folder that the reader asks its context for.
  auto back = LoadObject(StoreObject(o), "/opt/zentagra");
  EXPECT_EQ(back->connection.filePath, "/opt/zentagra/Sample.mdb");
  // The connection string is rebuilt along with the path; a stored one would go on naming the old
  // file.
  EXPECT_EQ(back->connection.connectionString, "Driver={Microsoft Access Driver (*.mdb)};Dbq=/opt/zentagra/Sample.mdb;");
  EXPECT_EQ(LoadObject(StoreObject(empty), "/opt/zentagra")->connection.filePath, "");
  EXPECT_EQ(LoadObject(StoreObject(other), "/opt/zentagra")->connection.filePath, "/x/Sample.mdb");
}

// A length below 255 takes one byte, and 0xFF announces a longer prefix. The 255 characters are
// thus the shortest string that needs it, and 70000 characters exceed what its two-byte length can
// hold.
TEST(LabelObjectRecord, LongStringsTakeTheLongerPrefix) {
  CLabelObject o;
  o.data = std::string(255, 'd');
  o.plainText = std::string(70000, 'p');
  auto bytes = StoreObject(o);
  auto back = LoadObject(bytes);
  EXPECT_EQ(back->data, o.data);
  EXPECT_EQ(back->plainText, o.plainText);
  // The marker 0xFF followed by 255 as two bytes, low byte first.
  const std::vector<uint8_t> shortPrefix = {0xFF, 0xFF, 0x00};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), shortPrefix.begin(), shortPrefix.end()), bytes.end());
}

// Hostile records: each is refused with the archive error.

size_t OffsetOfImageCount() { return 8 + 4 + 80 + 7 * 4; }

// Puts impossible numbers into the two counts at the front of the record. Each must be refused by
// comparing it with the data that is left, before anything is allocated or skipped on its word.
TEST(LabelObjectRecord, ImpossibleCountsAreTheArchiveError) {
  CLabelObject o;
  const auto good = StoreObject(o);
  struct Case {
    const char* name;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"negative reserved count", 8, -1},
      {"reserved count beyond the data", 8, 0x10000000},
      {"negative image length", OffsetOfImageCount(), -5},
      {"image longer than the data", OffsetOfImageCount(), 1 << 30},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh copy, so the patches do not add up. Four bytes are
    // overwritten in place and the record keeps its length.
    auto bad = good;
    auto v = Int32(c.value);
    std::copy(v.begin(), v.end(), bad.begin() + c.offset);
    EXPECT_THROW(LoadObject(bad), CArchiveException) << c.name;
  }
}

// Where a group's child count lies: the first byte in which a group of one child differs from an empty one.
size_t ChildCountOffset(const std::vector<uint8_t>& withChild) {
  // Both groups are equal up to the count, which is 0 here and 1 in the argument. With the low
  // byte stored first, the first difference is exactly the first byte of that count. It works only
  // if the group in the argument has default settings too.
  CLabelObject lone;
  lone.kind = kindGroup;
  const auto loneBytes = StoreObject(lone);
  size_t at = 0;
  while (at < loneBytes.size() && loneBytes[at] == withChild[at]) ++at;
  return at;
}

std::vector<uint8_t> GroupWithOneChild() {
  CLabelObject group;
  group.kind = kindGroup;
  // The child is a default object, so its record has the same length as that of a lone default
  // object; the test for too many objects cuts it out by that length.
  group.children.push_back(std::make_unique<CLabelObject>());
  return StoreObject(group);
}

// The second count is positive but would need about 16 GiB at eight bytes for each child, so it
// fails the comparison with the remaining data.
TEST(LabelObjectRecord, NegativeOrHugeChildCountIsTheArchiveError) {
  for (int32_t count : {-1, 0x7FFFFFFF}) {
    auto bytes = GroupWithOneChild();
    auto v = Int32(count);
    std::copy(v.begin(), v.end(), bytes.begin() + ChildCountOffset(bytes));
    EXPECT_THROW(LoadObject(bytes), CArchiveException) << count;
  }
}

TEST(LabelObjectRecord, TreeOfTooManyObjectsIsRefused) {
  // Children of the oldest form take eight bytes each in the file.
  auto build = [](int32_t count) {
    auto bytes = GroupWithOneChild();
    const size_t at = ChildCountOffset(bytes);
    CLabelObject child;
    const size_t childSize = StoreObject(child).size();
    // Removes the one real child behind the four-byte count, and leaves the group's later fields
    // in place.
    bytes.erase(bytes.begin() + at + 4, bytes.begin() + at + 4 + childSize);
    auto v = Int32(count);
    std::copy(v.begin(), v.end(), bytes.begin() + at);
    // A record of version 0.99 is complete after its version number. The tree can therefore hold
    // very many objects with little data, which gets past the check against the remaining bytes
    // and reaches the object limit.
    std::vector<uint8_t> old(8);
    const double version = 0.99;
    std::memcpy(old.data(), &version, 8);
    std::vector<uint8_t> children;
    for (int32_t i = 0; i < count; ++i) children.insert(children.end(), old.begin(), old.end());
    // The new children go where the old one was, directly behind the count.
    bytes.insert(bytes.begin() + at + 4, children.begin(), children.end());
    return bytes;
  };
  // Exactly the limit is allowed. The group itself is not counted, so the tree holds one object
  // more than the constant says.
  auto most = LoadObject(build(CLabelObject::kMaxObjectsPerRecord));
  EXPECT_EQ(most->children.size(), static_cast<size_t>(CLabelObject::kMaxObjectsPerRecord));
  EXPECT_THROW(LoadObject(build(CLabelObject::kMaxObjectsPerRecord + 1)), CArchiveException);
}

TEST(LabelObjectRecord, GroupsNestedDeeperThanTheLimitAreRefused) {
  // Builds a chain with the given number of objects below the top one, so the innermost record is
  // read at exactly that depth.
  auto build = [](int depth) {
    auto top = std::make_unique<CLabelObject>();
    // Only walks down the chain; the objects belong to their parents and in the end to top.
    CLabelObject* at = top.get();
    for (int i = 0; i < depth; ++i) {
      at->kind = kindGroup;
      at->children.push_back(std::make_unique<CLabelObject>());
      at = at->children.back().get();
    }
    return top;
  };
  auto ok = build(CLabelObject::kMaxGroupDepth);
  // The deepest record has depth kMaxGroupDepth, and the reader refuses only what is greater.
  EXPECT_NO_THROW(LoadObject(StoreObject(*ok)));
  auto deep = build(CLabelObject::kMaxGroupDepth + 1);
  // Saving does not enforce the limit, since every child is written from depth 0 again. The
  // exception comes from loading.
  EXPECT_THROW(LoadObject(StoreObject(*deep)), CArchiveException);
}

// A picture that cannot be decoded is not an archive error: the load must succeed and just leave
// the image null.
TEST(LabelObjectRecord, UndecodablePngLeavesTheImageAbsent) {
  CLabelObject o;
  const auto good = StoreObject(o);
  // The new record is put together from the front of a good one, a length of 6, six bytes of a
  // broken-off PNG, and the rest of the good record. The length must match the six bytes so that
  // the fields behind them are still found.
  std::vector<uint8_t> bad(good.begin(), good.begin() + OffsetOfImageCount());
  auto count = Int32(6);
  bad.insert(bad.end(), count.begin(), count.end());
  for (uint8_t b : {0x89, 0x50, 0x4E, 0x47, 0x00, 0x00}) bad.push_back(b);
  // Skips the four-byte zero length that the good record has for its absent image.
  bad.insert(bad.end(), good.begin() + OffsetOfImageCount() + 4, good.end());
  auto back = LoadObject(bad);
  EXPECT_EQ(back->image, nullptr);
}

TEST(LabelObjectRecord, PngAboveTheSizeLimitIsNotDecoded) {
  // A valid header that claims more pixels than allowed; no pixel memory is asked for.
  auto image = CLabelImage::Create(1, 1);
  auto png = *image->EncodePng();
  // One more than the longest side allowed, so the test sits right at the limit.
  const uint32_t huge = Bitmap::kMaxSide + 1;
  // PNG stores its numbers with the high byte first, so the bytes are laid out by hand and not
  // with Int32.
  const uint8_t be[4] = {uint8_t(huge >> 24), uint8_t(huge >> 16), uint8_t(huge >> 8), uint8_t(huge)};
  // The width starts at byte 16 of a PNG file, behind the 8-byte signature and the 4-byte length
  // and 4-byte type of the header chunk.
  std::copy(be, be + 4, png.begin() + 16);
  EXPECT_EQ(CLabelImage::Decode(png), nullptr);
  // Creating an image directly obeys the same limit and answers with null, not with an exception.
  EXPECT_EQ(CLabelImage::Create(Bitmap::kMaxSide + 1, 1), nullptr);
}

TEST(LabelObjectRecord, TruncatedChildIsNotAppended) {
  auto bytes = GroupWithOneChild();
  // Keeps the child count and the first 200 bytes of the child. Its version and reserved block
  // take 92 of them, so the data ends within the child's fields.
  bytes.resize(ChildCountOffset(bytes) + 4 + 200);
  auto o = std::make_unique<CLabelObject>();
  // The archive reads through a span and is given no copy, so bytes has to stay alive and
  // unchanged while it is in use.
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  // Calls ReadRecord directly because the object must survive the exception to be examined
  // afterwards.
  EXPECT_THROW(o->ReadRecord(ar), CArchiveException);
  // The count said one child, but the list stays empty: a child is appended only when its whole
  // record has been read.
  EXPECT_TRUE(o->children.empty());
}

}  // namespace
}  // namespace zt
