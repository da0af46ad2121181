// How fine a symbol's modules may be to print, and the symbologies that ask it (the GS1 DataBar family and
// GS1-128): a symbol whose box or module width gives modules narrower than a printer dot is refused.
#include "barcode/module_size.h"

#include <gtest/gtest.h>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace {

using namespace zt;

TEST(ModuleSize, AModuleNarrowerThanADotIsRefused) {
  // One dot at 300 dpi is 4.8 twips.
  EXPECT_EQ(ModuleWidthFault(4.0, 300),
            "the barcode's bars would be 0.0028 in wide, narrower than one dot (0.0033 in) of a printer at 300 dpi");
  EXPECT_EQ(ModuleWidthFault(4.8, 300), "");
  EXPECT_EQ(ModuleWidthFault(7.1, 203), "");
  EXPECT_NE(ModuleWidthFault(7.0, 203), "");
  // Without a known resolution the drawing's own step, a twip, is the limit.
  EXPECT_EQ(ModuleWidthFault(1.0, 0), "");
  EXPECT_EQ(ModuleWidthFault(0.5, 0),
            "the barcode's bars would be 0.0003 in wide, narrower than the finest step of the drawing (1/1440 in)");
}

TEST(ModuleSize, AStretchedSymbolTakesItsBoxsShare) {
  BarcodeDrawParams params;
  params.bounds = RectL{0, 0, 960, 500};
  EXPECT_EQ(ModuleInBox(params, 96, 20), 20.0);  // not stretched: the module in use
  params.stretchToFit = 1;
  EXPECT_EQ(ModuleInBox(params, 96, 20), 10.0);
  EXPECT_EQ(ModuleInBox(params, 24, 20), 20.0);  // a box wider than the symbol does not widen the module
  params.printerResolution = 600;
  params.deviceResolution = 300;
  EXPECT_EQ(PrintResolution(params), 600);
  params.printerResolution = 0;
  EXPECT_EQ(PrintResolution(params), 300);
}

struct PrintSizeCase {
  const char* what;
  int32_t symbology;
  std::string data;
  int32_t boxWidth;   // twips
  int32_t boxHeight;  // twips
  int32_t dpi;
  std::string why;  // empty: the symbol prints
};

// The generator's verdict with the drawing's record set: the data is carried, and the symbol must print.
TEST(ModuleSize, TheGeneratorRefusesASymbolTooFineForThePrinter) {
  const PrintSizeCase cases[] = {
      {"DataBar-14 at 10 twips a module", kSymDataBar14, "(01)12345678901231", 960, 500, 300, ""},
      // 96 modules in a third of an inch: 4.99 twips (0.0035 in), one dot at 300 dpi (4.8 twips), not at 203.
      {"DataBar-14 squeezed into a third of an inch", kSymDataBar14, "(01)12345678901231", 480, 500, 300, ""},
      {"the same at 203 dpi", kSymDataBar14, "(01)12345678901231", 480, 500, 203,
       "the barcode's bars would be 0.0035 in wide, narrower than one dot (0.0049 in) of a printer at 203 dpi"},
      {"DataBar-14 in a quarter of an inch", kSymDataBar14, "(01)12345678901231", 360, 500, 300,
       "the barcode's bars would be 0.0026 in wide, narrower than one dot (0.0033 in) of a printer at 300 dpi"},
      {"DataBar Limited at 300 dpi", kSymDataBarLimited, "(01)00012345678905", 296, 500, 300,
       "the barcode's bars would be 0.0028 in wide, narrower than one dot (0.0033 in) of a printer at 300 dpi"},
      {"DataBar Expanded", kSymDataBarExpanded, "(01)04012345678901(10)A1", 300, 500, 203,
       "the barcode's bars would be 0.0011 in wide, narrower than one dot (0.0049 in) of a printer at 203 dpi"},
      {"Stacked Omnidirectional in a box a tenth of an inch high", kSymDataBarStackedOmni, "(01)12345678901231",
       5000, 144, 300,
       "the barcode's bars would be 0.0014 in wide, narrower than one dot (0.0033 in) of a printer at 300 dpi"},
      {"GS1-128 in a wide box", kSymGS1_128, "(01)04012345678901(10)A1", 3000, 500, 300, ""},
      {"GS1-128 in a box a fifth of an inch wide", kSymGS1_128, "(01)04012345678901(10)A1", 288, 500, 300,
       "the barcode's bars would be 0.0011 in wide, narrower than one dot (0.0033 in) of a printer at 300 dpi"},
  };
  for (const PrintSizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CBarcodeGenerator g;
    g.SetSymbology(c.symbology);
    g.SetModuleWidth(20);
    g.SetData(c.data);
    ASSERT_TRUE(g.CheckData().ok) << "without a drawing the data alone is asked";
    BarcodeDrawParams params;
    params.stretchToFit = 1;
    params.bounds = RectL{0, 0, c.boxWidth - 1, c.boxHeight - 1};
    params.printerResolution = c.dpi;
    g.SetDrawParams(&params);
    const DataVerdict verdict = g.CheckData();
    EXPECT_EQ(verdict.ok, c.why.empty());
    EXPECT_EQ(verdict.why, c.why);
  }
}

}  // namespace
