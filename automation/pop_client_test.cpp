// The POP3 client against a scripted peer on loopback (Python): replies in pieces, in lower case, cut off,
// folded headers, dot-stuffed lines, and what the client sends.
#include "automation/pop_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "automation/mail_content.h"
#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"

extern char** environ;

namespace zt {
namespace {

using testing::TempFolder;

// The peer is a Python script in the source tree, found through the ZENTAGRA_SOURCE_DIR macro,
// which the build has to define.
const std::string kScript = std::string(ZENTAGRA_SOURCE_DIR) + "/automation/pop_fake_server.py";

// One scripted peer in a process of its own. The constructor returns once the peer's port is known
// or the time is up, Log() waits for the peer to end by itself, and the destructor kills a peer
// that Log() has not waited for.
class FakeServer {
 public:
  explicit FakeServer(const std::string& steps) {
    std::ofstream(temp / "steps.json") << steps;
    std::vector<std::string> args{"/usr/bin/python3", kScript, temp / "steps.json", temp / "log.txt", temp / "port"};
    // posix_spawn takes a null-terminated array of char pointers. They point into the strings of
    // args, which therefore must not change or go away before the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // Python starts slowly on a loaded machine.
    const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(60));
    // While the port file is missing or empty the extraction fails and m_port stays 0, so the loop
    // tries again every 10 ms until a number above 0 is read.
    while (m_port <= 0 && std::chrono::steady_clock::now() < until) {
      std::ifstream(temp / "port") >> m_port;
      if (m_port <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(m_port, 0) << "gave up after " << testing::Budget(60) << " s waiting for the fake POP3 server to say its port";
  }
  // waitpid after the kill collects the ended process, so that no zombie is left for the rest of
  // the test run.
  ~FakeServer() {
    if (m_pid > 0) kill(m_pid, SIGKILL), waitpid(m_pid, nullptr, 0);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
  // What the client sent, one line each, once the peer has ended.
  std::vector<std::string> Log() {
    // Blocks until the peer has ended, so the log is complete when it is read. Call it only after
    // the client has finished the script. Setting m_pid to 0 keeps the destructor from signalling
    // a process id that the system may have given to another process.
    if (m_pid > 0) waitpid(m_pid, nullptr, 0), m_pid = 0;
    std::vector<std::string> lines;
    std::ifstream in(temp / "log.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  TempFolder temp;
  pid_t m_pid = 0;
  int m_port = 0;
};

// The steps of a login on a server without CAPA.
std::string Login(const std::string& ok = "+OK") {
  // The steps come without the surrounding brackets, so callers can append their own. In raw
  // strings \r\n stays an escape that the JSON parser turns into the line end. Only the accepting
  // replies take ok: "+ok" makes the greeting "+ok ready".
  return R"({"greeting": [")" + ok + R"( ready\r\n"]},
            {"expect": "CAPA", "reply": ["-ERR no\r\n"]},
            {"expect": "USER", "reply": [")" +
         ok + R"(\r\n"]},
            {"expect": "PASS", "reply": [")" +
         ok + R"( in\r\n"]})";
}

// One conversation after a successful login. Leave CAPA, USER and PASS out of sent, but include
// the QUIT of the final Disconnect where the peer is still there to log it.
struct PopCase {
  const char* name;
  std::string steps;  // after the login
  std::function<void(CPopClient&)> check;
  std::vector<std::string> sent;  // after USER and PASS
};

class PopClientTest : public ::testing::TestWithParam<PopCase> {};

// Disconnect comes before Log(), because the peer waits for the QUIT that most scripts end with.
// The log is compared whole, so an extra, missing or reordered command fails the case.
TEST_P(PopClientTest, TalksToTheServer) {
  const PopCase& c = GetParam();
  // The comma goes in only when steps follow, as JSON allows no trailing comma.
  FakeServer server("[" + Login() + (c.steps.empty() ? "" : ",") + c.steps + "]");
  CPopClient pop;
  ASSERT_TRUE(pop.Connect(server.Address(), "ops", "pw")) << pop.GetLastResponse();
  c.check(pop);
  pop.Disconnect();
  std::vector<std::string> expected{"CAPA", "USER ops", "PASS pw"};
  expected.insert(expected.end(), c.sent.begin(), c.sent.end());
  EXPECT_EQ(server.Log(), expected);
}

// clang-format off
const PopCase kPopCases[] = {
  {"ReplySplitOverManyPackets",
   R"({"expect": "STAT", "reply": ["+OK 2 30\r\n"]},
      {"expect": "LIST", "reply": ["+", "OK", " 2 messages\r", "\n1 1", "0\r\n2 20\r\n", ".", "\r", "\n"]},
      {"expect": "QUIT", "reply": ["+OK bye\r\n"]})",
   [](CPopClient& pop) {
     // The first size asked for brings STAT and LIST. The two later calls send nothing more, as
     // the expected log shows. The pieces split the size 10 into "1" and "0" and part CR from LF.
     // Messages count from 1, so with two of them both 0 and 3 are out of range.
     uint64_t size = 0;
     EXPECT_TRUE(pop.GetMessageSize(2, &size)) << pop.GetLastResponse();
     EXPECT_EQ(size, 20u);
     EXPECT_FALSE(pop.GetMessageSize(3, &size));
     EXPECT_FALSE(pop.GetMessageSize(0, &size));
   },
   {"STAT", "LIST", "QUIT"}},
  {"FoldedLowerCaseSubjectAndDotStuffing",
   R"({"expect": "STAT", "reply": ["+OK 1 60\r\n"]},
      {"expect": "LIST", "reply": ["+OK\r\n1 60\r\n.\r\n"]},
      {"expect": "RETR 1", "reply": ["+OK 60 octets\r\nFrom: a@b\r\nsubject: Print\r\n\tLabel 7\r\n\r\n*FORMAT,a.lbx\r\n..hidden\r\n*PRINTLABEL\r\n.\r\n"]},
      {"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     // The stuffed line "..hidden" loses one dot and the closing "." line is not part of the text.
     // The folded subject stays folded in m_text; unfolding is left to ReadMailContent.
     CMailMessage m;
     ASSERT_TRUE(pop.Retrieve(1, &m)) << pop.GetLastResponse();
     EXPECT_EQ(m.m_text, "From: a@b\r\nsubject: Print\r\n\tLabel 7\r\n\r\n*FORMAT,a.lbx\r\n.hidden\r\n*PRINTLABEL\r\n");
     const MailContent content = ReadMailContent(m.m_text, ".dft");
     EXPECT_EQ(content.subject, "Print Label 7");  // unfolded, the fold's blanks one space
     EXPECT_EQ(content.body, "*FORMAT,a.lbx\r\n.hidden\r\n*PRINTLABEL\r\n");
   },
   {"STAT", "LIST", "RETR 1", "QUIT"}},
  {"LettersBeforeTheSubjectThatChangeLengthUpperCased",
   R"({"expect": "STAT", "reply": ["+OK 1 60\r\n"]},
      {"expect": "LIST", "reply": ["+OK\r\n1 60\r\n.\r\n"]},
      {"expect": "RETR 1", "reply": ["+OK\r\nFrom: K\u00c4\u00b1r\u00c4\u00b1kkale \u00c5\u009eube <a@b>\r\nSubject: ORDER-42\r\n\r\nx\r\n.\r\n"]},
      {"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     CMailMessage m;
     ASSERT_TRUE(pop.Retrieve(1, &m)) << pop.GetLastResponse();
     EXPECT_EQ(m.m_text, "From: Kırıkkale Şube <a@b>\r\nSubject: ORDER-42\r\n\r\nx\r\n");
     EXPECT_EQ(ReadMailContent(m.m_text, ".dft").subject, "ORDER-42");
   },
   {"STAT", "LIST", "RETR 1", "QUIT"}},
  {"NoBlankLineNoBody",
   R"({"expect": "STAT", "reply": ["+OK 1 20\r\n"]},
      {"expect": "LIST", "reply": ["+OK\r\n1 20\r\n.\r\n"]},
      {"expect": "RETR 1", "reply": ["+OK\r\nSubject: PrintLabel\r\n.\r\n"]},
      {"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     // Without a blank line the whole text counts as header, so the subject is still found and the
     // body is empty.
     CMailMessage m;
     ASSERT_TRUE(pop.Retrieve(1, &m));
     EXPECT_EQ(m.m_text, "Subject: PrintLabel\r\n");
     const MailContent content = ReadMailContent(m.m_text, ".dft");
     EXPECT_EQ(content.subject, "PrintLabel");
     EXPECT_EQ(content.body, "");
   },
   {"STAT", "LIST", "RETR 1", "QUIT"}},
  {"CloseMidReply",
   R"({"expect": "STAT", "reply": ["+OK 1 60\r\n"]},
      {"expect": "LIST", "reply": ["+OK\r\n1 60\r\n.\r\n"]},
      {"expect": "RETR 1", "reply": ["+OK\r\nSubject: x\r\n\r\nhalf"], "close": true})",
   [](CPopClient& pop) {
     // The peer closes after "half", before the closing "." line, so the fetch fails although its
     // first line was +OK. That line stays the last response. The log ends at RETR 1 because the
     // peer is gone before a QUIT could reach it.
     CMailMessage m;
     EXPECT_FALSE(pop.Retrieve(1, &m));
     EXPECT_EQ(pop.GetLastResponse(), "+OK");
   },
   {"STAT", "LIST", "RETR 1"}},
  {"HugeListSizeStaysOnTheServer",
   R"({"expect": "STAT", "reply": ["+OK 1 99999999999999999999\r\n"]},
      {"expect": "LIST", "reply": ["+OK\r\n1 99999999999999999999\r\n.\r\n"]},
      {"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     // The listed size has 20 digits and is above 18446744073709551615, the largest value of a
     // uint64_t. The client must refuse the message before asking for it: the expected log has no
     // RETR.
     CMailMessage m;
     EXPECT_FALSE(pop.Retrieve(1, &m));
     EXPECT_NE(pop.GetLastResponse().find("stays on the server"), std::string::npos) << pop.GetLastResponse();
   },
   {"STAT", "LIST", "QUIT"}},
  {"SecondQuitSendsNothing",
   R"({"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     // Only the first call has a connection to close. The test body calls Disconnect once more
     // after this check, and the log still holds a single QUIT.
     EXPECT_TRUE(pop.Disconnect());
     EXPECT_FALSE(pop.Disconnect());
   },
   {"QUIT"}},
  {"ErrorReplyIsKept",
   R"({"expect": "NOOP", "reply": ["-ERR mailbox locked\r\n"]},
      {"expect": "QUIT", "reply": ["+OK\r\n"]})",
   [](CPopClient& pop) {
     // The reply is kept without its line end. An -ERR does not end the session, so QUIT is still
     // sent and answered.
     EXPECT_FALSE(pop.Noop());
     EXPECT_EQ(pop.GetLastResponse(), "-ERR mailbox locked");
   },
   {"NOOP", "QUIT"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Replies, PopClientTest, ::testing::ValuesIn(kPopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The login and NOOP take "+ok", while STAT fails on it and keeps the reply as the last response.
// Nothing calls Log() here, so the destructor of server ends the peer, after pop has been
// destroyed.
TEST(PopClientLowerCaseTest, LowerCaseOkIsAcceptedButNotForStat) {
  FakeServer server("[" + Login("+ok") + R"(, {"expect": "NOOP", "reply": ["+ok\r\n"]},
                                      {"expect": "STAT", "reply": ["+ok 1 10\r\n"]},
                                      {"expect": "QUIT", "reply": ["+ok\r\n"]}])");
  CPopClient pop;
  ASSERT_TRUE(pop.Connect(server.Address(), "ops", "pw")) << pop.GetLastResponse();
  EXPECT_TRUE(pop.Noop());
  int32_t count = 0;
  EXPECT_FALSE(pop.Statistics(&count, nullptr));
  EXPECT_EQ(pop.GetLastResponse(), "+ok 1 10");
}

// Connect itself sends QUIT after the refused PASS, yet the last response must remain the refusal
// and not the +OK that answers QUIT. The password shows up in the log because that is what the
// peer received.
TEST(PopClientLoginTest, AWrongPasswordShowsTheReplyNeverThePassword) {
  FakeServer server(R"([{"greeting": ["+OK\r\n"]}, {"expect": "CAPA", "reply": ["-ERR\r\n"]},
                        {"expect": "USER", "reply": ["+OK\r\n"]},
                        {"expect": "PASS", "reply": ["-ERR [AUTH] Authentication failed.\r\n"]},
                        {"expect": "QUIT", "reply": ["+OK\r\n"]}])");
  CPopClient pop;
  EXPECT_FALSE(pop.Connect(server.Address(), "ops", "s3cret-pw"));
  EXPECT_EQ(pop.GetLastResponse(), "-ERR [AUTH] Authentication failed.");
  EXPECT_FALSE(pop.IsConnected());
  EXPECT_EQ(server.Log(), (std::vector<std::string>{"CAPA", "USER ops", "PASS s3cret-pw", "QUIT"}));
}

TEST(PopClientLoginTest, LineBreaksAndLongCommandsAreRefusedBeforeSending) {
  // The second name needs its explicit length of 5; built from the pointer alone, the string would
  // end at the NUL and be a plain "ops".
  for (const std::string& user : {std::string("ops\r\nDELE 1"), std::string("ops\0x", 5)}) {
    CPopClient pop;
    EXPECT_FALSE(pop.Connect("127.0.0.1:1", user, "pw"));
    EXPECT_NE(pop.GetLastResponse().find("refused"), std::string::npos);
  }
  FakeServer server(R"([{"greeting": ["+OK\r\n"]}, {"expect": "CAPA", "reply": ["-ERR\r\n"]},
                        {"expect": "QUIT", "reply": ["+OK\r\n"]}])");
  CPopClient pop;
  // "USER " and 300 letters make 305 octets, over the limit of 255. The connection is already open
  // by then, so the log has CAPA and the closing QUIT but no USER.
  EXPECT_FALSE(pop.Connect(server.Address(), std::string(300, 'u'), "pw"));
  EXPECT_NE(pop.GetLastResponse().find("255"), std::string::npos);
  EXPECT_EQ(server.Log(), (std::vector<std::string>{"CAPA", "QUIT"}));
}

// The scheme is matched in either case and moves the default port from 110 to 995. Brackets keep
// the colons of an IPv6 address apart from the one before the port. Port 0 and 99999, which is
// above 65535, are refused.
TEST(PopServerTextTest, CarriesTheTransport) {
  const struct {
    const char* text;
    bool ok;
    const char* host;
    int port;
    bool tls;
  } cases[] = {
      {"mail.example.org", true, "mail.example.org", 110, false},
      {"mail.example.org:1110", true, "mail.example.org", 1110, false},
      {"pop3s://mail.example.org", true, "mail.example.org", 995, true},
      {"POP3S://mail.example.org:2995", true, "mail.example.org", 2995, true},
      {"[::1]:110", true, "::1", 110, false},
      {"mail:0", false, "", 0, false},
      {"mail:99999", false, "", 0, false},
      {"mail:x", false, "", 0, false},
      {"", false, "", 0, false},
      {"a b", false, "", 0, false},
  };
  for (const auto& c : cases) {
    PopServerAddress a;
    ASSERT_EQ(ParsePopServer(c.text, &a), c.ok) << c.text;
    // A refused text has no address to compare; the host, port and tls in its row are only
    // fillers.
    if (!c.ok) continue;
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.implicitTls, c.tls);
  }
}

// One true condition is enough. The row with all three false is the one that must be refused.
TEST(PlainLoginTest, OnlyToThisMachineOrWhenAllowed) {
  const struct {
    bool tls, loopback, setting, allowed;
  } cases[] = {
      {true, false, false, true},   {false, true, false, true}, {false, false, true, true},
      {false, false, false, false}, {true, true, true, true},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainLoginAllowed(c.tls, c.loopback, c.setting), c.allowed);
}

}  // namespace
}  // namespace zt
