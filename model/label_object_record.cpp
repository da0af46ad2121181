// The versioned archive record of a label object. One field list serves writing and reading: a writer
// takes every gate, a reader only those below the record's version.
#include <algorithm>

#include "model/label_object.h"
#include "model/label_read_context.h"
#include "model/png_stream.h"
#include "model/qr_stored_data.h"
#include "platform/core/archive.h"
#include "platform/core/archive_lists.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// Gives each kind of field one call that writes or reads it depending on the archive's direction,
// so the list in ReadRecordAtDepth needs no separate reader. It owns nothing: the archive and the
// context must outlive it.
class RecordIO {
 public:
  // Loading needs the context; storing does not.
  RecordIO(CArchive& ar, double version, LabelReadContext* context, PictureForm pictures)
      : m_ar(ar), m_version(version), m_context(context), m_pictures(pictures) {}

  bool Storing() const { return m_ar.IsStoring(); }
  CArchive& Archive() { return m_ar; }
  // Fields added after a release are read only from records newer than it.
  bool Above(double threshold) const { return Storing() || m_version > threshold; }

  // The fold over the comma operator runs strictly left to right, so the order of the arguments is
  // the order of the bytes. Swapping two arguments changes the format even if both have the same
  // type.
  template <class... T>
  void Values(T&... values) {
    (Value(values), ...);
  }
  // Each color takes 32 bits in COLORREF form. The list holds pointers because an initializer_list
  // cannot hold references, and reading has to assign to the members.
  void Colors(std::initializer_list<Color*> colors) {
    for (Color* c : colors) {
      if (Storing()) {
        m_ar << c->ToColorRef();
      } else {
        *c = Color::FromColorRef(m_ar.ReadUInt32());
      }
    }
  }
  void Font(LogFont& font) {
    if (Storing())
      WriteLogFont(m_ar, font);
    else
      font = ReadLogFont(m_ar);
  }
  // Only the reading branch touches m_context and undecodable, which is why a writer may pass a
  // null context. The picture form matters to the writing branch alone.
  void Image(std::unique_ptr<CLabelImage>& image, bool* undecodable) {
    if (Storing())
      WritePngStream(m_ar, image.get(), m_pictures);
    else
      m_context->ReadImage(m_ar, image, undecodable);
  }
  void Strings(std::vector<std::string>& list) {
    if (Storing())
      WriteStringList(m_ar, list);
    else
      ReadStringList(m_ar, list);
  }
  void Ints(std::vector<int32_t>& list) {
    if (Storing())
      WriteIntList(m_ar, list);
    else
      ReadIntList(m_ar, list);
  }

 private:
  // The declared type of the member picks the archive operator. Changing a field from int32_t to
  // double, say, changes its size in the record and shifts everything behind it.
  template <class T>
  void Value(T& v) {
    if (Storing())
      m_ar << v;
    else
      m_ar >> v;
  }
  // Overload resolution prefers this plain function to the template for a char. The value travels
  // as one unsigned byte whether or not the platform's char is signed.
  void Value(char& c) {
    if (Storing()) {
      m_ar << static_cast<uint8_t>(c);
    } else {
      uint8_t b;
      m_ar >> b;
      c = static_cast<char>(b);
    }
  }

  CArchive& m_ar;
  // Matters only while loading: Above answers true for a storing archive without looking at it.
  double m_version;
  // Null while storing.
  LabelReadContext* m_context;
  PictureForm m_pictures;
};

// Lets a list shorter than rowCount be written as if padded: with three entries, index 2 gives the
// third and index 3 gives the empty string. The static gives the returned reference something
// lasting to refer to. A negative index is not caught, so callers count up from 0.
const std::string& EntryOrEmpty(const std::vector<std::string>& list, int32_t i) {
  static const std::string empty;
  return i < static_cast<int32_t>(list.size()) ? list[i] : empty;
}

}  // namespace

