// Printing from a mailbox, end to end in the running program: a mail whose subject matches and whose body is a
// drop file, delivered to a private dovecot, is fetched by the mailbox check, saved into the watched folder,
// printed on a private CUPS server's socket queue, and the printed PDF holds the mail's value.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/label_app.h"
#include "app/mail_and_print_servers_testing.h"
#include "app/mail_print_testing.h"
#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/main_loop.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/private_dovecot.h"
#include "testsupport/process_memory.h"
#include "testsupport/program_run.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/small_file_system.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::WaitFor;
using testing::Base64;
using testing::FolderAndMailbox;
using testing::Names;
using testing::NamesEndingIn;
using testing::OpenFiles;
using testing::StoreMailPassword;
using testing::Utf16LeWithMark;
using testing::ScopedEnv;
using testing::TempFolder;

using MailPrintTest = testing::MailAndPrintServers;

TEST_F(MailPrintTest, AMatchingMailIsFetchedSavedAndPrintedOnTheQueue) {
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  fs::create_directories(temp / "home/temp");
  const std::string drop = temp / "drop";
  fs::create_directories(drop);
  fs::permissions(drop, fs::perms::owner_all);
  const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
  testing::WriteBytes(drop + "/label.lbx", label);
  // The label integration mode opens at start.
  testing::WriteBytes(temp / "home/temp/defaultlabelprint.lbx", label);
  dovecot.Deliver("1.M1P1.test", "PrintLabel 7",
                  "*FORMAT,label.lbx\r\nItem,Mailed-7\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");
  dovecot.Deliver("2.M2P1.test", "Invoice 8",
                  "*FORMAT,label.lbx\r\nItem,Never\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");

  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CLabelApp app;
  testing::ScriptedRuntime runtime;
  runtime.windows = false;
  bool printed = false;
  runtime.script = [&] {
    CScanEntry& folder = *app.m_scanEntries[0];
    folder.m_strFolder = drop;
    folder.m_strFileMask = "*.dft";
    CScanEntry& mailbox = *app.m_scanEntries[1];
    mailbox.m_nKind = ScanMailbox;
    mailbox.m_strMailServer = MailServer();
    mailbox.m_strUser = "alice";
    mailbox.m_strPassword = "s3cret";
    mailbox.m_strSubjectFilter = "PrintLabel*";
    mailbox.m_strSaveFolder = drop;
    mailbox.m_strSaveExtension = ".dft";
    app.m_nEmailCheckSeconds = 1;
    app.StartAllDirectoryWatchers();
    app.OnStartEmailScanning();  // no question while directory scanning runs
    EXPECT_EQ(app.m_bEmailScanning, 1);
    const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(40));
    while (!printed && std::chrono::steady_clock::now() < until) {
      CMainLoop::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      printed = !cups.SinkJobs().empty();
    }
    app.OnStopEmailScanning();
    app.OnStopDirectoryScanning();
    app.RouteCommand(ID_APP_EXIT);
  };
  const char* argv[] = {"zentagra", "-integration"};
  EXPECT_EQ(app.Run(runtime, 2, argv), 0);
  ASSERT_TRUE(printed) << "no job reached the queue";
  ASSERT_EQ(cups.SinkJobs().size(), 1u);
  EXPECT_EQ(testing::PdfText(cups.SinkJobs()[0]), "ItemMailed-7");
  // The printed mail left the mailbox; the other stays.
  EXPECT_EQ(dovecot.Messages(), 1u);
  const std::vector<std::string> names = Names(drop);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "label.lbx");
  EXPECT_TRUE(names[1].starts_with("~EmailMsg") && names[1].ends_with(".dft.old")) << names[1];
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
}

