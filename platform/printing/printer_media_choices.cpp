/*
 * Asks CUPS what a print queue offers and turns the answer into lists a person can pick from. One
 * lookup of the queue and one copy of its capabilities serve the queries for paper sizes, sources
 * and orientations that follow. Texts shown to a person go through Readable, and NameOfSize
 * supplies one where CUPS has none for a paper. The result grows in a local object and is moved
 * out at the end, so an unknown printer leaves the caller's object as it was.
 */
#include "platform/printing/printer_media_choices.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/text.h"
#include "platform/printing/paper_table.h"

namespace zt {
namespace {

// CUPS gives sizes in hundredths of a millimetre: 21590 becomes 2159, and a half rounds away from
// zero, so 27945 becomes 2795.
int32_t ToTenths(int hundredths) { return int32_t(std::lround(hundredths / 10.0)); }

// Cut to at most max bytes of Windows-1252 text.
std::string Readable(const char* utf8, size_t max) {
  std::string text = FromUtf8(utf8 ? utf8 : "");
  // The cut comes after the conversion, so it counts bytes of the converted text and cannot split
  // a UTF-8 sequence.
  if (text.size() > max) text.resize(max);
  return text;
}

// A name for a paper the server has no text for: the standard name of its size, else the size its PWG name states
// ("custom_2.25x4in_2.25x4in" gives "2.25 x 4 in"), else its size in millimetres.
std::string NameOfSize(const cups_size_t& size) {
  const std::string pwg = size.media;
  // Custom names are passed over here, and so are PPD names such as "w288h432", which only state
  // the size in points.
  if (pwg_media_t* media = pwgMediaForPWG(size.media); media && media->ppd && pwg.rfind("custom_", 0) != 0 &&
                                                       !(media->ppd[0] == 'w' && std::isdigit(uint8_t(media->ppd[1]))))
    return media->ppd;
  const size_t last = pwg.rfind('_');
  const std::string dimensions = last == std::string::npos ? std::string() : pwg.substr(last + 1);
  const size_t x = dimensions.find('x');
  // At least one character must stand between the x and the two-letter unit: "2.25x4in" has its x
  // at 4 and 8 characters, just above 7.
  if (x != std::string::npos && dimensions.size() > x + 3) {
    const std::string unit = dimensions.substr(dimensions.size() - 2);
    if (unit == "in" || unit == "mm")
      return dimensions.substr(0, x) + " x " + dimensions.substr(x + 1, dimensions.size() - x - 3) + " " + unit;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x %.1f mm", size.width / 100.0, size.length / 100.0);
  return text;
}

}  // namespace

bool QueryPrinterMediaChoices(const std::string& printerName, PrinterMediaChoices* out) {
  std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, ToUtf8(printerName).c_str(), nullptr),
      [](cups_dest_t* d) { cupsFreeDests(1, d); });
  if (!dest) return false;
  PrinterMediaChoices choices;
  std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()),
                                                              cupsFreeDestInfo);
  // Without capabilities the lists stay empty and the result is still true, since false is kept
  // for a printer that CUPS does not know.
  if (info) {
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
      cups_size_t size{};
      if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        continue;
      MediaChoice paper;
      paper.pwgName = size.media;
      paper.code = StandardPaperCodeOfPwgName(paper.pwgName);
      const char* name =
          cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
      // NameOfSize's text is turned into UTF-8 because Readable expects that; the temporary string
      // lives until the whole statement ends, so its pointer holds during the call.
      paper.name = Readable(name ? name : ToUtf8(NameOfSize(size)).c_str(), kMediaChoiceNameLength);
      paper.width = ToTenths(size.width);
      paper.length = ToTenths(size.length);
      choices.papers.push_back(std::move(paper));
    }
    if (ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "media-source")) {
      for (int i = 0; i < ippGetCount(sources); ++i) {
        const char* keyword = ippGetString(sources, i, nullptr);
        if (!keyword) continue;
        const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "media-source", keyword);
        choices.sources.push_back(Readable(name ? name : keyword, kMediaSourceNameLength));
      }
    }
    if (ipp_attribute_t* orientations =
            cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "orientation-requested")) {
      for (int i = 0; i < ippGetCount(orientations); ++i) {
        const int value = ippGetInteger(orientations, i);
        if (value == IPP_ORIENT_LANDSCAPE || value == IPP_ORIENT_REVERSE_LANDSCAPE) choices.landscape = true;
      }
    }
  }
  *out = std::move(choices);
  return true;
}

}  // namespace zt
