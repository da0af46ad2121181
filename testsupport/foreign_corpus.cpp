/*
 * Builds a list of named sample objects, set field by field as another label program would have
 * stored them, for tests to run through one at a time. Text and Barcode fill the fields common to
 * their kind, then the row's block sets what makes that case special, and add moves the finished
 * object into the list. Rows bound to a CSV field name a file that WriteForeignCorpusData writes,
 * so call it with the same folder before anything opens that connection. ForeignLabelOf puts a
 * single object on a label of its own.
 */
#include "testsupport/foreign_corpus.h"

#include <fstream>
#include <utility>

namespace zt::testing {

namespace {

// Wraps the body in a one-paragraph RTF document. The body goes in as it is, so callers may pass
// control words such as \b, and a literal brace or backslash would have to be escaped by them.
std::string RtfIn(const std::string& face, int halfPoints, const std::string& body) {
  // RTF gives \fs in half-points, and the space after the number ends the control word without
  // being printed: 24 with "Lot 4711" ends in \fs24 Lot 4711\par}.
  return R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 )" + face +
         R"(;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs)" + std::to_string(halfPoints) +
         " " + body + R"(\par})";
}

// A text's face as another machine's pages stored it: the height in points, weight 0 ("don't care").
ForeignObject& Face(ForeignObject& o, const std::string& font, const std::string& face, int points, int charSet) {
  // The prefix chooses the group of fields, so "textFont" fills textFont.face and "hrFont" fills
  // hrFont.face. The object itself comes back, which lets a caller chain further settings.
  return o.Set(font + ".face", face).Set(font + ".height", points).Set(font + ".weight", 0).Set(font + ".charSet",
                                                                                                 charSet);
}

// Stores the same words three times: as RTF, as plainText and as wideText. A row that changes one
// of them afterwards makes the copies differ, so check all three when editing a sample.
ForeignObject Text(int left, int top, int width, int height, const std::string& face, int points, int charSet,
                   const std::string& words) {
  ForeignObject o(foreignText);
  o.Set("left", left).Set("top", top).Set("width", width).Set("height", height);
  Face(o, "textFont", face, points, charSet);
  // RtfIn wants half-points, so 12 points go in as 24. The template has the same face and size,
  // with <TextObject> standing where the words go.
  o.Set("text", RtfIn(face, points * 2, words)).Set("textTemplate", RtfIn(face, points * 2, "<TextObject>"));
  o.Set("plainText", words).Set("wideText", words);
  return o;
}

ForeignObject Barcode(int symbology, const std::string& data, int left, int top, int width, int height) {
  ForeignObject o(foreignBarcode);
  o.Set("symbology", symbology).Set("data", data);
  o.Set("left", left).Set("top", top).Set("width", width).Set("height", height);
  // This has to come after Face, which writes 9 to the same field. The value 180 is 9 points in
  // twips, at 20 to the point, whereas textFont.height stays in points.
  Face(o, "hrFont", "Tahoma", 9, 0).Set("hrFont.height", 180);
  return o;
}

// A GS1 symbol's block as AI (01), its data the GTIN without its check digit, and its further rows (AI, data).
void GtinAndRows(ForeignObject& o, const std::string& checkDigit,
                 const std::vector<std::pair<std::string, std::string>>& rows) {
  // The count has to agree with the lists below, so both are taken from rows.
  o.Set("aiCode", "01").Set("aiData1", checkDigit).Set("rowCount", static_cast<int>(rows.size()));
  ForeignStrings ais, data;
  for (const auto& [ai, value] : rows) ais.push_back(ai), data.push_back(value);
  // Gives one empty string per row, so the unused columns are as long as the used ones. Two rows
  // (17, 261231) and (10, LOT42) give rowAi {17, 10}, rowData1 {261231, LOT42} and two blanks in
  // each of the others.
  const ForeignStrings empty(rows.size());
  o.Set("rowAi", ais).Set("rowData1", data).Set("rowAiSuffix", empty).Set("rowData2", empty);
  o.Set("rowData3", empty).Set("rowFlags", ForeignInts(rows.size(), 0));
}

// The object's own data source: products.csv through the text-file provider, one field.
ForeignObject& BoundTo(ForeignObject& o, const std::string& dataFolder, const std::string& field) {
  // The field should be Code or Name, the two columns that products.csv has. The caller's own
  // object is changed and returned by reference, not a copy.
  o.Set("dataSource", 1);
  // For the Jet text driver the data source is the folder and each file in it is a table, with the
  // dot of the file name written as #. HDR=Yes takes the column names from the first line.
  o.Set("connection.kind", 3)
      .Set("connection.connectionString",
           "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dataFolder + ";Extended Properties=\"text;HDR=Yes;\"")
      .Set("connection.tableName", "products#csv")
      .Set("connection.fieldName", field)
      .Set("connection.fieldText", "[[" + field + "]]")
      .Set("connection.fieldNames", ForeignStrings{"Code", "Name"});
  return o;
}

}  // namespace

