#include "platform/printing/printer_dc.h"

#include <cmath>
#include <cstdio>

namespace zt {

PrinterDC::PrinterDC(Kind kind, double pageWidthInches, double pageHeightInches, int32_t dpi,
                     const PaperMargins& margins)
    : m_kind(kind), m_width(pageWidthInches), m_height(pageHeightInches), m_margins(margins), m_dpi(dpi > 0 ? dpi : 300) {}

PrinterDC::~PrinterDC() {
  if (m_document) AbortDoc();
}

int32_t PrinterDC::StartDoc(const std::string& documentName, const std::string& output, OutputPath path) {
  if (m_document) return -1;
  m_error.clear();
  m_notice.clear();
  m_cancelled = false;
  m_bytes.clear();
  m_pages = 0;
  Kind kind = m_kind;
  if (!output.empty()) {
    kind = DocumentKindForFile(output, m_kind);
    m_file = std::make_unique<FileJobStream>(output, kind, path == OutputPath::followed);
    m_out = m_file.get();
  } else if (m_queue) {
    kind = m_queue->Format();
    m_out = m_queue.get();
  }
  if (m_out && m_out->Begin(documentName, &m_error) < 0) {
    m_out = nullptr;
    m_file.reset();
    return -1;
  }
  // Pages leave the document as each ends, so a long job holds one page at a time; what is written in between,
  // as the closing tables of a long document, leaves in chunks.
  m_writeFailed = false;
  m_firstPage.clear();
  m_firstPageEnded = false;
  if (m_out)
    m_document = PageDocument::CreateInMemory(kind, m_width, m_height, [this](const uint8_t* data, size_t size) {
      if (!m_out) return true;  // dropped: what is left goes nowhere
      if (!m_firstPageEnded) {
        m_firstPage.insert(m_firstPage.end(), data, data + size);
        return true;
      }
      if (!m_writeFailed && !m_out->Write(data, size, &m_error)) m_writeFailed = true;
      return !m_writeFailed;
    });
  else
    m_document = PageDocument::CreateInMemory(kind, m_width, m_height);
  return m_nextJob++;
}

int32_t PrinterDC::StartPage() {
  if (!m_document || m_page) return -1;
  m_page = &m_document->BeginPage(m_width, m_height);
  m_page->SetTwipsWorld(0, true);
  // The device origin of a printer is the corner of its printable area.
  m_page->TranslateTransform(float(m_margins.left * 1440.0), float(-m_margins.top * 1440.0));
  m_page->SetEscapeSink(m_sink);
  // A picture prints at most at the printer's own resolution: the page holds no larger copy of it.
  m_page->SetPictureResolution(m_dpi);
  return 1;
}

bool PrinterDC::Flush() {
  if (!m_out) return true;
  if (m_writeFailed) return false;
  std::vector<uint8_t> bytes = m_document->TakeBytes();
  if (!m_firstPageEnded) {
    m_firstPageEnded = true;
    bytes.insert(bytes.begin(), m_firstPage.begin(), m_firstPage.end());
    m_firstPage = {};
  }
  return bytes.empty() || m_out->Write(bytes.data(), bytes.size(), &m_error);
}

int32_t PrinterDC::EndPage() {
  if (!m_document || !m_page) return -1;
  m_page = nullptr;
  m_document->EndPage();
  ++m_pages;
  return Flush() ? 1 : -1;
}

int32_t PrinterDC::NextPage() {
  if (!m_document || !m_page) return -1;
  m_document->NextPage();
  ++m_pages;
  return Flush() ? 1 : -1;
}

void PrinterDC::DropOutput() {
  if (m_out) m_out->Cancel();
  m_out = nullptr;
  m_file.reset();
}

int32_t PrinterDC::EndDoc() {
  if (!m_document) return -1;
  bool ok = true;
  if (m_page) ok = EndPage() > 0;
  std::string finishError;
  const bool finished = m_document->Finish(&finishError);
  // A failed write keeps its own message, not cairo's.
  if (!finished && ok && !m_writeFailed) m_error = finishError;
  ok = finished && ok;
  if (m_out) {
    ok = ok && Flush() && m_out->Finish(&m_error);
    m_notice = m_out->Notice();
    m_cancelled = m_out->Cancelled();
    if (!ok) DropOutput();
    m_out = nullptr;
    m_file.reset();
  } else {
    m_bytes = m_document->TakeBytes();
  }
  m_document.reset();
  return ok ? 1 : -1;
}

void PrinterDC::AbortDoc() {
  if (!m_document) return;
  m_page = nullptr;
  // Nothing of the closing document reaches the output that is dropped.
  DropOutput();
  m_document->Finish();
  m_document.reset();
  m_bytes.clear();
  m_firstPage = {};
}

int32_t PrinterDC::PhysicalWidth() const { return int32_t(std::lround(m_width * m_dpi)); }
int32_t PrinterDC::PhysicalHeight() const { return int32_t(std::lround(m_height * m_dpi)); }
int32_t PrinterDC::PhysicalOffsetX() const { return int32_t(std::lround(m_margins.left * m_dpi)); }
int32_t PrinterDC::PhysicalOffsetY() const { return int32_t(std::lround(m_margins.top * m_dpi)); }
int32_t PrinterDC::HorzRes() const {
  return int32_t(std::lround((m_width - m_margins.left - m_margins.right) * m_dpi));
}
int32_t PrinterDC::VertRes() const {
  return int32_t(std::lround((m_height - m_margins.top - m_margins.bottom) * m_dpi));
}

}  // namespace zt