// A day of a print server, run as a service runs it ("zentagra -integration /INTEGRATION=server.lbi" without a
// display) and killed twice in the middle of a print. Mail as today's mail programs send it: each transfer
// encoding, a declared charset, a multipart body, an attached drop file and an encoded subject print their
// letters; a mail with nothing to print stays. Drop files in the user's ANSI code page, UTF-16 without its mark
// and UTF-8 with its mark print theirs. Nothing is lost; only the print in flight at a kill may come twice.
TEST_F(MailPrintTest, ADayOfMailsAndDropFilesPrintsEveryLetterAcrossTwoKills) {
  TempFolder temp;
  const std::string drop =
      testing::DropFolderWithLabel(temp, testing::LabelFileBytes(testing::PromptItemLabel()));
  fs::create_directories(temp / "config/KLD-Zentagra");
  std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[Text]\nAnsiCodePage=1251\n";

  const std::string server = MailServer();
  testing::WriteBytes(temp / "server.lbi", FolderAndMailbox(drop, server, "PrintLabel*", drop, ".dft", 1));
  ASSERT_TRUE(StoreMailPassword(temp / "config", server));

  const auto order = [](const std::string& item) {
    return "*FORMAT,label.lbx\r\nItem," + item + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n";
  };
  const std::string mime = "MIME-Version: 1.0\r\n";
  // Written aside and moved in, as a sending system does.
  const auto dropFile = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(temp / name, std::ios::binary) << bytes;
    fs::rename(temp / name, drop + "/" + name);
  };
  std::string utf16;
  for (char16_t u : std::u16string(u"*FORMAT,label.lbx\r\nItem,\u0391\u03b8\u03ae\u03bd\u03b1\r\n"
                                   u"*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n"))
    utf16 += {char(u & 0xFF), char(u >> 8)};

  const std::string errors = temp / "stderr.txt";
  const auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  pid_t pid = 0;
  struct KillLeftOver {
    pid_t& pid;
    ~KillLeftOver() {
      if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } killLeftOver{pid};
  const auto start = [&] {
    pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + (temp / "server.lbi")},
                                        temp, cups.Server(), errors);
    return pid > 0;
  };
  // With the scheduler held the print in hand cannot end: the kill falls inside it.
  const auto killInAPrint = [&] {
    const bool inAPrint = WaitFor([&] { return !NamesEndingIn(drop, ".claim").empty(); }, 60);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
    cups.Release();
    return inAPrint && WIFSIGNALED(status);
  };

  // The morning: mails and drop files wait before the server starts.
  dovecot.DeliverMail("1.M1P1.test", "Subject: PrintLabel qp\r\n" + mime +
                                         "Content-Type: text/plain; charset=windows-1251\r\n"
                                         "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                         order("=CF=F0=E8=E2=E5=F2"));
  dovecot.DeliverMail("2.M2P1.test", "Subject: PrintLabel b64\r\n" + mime +
                                         "Content-Type: text/plain; charset=UTF-8\r\n"
                                         "Content-Transfer-Encoding: base64\r\n\r\n" +
                                         Base64(order("Grüße")) + "\r\n");
  dovecot.DeliverMail("3.M3P1.test", "Subject: PrintLabel alternative\r\n" + mime +
                                         "Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\n"
                                         "Content-Type: text/plain; charset=iso-8859-7\r\n\r\n" +
                                         order("\xe1\xe2\xe3") +
                                         "--a\r\nContent-Type: text/html\r\n\r\n<p>no</p>\r\n--a--\r\n");
  dropFile("cp1251.dft", order("\xCC\xEE\xF1\xEA\xE2\xE0"));
  dropFile("utf16.dft", utf16);
  ASSERT_TRUE(start());
  ASSERT_TRUE(cups.WaitForSinkJobs(2, 60)) << said();

  // The first kill, in the print of a drop file or of a mail, one request still waiting.
  cups.Hold();
  dropFile("utf8.dft", "\xEF\xBB\xBF" + order("\u0130zmir"));
  dovecot.DeliverMail("4.M4P1.test", "Subject: PrintLabel attached\r\n" + mime +
                                         "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n--m\r\n"
                                         "Content-Type: text/plain\r\n\r\nThe order is attached.\r\n--m\r\n"
                                         "Content-Type: application/octet-stream\r\n"
                                         "Content-Disposition: attachment; filename=\"order.dft\"\r\n"
                                         "Content-Transfer-Encoding: base64\r\n\r\n" +
                                         Base64(Utf16LeWithMark(order("Şişli"))) + "\r\n--m--\r\n");
  ASSERT_TRUE(killInAPrint()) << said();

  // Mail that comes while the server is down, and the server back.
  dovecot.DeliverMail("5.M5P1.test",
                      "Subject: =?UTF-8?Q?PrintLabel_=C5=81=C3=B3d=C5=BA?=\r\n\r\n" + order("Łódź"));
  dovecot.DeliverMail("6.M6P1.test", "Subject: =?UTF-8?Q?Invoice_=C3=A9?=\r\n\r\n" + order("Never"));
  dovecot.DeliverMail("7.M7P1.test", "Subject: PrintLabel html\r\n" + mime +
                                         "Content-Type: text/html\r\n\r\n<p>Item,Never</p>\r\n");
  ASSERT_TRUE(start());
  ASSERT_TRUE(cups.WaitForSinkJobs(5, 60)) << said();

  // The second kill, in the print of the evening's mail if nothing else is left.
  cups.Hold();
  dovecot.DeliverMail("8.M8P1.test", "Subject: PrintLabel evening\r\n" + mime +
                                         "Content-Type: text/plain; charset=iso-8859-2\r\n"
                                         "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                         order("Krak=F3w"));
  ASSERT_TRUE(killInAPrint()) << said();

  ASSERT_TRUE(start());
  const std::vector<std::string> expected = {"ItemGrüße", "Itemİzmir", "ItemŁódź",   "ItemŞişli",  "ItemΑθήνα",
                                             "Itemαβγ",   "ItemKrak\u00F3w", "ItemМосква", "ItemПривет"};
  const bool drained = WaitFor(
      [&] {
        return NamesEndingIn(drop, ".dft").empty() && NamesEndingIn(drop, ".claim").empty() &&
               dovecot.Messages() <= 2 && cups.SinkJobs().size() >= expected.size();
      },
      120);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = 0;
  ASSERT_TRUE(drained) << said();
  // Jobs in flight at a kill may still arrive: count once the scheduler has printed all it was given.
  ASSERT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job";
  std::map<std::string, int> printed;
  for (const auto& job : cups.SinkJobs()) ++printed[testing::PdfText(job)];
  int twice = 0;
  for (const std::string& text : expected) {
    EXPECT_GE(printed[text], 1) << text << " was lost\n" << said();
    EXPECT_LE(printed[text], 2) << text << "\n" << said();
    twice += std::max(0, printed[text] - 1);
  }
  EXPECT_LE(twice, 2) << "more came twice than the two prints in flight at the kills\n" << said();
  size_t total = 0;
  for (const auto& [text, count] : printed) total += static_cast<size_t>(count);
  EXPECT_EQ(total, expected.size() + static_cast<size_t>(twice)) << "a print of no request\n" << said();
  // The invoice does not match; the mail without plain text stays, named once a start of the server.
  EXPECT_EQ(dovecot.Messages(), 2u);
  // Nothing else is said: every other request printed. A request whose server was killed in it ends with one line
  // from the server that finished it: at most one for each kill, and a print it finds already queued is named.
  const std::string log = said();
  size_t named = 0, finishedForTheKilled = 0, foundAtTheQueue = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("mail \"PrintLabel html\" stays on the server: it has no plain text") != std::string::npos)
      ++named;
    else if (line.find(", left claimed by a server that stopped, is done at the print service.") != std::string::npos)
      ++finishedForTheKilled;
    else if (line.find(" reached the print service already, sent before its progress was kept; it is not sent again.") !=
             std::string::npos)
      ++foundAtTheQueue;
    else
      ADD_FAILURE() << line;
  }
  EXPECT_GE(named, 1u) << log;
  EXPECT_LE(named, 3u) << log;
  EXPECT_LE(finishedForTheKilled, 2u) << log;
  // A kill between a print's send and its count leaves that print at the queue, found there and not sent again.
  EXPECT_LE(foundAtTheQueue, finishedForTheKilled) << log;
}