// Not const, because it first settles rawImage and rawImageSize on the object itself. The record
// then opens with an 8-byte version, a 4-byte count and 20 zeros of 4 bytes, 92 bytes in all,
// before the first field.
void CLabelObject::WriteRecord(CArchive& ar, PictureForm pictures) {
  // Raw bytes are kept only for an image whose own form cannot be stored as PNG (or for no image).
  if (image && !image->StandsInForRawBytes()) rawImage.clear();
  // The length is stored as a signed 32-bit number, so a larger block could not be described and
  // is dropped before the cast below.
  if (rawImage.size() > INT32_MAX) rawImage.clear();
  // The field list writes this number and then the bytes of rawImage, so the two must agree before
  // it runs.
  rawImageSize = static_cast<int32_t>(rawImage.size());
  ar << kRecordVersion;
  // The writer's fields are the reader's; the reading path below is the one with checks.
  const int32_t reservedCount = 20;
  ar << reservedCount;
  // The reader skips as many numbers as the count says, so the count and this loop have to match.
  for (int32_t i = 0; i < reservedCount; ++i) ar << int32_t{0};
  ReadRecordAtDepth(ar, 0, nullptr, pictures);  // never reads: a storing archive takes the writing branch of every item
}

// Serializes the object into memory and returns the record's bytes as a string. An empty result
// means that writing failed, since even the smallest record written has its version and reserved
// block. It goes through WriteRecord, so it too may drop the object's raw image bytes.
std::string CLabelObject::StoredIdentity() {
  std::vector<uint8_t> bytes;
  try {
    CArchive archive(CArchive::store, bytes);
    WriteRecord(archive, PictureForm::identity);
  } catch (const std::exception&) {
    return {};
  }
  return std::string(bytes.begin(), bytes.end());
}

// Chooses the string form that ReadBarcodeData will turn back into the same text. Outside the
// Shift JIS case the archive's ordinary string is used. Inside it, the bytes from the file are
// reused as long as they still decode to the current data; edited text is encoded afresh, and text
// that cannot be encoded goes out wide.
void CLabelObject::WriteBarcodeData(CArchive& ar) const {
  if (!StoresShiftJisData(symbology, qrStartMode)) {
    ar.WriteString(data);
  } else if (!storedData.wide && data == QrDataText(storedData.bytes)) {
    ar.WriteNarrowString(storedData.bytes);  // unchanged: as the file held it
  } else if (const std::optional<Bytes> bytes = QrDataBytes(data)) {
    ar.WriteNarrowString(*bytes);
  } else {
    // Narrow, its Windows-1252 bytes would read back as Shift JIS (or it has a letter beyond Windows-1252).
    ar.WriteWideString(data);
  }
}

// Turns the string held in storedData into text. Symbology and qrStartMode must have their final
// values first, because they decide whether narrow bytes are Shift JIS or Windows-1252.
void CLabelObject::ReadBarcodeData() {
  if (storedData.wide)
    data = storedData.text;
  else if (StoresShiftJisData(symbology, qrStartMode))
    data = QrDataText(storedData.bytes);
  else
    data = Cp1252ToUtf8(storedData.bytes);
}

// Reads one record with a context of its own, so the object and pixel limits apply to this tree
// alone. DecodeImages runs after the whole tree has been read, and is not reached if reading
// throws. The lambda keeps a reference to programFolder, which is fine because the context ends
// with this call.
void CLabelObject::ReadRecord(CArchive& ar, const std::string& programFolder) {
  LabelReadContext context(kMaxObjectsPerRecord, LabelReadContext::kMaxLabelPixels);
  context.sampleDatabaseFolder = [&programFolder] { return programFolder; };
  ReadRecordAtDepth(ar, 0, &context);
  context.DecodeImages();
}

// For a caller that shares one context, and so its limits, between several records. DecodeImages
// is not called here.
void CLabelObject::ReadRecord(CArchive& ar, LabelReadContext& context) { ReadRecordAtDepth(ar, 0, &context); }

