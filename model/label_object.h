// One object on a label, and for a group the objects it holds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/label_image.h"
#include "model/label_types.h"
#include "model/logfont_archive.h"
#include "barcode/barcode_generator.h"
#include "model/connection_record.h"
#include "platform/core/archive.h"
#include "platform/core/date_time_formatter.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

namespace zt {

class CArchive;
class Graphics;
class LabelReadContext;
class LabelViewServices;
class Pen;
class PlacedDrawing;
class RichTextBuffer;

// The three rich-text defaults of a new object.
extern const char* const kDefaultObjectRtf;
extern const char* const kDefaultTemplateRtf;
extern const char* const kDefaultDataRtf;

// The fields that CopyFrom copies as values: every stored field and the run-time state that travels
// with a copy. Images, children and the print-job state are CLabelObject's own.
struct LabelObjectFields {
  // Geometry, kind and entered values.
  int32_t left = 720;
  int32_t top = -360;
  int32_t width = 2160;
  int32_t height = -360;
  int32_t kind = kindRectangle;
  int32_t auxValue1 = 0;
  int32_t auxValue2 = 0;
  double enteredLeft = 0.0;
  double enteredTop = 0.0;
  double enteredWidth = 0.0;
  double enteredHeight = 0.0;
  int32_t enteredUnit = unitInch;
  int32_t geometryFlag1 = 1;
  int32_t geometryFlag2 = 1;

  // Images (the decoded images are members of CLabelObject).
  int32_t keepAspect = 0;
  std::vector<uint8_t> rawImage;
  int32_t rawImageSize = 0;
  int32_t imageOption1 = 0;
  std::string imageText1;
  std::string imageText2;
  std::string imageText3;
  std::string imageText4;
  int32_t imageFilter = 0;
  std::string imagePath;
  int32_t imageFilterValue = 32;
  int32_t imageThreshold = 64;

  // Text, fonts and text options.
  std::string text = kDefaultObjectRtf;
  std::string textTemplate = kDefaultTemplateRtf;
  std::string textFormatName = "Plain Text";
  LogFont legacyFont = MakeLogFont(864, "Arial");
  LogFont textFont = MakeLogFont(16, "Arial");
  std::string plainText = "Text";
  Color textColor = Color(0, 0, 0);
  std::string wideText = "Text";
  int32_t wordWrap = 0;
  int32_t textFitMode = 1;
  std::string rtfSizing;
  double textLayoutOption1 = 0.2;
  int32_t textLayoutOption2 = 0;
  int32_t textLayoutOption3 = 0;
  int32_t textLayoutOption4 = 0;
  double textLayoutOption5 = 0.7;
  int32_t textLayoutOption6 = 1;
  double textLayoutOption7 = 2.5;
  int32_t textFontOption = 0;
  int32_t fitVariableData = 0;
  int32_t textKindOption = 0;
  int32_t phantom = 0;
  int32_t whiteOnBlack = 0;
  int32_t circularText = 0;
  uint32_t borderColor2 = 0;
  int32_t textBorderOption1 = 1;
  int32_t textBorderOption2 = 0;
  int32_t textBorderOption3 = 0;
  double textBorderValue = 0.0;
  int32_t textBorderWidth = 5;
  int32_t encoding = 0;
  int32_t rightToLeft = 0;
  int32_t nonLocalEncoding = 0;
  int32_t textVariant = 0;
  int32_t specialTextType = 0;
  int32_t specialTextOption = 0;
  int32_t autoFit = 0;
  int32_t minFontSize = 5;
  int32_t maxFontSize = -1;
  int32_t lockData = 0;
  std::vector<std::string> tokenList;
  int32_t tokenOption1 = 0;
  int32_t tokenOption2 = -1;
  int32_t tokenOption3 = 0;
  int32_t textOption10 = 0;
  int32_t textOption11 = 0;
  std::string textOption12;
  int32_t textOption13 = 1;
  int32_t wrapAtSpace = 1;
  int32_t spaceFilling = 1;

  // Lines and borders.
  double lineWidth = 5.0;
  Color lineColor = Color(0, 0, 0);
  int32_t borderOn = 0;
  int32_t lineStyle = 0;
  int32_t lineThicknessIndex = 0;
  int32_t lineCapStart = 0;
  int32_t lineCapEnd = 0;
  int32_t lineDirection = 0;

