/*
 * Runs a non-blocking socket behind calls that wait with poll, in plain TCP or through a GnuTLS
 * session. Connect must succeed before StartTls, Send or Receive can do anything; once StartTls
 * has stored its session in m_tls, Send and Receive go through it instead of the bare socket. A
 * negative m_fd means closed, and Close brings the object back to that state so that it can
 * connect again.
 */
#include "platform/net/tcp_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gnutls/gnutls.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zt {

// Owns both GnuTLS handles. The session goes first because it refers to the credentials, and null
// handles are skipped so that a half-finished setup can be destroyed too.
struct CTcpClient::Tls {
  gnutls_session_t session = nullptr;
  gnutls_certificate_credentials_t credentials = nullptr;
  ~Tls() {
    if (session) gnutls_deinit(session);
    if (credentials) gnutls_certificate_free_credentials(credentials);
  }
};

namespace {

// True as soon as poll reports anything, including an error or hang-up, which the caller's next
// socket call then brings to light. A time-out and a failed poll both give false.
bool WaitFor(int fd, short events, int timeoutMilliseconds) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = poll(&p, 1, timeoutMilliseconds);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
  }
  return false;
}

}  // namespace

CTcpClient::CTcpClient() = default;

CTcpClient::~CTcpClient() { Close(); }

// The time applies to each address in turn: with 5000 ms, a host with three silent addresses can
// take 15 seconds to fail.
bool CTcpClient::Connect(const std::string& host, uint16_t port, int timeoutMilliseconds) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    m_error = "The server \"" + host + "\" cannot be found: " + gai_strerror(rc) + ".";
    return false;
  }
  // Set in advance for the case that every address fails, and cleared again on success.
  m_error = "The server \"" + host + "\" does not answer on port " + service + ".";
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, timeoutMilliseconds)) {
      // Being writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
      int error = 0;
      socklen_t length = sizeof error;
      rc = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
    }
    if (rc == 0) {
      m_fd = fd;
      m_loopback = IsLoopback(a->ai_addr);
      break;
    }
    close(fd);
  }
  freeaddrinfo(found);
  if (m_fd < 0) return false;
  m_error.clear();
  return true;
}

bool CTcpClient::StartTls(const std::string& host, const std::string& caFile, int timeoutMilliseconds) {
  if (m_fd < 0) return false;
  // Held locally until the handshake succeeds, so an early return frees it and leaves m_tls null.
  auto tls = std::make_unique<Tls>();
  if (gnutls_certificate_allocate_credentials(&tls->credentials) < 0 ||
      gnutls_init(&tls->session, GNUTLS_CLIENT | GNUTLS_NONBLOCK) < 0) {
    m_error = "TLS cannot be set up.";
    return false;
  }
  gnutls_certificate_set_x509_system_trust(tls->credentials);
  // The call returns the number of certificates read, so a file with none is refused as well.
  if (!caFile.empty() &&
      gnutls_certificate_set_x509_trust_file(tls->credentials, caFile.c_str(), GNUTLS_X509_FMT_PEM) <= 0) {
    m_error = "The CA file \"" + caFile + "\" holds no certificate.";
    return false;
  }
  gnutls_set_default_priority(tls->session);
  gnutls_credentials_set(tls->session, GNUTLS_CRD_CERTIFICATE, tls->credentials);
  gnutls_server_name_set(tls->session, GNUTLS_NAME_DNS, host.data(), host.size());
  // Makes the certificate and host name check part of the handshake, so a mismatch ends up in the
  // failure branch below.
  gnutls_session_set_verify_cert(tls->session, host.c_str(), 0);
  gnutls_transport_set_int(tls->session, m_fd);
  int rc;
  do {
    rc = gnutls_handshake(tls->session);
    if (rc == GNUTLS_E_AGAIN || rc == GNUTLS_E_INTERRUPTED) {
      // The direction is 1 when GnuTLS was stopped while writing and 0 while reading; waiting for
      // the wrong one could stall until the time-out.
      if (!WaitFor(m_fd, gnutls_record_get_direction(tls->session) ? POLLOUT : POLLIN, timeoutMilliseconds)) {
        m_error = "The TLS handshake with \"" + host + "\" timed out.";
        return false;
      }
    }
  } while (rc < 0 && !gnutls_error_is_fatal(rc));
  if (rc < 0) {
    m_error = "The TLS handshake with \"" + host + "\" failed: " + gnutls_strerror(rc) + ".";
    return false;
  }
  m_tls = std::move(tls);
  return true;
}

bool CTcpClient::Send(std::string_view data) {
  while (m_fd >= 0 && !data.empty()) {
    ssize_t n;
    if (m_tls) {
      // After an interrupted call data is unchanged, so the loop repeats the call with the same
      // arguments, as GnuTLS requires.
      n = gnutls_record_send(m_tls->session, data.data(), data.size());
      if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) {
        if (!WaitFor(m_fd, POLLOUT, 5000)) break;
        continue;
      }
    } else {
      // MSG_NOSIGNAL turns a connection closed by the peer into an error result instead of a
      // SIGPIPE that would end the process.
      n = send(m_fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        if (!WaitFor(m_fd, POLLOUT, 5000)) break;
        continue;
      }
    }
    if (n <= 0) break;
    // A send may take only part of the data; the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  if (!data.empty()) m_error = "The connection broke while sending.";
  return data.empty() && m_fd >= 0;
}

CTcpClient::ReadResult CTcpClient::Receive(std::string& text, int timeoutMilliseconds) {
  if (m_fd < 0) return ReadResult::error;
  char buffer[16384];
  for (;;) {
    // Bytes already decrypted inside GnuTLS are invisible to poll, so without this check the wait
    // could time out with data at hand.
    const bool pending = m_tls && gnutls_record_check_pending(m_tls->session) > 0;
    if (!pending && !WaitFor(m_fd, POLLIN, timeoutMilliseconds)) return ReadResult::timeout;
    ssize_t n;
    if (m_tls) {
      n = gnutls_record_recv(m_tls->session, buffer, sizeof buffer);
      // No application data came out yet, perhaps because a record is incomplete; wait again, with
      // the full time.
      if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) continue;
    } else {
      n = recv(m_fd, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    }
    if (n == 0) return ReadResult::closed;
    if (n < 0) return ReadResult::error;
    text.append(buffer, static_cast<size_t>(n));
    return ReadResult::data;
  }
}

void CTcpClient::Close() {
  // Must come before the socket closes: it tells the peer that no more data follows, without
  // waiting for its answer. m_error is left alone, so a reason stays readable after closing.
  if (m_tls && m_fd >= 0) gnutls_bye(m_tls->session, GNUTLS_SHUT_WR);
  m_tls.reset();
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  m_loopback = false;
}

}  // namespace zt
