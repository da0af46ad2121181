// The barcode engine's entry point. A generator holds the settings of one barcode (symbology, data, sizes and
// every per-symbology option). The operations that measure or draw share one built symbol (the encoder the
// render factory set up): it is built by the first of them and kept while the data, the settings and the
// draw record stay as they are, so a label is encoded once for all its questions. A setter that changes a
// value, a record that differs, and a drawing (which moves the encoder's pen) drop it. The check-digit text, and
// the verdict on a one-dimensional symbol not drawn, build their own data-only encoder and delete it before they
// return.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"
#include "barcode/draw_params.h"
#include "barcode/printer_text.h"

class CBarcodeEncoder;
namespace zt {
struct ResidentBarcodeFields;
}  // namespace zt

// The symbologies whose symbol is two-dimensional (PDF417, MicroPDF417, Data Matrix, QR Code, Micro QR Code).
bool IsTwoDimensional(int32_t id);

class CBarcodeGenerator {
 public:
  CBarcodeGenerator();
  // Copies the settings; the copy holds no encoder.
  CBarcodeGenerator(const CBarcodeGenerator& other) = default;
  CBarcodeGenerator& operator=(const CBarcodeGenerator& other) = default;
  virtual ~CBarcodeGenerator();

  // Setters store their argument unchanged unless said otherwise.
  // The data as units: letters, function characters and raw bytes.
  void SetData(zt::BarcodeData data) { Change(m_data, std::move(data)); }
  // Plain text (UTF-8): every character a letter.
  void SetData(std::string_view text) { SetData(zt::BarcodeData::FromUtf8(text)); }
  void SetData(const char* text) { SetData(std::string_view(text)); }
  // Keeps a copy of the record for the operations that follow; the caller's record is never referred to
  // after this call. The graphics, brushes and font that the record names stay borrowed: a drawing sets its
  // record again before its operations. Null forgets the record. A record equal in every field to the one
  // held keeps the built symbol.
  void SetDrawParams(const BarcodeDrawParams* params);
  void SetRatio(double ratio) { Change(m_dRatio, ratio); }
  void SetModuleWidth(double width) { Change(m_dModuleWidth, width); }
  void SetBarHeight(double height) { Change(m_dBarHeight, height); }
  void SetPositionY(int32_t y) { Change(m_nPositionY, y); }
  void SetPositionX(int32_t x) { Change(m_nPositionX, x); }
  void SetSymbology(int32_t id) { Change(m_nSymbology, id); }
  void SetRowHeight(int32_t height) { Change(m_nRowHeight, height); }
  void SetColumns(int32_t columns) { Change(m_nColumns, columns); }
  void SetRows(int32_t rows) { Change(m_nRows, rows); }
  void SetErrorCorrectionLevel(int32_t level) { Change(m_nErrorCorrectionLevel, level); }
  void SetCheckDigit(int32_t flag) { Change(m_bCheckDigit, flag); }
  void SetResized(int32_t flag) { Change(m_bResized, flag); }
  void SetTruncated(int32_t flag) { Change(m_bTruncated, flag); }
  void SetDataMatrixShape(int32_t shape) { Change(m_nDataMatrixShape, shape); }
  void SetDataMatrixFunctionCode(int32_t code) { Change(m_nDataMatrixFunctionCode, code); }
  void SetAutoSize(int32_t flag) { Change(m_bAutoSize, flag); }
  // Kept only for the printer driver, which receives it unchanged; no encoder reads it.
  void SetReservedOption(int32_t value) { m_nReservedOption = value; }
  void SetAddOn(int32_t addOn) { Change(m_nAddOn, addOn); }
  void SetAddOnTextMode(int32_t mode) { Change(m_nAddOnTextMode, mode); }
  void SetISBNInputFormat(int32_t format) { Change(m_nISBNInputFormat, format); }
  void SetISSNInputFormat(int32_t format) { Change(m_nISSNInputFormat, format); }
  void SetUPCEInputFormat(int32_t format) { Change(m_nUPCEInputFormat, format); }
  void SetDataBarLimitedInputFormat(int32_t format) { Change(m_nDataBarLimitedInputFormat, format); }
  void SetDataBar14InputFormat(int32_t format) { Change(m_nDataBar14InputFormat, format); }
  void SetBearerBarType(int32_t type) { Change(m_nBearerBarType, type); }
  void SetBearerBarThickness(int32_t thickness) { Change(m_nBearerBarThickness, thickness); }
  void SetQuietZone(int32_t zone) { Change(m_nQuietZone, zone); }
  void SetQRVersion(int32_t version) { Change(m_nQRVersion, version); }
  void SetQRErrorLevel(char level) { Change(m_chQRErrorLevel, level); }
  void SetQRMask(int32_t mask) { Change(m_nQRMask, mask); }
  void SetHIBCCheck(int32_t flag) { Change(m_bHIBCCheck, flag); }
  void SetISBNType(int32_t type) { Change(m_nISBNType, type); }
  void SetTextFormat(std::string mask) { Change(m_strTextFormat, std::move(mask)); }
  void SetCircular(int32_t flag) { Change(m_bCircular, flag); }
  // 25.0 to 70.0 is stored; anything else (or not a number) stores 33.33.
  void SetAperture(double percent);
  void SetAusPostFormat(int32_t format) { Change(m_nAusPostFormat, format); }
  void SetTrioptic(int32_t flag) { Change(m_bTrioptic, flag); }
  // Copies six flags.
  void SetSegmentFlags(const int32_t* flags);
  void SetStrictGS1(int32_t flag) { Change(m_bStrictGS1, flag); }