  // Fills and colours.
  Color fillColor = Color(0, 0, 0);
  Color backColor = Color(255, 255, 255);
  int32_t fillStyle = 1;
  int32_t transparent = 1;
  int32_t fillPattern = 0;
  int32_t gradientDirection = 0;
  Color gradientStart = Color(255, 255, 255);
  Color gradientEnd = Color(0, 0, 255);
  double gradientRatio = 0.5;

  // Shapes, arrows and polygons.
  double cornerWidth = 0.0;
  double cornerHeight = 0.0;
  int32_t ellipsePart = 0;
  int32_t startAngle = 0;
  int32_t endAngle = 360;
  int32_t insideRadius = 0;
  int32_t convertEllipse = 0;
  int32_t polygonSides = 8;
  int32_t lineJoin = 0;
  int32_t innerRadius = 40;
  int32_t convertedShape = 0;
  int32_t angularShift = 0;
  int32_t perfectCircle = 0;
  int32_t slant = 0;
  int32_t arrow = 0;
  int32_t arrowHead = 70;
  int32_t arrowStem = 40;
  int32_t arrowType = 0;

  // Rotation.
  int32_t unrotatedWidth = 0;
  int32_t unrotatedHeight = 0;
  int32_t rotationLayoutValue = 0;
  int32_t referenceHeight = 0;
  int32_t rotation = 0;
  int32_t rotationChoice = 0;

  // Layout state kept by the design view.
  int32_t layoutFlag1 = 0;
  int32_t layoutFlag2 = 0;
  int32_t layoutFlag3 = 0;
  int32_t layoutValue1 = 0;
  int32_t layoutValue2 = 0;

  // Barcode settings.
  double moduleWidthShown = 0.0125;
  uint32_t autoSize = 1;
  uint32_t checkDigit = 0;
  uint32_t addOn = 0;
  uint32_t symbology = 20;
  std::string data = "12345678";
  // `data` as the label file stored it: a QR Code's Shift JIS bytes are written back as they were while the
  // data is the text they gave.
  CArchive::StoredString storedData;
  double ratio = 3.0;
  std::string dataPart1;
  std::string dataPart2;
  std::string dataPart3;
  double moduleWidth = 0.0125;
  int32_t eccLevel = 0;
  int32_t truncated = 0;
  int32_t dataColumns = 2;
  int32_t rowHeight = 0;
  int32_t dataMatrixShape = 0;
  int32_t dataMatrixFunction = 0;
  int32_t bearerBarType = 0;
  int32_t bearerBarThickness = 2;
  int32_t quietZone = 9;
  int32_t densityIndex = 0;
  int32_t upceInput = 0;
  int32_t qrMask = 8;
  int32_t qrVersion = 0;
  char qrErrorLevel = 'M';
  int32_t qrStartMode = 0;
  std::string dataRtf = kDefaultDataRtf;
  int32_t hibcCheck = 1;
  int32_t isbn13 = 1;
  int32_t circular = 0;
  double aperture = 33.33;
  int32_t trioptic = 0;
  int32_t textColorDiffers = 0;
  Color barcodeTextColor = Color(0, 0, 0);
  int32_t dataOption = 0;
  int32_t nativeBarcodeOption = 0;
  int32_t dataOption2 = 0;
  int32_t isbnOption = 0;
  int32_t useHyphens = 0;
  int32_t microPdfOption = 0;
  int32_t microPdfSize = 0;
  int32_t strictGs1 = 0;
  int32_t gs1Option = 0;

  // Human-readable text of barcodes.
  uint32_t hrStyle = 0;
  uint32_t hrOption = 0;
  uint32_t hrShowText = 1;
  uint32_t hrShowCheckDigit = 0;
  uint32_t hrShowStartStop = 1;
  uint32_t hrPlacement = 0;
  uint32_t hrAlignment = 0;
  LogFont hrFont = MakeLogFont(180, "Arial");
  std::string hrFormatText;
  double hrOffsetX = 0.0;
  double hrOffsetY = 0.03;
  int32_t hrFormatOn = 0;
  std::string hrFormat = "????????";

