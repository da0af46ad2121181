// Every kind of file the program writes, each written by a process of its own that strace watches from outside:
// the new content goes into a side file that is synced, closed (its result checked: a close that fails leaves
// the old file), renamed over the file, and the folder synced, in that order. A kill at each of those steps
// leaves the old file or the new one whole, and once the program (or the mailbox check, or the claim's next
// owner) starts again no side file is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "automation/drop_file_claim.h"
#include "automation/mail_claim.h"
#include "automation/mail_ledger.h"
#include "automation/mailbox_scanning.h"
#include "automation/saved_mail_name.h"
#include "model/hostile_files_testing.h"
#include "model/label_doc_testing.h"
#include "platform/core/durable_file.h"
#include "platform/core/private_profile.h"
#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/core/unfinished_writes.h"
#include "platform/graphics/bitmap.h"
#include "platform/printing/print_job_stream.h"
#include "print/print_label_testing.h"
#include "stock/stock_database.h"
#include "stock/template_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr const char* kStrace = "/usr/bin/strace";
constexpr const char* kWriter = "DurableWrites.DISABLED_WriterOfOneKind";

// Who removes what a kill left: the program as it starts, the next check of a mailbox's save folder, the next
// owner of a drop file's claim.
enum class Sweeper { programStart, mailCheck, claimOwner };

struct Kind {
  std::string name;
  // The file, relative to the test's folder; a folder (ending in "/") whose one file it is, when it is named anew.
  std::string target;
  // Writes the kind's first (version 1) or second content into folder; false when the program said it failed.
  std::function<bool(const std::string& folder, int version)> write;
  Sweeper sweeper = Sweeper::programStart;
  bool createsOnly = false;  // a new file only: before it there is none
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

std::vector<uint8_t> LabelOfVersion(int version) {
  return version == 1 ? testing::LabelFileBytes(testing::PromptItemLabel()) : testing::ManyObjectsLabel(3);
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"label", "label.lbx",
       [](const std::string& folder, int version) {
         fs::create_directories(folder + "/scratch");
         testing::WriteBytes(folder + "/scratch/in.lbx", LabelOfVersion(version));
         testing::DocWithContext d;
         return d.doc.OnOpenDocument(folder + "/scratch/in.lbx") && d.doc.OnSaveDocument(folder + "/label.lbx");
       }},
      {"settings", "config/KLD-Zentagra/settings.ini",
       [](const std::string&, int version) {
         return WriteProfileString("Durable", "Value", "version " + std::to_string(version));
       }},
      {"text file schema", "data/schema.ini",
       [](const std::string& folder, int version) {
         fs::create_directories(folder + "/data");
         CPrivateProfile schema(folder + "/data/schema.ini");
         return schema.WriteString("orders.csv", "ColNameHeader", version == 1 ? "True" : "False");
       }},
      {"scan configuration", "server.lbi",
       [](const std::string& folder, int version) {
         CLabelApp app;
         app.m_nEmailCheckSeconds = 10 * version;
         return app.WriteScanConfigurationFile(folder + "/server.lbi");
       }},
      {"template", "stock.pdt",
       [](const std::string& folder, int version) {
         CLabelStockTemplate stock;
         stock.NumberOfColumns = stock.NumberOfRows = version;
         return WriteTemplateFile(folder + "/stock.pdt", stock, "Stock " + std::to_string(version)) == 0;
       }},
      {"picture export (PNG)", "label.png",
       [](const std::string& folder, int version) {
         return Bitmap(8 * version, 8).Save(folder + "/label.png", "image/png");
       }},
      {"picture export (other formats)", "label.bmp",
       [](const std::string& folder, int version) {
         return Bitmap(8 * version, 8).Save(folder + "/label.bmp", "image/bmp");
       }},
      {"print into a file", "labels.pdf",
       [](const std::string& folder, int version) {
         FileJobStream stream(folder + "/labels.pdf", PageDocument::Kind::Pdf);
         const std::string bytes = "%PDF-1.4 version " + std::to_string(version) + "\n";
         return stream.Begin("labels", nullptr) > 0 &&
                stream.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr) &&
                stream.Finish(nullptr);
       }},
      {"user stock database", "home/UserStock.sqlite",
       [](const std::string& folder, int) { return CreateStockDatabaseFile(folder + "/home/UserStock.sqlite", true); },
       Sweeper::programStart, true},
      {"program folder seed", "home/seeded.txt",
       [](const std::string& folder, int) {
         std::ofstream(folder + "/scratch.txt") << "installed with the program\n";
         return SeedProgramFile(folder + "/home", "seeded.txt", folder + "/scratch.txt");
       },
       Sweeper::programStart, true},
      {"saved mail's note", "mail/.~EmailFrom/",
       [](const std::string& folder, int) {
         fs::create_directories(folder + "/mail");
         return !RecordSavedMail(folder + "/mail", "*FORMAT,a.lbx\r\n", "mail \"PrintLabel 1\" <1@shop>").empty();
       },
       Sweeper::mailCheck, true},
      {"mailbox's ledger", "mail/.~EmailSaved.box",
       [](const std::string& folder, int version) {
         fs::create_directories(folder + "/mail");
         const std::string ledger = folder + "/mail/.~EmailSaved.box";
         if (version == 1)
           return AppendMailLedgerLine(ledger, {"alice@box", "uid-1", ".~EmailMsg1.part"}) &&
                  AppendMailLedgerLine(ledger, {"alice@box", "uid-2", ".~EmailMsg2.part"});
         return RewriteMailLedger(ledger, "alice@box", [](const MailLedgerLine& line) { return line.uid == "uid-2"; });
       },
       Sweeper::mailCheck},
      {"drop file claim's progress", "drop/order.dft.claim.count",
       [](const std::string& folder, int version) {
         fs::create_directories(folder + "/drop");
         return WriteClaimProgress(folder + "/drop/order.dft.claim", size_t(version), "0123456789abcdef");
       },
       Sweeper::claimOwner},
  };
  return kinds;
}

