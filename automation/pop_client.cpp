/*
 * Runs a POP3 session, one command and one reply at a time. Connect parses the address, opens the
 * socket, with TLS at once or after STLS, and logs in; from then on the mailbox requests go
 * through Command, which sends a line and lets ReadResponse collect the reply up to a byte limit.
 * Calls that need message sizes fetch STAT and LIST on first use and keep the result until
 * Disconnect. A failure returns false and leaves its reason in m_lastResponse, which a later
 * failure overwrites.
 */
#include "automation/pop_client.h"

#include <cctype>

#include "platform/core/text.h"

namespace zt {
namespace {

bool StartsWithOk(const std::string& reply) {
  return reply.size() >= 3 && reply[0] == '+' && std::toupper(static_cast<unsigned char>(reply[1])) == 'O' &&
         std::toupper(static_cast<unsigned char>(reply[2])) == 'K';
}

// The first line of a reply, without its line end.
std::string FirstLine(const std::string& reply) {
  const size_t end = reply.find("\r\n");
  return end == std::string::npos ? reply : reply.substr(0, end);
}

// Reads an unsigned number after position; false without digits. Saturates far above any real size.
bool ReadNumberAt(const std::string& text, size_t* at, uint64_t* value) {
  // Works on a copy, so that the caller's position stays where it was when no number follows.
  size_t i = *at;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  // The bound is tested before multiplying: at most 2^60 * 10 + 9 still fits 64 bits. Further
  // digits are skipped, not added, so the position still ends behind the whole number.
  uint64_t n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    n = n > (uint64_t(1) << 60) ? n : n * 10 + uint64_t(text[i] - '0');
  *value = n;
  *at = i;
  return true;
}

// Guards values that become part of a command line, where a line break would end the command and
// start another.
bool HoldsLineBreakOrZero(const std::string& text) {
  // The explicit length 3 keeps the zero byte in the set; without it the string would end before
  // that byte.
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

bool ParsePopServer(const std::string& text, PopServerAddress* address) {
  PopServerAddress a;
  std::string rest = Trim(text);
  if (MakeLower(rest).rfind("pop3s://", 0) == 0) {
    a.implicitTls = true;
    a.port = 995;
    rest = rest.substr(8);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
  }
  const size_t colon = rest.rfind(':');
  const bool bracketed = !rest.empty() && rest.front() == '[';
  // In "[::1]" the last colon belongs to the address, so with brackets a colon counts as the port
  // separator only right after "]".
  if (colon != std::string::npos && (!bracketed || (colon > 0 && rest[colon - 1] == ']'))) {
    const std::string digits = rest.substr(colon + 1);
    // Five digits at most keep std::stoi from throwing, and the digit test refuses the signs and
    // spaces it would accept.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const int port = std::stoi(digits);
    if (port < 1 || port > 65535) return false;
    a.port = static_cast<uint16_t>(port);
    rest = rest.substr(0, colon);
  }
  if (bracketed && rest.size() >= 2 && rest.back() == ']') {
    rest = rest.substr(1, rest.size() - 2);
  } else if (rest.find(':') != std::string::npos) {
    // An IPv6 address without brackets ends here, as its colons cannot be told from a port
    // separator.
    return false;
  }
  if (rest.empty() || rest.find_first_of(" /\t") != std::string::npos) return false;
  a.host = rest;
  *address = a;
  return true;
}

bool PlainLoginAllowed(bool tls, bool loopbackPeer, bool allowedBySettings) {
  return tls || loopbackPeer || allowedBySettings;
}

CPopClient::~CPopClient() { Disconnect(); }

// Reads until the reply ends with its terminator and returns it without that. The limit is tested
// between reads, so the last piece received may go beyond it.
bool CPopClient::ReadResponse(bool multiLine, uint64_t limit, std::string* reply) {
  reply->clear();
  const char* terminator = multiLine ? "\r\n.\r\n" : "\r\n";
  for (;;) {
    // A one-line reply that already failed ends a multi-line read.
    if (multiLine && reply->find("\r\n") != std::string::npos && !StartsWithOk(*reply)) {
      // An error reply has no closing dot line; waiting for one would last until the timeout.
      m_lastResponse = FirstLine(*reply);
      return false;
    }
    if (reply->ends_with(terminator)) break;
    if (reply->size() > limit) {
      m_lastResponse = "The reply of " + m_host + " is longer than " + std::to_string(limit) + " bytes.";
      return false;
    }
    const CTcpClient::ReadResult r = m_socket.Receive(*reply, m_options.timeoutMilliseconds);
    if (r == CTcpClient::ReadResult::data) continue;
    m_lastResponse = FirstLine(*reply);
    if (m_lastResponse.empty())
      m_lastResponse = r == CTcpClient::ReadResult::timeout ? "No reply from " + m_host + " in time."
                                                            : "The connection to " + m_host + " was closed.";
    return false;
  }
  // An empty multi-line reply "+OK\r\n.\r\n" shrinks to "+OK", so callers must cope with a reply
  // that holds no line break.
  reply->resize(reply->size() - std::char_traits<char>::length(terminator));
  if (!StartsWithOk(*reply)) {
    m_lastResponse = FirstLine(*reply);
    return false;
  }
  return true;
}

bool CPopClient::Command(const std::string& line, bool multiLine, std::string* reply, uint64_t limit) {
  if (!m_connected) {
    m_lastResponse = "Not connected.";
    return false;
  }
  // The 2 stands for the line end, which counts towards the length of a command.
  if (line.size() + 2 > kMaxCommandOctets) {
    m_lastResponse = "A command to " + m_host + " would be longer than 255 octets.";
    return false;
  }
  if (!m_socket.Send(line + "\r\n")) {
    m_lastResponse = m_socket.Error();
    return false;
  }
  return ReadResponse(multiLine, limit, reply);
}

bool CPopClient::Connect(const std::string& server, const std::string& user, const std::string& password) {
  Disconnect();
  m_lastResponse.clear();
  if (HoldsLineBreakOrZero(user) || HoldsLineBreakOrZero(password)) {
    m_lastResponse = "A user name or password with a line break or a zero byte is refused.";
    return false;
  }
  PopServerAddress address;
  if (!ParsePopServer(server, &address)) {
    m_lastResponse = "\"" + server + "\" is not a server name.";
    return false;
  }
  m_host = address.host;
  if (!m_socket.Connect(address.host, address.port, m_options.timeoutMilliseconds) ||
      (address.implicitTls && !m_socket.StartTls(address.host, m_options.caFile, m_options.timeoutMilliseconds))) {
    m_lastResponse = m_socket.Error();
    m_socket.Close();
    return false;
  }
  // Must be set before Login, because Command refuses to send while it is false; it also makes
  // Disconnect say QUIT after a failed login.
  m_connected = true;
  if (!Login(user, password)) {
    const std::string why = m_lastResponse;
    Disconnect();
    m_lastResponse = why;
    return false;
  }
  return true;
}

bool CPopClient::Login(const std::string& user, const std::string& password) {
  std::string reply;
  // The server speaks first: its greeting has to be taken off the socket, or it would be read as
  // the reply to the first command.
  if (!ReadResponse(false, 4096, &reply)) return false;
  if (!m_socket.IsTls()) {
    // STLS when the server offers it; a server without CAPA simply answers -ERR.
    bool offersTls = false;
    if (Command("CAPA", true, &reply)) {
      for (size_t at = 0; at < reply.size();) {
        size_t end = reply.find("\r\n", at);
        if (end == std::string::npos) end = reply.size();
        // Compares the whole line, so a longer word that merely contains STLS does not count.
        if (MakeUpper(Trim(reply.substr(at, end - at))) == "STLS") offersTls = true;
        at = end + 2;
      }
    } else if (!m_socket.IsOpen()) {
      // A failed CAPA ends the login only if the connection went with it; otherwise the login goes
      // on without STLS.
      return false;
    }
    if (offersTls) {
      if (!Command("STLS", false, &reply)) return false;
      if (!m_socket.StartTls(m_host, m_options.caFile, m_options.timeoutMilliseconds)) {
        m_lastResponse = m_socket.Error();
        return false;
      }
    }
  }
  // Asks the socket for its present state, which covers both implicit TLS and STLS, and must stay
  // ahead of USER and PASS.
  if (!PlainLoginAllowed(m_socket.IsTls(), m_socket.IsLoopbackPeer(), m_options.allowPlainLogin)) {
    m_lastResponse = m_host + " offers no TLS; the password is not sent in plain text (setting Scan/AllowPlainLogin).";
    return false;
  }
  return Command("USER " + user, false, &reply) && Command("PASS " + password, false, &reply);
}

// True only if the server confirmed QUIT. Without a connection it just resets the state, so it may
// be called at any time.
bool CPopClient::Disconnect() {
  bool quit = false;
  if (m_connected) {
    std::string reply;
    // A failing QUIT would overwrite the reason that led to the disconnect, so that is put back
    // afterwards.
    const std::string kept = m_lastResponse;
    quit = m_socket.Send("QUIT\r\n") && ReadResponse(false, 4096, &reply);
    m_lastResponse = kept;
  }
  m_connected = false;
  // Message numbers and sizes hold for one session only; the next one must ask again.
  m_listDone = m_statDone = false;
  m_sizes.clear();
  m_socket.Close();
  return quit;
}

bool CPopClient::Noop() {
  std::string reply;
  return Command("NOOP", false, &reply);
}

bool CPopClient::Statistics(int32_t* count, int64_t* size) {
  std::string reply;
  if (!Command("STAT", false, &reply)) return false;
  if (reply.rfind("+OK", 0) != 0) {
    m_lastResponse = FirstLine(reply);
    return false;
  }
  // Starts behind "+OK": the reply "+OK 2 320" gives 2 messages and 320 bytes. A count beyond
  // int32_t is refused, while a huge size is only capped.
  size_t at = 3;
  uint64_t n = 0, bytes = 0;
  if (!ReadNumberAt(reply, &at, &n) || !ReadNumberAt(reply, &at, &bytes) || n > 0x7FFFFFFF) {
    m_lastResponse = FirstLine(reply);
    return false;
  }
  m_messageCount = static_cast<int32_t>(n);
  m_statDone = true;
  if (count) *count = m_messageCount;
  if (size) *size = static_cast<int64_t>(bytes > 0x7FFFFFFFFFFFull ? 0x7FFFFFFFFFFFull : bytes);
  return true;
}

// Needs the message count first, since it sets how long the LIST reply may be: 24 bytes a message
// plus 4096, so 4336 for 10 messages.
bool CPopClient::List() {
  if (!m_statDone && !Statistics(nullptr, nullptr)) return false;
  std::string reply;
  m_listDone = Command("LIST", true, &reply, uint64_t(m_messageCount) * 24 + 4096);
  if (!m_listDone) return false;
  m_sizes.clear();
  // The first line end closes the status line. In the loop, at stands on the line end before the
  // next entry; an empty mailbox has none and leaves m_sizes empty.
  size_t at = reply.find("\r\n");
  while (at != std::string::npos && at + 2 < reply.size()) {
    at += 2;
    size_t end = reply.find("\r\n", at);
    const std::string line = reply.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t p = 0;
    uint64_t number = 0, size = 0;
    // Sizes are stored by position and later looked up as number - 1, which relies on the server
    // listing its messages as 1, 2, 3 and so on.
    if (ReadNumberAt(line, &p, &number) && ReadNumberAt(line, &p, &size)) m_sizes.push_back(size);
    at = end;
  }
  return true;
}

bool CPopClient::GetMessageSize(int32_t number, uint64_t* size) {
  if (!m_listDone && !List()) return false;
  if (number < 1 || static_cast<size_t>(number) > m_sizes.size()) {
    m_lastResponse = "There is no message " + std::to_string(number) + " on " + m_host + ".";
    return false;
  }
  *size = m_sizes[static_cast<size_t>(number) - 1];
  return true;
}

bool CPopClient::Retrieve(int32_t number, CMailMessage* message) {
  uint64_t size = 0;
  if (!GetMessageSize(number, &size)) return false;
  // Checked against the announced size before RETR, so an oversized message costs no download.
  if (size > m_options.maxMessageBytes) {
    m_lastResponse = "Message " + std::to_string(number) + " on " + m_host + " is larger than " +
                     std::to_string(m_options.maxMessageBytes) + " bytes; it stays on the server.";
    return false;
  }
  // Dot-stuffing and line ends may add to the size the server announced.
  return MultiLineText("RETR " + std::to_string(number), m_options.maxMessageBytes * 2 + 4096, message);
}

// TOP with 0 body lines brings only the header. There is no size check, so a message too large for
// Retrieve can still be looked at.
bool CPopClient::Header(int32_t number, CMailMessage* message) {
  if (!m_listDone && !List()) return false;
  if (number < 1 || static_cast<size_t>(number) > m_sizes.size()) {
    m_lastResponse = "There is no message " + std::to_string(number) + " on " + m_host + ".";
    return false;
  }
  return MultiLineText("TOP " + std::to_string(number) + " 0", kMaxHeaderBytes, message);
}

bool CPopClient::MultiLineText(const std::string& command, uint64_t limit, CMailMessage* message) {
  std::string reply;
  if (!Command(command, true, &reply, limit)) return false;
  const size_t first = reply.find("\r\n");
  if (first == std::string::npos) {
    message->m_text.clear();
    return true;
  }
  // The terminator took the message's own last line end with it. Undone in one pass over the reply, so that a
  // large mail is held twice at most, not three times.
  std::string restored;
  // Enough for the whole result including the line end added last, as removing dots only shortens
  // the text; the string need not grow by copying.
  restored.reserve(reply.size() - first);
  for (size_t at = first + 2; at < reply.size();) {
    size_t end = reply.find("\r\n", at);
    end = end == std::string::npos ? reply.size() : end + 2;
    // A line the server began with an added dot gets its own text back.
    const size_t skip = reply[at] == '.' ? 1 : 0;
    // Only one dot goes: a received "..x" becomes ".x".
    restored.append(reply, at + skip, end - at - skip);
    at = end;
  }
  restored += "\r\n";
  message->m_text = std::move(restored);
  return true;
}

// DELE only marks the message; a POP3 server removes it after QUIT, so Disconnect completes the
// deletion. The numbers of the other messages stay the same, and m_sizes remains usable.
bool CPopClient::Delete(int32_t number) {
  if (!m_listDone && !List()) return false;
  if (number < 1 || static_cast<size_t>(number) > m_sizes.size()) {
    m_lastResponse = "There is no message " + std::to_string(number) + " on " + m_host + ".";
    return false;
  }
  std::string reply;
  return Command("DELE " + std::to_string(number), false, &reply);
}

// Works without List and leaves it to the server to refuse a wrong number. "+OK 2 abc" gives
// "abc".
bool CPopClient::UniqueId(int32_t number, std::string* id) {
  std::string reply;
  if (!Command("UIDL " + std::to_string(number), false, &reply)) return false;
  const std::string line = FirstLine(reply);
  size_t at = 3;
  uint64_t n = 0;
  if (!StartsWithOk(line) || !ReadNumberAt(line, &at, &n)) {
    m_lastResponse = line;
    return false;
  }
  while (at < line.size() && line[at] == ' ') ++at;
  std::string uid;
  // RFC 1939: 1 to 70 characters from 0x21 to 0x7E.
  for (; at < line.size() && line[at] > 0x20 && line[at] < 0x7F; ++at) uid += line[at];
  // The loop reads past 70 characters on purpose: an overlong id is refused, not cut, since two
  // cut ids could look the same.
  if (uid.empty() || uid.size() > 70) {
    m_lastResponse = line;
    return false;
  }
  *id = uid;
  return true;
}

}  // namespace zt