  const zt::BarcodeData& GetDataUnits() const { return m_data; }
  // The data as a person writes it (UTF-8, names for what is no letter).
  std::string GetData() const { return m_data.Written(); }
  // Null until a record has been set: tells whether the object has been drawn.
  const BarcodeDrawParams* GetDrawParams() const { return m_drawParams ? &*m_drawParams : nullptr; }
  double GetRatio() const { return m_dRatio; }
  double GetModuleWidthSetting() const { return m_dModuleWidth; }
  double GetBarHeight() const { return m_dBarHeight; }
  int32_t GetPositionY() const { return m_nPositionY; }
  int32_t GetPositionX() const { return m_nPositionX; }
  int32_t GetSymbology() const { return m_nSymbology; }
  int32_t GetRowHeight() const { return m_nRowHeight; }
  int32_t GetColumns() const { return m_nColumns; }
  int32_t GetRows() const { return m_nRows; }
  int32_t GetErrorCorrectionLevel() const { return m_nErrorCorrectionLevel; }
  int32_t GetCheckDigit() const { return m_bCheckDigit; }
  int32_t GetResized() const { return m_bResized; }
  int32_t GetTruncated() const { return m_bTruncated; }
  int32_t GetDataMatrixShape() const { return m_nDataMatrixShape; }
  int32_t GetDataMatrixFunctionCode() const { return m_nDataMatrixFunctionCode; }
  int32_t GetAutoSize() const { return m_bAutoSize; }
  int32_t GetReservedOption() const { return m_nReservedOption; }
  int32_t GetAddOn() const { return m_nAddOn; }
  int32_t GetAddOnTextMode() const { return m_nAddOnTextMode; }
  int32_t GetISBNInputFormat() const { return m_nISBNInputFormat; }
  int32_t GetISSNInputFormat() const { return m_nISSNInputFormat; }
  int32_t GetUPCEInputFormat() const { return m_nUPCEInputFormat; }
  int32_t GetDataBarLimitedInputFormat() const { return m_nDataBarLimitedInputFormat; }
  int32_t GetDataBar14InputFormat() const { return m_nDataBar14InputFormat; }
  int32_t GetBearerBarType() const { return m_nBearerBarType; }
  int32_t GetBearerBarThickness() const { return m_nBearerBarThickness; }
  int32_t GetQuietZone() const { return m_nQuietZone; }
  int32_t GetQRVersion() const { return m_nQRVersion; }
  char GetQRErrorLevel() const { return m_chQRErrorLevel; }
  int32_t GetQRMask() const { return m_nQRMask; }
  int32_t GetHIBCCheck() const { return m_bHIBCCheck; }
  int32_t GetISBNType() const { return m_nISBNType; }
  std::string GetTextFormat() const { return m_strTextFormat; }
  int32_t GetCircular() const { return m_bCircular; }
  double GetAperture() const { return m_dAperture; }
  int32_t GetAusPostFormat() const { return m_nAusPostFormat; }
  int32_t GetTrioptic() const { return m_bTrioptic; }
  int32_t GetStrictGS1() const { return m_bStrictGS1; }

