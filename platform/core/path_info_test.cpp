/*
 * These tests fix what the path class promises, from splitting text to asking the file system. The
 * splitting, conversion and argument tests work on text alone, while the existence, size and time
 * tests create real files in a temporary folder and compare the answers with values set there.
 * Several tests parse again on one object, because leftovers of an earlier path are a failure of
 * their own. Variables start with values that no correct answer leaves in place, so that a result
 * of 0 shows a real write.
 */
#include "platform/core/path_info.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using zt::testing::TempFolder;

// One input and the answer expected from each getter. The flags relative and full are separate
// because both are false for a bare file name and for a network-style path.
struct Split {
  const char* text;
  const char* folder;
  const char* title;
  const char* extension;
  bool relative;
  bool full;
  std::vector<std::string> parts;
};

TEST(PathInfo, SplitsPathsIntoTheirParts) {
  const Split cases[] = {
      // A bare file name: no folder, not relative, title and extension split at the last dot.
      {"label.lbx", "", "label", "lbx", false, false, {}},
      {"a.b.c", "", "a.b", "c", false, false, {}},
      // Either separator; the folder is kept with "/"; the title keeps its first dot.
      {"/data/labels/my.label.lbx", "/data/labels/", "my.label", "lbx", false, true, {"data", "labels"}},
      {"\\data\\labels\\my.label.lbx", "/data/labels/", "my.label", "lbx", false, true, {"data", "labels"}},
      {"/data\\mixed/x", "/data/mixed/", "x", "", false, true, {"data", "mixed"}},
      // Network-style: two separators, parts begin with the server and the share.
      {"\\\\server\\share\\dir\\f.txt", "//server/share/dir/", "f", "txt", false, false, {"server", "share", "dir"}},
      {"//server/share/f.txt", "//server/share/", "f", "txt", false, false, {"server", "share"}},
      // Relative folders.
      {"sub\\x.txt", "sub/", "x", "txt", true, false, {"sub"}},
      {"../up/x", "../up/", "x", "", true, false, {"..", "up"}},
      // A folder alone, and doubled separators.
      {"/srv/drop/", "/srv/drop/", "", "", false, true, {"srv", "drop"}},
      {"/srv//drop/f", "/srv//drop/", "f", "", false, true, {"srv", "drop"}},
      // POSIX names whose dots are not an extension.
      {"/home/u/.profile", "/home/u/", ".profile", "", false, true, {"home", "u"}},
      {"/home/u/a.b.", "/home/u/", "a.b.", "", false, true, {"home", "u"}},
      {"/home/u/..", "/home/u/", "..", "", false, true, {"home", "u"}},
      // Quotes of a path with blanks go.
      {"\"/opt/my app/run.sh\"", "/opt/my app/", "run", "sh", false, true, {"opt", "my app"}},
      {"", "", "", "", false, false, {}},
  };
  for (const Split& c : cases) {
    CPathInfo info(c.text, false);
    // All rows fail at the same lines below, so the trace adds the input text to tell them apart.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(info.GetDrive(), "");
    EXPECT_EQ(info.GetFolder(), c.folder);
    EXPECT_EQ(info.GetFileTitle(), c.title);
    EXPECT_EQ(info.GetExtension(), c.extension);
    EXPECT_EQ(info.IsRelative(), c.relative);
    EXPECT_EQ(info.IsFullPath(), c.full);
    // The expected answer follows from the title: "/srv/drop/" has an empty one and so no file
    // name.
    EXPECT_EQ(info.HasFileName(), c.title[0] != 0);
    // ASSERT ends the whole test, not just this row, so the part-by-part comparison runs only with
    // matching counts.
    ASSERT_EQ(info.GetFolderCount(), static_cast<int>(c.parts.size()));
    for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(info.GetFolderPart(static_cast<int>(i)), c.parts[i]);
    // One past the last part gives an empty text, not a failure, so callers may probe an index
    // without asking for the count first.
    EXPECT_EQ(info.GetFolderPart(static_cast<int>(c.parts.size())), "");
    EXPECT_EQ(info.GetFolderPart(-1), c.folder);
    // The rebuilt path names the same file, with "/" separators.
    std::string rebuilt = info.GetPath();
    EXPECT_EQ(rebuilt, std::string(c.folder) + info.GetFileName());
    // With the source flag the text comes back as it was given: "\data\labels\my.label.lbx" keeps
    // its backslashes here, while GetPath above gives it with "/".
    EXPECT_EQ(info.GetFullPath(false, true), c.text);
  }
}