  // Application-identifier data.
  std::string aiCode = "00";
  std::string aiSuffix;
  std::string aiData1 = "5";
  std::string aiData2;
  int32_t rowCount = 0;
  std::vector<std::string> rowAi;
  std::vector<std::string> rowAiSuffix;
  std::vector<std::string> rowData1;
  std::vector<std::string> rowData2;
  std::vector<std::string> rowData3;
  std::vector<int32_t> rowFlags;
  int32_t rowMode = 0;

  // Data source.
  int32_t dataSource = sourceUserInput;
  std::string prefix;
  std::string suffix;
  int32_t unicodeValues = 0;
  std::string fieldName;
  std::string fieldText;
  int32_t databaseOption = 0;
  int32_t dbOption1 = 0;
  int32_t dbOption2 = 0;
  int32_t dbOption3 = 0;
  std::string dbText1 = "x";
  std::string dbText2;
  int32_t pickOption1 = 0;
  int32_t pickOption2 = 0;
  int32_t pickOption3 = 0;
  std::string pickText1 = "x";
  std::string pickText2;
  int32_t dbOption4 = 0;
  std::string promptName;
  int32_t promptOption = 1;

  // Counter.
  int64_t counterStart = 1;
  int64_t counterLimit = 99999;
  int32_t counterStep = 1;
  int32_t countDown = 0;
  int32_t counterRepeat = 1;
  int32_t counterWidth = 5;
  int32_t counterBase = baseDecimal;
  int32_t continueNumbering = 0;
  int32_t counterOption = 1;
  int32_t padMode = padZeros;
  int32_t rollover = 0;
  int32_t counterOption2 = 0;
  int64_t rolloverMinimum = 1;
  int64_t rolloverMaximum = 99999;
  std::string counterStartText = "1";
  std::string rolloverMaximumText = "99999";
  std::string rolloverMinimumText = "1";
  int32_t startFromPrompt = 0;
  std::string startPromptName;
  int32_t counterOption3 = 0;
  std::string padText = "0";
  int32_t counterOption4 = 5;

  // Date and time.
  std::string dateFormat = "M/d/yy";
  int32_t dateOption1 = 0;
  int32_t dateOption2 = 0;
  int32_t dateOption3 = 0;
  int32_t dateOption4 = 0;
  std::string timeFormat = "h:mm tt";
  int32_t timeOption1 = 0;
  int32_t timeOption2 = 0;
  int32_t timeOption3 = 0;
  int32_t timeOption4 = 0;
  int32_t timeOption5 = 0;

  // Linked fields, pick lists and text functions.
  std::vector<std::string> fieldList;
  std::string separator;
  std::string linkPrefix;
  std::string linkSuffix;
  std::vector<int32_t> functionCodes;
  std::vector<int32_t> functionArgs;
  std::vector<std::string> functionTexts;
  std::vector<int32_t> textFunctionCodes;
  std::vector<std::string> textFunctionTexts;

  // Currency.
  std::string currencySymbol = "$";
  int32_t currencyDecimals = 2;
  std::string currencyText1;
  std::string currencyText2 = "-";
  int32_t currencyOption1 = 0;
  int32_t currencyOption2 = 0;
  std::string currencyText3 = ".";
  int32_t negativeFormat = 0;
  int32_t currencyCase = 2;

  // RFID and pass-through values.
  int32_t rfidOption1 = 0;
  int32_t rfidOption2 = 0;
  int32_t rfidOption3 = 0;
  int32_t passThroughValue1 = 0;
  int32_t passThroughValue2 = 0;
  int32_t passThroughValue3 = 0;

  // Printer-resident rendering.
  int32_t usePrinterFont = 0;
  LogFont printerFont = MakeLogFont(864, "");
  int32_t nativeOption = 0;

  // Special marks.
  int32_t fimType = 'A';

  // Groups.
  int32_t childOffsetX = 0;
  int32_t childOffsetY = 0;
  double relativeLeft = 0.0;
  double relativeTop = 0.0;
  double relativeWidth = 0.0;
  double relativeHeight = 0.0;

  // Database connection.
  CConnectionRecord connection;