  // Operations. A symbology id outside 0..35, or one whose encoder is not part of the program, gives the
  // neutral result: nothing drawn, width 0, empty text, not too long.
  // Draws the symbol of the data that CheckData carries; refused data draws nothing.
  void Draw(std::string caption);
  std::string GetText();
  std::string GetTopText();
  int32_t GetSymbolWidth();
  void GetSymbolSize(int32_t& width, int32_t& height);
  int32_t GetModuleWidth();
  // Module width of the encoder in the encoder slot (0 when none): for callers holding a CreateEncoder build.
  int32_t GetEncoderModuleWidth() const;
  int32_t IsDataTooLong();
  // The one question every road asks before a symbol is drawn, measured for a label or printed: what the symbol
  // carries of the generator's data as it stands, or why it cannot. An encoder that takes text (no function
  // characters or bytes) refuses a function character or byte of the data by name; a two-dimensional symbol
  // refuses data that does not fit its size and error correction level. With a draw-parameters record set, a
  // symbol that cannot print at the size its box and printer give it (CBarcodeEncoder::CheckPrintSize) is refused
  // too. Kept until data or settings change.
  zt::DataVerdict CheckData();
  std::string GetCheckDigitText();
  // GS1 services of the data dialogs, for callers that hold a generator (gs1/gs1_check_digits.h has them
  // without one): the modulo-10 check digit of a digit string, and (length - 1) / 2 for a text of odd length
  // below 20 characters, else -1.
  int32_t CalcGS1CheckDigit(std::string digits);
  int32_t GetGS1MiddleIndex(std::string text);

  // Printer-native printing (barcode_generator_printer.cpp) on a printer of the program's own driver family,
  // through the escape sink of the graphics (nothing is sent without one). Mode 1 sends the description block,
  // mode 3 the data blocks: the human-readable text (argument sequence), the top text (sequence + 1) and the
  // bar data (sequence + 2). gs1StartFlag 1 puts "~201" before GS1-128 data; symbologyTextFlag makes Code 39,
  // Code 39 full ASCII, both 2 of 5 and UPC-E send their own text; printer families 1 to 3 get escaped texts;
  // counterAllowance is added to the expected length of counter data.
  void SendPrinterCommand(int32_t offsetX, int32_t offsetY, int32_t mode, zt::Graphics* graphics, int32_t sequence,
                          int32_t blockTotal, int32_t printMode, int32_t graphicsCount, int32_t dataSource,
                          int32_t gs1StartFlag, int32_t symbologyTextFlag, int32_t printerFamily,
                          const zt::ResidentBarcodeFields* resident, int32_t counterAllowance);
  // Why the printer's own barcodes cannot print this barcode as its data and texts say (a letter beyond its
  // code page, data longer than a command block carries), with the options SendPrinterCommand is given; empty
  // when they can. Asked before anything is sent: SendPrinterCommand sends nothing of such a barcode.
  std::string PrinterCommandRefusal(int32_t gs1StartFlag, int32_t symbologyTextFlag, int32_t printerFamily);
  // The symbology's own text for the printer: no text for QR Code and Micro QR, UPC-E without its first digit.
  std::string GetPrinterText();