TEST(PathInfo, DotExtensionAndFileName) {
  CPathInfo info("/a/report.final.pdf", false);
  EXPECT_EQ(info.GetDotExtension(), ".pdf");
  EXPECT_EQ(info.GetFileName(), "report.final.pdf");
  // Assigning text parses into the same object, so the empty extension below also shows that "pdf"
  // did not stay behind.
  info = "/a/README";
  EXPECT_EQ(info.GetDotExtension(), "");
  EXPECT_EQ(info.GetFileName(), "README");
}

TEST(PathInfo, ParsingAgainLeavesNothingOfTheEarlierPath) {
  // With arguments allowed, the blank after file.txt ends the path, and "/f a" becomes one
  // argument named f with the value a.
  CPathInfo info("/x/y/file.txt /f a", true);
  EXPECT_EQ(info.GetArgumentCount(), 1);
  info.SetPath("", false);
  EXPECT_STREQ(info.GetPath(), "");
  EXPECT_EQ(info.GetFolderCount(), 0);
  // An empty arguments text is rebuilt from the list, so this is empty only if the text and the
  // list were both cleared.
  EXPECT_EQ(info.GetArgument(-1), "");
  // Parsing the object's own path works too.
  info = "/x/y/file.txt";
  // GetPath's pointer is valid only until the next call, and here the parse reads through it while
  // replacing the object's contents. A parse that cleared its members before it had taken the text
  // over could lose its own input.
  info = info.GetPath();
  EXPECT_STREQ(info.GetPath(), "/x/y/file.txt");
}

TEST(PathInfo, AbsoluteAndRelativeForms) {
  EXPECT_EQ(CPathInfo("sub\\x.txt", false).GetAbsolutePath("/base/dir"), "/base/dir/sub/x.txt");
  EXPECT_EQ(CPathInfo("../x.txt", false).GetAbsolutePath("/base/dir/"), "/base/x.txt");
  // The first ".." takes back "a", the second removes "base", and the third finds nothing left and
  // stays at the root, which gives "/x".
  EXPECT_EQ(CPathInfo("./a/../../../x", false).GetAbsolutePath("/base"), "/x");
  EXPECT_EQ(CPathInfo("x.txt", false).GetAbsolutePath("/base"), "/base/x.txt");
  EXPECT_EQ(CPathInfo("sub/x.txt", false).GetAbsolutePath(""), "");
  EXPECT_EQ(CPathInfo("/abs/x.txt", false).GetAbsolutePath("/base"), "");

  // From a folder to a file two levels below it: folder name, separator, file name.
  EXPECT_EQ(CPathInfo("/data/sub/file.txt", false).GetRelativePath("/data"), "sub/file.txt");
  EXPECT_EQ(CPathInfo("\\data\\sub\\file.txt", false).GetRelativePath("\\data\\"), "sub/file.txt");
  // The common folder is "/data". Two steps up leave "deep" and "other", then the way goes down
  // through "sub".
  EXPECT_EQ(CPathInfo("/data/sub/file.txt", false).GetRelativePath("/data/other/deep"), "../../sub/file.txt");
  EXPECT_EQ(CPathInfo("/data/sub/", false).GetRelativePath("/data"), "sub");
  // The folder seen from itself is ".", which keeps it apart from the empty text that stands for
  // no answer.
  EXPECT_EQ(CPathInfo("/data/", false).GetRelativePath("/data"), ".");
  EXPECT_EQ(CPathInfo("sub/file.txt", false).GetRelativePath("/data"), "");
  EXPECT_EQ(CPathInfo("/data/file.txt", false).GetRelativePath("relative"), "");
  EXPECT_EQ(CPathInfo("//srv/share/f", false).GetRelativePath("/data"), "");
}

