// What a mail says, read as mail readers read it: the subject with its encoded words decoded, and the drop file
// it carries, either an attached file named with the save extension or else its plain text, transfer encodings
// undone and text in its declared charset turned into UTF-8. Memory stays proportional to the message.
#pragma once

#include <string>
#include <string_view>

namespace zt {

struct MailContent {
  std::string subject;  // UTF-8
  std::string id;       // the Message-ID, without angle brackets; may be empty
  std::string body;     // the drop file's bytes; empty when error says why
  std::string error;    // why the mail carries nothing to print, or ""
};

// message: the mail as retrieved (header, blank line, body); saveExtension: the name ending (".dft") by which
// an attachment is taken for the drop file.
MailContent ReadMailContent(std::string_view message, std::string_view saveExtension);

// How lines name the mail: its subject, and its id when it has one.
std::string MailName(const MailContent& content);

}  // namespace zt
