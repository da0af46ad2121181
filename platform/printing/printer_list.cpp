/*
 * Asks libcups for printers, their papers and their state, and keeps current settings per printer
 * for the session. Queries about one printer go through Destination, listings through
 * Destinations; both borrow from the thread's printer answers when there are some, and otherwise
 * own and free what libcups returned. Results are built apart and handed over on success, so a
 * failed query leaves the caller's value as it was. GetCurrentPrinterSettings looks in the session
 * map that ApplyDevModeToPrinter fills before it asks CUPS for defaults, and CPrinterList reaches
 * it through BuildDeviceHandles.
 */
#include "platform/printing/printer_list.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/printer_answers.h"
#include "platform/printing/printer_media_choices.h"

namespace zt {

namespace {

constexpr char kConfigSection[] = "PrinterConfig";
constexpr char kDriverName[] = "CUPS";

// CUPS gives sizes in hundredths of a millimetre.
int32_t ToTenths(int hundredths) { return int32_t(std::lround(hundredths / 10.0)); }

std::string OptionText(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value ? value : std::string();
}

// A named destination of the default server, freed when it goes; lent by the printer answers of the thread
// when it has them.
class Destination {
 public:
  explicit Destination(const std::string& printerName)
      : m_name(printerName), m_answers(CurrentPrinterAnswers()) {
    // An empty name is not looked up: get() stays null and callers handle it as an unknown
    // printer.
    if (printerName.empty()) return;
    m_dest = m_answers ? ScopedNamedDestination(*m_answers, m_name)
                       : cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.c_str(), nullptr);
  }
  ~Destination() {
    // Lent pointers belong to the answers; freeing them here would leave the next borrower with
    // dangling ones.
    if (m_answers) return;
    if (m_info) cupsFreeDestInfo(m_info);
    if (m_dest) cupsFreeDests(1, m_dest);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  cups_dest_t* get() const { return m_dest; }
  // Fetched on the first call and kept, so callers that need only the destination never ask for
  // it. Null without a destination or when the fetch fails; a failed fetch is tried again on the
  // next call.
  cups_dinfo_t* Info() {
    if (!m_info && m_dest)
      m_info = m_answers ? ScopedDestinationInfo(*m_answers, m_name) : cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest);
    return m_info;
  }

 private:
  std::string m_name;
  PrinterAnswersScope::Answers* m_answers;
  cups_dest_t* m_dest = nullptr;
  cups_dinfo_t* m_info = nullptr;
};

// The destinations of the default server, freed when they go (unless lent by the thread's printer answers).
class Destinations {
 public:
  Destinations() : m_answers(CurrentPrinterAnswers()) {
    // The call sets m_dests and returns its length; the destructor needs both for the free.
    m_count = m_answers ? ScopedDestinations(*m_answers, &m_dests) : cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests);
  }
  ~Destinations() {
    if (!m_answers) cupsFreeDests(m_count, m_dests);
  }
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;
  int Count() const { return m_count; }
  const cups_dest_t& operator[](int i) const { return m_dests[i]; }

 private:
  PrinterAnswersScope::Answers* m_answers;
  cups_dest_t* m_dests = nullptr;
  int m_count = 0;
};

// Halves round away from zero: a letter width of 21590 becomes 2159 and a margin of 635 becomes
// 64. The code comes from the PWG name, not from the measures.
PrinterPaper PaperOfSize(const cups_size_t& size) {
  PrinterPaper paper;
  paper.name = size.media;
  paper.code = StandardPaperCodeOfPwgName(paper.name);
  paper.width = ToTenths(size.width);
  paper.length = ToTenths(size.length);
  paper.left = ToTenths(size.left);
  paper.bottom = ToTenths(size.bottom);
  paper.right = ToTenths(size.right);
  paper.top = ToTenths(size.top);
  return paper;
}

// Cut to at most max bytes, between two letters.
std::string Readable(const char* utf8, size_t max) { return std::string(LeftBytes(ValidUtf8(utf8 ? utf8 : ""), max)); }

