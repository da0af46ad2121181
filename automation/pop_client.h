// POP3 (RFC 1939) over the platform's TCP client: log in, count, list, fetch and delete messages. Every command
// returns false on failure and keeps the server's failing reply (never a password) as the last response.
// The server text carries the transport: "host" or "host:port" (110, STLS when the server offers it) and
// "pop3s://host[:port]" (995, TLS from the start).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/tcp_client.h"

namespace zt {

// A message as the server handed it over, dot-stuffing undone: read by ReadMailContent (automation/mail_content.h).
struct CMailMessage {
  std::string m_text;
};

struct PopServerAddress {
  std::string host;
  uint16_t port = 110;
  bool implicitTls = false;
};
bool ParsePopServer(const std::string& text, PopServerAddress* address);

// A password may travel without TLS only to this machine, or when the settings allow it.
bool PlainLoginAllowed(bool tls, bool loopbackPeer, bool allowedBySettings);

class CPopClient {
 public:
  struct Options {
    std::string caFile;
    bool allowPlainLogin = false;
    int timeoutMilliseconds = 5000;
    uint64_t maxMessageBytes = 1024 * 1024;  // the caller sets its own limit
  };

  CPopClient() = default;
  virtual ~CPopClient();
  CPopClient(const CPopClient&) = delete;
  CPopClient& operator=(const CPopClient&) = delete;

  void SetOptions(const Options& options) { m_options = options; }
  bool Connect(const std::string& server, const std::string& user, const std::string& password);
  // Sends QUIT when connected; always closes. False when it was not connected or QUIT failed.
  bool Disconnect();
  bool Noop();
  bool Statistics(int32_t* count, int64_t* size);
  bool List();
  bool GetMessageSize(int32_t number, uint64_t* size);
  bool Retrieve(int32_t number, CMailMessage* message);
  // The message's header alone (TOP n 0), at most kMaxHeaderBytes; false when the server does not give it.
  bool Header(int32_t number, CMailMessage* message);
  bool Delete(int32_t number);
  // The server's unique id of the message (UIDL); false when the server has none.
  bool UniqueId(int32_t number, std::string* id);
  const std::string& GetLastResponse() const { return m_lastResponse; }
  bool IsConnected() const { return m_connected; }

  static constexpr size_t kMaxCommandOctets = 255;
  static constexpr uint64_t kMaxHeaderBytes = 256 * 1024;

 protected:
  virtual bool ReadResponse(bool multiLine, uint64_t limit, std::string* reply);
  bool Command(const std::string& line, bool multiLine, std::string* reply, uint64_t limit = 64 * 1024);

 private:
  bool Login(const std::string& user, const std::string& password);
  // A multi-line reply's text, dot-stuffing undone.
  bool MultiLineText(const std::string& command, uint64_t limit, CMailMessage* message);

  CTcpClient m_socket;
  Options m_options;
  std::string m_host;
  int32_t m_messageCount = 0;
  bool m_listDone = false, m_statDone = false, m_connected = false;
  std::vector<uint64_t> m_sizes;
  std::string m_lastResponse;
};

}  // namespace zt
