/*
 * Builds four sample labels in code, each on a stock found by its exact name in the catalogue, and
 * turns a label into the bytes of a label file. Small helpers make the text, barcode and line
 * objects from places in inches, converting them to twips and flipping the vertical axis. A label
 * whose stock is not found is skipped while the others are still built, but one error empties the
 * whole list at the end. The texts and symbols listed beside each label are typed by hand and have
 * to be kept in step with its objects.
 */
#include "stock/premade_labels.h"

#include <memory>

#include "barcode/symbology_table.h"
#include "model/label_file.h"
#include "model/label_object.h"
#include "platform/core/archive.h"

namespace zt {
namespace {

constexpr int32_t kTwipsPerInch = 1440;

int32_t Twips(double inches) { return static_cast<int32_t>(inches * kTwipsPerInch + (inches < 0 ? -0.5 : 0.5)); }

// Lines of text in Arial at a size in points, as the Text page writes a typed-in text.
std::string RichText(const std::vector<std::string>& lines, int points, bool bold) {
  // RTF counts font sizes in half points, so 9 points is written as \fs18. The space after the
  // last control word ends it and is not printed. Lines go in unescaped and so must hold no
  // backslash or brace.
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs" +
                    std::to_string(points * 2) + (bold ? "\\b " : " ");
  for (size_t i = 0; i < lines.size(); ++i) rtf += lines[i] + (i + 1 < lines.size() ? "\\par " : "");
  return rtf + (bold ? "\\b0" : "") + "\\par}";
}

// Places are in inches from the label's top-left corner, down being positive here.
std::unique_ptr<CLabelObject> Text(double left, double top, double width, double height,
                                   const std::vector<std::string>& lines, int points, bool bold = false) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  // Label coordinates grow upward from the top edge, so places below it are negative: a top of
  // 0.08 inch becomes -115 and a height of 0.84 becomes -1210.
  o->left = Twips(left), o->top = -Twips(top), o->width = Twips(width), o->height = -Twips(height);
  o->text = RichText(lines, points, bold);
  std::string plain;
  // The same lines as in the RTF, parted by CR LF with none after the last; a change to one form
  // must be made in the other.
  for (size_t i = 0; i < lines.size(); ++i) plain += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
  o->plainText = o->wideText = plain;
  o->textFitMode = 1;
  o->wordWrap = 1;
  return o;
}

std::unique_ptr<CLabelObject> Barcode(double left, double top, double width, double height, uint32_t symbology,
                                      const std::string& data, double moduleInches) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->left = Twips(left), o->top = -Twips(top), o->width = Twips(width), o->height = -Twips(height);
  o->symbology = symbology;
  o->data = data;
  // The module width stays in inches, unlike the object's place and size, which are in twips.
  o->moduleWidth = o->moduleWidthShown = moduleInches;
  return o;
}

std::unique_ptr<CLabelObject> Rule(double left, double top, double width) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindLine;
  // The height is one twip as it stands, not converted from inches and not negated.
  o->left = Twips(left), o->top = -Twips(top), o->width = Twips(width), o->height = 1;
  return o;
}

}  // namespace

std::vector<PreMadeLabel> MakePreMadeLabels(const std::vector<CatalogueStock>& catalogue, std::string& error) {
  // Only the first missing stock is named, as a later one does not replace the message. The
  // pointer leads into the caller's catalogue.
  auto stock = [&](const std::string& name) -> const CatalogueStock* {
    for (const CatalogueStock& s : catalogue)
      if (s.name == name) return &s;
    if (error.empty()) error = "the catalogue has no stock \"" + name + "\"";
    return nullptr;
  };
  std::vector<PreMadeLabel> made;
  // The pointer leads into made and is good only until the next start, since adding an element may
  // move the others. Each block below finishes with its label before the next begins.
  auto start = [&](const std::string& fileName, const std::string& stockName) -> PreMadeLabel* {
    const CatalogueStock* s = stock(stockName);
    if (!s) return nullptr;
    PreMadeLabel& p = made.emplace_back();
    p.fileName = fileName;
    p.label.stock = s->sheet;
    p.label.measureUnit = 0;
    return &p;
  };

  if (PreMadeLabel* p = start("Address Label 2.625 x 1 in.lbx", "Letter 30-up 2.625 x 1 in")) {
    p->label.objects.push_back(
        Text(0.1, 0.08, 2.4, 0.84, {"Jordan Sample", "1200 Harbor Road, Suite 4", "Springfield, ST 01234"}, 9));
    p->texts = {"Jordan Sample", "1200 Harbor Road, Suite 4", "Springfield, ST 01234"};
  }
  if (PreMadeLabel* p = start("Shipping Label 4 x 6 in.lbx", "Roll 4 x 6 in")) {
    p->label.objects.push_back(Text(0.2, 0.2, 3.6, 0.9, {"FROM:", "Sample Goods Ltd", "8 Mill Lane, Riverton"}, 10));
    p->label.objects.push_back(Rule(0.2, 1.2, 3.6));
    p->label.objects.push_back(
        Text(0.2, 1.35, 3.6, 1.5, {"SHIP TO:", "Rowan Quillfeather", "45 Elm Street", "Lakeside, ST 56789"}, 14, true));
    p->label.objects.push_back(Rule(0.2, 3.0, 3.6));
    p->label.objects.push_back(Text(0.2, 3.15, 3.6, 0.35, {"TRACKING"}, 10));
    p->label.objects.push_back(Barcode(0.3, 3.55, 3.4, 1.2, kSymCode128, "PKG2026000123", 0.015));
    // Only some of the printed lines are listed; the FROM block, for one, is left out.
    p->texts = {"SHIP TO:", "Rowan Quillfeather", "45 Elm Street", "TRACKING"};
    p->symbols = {"PKG2026000123"};
  }
  if (PreMadeLabel* p = start("Asset Tag 2 x 1 in.lbx", "Roll 2 x 1 in")) {
    p->label.objects.push_back(Text(0.1, 0.06, 1.8, 0.25, {"PROPERTY OF SAMPLE CO."}, 7, true));
    p->label.objects.push_back(Barcode(0.15, 0.33, 1.7, 0.45, kSymCode128, "A-000123", 0.01));
    p->label.objects.push_back(Text(0.1, 0.8, 1.8, 0.18, {"Asset A-000123"}, 6));
    p->texts = {"PROPERTY OF SAMPLE CO.", "Asset A-000123"};
    p->symbols = {"A-000123"};
  }
  if (PreMadeLabel* p = start("Price Label 2.25 x 1.25 in.lbx", "Roll 2.25 x 1.25 in")) {
    p->label.objects.push_back(Text(0.1, 0.06, 2.05, 0.25, {"Organic Coffee 250 g"}, 8));
    p->label.objects.push_back(Text(0.1, 0.3, 2.05, 0.35, {"$4.99"}, 16, true));
    p->label.objects.push_back(Barcode(0.3, 0.68, 1.65, 0.5, kSymEAN13, "590123412345", 0.011));
    p->texts = {"Organic Coffee 250 g", "$4.99"};
    // The barcode gets twelve digits and the symbol carries a thirteenth, the check digit: 17 from
    // the odd places plus 3 x 22 from the even ones is 83, and 7 more makes 90.
    p->symbols = {"5901234123457"};
  }
  // All labels or none. An error text already set on entry also empties the result, so the caller
  // must pass an empty string.
  if (!error.empty()) made.clear();
  return made;
}

std::vector<uint8_t> PreMadeLabelBytes(const LabelState& label) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  WriteLabelFile(ar, label);
  return bytes;
}

}  // namespace zt