// A name for a paper the server has no text for: the standard name of its size, else the size its PWG name states
// ("custom_2.25x4in_2.25x4in" gives "2.25 x 4 in"), else its size in millimetres.
std::string NameOfSize(const cups_size_t& size) {
  const std::string pwg = size.media;
  // A table name is used only when it reads as one: names such as "w288h432" (a w and a digit) are
  // passed over, and custom sizes go on to the dimensions in their own PWG name.
  if (pwg_media_t* media = pwgMediaForPWG(size.media); media && media->ppd && pwg.rfind("custom_", 0) != 0 &&
                                                       !(media->ppd[0] == 'w' && std::isdigit(uint8_t(media->ppd[1]))))
    return media->ppd;
  const size_t last = pwg.rfind('_');
  const std::string dimensions = last == std::string::npos ? std::string() : pwg.substr(last + 1);
  const size_t x = dimensions.find('x');
  // At least one character must stand between the x and the two-letter unit. For "2.25x4in" the
  // size is 8 and x is 4, so 8 > 7 holds and the middle piece is 8 - 4 - 3 = 1 character, "4".
  if (x != std::string::npos && dimensions.size() > x + 3) {
    const std::string unit = dimensions.substr(dimensions.size() - 2);
    if (unit == "in" || unit == "mm")
      return dimensions.substr(0, x) + " x " + dimensions.substr(x + 1, dimensions.size() - x - 3) + " " + unit;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x %.1f mm", size.width / 100.0, size.length / 100.0);
  return text;
}

// Settings that ApplyDevModeToPrinter made current, by printer name.
std::mutex g_sessionMutex;
// Callers hold g_sessionMutex for as long as they use the map or an iterator into it. Entries are
// replaced but not removed, so they last until the process ends.
std::map<std::string, PrinterSettings>& SessionSettings() {
  static std::map<std::string, PrinterSettings> settings;
  return settings;
}

}  // namespace

// True means only that the printer was found: without destination info the caller gets the
// defaults of PrinterCapabilities, no papers and 300 dpi. out must not be null; error may be.
bool QueryPrinterCapabilities(const std::string& printerName, PrinterCapabilities* out, std::string* error) {
  Destination dest(printerName);
  if (!dest.get()) {
    // A print server that is down knows no printer: that, not libcups's last word, is what to mend.
    if (error)
      *error = PrintServerAnswers() ? "Printer \"" + printerName + "\" not found: " + cupsLastErrorString()
                                    : DescribeMissingPrinter(printerName);
    return false;
  }
  PrinterCapabilities caps;
  if (cups_dinfo_t* info = dest.Info()) {
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
      cups_size_t size{};
      if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        caps.papers.push_back(PaperOfSize(size));
    }
    cups_size_t size{};
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
      caps.defaultMedia = size.media;
    // The tag is checked because the value is read as a resolution next; an attribute of another
    // type leaves the 300 dpi default.
    if (ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info, "printer-resolution");
        resolution && ippGetValueTag(resolution) == IPP_TAG_RESOLUTION) {
      ipp_res_t units = IPP_RES_PER_INCH;
      int y = 0;
      const int x = ippGetResolution(resolution, 0, &y, &units);
      // The units are whatever number the answer held: read as a number, so that one that names no unit is
      // never taken as an enumerator; such a resolution says nothing.
      int unitsNumber = 0;
      static_assert(sizeof unitsNumber == sizeof units);
      std::memcpy(&unitsNumber, &units, sizeof units);
      const bool known = unitsNumber == int(IPP_RES_PER_INCH) || unitsNumber == int(IPP_RES_PER_CM);
      // Dots per centimetre are turned into dots per inch: 118 * 2.54 = 299.72, rounded to 300. An
      // unknown unit gives 0, which the test below rejects along with negative values.
      const int dpi = !known ? 0 : unitsNumber == int(IPP_RES_PER_CM) ? int(std::lround(x * 2.54)) : x;
      if (dpi > 0) {
        caps.dpi = dpi;
        caps.dpiReported = true;
      }
    }
    if (ipp_attribute_t* formats = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info, "document-format")) {
      for (int i = 0; i < ippGetCount(formats); ++i) {
        const std::string format = ippGetString(formats, i, nullptr);
        if (format == "application/pdf") caps.pdf = true;
        if (format == "application/postscript") caps.postscript = true;
      }
    }
  }
  *out = std::move(caps);
  return true;
}

