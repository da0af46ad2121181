/*
 * Turns text in a numbered code page into UTF-8. The number is mapped to a charset name, and that
 * name drives the general decoder; 1252 and 65001 skip the lookup and have branches of their own.
 * A separate table turns a character-set index into a code page number, which can then be passed
 * to the conversion. No state is kept between calls.
 */
#include "platform/core/code_pages.h"

#include <iterator>
#include <string>

#include "platform/core/text.h"

namespace zt {

const char* CharsetOfCodePage(int codePage) {
  switch (codePage) {
    case 1252: return "CP1252";
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "ASCII";
    case 10000:
    case 0x8000: return "MACINTOSH";  // Excel's own number for Mac Roman
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 437: return "CP437";
    case 737: return "CP737";
    case 775: return "CP775";
    case 850: return "CP850";
    case 852: return "CP852";
    case 855: return "CP855";
    case 857: return "CP857";
    case 860: return "CP860";
    case 861: return "CP861";
    case 862: return "CP862";
    case 863: return "CP863";
    case 864: return "CP864";
    case 865: return "CP865";
    case 866: return "CP866";
    case 869: return "CP869";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "CP1361";
    case 12000: return "UTF-32LE";
    case 12001: return "UTF-32BE";
    case 20932: return "EUC-JP";
    case 50220:
    case 50221:
    case 50222: return "ISO-2022-JP";
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
  }
  // These numbers run in step with the parts of ISO-8859, so the distance from 28591 picks the
  // name: 28592 gives index 1, ISO-8859-2. Part 12 has a null entry that keeps the later parts in
  // place, so 28602 answers like an unknown number.
  if (codePage >= 28591 && codePage <= 28605) {
    static const char* const kIso[] = {"ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4", "ISO-8859-5",
                                       "ISO-8859-6",  "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9", "ISO-8859-10",
                                       "ISO-8859-11", nullptr,       "ISO-8859-13", "ISO-8859-14", "ISO-8859-15"};
    return kIso[codePage - 28591];
  }
  return nullptr;
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, int codePage) {
  if (codePage == 1252) return Cp1252ToUtf8(bytes);
  if (codePage == 65001) {
    // UTF-8 needs no conversion, only the check: the bytes are copied as they stand, or refused
    // whole when a sequence is broken.
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  const char* charset = CharsetOfCodePage(codePage);
  if (!charset) return std::nullopt;
  return DecodeText(bytes, charset);
}

// CharsetOfCodePage knows neither 0 nor -1, so CodePageToUtf8 returns nothing for them; a caller
// that wants text has to choose a real page first.
int CodePageFromCharsetIndex(int index) {
  static constexpr int kPages[] = {0, -1, 932, 936, 950, 949, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  return index >= 0 && index < int(std::size(kPages)) ? kPages[index] : 0;
}

}  // namespace zt