  // Run-time members copied by CopyFrom.
  std::vector<int32_t> runtimeIntList;
  std::array<int32_t, 5> pageWorkState{};
  std::array<int32_t, 3> pageFlags{};
  int32_t printedFlag = 0;
  // The barcode Data page's POSTNET length (5, 6, 9, 11) and Intelligent Mail routing-code length (0, 5, 9,
  // 11); the encoders follow the data's own length, so the file keeps neither.
  int32_t postnetLength = 5;
  int32_t routingLength = 0;
  // Where a prompt's value comes from at print time (0 the keyboard, 1 a drop file or prompt file): shown again
  // by the prompt settings while the label is open. The label file's record has no field for it, and print-time
  // prompting takes values by name whichever it is, so a reopened file starts from the keyboard.
  int32_t promptInputSource = 0;
  // The label file held a picture for the image (image) or its filtered form (secondImage) that did not decode
  // when the label was read: the slot is empty, and the label cannot print as its file says.
  bool imageUndecodable = false;
  bool secondImageUndecodable = false;

};

// A statement and the values of its "?" markers, in order.
struct ParameterizedQuery {
  std::string sql;
  std::vector<std::string> values;
};

class CLabelObject : public LabelObjectFields {
 public:
  // The version that WriteRecord writes.
  static constexpr double kRecordVersion = 5.9;
  // Groups nested deeper than this, or a tree of more objects than this in a record read on its own, make
  // a record unreadable: an object takes kilobytes in memory but only eight bytes in a file.
  static constexpr int kMaxGroupDepth = 64;
  static constexpr int kMaxObjectsPerRecord = 10000;

  CLabelObject();
  virtual ~CLabelObject();
  CLabelObject(const CLabelObject&) = delete;
  CLabelObject& operator=(const CLabelObject&) = delete;

  // A deep copy owned by the caller.
  std::unique_ptr<CLabelObject> Clone() const;
  // Makes this object a deep copy of `source`; the print-job context stays this object's own.
  void CopyFrom(const CLabelObject& source);
  void DeleteChildren();

  // The versioned record (label_object_record.cpp). Writing drops the raw bytes of an image that is not
  // a metafile. Reading fills an object just constructed with the defaults; damaged input raises
  // CArchiveException and leaves no half-read child in the tree.
  // A record read on its own holds at most kMaxObjectsPerRecord objects; one bound to the sample database
  // is pointed at the copy in programFolder when one is given.
  void WriteRecord(CArchive& ar, PictureForm pictures = PictureForm::png);
  // The record as a label file would hold it, its pictures by their identity (nothing encoded): equal for two
  // objects that store the same; empty when the record cannot be written.
  std::string StoredIdentity();
  void ReadRecord(CArchive& ar, const std::string& programFolder = {});
  // A record of a label: the label's budget and program folder; its images are decoded when the caller
  // runs context.DecodeImages after the label's last record (never after an archive error: the context
  // then points into objects that are gone).
  void ReadRecord(CArchive& ar, LabelReadContext& context);

  // Group walks (label_object_groups.cpp).
  void OffsetChildren(int32_t dx, int32_t dy);
  void PlaceChildren(int32_t originX, int32_t originY);
  void ResizeChildren(int32_t originX, int32_t originY, int32_t newWidth, int32_t newHeight);
  int32_t ResetPrintFlag();
  int32_t GetRecordGroupIndex(int32_t record) const;
  int32_t FindByFieldName(const std::string& name, const CLabelObject* except) const;
  int32_t CollectFieldNames(std::vector<std::string>* names, const CLabelObject* except) const;
  int32_t HasLinkedField() const;
  int32_t HasFlaggedDatabaseField() const;
  int32_t ContainsRfid() const;
  int32_t IsAllUserInput() const;
  int32_t ClearConflictingFieldName(const LabelViewServices* view);
  int32_t SetPrintJobContext(int32_t value1, int32_t value2, int32_t value3, const LabelViewServices* view);
  // Continues "Update After Print" counters where the last job stopped; markModified is called for each
  // counter whose start changed. Returns the number of counters advanced.
  int32_t AdvanceCounterStart(const std::function<void()>& markModified);

