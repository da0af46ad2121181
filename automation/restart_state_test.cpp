// The state that the daily restart hands to the new program: written privately, read back whole and removed;
// files that are not the program's own private state are refused and left alone.
#include "automation/restart_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The switches default to 0, so the 1s prove that they travelled. Both entries get the same fields
// whatever their kind; the folder entry is index 0 and the mailbox entry index 1.
RestartState SampleState() {
  RestartState state;
  state.autoRestart = 1;
  state.emailScanning = 1;
  state.configuration.newExtension = ".done";
  state.configuration.lockoutSeconds = 3;
  state.configuration.restartHour = 23;
  state.configuration.restartMinute = 59;
  state.configuration.printerNames = {"raw9100"};
  state.configuration.printerNumbers = {7};
  for (int32_t kind : {ScanWatchedFolder, ScanMailbox}) {
    auto entry = std::make_unique<CScanEntry>();
    entry->m_nKind = kind;
    entry->m_strFolder = "/srv/drop";
    entry->m_strFileMask = "*.job";
    entry->m_strMailServer = "pop3s://mail.example.org";
    entry->m_strUser = "bob";
    entry->m_strSubjectFilter = "Label*";
    state.configuration.entries.push_back(std::move(entry));
  }
  return state;
}

TEST(RestartStateTest, APrivateFileCarriesTheStateAndGoesWhenTaken) {
  TempFolder temp;
  std::string why;
  const std::string path = SaveRestartStateFile(SampleState(), temp.path(), &why);
  ASSERT_FALSE(path.empty()) << why;
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(temp.path()));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  RestartState read;
  ASSERT_TRUE(TakeRestartStateFile(path, &read, &why)) << why;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(read.autoRestart, 1);
  EXPECT_EQ(read.emailScanning, 1);
  EXPECT_EQ(read.configuration.newExtension, ".done");
  EXPECT_EQ(read.configuration.lockoutSeconds, 3);
  EXPECT_EQ(read.configuration.restartHour, 23);
  EXPECT_EQ(read.configuration.restartMinute, 59);
  EXPECT_EQ(read.configuration.printerNumbers, std::vector<int>{7});
  ASSERT_EQ(read.configuration.entries.size(), 2u);
  EXPECT_EQ(read.configuration.entries[1]->m_nKind, ScanMailbox);
  EXPECT_EQ(read.configuration.entries[1]->m_strMailServer, "pop3s://mail.example.org");
  EXPECT_EQ(read.configuration.entries[0]->m_strFileMask, "*.job");

  // Switches off come back off.
  RestartState off = SampleState();
  off.autoRestart = 0;
  off.emailScanning = 0;
  // This goes through the bytes alone, without a file. read still holds the 1s of the first round,
  // so the 0s must come from the new bytes.
  ASSERT_TRUE(ReadRestartState(WriteRestartState(off), &read, &why)) << why;
  EXPECT_EQ(read.autoRestart, 0);
  EXPECT_EQ(read.emailScanning, 0);
}

// Refusals fall into two groups. A file that fails the checks before reading stays where it is,
// while a private file with bad contents has been read by then and is gone.
TEST(RestartStateTest, FilesThatAreNotAPrivateStateAreRefused) {
  TempFolder temp;
  std::string why;
  const std::vector<uint8_t> good = WriteRestartState(SampleState());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    unsigned mode;
    bool link;
    bool removed;  // refused after reading: damaged contents of a private file
  };
  // Cutting the last three bytes leaves the first two lines whole, so the fault has to be found in
  // the configuration.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<uint8_t> badSwitch = good;
  // The first line takes bytes 0 to 24, its line end included, so byte 25 is the auto-restart
  // switch.
  badSwitch[25] = '7';
  const std::string other = "not a state\n";
  const Case cases[] = {
      {"readable by the group", good, 0640, false, false},
      {"a link to a state", good, 0600, true, false},
      {"truncated", truncated, 0600, false, true},
      {"a damaged switch", badSwitch, 0600, false, true},
      {"another file", {other.begin(), other.end()}, 0600, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = temp / (std::string(c.name) + ".target");
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before it is taken.
    std::ofstream(target, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    // Sets the exact mode, since the one the stream creates the file with depends on the umask.
    chmod(target.c_str(), c.mode);
    std::string path = target;
    // The target is a good state with mode 0600, so the link is the only reason to refuse it.
    if (c.link) {
      path = temp / (std::string(c.name) + ".link");
      fs::create_symlink(target, path);
    }
    RestartState read;
    // A state file can only give 0 or 1, so a 5 that is still there shows that the refusal left
    // the caller's state alone.
    read.autoRestart = 5;
    EXPECT_FALSE(TakeRestartStateFile(path, &read, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(read.autoRestart, 5);
    // symlink_status looks at the link itself and not at its target, so the check notices if the
    // link was removed.
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.removed);
  }
  RestartState read;
  // With no file at all, the open fails and the call returns false.
  EXPECT_FALSE(TakeRestartStateFile(temp / "missing", &read, &why));
}

}  // namespace
}  // namespace zt