// Mail as Thunderbird sends it: format=flowed breaks a value line longer than 72 characters after a space (and
// with DelSp=yes adds that space), and Japanese goes as ISO-2022-JP, letters behind escape sequences. Each value
// prints whole, in its letters.
TEST_F(MailPrintTest, FlowedAndIso2022JpMailsPrintTheirWholeValues) {
  TempFolder temp;
  fs::create_directories(temp / "home/temp");
  const std::string drop = temp / "drop";
  fs::create_directories(drop);
  // Letters small enough for a long value on one line.
  LabelState small = testing::PromptItemLabel();
  std::string& rtf = small.objects[0]->textTemplate;
  rtf.replace(rtf.find("\\fs24"), 5, "\\fs12");
  const std::vector<uint8_t> label = testing::LabelFileBytes(small);
  testing::WriteBytes(drop + "/label.lbx", label);
  testing::WriteBytes(temp / "home/temp/defaultlabelprint.lbx", label);

  const std::string server = MailServer();
  // Matched anywhere: the Japanese subject begins with its word for warehouse.
  testing::WriteBytes(temp / "server.lbi", FolderAndMailbox(drop, server, "*PrintLabel*", drop, ".dft", 1));
  ASSERT_TRUE(StoreMailPassword(temp / "config", server));
  const std::string head = "MIME-Version: 1.0\r\nUser-Agent: Mozilla Thunderbird\r\n";
  const auto order = [](const std::string& itemLines) {
    return "*FORMAT,label.lbx\r\nItem," + itemLines + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n";
  };
  dovecot.DeliverMail("1.M1P1.test", "Subject: PrintLabel flowed\r\n" + head +
                                         "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                                         "Content-Transfer-Encoding: 8bit\r\n\r\n" +
                                         order("Pallet 17 of 40 for the Northern Distribution Centre bay 4 door \r\n"
                                               "12 route 9 to Leeds"));
  // Japanese as ISO-2022-JP, its line broken at a space that DelSp=yes takes away.
  dovecot.DeliverMail("2.M2P1.test", "Subject: =?ISO-2022-JP?B?GyRCQVI4SxsoQg==?= PrintLabel\r\n" + head +
                                         "Content-Type: text/plain; charset=ISO-2022-JP; format=flowed; delsp=yes\r\n"
                                         "Content-Transfer-Encoding: 7bit\r\n\r\n" +
                                         order("\x1b$BEl5~ET9A6h<G8x1`\x1b(B \r\n\x1b$BAR8K\x1b(B"));
  dovecot.DeliverMail("3.M3P1.test", "Subject: PrintLabel iso-2022-jp\r\n" + head +
                                         "Content-Type: text/plain; charset=ISO-2022-JP\r\n"
                                         "Content-Transfer-Encoding: 7bit\r\n\r\n" +
                                         order("\x1b$B$3$s$K$A$O\x1b(B"));

  const std::string errors = temp / "stderr.txt";
  const auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + (temp / "server.lbi")}, temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  const bool drained = WaitFor([&] { return dovecot.Messages() == 0 && cups.SinkJobs().size() >= 3; }, 90);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(drained) << said();
  ASSERT_TRUE(cups.WaitForIdle()) << said();
  std::multiset<std::string> printed;
  for (const auto& job : cups.SinkJobs()) printed.insert(testing::PdfText(job));
  const std::multiset<std::string> expected = {
      "ItemPallet17of40fortheNorthernDistributionCentrebay4door12route9toLeeds",
      "Item東京都港区芝公園倉庫", "Itemこんにちは"};
  EXPECT_EQ(printed, expected) << said();
  EXPECT_EQ(said(), "");
}

