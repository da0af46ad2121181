// A private CUPS scheduler on loopback for one test: its configuration, spool and logs in a temporary folder,
// with a queue "pdffile" that writes each job as a PDF file and a queue "raw9100" that passes each job
// unchanged to a socket listener (a "port 9100" printer) keeping every job it receives as a file. The process
// is pointed at it through CUPS_SERVER; everything is stopped and removed when the object goes.
#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/free_port.h"
#include "testsupport/wait_for.h"

namespace zt::testing {

// What a queue reports it cannot print at each edge of every paper, in points.
struct QueueMargins {
  int left = 0, bottom = 0, right = 0, top = 0;
};

class PrivateCups {
 public:
  static bool Installed() {
    return std::filesystem::exists("/usr/sbin/cupsd") && std::filesystem::exists("/usr/sbin/lpadmin") &&
           std::filesystem::exists("/usr/bin/ipptool") &&
           std::filesystem::exists("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
  }

  PrivateCups() = default;
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups() {
    Release();
    Stop();
    StopPid(m_sink);
    std::error_code ec;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
  }

  // Starts the scheduler, the listener and both queues, and points this process at the scheduler (CUPS_SERVER);
  // defaultQueue, when given, becomes the server's default destination. False with the failed step in Error().
  bool Start(const std::string& defaultQueue = "") {
    char pattern[] = "/tmp/zt-cups-XXXXXX";
    if (!mkdtemp(pattern)) return Fail("no temporary folder");
    m_folder = pattern;
    // Filters run as lp and read the spool below it.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    m_port = FreeLoopbackPort();
    m_sinkPort = FreeLoopbackPort();
    if (m_port == 0 || m_sinkPort == 0) return Fail("no free port");
    for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "out/9100"})
      std::filesystem::create_directories(m_folder + "/" + sub);
    // The filters run as lp; the PDF queue's file is created by them.
    std::filesystem::permissions(m_folder + "/out", std::filesystem::perms::all);
    std::ofstream(m_folder + "/etc/cups-files.conf")
        << "ServerRoot " << m_folder << "/etc\nRequestRoot " << m_folder << "/spool\nTempDir " << m_folder
        << "/spool/tmp\nCacheDir " << m_folder << "/cache\nStateDir " << m_folder << "/state\nErrorLog " << m_folder
        << "/log/error_log\nAccessLog " << m_folder << "/log/access_log\nPageLog " << m_folder
        << "/log/page_log\nPrintcap " << m_folder
        << "/state/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
           "SystemGroup root\nFileDevice Yes\n";
    std::ofstream(m_folder + "/etc/cupsd.conf")
        << "LogLevel info\nAccessLogLevel all\nListen 127.0.0.1:" << m_port
        << "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nIdleExitTimeout 0\nErrorPolicy abort-job\n"
           "PreserveJobFiles No\nMaxJobs 0\n<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
           "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n  SubscriptionPrivateAccess all\n"
           "  SubscriptionPrivateValues none\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(m_folder + "/sink.py")
        << "import socket, sys, os\n"
           "outdir, port = sys.argv[1], int(sys.argv[2])\n"
           "s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
           "s.bind(('127.0.0.1', port)); s.listen(4)\n"
           "open(os.path.join(outdir, '.ready'), 'w').close()\n"
           "n = 0\n"
           "while True:\n"
           "    c, _ = s.accept(); chunks = []\n"
           "    while True:\n"
           "        b = c.recv(65536)\n"
           "        if not b: break\n"
           "        chunks.append(b)\n"
           "    c.close()\n"
           "    if chunks:\n"
           "        n += 1; tmp = os.path.join(outdir, '.job-%d.tmp' % n)\n"
           "        with open(tmp, 'wb') as f: f.write(b''.join(chunks))\n"
           "        os.rename(tmp, os.path.join(outdir, 'job-%d.bin' % n))\n";
    m_cupsd =
        Spawn({"/usr/sbin/cupsd", "-f", "-c", m_folder + "/etc/cupsd.conf", "-s", m_folder + "/etc/cups-files.conf"},
              m_folder + "/log/cupsd.out");
    m_sink = Spawn({"/usr/bin/python3", m_folder + "/sink.py", SinkFolder(), std::to_string(m_sinkPort)},
                   m_folder + "/log/sink.out");
    if (m_cupsd <= 0 || m_sink <= 0) return Fail("spawning cupsd or the listener");
    if (!WaitFor([&] { return std::filesystem::exists(SinkFolder() + "/.ready"); })) return Fail("listener");
    if (!WaitFor([&] { return Shell("lpstat -h " + Server() + " -r 2>/dev/null | grep -q 'is running'") == 0; }))
      return Fail("cupsd start");
    if (Shell("lpadmin -h " + Server() + " -p raw9100 -E -v socket://127.0.0.1:" + std::to_string(m_sinkPort) +
              " >/dev/null 2>&1") != 0)
      return Fail("queue raw9100");
    if (Shell("lpadmin -h " + Server() + " -p pdffile -E -v file://" + PdfFilePath() +
              " -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd >/dev/null 2>&1") != 0)
      return Fail("queue pdffile");
    if (!defaultQueue.empty() && Shell("lpadmin -h " + Server() + " -d " + defaultQueue + " >/dev/null 2>&1") != 0)
      return Fail("default queue");
    PointProcessAt(Server());
    return true;
  }

