#include "automation/mail_content.h"

#include <glib.h>
#include <gmime/gmime.h>

#include <mutex>

#include "platform/core/text_file.h"

namespace zt {
namespace {

void InitMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return !end.empty() && text.size() >= end.size() &&
         g_ascii_strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

struct Parts {
  std::string_view extension;
  GMimePart* attachment = nullptr;  // the first named with the save extension
  GMimePart* text = nullptr;        // the first plain text that is no attachment
};

void PickPart(GMimeObject*, GMimeObject* object, gpointer data) {
  auto* parts = static_cast<Parts*>(data);
  if (!GMIME_IS_PART(object)) return;
  GMimePart* part = GMIME_PART(object);
  const char* name = g_mime_part_get_filename(part);
  if (name && EndsWithNoCase(name, parts->extension)) {
    if (!parts->attachment) parts->attachment = part;
    return;
  }
  if (!parts->text && !g_mime_part_is_attachment(part) &&
      g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "plain"))
    parts->text = part;
}

// The part's content with its transfer encoding undone.
std::string DecodedContent(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return {};
  GMimeStream* out = g_mime_stream_mem_new();
  g_mime_data_wrapper_write_to_stream(content, out);
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
  std::string text(reinterpret_cast<const char*>(bytes->data), bytes->len);
  g_object_unref(out);
  return text;
}

// Bytes that read the same in every charset a mail may declare: ASCII without the shifts of the 7-bit stateful
// ones (ESC of ISO-2022, SO and SI).
bool IsPlainAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\x1b' || c == '\x0e' || c == '\x0f') return false;
  return true;
}

// The bytes in the charset the part declares, as UTF-8. Without a charset, or with US-ASCII around bytes that
// are not (a common mislabel), the bytes stay as they are and the drop-file reader judges them.
bool ToUtf8(GMimePart* part, std::string* bytes, std::string* error) {
  const char* declared = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
  if (!declared || !*declared) return true;
  const char* charset = g_mime_charset_iconv_name(declared);
  if (g_ascii_strcasecmp(charset, "US-ASCII") == 0 || g_ascii_strcasecmp(charset, "ASCII") == 0) return true;
  TextDecoder decoder(charset);
  if (!decoder.Known()) {
    if (IsPlainAscii(*bytes)) return true;
    *error = "its charset \"" + std::string(declared) + "\" is unknown";
    return false;
  }
  std::string text;
  if (!decoder.Decode(BytesViewOf(*bytes), text) || !decoder.Finish(text)) {
    *error = "byte " + std::to_string(decoder.BadOffset() + 1) + " of its text is not valid " + declared;
    return false;
  }
  *bytes = std::move(text);
  return true;
}

bool ParameterIs(GMimePart* part, const char* name, const char* value) {
  const char* given = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), name);
  return given && g_ascii_strcasecmp(given, value) == 0;
}

// Lines as a format=flowed writer broke them, joined again: a line that ends in a space goes on in the next line
// of the same quote depth (without that space under DelSp=yes); the space a writer put before a line that began
// with a space, "From " or ">" is taken off. The signature line "-- " is never joined. Line ends of the text
// stay as they were.
std::string UndoFormatFlowed(std::string_view text, bool delSp) {
  std::string out;
  out.reserve(text.size());
  bool open = false;  // the last line was soft: this one continues it
  size_t openDepth = 0;
  std::string_view openEnding;  // the soft line's own end, for a paragraph that ends without a hard line
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    std::string_view line = text.substr(at, end - at);
    std::string_view ending = lastLine ? std::string_view() : text.substr(end, 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
      ending = text.substr(end - 1, lastLine ? 1 : 2);
    }
    at = lastLine ? text.size() : end + 1;
    size_t depth = 0;
    while (depth < line.size() && line[depth] == '>') ++depth;
    std::string_view quote = line.substr(0, depth), content = line.substr(depth);
    if (content.starts_with(' ')) content.remove_prefix(1);
    // A soft line whose next line is of another depth ends there, as a hard one.
    if (open && depth != openDepth) out += openEnding;
    if (!open || depth != openDepth) {
      out += quote;
      if (depth > 0 && line.size() > depth && line[depth] == ' ') out += ' ';
    }
    const bool soft = content.ends_with(' ') && content != "-- " && !lastLine;
    if (soft && delSp) content.remove_suffix(1);
    out += content;
    open = soft;
    openDepth = depth;
    openEnding = ending;
    if (!soft) out += ending;
  }
  if (open) out += openEnding;
  return out;
}

// The Subject as its field holds it, each fold (a line break with the blanks before and after it) one space, then
// decoded, its tabs spaces: a subject folded with a tab matches a filter typed with a space at the fold.
std::string SubjectOf(GMimeMessage* mail) {
  GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(mail));
  GMimeHeader* header = headers ? g_mime_header_list_get_header(headers, "Subject") : nullptr;
  const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
  if (!raw) return {};
  std::string unfolded;
  for (const char* c = raw; *c; ++c) {
    if (*c != '\r' && *c != '\n') {
      unfolded += *c;
      continue;
    }
    while (!unfolded.empty() && (unfolded.back() == ' ' || unfolded.back() == '\t')) unfolded.pop_back();
    while (c[1] == '\r' || c[1] == '\n' || c[1] == ' ' || c[1] == '\t') ++c;
    unfolded += ' ';
  }
  gchar* decoded = g_mime_utils_header_decode_text(nullptr, unfolded.c_str());
  std::string subject = decoded ? decoded : unfolded;
  g_free(decoded);
  for (char& c : subject)
    if (c == '\t') c = ' ';
  const size_t first = subject.find_first_not_of(' '), last = subject.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : subject.substr(first, last - first + 1);
}

}  // namespace

MailContent ReadMailContent(std::string_view message, std::string_view saveExtension) {
  InitMime();
  MailContent content;
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(message.data(), message.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  g_object_unref(stream);
  GMimeMessage* mail = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  if (!mail) {
    content.error = "it is not a mail";
    return content;
  }
  content.subject = SubjectOf(mail);
  if (const char* id = g_mime_message_get_message_id(mail)) content.id = id;
  Parts parts;
  parts.extension = saveExtension;
  if (GMimeObject* body = g_mime_message_get_mime_part(mail)) PickPart(nullptr, body, &parts);
  g_mime_message_foreach(mail, &PickPart, &parts);
  GMimePart* chosen = parts.attachment ? parts.attachment : parts.text;
  if (!chosen) {
    content.error = "it has no plain text and no attached \"*" + std::string(saveExtension) + "\" file";
  } else {
    std::string bytes = DecodedContent(chosen);
    if (ToUtf8(chosen, &bytes, &content.error)) {
      // Decoded first: the soft breaks of a stateful charset's text are seen only in its letters.
      if (ParameterIs(chosen, "format", "flowed"))
        bytes = UndoFormatFlowed(bytes, ParameterIs(chosen, "delsp", "yes"));
      if (bytes.find_first_not_of(" \t\r\n") == std::string::npos)
        content.error = parts.attachment ? "its attached file is empty" : "its text is empty";
      else
        content.body = std::move(bytes);
    }
  }
  g_object_unref(mail);
  return content;
}

std::string MailName(const MailContent& content) {
  std::string name = "mail \"" + content.subject + "\"";
  if (!content.id.empty()) name += " <" + content.id + ">";
  return name;
}

}  // namespace zt