// A shop's order mail n: its request as the text part, and a photo attached (base64, in lines).
std::string OrderMailWithPhoto(const std::string& n, const std::string& wrappedPhoto) {
  return "Subject: PrintLabel " + n + "\r\nMessage-ID: <" + n + "@shop.example>\r\n" +
         "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"m\"\r\n\r\n--m\r\n"
         "Content-Type: text/plain; charset=UTF-8\r\n\r\n*FORMAT,label.lbx\r\nItem,M" +
         n + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n--m\r\n"
         "Content-Type: image/jpeg\r\nContent-Disposition: attachment; filename=\"IMG_" +
         n + ".jpg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + wrappedPhoto + "--m--\r\n";
}

// Two print servers on one folder and one mailbox, started as a service starts them, as a warehouse runs them:
// mails with a phone's photo beside the order come while both run, and one server is killed (-9) while it holds
// a mail's claim. The other takes the claim over; every mail is fetched by one server, saved once and printed
// once (only a print in flight at the kill may come twice), nothing is said, and each server's settings file
// holds the mail size limit.
TEST_F(MailPrintTest, TwoServersOnOneMailboxPrintEachMailOnceThroughAKill) {
  TempFolder shared, first, second;
  const std::string drop = shared / "drop";
  fs::create_directories(drop);
  const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
  testing::WriteBytes(drop + "/label.lbx", label);

  const std::string mailServer = MailServer();
  const std::string lbi = shared / "server.lbi";
  testing::WriteBytes(lbi, FolderAndMailbox(drop, mailServer, "PrintLabel*", drop, ".dft", 1));
  // Two machines: each server its own program folder and settings.
  TempFolder* servers[] = {&first, &second};
  for (TempFolder* server : servers) {
    fs::create_directories(*server / "home/temp");
    testing::WriteBytes(*server / "home/temp/defaultlabelprint.lbx", label);
    ASSERT_TRUE(StoreMailPassword(*server / "config", mailServer));
  }

  constexpr int kMails = 40, kMostMails = 200;
  std::string photo(1024 * 1024, '\0');
  for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::string photoPart = Base64(photo);
  std::string wrapped;
  for (size_t at = 0; at < photoPart.size(); at += 76) wrapped += photoPart.substr(at, 76) + "\r\n";
  const auto deliver = [&](int i) {
    const std::string n = std::to_string(i);
    dovecot.DeliverMail(n + ".M" + n + "P1.test", OrderMailWithPhoto(n, wrapped));
  };
  for (int i = 0; i < kMails / 4; ++i) deliver(i);

  pid_t pids[2] = {};
  struct KillLeftOver {
    pid_t* pids;
    ~KillLeftOver() {
      for (int i = 0; i < 2; ++i)
        if (pids[i] > 0 && kill(pids[i], SIGKILL) == 0) waitpid(pids[i], nullptr, 0);
    }
  } killLeftOver{pids};
  for (int i = 0; i < 2; ++i) {
    pids[i] = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + lbi},
                                            *servers[i], cups.Server(), *servers[i] / "stderr.txt");
    ASSERT_GT(pids[i], 0);
  }
  const auto said = [&] {
    std::string text;
    for (TempFolder* server : servers) {
      std::ifstream in(*server / "stderr.txt");
      text += std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return text;
  };
  // The first server dies while a mail is claimed by it. Mails come a few at a time, so that both servers fetch
  // some, and in bursts; the server is frozen to look at its open files, so that what it holds is what it is killed with.
  const std::string claims = fs::canonical(drop).string() + "/.~EmailClaims/";
  int delivered = kMails / 4;
  std::string heldClaim;
  // The claims it was seen with: it dies in the middle of the day, once it has worked on a few mails.
  std::set<std::string> seen;
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(180));
  while (heldClaim.empty() && std::chrono::steady_clock::now() < until) {
    // A few at once, so that both servers look at the same new mails; more than the day's mails where the other
    // server, on a busy machine, took every one of them.
    if (delivered < kMostMails && dovecot.Messages() == 0)
      for (int burst = 0; burst < 8 && delivered < kMostMails; ++burst) deliver(delivered++);
    int status = 0;
    if (kill(pids[0], SIGSTOP) != 0 || waitpid(pids[0], &status, WUNTRACED) != pids[0] || !WIFSTOPPED(status))
      break;
    for (const std::string& path : OpenFiles(pids[0]))
      if (path.starts_with(claims) && seen.insert(path).second && seen.size() >= 4) heldClaim = path;
    if (!heldClaim.empty()) break;
    kill(pids[0], SIGCONT);
    // The pace of the looks, which leaves the server time to work.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pids[0], SIGKILL);
  ASSERT_FALSE(heldClaim.empty()) << "the first server claimed " << seen.size() << " mails\n" << said();
  waitpid(pids[0], nullptr, 0);
  pids[0] = 0;
  const int mails = std::max(delivered, kMails);
  while (delivered < mails) deliver(delivered++);

  const bool drained = WaitFor(
      [&] {
        return dovecot.Messages() == 0 && NamesEndingIn(drop, ".dft").empty() &&
               NamesEndingIn(drop, ".claim").empty() && cups.SinkJobs().size() >= size_t(mails);
      },
      240 * mails / kMails);
  kill(pids[1], SIGTERM);
  waitpid(pids[1], nullptr, 0);
  pids[1] = 0;
  ASSERT_TRUE(drained) << dovecot.Messages() << " mails left, " << cups.SinkJobs().size() << " printed\n" << said();
  ASSERT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job";

  // Each mail saved once: the saved files, put away after printing, hold each order once.
  std::map<std::string, int> saved;
  for (const std::string& name : NamesEndingIn(drop, ".dft.old")) {
    std::ifstream in(drop + "/" + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("Item,");
    ++saved[at == std::string::npos ? name : text.substr(at + 5, text.find('\r', at) - at - 5)];
  }
  std::map<std::string, int> printed;
  for (const auto& job : cups.SinkJobs()) ++printed[testing::PdfText(job)];
  int twice = 0;
  for (int i = 0; i < mails; ++i) {
    const std::string item = "M" + std::to_string(i);
    EXPECT_EQ(saved[item], 1) << item;
    EXPECT_GE(printed["Item" + item], 1) << item << " was not printed";
    twice += std::max(0, printed["Item" + item] - 1);
  }
  EXPECT_EQ(saved.size(), size_t(mails));
  EXPECT_EQ(printed.size(), size_t(mails)) << "a print of no mail";
  EXPECT_LE(twice, 1) << "more came twice than the print in flight at the kill";
  // Fetched by one server each: only the mail in the killed server's hands may have been fetched again.
  ASSERT_TRUE(WaitFor([&] { return dovecot.SessionCounts().deleted >= size_t(mails); }, 30));
  EXPECT_LE(dovecot.SessionCounts().retrieved, size_t(mails) + 1);
  EXPECT_EQ(said(), "");
  for (TempFolder* server : servers) {
    std::ifstream in(*server / "config/KLD-Zentagra/settings.ini");
    const std::string settings((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(settings.find("MaxMailMiB=25"), std::string::npos) << settings;
  }
}

// One server run as a site runs it ("zentagra -integration" without a display): its configuration watches drop
// and saves the mailbox's mails there, its home holds the label and the mail password. Stopped (-9) when it
// goes; Said() is what it wrote on standard error.
class IntegrationServer {
 public:
  IntegrationServer(const TempFolder& shared, const TempFolder& home, const std::string& drop,
                    const std::string& mailServer, const testing::PrivateCups& cups,
                    const std::string& filter = "PrintLabel*")
      : m_home(home) {
    const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
    testing::WriteBytes(drop + "/label.lbx", label);
    const std::string lbi = shared / "server.lbi";
    testing::WriteBytes(lbi, FolderAndMailbox(drop, mailServer, filter, drop, ".dft", 1));
    fs::create_directories(home / "home/temp");
    testing::WriteBytes(home / "home/temp/defaultlabelprint.lbx", label);
    if (!StoreMailPassword(home / "config", mailServer)) return;
    m_pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + lbi}, home,
                                          cups.Server(), home / "stderr.txt");
  }
  ~IntegrationServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  pid_t Pid() const { return m_pid; }
  std::string Said() const {
    std::ifstream in(m_home / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

 private:
  const TempFolder& m_home;
  pid_t m_pid = 0;
};

// A server gives back the memory a large mail took: once a 16 MB mail (a photo attached to its request) has been
// fetched, saved and printed, the server's resident memory comes back near what it was before the mail came.
TEST_F(MailPrintTest, AServerGivesBackTheMemoryALargeMailTook) {
  TempFolder shared, home;
  const std::string drop = shared / "drop";
  fs::create_directories(drop);
  const auto deliver = [&](int i, const std::string& attachment) {
    const std::string n = std::to_string(i);
    std::string wrapped;
    const std::string part = Base64(attachment);
    for (size_t at = 0; at < part.size(); at += 76) wrapped += part.substr(at, 76) + "\r\n";
    dovecot.DeliverMail(n + ".M" + n + "P1.test", OrderMailWithPhoto(n, wrapped));
  };
  std::string photo(12 * 1024 * 1024, '\0');
  for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 2654435761u) >> 13);

  const IntegrationServer server(shared, home, drop, MailServer(), cups);
  ASSERT_GT(server.Pid(), 0);
  const auto said = [&] { return server.Said(); };
  const auto residentKb = [&] { return testing::ProcessStatusKb("VmRSS:", std::to_string(server.Pid())); };
  // The baseline: the server after a small mail of the same kind has printed.
  deliver(1, std::string(1024, 'x'));
  ASSERT_TRUE(cups.WaitForSinkJobs(1, 120)) << said();
  ASSERT_TRUE(WaitFor([&] { return dovecot.Messages() == 0 && NamesEndingIn(drop, ".dft").empty(); }, 60));
  const long before = residentKb();
  ASSERT_GT(before, 0);

  deliver(2, photo);
  photo.clear();
  ASSERT_TRUE(cups.WaitForSinkJobs(2, 120)) << said();
  ASSERT_TRUE(WaitFor([&] { return dovecot.Messages() == 0 && NamesEndingIn(drop, ".dft").empty(); }, 60));
  constexpr long kMarginKb = 8 * 1024;
  long after = 0;
  EXPECT_TRUE(WaitFor([&] { return (after = residentKb()) <= before + kMarginKb; }, 30))
      << "resident " << before << " kB before the large mail, " << after << " kB after";
  EXPECT_EQ(said(), "");
  std::map<std::string, int> printed;
  for (const auto& job : cups.SinkJobs()) ++printed[testing::PdfText(job)];
  EXPECT_EQ(printed, (std::map<std::string, int>{{"ItemM1", 1}, {"ItemM2", 1}}));
}

// The lines of a server's standard error.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A server whose save folder's disk is full, run as a site runs it: the mailbox waits for the disk after pauses
// that grow instead of fetching every mail at every check (a mail fetched twice at most), the mail that could not
// be saved is named once, and once the disk takes them every mail prints once.
TEST_F(MailPrintTest, OnAFullDiskTheMailboxWaitsAndEveryMailPrintsOnceWhenSpaceReturns) {
  TempFolder shared, home;
  const std::string disk = fs::canonical(shared.path()).string() + "/disk";
  fs::create_directories(disk);
  if (!testing::MountSmallFileSystem(disk)) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
  const testing::SmallFileSystemMount unmount{disk};
  const std::string drop = disk + "/drop";
  fs::create_directories(drop);
  const IntegrationServer server(shared, home, drop, MailServer(), cups);
  ASSERT_GT(server.Pid(), 0);
  const auto said = [&] { return server.Said(); };
  const std::string filler = testing::FillFileSystem(disk);
  constexpr int kMails = 4;
  for (int i = 1; i <= kMails; ++i)
    dovecot.Deliver(std::to_string(i) + ".M" + std::to_string(i) + "P1.test", "PrintLabel " + std::to_string(i),
                    "*FORMAT,label.lbx\r\nItem,M" + std::to_string(i) + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");
  // The outage lasts until the server has tried the mailbox again after its first pause, scores of its checks
  // (once a second) later: the mail it could not save is the only one fetched, once a try.
  ASSERT_TRUE(WaitFor([&] { return dovecot.SessionCounts().retrieved >= 2; }, 150)) << said();
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 2u) << "mails fetched at every check\n" << said();
  EXPECT_EQ(dovecot.Messages(), size_t(kMails));
  fs::remove(filler);

  ASSERT_TRUE(cups.WaitForSinkJobs(kMails, 240)) << said();
  ASSERT_TRUE(WaitFor([&] { return dovecot.Messages() == 0 && NamesEndingIn(drop, ".dft").empty(); }, 60))
      << said();
  ASSERT_TRUE(cups.WaitForIdle());
  std::map<std::string, int> printed;
  for (const auto& job : cups.SinkJobs()) ++printed[testing::PdfText(job)];
  std::map<std::string, int> expected;
  for (int i = 1; i <= kMails; ++i) expected["ItemM" + std::to_string(i)] = 1;
  EXPECT_EQ(printed, expected);
  EXPECT_LE(dovecot.SessionCounts().retrieved, 2u * kMails);
  // The mail held back is named once, and its request ends with one line when it prints.
  const std::string log = said();
  const std::vector<std::string> lines = LinesOf(log);
  ASSERT_EQ(lines.size(), 2u) << log;
  EXPECT_NE(lines[0].find("\"PrintLabel 1\" stays on the server: the folder \"" + drop + "\" takes no more bytes: "),
            std::string::npos)
      << log;
  EXPECT_NE(lines[1].find("The mail \"PrintLabel 1\""), std::string::npos) << log;
  EXPECT_NE(lines[1].find(" that stayed on the server while its save folder took no mail is done at the print "
                          "service."),
            std::string::npos)
      << log;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(drop)) left.push_back(e.path().filename());
  for (const std::string& name : left)
    EXPECT_TRUE(name == "label.lbx" || name.ends_with(".dft.old") || name.starts_with(".~Email")) << name;
  for (const std::string& name : left) EXPECT_FALSE(name.ends_with(".part")) << name;
}