// A mail's claim is the file its server's lock is on: its record is rewritten in place, never replaced.
const Kind& ClaimRecord() {
  static const Kind kind = {
      "mail claim's record", "mail/.~EmailClaims/box.7569642d31", [](const std::string& folder, int version) {
        fs::create_directories(folder + "/mail");
        MailClaim claim;
        if (claim.TakeClaim(folder + "/mail/", "box", "uid-1") != MailClaim::Take::taken) return false;
        MailClaimRecord left;
        left.state = MailClaimRecord::State::left;
        left.size = 120;
        left.why = kMailUnprintable;
        left.subject = "PrintLabel thanks for the order";
        return claim.Write(version == 1 ? left : MailClaimRecord::Saved());
      }};
  return kind;
}

const Kind* KindNamed(const std::string& name) {
  for (const Kind& kind : Kinds())
    if (kind.name == name) return &kind;
  return name == ClaimRecord().name ? &ClaimRecord() : nullptr;
}

// Run by the tests below in a process of its own, which it ends: 0 when the write said it succeeded, 3 when it
// said it failed.
TEST(DurableWrites, DISABLED_WriterOfOneKind) {
  const char* name = std::getenv("ZT_WRITE_KIND");
  const char* folder = std::getenv("ZT_WRITE_FOLDER");
  const char* version = std::getenv("ZT_WRITE_VERSION");
  const Kind* kind = name ? KindNamed(name) : nullptr;
  ASSERT_TRUE(kind && folder && version);
  // As the program keeps the list of its unfinished writes.
  KeepUnfinishedWritesIn(ProgramFolder() + "/" + kUnfinishedWritesList);
  const bool written = kind->write(folder, std::atoi(version));
  std::fflush(nullptr);
  _exit(written ? 0 : 3);
}

struct Call {
  int pid = 0;
  std::string name, args, result;
  int index = 0;  // the how-manieth call of its name by its thread, from 1 (strace counts injections so)
};

