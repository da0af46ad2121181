#include "platform/printing/printer_dc.h"

#include <cmath>
#include <cstdio>

namespace zt {

PrinterDC::PrinterDC(Kind kind, double pageWidthInches, double pageHeightInches, int32_t dpi, double marginXInches,
                     double marginYInches)
    : m_kind(kind),
      m_width(pageWidthInches),
      m_height(pageHeightInches),
      m_marginX(marginXInches),
      m_marginY(marginYInches),
      m_dpi(dpi > 0 ? dpi : 300) {}

PrinterDC::~PrinterDC() {
  if (m_document) AbortDoc();
}

int32_t PrinterDC::StartDoc(const std::string&, const std::string& output) {
  if (m_document) return -1;
  m_error.clear();
  m_bytes.clear();
  m_pages = 0;
  m_path = output;
  if (output.empty())
    m_document = PageDocument::CreateInMemory(m_kind, m_width, m_height);
  else
    m_document = PageDocument::CreateFile(m_kind, output, m_width, m_height, &m_error);
  if (!m_document) return -1;
  return m_nextJob++;
}

int32_t PrinterDC::StartPage() {
  if (!m_document || m_page) return -1;
  m_page = &m_document->BeginPage(m_width, m_height);
  m_page->SetTwipsWorld(0, true);
  // The device origin of a printer is the corner of its printable area.
  m_page->TranslateTransform(float(m_marginX * 1440.0), float(-m_marginY * 1440.0));
  m_page->SetEscapeSink(m_sink);
  return 1;
}

int32_t PrinterDC::EndPage() {
  if (!m_document || !m_page) return -1;
  m_page = nullptr;
  m_document->EndPage();
  ++m_pages;
  return 1;
}

int32_t PrinterDC::NextPage() {
  if (!m_document || !m_page) return -1;
  m_document->NextPage();
  ++m_pages;
  return 1;
}

int32_t PrinterDC::EndDoc() {
  if (!m_document) return -1;
  if (m_page) EndPage();
  const bool ok = m_document->Finish(&m_error);
  if (m_path.empty()) m_bytes = m_document->TakeBytes();
  m_document.reset();
  return ok ? 1 : -1;
}

void PrinterDC::AbortDoc() {
  if (!m_document) return;
  m_page = nullptr;
  m_document->Finish();
  m_document.reset();
  m_bytes.clear();
  if (!m_path.empty()) std::remove(m_path.c_str());
}

int32_t PrinterDC::PhysicalWidth() const { return int32_t(std::lround(m_width * m_dpi)); }
int32_t PrinterDC::PhysicalHeight() const { return int32_t(std::lround(m_height * m_dpi)); }
int32_t PrinterDC::PhysicalOffsetX() const { return int32_t(std::lround(m_marginX * m_dpi)); }
int32_t PrinterDC::PhysicalOffsetY() const { return int32_t(std::lround(m_marginY * m_dpi)); }
int32_t PrinterDC::HorzRes() const { return PhysicalWidth() - 2 * PhysicalOffsetX(); }
int32_t PrinterDC::VertRes() const { return PhysicalHeight() - 2 * PhysicalOffsetY(); }

}  // namespace zt