// A Subject folded with a tab, as some mail programs fold a long one, reads with one space at the fold: the
// filter typed with a space there matches it, and its request prints.
TEST_F(MailPrintTest, ASubjectFoldedWithATabMatchesItsFilter) {
  TempFolder shared, home;
  const std::string drop = shared / "drop";
  fs::create_directories(drop);
  dovecot.DeliverMail("1.M1P1.test", "Message-ID: <folded@shop.example>\r\nSubject: PrintLabel order\r\n\t"
                                     "for pallet 7\r\n\r\n*FORMAT,label.lbx\r\nItem,Folded\r\n"
                                     "*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n");
  const IntegrationServer server(shared, home, drop, MailServer(), cups, "PrintLabel order for pallet *");
  ASSERT_GT(server.Pid(), 0);
  ASSERT_TRUE(cups.WaitForSinkJobs(1, 60)) << server.Said();
  ASSERT_TRUE(WaitFor([&] { return dovecot.Messages() == 0; }, 60)) << server.Said();
  EXPECT_EQ(testing::PdfText(cups.SinkJobs()[0]), "ItemFolded");
  EXPECT_EQ(server.Said(), "");
}

// A mail with nothing to print stays on the server, named once with what to do, and is fetched again once its
// label comes into its save folder (it may have been what the mail's sender meant), not before; still with
// nothing to print, it is not named again.
TEST_F(MailPrintTest, AMailLeftOnTheServerIsFetchedAgainAfterItsLabelAppears) {
  TempFolder shared, home;
  const std::string drop = shared / "drop";
  fs::create_directories(drop);
  dovecot.DeliverMail("1.M1P1.test", "Message-ID: <note@shop.example>\r\nSubject: PrintLabel pallet 8\r\n\r\n"
                                     "*FORMAT,pallet.lbx\r\nItem,Pallet8\r\n");
  const IntegrationServer server(shared, home, drop, MailServer(), cups);
  ASSERT_GT(server.Pid(), 0);
  const std::string mail = "mail \"PrintLabel pallet 8\" <note@shop.example>";
  ASSERT_TRUE(WaitFor([&] { return server.Said().find(mail) != std::string::npos; }, 60)) << server.Said();
  EXPECT_NE(server.Said().find(mail + " stays on the server: it holds no print line. Remove it from the mailbox, "
                               "or mend what it lacks: it is read again once the mailbox's settings, the ANSI code "
                               "page or the labels in \"" + drop + "\" change."),
            std::string::npos)
      << server.Said();
  // Checked once a second: a few checks go by without fetching it.
  const size_t sessions = dovecot.SessionCounts().sessions;
  ASSERT_TRUE(WaitFor([&] { return dovecot.SessionCounts().sessions >= sessions + 3; }, 60));
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 1u) << "fetched again though nothing changed";
  testing::WriteBytes(drop + "/pallet.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  EXPECT_TRUE(WaitFor([&] { return dovecot.SessionCounts().retrieved == 2; }, 60)) << server.Said();
  const size_t after = dovecot.SessionCounts().sessions;
  ASSERT_TRUE(WaitFor([&] { return dovecot.SessionCounts().sessions >= after + 3; }, 60));
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 2u);
  EXPECT_EQ(dovecot.Messages(), 1u);
  EXPECT_EQ(LinesOf(server.Said()).size(), 1u) << server.Said();
}

