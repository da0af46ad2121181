// A private PostgreSQL 15 server on loopback for one test: a fresh cluster in a temporary folder, with a role
// "labels" that logs in only with its password "labels-pw" and owns the database "labels"; stopped and removed
// when the object goes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/free_port.h"
#include "testsupport/machine_slowness.h"

namespace zt::testing {

inline constexpr char kPostgresBin[] = "/usr/lib/postgresql/15/bin";
inline constexpr char kPostgresOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";

class PrivatePostgres {
 public:
  static bool Installed() { return std::filesystem::exists(std::string(kPostgresBin) + "/initdb"); }

  PrivatePostgres() = default;
  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;
  ~PrivatePostgres() {
    if (m_started)
      Shell(AsServer() + kPostgresBin + "/pg_ctl -D " + m_folder + "/data -m fast -w stop >/dev/null 2>&1");
    std::error_code ec;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
  }

  // Makes the cluster, starts it and runs sql as "labels"; false with the failed step in Error().
  bool Start(const std::string& sql) {
    char pattern[] = "/tmp/zt-pg-XXXXXX";
    if (!mkdtemp(pattern)) return Fail("no temporary folder");
    m_folder = pattern;
    m_port = FreeLoopbackPort();
    // The server refuses to run as root.
    if (getuid() == 0 && Shell("chown postgres " + m_folder) != 0) return Fail("chown");
    if (!MakeCluster()) return Fail("initdb");
    if (Shell(AsServer() + kPostgresBin + "/pg_ctl -D " + m_folder + "/data -l " + m_folder +
              "/pg.log -w -t " + std::to_string(static_cast<int>(Budget(60))) + " -o \"-c listen_addresses=127.0.0.1 -p " + std::to_string(m_port) +
              " -c unix_socket_directories=" + m_folder + " -c fsync=off\" start >/dev/null 2>&1") != 0)
      return Fail("pg_ctl start");
    m_started = true;
    if (Shell("PGPASSWORD=pg-admin-pw psql -q -h 127.0.0.1 -p " + std::to_string(m_port) +
              " -U postgres -c \"CREATE ROLE labels LOGIN PASSWORD 'labels-pw'\" "
              "-c \"CREATE DATABASE labels OWNER labels\" >/dev/null 2>&1") != 0)
      return Fail("role and database");
    if (Shell("PGPASSWORD=labels-pw psql -q -h 127.0.0.1 -p " + std::to_string(m_port) + " -U labels labels -c \"" +
              sql + "\" >/dev/null 2>&1") != 0)
      return Fail("the test's tables");
    return true;
  }

  // What psql prints (unaligned, tuples only) for sql run as "labels", errors included.
  std::string Psql(const std::string& sql) const {
    const std::string command = "PGPASSWORD=labels-pw psql -q -t -A -h 127.0.0.1 -p " + std::to_string(m_port) +
                                " -U labels labels -c \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

  int Port() const { return m_port; }
  const std::string& Folder() const { return m_folder; }
  const std::string& Error() const { return m_error; }
  // The ODBC connection text of the database, the driver named by its file.
  std::string ConnectionText() const {
    return std::string("Driver=") + kPostgresOdbcDriver + ";Server=127.0.0.1;Port=" + std::to_string(m_port) +
           ";Database=labels;SSLmode=disable";
  }

 private:
  static int Shell(const std::string& command) { return std::system(command.c_str()); }

  // A fresh cluster in the folder. initdb takes seconds and every test runs in a process of its own, so the first
  // test of a build keeps its new cluster, never started, as a template in the build's test folder, and the others
  // copy it: the same files initdb would write.
  bool MakeCluster() {
#ifdef ZENTAGRA_TEST_CACHE_DIR
    const std::string shared = std::string(ZENTAGRA_TEST_CACHE_DIR) + "/postgres-15-cluster";
    if (std::filesystem::exists(shared + "/PG_VERSION"))
      return Shell("cp -a '" + shared + "' " + m_folder + "/data") == 0;
#endif
    std::ofstream(m_folder + "/pw") << "pg-admin-pw\n";
    if (Shell(AsServer() + kPostgresBin + "/initdb -D " + m_folder + "/data -U postgres --pwfile=" + m_folder +
              "/pw --auth-host=scram-sha-256 --auth-local=trust --no-sync -E UTF8 --locale=C.UTF-8 >" + m_folder +
              "/initdb.log 2>&1") != 0)
      return false;
#ifdef ZENTAGRA_TEST_CACHE_DIR
    // Copied aside and renamed into place, so a test beside this one sees all of it or nothing.
    std::error_code ec;
    std::filesystem::create_directories(ZENTAGRA_TEST_CACHE_DIR, ec);
    std::string aside = shared + ".making-XXXXXX";
    if (mkdtemp(aside.data())) {
      if (Shell("cp -a " + m_folder + "/data '" + aside + "/data'") == 0)
        std::filesystem::rename(aside + "/data", shared, ec);
      std::filesystem::remove_all(aside, ec);
    }
#endif
    return true;
  }
  static std::string AsServer() { return getuid() == 0 ? "runuser -u postgres -- " : ""; }
  bool Fail(const std::string& step) {
    m_error = "private PostgreSQL: " + step + " failed (see " + m_folder + ")";
    return false;
  }

  std::string m_folder, m_error;
  int m_port = 0;
  bool m_started = false;
};

}  // namespace zt::testing
