// A part of a workbook package parsed as it is read: libxml2's push parser is fed a piece of the part whenever
// its reader wants more, and hands each element and text to a handler, so that a reader takes from a large part
// only as much as it needs and never holds the part or a tree of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/database/sources/workbook_parts.h"

namespace zt {

class SaxHandler {
 public:
  virtual ~SaxHandler() = default;
  // An element of the part's own vocabulary by its local name, and its attributes; elements of other namespaces
  // (extensions) and what they hold are not handed over.
  virtual void Start(std::string_view name, const class SaxAttributes& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;
};

// An element's attributes, looked up by local name while its start is handed over.
class SaxAttributes {
 public:
  SaxAttributes(const void* const* values, int count) : m_values(values), m_count(count) {}
  // The value of the attribute of that name and no namespace (as the vocabulary writes its own); empty where
  // there is none.
  std::string Get(std::string_view localName) const;

 private:
  const void* const* m_values;  // libxml2's five pointers an attribute
  int m_count;
};

class SaxPartReader {
 public:
  // what: the part's name, which a refusal names. Throws CComError when the parser cannot be made.
  SaxPartReader(PackagePart& part, std::string what, SaxHandler& handler,
                PartVocabulary vocabulary = PartVocabulary::spreadsheet);
  ~SaxPartReader();
  SaxPartReader(const SaxPartReader&) = delete;
  SaxPartReader& operator=(const SaxPartReader&) = delete;

  // Parses the next piece of the part; false once the whole part is parsed. Throws CComError when the part is
  // damaged (its data, or its XML), and what the handler throws.
  bool Step();
  // The whole rest of the part.
  void Finish() {
    while (Step()) {
    }
  }

 private:
  struct Parser;
  PackagePart& m_part;
  std::string m_what;
  std::unique_ptr<Parser> m_parser;
  bool m_done = false;
};

}  // namespace zt