// Walks the same media list as QueryPrinterCapabilities but adds names for people to read. False
// only for an unknown printer; a queue without info gives true and empty lists.
bool QueryPrinterMediaChoices(const std::string& printerName, PrinterMediaChoices* out) {
  Destination dest(printerName);
  if (!dest.get()) return false;
  PrinterMediaChoices choices;
  if (cups_dinfo_t* info = dest.Info()) {
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
      cups_size_t size{};
      if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
      const PrinterPaper paper = PaperOfSize(size);
      MediaChoice choice;
      choice.pwgName = paper.name;
      choice.code = paper.code;
      const char* name = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
      // The server's own text comes first, then the name worked out from the size. That temporary
      // string lives until the end of the statement, and Readable has copied what it needs by
      // then.
      choice.name = Readable(name ? name : NameOfSize(size).c_str(), kMediaChoiceNameLength);
      choice.width = paper.width;
      choice.length = paper.length;
      choices.papers.push_back(std::move(choice));
    }
    if (ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info, "media-source")) {
      for (int i = 0; i < ippGetCount(sources); ++i) {
        const char* keyword = ippGetString(sources, i, nullptr);
        if (!keyword) continue;
        const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info, "media-source", keyword);
        choices.sources.push_back(Readable(name ? name : keyword, kMediaSourceNameLength));
      }
    }
    if (ipp_attribute_t* orientations =
            cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info, "orientation-requested")) {
      for (int i = 0; i < ippGetCount(orientations); ++i) {
        const int value = ippGetInteger(orientations, i);
        if (value == IPP_ORIENT_LANDSCAPE || value == IPP_ORIENT_REVERSE_LANDSCAPE) choices.landscape = true;
      }
    }
  }
  *out = std::move(choices);
  return true;
}

// An instance marked default does not count; should several queues be marked, the last one wins.
std::string DefaultPrinterName() {
  const Destinations dests;
  std::string name;
  for (int i = 0; i < dests.Count(); ++i)
    if (dests[i].is_default && !dests[i].instance) name = dests[i].name;
  return name;
}

std::string PrintServerAddress() {
  const char* server = cupsServer();
  return server && server[0] == '/' ? std::string(server)
                                    : std::string(server ? server : "") + ":" + std::to_string(ippPort());
}

bool PrintServerAnswers() {
  // The attempt has a limit of 5000 ms and the connection is closed without a print request, so
  // success tells that something accepts connections there, not that printing works.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

std::string DescribePrintServerFailure() {
  // Read before the look below, which sets libcups's last error again.
  const ipp_status_t status = cupsLastError();
  // Copied to a string because a later libcups call may replace the text behind the pointer.
  const std::string said = cupsLastErrorString() ? cupsLastErrorString() : "";
  if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !PrintServerAnswers())
    return "the print server at " + PrintServerAddress() + " cannot be reached";
  return said.empty() ? std::string("the print server gave no reason") : said;
}

std::string DescribeMissingPrinter(const std::string& printerName) {
  const std::string where = PrintServerAddress();
  if (!PrintServerAnswers())
    return "The print server at " + where + " cannot be reached" +
           (printerName.empty() ? std::string(".") : "; the printer \"" + printerName + "\" cannot be used.");
  if (printerName.empty()) return "The print server at " + where + " has no default printer.";
  return "The print server at " + where + " has no printer \"" + printerName + "\" and no default printer.";
}

// Compares width with width and length with length, so a sheet turned sideways does not match.
// Asking for 2160 by 2793 finds letter at 2159 by 2794, a width of 2161 does not; of several fits
// the first is returned.
int32_t FindPaperOfSize(const std::vector<PrinterPaper>& papers, int32_t width, int32_t length) {
  for (size_t i = 0; i < papers.size(); ++i)
    if (std::abs(papers[i].width - width) <= 1 && std::abs(papers[i].length - length) <= 1) return int32_t(i);
  return -1;
}

