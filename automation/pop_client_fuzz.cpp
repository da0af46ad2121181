// libFuzzer target: what a POP3 server answers. The input is everything the server says on one connection; a
// server on this machine says it to a client that logs in, counts, lists, reads the header of, fetches, asks the id
// of and deletes message 1, and quits. The mail, and its header alone, are read as mailbox scanning reads them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "automation/mail_content.h"
#include "automation/pop_client.h"

namespace {

// A listening socket on a free loopback port, for the life of the process.
class LoopbackServer {
 public:
  LoopbackServer() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_fd, 4) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      abort();
    m_port = ntohs(address.sin_port);
  }
  ~LoopbackServer() { close(m_fd); }

  // Says the whole of what, then reads what the client sends until it closes.
  void Answer(const std::string& what) const {
    const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    for (size_t done = 0; done < what.size();) {
      const ssize_t n = send(client, what.data() + done, what.size() - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += size_t(n);
    }
    shutdown(client, SHUT_WR);
    char buffer[4096];
    while (recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    close(client);
  }
  uint16_t port() const { return m_port; }

 private:
  int m_fd = -1;
  uint16_t m_port = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LoopbackServer server;
  const std::string answers(reinterpret_cast<const char*>(data), size);
  std::thread serving([&] { server.Answer(answers); });
  {
    zt::CPopClient client;
    zt::CPopClient::Options options;
    options.timeoutMilliseconds = 2000;
    options.maxMessageBytes = 64 * 1024;
    client.SetOptions(options);
    if (client.Connect("127.0.0.1:" + std::to_string(server.port()), "user", "secret")) {
      int32_t count = 0;
      int64_t bytes = 0;
      client.Statistics(&count, &bytes);
      uint64_t messageSize = 0;
      client.GetMessageSize(1, &messageSize);
      zt::CMailMessage header;
      if (client.Header(1, &header)) zt::MailName(zt::ReadMailContent(header.m_text, ".dft"));
      zt::CMailMessage message;
      if (client.Retrieve(1, &message)) zt::MailName(zt::ReadMailContent(message.m_text, ".dft"));
      std::string id;
      client.UniqueId(1, &id);
      client.Delete(1);
      client.Noop();
    }
    client.Disconnect();
  }
  serving.join();
  return 0;
}
