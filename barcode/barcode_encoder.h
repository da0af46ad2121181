// The abstract encoder: what every symbology shares (data forms, element geometry, pen position, text and
// format mask) and the drawing of bars, human-readable text, top text and caption on a record's graphics.
//
// Drawing space: twips with y up. Positions are lower-left corners; origin y is the lower edge of the bars.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "barcode/data_verdict.h"
#include "barcode/draw_params.h"
#include "barcode/encoder_setup.h"
#include "platform/graphics/geometry.h"

namespace zt {
class Font;
class SolidBrush;
class StringFormat;
}  // namespace zt

class CBarcodeEncoder {
 public:
  CBarcodeEncoder();
  CBarcodeEncoder(const CBarcodeEncoder&) = delete;
  CBarcodeEncoder& operator=(const CBarcodeEncoder&) = delete;

  // The fourteen operations, in their order.
  virtual void Draw();
  virtual void DrawBars() = 0;
  virtual int32_t GetSymbolWidth() = 0;
  virtual int32_t GetBarHeight();
  virtual int32_t GetModuleWidth();
  // showStartStop, showCheckDigit: 0 or 1; any other pair is taken as (1, 1).
  virtual std::string GetText(int32_t showStartStop, int32_t showCheckDigit);
  virtual std::string GetTopText();
  virtual ~CBarcodeEncoder();
  virtual std::string GetCheckDigitText();
  virtual void DrawPattern(const std::string& pattern) = 0;
  virtual int32_t GetPatternWidth(const std::string& pattern) = 0;
  // -1: the symbology has no check character.
  virtual int32_t CalcCheckDigit();
  // Whether the bars carry the check character GetCheckDigitText gives: always where the symbology adds its own
  // (the default); where the object's check flag adds it, only with the flag on.
  virtual bool CarriesCheckCharacter() const { return true; }
  // which: 0 start, 1 stop.
  virtual std::string GetStartStopText(int32_t which);
  // The "Extended" text layout of a symbology; origin and box in the flipped (y-down) text space.
  virtual void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                            int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format);
  // The one question every road asks (print, preview, export, the Data page): what the symbol carries of the
  // data as given (GetData, or GetUnits for an encoder that takes units), or why it cannot. Each symbology
  // answers by its own rules; nothing repairs the data.
  virtual zt::DataVerdict CheckData() = 0;
  // Asked of an encoder built for drawing (with its draw-parameters record) once its data is carried: why the
  // symbol cannot print at the size its box, module width and printer give it (a module narrower than a dot of
  // the printer, or of the drawing when the printer is not known); empty when it can. One rule for every
  // symbology; one whose module is fixed (the postal codes) says so with KeepFixedModule.
  virtual std::string CheckPrintSize();
  // Encoders of symbologies that carry function characters or raw bytes take the data as units; the others
  // take its letters as UTF-8 text, which the generator hands them only when the data holds nothing else.
  virtual bool TakesUnits() const { return false; }
  // 1 when the data does not fit the symbol; only the two-dimensional symbols can run out of room.
  virtual int32_t IsDataTooLong() const;

  // Render set-up that every factory runs.
  void Setup(EncoderSetup setup);
  // Data-only set-up (the verdict and check-digit texts).
  void SetData(std::string data);
  // The data as units (the render set-up takes them from EncoderSetup::units).
  void SetUnits(zt::BarcodeData units) {
    m_units = std::move(units);
    ++m_nDataChanges;
  }
  const zt::BarcodeData& GetUnits() const { return m_units; }
  // How often the data was set (Setup, SetData, SetUnits): a verdict kept for the data is kept with this count,
  // which tells it that the data changed without a copy of the data to compare.
  uint64_t DataChanges() const { return m_nDataChanges; }

  void SetTextFormat(std::string mask) { m_strTextFormat = std::move(mask); }
  std::string GetTextFormat() const { return m_strTextFormat; }
  void SetCheckDigit(int32_t flag) { m_bCheckDigit = flag; }
  int32_t GetCheckDigit() const { return m_bCheckDigit; }
  void SetSkipRotationStart(int32_t flag) { m_bSkipRotationStart = flag; }
  int32_t GetSkipRotationStart() const { return m_bSkipRotationStart; }
  void SetSkipRotationEnd(int32_t flag) { m_bSkipRotationEnd = flag; }
  int32_t GetSkipRotationEnd() const { return m_bSkipRotationEnd; }
  // The graphics state saved when this encoder's Draw set its rotation (0: none). An encoder that skips the
  // end of its rotation leaves it here; the one that ends the rotation for it may take it with SetRotationState
  // (without it, that one restores the graphics' most recent saved state), so the caller's transform comes back.
  uint32_t GetRotationState() const { return m_nRotationState; }
  void SetRotationState(uint32_t state) { m_nRotationState = state; }
  void SetCaption(std::string caption) { m_strCaption = std::move(caption); }
  const std::string& GetCaption() const { return m_strCaption; }

  // The symbol width of the data as set up.
  int32_t GetValidatedWidth();
  // The format mask applied to a text.
  std::string ApplyTextFormat(std::string text);
  // Truncates, then adds 1 when the dropped fraction is 0.5 or more (negative values only truncate).
  static int32_t RoundToInt(double value);
  // A width in twips snapped to whole dots at dpi, never below one dot.
  static int32_t SnapToDots(double twips, int32_t dpi);
  // Printing at a known resolution: the module and the wide element in whole dots of the printer (0: the
  // symbol is not drawn on the printer's dots).
  int32_t GetModuleDots() const { return m_nModuleDots; }
  int32_t GetWideDots() const { return m_nWideDots; }
  // The module the box or the setting asked for, before it was put on whole dots (twips).
  double GetModuleAsked() const { return m_dModuleAsked; }

  // Plain getters (the module width getter is the non-virtual one the generator reads).
  int32_t GetPlainModuleWidth() const { return m_nModuleWidth; }
  int32_t GetWideWidth() const { return m_nWideWidth; }
  int32_t GetOriginX() const { return m_nOriginX; }
  int32_t GetOriginY() const { return m_nOriginY; }
  double GetRatio() const { return m_dRatio; }
  const std::string& GetData() const { return m_strData; }
  const std::string& GetDisplayData() const { return DisplayText(); }
  const std::string& GetWorkingData() const { return m_strWorkingData; }
  int32_t GetTextHeight() const { return m_nTextHeight; }
  int32_t GetGuardExtensionPercent() const { return m_nGuardExtensionPercent; }
  const zt::RectL& GetSymbolRect() const { return m_rcSymbol; }
  const zt::RectL& GetTextRect() const { return m_rcText; }
  BarcodeDrawParams* GetDrawParams() const { return m_pParams; }

  // Drawing services (return 0 as the original operations do).
  // Box of the text's first character with the record's font; width and height truncated.
  int32_t MeasureTextHeight(int32_t& width, int32_t& height, zt::RectF& box, std::string text);
  int32_t BeginRotation();
  int32_t EndRotation();
  int32_t DrawText(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                   int32_t textHeight);
  int32_t DrawTopText(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                      int32_t textHeight);
  int32_t DrawCaption(int32_t textHeight, std::string caption);
  // One character of text at (x, y) in the flipped space. mode 1 measures (returns the width), 0 fills its
  // box with the background brush and draws it (returns the width), 2 only draws it (returns 0).
  int32_t DrawTextChar(zt::Graphics* graphics, int32_t index, std::string text, float x, float y,
                       const zt::StringFormat* format, int32_t mode);

 protected:
  // Bar drawing conventions for derived classes: one element at the pen, which then advances by its width.
  // A bar uses the bar brush, a space the background brush; a missing brush paints nothing. With the guard
  // extension flag set the element reaches into the text line.
  void DrawElement(int32_t width, bool bar);
  // Where an element `width` twips wide at the pen is drawn, left edge and width: on the printer's dots when the
  // bars are drawn on them (the dot pen advances), else at the pen. The caller advances the pen.
  struct PlacedElement {
    float x, width;
  };
  PlacedElement PlaceElement(int32_t width);
  // "b" / "s": a bar or space module.
  void DrawModulePattern(const std::string& pattern);
  int32_t GetModulePatternWidth(const std::string& pattern) const;
  // "n" / "w": narrow and wide elements alternating bar and space, the first one a bar unless firstIsBar is false.
  void DrawNarrowWidePattern(const std::string& pattern, bool firstIsBar = true);
  int32_t GetNarrowWidePatternWidth(const std::string& pattern) const;
  // Printing at a known resolution (the record's printer resolution): the module becomes a whole number of the
  // printer's dots, the nearest to `asked` (twips) or, when the box must hold it (`widest`, twips, above 0), the
  // nearest that still fits; the wide element the whole dots nearest the module's dots times the ratio. A module
  // finer than one dot stays as asked and is refused (CheckPrintSize).
  void PutModuleOnDots(double asked, double widest);
  // The set-up of a symbology whose module is its own (not the setting's): nothing to refuse or put on dots.
  void KeepFixedModule();
  // Dots of an element `width` twips wide on the printer's dots (module and wide element as set up).
  int32_t DotsOf(int32_t width) const;
  // Whether the symbol's geometry is whole modules from its origin both ways (the matrix symbols): drawn on the
  // printer's dots by scaling the whole symbol, not element by element.
  virtual bool DrawsModuleGrid() const { return false; }
  // The record's text brush, else its bar brush (null without a record).
  const zt::Brush* TextBrush() const;
  // Measure with the record's font on the record's graphics in the wide layout box that never wraps.
  zt::RectF MeasureWithRecordFont(const std::string& text) const;
  // The data as the human-readable text shows it: the set-up's data until the encoder sets its own. Until then it
  // is the working data itself, so that a symbol whose text is never asked for takes no copy of its data.
  const std::string& DisplayText() const { return m_bDisplayIsWorkingData ? m_strWorkingData : m_strDisplayData; }
  void SetDisplayData(std::string text) {
    m_strDisplayData = std::move(text);
    m_bDisplayIsWorkingData = false;
  }
  // The display data to change in place (copied from the working data first where it is still that).
  std::string& DisplayData();
  // CheckData of the data text and check flag the encoder holds, worked out once for them: the operations of
  // one symbol (bars, text, check character) all read this one.
  const zt::DataVerdict& VerdictOfData();

 private:
  struct KeptVerdict {
    std::string data;
    int32_t checkDigit;
    zt::DataVerdict verdict;
  };
  std::optional<KeptVerdict> m_keptVerdict;
  uint64_t m_nDataChanges = 0;

 private:
  // "Justified": background over the symbol width, then each character alone, spread over it.
  void DrawJustified(const std::string& text, float x, float y, float oh, float backgroundY, float backgroundHeight,
                     int32_t w, const zt::StringFormat* format);

 protected:

  // Fields in the order of the design.
  std::string m_strCaption;
  std::string m_strTextFormat;
  int32_t m_bSkipRotationStart = 0;
  int32_t m_bSkipRotationEnd = 0;
  std::string m_strData;
  std::string m_strDisplayData;  // see DisplayText
  bool m_bDisplayIsWorkingData = false;
  std::string m_strWorkingData;
  zt::BarcodeData m_units;
  double m_dRatio = 2.0;
  int32_t m_bCheckDigit = 0;
  int32_t m_nModuleWidth = 0;
  int32_t m_nBarHeight = 0;
  int32_t m_nOriginX = 0;
  int32_t m_nOriginY = 0;
  int32_t m_nWideWidth = 0;
  std::unique_ptr<zt::Font> m_pDefaultFont;
  std::unique_ptr<zt::SolidBrush> m_pDefaultBarBrush;
  int32_t m_bGuardExtension = 0;
  int32_t m_nTextHeight = 0;
  int32_t m_nGuardExtensionPercent = 0;
  int32_t m_nLeftGroupWidth = 0;
  int32_t m_nRightGroupWidth = 0;
  BarcodeDrawParams* m_pParams = nullptr;
  zt::RectL m_rcSymbol;
  zt::RectL m_rcText;
  int32_t m_bCircularMeasure = 0;
  uint32_t m_nRotationState = 0;
  // The printer's dots: module and wide element in dots, one dot in twips, and the pen of the drawing on them
  // (twips from the symbol's start); all 0 when the symbol is not drawn on them.
  int32_t m_nModuleDots = 0;
  int32_t m_nWideDots = 0;
  double m_dDotTwips = 0.0;
  double m_dModuleAsked = 0.0;
  bool m_bFixedModule = false;
  bool m_bOnDots = false;  // set while the bars are drawn on the printer's dots
  int32_t m_nDotPenStart = 0;
  int32_t m_nDotPenAt = 0;  // the pen (twips) the dot pen stands for
  double m_dDotPen = 0.0;

 private:
  // Draws the bars; on the printer's dots when printing at a known resolution.
  void DrawBarsOnPrinterDots();
};