// A mail whose request prints nothing for what only its printing finds (a label that is not there, a printer
// nobody knows) is named in the one line about it by its subject and Message-ID, as a warehouse finds it in its
// sent mail, not by the name it was saved under. It is not printed, and its saved file is put away.
TEST_F(MailPrintTest, AMailThatPrintsNothingIsNamedBySubjectAndMessageId) {
  TempFolder temp;
  const std::string drop =
      testing::DropFolderWithLabel(temp, testing::LabelFileBytes(testing::PromptItemLabel()));
  const std::string server = MailServer();
  testing::WriteBytes(temp / "server.lbi", FolderAndMailbox(drop, server, "PrintLabel*", drop, ".dft", 1));
  ASSERT_TRUE(StoreMailPassword(temp / "config", server));
  struct Case {
    std::string subject, id, format, printer, why;
  };
  const std::vector<Case> cases = {
      {"PrintLabel pallet 4", "missing-4@shop.example", "nolabel.lbx", "raw9100", "does not exist"},
      {"PrintLabel pallet 5", "nowhere-5@shop.example", "label.lbx", "nosuchqueue", "is not known"},
      {"PrintLabel pallet 6", "fine-6@shop.example", "label.lbx", "raw9100", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    dovecot.DeliverMail(std::to_string(n) + ".M" + std::to_string(n) + "P1.test",
                        "Subject: " + c.subject + "\r\nMessage-ID: <" + c.id + ">\r\n\r\n*FORMAT," + c.format +
                            "\r\nItem,Pallet" + std::to_string(n + 3) + "\r\n*PRINTERNAME," + c.printer +
                            "\r\n*PRINTLABEL\r\n");
  }
  const std::string errors = temp / "stderr.txt";
  const auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + (temp / "server.lbi")}, temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  const bool drained = WaitFor(
      [&] {
        return dovecot.Messages() == 0 && NamesEndingIn(drop, ".dft.old").size() == cases.size() &&
               NamesEndingIn(drop, ".claim").empty();
      },
      90);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(drained) << said();
  ASSERT_TRUE(cups.WaitForIdle()) << said();
  ASSERT_EQ(cups.SinkJobs().size(), 1u) << said();
  EXPECT_EQ(testing::PdfText(cups.SinkJobs()[0]), "ItemPallet6");
  const std::vector<std::string> lines = LinesOf(said());
  for (const Case& c : cases) {
    if (c.why.empty()) continue;
    const std::string mail = "mail \"" + c.subject + "\" <" + c.id + ">";
    const auto naming = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(mail) != std::string::npos && line.find(c.why) != std::string::npos &&
             line.find("~EmailMsg") != std::string::npos;
    });
    EXPECT_EQ(naming, 1) << mail << "\n" << said();
  }
  EXPECT_EQ(lines.size(), 2u) << said();
  // Each note of a saved mail goes once its request is done.
  EXPECT_TRUE(fs::is_empty(drop + "/.~EmailFrom"));
}