  // Counter arithmetic (label_object_counter.cpp).
  std::string GetCounterValueText(int32_t labelNumber);
  std::string FormatCounterValue(int64_t value, bool fullWidthRange) const;
  static int64_t GetCounterMaximum(int32_t width, int32_t base);
  int64_t ParseCounterText(const std::string& text) const;
  // True when the text's value is beyond the largest a counter holds (2^63 - 1), which would wrap.
  bool CounterTextTooLarge(const std::string& text) const;
  // The first of start, maximum and minimum that is too large, as "start value "…"", or "".
  std::string CounterValueTooLarge() const;
  // Why the counter's start would print as another number: it lies outside the range the counter counts in, which
  // it would wrap into. Empty when it does not.
  std::string CounterStartOutsideRange() const;
  std::string PadCounterText(const std::string& text) const;
  std::string GetCounterTextUp(const std::string& text, int32_t amount);
  std::string GetCounterTextDown(const std::string& text, int32_t amount);
  int32_t IsValidCounterText(const std::string& text) const;

  // Drawing on any Graphics in twips with y up, and the printer blocks (defined in render/objects/).
  // A highlight pen draws only the outline shape; pass 0 is ordinary drawing, 1 to 4 the printer-native
  // passes; the simulated resolution is for barcodes on the screen. Returns 0.
  int32_t Draw(const LabelViewServices* view, int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass,
               Graphics& graphics, int32_t reserved1, int32_t reserved2, const Pen* highlightPen,
               int32_t labelIndex, int32_t printing, int32_t simulatedDpi);
  static double LineWidthFromIndex(int32_t index);
  std::string GetEvaluatedText() const;
  std::u16string GetEvaluatedTextW() const;
  int32_t DrawFimBars(Graphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& pattern);
  void SendShapeBlock(int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& graphics, int32_t sequence,
                      int32_t objectCount, int32_t jobValueA, int32_t jobValueB, int32_t x, int32_t y, int32_t w,
                      int32_t h);
  void SendRfidDataBlock(int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& graphics,
                         int32_t sequence, int32_t objectCount, int32_t jobValueA, int32_t jobValueB,
                         const std::string& data, int32_t x, int32_t y, int32_t w, int32_t h);
  void SendPassThroughControl(int32_t function, Graphics& graphics, int32_t value);

  // Variable data of one printed label (defined in render/variables/). Evaluation returns 0; pass 1 joins
  // linked fields, pass 2 re-queries database fields whose query names other fields, any other pass is 0.
  int32_t EvaluateForLabel(int32_t copyGroup, int32_t labelNumber, int32_t pass);
  static std::string FillRtfTemplate(const std::string& text, const std::string& rtfTemplate);
  // The part of a template before where its value goes (all of it when it has no place for one): what every
  // label's text begins with.
  static std::string_view RtfTemplateHead(std::string_view rtfTemplate);
  std::string GetCounterText(int32_t copyGroup);
  std::string GetPromptValue(int32_t copyGroup, int32_t labelNumber) const;
  std::string GetRotatingPickListItem(int32_t copyGroup, int32_t labelNumber) const;
  void EscapeRtfText(std::string& text) const;
  void SetEvaluatedText(const std::string& text);
  void SetEvaluatedTextW(const std::u16string& text);
  // A print or export job binds the objects to its view for its length; all return 0.
  int32_t AttachDataSource(LabelViewServices* view);
  int32_t DetachDataSource(int32_t flag);
  int32_t PrepareForPrinting();
  // The object's own text function (text objects only; other kinds get the value back).
  std::string ApplyTextFunction(const std::string& value) const;
  // The query with each "[[name]]" turned into a "?" marker bound to the value the label published.
  ParameterizedQuery SubstituteFieldReferences(const std::string& sql, const LabelViewServices* view) const;
  static std::string StripTrailingDot(const std::string& value);

  // The Database source of the object (defined in render/variables/database_source*.cpp). Opening returns 1
  // when the settings name no source, 0 otherwise (failures included); the position is not used.
  int32_t OpenDatabaseSource(int32_t position);
  int32_t CloseDatabaseSource();
  int32_t LoadFieldNames();
  // Each "[[name]]" of a field of the record source becomes the current record's value (a space when blank).
  std::string ReplaceFieldTokens(const std::string& text, int32_t blank);
  std::u16string ReplaceFieldTokensWide(const std::string& text, int32_t blank);
  int32_t GetSelectedRecord(int32_t index) const;
  int32_t IsNumericFieldWithTrailingDot(const std::string& value, const std::string& field) const;
  // Pass 0 and pass 2 of a Database object: read, publish and store its value for the label. Return 0.
  int32_t EvaluateDatabaseField(int32_t copyGroup, int32_t labelNumber);
  int32_t EvaluateFlaggedDatabaseField();