// What `strace -f -y` wrote: each call once, its parts put together where threads interleaved them.
std::vector<Call> ReadTrace(const std::string& path) {
  std::vector<Call> calls;
  std::map<int, std::string> unfinished;
  std::map<std::pair<int, std::string>, int> counts;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Call call;
    fields >> call.pid;
    std::string rest;
    std::getline(fields, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    if (const size_t cut = rest.find(" <unfinished ...>"); cut != std::string::npos) {
      unfinished[call.pid] = rest.substr(0, cut);
      continue;
    }
    if (rest.starts_with("<... ")) {
      const size_t resumed = rest.find("resumed>");
      if (resumed == std::string::npos) continue;
      rest = unfinished[call.pid] + rest.substr(resumed + 8);
    }
    const size_t open = rest.find('('), equals = rest.rfind(") = ");
    if (open == std::string::npos || rest.starts_with("+++") || rest.starts_with("---")) continue;
    call.name = rest.substr(0, open);
    call.args = rest.substr(open + 1, equals == std::string::npos ? std::string::npos : equals - open - 1);
    call.result = equals == std::string::npos ? "?" : rest.substr(equals + 4);
    call.index = ++counts[{call.pid, call.name}];
    calls.push_back(call);
  }
  return calls;
}

// The environment of a writer or of the program, all in folder.
std::vector<std::string> Environment(const std::string& folder, const Kind* kind = nullptr, int version = 0) {
  std::vector<std::string> env = {"ZENTAGRA_HOME=" + folder + "/home", "XDG_CONFIG_HOME=" + folder + "/config",
                                  "PATH=/usr/bin:/bin", "HOME=" + folder, "CUPS_SERVER=" + folder + "/no-cups.sock"};
  if (kind) {
    env.push_back("ZT_WRITE_KIND=" + kind->name);
    env.push_back("ZT_WRITE_FOLDER=" + folder);
    env.push_back("ZT_WRITE_VERSION=" + std::to_string(version));
  }
  return env;
}

// Runs program with args in env and waits; how it ended (a signal as 128 + its number).
int Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> a = args, e = env;
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  for (auto& s : e) envp.push_back(s.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

// The writer of kind, version, in folder: straced with straceArgs when given.
int RunWriter(const Kind& kind, const std::string& folder, int version,
              const std::vector<std::string>& straceArgs = {}) {
  std::vector<std::string> args;
  if (!straceArgs.empty()) {
    args = {kStrace, "-f", "-qq", "-y", "-s", "4096"};
    args.insert(args.end(), straceArgs.begin(), straceArgs.end());
  }
  for (const std::string& a : {Self(), std::string("--gtest_also_run_disabled_tests"),
                                std::string("--gtest_filter=") + kWriter})
    args.push_back(a);
  return Run(args, Environment(folder, &kind, version));
}

// The bytes of the kind's file, or nothing; a folder's one file ("" when it holds several). The test's folder,
// which a file may name, is named alike in all (their names are as long).
std::optional<std::string> Content(const Kind& kind, const std::string& folder) {
  std::string path = folder + "/" + kind.target;
  if (kind.target.ends_with('/')) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    if (files.empty()) return std::nullopt;
    if (files.size() > 1) return "";
    path = files[0];
  }
  if (!fs::is_regular_file(path)) return std::nullopt;
  std::string bytes = testing::FileBytes(path);
  const std::string anyFolder(folder.size(), '*');
  for (size_t at = bytes.find(folder); at != std::string::npos; at = bytes.find(folder, at + 1))
    bytes.replace(at, folder.size(), anyFolder);
  return bytes;
}

// A folder's files of a form the program gives what it writes before it renames it.
std::vector<std::string> SideFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (e.is_regular_file() && (IsUnfinishedWriteName(name) || name.ends_with(".tmp") ||
                                (name.starts_with("settings.ini.") && name.size() == 19)))
      found.push_back(e.path());
  }
  return found;
}

void Sweep(const Kind& kind, const std::string& folder) {
  switch (kind.sweeper) {
    case Sweeper::programStart:
      // The program started as a user starts it: the print fails, as there is no such label.
      Run({ZENTAGRA_EXECUTABLE, "-p", folder + "/none.lbx", "-ff=" + folder + "/none.pdf"}, Environment(folder));
      break;
    case Sweeper::mailCheck:
      SweepMailLeftovers(folder + "/mail");
      break;
    case Sweeper::claimOwner:
      DropClaimCountLeftover(folder + "/drop/order.dft.claim");
      break;
  }
}

struct Steps {
  Call fileSync, close, rename, folderSync;
};

