// The one answer, for every road that prints, previews or exports a label, whether the label can print as its
// data says: its barcodes carry their data exactly (CBarcodeGenerator::CheckData), its pictures decode (named by
// a path or a field, or kept in the label), its wrapped texts fit their boxes, and the label's edges cut no symbol
// and no text (rotated and circular ones too), nor do the printer's margins. Nothing when it can; else the one line that names the record and field (or the label) and why, ending "; the label is not printed."
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "render/objects/refusal_line.h"

namespace zt {

class CLabelObject;
class Graphics;
class LabelViewServices;
struct LabelState;

// The label's values must be evaluated for (copyGroup, labelIndex). Groups are searched; phantoms print
// nothing and are passed over. A picture decoded here is kept on its object for the drawing
// (ReleaseCheckedPictures drops what no drawing took), so that each is decoded once; together the pictures the
// label's data names hold no more than its own pictures leave of a label's pixels, and a larger one is refused
// from its header's size before it takes any memory.
// printerDpi is the target's dots per inch (0: not known): a barcode is judged in its frame as it will be drawn
// there, and one whose modules are finer than a dot, or that the label's edges would cut, is refused.
// printerCommands: the objects routed to the printer's own barcodes and fonts go as its command text in this job;
// such an object is refused when that text cannot carry it whole (a letter beyond the printer's code page, more
// than a command block holds).
// page: the graphics the label is then drawn on, in the state its objects are drawn in, and the dots its symbols
// are put on there (0: drawn at the widths asked, judged at printerDpi). Each barcode and text is laid out there
// once: its drawing paints what was judged (CLabelObject::placedDrawing). Without one, each is laid out where
// nothing is painted, a barcode on printerDpi's dots.
// view: the services the label's drawing has there (a text's wrapping), null for none.
// printable: where the printer puts ink on this label (the paper less the margins its queue reports), which the
// ink that carries data (letters, bars, a symbol's text) must stay inside as well; null: no margin (a file).
struct LabelPage {
  Graphics* graphics = nullptr;
  int32_t drawDpi = 0;
  const LabelViewServices* view = nullptr;
  const PrintableArea* printable = nullptr;
};
std::optional<std::string> LabelRefusal(const LabelState& label, int32_t copyGroup, int32_t labelIndex,
                                        int32_t printerDpi, bool printerCommands = false,
                                        const LabelPage& page = {});

// The label's own rectangle (twips, y up, as its objects stand on it), which a symbol must stay inside to print.
RectL LabelEdges(const LabelState& label);

// The design screen's view of what the print would refuse: each barcode of the label (groups included) keeps why
// the print of labelIndex on a printer of printerDpi dots per inch would refuse it (CLabelObject::printRefusal),
// judged as LabelRefusal judges it; its drawing on the screen crosses it out with that reason. A printerDpi of 0
// judges no barcode (each keeps no reason). Each text keeps why the label's edges would cut it, printer or not.
// screen: the graphics the screen then draws the label on, in the state its objects are drawn in. A text of the
// label's own (not of a group, which may turn its children) that its edges do not cut is laid out there once, as
// the screen draws it, and its drawing paints that layout (CLabelObject::placedDrawing). A symbol is judged on
// the printer's dots, which the screen does not draw it on, so its drawing builds it again.
void JudgeBarcodesForScreen(const LabelState& label, int32_t labelIndex, int32_t printerDpi,
                            const LabelViewServices* view = nullptr, Graphics* screen = nullptr);
// The same for one object of the label (edges: LabelEdges of its label).
void JudgeObjectForScreen(CLabelObject& object, int32_t labelIndex, int32_t printerDpi, const RectL& edges,
                          const LabelViewServices* view = nullptr, Graphics* screen = nullptr);

// Where the ink of the object that the label's edges judge lies (twips, y up, as it stands on the label), laid out
// by the same code that JudgeBarcodesForScreen and LabelRefusal judge it by: a symbol's bars and texts (its
// digits outside its bars too), a text's letters, a group's members'. None when the edges judge none of it (a
// shape, a picture, a phantom). The ink may lie outside the object's box: what stays on the label whole is the box
// widened by it.
std::optional<InkBox> EdgeJudgedInk(CLabelObject& object, int32_t labelIndex, int32_t printerDpi,
                                    const LabelViewServices* view = nullptr);

// Drops the pictures and symbols the check kept for the drawing that no drawing took, groups included.
void ReleaseCheckedPictures(const std::vector<std::unique_ptr<CLabelObject>>& objects);

}  // namespace zt