// Holds the field list for both directions; order, types and thresholds are the file format.
// Thresholds lie just under a release number: version 2.6 passes 2.59 and stops at 2.69, with no
// exact comparison of doubles. A new field belongs at the end, behind a higher threshold and with
// a raised kRecordVersion. Loading needs a context that is not null and a fresh object, since
// children and row lists are appended to.
void CLabelObject::ReadRecordAtDepth(CArchive& ar, int depth, LabelReadContext* context, PictureForm pictures) {
  // The outermost record has depth 0, so kMaxGroupDepth levels below it are accepted. The check
  // comes before anything is read and bounds the recursion.
  if (depth > kMaxGroupDepth) throw CArchiveException(CArchiveException::badFormat, "groups nested too deeply");
  double version = kRecordVersion;
  if (ar.IsLoading()) {
    version = ar.ReadDouble();
    // A record of version 0.99 has no reserved block and ends after its eight bytes.
    if (version > 0.99) {
      // The 4 is the least number of bytes an item takes, which lets a count larger than the
      // remaining data be refused before the loop starts.
      int32_t reserved = ar.ReadCount(4, "reserved count");
      for (int32_t i = 0; i < reserved; ++i) ar.ReadInt32();
    }
  }
  RecordIO io(ar, version, context, pictures);

  // Stays false for a record without the main block, so the default barcode data is not
  // overwritten from an empty storedData.
  bool dataRead = false;
  if (io.Above(0.99)) {
    // These seven 32-bit values put the image length at byte 8 + 4 + 80 + 28 = 120. The tests
    // patch records at that offset.
    io.Values(left, top, width, height, kind, auxValue1, auxValue2);
    io.Image(image, &imageUndecodable);
    io.Values(keepAspect, text, textTemplate, textFormatName);
    io.Font(legacyFont);
    io.Values(lineWidth);
    io.Colors({&lineColor, &fillColor, &backColor});
    io.Values(cornerWidth, cornerHeight, fillStyle, borderOn, transparent);
    io.Font(textFont);
    io.Values(plainText);
    io.Colors({&textColor});
    io.Values(lineStyle, fillPattern, lineThicknessIndex, lineCapStart, ellipsePart, startAngle, endAngle,
              insideRadius, layoutFlag1, layoutFlag2, layoutFlag3, wordWrap, textFitMode, layoutValue1, layoutValue2);
    io.Values(rtfSizing, unrotatedWidth, unrotatedHeight, rotationLayoutValue, referenceHeight, moduleWidthShown,
              gradientDirection);
    io.Colors({&gradientStart, &gradientEnd});
    io.Values(rotation, rotationChoice);
    io.Values(hrStyle, autoSize, hrOption, hrShowText, hrShowCheckDigit, hrShowStartStop, hrPlacement, hrAlignment);
    io.Font(hrFont);
    io.Values(checkDigit, addOn, symbology);
    if (io.Storing()) {
      WriteBarcodeData(ar);
    } else {
      // Kept undecoded for now: the code page depends on qrStartMode, which comes much later,
      // behind 2.69, or keeps its default in older records.
      storedData = ar.ReadStoredString();
      dataRead = true;
    }
    io.Values(ratio, dataPart1, dataPart2, dataPart3, moduleWidth);
    io.Values(aiCode, aiSuffix, aiData1, aiData2);
    io.Values(eccLevel, truncated, dataColumns, rowHeight, dataMatrixShape, dataMatrixFunction, dataSource);
    io.Values(counterStart, counterLimit);
    io.Values(counterStep, countDown, counterRepeat, counterWidth, counterBase, continueNumbering, counterOption,
              padMode, rollover, counterOption2);
    io.Values(rolloverMinimum, rolloverMaximum);
    io.Values(prefix, suffix, counterStartText, rolloverMaximumText, rolloverMinimumText, dateFormat);
    io.Values(dateOption1, dateOption2, dateOption3, dateOption4, timeFormat);
    io.Values(timeOption1, timeOption2, timeOption3, timeOption4, timeOption5, childOffsetX, childOffsetY);
    io.Values(textLayoutOption1, textLayoutOption2, textLayoutOption3, textLayoutOption4, textLayoutOption5,
              textLayoutOption6);
    io.Values(textLayoutOption7, relativeLeft, relativeTop, relativeWidth, relativeHeight, enteredLeft, enteredTop,
              enteredWidth, enteredHeight);
    io.Values(enteredUnit, geometryFlag1, geometryFlag2, promptName, promptOption);
    if (io.Storing()) {
      connection.Write(ar);
      int32_t count = 0;
      // Null children are left out of the count just as the loop below skips them; otherwise the
      // reader would take the following fields for a child record.
      for (const auto& child : children) count += child ? 1 : 0;
      ar << count;
      for (const auto& child : children)
        if (child) child->WriteRecord(ar, pictures);
    } else {
      connection.Read(ar);
      // A child record takes at least its version double.
      int32_t count = ar.ReadCount(8, "child count");
      // Charges the children to the limit shared by the whole tree before any of them is
      // allocated. The outermost object is not charged.
      context->TakeObjects(count);
      for (int32_t i = 0; i < count; ++i) {
        // The child joins the list only after its record has been read completely, so an exception
        // leaves no half-read child behind.
        auto child = std::make_unique<CLabelObject>();
        child->ReadRecordAtDepth(ar, depth + 1, context);
        children.push_back(std::move(child));
      }
    }
  }
  if (io.Above(1.09)) io.Values(textFontOption);
  if (io.Above(1.19)) {
    if (io.Storing()) {
      // WriteRecord has just set this length from rawImage, which is why both can be written
      // without a check here.
      ar << rawImageSize;
      ar.Write(rawImage.data(), rawImage.size());
    } else {
      rawImageSize = ar.ReadCount(1, "raw image length");
      if (rawImageSize > 0) {
        rawImage = ar.ReadBytes(static_cast<size_t>(rawImageSize));
        if (IsMetafileBytes(rawImage)) {
          // A metafile cannot be decoded here: the PNG rendering read before stands in for it and the
          // raw bytes are saved again. Without one the label cannot print its picture, and says so.
          if (!context->MarkStandIn(image)) imageUndecodable = true;
        } else {
          // Raw bytes that can be decoded win over the PNG read earlier. If they cannot, the
          // object ends up without an image, but rawImage is still kept.
          context->ReplaceImage(image, rawImage, &imageUndecodable);
        }
      }
    }
  }
  if (io.Above(1.29)) io.Values(fitVariableData);
  if (io.Above(1.39)) io.Values(unicodeValues);
  if (io.Above(1.49)) io.Values(wideText, textKindOption);
  if (io.Above(1.59)) io.Values(bearerBarType, bearerBarThickness, quietZone);
  if (io.Above(1.69)) {
    io.Values(fieldName, fieldText);
    io.Strings(fieldList);
    io.Values(separator, linkPrefix, linkSuffix);
  }
  if (io.Above(1.79)) io.Values(rfidOption1, rfidOption2, rfidOption3);
  if (io.Above(1.89)) {
    io.Values(usePrinterFont);
    io.Font(printerFont);
  }
  if (io.Above(1.99)) io.Values(databaseOption);
  if (io.Above(2.09)) io.Values(nativeOption);
  if (io.Above(2.19)) io.Values(densityIndex, hrFormatText);
  if (io.Above(2.29)) io.Values(hrOffsetX, hrOffsetY);
  if (io.Above(2.39)) io.Values(phantom);
  if (io.Above(2.49)) io.Values(passThroughValue1, passThroughValue2, passThroughValue3);
  if (io.Above(2.59)) {
    if (io.Storing()) {
      // Rows are written one after another, five strings each, not list by list. Short lists are
      // padded with empty strings so that exactly rowCount times five strings follow.
      ar << rowCount;
      for (int32_t i = 0; i < rowCount; ++i)
        for (const auto* list : {&rowAi, &rowAiSuffix, &rowData1, &rowData2, &rowData3}) ar << EntryOrEmpty(*list, i);
    } else {
      // Each row holds five strings of at least one byte.
      rowCount = ar.ReadCount(5, "row count");
      for (int32_t i = 0; i < rowCount; ++i)
        for (auto* list : {&rowAi, &rowAiSuffix, &rowData1, &rowData2, &rowData3}) list->push_back(ar.ReadString());
    }
  }
  // The start mode read here settles how the barcode string from the main block is decoded at the
  // end.
  if (io.Above(2.69)) io.Values(qrMask, qrVersion, qrErrorLevel, qrStartMode);
  if (io.Above(2.79)) {
    io.Ints(functionCodes);
    io.Ints(functionArgs);
    io.Strings(functionTexts);
  }
  if (io.Above(2.89)) io.Values(startFromPrompt, startPromptName);
  if (io.Above(2.99)) io.Values(dataRtf);
  if (io.Above(3.09)) {
    io.Ints(textFunctionCodes);
    io.Strings(textFunctionTexts);
  }
  if (io.Above(3.19)) io.Values(whiteOnBlack);
  if (io.Above(3.29)) io.Values(hibcCheck, isbn13);
  if (io.Above(3.39)) io.Values(hrFormatOn, hrFormat);
  if (io.Above(3.49)) io.Values(circular, aperture);
  if (io.Above(3.59)) io.Values(imageOption1);
  if (io.Above(3.69)) io.Values(dbOption1, dbOption2, dbOption3, dbText1, dbText2, dbOption4);
  if (io.Above(3.79)) io.Values(pickOption1, pickOption2, pickOption3, pickText1, pickText2);
  if (io.Above(3.89)) io.Values(upceInput);
  if (io.Above(3.99))
    io.Values(circularText, borderColor2, textBorderOption1, textBorderOption2, textBorderOption3, textBorderValue,
              textBorderWidth, trioptic);
  if (io.Above(4.09)) io.Values(counterOption3, padText, counterOption4, gradientRatio);
  if (io.Above(4.19)) {
    io.Values(imageText1, imageText2, imageText3, imageText4, imageFilter, imagePath, imageFilterValue,
              imageThreshold);
    io.Image(secondImage, &secondImageUndecodable);
  }
  if (io.Above(4.29)) io.Values(fimType);
  if (io.Above(4.39)) {
    io.Values(textColorDiffers);
    io.Colors({&barcodeTextColor});
    io.Values(lineCapEnd, convertEllipse, polygonSides, lineJoin, innerRadius, convertedShape, angularShift,
              perfectCircle, lineDirection, slant, dataOption);
  }
  if (io.Above(4.49)) io.Values(encoding);
  if (io.Above(4.59)) io.Values(rightToLeft);
  if (io.Above(4.69)) io.Values(nonLocalEncoding);
  if (io.Above(4.79)) {
    io.Values(rowMode);
    if (io.Storing()) {
      // No count of its own is stored: rowCount from the 2.59 block governs, and missing flags are
      // written as 0.
      for (int32_t i = 0; i < rowCount; ++i) ar << (i < static_cast<int32_t>(rowFlags.size()) ? rowFlags[i] : 0);
    } else {
      // The earlier check of rowCount was made against the data left at that point. Here the
      // flags, four bytes each, must fit into what remains now.
      ar.CheckCount(static_cast<uint64_t>(rowCount), 4);
      rowFlags.clear();
      for (int32_t i = 0; i < rowCount; ++i) rowFlags.push_back(ar.ReadInt32());
    }
  }
  if (io.Above(4.89))
    io.Values(textVariant, currencySymbol, currencyDecimals, currencyText1, currencyText2, currencyOption1,
              currencyOption2, currencyText3, negativeFormat, currencyCase);
  if (io.Above(4.99)) {
    io.Values(specialTextType);
    io.Strings(tokenList);
    io.Values(tokenOption1, tokenOption2, tokenOption3);
  }
  if (io.Above(5.09)) io.Values(autoFit, minFontSize, maxFontSize);
  if (io.Above(5.19)) io.Values(textOption10, textOption11, textOption12);
  if (io.Above(5.29)) io.Values(textOption13, wrapAtSpace, spaceFilling);
  if (io.Above(5.39)) io.Values(dataOption2, isbnOption, useHyphens);
  if (io.Above(5.49)) io.Values(lockData, nativeBarcodeOption);
  if (io.Above(5.59)) io.Values(specialTextOption);
  if (io.Above(5.69)) io.Values(microPdfSize, microPdfOption);
  if (io.Above(5.79)) io.Values(strictGs1, gs1Option);
  if (io.Above(5.89)) io.Values(arrow, arrowHead, arrowStem, arrowType);

  // Everything below repairs or completes a loaded object and must not touch one that is being
  // saved.
  if (io.Storing()) return;
  if (dataRead) ReadBarcodeData();
  // The value was still read above, because its bytes have to be passed to reach the fields behind
  // it.
  textOption12.clear();
  // Versions from 2.6 up to 4.7 have rows but no flags: three rows then give three zeros. Later
  // code can index the flags by row.
  if (static_cast<int32_t>(rowFlags.size()) < rowCount) rowFlags.resize(rowCount, 0);
  // A label built on the sample database opens the copy beside the running program.
  if (connection.kind == connectionSampleDatabase && !connection.filePath.empty()) {
    // An empty folder leaves the stored path alone. Otherwise path and connection string are
    // replaced together so that they name the same file: folder /opt/app gives /opt/app/Sample.mdb
    // in both.
    const std::string folder = context->SampleDatabaseFolder();
    if (!folder.empty()) {
      connection.filePath = folder + "/Sample.mdb";
      connection.connectionString =
          Format("Driver={Microsoft Access Driver (*.mdb)};Dbq=%s;", connection.filePath.c_str());
    }
  }
}

}  // namespace zt