  // The factories (encoder_factory.cpp): build the encoder of an id into the encoder slot from one table of
  // builds. The render factory runs the full set-up; the data-only factory gives data and the options that
  // change how data is read. The caller deletes the encoder (ReleaseEncoder) when it is done. The slot is
  // apart from the built symbol that the operations keep.
  void CreateEncoder(int32_t id);
  void CreateDataEncoder(int32_t id);
  CBarcodeEncoder* GetEncoder() const { return m_pEncoder.get(); }
  void ReleaseEncoder();
  // How many symbols the generators of this thread have built for drawing and measuring (a benchmark's count of
  // the work a label's symbol costs).
  static uint64_t& SymbolBuilds();

 private:
  // The encoder of one operation: the kept symbol, or a data-only build deleted when the operation leaves.
  class BuiltEncoder;

  // One factory run with the settings it reads (encoder_factory.cpp).
  class EncoderBuild;

  // The record handed to one build: a fresh copy of the caller's record, so nothing an encoder writes into
  // it (defaults, the aperture) carries over to the next operation. Null without a record.
  BarcodeDrawParams* PrepareBuildParams();

  // Stores a setting; a new value drops the built symbol and the verdict.
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    DropSymbol();
    m_verdict.reset();
  }
  void DropSymbol() { m_symbol.reset(); }
  zt::DataVerdict Judge();
  // The data as the printer's own barcodes get it (printer_text.h).
  PrinterText PrinterDataText(int32_t gs1StartFlag, int32_t symbologyTextFlag, int32_t printerFamily);

  // Copyable as empty: a copied (or assigned) generator holds no encoder. Out of line, where the encoder type
  // is complete.
  struct EncoderSlot {
    std::unique_ptr<CBarcodeEncoder> p;
    EncoderSlot();
    EncoderSlot(const EncoderSlot&);
    EncoderSlot& operator=(const EncoderSlot&);
    ~EncoderSlot();
    CBarcodeEncoder* get() const { return p.get(); }
    void reset();
    explicit operator bool() const { return p != nullptr; }
  };

  EncoderSlot m_pEncoder;
  // The built symbol of the operations; its encoder refers to m_buildParams.
  EncoderSlot m_symbol;
  zt::BarcodeData m_data = zt::BarcodeData::FromUtf8("123");
  // The verdict on the data and settings as they stand.
  std::optional<zt::DataVerdict> m_verdict;
  std::optional<BarcodeDrawParams> m_drawParams;
  BarcodeDrawParams m_buildParams;
  double m_dRatio = 3.0;
  double m_dModuleWidth = 10.0;
  double m_dBarHeight = 1.0;
  int32_t m_nPositionY = 320;
  int32_t m_nPositionX = 20;
  int32_t m_nSymbology = 20;
  int32_t m_nRowHeight = 0;
  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;
  int32_t m_nErrorCorrectionLevel = 0;
  int32_t m_bCheckDigit = 0;
  int32_t m_bResized = 1;
  int32_t m_bTruncated = 0;
  int32_t m_nDataMatrixShape = 0;
  int32_t m_nDataMatrixFunctionCode = 0;
  int32_t m_bAutoSize = 0;
  int32_t m_nReservedOption = 0;
  int32_t m_nAddOn = 2;
  int32_t m_nAddOnTextMode = 0;
  int32_t m_nISBNInputFormat = 0;
  int32_t m_nISSNInputFormat = 0;
  int32_t m_nUPCEInputFormat = 0;
  int32_t m_nDataBarLimitedInputFormat = 0;
  int32_t m_nDataBar14InputFormat = 0;
  int32_t m_nBearerBarType = 0;
  int32_t m_nBearerBarThickness = 0;
  int32_t m_nQuietZone = 0;
  int32_t m_nQRVersion = 0;
  char m_chQRErrorLevel = 'M';
  int32_t m_nQRMask = 3;
  int32_t m_bHIBCCheck = 1;
  int32_t m_nISBNType = 0;
  std::string m_strTextFormat;
  int32_t m_bCircular = 0;
  double m_dAperture = 33.33;
  int32_t m_nAusPostFormat = 0;
  int32_t m_bTrioptic = 0;
  std::array<int32_t, 6> m_segmentFlags{};
  int32_t m_bStrictGS1 = 0;
};
