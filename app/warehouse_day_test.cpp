// A warehouse's day of unattended printing, run as the warehouse runs it: two print servers (the built program,
// "zentagra -integration" without a display, each with its own settings) on one drop folder and one mailbox, a
// private CUPS server and a private dovecot. 150 requests come in the course of the day: mails as mutt, s-nail
// and GNU mail write them (the programs themselves compose them), as Thunderbird writes them (format=flowed, and
// Japanese as ISO-2022-JP), with *QUANTITY before or after the data line, and drop files in UTF-8, UTF-16 with
// its mark and the users' Windows code page. CUPS stops until a request has had to wait; each server is killed
// (-9) once while it holds a request, and started again. Each request carries an id in its value: the printed
// PDFs say which printed, and how often.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/mail_print_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/private_dovecot.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::PrivateCups;
using testing::ShellQuoted;
using testing::PrivateDovecot;
using testing::TempFolder;
using testing::WaitFor;

bool MailProgramsInstalled() {
  return access("/usr/bin/mutt", X_OK) == 0 && access("/usr/bin/s-nail", X_OK) == 0 &&
         access("/usr/bin/mail", X_OK) == 0;
}

// A mail program run as its user runs it to send `body`, its mail caught where its mail transfer agent would
// have taken it. The program's own header and body, as the file it wrote.
class MailPrograms {
 public:
  explicit MailPrograms(const TempFolder& temp) : m_temp(temp) {
    fs::create_directories(temp / "mua");
    std::ofstream(temp / "mua/mta.sh") << "#!/bin/sh\ncat > \"$MAIL_OUT\"\n";
    fs::permissions(temp / "mua/mta.sh", fs::perms::owner_all);
  }
  enum Program { mutt, snail, gnuMail };
  std::string Compose(Program program, const std::string& subject, const std::string& body) {
    const std::string n = std::to_string(++m_count);
    const std::string in = m_temp / ("mua/body" + n), out = m_temp / ("mua/mail" + n);
    std::ofstream(in, std::ios::binary) << body;
    const std::string mta = ShellQuoted(m_temp / "mua/mta.sh");
    std::string command;
    switch (program) {
      case mutt:
        command = "mutt -n -F /dev/null -e " + ShellQuoted("set sendmail=" + mta + " from=shop@example.org") +
                  " -s " + ShellQuoted(subject) + " alice@localhost";
        break;
      case snail:
        command = "s-nail -:/ -Smta=" + mta + " -Sfrom=shop@example.org -s " + ShellQuoted(subject) +
                  " alice@localhost";
        break;
      case gnuMail:
        command = "mail --no-config -E " + ShellQuoted("set sendmail=sendmail://" + (m_temp / "mua/mta.sh")) +
                  " -s " + ShellQuoted(subject) + " alice@localhost";
        break;
    }
    const std::string run = "cd " + ShellQuoted(m_temp / "mua") + " && HOME=" + ShellQuoted(m_temp / "mua") +
                            " LANG=C.UTF-8 LC_ALL=C.UTF-8 MAIL_OUT=" + ShellQuoted(out) + " " + command + " < " +
                            ShellQuoted(in) + " >/dev/null 2>&1";
    if (std::system(run.c_str()) != 0) return {};
    return testing::FileBytes(out);
  }

 private:
  const TempFolder& m_temp;
  int m_count = 0;
};

// One request of the day: the value its label shows (its id first), and how many labels it asks for.
struct Request {
  std::string value;
  int labels = 1;
};

// What a PDF's text says a label shows: the letters of its value without spaces, as pdftotext gives them.
std::string Shown(const std::string& value) {
  std::string out;
  for (char c : value)
    if (c != ' ') out += c;
  return out;
}

// The labels each value was printed on: every "Item" the PDFs show, split into the values after it.
std::map<std::string, int> CountLabels(const std::vector<std::string>& texts, std::vector<std::string>* strays) {
  std::map<std::string, int> counts;
  for (const std::string& text : texts) {
    size_t at = text.find("Item");
    if (at != 0) strays->push_back(text);
    while (at != std::string::npos) {
      const size_t next = text.find("Item", at + 4);
      ++counts[text.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4)];
      at = next;
    }
  }
  return counts;
}