  // Adds a queue that writes each job as a PDF file (QueuePdfPath) and reports a resolution of dpi dots per inch
  // to its clients ("printer-resolution-default", from its PPD's *DefaultResolution), as a label printer's
  // driver does, and the margins of its papers (the PPD's *ImageableArea): none unless given, as a label
  // printer prints to its paper's edges. False when lpadmin fails.
  bool AddPdfQueueAt(const std::string& name, int dpi, const QueueMargins& margins = {}) {
    std::ifstream in("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
    std::vector<std::string> lines;
    std::map<std::string, std::pair<int, int>> sizes;  // each paper's width and length, points
    for (std::string line; std::getline(in, line);) {
      int w = 0, l = 0;
      const size_t quote = line.find('"');
      if (line.rfind("*PaperDimension ", 0) == 0 && quote != std::string::npos &&
          std::sscanf(line.c_str() + quote + 1, "%d %d", &w, &l) == 2)
        sizes[line.substr(16, line.find_first_of("/:") - 16)] = {w, l};
      lines.push_back(line);
    }
    std::ofstream out(m_folder + "/etc/" + name + ".ppd");
    const std::string d = std::to_string(dpi) + "dpi";
    for (std::string line : lines) {
      if (line.rfind("*ImageableArea ", 0) == 0) {
        const std::string paper = line.substr(15, line.find_first_of("/:") - 15);
        if (const auto size = sizes.find(paper); size != sizes.end() && paper.find(".Fullbleed") == std::string::npos)
          line = line.substr(0, line.find('"')) + "\"" + std::to_string(margins.left) + " " +
                 std::to_string(margins.bottom) + " " + std::to_string(size->second.first - margins.right) + " " +
                 std::to_string(size->second.second - margins.top) + "\"";
      }
      out << line << "\n";
      if (line.rfind("*DefaultPageSize:", 0) == 0)
        out << "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: " << d << "\n*Resolution " << d << "/"
            << d << ": \"\"\n*CloseUI: *Resolution\n";
    }
    out.close();
    return Shell("lpadmin -h " + Server() + " -p " + name + " -E -v file://" + QueuePdfPath(name) + " -P " + m_folder +
                 "/etc/" + name + ".ppd >/dev/null 2>&1") == 0;
  }
  std::string QueuePdfPath(const std::string& name) const { return m_folder + "/out/" + name + ".pdf"; }

  // Stops the scheduler (jobs still being sent fail); the listener and files stay.
  void Stop() { StopPid(m_cupsd); }
  // Starts the stopped scheduler again on its port, with the queues it saved when it stopped. False with the
  // failed step in Error().
  bool Restart() {
    if (m_cupsd > 0) return true;
    m_cupsd =
        Spawn({"/usr/sbin/cupsd", "-f", "-c", m_folder + "/etc/cupsd.conf", "-s", m_folder + "/etc/cups-files.conf"},
              m_folder + "/log/cupsd-again.out");
    if (m_cupsd <= 0) return Fail("spawning cupsd again");
    if (!WaitFor([&] { return Shell("lpstat -h " + Server() + " -r 2>/dev/null | grep -q 'is running'") == 0; }))
      return Fail("cupsd restart");
    return true;
  }

  // Holds the scheduler still (SIGSTOP): a client's request waits for its answer until Release, so a program
  // printing on it stays inside the print it began and starts no other.
  void Hold() {
    if (m_cupsd > 0 && kill(m_cupsd, SIGSTOP) == 0) m_held = true;
  }
  void Release() {
    if (m_held && m_cupsd > 0) kill(m_cupsd, SIGCONT);
    m_held = false;
  }

  // Points libcups of this process at another server (e.g. one where nothing listens).
  static void PointProcessAt(const std::string& server) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    cupsSetServer(nullptr);
  }

  int Port() const { return m_port; }
  std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
  const std::string& Folder() const { return m_folder; }
  const std::string& Error() const { return m_error; }
  // Where "pdffile" writes each job (every job replaces the last).
  std::string PdfFilePath() const { return m_folder + "/out/pdffile.pdf"; }
  std::string SinkFolder() const { return m_folder + "/out/9100"; }

