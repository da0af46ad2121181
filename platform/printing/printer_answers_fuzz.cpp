// libFuzzer target: what a print server answers. The input is the IPP message a print server on this machine
// (CUPS_SERVER) answers every request with; the program asks it for its printers, a printer's capabilities,
// settings and facts, and the state of a job and its queue, as a print job does.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/printing/printer_list.h"
#include "platform/printing/queued_job_state.h"

namespace {

// An HTTP server on a free loopback port that answers each request with the current answer and closes the
// connection.
class IppServer {
 public:
  IppServer() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_fd, 16) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      abort();
    m_port = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }
  void SetAnswer(std::string answer) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
  }
  uint16_t port() const { return m_port; }

 private:
  static void SendAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += size_t(n);
    }
  }
  // Reads the request (its header, then a body of Content-Length bytes or chunks) and answers it.
  void Answer(int fd) {
    std::string request;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, size_t(n));
      headerEnd = request.find("\r\n\r\n");
    }
    std::string header = request.substr(0, headerEnd);
    for (char& c : header) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (header.find("expect: 100-continue") != std::string::npos) SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    const size_t lengthAt = header.find("content-length:");
    const bool chunked = header.find("transfer-encoding: chunked") != std::string::npos;
    const size_t bodyLength = lengthAt == std::string::npos ? 0 : std::strtoul(header.c_str() + lengthAt + 15, nullptr, 10);
    auto bodyComplete = [&] {
      const std::string body = request.substr(headerEnd + 4);
      return chunked ? body.find("0\r\n\r\n") != std::string::npos : body.size() >= bodyLength;
    };
    while (!bodyComplete()) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, size_t(n));
    }
    std::string answer;
    {
      std::lock_guard lock(m_mutex);
      answer = m_answer;
    }
    SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(answer.size()) + "\r\n\r\n" + answer);
  }
  void Serve() {
    for (;;) {
      const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // A client keeps its connection to the server open: each is answered on a thread of its own.
      std::thread([this, client] {
        Answer(client);
        shutdown(client, SHUT_WR);
        close(client);
      }).detach();
    }
  }

  int m_fd = -1;
  uint16_t m_port = 0;
  std::mutex m_mutex;
  std::string m_answer;
};

IppServer& Server() {
  static IppServer* server = [] {
    auto* s = new IppServer;
    setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(s->port())).c_str(), 1);
    setenv("CUPS_ENCRYPTION", "Never", 1);
    return s;
  }();
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IppServer& server = Server();
  server.SetAnswer(std::string(reinterpret_cast<const char*>(data), size));
  std::string name;
  {
    zt::CPrinterList printers;
    for (int32_t i = 0; i < printers.GetCount(); ++i) {
      printers.GetPrinterLocation(i);
      printers.GetPrinterShareName(i);
      printers.GetPrinterPort(i);
    }
    name = printers.GetCount() > 0 ? printers.GetPrinterName(0) : "Labels";
  }
  zt::PrinterCapabilities capabilities;
  std::string error;
  zt::QueryPrinterCapabilities(name, &capabilities, &error);
  zt::PrinterSettings settings;
  zt::GetCurrentPrinterSettings(name, &settings);
  zt::ReadPrinterFacts(name);
  zt::DescribeMissingPrinter(name);
  if (http_t* http = httpConnect2("127.0.0.1", server.port(), nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000,
                                  nullptr)) {
    zt::ReadQueuedJobEnd(http, name, 7);
    httpClose(http);
  }
  return 0;
}