// Started from a scan configuration without a display, as a server comes back after a crash, the program reads
// the configuration's mailboxes too: nobody could choose the menu's command.
using MailWithoutPrintServerTest = testing::PrivateMailServer;

TEST_F(MailWithoutPrintServerTest, WithoutADisplayTheConfigurationsMailboxesAreRead) {
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  fs::create_directories(temp / "home/temp");
  const std::string drop = temp / "drop", save = temp / "mail";
  fs::create_directories(drop);
  fs::create_directories(save);
  const std::string server = MailServer();
  testing::WriteBytes(temp / "scan.lbi",
                      FolderAndMailbox(drop, server, "PrintLabel*", save, ".txt", ScanConfiguration().emailCheckSeconds));
  ASSERT_TRUE(StoreMailPassword(temp / "config", server));
  dovecot.Deliver("1.M1P1.test", "PrintLabel 9", "*FORMAT,label.lbx\r\nItem,Nine\r\n*PRINTLABEL\r\n");

  CLabelApp app;
  testing::ScriptedRuntime runtime;
  runtime.windows = false;
  runtime.script = [&] {
    EXPECT_EQ(app.m_bEmailScanning, 1);
    app.RouteCommand(ID_APP_EXIT);
  };
  const std::string lbi = "-INTEGRATION=" + (temp / "scan.lbi");
  const char* argv[] = {"zentagra", "-integration", lbi.c_str()};
  EXPECT_EQ(app.Run(runtime, 3, argv), 0);
  EXPECT_EQ(dovecot.Messages(), 0u);
  const std::vector<std::string> names = Names(save);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with("~EmailMsg") && names[0].ends_with(".txt")) << names[0];
}

}  // namespace
}  // namespace zt