TEST(PathInfo, ExistenceShortLongFormsAndFileInformation) {
  TempFolder t;
  std::ofstream(t / "five.txt") << "12345";
  CPathInfo file(t / "five.txt", false);
  CPathInfo missing(t / "none.txt", false);
  // The added "/" makes the last name a folder part. Without it that name would be the file title,
  // as in the size check on the bare folder path at the end of this test.
  CPathInfo folder(t.path() + "/", false);

  EXPECT_TRUE(file.FileExists());
  // FolderExists looks at the folder part, so it holds for a path that names a file inside that
  // folder.
  EXPECT_TRUE(file.FolderExists());
  EXPECT_FALSE(missing.FileExists());
  EXPECT_FALSE(folder.FileExists());  // no file title
  EXPECT_TRUE(folder.FolderExists());
  EXPECT_FALSE(CPathInfo(t / "no/such/x", false).FolderExists());

  EXPECT_EQ(file.GetShortPath(), t / "five.txt");
  EXPECT_EQ(file.GetLongPath(), t / "five.txt");
  EXPECT_EQ(missing.GetShortPath(), "");

  uint64_t size = 99;
  EXPECT_TRUE(file.GetFileSize(size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(missing.GetFileSize(size));
  EXPECT_EQ(size, 0u);
  // The failed call above has already left 0 here, so the value is set again to show that the
  // folder case writes 0 too.
  size = 99;
  EXPECT_FALSE(CPathInfo(t.path(), false).GetFileSize(size));  // a folder is no file
  EXPECT_EQ(size, 0u);
}

TEST(PathInfo, FileTimes) {
  TempFolder t;
  std::ofstream(t / "f.txt") << "x";
  // The two times differ, so that an index mixed up between access and write gives a wrong number
  // below.
  const timespec times[2] = {{1000000000, 0}, {1200000000, 0}};  // access, write
  ASSERT_EQ(utimensat(AT_FDCWD, (t / "f.txt").c_str(), times, 0), 0);
  CPathInfo file(t / "f.txt", false);
  time_t value = 0;
  ASSERT_TRUE(file.GetFileTime(value, 2));
  EXPECT_EQ(value, 1200000000);
  ASSERT_TRUE(file.GetFileTime(value, 1));
  EXPECT_EQ(value, 1000000000);
  // Creation time only where the file system records it.
  if (file.GetFileTime(value, 0)) {
    // utimensat has no place for a creation time, so a recorded one is expected to be the moment
    // this test made the file, later than both times set above.
    EXPECT_GT(value, 1200000000);
  }
  EXPECT_FALSE(CPathInfo(t / "none", false).GetFileTime(value, 2));

}

TEST(PathInfo, DateBefore1900GivesTimeZero) {
  // tmpfs holds such dates; small ext4 inodes do not.
  std::error_code ec;
  // The variable must be set before TempFolder is constructed. Objects go in reverse order, so the
  // folder is also gone before the variable is restored.
  zt::testing::ScopedEnv tmp("TMPDIR", std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : nullptr);
  TempFolder t;
  std::ofstream(t / "f.txt") << "x";
  // 1900 begins at -2208988800, so this time lies about 91 million seconds, almost three years,
  // before it. It is also below -2147483648, the least that signed 32-bit seconds can hold.
  const timespec old[2] = {{-2300000000LL, 0}, {-2300000000LL, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (t / "f.txt").c_str(), old, 0), 0);
  struct stat st;
  ASSERT_EQ(stat((t / "f.txt").c_str(), &st), 0);
  // The time is read back with stat first, because a file system may store another value than the
  // one asked for, and the check below would then test the wrong date.
  if (st.st_mtime != -2300000000LL) GTEST_SKIP() << "the file system cannot hold a date before 1900";
  time_t value = 5;
  ASSERT_TRUE(CPathInfo(t / "f.txt", false).GetFileTime(value, 2));
  EXPECT_EQ(value, 0);
  // 1 January 1900 itself is kept.
  const timespec y1900[2] = {{-2208988800LL + 86400, 0}, {-2208988800LL + 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (t / "f.txt").c_str(), y1900, 0), 0);
  ASSERT_TRUE(CPathInfo(t / "f.txt", false).GetFileTime(value, 2));
  // -2208988800 is the start of 1900 in UTC. One day later the date lies in 1900 in every time
  // zone, and the negative time comes back unchanged.
  EXPECT_EQ(value, -2208988800LL + 86400);
}

TEST(PathInfo, VolumeName) {
  // The server name is the first part of the path's own text.
  EXPECT_EQ(CPathInfo("//server/share/dir/f.txt", false).GetVolumeName(true), "server");
  EXPECT_EQ(CPathInfo("\\\\nowhere-host\\share\\f.txt", false).GetVolumeName(), "");
  EXPECT_EQ(CPathInfo("sub/f.txt", false).GetVolumeName(), "");
  // Whatever the machine's labels are, the name is short and asking twice gives the cached answer.
  CPathInfo root("/tmp/x", false);
  std::string name = root.GetVolumeName();
  EXPECT_LE(name.size(), 255u);
  EXPECT_EQ(root.GetVolumeName(), name);
}

TEST(PathInfo, ArgumentsAreSplitIntoSwitchesAndValues) {
  CPathInfo info("\"/opt/my app/run\" /f file.txt -x", true);
  EXPECT_EQ(info.GetFullPath(), "/opt/my app/run");
  EXPECT_EQ(info.GetArgument(-1), "/f file.txt -x");
  ASSERT_EQ(info.GetArgumentCount(), 2);
  EXPECT_EQ(info.GetArgument(0, true), "f");
  // A word after a switch becomes its value, so "/f file.txt" is one argument. "-x" has nothing
  // after it and keeps an empty value.
  EXPECT_EQ(info.GetArgument(0), "file.txt");
  EXPECT_EQ(info.GetArgument(1, true), "x");
  EXPECT_EQ(info.GetArgument(1), "");
  EXPECT_EQ(info.GetArgument(2), "");
  // The search ignores letter case and the switch character: "/F" finds f, and "-X" finds x.
  EXPECT_EQ(info.FindArgument("/F"), 0);
  EXPECT_EQ(info.FindArgument("-X"), 1);
  // This text is switch characters alone, so no name remains to look for.
  EXPECT_EQ(info.FindArgument("--"), -1);
  EXPECT_EQ(info.FindArgument("y"), -1);

  // Changes rebuild the arguments text; a path with blanks is quoted in front of them.
  info.SetArgument("x", "1");
  // The call above found x, gave it a value and left its "-" in place. No argument is named out
  // yet, so this one goes to the end with the switch it was given.
  info.SetArgument("-out", "a b.txt");
  EXPECT_EQ(info.GetArgument(-1), "/f file.txt -x 1 -out \"a b.txt\"");
  EXPECT_EQ(info.GetFullPath(true), "\"/opt/my app/run\" /f file.txt -x 1 -out \"a b.txt\"");
  info.RemoveArgument(0);
  // An index beyond the list is ignored, and the text checked next still holds both remaining
  // arguments.
  info.RemoveArgument(7);
  EXPECT_EQ(info.GetArgument(-1), "-x 1 -out \"a b.txt\"");
  // New text replaces the whole list, so x and out are gone and the count is 1.
  info.SetArguments("-q");
  EXPECT_EQ(info.GetArgumentCount(), 1);
  EXPECT_EQ(info.GetArgument(0, true), "q");
}

TEST(PathInfo, ArgumentEdgeCases) {
  // A value without a switch before it is an argument without a name; a quoted value keeps its blanks.
  CPathInfo info("run.sh value \"two words\" -k", true);
  // "value" follows no switch, so it does not take "two words" as its own value, and each stands
  // as a nameless argument.
  ASSERT_EQ(info.GetArgumentCount(), 3);
  EXPECT_EQ(info.GetArgument(0, true), "");
  EXPECT_EQ(info.GetArgument(0), "value");
  EXPECT_EQ(info.GetArgument(1), "two words");
  EXPECT_EQ(info.GetArgument(2, true), "k");
  // A quote that is never closed ends the parse.
  CPathInfo open("run.sh /a 1 \"never closed", true);
  // "/a 1" was complete before the open quote and stays. The unfinished text after it adds
  // nothing.
  EXPECT_EQ(open.GetArgumentCount(), 1);
  // Without the arguments flag, blanks belong to the path.
  CPathInfo plain("/my files/a b.txt", false);
  EXPECT_EQ(plain.GetFileName(), "a b.txt");
  EXPECT_EQ(plain.GetArgumentCount(), 0);
}

TEST(PathInfo, ArgumentNamesAndTexts) {
  CPathArg arg;
  EXPECT_EQ(arg.m_chSwitch, '/');
  arg.SetName("-my-name");
  EXPECT_EQ(arg.m_strName, "myname");
  EXPECT_EQ(arg.m_chSwitch, '-');
  arg.SetName("/x y");
  EXPECT_EQ(arg.m_strName, "xy");
  EXPECT_EQ(arg.m_chSwitch, '/');
  // The text begins with a blank, so that several arguments can be put one after another behind a
  // path.
  EXPECT_EQ(arg.GetText(), " /xy");
  arg.m_strValue = "v";
  EXPECT_EQ(arg.GetText(), " /xy v");
  arg.m_strValue = "v w";
  EXPECT_EQ(arg.GetText(), " /xy \"v w\"");
  arg.m_strName.clear();
  // Without a name the switch character goes too, and only the blank and the value remain.
  EXPECT_EQ(arg.GetText(), " \"v w\"");
}

TEST(PathInfo, ProcessSources) {
  CPathInfo exe(CPathInfo::ExecutablePath);
  // This ties the test to the name of the test program: renaming the executable breaks both title
  // checks here.
  EXPECT_EQ(exe.GetFileTitle(), "tests_platform");
  EXPECT_TRUE(exe.IsFullPath());
  EXPECT_TRUE(exe.FileExists());
  CPathInfo commandLine(CPathInfo::CommandLine);
  EXPECT_EQ(commandLine.GetFileTitle(), "tests_platform");
  // The constructor takes an int, so a number outside the enumeration compiles and must give an
  // empty path.
  CPathInfo none(7);
  EXPECT_STREQ(none.GetPath(), "");
}

TEST(PathInfo, Separators) {
  EXPECT_EQ(AppendPathSeparator(""), "");
  EXPECT_EQ(AppendPathSeparator("/a"), "/a/");
  EXPECT_EQ(AppendPathSeparator("/a/"), "/a/");
  // A last "\" counts as a separator even when "/" is asked for, so nothing is added.
  EXPECT_EQ(AppendPathSeparator("a\\"), "a\\");
  EXPECT_EQ(AppendPathSeparator("\\temp", true), "\\temp\\");
  EXPECT_EQ(RemovePathSeparator("/a/"), "/a");
  EXPECT_EQ(RemovePathSeparator("a\\"), "a");
  EXPECT_EQ(RemovePathSeparator("a"), "a");
  EXPECT_EQ(RemovePathSeparator("/"), "/");
  EXPECT_EQ(RemovePathSeparator(""), "");
}

}  // namespace
}  // namespace zt
