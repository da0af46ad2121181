// A printer device context: a document of pages in twips with y up, written out page by page to a print queue,
// to a PDF or PostScript file or to memory, with the device values a print job reads and the printer's escape
// channel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink.h"
#include "platform/printing/print_job_stream.h"

namespace zt {

// What a printer cannot print at each edge of its paper, in inches, as the page stands.
struct PaperMargins {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

class PrinterDC {
 public:
  using Kind = PageDocument::Kind;
  // A page of the given size in inches at the printer's resolution (dots per inch), of which the margins are not
  // printed.
  PrinterDC(Kind kind, double pageWidthInches, double pageHeightInches, int32_t dpi = 300,
            const PaperMargins& margins = {});
  ~PrinterDC();
  PrinterDC(const PrinterDC&) = delete;
  PrinterDC& operator=(const PrinterDC&) = delete;

  // Where StartDoc with an empty output sends the document (a print queue); without one it stays in memory.
  void SetJobStream(std::unique_ptr<PrintJobStream> stream) { m_queue = std::move(stream); }
  bool HasJobStream() const { return m_queue != nullptr; }
  // Told by a job before it starts: whether it draws on its pages (see PrintJobStream).
  void SetPagesCarryDrawing(bool drawn) {
    if (m_queue) m_queue->SetPagesCarryDrawing(drawn);
  }

  // Opens the document: into the file output (UTF-8 path; PostScript for ".ps", PDF for ".pdf", else the
  // device's kind), written beside it under a temporary name and renamed onto it only by a successful EndDoc;
  // with an empty output, into the job stream, else into memory. Returns the document's number (from 1), or -1
  // with LastError when the document cannot be opened or one is open already. Nothing of it leaves before its
  // first page has ended: a document dropped before that (a label refused as it is drawn) reaches no queue.
  // followed: output is what its path names (a link followed, a device written in place); asNamed: the file of
  // that name itself, replaced whole (a drop file's output, in the program's own folder).
  enum class OutputPath { followed, asNamed };
  int32_t StartDoc(const std::string& documentName, const std::string& output,
                   OutputPath path = OutputPath::followed);
  // Negative on error (no document, or a page open already for StartPage; for EndPage also a destination that
  // refused the page, after which the caller aborts).
  int32_t StartPage();
  int32_t EndPage();
  // Ends the open page and starts the next at once, the page graphics and its state kept: what is drawn after
  // lands on the new page where it would have landed on the old one.
  int32_t NextPage();
  // Finishes the document; negative when it could not be written or the destination did not take it all.
  int32_t EndDoc();
  // Drops the document: a file begun is removed, a queue's job cancelled.
  void AbortDoc();
  bool IsPrinting() const { return m_document != nullptr; }
  bool InPage() const { return m_page != nullptr; }

  // The graphics of the open page (twips, y up from the page's top-left corner), or null between pages.
  Graphics* PageGraphics() const { return m_page; }
  int32_t PagesWritten() const { return m_pages; }
  // The bytes of a document kept in memory, after EndDoc.
  std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }
  const std::string& LastError() const { return m_error; }
  // After EndDoc: one line more of a document the destination took but holds; and whether a failed document was
  // cancelled at the print server.
  const std::string& LastNotice() const { return m_notice; }
  bool JobCancelled() const { return m_cancelled; }
  // The queue's id of the last document's job; 0 while none reached the queue.
  int32_t QueueJobId() const { return m_queue ? m_queue->JobId() : 0; }

  // Device values, in dots.
  int32_t LogPixelsX() const { return m_dpi; }
  // Whether the resolution is the printer's own (reported by its queue, or of a known native model), not taken
  // for want of one: only then are there dots to put a symbol's modules on.
  void SetDotsKnown(bool known) { m_dotsKnown = known; }
  bool DotsKnown() const { return m_dotsKnown; }
  int32_t LogPixelsY() const { return m_dpi; }
  int32_t PhysicalWidth() const;
  int32_t PhysicalHeight() const;
  int32_t PhysicalOffsetX() const;
  int32_t PhysicalOffsetY() const;
  int32_t HorzRes() const;
  int32_t VertRes() const;
  double PageWidthInches() const { return m_width; }
  double PageHeightInches() const { return m_height; }
  const PaperMargins& Margins() const { return m_margins; }

  // The driver's escape channel; a printer outside the program's family drops the blocks.
  void SetEscapeSink(EscapeSink* sink) { m_sink = sink ? sink : &m_nullSink; }
  EscapeSink& Escapes() const { return *m_sink; }

 private:
  Kind m_kind;
  double m_width, m_height;
  PaperMargins m_margins;
  int32_t m_dpi;
  bool m_dotsKnown = false;
  bool Flush();
  void DropOutput();

  std::unique_ptr<PageDocument> m_document;
  Graphics* m_page = nullptr;
  std::unique_ptr<PrintJobStream> m_queue;
  // The stream of the open document: the queue, a file's stream, or none for memory.
  PrintJobStream* m_out = nullptr;
  bool m_writeFailed = false;  // the output refused what the document drained to it
  // What the document drains before its first page has ended waits here.
  std::vector<uint8_t> m_firstPage;
  bool m_firstPageEnded = false;
  std::unique_ptr<PrintJobStream> m_file;
  std::vector<uint8_t> m_bytes;
  std::string m_error, m_notice;
  bool m_cancelled = false;
  int32_t m_pages = 0;
  int32_t m_nextJob = 1;
  NullEscapeSink m_nullSink;
  EscapeSink* m_sink = &m_nullSink;
};

}  // namespace zt
