// A TCP client connection with time-outs: every address of the host is tried, the end of the stream counts as
// an error, and TLS (GnuTLS) can be started at once or later on the same connection, checking the server's
// certificate against the system's trust store (and an extra CA file) and the host name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class CTcpClient {
 public:
  enum class ReadResult { data, timeout, closed, error };

  CTcpClient();
  ~CTcpClient();
  CTcpClient(const CTcpClient&) = delete;
  CTcpClient& operator=(const CTcpClient&) = delete;

  // False, with the reason in Error(), when no address of host takes the connection within the time.
  bool Connect(const std::string& host, uint16_t port, int timeoutMilliseconds);
  // Starts TLS on the open connection; caFile (may be empty) adds trusted certificates.
  bool StartTls(const std::string& host, const std::string& caFile, int timeoutMilliseconds);
  bool Send(std::string_view data);
  // Appends what arrives within the time.
  ReadResult Receive(std::string& text, int timeoutMilliseconds);
  void Close();

  bool IsOpen() const { return m_fd >= 0; }
  bool IsTls() const { return m_tls != nullptr; }
  // Whether the peer is this machine (a loopback address).
  bool IsLoopbackPeer() const { return m_loopback; }
  const std::string& Error() const { return m_error; }

 private:
  struct Tls;
  int m_fd = -1;
  bool m_loopback = false;
  std::unique_ptr<Tls> m_tls;
  std::string m_error;
};

}  // namespace zt