// The folder must exist already, since ofstream creates a file but no directory. The temporary
// stream closes at the end of the statement, so the file is complete when the function returns.
// The header line has to match connection.fieldNames in BoundTo.
void WriteForeignCorpusData(const std::string& dataFolder) {
  std::ofstream(dataFolder + "/products.csv") << "Code,Name\n4006381333931,Pencil HB\n4006381333948,Eraser\n";
}

// Touches no files: dataFolder goes only into the connection strings of the bound rows.
std::vector<ForeignCorpusRow> ForeignCorpus(const std::string& dataFolder) {
  std::vector<ForeignCorpusRow> rows;
  // Takes both arguments by value and moves them on, so a row that passes std::move(o) avoids
  // copying its fields. Each block below has its own o, which keeps one row's settings out of the
  // next.
  auto add = [&](std::string name, ForeignObject o) { rows.push_back({std::move(name), std::move(o)}); };

  // Vertical positions are negative down the page, so a negative height runs downward: this box
  // goes from -481 to -858.
  add("plain text in Tahoma, off the grid", Text(1441, -481, 2877, -377, "Tahoma", 12, 0, "Lot 4711"));
  {
    // The height is positive here, so the box runs up from -2231 to -1708.
    ForeignObject o = Text(737, -2231, 3011, 523, "Segoe UI", 14, 0, "");
    // The plain text must be the RTF without its control words. Of the two spaces after \b0 the
    // first ends the control word and the second is the one between the words.
    o.Set("text", RtfIn("Segoe UI", 28, R"(Best \b before\b0  end)")).Set("plainText", "Best before end");
    add("rich text in Segoe UI, its box stored upward", std::move(o));
  }
  {
    ForeignObject o = Text(401, -1009, 1777, -333, "MS Gothic", 12, 128, "7");
    // The braces make these values 64-bit, while counterWidth goes in as an int. Number and text
    // forms are stored side by side and have to agree. A width of 1 against a maximum of five
    // digits is the point of this row.
    o.Set("dataSource", 2).Set("counterWidth", 1).Set("counterStart", int64_t{7}).Set("counterStartText", "7");
    o.Set("counterLimit", int64_t{99999}).Set("rolloverMaximum", int64_t{99999}).Set("rolloverMaximumText", "99999");
    o.Set("rolloverMinimum", int64_t{1}).Set("rolloverMinimumText", "1");
    add("counter in MS Gothic, its maximum wider than its digits", std::move(o));
  }
  {
    ForeignObject o = Text(2203, -1511, 2011, -301, "Segoe UI", 12, 0, "12/18/2026");
    o.Set("dataSource", 4).Set("dateFormat", "MM/dd/yyyy");
    add("date in Segoe UI", std::move(o));
  }
  {
    ForeignObject o = Text(319, -2711, 2500, -400, "Tahoma", 10, 0, "Pencil HB");
    // BoundTo returns an lvalue reference to o, so std::move is still needed to avoid a copy.
    add("text bound to a CSV field, its own data source", std::move(BoundTo(o, dataFolder, "Name")));
  }
  {
    ForeignObject o = Text(1201, -601, 2203, -350, "Tahoma", 11, 0, "Batch");
    o.Set("dataSource", 3).Set("promptName", "");
    add("prompt with an empty name", std::move(o));
  }
  {
    // Its writer kept the template in its own default face, not the text's.
    ForeignObject o = Text(3301, -2501, 1901, -311, "Tahoma", 10, 0, "14:05");
    // 32 half-points are 16 points, against 20 half-points for the text's own 10.
    o.Set("textTemplate", RtfIn("Arial", 32, "<TextObject>"));
    o.Set("dataSource", 5).Set("timeFormat", "HH:mm").Set("timeOption1", 0).Set("timeOption2", 15);
    o.Set("timeOption3", 1).Set("prefix", "at ");
    add("time in Tahoma, its template in Arial 16, an amount without a direction", std::move(o));
  }
  {
    ForeignObject o = Text(1601, -1311, 2011, -301, "Segoe UI", 12, 0, "JAN-2028");
    o.Set("dataSource", 4).Set("dateFormat", "MMM-yyyy").Set("dateOption1", 1).Set("dateOption2", 1500);
    o.Set("dateOption3", 0).Set("dateOption4", 3).Set("prefix", "Best before ");
    add("date 1500 days ahead, a letter case of its own, a long prefix", std::move(o));
  }
  {
    ForeignObject o = Text(1501, -3001, 2999, -407, "Segoe UI", 11, 0, "L:4711-2026");
    // Two fields but one entry in each function list, so code that walks the fields must not index
    // those lists without checking their length. The sample reads as prefix, Lot, separator, Year:
    // "L:" + "4711" + "-" + "2026".
    o.Set("dataSource", 6).Set("fieldList", ForeignStrings{"Lot", "Year"}).Set("functionCodes", ForeignInts{1});
    o.Set("functionArgs", ForeignInts{8}).Set("functionTexts", ForeignStrings{"0"}).Set("separator", "-");
    o.Set("linkPrefix", "L:").Set("fieldName", "Batch");
    add("linked field, its function lists shorter than its fields, with a field name", std::move(o));
  }
  {
    ForeignObject o = Text(2001, -1801, 2400, -380, "Tahoma", 12, 0, "Small");
    o.Set("dataSource", 7).Set("fieldList", ForeignStrings{"Small", "Medium", "Large"});
    // The -1 lies outside the positions 0 to 2 of the three choices, so it must not be used as an
    // index into fieldList.
    o.Set("tokenOption1", 1).Set("tokenOption2", -1).Set("tokenOption3", 0);
    add("pick list, no item chosen and no count stored", std::move(o));
  }
  {
    ForeignObject o = Text(601, -1401, 2600, -420, "Tahoma", 12, 0, "1234.5");
    o.Set("textVariant", 1).Set("currencySymbol", "CHF").Set("currencyOption2", 1).Set("currencyText1", "'");
    o.Set("currencyText3", ",").Set("currencyDecimals", 12).Set("currencyOption1", 1).Set("textFitMode", 0);
    add("currency in words yet stretched, Swiss separators, 12 decimals", std::move(o));
  }
  {
    ForeignObject o = Text(4101, -2001, 2100, -380, "OCR-B", 12, 0, "5012345678900");
    o.Set("specialTextType", 20);
    add("OCR-B text in a face the machine lacks", std::move(o));
  }
  {
    ForeignObject o = Text(301, -3701, 4000, -400, "MICR E13B", 12, 0, "!123456789!");
    o.Set("specialTextOption", 1);
    add("MICR text", std::move(o));
  }
  {
    ForeignObject o = Text(2501, -801, 2300, -400, "MS Gothic", 12, 128, "");
    o.Set("textKindOption", 1).Set("dataSource", 3).Set("promptName", "Item").Set("fieldName", "Item");
    // Text was given no words, so the RTF body is empty and plainText has just two question marks.
    // The real characters are in wideText alone.
    o.Set("encoding", 2).Set("nonLocalEncoding", 1).Set("plainText", "??").Set("wideText", UnicodeForm("商品"));
    add("international prompt in Shift-JIS with a field name", std::move(o));
  }
  {
    ForeignObject o = Text(1001, -1001, 1500, -250, "Tahoma", 12, 0, "Net 500 g");
    // The box is 1500 by 250, so these sizes differ from it on purpose and show which of the two a
    // reader uses.
    o.Set("textFitMode", 0).Set("unrotatedWidth", 1400).Set("unrotatedHeight", 240);
    add("stretched text, its box not the size its words measure", std::move(o));
  }
  {
    ForeignObject o = Text(3001, -401, 2000, -1500, "Segoe UI", 12, 0, "ROUND LABEL");
    o.Set("textFitMode", 2).Set("circularText", 1).Set("textBorderOption2", 1).Set("textBorderValue", 12.5);
    o.Set("textLayoutOption2", 400).Set("whiteOnBlack", 1).Set("phantom", 1);
    add("circular text less high than wide, white on black, phantom", std::move(o));
  }
  {
    ForeignObject o = Text(701, -2301, 2600, -320, "Tahoma", 10, 0, "Printer face");
    o.Set("usePrinterFont", 1).Set("fitVariableData", 1).Set("whiteOnBlack", 1).Set("wordWrap", 1);
    add("printer-font text set to fit, white on black", std::move(o));
  }
  {
    // Filled by hand because Text makes a foreignText object; this one gets no textTemplate.
    ForeignObject o(foreignRfid);
    o.Set("left", 5001).Set("top", -3301).Set("width", 2000).Set("height", -300);
    Face(o, "textFont", "Tahoma", 10, 0);
    // The line break is \par in the RTF and a carriage return with line feed in the plain text, so
    // both forms hold the same two lines.
    o.Set("text", RtfIn("Tahoma", 20, R"(2;14501\par 200045294701)")).Set("plainText", "2;14501\r\n200045294701");
    o.Set("wideText", "").Set("rfidOption1", 0).Set("rfidOption2", 3).Set("rfidOption3", 7);
    add("RFID tag data on two lines, SGTIN-96 in binary", std::move(o));
  }
  add("Code 128 off the grid, its height negative", Barcode(2, "ABC123", 144, -480, 2911, -1003));
  {
    // Twelve digits without the check digit. The first CSV record has the full number,
    // 4006381333931, whose last 1 is that digit.
    ForeignObject o = Barcode(0, "400638133393", 3001, -2021, 2160, -1100);
    add("EAN-13 bound to a CSV field", std::move(BoundTo(o, dataFolder, "Code")));
  }
  add("QR Code of 876 by 900 twips", Barcode(28, "https://example.com/lot/4711", 4501, -211, 876, -900));
  {
    ForeignObject o(foreignImage);
    // With a positive height, top is the lower edge: the picture reaches from -3001 up to -1990.
    o.Set("left", 4321).Set("top", -3001).Set("width", 1011).Set("height", 1011).Set("keepAspect", 1);
    o.Set("image", ForeignPng(4, 4, ForeignRgb{200, 30, 40}));
    add("picture stored from its lower corner", std::move(o));
  }
  {
    ForeignObject o(foreignRectangle);
    o.Set("left", 97).Set("top", -3901).Set("width", 1999).Set("height", -301);
    o.Set("borderOn", 1).Set("lineStyle", 1).Set("lineThicknessIndex", 3).Set("fillStyle", 2).Set("fillPattern", 5);
    add("rectangle with a hatched fill", std::move(o));
  }
  {
    ForeignObject o(foreignEllipse);
    // A negative width runs to the left, so the box spans 2298 to 2999 and left holds its right
    // edge.
    o.Set("left", 2999).Set("top", -3301).Set("width", -701).Set("height", -501).Set("borderOn", 1).Set("lineStyle", 1);
    add("ellipse stored with a negative width", std::move(o));
  }
  {
    ForeignObject o(foreignLine);
    o.Set("left", 211).Set("top", -3611).Set("width", 3333).Set("height", 1).Set("borderOn", 1).Set("lineStyle", 1);
    add("line", std::move(o));
  }
  {
    // The box is stored as it stands after turning, 333 wide and 1499 high. The unrotated sizes
    // are the same two numbers exchanged and without the sign, so change them together.
    ForeignObject o = Text(4001, -1201, 333, -1499, "Tahoma", 12, 0, "Turned");
    o.Set("rotation", 90).Set("rotationChoice", 90).Set("unrotatedWidth", 1499).Set("unrotatedHeight", 333);
    add("text turned 90 degrees, its height negative", std::move(o));
  }
  {
    ForeignObject o = Barcode(2, "ROT90", 5011, -1201, 601, -2503);
    o.Set("rotation", 270).Set("rotationChoice", 270);
    add("Code 128 turned 270 degrees, its height negative", std::move(o));
  }
  {
    ForeignObject o(foreignFim);
    // The cast stores the letter as its character code, 67 in ASCII, rather than as a char.
    o.Set("left", 7001).Set("top", -301).Set("width", 911).Set("height", -1111).Set("fimType", int('C'));
    add("facing identification mark", std::move(o));
  }
  {
    // Members keep page positions, not offsets from the group. The rectangle ends at -2901 - 501 =
    // -3402, just where the group ends at -2401 - 1001, so moving one means moving the others.
    ForeignObject group(foreignGroup);
    group.Set("left", 2401).Set("top", -2401).Set("width", 2203).Set("height", -1001);
    ForeignObject inside = Text(2401, -2401, 2203, -401, "Tahoma", 10, 0, "Grouped");
    ForeignObject box(foreignRectangle);
    box.Set("left", 2401).Set("top", -2901).Set("width", 1001).Set("height", -501).Set("borderOn", 1);
    group.Add(std::move(inside)).Add(std::move(box));
    add("group of a text and a rectangle", std::move(group));
  }
  // Every symbology family, each with what such writers store and this program would not: text settings the
  // symbology fixes otherwise, lengths and ratios its lists lack, boxes from the other corner.
  {
    // The add-on follows the main digits with nothing between them: 400638133393 without its check
    // digit, then 51234, 17 digits in all.
    ForeignObject o = Barcode(0, "40063813339351234", 1205, -1733, 2601, -1201);
    o.Set("addOn", 2).Set("hrOffsetX", 0.02).Set("hrOffsetY", 0.05).Set("hrShowCheckDigit", 0);
    add("EAN-13 with a five-digit add-on, its text offset", std::move(o));
  }
  {
    ForeignObject o = Barcode(12, "425261", 307, -1913, 1503, -997);
    o.Set("upceInput", 1).Set("hrAlignment", 3).Set("hrShowStartStop", 1);
    add("UPC-E typed in its six digits", std::move(o));
  }
  {
    ForeignObject o = Barcode(27, "LOT 4711 EXP 261231", 3107, -613, 701, -703);
    o.Set("autoSize", 0).Set("hrShowText", 1).Set("checkDigit", 1);
    add("Data Matrix, its text shown", std::move(o));
  }
  {
    ForeignObject o = Barcode(7, "Pencil HB, box of 12, lot 4711", 211, -2633, 3011, -611);
    o.Set("eccLevel", 3).Set("dataColumns", 4).Set("rowHeight", 2).Set("checkDigit", 1).Set("hrShowText", 1);
    add("PDF417 with a check digit stored", std::move(o));
  }
  {
    ForeignObject o = Barcode(11, "0950600013437", 413, -1409, 4011, -1103);
    // The data has 13 digits and the 6 completes the GTIN 09506000134376. AI 17 is an expiry date
    // as YYMMDD and AI 10 a batch number.
    GtinAndRows(o, "6", {{"17", "261231"}, {"10", "LOT42"}});
    o.Set("hrShowStartStop", 1).Set("checkDigit", 0).Set("hrFont.height", 120);
    add("GS1-128 with two AI rows", std::move(o));
  }
  {
    ForeignObject o = Barcode(34, "9506000134376", 611, -2011, 3203, -707);
    // The last digit of AI 3103 gives the decimals, so 001750 means 1.750 kg.
    GtinAndRows(o, "4", {{"3103", "001750"}});
    add("GS1 DataBar Expanded with a weight row", std::move(o));
  }
  {
    ForeignObject o = Barcode(15, "12345678901", 709, -3307, 3001, -301);
    o.Set("hrShowText", 0).Set("hrAlignment", 1);
    add("POSTNET whose stored height is not the standard's", std::move(o));
  }
  {
    ForeignObject o = Barcode(20, "LOT4711", 1013, -2207, 3307, -809);
    o.Set("checkDigit", 0).Set("hrShowCheckDigit", 1).Set("hrShowStartStop", 0).Set("ratio", 2.5);
    o.Set("autoSize", 0).Set("moduleWidth", 0.0133);
    add("Code 39 with its check digit stored off, fixed bars", std::move(o));
  }
  {
    ForeignObject o = Barcode(1, "123456", 2411, -1007, 1999, -811);
    // Both parts are set to empty strings rather than left out, so the stored object names them.
    o.Set("dataPart2", "").Set("dataPart3", "").Set("ratio", 2.7);
    add("Codabar stored without start and stop characters", std::move(o));
  }
  {
    // Its box as high as its dots, as the writer's own drawing made it.
    ForeignObject o = Barcode(19, "1234567890", 1511, -1003, 2707, -2994);
    o.Set("circular", 1).Set("aperture", 45.0).Set("transparent", 1).Set("bearerBarType", 1).Set("ratio", 2.5);
    o.Set("hrAlignment", 3);
    add("Interleaved 2 of 5 printed in dots, transparent, with a bearer", std::move(o));
  }
  {
    ForeignObject o = Barcode(28, "TURNED", 5503, -2011, 901, -877);
    o.Set("rotation", 90).Set("rotationChoice", 90);
    add("QR Code stored turned 90 degrees", std::move(o));
  }
  {
    ForeignObject o = Barcode(35, "MICRO 4711", 2203, -311, 1501, -705);
    o.Set("microPdfSize", 8).Set("microPdfOption", 7);
    add("MicroPDF417 of a row height its list lacks", std::move(o));
  }
  {
    ForeignObject o = Barcode(2, "12/18/2026", 3301, -2807, 2603, -707);
    // The data is already a date in this format, as in the date text row above, which has the same
    // dataSource and dateFormat.
    o.Set("dataSource", 4).Set("dateFormat", "MM/dd/yyyy");
    add("Code 128 of a date", std::move(o));
  }
  return rows;
}

// Puts a copy of the object on a label that holds nothing else, so a failure points to that one
// object.
ForeignLabel ForeignLabelOf(const ForeignObject& object) {
  ForeignLabel label;
  // At 1440 twips to the inch, 8640 by 4320 is the 6 by 3 inches of the stock below, so the two
  // must change together. The y size is negative like the objects' tops.
  label.Set("pageSize.x", 8640).Set("pageSize.y", -4320);
  label.Set("stock.PaperWidth", 6.0).Set("stock.PaperHeight", 3.0);
  // One column, one row and no margins make the label shape fill the paper, so no layout offset
  // shifts the object.
  label.Set("stock.NumberOfColumns", 1).Set("stock.NumberOfRows", 1);
  label.Set("stock.LeftMarginSpacing", 0.0).Set("stock.TopMarginSpacing", 0.0);
  label.Set("stock.ShapeWidth", 6.0).Set("stock.ShapeHeight", 3.0);
  label.objects.push_back(object);
  return label;
}

}  // namespace zt::testing