// The steps of the replacement of the kind's file in a trace; fails the test when one is missing.
std::optional<Steps> FindSteps(const std::vector<Call>& calls, const Kind& kind, const std::string& folder) {
  const std::string target = folder + "/" + kind.target;
  size_t renamed = calls.size();
  std::string side, placed;
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    if (!c.name.starts_with("rename") || c.result != "0") continue;
    // rename("a", "b"), renameat(AT_FDCWD, "a", AT_FDCWD, "b"), renameat2(..., flags)
    std::vector<std::string> paths;
    for (size_t at = c.args.find('"'); at != std::string::npos; at = c.args.find('"', at + 1)) {
      const size_t end = c.args.find('"', at + 1);
      paths.push_back(c.args.substr(at + 1, end - at - 1));
      at = end;
    }
    if (paths.size() != 2) continue;
    const bool ours = kind.target.ends_with('/') ? paths[1].starts_with(target) : paths[1] == target;
    if (!ours) continue;
    renamed = i;
    side = paths[0];
    placed = paths[1];
  }
  EXPECT_LT(renamed, calls.size()) << kind.name << ": no rename onto " << target;
  if (renamed == calls.size()) return std::nullopt;
  const auto last = [&](const std::function<bool(const Call&)>& match) -> std::optional<size_t> {
    for (size_t i = renamed; i-- > 0;)
      if (match(calls[i])) return i;
    return std::nullopt;
  };
  const std::string ofSide = "<" + side + ">";
  const std::string ofFolder = "<" + FolderOfPath(placed) + ">";
  const auto sync = last([&](const Call& c) {
    return (c.name == "fsync" || c.name == "fdatasync") && c.args.find(ofSide) != std::string::npos;
  });
  const auto close = last([&](const Call& c) { return c.name == "close" && c.args.find(ofSide) != std::string::npos; });
  std::optional<size_t> folderSync;
  for (size_t i = renamed + 1; i < calls.size() && !folderSync; ++i)
    if (calls[i].name == "fsync" && calls[i].args.find(ofFolder) != std::string::npos) folderSync = i;
  EXPECT_TRUE(sync) << kind.name << ": the side file " << side << " is not synced before its rename";
  EXPECT_TRUE(close) << kind.name << ": the side file " << side << " is not closed before its rename";
  EXPECT_TRUE(folderSync) << kind.name << ": the folder is not synced after the rename";
  if (!sync || !close || !folderSync) return std::nullopt;
  EXPECT_LT(*sync, *close) << kind.name << ": closed before it was synced";
  EXPECT_EQ(calls[*close].result, "0") << kind.name;
  return Steps{calls[*sync], calls[*close], calls[renamed], calls[*folderSync]};
}

class DurableWritesTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed (tools/install-deps)";
  }
  // A folder of its own, holding the kind's first content unless it is made anew.
  std::string Prepared(const TempFolder& temp, std::optional<std::string>* first) {
    const std::string folder = fs::canonical(temp.path()).string();
    fs::create_directories(folder + "/home");
    if (!GetParam().createsOnly) {
      EXPECT_EQ(RunWriter(GetParam(), folder, 1), 0) << GetParam().name;
    }
    *first = Content(GetParam(), folder);
    return folder;
  }
};

