// The printer blocks of label objects: shapes, RFID settings and data, and the job control blocks. They go to
// the escape sink of the page being drawn; a page without one (screen, image, ordinary printer) gets nothing.
//
// RFID fields: rfidOption1 is the tag type, rfidOption2 the data encoding of the text page (Text, Hexadecimal,
// Decimal, ...), rfidOption3 the EPC format, passThroughValue1 the start block, lockData the lock flag and
// nativeBarcodeOption the setting that follows it in the record.
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/pass_through_block.h"

namespace zt {

namespace {

ObjectBlockHeader Header(int32_t sequence, int32_t objectCount, int32_t jobValueA, int32_t jobValueB) {
  ObjectBlockHeader header;
  header.sequence = sequence;
  header.total = objectCount;
  header.printMode = jobValueA;
  header.graphicsCount = jobValueB;
  return header;
}

}  // namespace

void CLabelObject::SendShapeBlock(int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& graphics,
                                  int32_t sequence, int32_t objectCount, int32_t jobValueA, int32_t jobValueB,
                                  int32_t x, int32_t y, int32_t w, int32_t h) {
  EscapeSink* sink = graphics.GetEscapeSink();
  if (pass != 1 || !sink || (kind != kindRectangle && kind != kindLine)) return;
  const ObjectBlockHeader header = Header(sequence, objectCount, jobValueA, jobValueB);
  BlockGeometry geometry;
  geometry.x = static_cast<int32_t>(static_cast<int64_t>(x) + pageOffsetX);
  geometry.y = static_cast<int32_t>(static_cast<int64_t>(y) - pageOffsetY);
  geometry.width = w;
  geometry.height = h;
  const PassThroughBlock block = kind == kindLine ? MakeLineBlock(header, geometry, lineWidth)
                                                  : MakeRectangleBlock(header, geometry, lineWidth);
  sink->Send(block.Bytes());
}

void CLabelObject::SendRfidDataBlock(int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& graphics,
                                     int32_t sequence, int32_t objectCount, int32_t jobValueA, int32_t jobValueB,
                                     const std::string& data, int32_t /*x*/, int32_t /*y*/, int32_t /*w*/,
                                     int32_t /*h*/) {
  EscapeSink* sink = graphics.GetEscapeSink();
  if ((pass != 1 && pass != 3) || !sink) return;
  const ObjectBlockHeader header = Header(sequence, objectCount, jobValueA, jobValueB);
  RfidBlockFields fields;
  fields.lock = lockData;
  fields.rfidValue = nativeBarcodeOption;
  fields.startBlock = passThroughValue1;
  fields.tagType = rfidOption1;
  fields.encoding = rfidOption3;
  fields.dataFormat = rfidOption2;
  if (pass == 1) {
    fields.geometry.x = pageOffsetX;
    fields.geometry.y = static_cast<int32_t>(-static_cast<int64_t>(pageOffsetY));
    sink->Send(MakeRfidDescriptionBlock(header, fields).Bytes());
  } else {
    sink->Send(MakeRfidDataBlock(header, fields, Cp1252BytesOf(data)).Bytes());
  }
}

void CLabelObject::SendPassThroughControl(int32_t function, Graphics& graphics, int32_t value) {
  EscapeSink* sink = graphics.GetEscapeSink();
  if (!sink) return;
  sink->Send(MakeJobBlock(function, value, jobValue2, jobValue3).Bytes());
}

}  // namespace zt