  // The job's state once it has ended or stopped (6 stopped, 7 canceled, 8 aborted, 9 completed), 0 when it has
  // not within seconds (generous: filters and the scheduler are slow on a loaded machine).
  int WaitForJob(int jobId, double seconds = 60) const {
    int state = 0;
    WaitFor([&] { return (state = JobState(jobId)) >= IPP_JSTATE_STOPPED; }, seconds);
    return state >= IPP_JSTATE_STOPPED ? state : 0;
  }
  // The job's state now; 0 when the server does not know it.
  int JobState(int jobId) const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i)
      if (jobs[i].id == jobId) state = jobs[i].state;
    cupsFreeJobs(count, jobs);
    return state;
  }

  // Waits until the queue has completed count jobs and has none waiting or printing (its file then holds its
  // last job). False when one of its jobs ended otherwise, or that does not come within seconds. Safe beside
  // other threads that print on other queues.
  bool WaitForQueueJobs(const std::string& queue, size_t count, double seconds = 60) const {
    bool failed = false;
    const bool done = WaitFor(
        [&] {
          cups_job_t* jobs = nullptr;
          const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
          if (n < 0) return false;
          size_t completed = 0;
          bool busy = false;
          for (int i = 0; i < n; ++i) {
            if (jobs[i].state == IPP_JSTATE_COMPLETED) ++completed;
            else if (jobs[i].state >= IPP_JSTATE_STOPPED) failed = true;
            else busy = true;
          }
          cupsFreeJobs(n, jobs);
          return failed || (!busy && completed >= count);
        },
        seconds);
    return done && !failed;
  }

  // The newest job of the queue (0: none).
  int LastJobOf(const std::string& queue) const {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < n; ++i) last = std::max(last, jobs[i].id);
    cupsFreeJobs(n, jobs);
    return last;
  }

  // How many jobs the server knows of, ended or not. Jobs are created while the program's print call runs, so
  // once it has returned a count of 0 means nothing of it will ever print.
  int JobCount() const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
  }
  // Waits until no job is waiting or printing and the listener holds a file for every job the server completed
  // on raw9100: after that nothing more arrives (a job held for a document from a client that is gone never
  // prints). False when that does not come within seconds.
  bool WaitForIdle(double seconds = 60) const {
    return WaitFor(
        [&] {
          cups_job_t* jobs = nullptr;
          const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
          if (count < 0) return false;
          bool busy = false;
          size_t sent = 0;
          for (int i = 0; i < count; ++i) {
            if (jobs[i].state == IPP_JSTATE_PENDING || jobs[i].state == IPP_JSTATE_PROCESSING) busy = true;
            if (jobs[i].state == IPP_JSTATE_COMPLETED && std::string(jobs[i].dest) == "raw9100") ++sent;
          }
          cupsFreeJobs(count, jobs);
          return !busy && SinkJobs().size() >= sent;
        },
        seconds);
  }

  // The files the listener received, in the order they came.
  std::vector<std::string> SinkJobs() const {
    std::vector<std::string> files;
    for (int n = 1; std::filesystem::exists(SinkFolder() + "/job-" + std::to_string(n) + ".bin"); ++n)
      files.push_back(SinkFolder() + "/job-" + std::to_string(n) + ".bin");
    return files;
  }
  // Waits until the listener holds count jobs.
  bool WaitForSinkJobs(size_t count, double seconds = 60) const {
    return WaitFor([&] { return SinkJobs().size() >= count; }, seconds);
  }

  // What ipptool reports of the job's attributes (one "name (type) = value" line each).
  std::string JobAttributes(int jobId) const {
    return Output("ipptool -tv ipp://" + Server() + "/jobs/" + std::to_string(jobId) + " get-job-attributes.test 2>&1");
  }

  // Output of a shell command.
  static std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }

 private:
  static int Shell(const std::string& command) { return std::system(command.c_str()); }

  static bool WaitFor(const std::function<bool()>& ready, double seconds = 60) {
    return testing::WaitFor(ready, seconds);
  }

  // A daemon of its own, its output into a file, never into the test's pipes.
  static pid_t Spawn(const std::vector<std::string>& argv, const std::string& log) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    execv(args[0], args.data());
    _exit(127);
  }

  static void StopPid(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 250; ++i) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = 0;
  }

  bool Fail(const std::string& step) {
    m_error = "private CUPS: " + step + " failed (see " + m_folder + "/log)";
    return false;
  }

  std::string m_folder, m_error;
  int m_port = 0, m_sinkPort = 0;
  pid_t m_cupsd = 0, m_sink = 0;
  bool m_held = false;
};

}  // namespace zt::testing
