/*
 * Keeps CUPS replies for the life of the outermost scope on a thread. Its constructor publishes a
 * store through a thread-local pointer, the lookups fill that store when an answer succeeds and
 * lend out its pointers, and the destructor withdraws the pointer before everything is freed. The
 * capabilities lookup goes through the named-destination lookup, so both work on the same
 * destination.
 */
#include "platform/printing/printer_answers.h"

#include <map>

namespace zt {

struct PrinterAnswersScope::Answers {
  bool listAsked = false;
  int listCount = 0;
  cups_dest_t* list = nullptr;
  std::map<std::string, cups_dest_t*> named;
  std::map<std::string, cups_dinfo_t*> infos;

  // A named destination came alone and is freed with a count of 1; the list must go back with the
  // count it came with.
  ~Answers() {
    for (auto& [name, info] : infos)
      if (info) cupsFreeDestInfo(info);
    for (auto& [name, dest] : named)
      if (dest) cupsFreeDests(1, dest);
    if (list) cupsFreeDests(listCount, list);
  }
};

namespace {

thread_local PrinterAnswersScope::Answers* t_answers = nullptr;

}  // namespace

PrinterAnswersScope::PrinterAnswersScope() {
  if (t_answers) return;
  m_answers = std::make_unique<Answers>();
  t_answers = m_answers.get();
}

PrinterAnswersScope::~PrinterAnswersScope() {
  // A nested scope has no store and must leave the outer one's pointer standing.
  if (m_answers) t_answers = nullptr;
}

PrinterAnswersScope::Answers* CurrentPrinterAnswers() { return t_answers; }

int ScopedDestinations(PrinterAnswersScope::Answers& answers, cups_dest_t** dests) {
  if (!answers.listAsked) {
    answers.listCount = cupsGetDests2(CUPS_HTTP_DEFAULT, &answers.list);
    // An empty or failed list is not marked as asked, so the next call asks the server again.
    answers.listAsked = answers.listCount > 0;
  }
  *dests = answers.list;
  return answers.listCount;
}

cups_dest_t* ScopedNamedDestination(PrinterAnswersScope::Answers& answers, const std::string& utf8Name) {
  // A failed answer is not kept: the next ask may get through, and its error is the one to report.
  if (auto it = answers.named.find(utf8Name); it != answers.named.end()) return it->second;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, utf8Name.c_str(), nullptr);
  if (dest) answers.named.emplace(utf8Name, dest);
  return dest;
}

cups_dinfo_t* ScopedDestinationInfo(PrinterAnswersScope::Answers& answers, const std::string& utf8Name) {
  if (auto it = answers.infos.find(utf8Name); it != answers.infos.end()) return it->second;
  cups_dest_t* dest = ScopedNamedDestination(answers, utf8Name);
  cups_dinfo_t* info = dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr;
  if (info) answers.infos.emplace(utf8Name, info);
  return info;
}

}  // namespace zt