// The four lists grow together, one entry each per queue, so one index means the same printer in
// all of them. A server that cannot be reached leaves them empty and m_default at -1.
CPrinterList::CPrinterList() {
  const Destinations dests;
  for (int i = 0; i < dests.Count(); ++i) {
    // Instances are saved option sets of a queue, not printers of their own.
    if (dests[i].instance) continue;
    // Taken before the push below, so the count is the index this queue is about to get: 2 when
    // two are already listed.
    if (dests[i].is_default) m_default = GetCount();
    m_names.push_back(dests[i].name);
    m_locations.push_back(OptionText(&dests[i], "printer-location"));
    m_shareNames.push_back(OptionText(&dests[i], "printer-info"));
    m_ports.push_back(OptionText(&dests[i], "device-uri"));
  }
}

CPrinterList::~CPrinterList() = default;

std::string CPrinterList::Entry(const std::vector<std::string>& list, int32_t index) {
  if (index < 0) index = 0;
  return size_t(index) < list.size() ? list[size_t(index)] : std::string("Error");
}

std::string CPrinterList::GetPrinterName(int32_t index) const { return Entry(m_names, index); }
std::string CPrinterList::GetPrinterLocation(int32_t index) const { return Entry(m_locations, index); }
std::string CPrinterList::GetPrinterShareName(int32_t index) const { return Entry(m_shareNames, index); }
std::string CPrinterList::GetPrinterPort(int32_t index) const { return Entry(m_ports, index); }

bool CPrinterList::GetPrinterDevice(PrinterSettings* settings, int32_t index) const {
  // Without this check the "Error" text of Entry would be looked up as a printer name. A negative
  // index passes and means the first printer.
  if (GetCount() == 0 || index >= GetCount()) return false;
  return BuildDeviceHandles(settings, GetPrinterName(index), kDriverName, GetPrinterPort(index));
}

bool CPrinterList::BuildDeviceHandles(PrinterSettings* settings, const std::string& printerName,
                                      const std::string& driverName, const std::string& portName) const {
  if (!settings) return false;
  PrinterSettings current;
  if (!GetCurrentPrinterSettings(printerName, &current)) return false;
  // The caller's driver and port replace those from the session or CUPS, so a restored choice
  // keeps the saved ones.
  current.driverName = driverName;
  current.port = portName;
  *settings = std::move(current);
  return true;
}

bool CPrinterList::SetOrientation(PrinterSettings* settings, int32_t orientation) {
  if (!settings || !settings->HasPrinter()) return false;
  if (orientation != PrinterSettings::kPortrait && orientation != PrinterSettings::kLandscape) return false;
  settings->orientation = orientation;
  return true;
}

bool CPrinterList::SavePrinterChoice(const PrinterSettings* settings) const {
  if (!settings || !settings->HasPrinter()) return false;
  WriteProfileString(kConfigSection, "PrinterName", settings->deviceName);
  WriteProfileString(kConfigSection, "Spooler", settings->driverName);
  WriteProfileString(kConfigSection, "Port", settings->port);
  WriteProfileInt(kConfigSection, "Landscape", settings->orientation);
  return true;
}

bool CPrinterList::RestorePrinterChoice(PrinterSettings* settings) const {
  const std::string name = GetProfileString(kConfigSection, "PrinterName", "");
  const std::string driver = GetProfileString(kConfigSection, "Spooler", "");
  const std::string port = GetProfileString(kConfigSection, "Port", "");
  const int landscape = GetProfileInt(kConfigSection, "Landscape", 1);
  // An incomplete choice, such as before the first save, fails without a message; the warning
  // below is for a complete choice whose printer is not listed.
  if (name.empty() || driver.empty() || port.empty()) return false;
  bool listed = false;
  // Compared with the names taken when this list was made, letter case included; a queue added
  // since then is not found.
  for (const std::string& candidate : m_names)
    if (candidate == name) listed = true;
  if (!listed) {
    CurrentUserMessages().Show(
        "Warning : Unable to re-select your preffered printer\nas it is no longer available. The system default "
        "printer\nwill be used.",
        "Zentagra", MB_OK);
    return false;
  }
  if (!BuildDeviceHandles(settings, name, driver, port)) return false;
  // A saved number other than 1 or 2 is refused by SetOrientation, so the orientation from the
  // printer's current settings stays.
  SetOrientation(settings, landscape);
  return true;
}