TEST_P(DurableWritesTest, SyncedClosedRenamedFolderSyncedAndAKillAtEachStepLeavesAWholeFile) {
  const Kind& kind = GetParam();
  TempFolder traced;
  std::optional<std::string> first;
  const std::string folder = Prepared(traced, &first);
  ASSERT_EQ(first.has_value(), !kind.createsOnly) << kind.name;
  const std::string trace = folder + "/../" + fs::path(folder).filename().string() + ".trace";
  ASSERT_EQ(RunWriter(kind, folder, 2, {"-o", trace, "-e", "trace=fsync,fdatasync,close,rename,renameat,renameat2"}), 0)
      << kind.name;
  const std::vector<Call> calls = ReadTrace(trace);
  fs::remove(trace);
  const std::optional<std::string> second = Content(kind, folder);
  ASSERT_TRUE(second.has_value()) << kind.name;
  ASSERT_NE(second, first) << kind.name;
  const std::optional<Steps> steps = FindSteps(calls, kind, folder);
  ASSERT_TRUE(steps) << kind.name;

  // A close that fails (a file server that refuses what it was sent says so only then) fails the write.
  {
    TempFolder temp;
    std::optional<std::string> before;
    const std::string again = Prepared(temp, &before);
    EXPECT_EQ(RunWriter(kind, again, 2,
                        {"-o", "/dev/null", "-e", "trace=close", "-e",
                         "inject=close:error=EIO:when=" + std::to_string(steps->close.index)}),
              3)
        << kind.name << ": a close that failed went unnoticed";
    EXPECT_EQ(Content(kind, again), before) << kind.name;
    EXPECT_EQ(SideFiles(again), std::vector<std::string>{}) << kind.name;
  }

  // Killed at each step, in a folder of its own holding the first content.
  for (const auto& [step, call] : {std::pair{"the side file's sync", steps->fileSync},
                                   std::pair{"its close", steps->close}, std::pair{"its rename", steps->rename},
                                   std::pair{"the folder's sync", steps->folderSync}}) {
    TempFolder temp;
    std::optional<std::string> before;
    const std::string killed = Prepared(temp, &before);
    const std::string killTrace = killed + ".trace";
    EXPECT_EQ(RunWriter(kind, killed, 2,
                        {"-o", killTrace, "-e", "trace=" + call.name, "-e",
                         "inject=" + call.name + ":signal=SIGKILL:when=" + std::to_string(call.index)}),
              128 + SIGKILL)
        << kind.name << " at " << step;
    // Killed where it was meant to be: at that step of this file.
    const std::vector<Call> seen = ReadTrace(killTrace);
    fs::remove(killTrace);
    ASSERT_FALSE(seen.empty()) << kind.name << " at " << step;
    EXPECT_NE(seen.back().args.find(killed), std::string::npos)
        << kind.name << " at " << step << ": killed at " << seen.back().name << "(" << seen.back().args << ")";
    const std::optional<std::string> after = Content(kind, killed);
    EXPECT_TRUE(after == before || after == second) << kind.name << " at " << step << ": the file is neither";
    Sweep(kind, killed);
    EXPECT_EQ(SideFiles(killed), std::vector<std::string>{}) << kind.name << " at " << step;
  }
}

// The record of a mail's claim, shorter than the one before it: written over the old one and synced, then what is
// left of the old cut off and synced. A kill at any of those steps leaves a claim whose record reads as the old
// one or the new one.
TEST(DurableWrites, AClaimsRecordRewrittenInPlaceReadsAsTheOldOrTheNewAfterAKillAtEachStep) {
  if (access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed (tools/install-deps)";
  const Kind& kind = ClaimRecord();
  const auto prepared = [&](const TempFolder& temp) {
    const std::string folder = fs::canonical(temp.path()).string();
    fs::create_directories(folder + "/home");
    EXPECT_EQ(RunWriter(kind, folder, 1), 0);
    return folder;
  };
  const auto record = [&](const std::string& folder) {
    return MailClaimRecordText(ParseMailClaimRecord(testing::FileBytes(folder + "/" + kind.target)));
  };
  TempFolder traced;
  const std::string folder = prepared(traced);
  const std::string first = record(folder);
  ASSERT_TRUE(first.starts_with("left\t")) << first;
  const std::string trace = folder + ".trace";
  ASSERT_EQ(RunWriter(kind, folder, 2, {"-o", trace, "-e", "trace=pwrite64,fsync,ftruncate"}), 0);
  const std::vector<Call> all = ReadTrace(trace);
  fs::remove(trace);
  ASSERT_EQ(record(folder), "saved\n");
  std::vector<Call> steps;
  for (const Call& call : all)
    if (call.args.find("<" + folder + "/" + kind.target + ">") != std::string::npos) steps.push_back(call);
  std::vector<std::string> names;
  for (const Call& call : steps) names.push_back(call.name);
  ASSERT_EQ(names, (std::vector<std::string>{"pwrite64", "fsync", "ftruncate", "fsync"}));
  for (const Call& call : steps) {
    TempFolder temp;
    const std::string killed = prepared(temp);
    EXPECT_EQ(RunWriter(kind, killed, 2,
                        {"-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                         "inject=" + call.name + ":signal=SIGKILL:when=" + std::to_string(call.index)}),
              128 + SIGKILL)
        << call.name;
    const std::string after = record(killed);
    EXPECT_TRUE(after == first || after == "saved\n") << call.name << " " << call.index << ": " << after;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DurableWritesTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string name;
                           for (char c : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace zt
