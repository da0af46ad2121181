#include "platform/database/sources/package_sax.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "platform/core/c_callback.h"
#include "platform/database/ado_errors.h"

namespace zt {

namespace {

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

}  // namespace

std::string SaxAttributes::Get(std::string_view localName) const {
  // each attribute: local name, prefix, URI, value, end of value
  for (int i = 0; i < m_count; ++i) {
    const auto* a = reinterpret_cast<const xmlChar* const*>(m_values) + 5 * i;
    if (!a[2] && View(a[0]) == localName)
      return std::string(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
  }
  return {};
}

struct SaxPartReader::Parser {
  xmlParserCtxtPtr context = nullptr;
  SaxHandler* handler = nullptr;
  PartVocabulary vocabulary = PartVocabulary::spreadsheet;
  int foreignDepth = 0;  // inside an element of another vocabulary: nothing is handed over
  CallbackFault fault;

  static Parser& Of(void* context) {
    return *static_cast<Parser*>(static_cast<xmlParserCtxtPtr>(context)->_private);
  }
  // What a handler throws stops the parser; the reader throws it again once the parser has returned.
  template <typename F>
  static void Run(void* context, F&& body) {
    Parser& p = Of(context);
    if (p.fault.Failed()) return;
    RunCallback(p.fault, 0, [&] {
      body(*p.handler);
      return 0;
    });
    if (p.fault.Failed()) xmlStopParser(p.context);
  }
  // Whether the element reaches the handler: its own vocabulary's, outside every foreign one.
  static bool Handed(void* context, const xmlChar* localName, const xmlChar* uri, bool start) {
    Parser& p = Of(context);
    if (p.foreignDepth > 0) {
      p.foreignDepth += start ? 1 : -1;
      return false;
    }
    const ElementRole role = RoleOfElement(p.vocabulary, View(uri), View(localName));
    if (role == ElementRole::foreign && start) p.foreignDepth = 1;
    return role == ElementRole::own;
  }
  static void StartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int,
                           const xmlChar**, int attributes, int, const xmlChar** values) {
    if (!Handed(context, localName, uri, true)) return;
    Run(context, [&](SaxHandler& h) {
      h.Start(View(localName), SaxAttributes(reinterpret_cast<const void* const*>(values), attributes));
    });
  }
  static void EndElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri) {
    if (!Handed(context, localName, uri, false)) return;
    Run(context, [&](SaxHandler& h) { h.End(View(localName)); });
  }
  static void Characters(void* context, const xmlChar* text, int length) {
    if (Of(context).foreignDepth > 0) return;
    Run(context, [&](SaxHandler& h) {
      h.Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
    });
  }
};

SaxPartReader::SaxPartReader(PackagePart& part, std::string what, SaxHandler& handler, PartVocabulary vocabulary)
    : m_part(part), m_what(std::move(what)), m_parser(std::make_unique<Parser>()) {
  m_parser->vocabulary = vocabulary;
  // Only elements and text are taken: entities a document declares are not expanded, nor anything fetched.
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = Parser::StartElement;
  sax.endElementNs = Parser::EndElement;
  sax.characters = Parser::Characters;
  sax.cdataBlock = Parser::Characters;
  m_parser->handler = &handler;
  m_parser->context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
  if (!m_parser->context) throw CComError(kHrFail, "The workbook part " + m_what + " cannot be read.");
  m_parser->context->_private = m_parser.get();
  xmlCtxtUseOptions(m_parser->context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

SaxPartReader::~SaxPartReader() {
  if (m_parser->context) {
    xmlFreeDoc(m_parser->context->myDoc);
    xmlFreeParserCtxt(m_parser->context);
  }
}

bool SaxPartReader::Step() {
  if (m_done) return false;
  ThrowWhenStopAsked();
  char piece[64 * 1024];
  const int64_t got = m_part.Read(piece, sizeof piece);
  // damage to the package's data says more than the error of the XML it garbles
  if (got < 0) throw CComError(kHrFail, m_part.Failure());
  const int rc = xmlParseChunk(m_parser->context, piece, static_cast<int>(got), got == 0 ? 1 : 0);
  m_parser->fault.Rethrow();
  if (rc != XML_ERR_OK || !m_parser->context->wellFormed)
    throw CComError(kHrFail, "The workbook part " + m_what + " is damaged.");
  m_done = got == 0;
  return !m_done;
}

}  // namespace zt