bool GetCurrentPrinterSettings(const std::string& printerName, PrinterSettings* out) {
  // The printer is looked up even when session settings exist, so a queue that has gone no longer
  // answers with them.
  Destination dest(printerName);
  if (!dest.get() || !out) return false;
  {
    // Held only for the look in the map, so the CUPS calls below do not block other threads.
    std::lock_guard lock(g_sessionMutex);
    auto it = SessionSettings().find(printerName);
    if (it != SessionSettings().end()) {
      *out = it->second;
      return true;
    }
  }
  PrinterCapabilities caps;
  // A failed query is not fatal: caps then keeps its defaults, 300 dpi and no papers.
  QueryPrinterCapabilities(printerName, &caps);
  PrinterSettings settings;
  settings.deviceName = printerName;
  settings.driverName = kDriverName;
  const char* uri = cupsGetOption("device-uri", dest.get()->num_options, dest.get()->options);
  settings.port = uri ? uri : "";
  settings.fields = PrinterSettings::kOrientationField | PrinterSettings::kCopiesField;
  settings.dpi = caps.dpi;
  settings.mediaName = caps.defaultMedia;
  PrinterPaper paper;
  bool known = false;
  for (const PrinterPaper& candidate : caps.papers)
    if (!known && candidate.name == caps.defaultMedia) paper = candidate, known = true;
  // A default that the printer's list lacks is looked up by its PWG name. That gives no margins,
  // but only the code and the measures are used below.
  if (!known && !caps.defaultMedia.empty()) {
    if (pwg_media_t* media = pwgMediaForPWG(caps.defaultMedia.c_str())) {
      paper.name = caps.defaultMedia;
      paper.code = StandardPaperCodeOfPwgName(paper.name);
      paper.width = ToTenths(media->width);
      paper.length = ToTenths(media->length);
      known = true;
    }
  }
  if (known) {
    settings.paperSize = paper.code;
    settings.paperWidth = paper.width;
    settings.paperLength = paper.length;
    settings.fields |= PrinterSettings::kPaperSizeField;
    // The user paper code names no size, so width and length are marked as well.
    if (paper.code == kUserPaperCode)
      settings.fields |= PrinterSettings::kPaperWidthField | PrinterSettings::kPaperLengthField;
  }
  *out = std::move(settings);
  return true;
}

int32_t ApplyDevModeToPrinter(const std::string& printerName, const PrinterSettings& settings) {
  if (!Destination(printerName).get()) return 0;
  PrinterSettings kept = settings;
  // The entry must name the printer it is filed under, even when the settings were taken from
  // another one; otherwise GetCurrentPrinterSettings would return the wrong deviceName.
  kept.deviceName = printerName;
  std::lock_guard lock(g_sessionMutex);
  SessionSettings()[printerName] = std::move(kept);
  return 1;
}

namespace {

std::string StateText(const char* state) {
  if (!state) return "";
  // IPP printer states: 3 idle, 4 processing, 5 stopped. Text that is not a number reads as 0 and
  // gives an empty status, as null does.
  switch (std::atoi(state)) {
    case 3:
      return "Ready";
    case 4:
      return "Printing";
    case 5:
      return "Paused";
    default:
      return "";
  }
}

}  // namespace

// Reads options that came with the destination and does without Destination::Info. Missing ones
// stay empty, so a caller cannot tell an unknown printer from one without facts.
PrinterFacts ReadPrinterFacts(const std::string& printerName) {
  PrinterFacts facts;
  Destination dest(printerName);
  if (!dest.get()) return facts;
  facts.status = StateText(cupsGetOption("printer-state", dest.get()->num_options, dest.get()->options));
  facts.type = OptionText(dest.get(), "printer-make-and-model");
  facts.where = OptionText(dest.get(), "printer-location");
  facts.comment = OptionText(dest.get(), "printer-info");
  return facts;
}

}  // namespace zt