  // Rebuilt from the barcode settings before each use; neither stored nor copied.
  CBarcodeGenerator generator;

  // Owned images and children.
  std::unique_ptr<CLabelImage> image;
  std::unique_ptr<CLabelImage> secondImage;
  std::vector<std::unique_ptr<CLabelObject>> children;
  // The picture a Database or prompt image decoded when its label was checked, kept for the label's drawing so
  // the file is decoded once, and shared by the images that name the same file; neither stored nor copied.
  std::shared_ptr<const Bitmap> checkedPicture;
  std::string checkedPicturePath;
  // The symbol of a barcode, or the text, that the print's check placed on the page it prints on, which the
  // drawing then paints: the check reads the very drawing that prints. Neither stored nor copied.
  std::shared_ptr<const PlacedDrawing> placedDrawing;
  // The field whose value the last evaluation could not put in the text, as the text would have grown past
  // what a label holds: the label is refused rather than printed with the field's token. Neither stored nor
  // copied.
  std::string oversizedField;
  // The field whose value in the last evaluation was bytes, not text: the label is refused rather than printed
  // without it. Neither stored nor copied.
  std::string binaryField;
  // Why the record of the last evaluation could not be read from the data source (the job's one line), which
  // would otherwise print without its values. Neither stored nor copied.
  std::string sourceReadFailure;

  // Why the print on the designer's printer would refuse this barcode (its dots, the label's edges), as the design
  // screen judged it before drawing it; the screen crosses the symbol out with it. Neither stored nor copied.
  std::string printRefusal;
  // The label's edges as the screen judged the refusal against them: where the reason of a crossed-out object
  // can be read, since what lies past the label is not shown. Empty when not judged. Neither stored nor copied.
  RectL refusalReadableWithin;

  // Resize state of the design view; not stored and not copied.
  int32_t layoutFlag4 = 0;

  // Barcode drawing state; not stored and not copied. The re-rotate request is consumed by the next drawing,
  // which sets the changed flag when it moves the frame and reads back the module width it drew with.
  int32_t reapplyRotation = 0;
  int32_t geometryChanged = 0;
  double moduleWidthTwips = 0.0;

  // Print-job context: lives only while the program runs and is never copied.
  int32_t nativeMode = 0;
  int32_t nativeValue = -1;
  int32_t jobValue1 = 0;
  int32_t jobValue2 = 0;
  int32_t jobValue3 = 0;
  int32_t viewFlags = 0;
  int32_t viewValue2 = 0;
  int32_t viewValue3 = 0;
  int32_t runValue = 0;
  int32_t viewValue4 = 0;
  int32_t nextLabelNumber = 1;
  int32_t runRowState = 0;

  // Run-time members that belong to one print job and are never copied.
  int32_t attachState = 0;
  LabelViewServices* printView = nullptr;
  int32_t dateTimeControlCreated = 0;
  // The hidden formatter of Date and Time values; attaching a job creates it.
  std::unique_ptr<DateTimeFormatter> dateTimeFormatter;
  // Set by the barcode Data page only around its own data preview; never stored.
  int32_t barcodePreview = 0;
  // The view's hidden rich-edit control, remembered for printer fonts and white-on-black text; not owned.
  RichTextBuffer* richEditControl = nullptr;
  std::string evalText;
  std::u16string evalWideText;
  std::array<int32_t, 4> evalValues{};
  // The open data source of a Database object during a job, and its record count (0 when closed).
  std::unique_ptr<CAdoDatabase> database;
  std::unique_ptr<CAdoRecordset> recordset;
  int32_t recordCount = 0;
  // The record (1-based) that the object's value for the label being printed was read from; 0 before any.
  int64_t labelRecord = 0;

 private:
  void ReadRecordAtDepth(CArchive& ar, int depth, LabelReadContext* context,
                         PictureForm pictures = PictureForm::png);
  // The barcode data at the file's border (qr_stored_data.h): read once the record's symbology and mode are.
  void WriteBarcodeData(CArchive& ar) const;
  void ReadBarcodeData();
};

}  // namespace zt
