/*
 * Writes pages to a PDF or PostScript surface of cairo, either straight to a file or into memory.
 * BeginPage sizes the surface and hands out a Graphics on it, EndPage or NextPage emits what was
 * drawn, and Finish closes the surface and reports its status. In memory, cairo passes its output
 * to AppendBytes, which gathers it in the sink and hands it to the drain in blocks.
 */
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/graphics/graphics.h"

namespace zt {

// The bytes cairo writes, gathered until a drain takes them; outside the unnamed namespace because Impl holds one.
struct DocumentSink {
  // What stays below the drain's threshold is still here after Finish, and the caller fetches it
  // with TakeBytes.
  std::vector<uint8_t> bytes;
  std::function<bool(const uint8_t*, size_t)> drain;
  CallbackFault fault;  // what the drain threw, said when the document is finished
};

namespace {
// cairo sizes these surfaces in points: a page of 4 by 6 inches becomes 288 by 432.
constexpr double kPointsPerInch = 72.0;

// cairo is C, so an exception must not unwind through it: the body runs inside RunCallback, with
// the write error as the status for a failure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<DocumentSink*>(closure);
  return RunCallback(sink->fault, CAIRO_STATUS_WRITE_ERROR, [&] {
    sink->bytes.insert(sink->bytes.end(), data, data + length);
    if (sink->drain && sink->bytes.size() >= PageDocument::kDrainBytes) {
      const bool drained = sink->drain(sink->bytes.data(), sink->bytes.size());
      sink->bytes.clear();
      if (!drained) return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  });
}
}  // namespace

struct PageDocument::Impl {
  Kind kind = Kind::Pdf;
  cairo_surface_t* surface = nullptr;
  DocumentSink sink;
  bool finished = false;
  // The body runs before the members are destroyed, so the sink still exists if cairo writes to it
  // while the surface goes.
  ~Impl() {
    if (surface) cairo_surface_destroy(surface);
  }
};

std::unique_ptr<PageDocument> PageDocument::CreateFile(Kind kind, const std::string& utf8Path, double widthInches,
                                                       double heightInches, std::string* error) {
  std::unique_ptr<PageDocument> doc(new PageDocument);
  doc->m_impl = std::make_unique<Impl>();
  doc->m_impl->kind = kind;
  double w = widthInches * kPointsPerInch, h = heightInches * kPointsPerInch;
  doc->m_impl->surface = kind == Kind::Pdf ? cairo_pdf_surface_create(utf8Path.c_str(), w, h)
                                           : cairo_ps_surface_create(utf8Path.c_str(), w, h);
  // On failure cairo returns a surface in an error state, not a null pointer, so only the status
  // tells.
  cairo_status_t status = cairo_surface_status(doc->m_impl->surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("Cannot create ") + utf8Path + ": " + cairo_status_to_string(status);
    return nullptr;
  }
  return doc;
}

std::unique_ptr<PageDocument> PageDocument::CreateInMemory(Kind kind, double widthInches, double heightInches,
                                                           std::function<bool(const uint8_t*, size_t)> drain) {
  std::unique_ptr<PageDocument> doc(new PageDocument);
  doc->m_impl = std::make_unique<Impl>();
  doc->m_impl->kind = kind;
  // The drain is set before the surface is made, because cairo keeps the sink's address and may
  // write to it from then on.
  doc->m_impl->sink.drain = std::move(drain);
  double w = widthInches * kPointsPerInch, h = heightInches * kPointsPerInch;
  doc->m_impl->surface = kind == Kind::Pdf ? cairo_pdf_surface_create_for_stream(AppendBytes, &doc->m_impl->sink, w, h)
                                           : cairo_ps_surface_create_for_stream(AppendBytes, &doc->m_impl->sink, w, h);
  return doc;
}

PageDocument::~PageDocument() {
  if (m_impl && !m_impl->finished) Finish();
}

Graphics& PageDocument::BeginPage(double widthInches, double heightInches) {
  if (m_graphics) EndPage();
  double w = widthInches * kPointsPerInch, h = heightInches * kPointsPerInch;
  // cairo wants the size set before anything is drawn on the page.
  if (m_impl->kind == Kind::Pdf)
    cairo_pdf_surface_set_size(m_impl->surface, w, h);
  else
    cairo_ps_surface_set_size(m_impl->surface, w, h);
  m_graphics.reset(new Graphics(cairo_create(m_impl->surface), kPointsPerInch, kPointsPerInch, true, true));
  return *m_graphics;
}

void PageDocument::EndPage() {
  if (!m_graphics) return;
  // This reference keeps the context alive past the Graphics, so the page is shown only after the
  // Graphics' destructor has run.
  cairo_t* cr = cairo_reference(m_graphics->GetCairo());
  m_graphics.reset();
  cairo_show_page(cr);
  cairo_destroy(cr);
  ++m_pages;
}

void PageDocument::NextPage() {
  if (!m_graphics) return;
  // The same Graphics carries on, since cairo_show_page leaves the context's transform and the
  // page size as they were.
  cairo_show_page(m_graphics->GetCairo());
  ++m_pages;
}

bool PageDocument::Finish(std::string* error) {
  if (m_impl->finished) return true;
  // The open page has to end first: a finished surface takes no more drawing.
  EndPage();
  cairo_surface_finish(m_impl->surface);
  m_impl->finished = true;
  cairo_status_t status = cairo_surface_status(m_impl->surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = m_impl->sink.fault.Failed() ? m_impl->sink.fault.What() : cairo_status_to_string(status);
    return false;
  }
  return true;
}

std::vector<uint8_t> PageDocument::TakeBytes() { return std::move(m_impl->sink.bytes); }

}  // namespace zt
