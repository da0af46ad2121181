// The RFID half of the text page: tag type, data encoding and EPC format lists above the editor, the ISO 15693
// start block and lock flag, and the EPC format's layout help under the editor. The text page owns one, hands it
// the object and what the view knows of the printer, and binds its controls in the page window.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pages/object/page_controls.h"
#include "platform/framework/child_placement.h"

namespace zt {

class CLabelObject;

struct RfidFormatHelp {
  const char* name;
  const char* example;
  // Pixels added to the example line's 7 per character.
  int32_t extraWidth;
  const char* description;
};

// The EPC formats in list order.
std::span<const RfidFormatHelp> RfidFormatHelpTable();

class CRfidTagData {
 public:
  enum TagType : int32_t { kEpcClass1 = 0, kIso15693 = 1 };
  enum ControlId : int32_t {
    kEncodingList = 1162,
    kTagTypeList = 1170,
    kFormatList = 1171,
    kEncodingBox = 1326,
    kTagTypeBox = 1327,
    kFormatBox = 1328,
    kLockData = 1342,
    kStartBlock = 1343,
    kStartBlockLabel = 1344,
    kFormatDescription = 1452,
    kExampleLine = 1492,
  };
  static constexpr int32_t kDescriptionFontHeight = 12;
  static constexpr int32_t kEditorShortening = 100;
  static constexpr int32_t kExampleHeight = 22;
  // How far the example line reaches below the bottom of the editor's room (before its shortening).
  static constexpr int32_t kExampleOverhang = 10;

  // rfidMode: 0 for a text object; 1 for an RFID object, 2 when its printer also encodes ISO 15693 tags.
  // printerClass: the view's printer class (1 to 3 encode no Binary EPC data).
  void Open(const CLabelObject& object, int32_t rfidMode, int32_t printerClass);

  // The window reports the editor's and the page's client rectangles once: keeps the example box, shows the
  // selected format's help and returns the editor's new rectangle (shorter, to make room for the help). A text
  // page keeps its editor.
  ChildRect PlaceHelp(ChildRect editor, ChildRect pageClient);

  // The user chose another tag type in tagType: the encoding list is refilled, keeping its position. True when
  // the editor changes between single-line (EPC) and multi-line (ISO 15693) form.
  bool OnSelChangeTagType();
  void OnSelChangeRfidFormat();

  bool IsRfidPage() const { return m_mode != 0; }
  bool IsIso15693() const { return m_tagType == kIso15693; }
  // EPC data is one line.
  bool SingleLine() const { return IsRfidPage() && !IsIso15693(); }
  // The editor's text as the tag takes it: on an EPC tag every line break becomes a blank.
  std::string LineBreaksForTag(std::string text) const;

  // OK: the tag settings into the object. A list showing nothing leaves its stored code as it was.
  void SaveToObject(CLabelObject& object) const;

  PageChoice tagType;
  PageChoice encoding;
  PageChoice format;
  PageState tagTypeBox;
  PageState encodingBox;
  PageState formatBox;
  PageCheck lockData;
  PageNumber startBlock{-4, 0};
  PageState startBlockLabel;
  PageText description;
  struct ExampleLine : PageText {
    ChildRect rect;
  } example;

 private:
  void ShowTagTypeControls(int keptEncoding);
  void ShowRfidFormatHelp();

  int32_t m_mode = 0;
  int32_t m_printerClass = 0;
  int32_t m_tagType = 0;
  // The codes written back while their lists show nothing: the stored ones, or the encoding a tag type change
  // kept.
  int32_t m_storedTagType = 0;
  int32_t m_encodingCode = 0;
  int32_t m_storedFormat = 0;
  ChildRect m_exampleBox;
  ChildRect m_pageClient;
  bool m_placed = false;
};

}  // namespace zt