TEST(WarehouseDayTest, EveryRequestPrintsOnceThroughAnOutageAndAKillOfEachServer) {
  if (!PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  if (!PrivateDovecot::Installed()) GTEST_SKIP() << "dovecot or certtool is not installed (tools/install-deps)";
  if (!MailProgramsInstalled()) GTEST_SKIP() << "mutt, s-nail or GNU mail is not installed (tools/install-deps)";
  PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  TempFolder shared, first, second;
  const std::string drop = shared / "drop";
  fs::create_directories(drop);
  // Letters small enough for the longest value on one line.
  LabelState small = testing::PromptItemLabel();
  std::string& rtf = small.objects[0]->textTemplate;
  rtf.replace(rtf.find("\\fs24"), 5, "\\fs12");
  const std::vector<uint8_t> label = testing::LabelFileBytes(small);
  testing::WriteBytes(drop + "/label.lbx", label);
  const std::string mailServer = "127.0.0.1:" + std::to_string(dovecot.Port());
  const std::string lbi = shared / "server.lbi";
  testing::WriteBytes(lbi, testing::FolderAndMailbox(drop, mailServer, "*PrintLabel*", drop, ".dft", 1));
  TempFolder* servers[] = {&first, &second};
  for (TempFolder* server : servers) {
    fs::create_directories(*server / "home/temp");
    testing::WriteBytes(*server / "home/temp/defaultlabelprint.lbx", label);
    fs::create_directories(*server / "config/KLD-Zentagra");
    std::ofstream(*server / "config/KLD-Zentagra/settings.ini") << "[Text]\nAnsiCodePage=1251\n";
    ASSERT_TRUE(testing::StoreMailPassword(*server / "config", mailServer));
  }

  // The day's requests, each made when it comes.
  MailPrograms programs(shared);
  std::vector<Request> requests;
  int mailNumber = 0;
  const auto deliver = [&](const std::string& mail) {
    if (mail.empty()) ADD_FAILURE() << "a mail program wrote no mail";
    const std::string n = std::to_string(++mailNumber);
    dovecot.DeliverMail(n + ".M" + n + "P1.test", mail);
  };
  const auto dropFile = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(shared / name, std::ios::binary) << bytes;
    fs::rename(shared / name, drop + "/" + name);
  };
  // The order's lines, with *QUANTITY before or after the data line.
  const auto order = [](const std::string& item, int labels, const std::string& eol, bool quantityFirst) {
    const std::string quantity = labels > 1 ? "*QUANTITY," + std::to_string(labels) + eol : std::string();
    return "*FORMAT,label.lbx" + eol + (quantityFirst ? quantity : std::string()) + "Item," + item + eol +
           (quantityFirst ? std::string() : quantity) + "*PRINTERNAME,raw9100" + eol + "*PRINTLABEL" + eol;
  };
  const std::string thunderbird = "MIME-Version: 1.0\r\nUser-Agent: Mozilla Thunderbird\r\n";
  const auto request = [&] {
    const int n = static_cast<int>(requests.size());
    const std::string id = "R" + std::to_string(n) + "-";
    const int labels = n % 7 == 3 ? 2 : 1;
    const bool quantityFirst = n % 2 == 0;
    std::string value;
    switch (n % 8) {
      case 0:
        value = id + "Grüße";
        deliver(programs.Compose(MailPrograms::mutt, "PrintLabel " + id, order(value, labels, "\n", quantityFirst)));
        break;
      case 1:
        value = id + "Łódź";
        deliver(programs.Compose(MailPrograms::snail, "PrintLabel " + id, order(value, labels, "\n", quantityFirst)));
        break;
      case 2:
        value = id + "Åsa";
        deliver(
            programs.Compose(MailPrograms::gnuMail, "PrintLabel " + id, order(value, labels, "\n", quantityFirst)));
        break;
      case 3: {
        // A value line longer than 72 letters, broken after its spaces.
        value = id + " Pallet 17 of 40 for the Northern Distribution Centre bay 4 door 12 route 9 to Leeds";
        const std::string body = order(id + " Pallet 17 of 40 for the Northern Distribution Centre bay 4 door \r\n"
                                            "12 route 9 to Leeds",
                                       labels, "\r\n", quantityFirst);
        deliver("Subject: PrintLabel " + id + "\r\nMessage-ID: <" + id + "flowed@thunderbird.example>\r\n" +
                thunderbird + "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                "Content-Transfer-Encoding: 8bit\r\n\r\n" + body);
        break;
      }
      case 4: {
        // Japanese as ISO-2022-JP, its line broken at a space that DelSp=yes takes away.
        value = id + "東京都港区芝公園倉庫";
        const std::string body =
            order(id + "\x1b$BEl5~ET9A6h<G8x1`\x1b(B \r\n\x1b$BAR8K\x1b(B", labels, "\r\n", quantityFirst);
        deliver("Subject: =?ISO-2022-JP?B?GyRCQVI4SxsoQg==?= PrintLabel " + id + "\r\nMessage-ID: <" + id +
                "jp@thunderbird.example>\r\n" + thunderbird +
                "Content-Type: text/plain; charset=ISO-2022-JP; format=flowed; delsp=yes\r\n"
                "Content-Transfer-Encoding: 7bit\r\n\r\n" + body);
        break;
      }
      case 5:
        value = id + "İzmir";
        dropFile(id + "utf8.dft", order(value, labels, "\r\n", quantityFirst));
        break;
      case 6:
        value = id + "Αθήνα";
        dropFile(id + "utf16.dft", testing::Utf16LeWithMark(order(value, labels, "\r\n", quantityFirst)));
        break;
      case 7:
        // Windows-1251: "Москва".
        value = id + "Москва";
        dropFile(id + "cp1251.dft", order(id + "\xCC\xEE\xF1\xEA\xE2\xE0", labels, "\r\n", quantityFirst));
        break;
    }
    requests.push_back({value, labels});
  };

  pid_t pids[2] = {};
  struct KillLeftOver {
    pid_t* pids;
    ~KillLeftOver() {
      for (int i = 0; i < 2; ++i)
        if (pids[i] > 0 && kill(pids[i], SIGKILL) == 0) waitpid(pids[i], nullptr, 0);
    }
  } killLeftOver{pids};
  const auto start = [&](int i) {
    pids[i] = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + lbi},
                                            *servers[i], cups.Server(), *servers[i] / "stderr.txt");
    return pids[i] > 0;
  };
  const auto said = [&] { return testing::FileBytes(first / "stderr.txt") + testing::FileBytes(second / "stderr.txt"); };
  // The PDFs read so far, each once.
  std::map<std::string, std::string> texts;
  const auto printed = [&] {
    for (const std::string& job : cups.SinkJobs())
      if (!texts.count(job)) texts[job] = testing::PdfText(job);
    std::vector<std::string> all;
    for (const auto& [job, text] : texts) all.push_back(text);
    std::vector<std::string> strays;
    return CountLabels(all, &strays);
  };
  const auto printedRequests = [&] {
    const std::map<std::string, int> counts = printed();
    size_t n = 0;
    for (const Request& r : requests) n += counts.count(Shown(r.value)) > 0;
    return n;
  };
  // Killed while it holds a request: frozen to look at its open files, so that what it holds is what it is
  // killed with.
  const std::string claims = fs::canonical(drop).string() + "/";
  const auto killHolding = [&](int i) {
    bool holding = false;
    const bool seen = WaitFor(
        [&] {
          int status = 0;
          if (kill(pids[i], SIGSTOP) != 0 || waitpid(pids[i], &status, WUNTRACED) != pids[i]) return true;
          for (const std::string& path : testing::OpenFiles(pids[i]))
            holding = holding || (path.starts_with(claims) && (path.find(".claim") != std::string::npos ||
                                                                path.find(".~EmailClaims/") != std::string::npos));
          if (!holding) kill(pids[i], SIGCONT);
          return holding;
        },
        60);
    kill(pids[i], SIGKILL);
    waitpid(pids[i], nullptr, 0);
    pids[i] = 0;
    return seen && holding;
  };

  const auto everyLabel = [&] {
    const std::map<std::string, int> counts = printed();
    for (const Request& r : requests) {
      const auto it = counts.find(Shown(r.value));
      if (it == counts.end() || it->second < r.labels) return false;
    }
    return true;
  };
  const auto drained = [&] {
    return testing::NamesEndingIn(drop, ".dft").empty() && testing::NamesEndingIn(drop, ".claim").empty() &&
           everyLabel();
  };
  const auto begun = std::chrono::steady_clock::now();
  // The morning: requests wait before the servers start.
  for (int i = 0; i < 40; ++i) request();
  ASSERT_TRUE(start(0) && start(1));
  ASSERT_TRUE(WaitFor([&] { return printedRequests() >= 10; }, 120)) << said();
  // More come while it works; with the scheduler held the print in hand cannot end, so the kill falls inside it.
  for (int i = 0; i < 20; ++i) request();
  cups.Hold();
  ASSERT_TRUE(killHolding(0)) << "the first server held no request\n" << said();
  cups.Release();
  ASSERT_TRUE(start(0));

  // The print server stops until a request has had to wait for it: at a quiet moment, for a job inside the
  // scheduler when it stops is the scheduler's own to send again when it starts.
  ASSERT_TRUE(WaitFor([&] { return dovecot.Messages() == 0 && drained(); }, 180)) << said();
  ASSERT_TRUE(cups.WaitForIdle()) << said();
  cups.Stop();
  for (int i = 0; i < 30; ++i) request();
  ASSERT_TRUE(WaitFor([&] { return said().find("stays claimed as") != std::string::npos; }, 120)) << said();
  ASSERT_TRUE(cups.Restart()) << cups.Error();

  for (int i = 0; i < 20; ++i) request();
  ASSERT_TRUE(WaitFor([&] { return printedRequests() >= 40; }, 180)) << said();
  for (int i = 0; i < 20; ++i) request();
  cups.Hold();
  ASSERT_TRUE(killHolding(1)) << "the second server held no request\n" << said();
  cups.Release();
  ASSERT_TRUE(start(1));

  // The evening: the last requests, and three that cannot print.
  while (requests.size() < 147) request();
  deliver("Subject: PrintLabel missing label\r\nMessage-ID: <missing-label@warehouse.example>\r\n" + thunderbird +
          "Content-Type: text/plain; charset=UTF-8\r\n\r\n*FORMAT,nolabel.lbx\r\nItem,Never1\r\n"
          "*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");
  deliver("Subject: PrintLabel no order\r\nMessage-ID: <no-order@warehouse.example>\r\n" + thunderbird +
          "Content-Type: text/plain; charset=UTF-8\r\n\r\nThe order follows tomorrow.\r\n");
  dropFile("missing.dft", "*FORMAT,nolabel.lbx\r\nItem,Never3\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");

  // Requests that waited out the outage are tried again a minute after their first try.
  const bool done = WaitFor([&] { return dovecot.Messages() == 1 && drained(); }, 300);
  for (int i = 0; i < 2; ++i) {
    kill(pids[i], SIGTERM);
    waitpid(pids[i], nullptr, 0);
    pids[i] = 0;
  }
  const std::string log = said();
  ASSERT_TRUE(done) << dovecot.Messages() << " mails left, " << printedRequests() << " of " << requests.size()
                       << " requests printed, left in the folder:"
                       << ::testing::PrintToString(testing::Names(drop)) << "\n" << log;
  const auto jobStates = [&] {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::map<int, int> states;
    for (int i = 0; i < count; ++i) ++states[jobs[i].state];
    cupsFreeJobs(count, jobs);
    std::string text;
    for (const auto& [state, n] : states) text += " state " + std::to_string(state) + ": " + std::to_string(n);
    return text + "; " + std::to_string(cups.SinkJobs().size()) + " jobs received";
  };
  ASSERT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job:"
                                  << jobStates();
  std::cout << "The day took "
            << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begun).count()
            << " s.\n";

  std::vector<std::string> all, strays;
  for (const auto& [job, text] : texts) all.push_back(text);
  const std::map<std::string, int> counts = CountLabels(all, &strays);
  for (const std::string& stray : strays) ADD_FAILURE() << "a print of no request: " << stray;
  std::set<std::string> asked;
  for (const Request& r : requests) {
    const std::string shown = Shown(r.value);
    asked.insert(shown);
    const auto it = counts.find(shown);
    const int labels = it == counts.end() ? 0 : it->second;
    // A print in flight at a kill is found at the queue by the server that takes its request over.
    EXPECT_EQ(labels, r.labels) << r.value << (labels < r.labels ? " was lost" : " printed again");
  }
  for (const auto& [shown, labels] : counts)
    if (!asked.count(shown)) ADD_FAILURE() << "a print of no request: " << shown << " (" << labels << " labels)";

  // What cannot print is named once, by what the warehouse knows it by; the rest of what is said is of the
  // requests that waited out the outage, and a saved mail is named by its mail there too.
  const std::vector<std::string> named = {"mail \"PrintLabel missing label\" <missing-label@warehouse.example>",
                                          "mail \"PrintLabel no order\" <no-order@warehouse.example>",
                                          "/missing.dft\""};
  std::map<std::string, int> times;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    bool known = false;
    for (const std::string& name : named)
      if (line.find(name) != std::string::npos) {
        ++times[name];
        known = true;
      }
    if (known) continue;
    if (line.find("print service") == std::string::npos) ADD_FAILURE() << line;
    if (line.find("~EmailMsg") != std::string::npos && line.find("mail \"") == std::string::npos)
      ADD_FAILURE() << "a saved mail not named by its mail: " << line;
  }
  for (const std::string& name : named) EXPECT_EQ(times[name], 1) << name << "\n" << log;
  // The mail with nothing to print stays on the server; the rest were taken.
  EXPECT_EQ(dovecot.Messages(), 1u);
}

}  // namespace
}  // namespace zt
