// How fine a symbol's modules may be to print: a module narrower than one dot of the printer cannot be printed
// as a bar of its own, so a symbol whose box or module width asks for one is refused, never printed unreadable.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/draw_params.h"

namespace zt {

// The dots per inch a symbol's modules are judged at: the printer's when the drawing puts them on its dots, else
// those it is judged against though drawn at the width asked, else the resolution module widths snap to; 0 when
// none is known.
int32_t PrintResolution(const BarcodeDrawParams& params);

// The module a symbol `modules` modules wide prints with (twips): the module width in use, or, stretched to fit
// its box, the box's width shared among the modules when that is less (a module snapped up to one dot no
// longer fits the box).
double ModuleInBox(const BarcodeDrawParams& params, int32_t modules, int32_t moduleInUse);

// Why modules of `twips` cannot print at `dpi` dots per inch, or empty when they can. With no resolution
// known, the finest step of the drawing (one twip) is the limit.
std::string ModuleWidthFault(double twips, int32_t dpi);

// A length in twips as a person reads it: "0.0021 in".
std::string Inches(double twips);

}  // namespace zt
