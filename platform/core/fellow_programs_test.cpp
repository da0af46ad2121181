#include "platform/core/fellow_programs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

std::string Fellow(const std::string& self, const std::string& libexecFromBin, size_t size = 4096) {
  std::string path(size, '\0');
  if (!FellowProgramPath(self.c_str(), "fellow", libexecFromBin.c_str(), path.data(), path.size())) return "(too long)";
  return path.c_str();
}

// Where no fellow lies beside the program: the install's folder, however the build names it relative to bin.
TEST(FellowPrograms, AreBesideTheProgramElseInTheInstallsFolder) {
  const testing::TempFolder folder;
  const std::string bin = folder.path() + "/prefix/bin";
  fs::create_directories(bin);
  const std::string self = bin + "/zentagra";
  const struct {
    std::string self, libexecFromBin, expected;
  } cases[] = {
      {self, "../libexec", folder.path() + "/prefix/libexec/fellow"},
      {self, "../lib/zentagra", folder.path() + "/prefix/lib/zentagra/fellow"},
      {self, "../../opt/libexec/", folder.path() + "/opt/libexec/fellow"},
      {self, "./libexec", bin + "/libexec/fellow"},
      {self, "", bin + "/fellow"},
      {"/zentagra", "../libexec", "/libexec/fellow"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fellow(c.self, c.libexecFromBin), c.expected) << c.libexecFromBin;
  // A path that does not fit is none, not a part of one.
  EXPECT_EQ(Fellow(self, "../libexec", folder.path().size() + 20), "(too long)");
  std::ofstream(bin + "/fellow") << "#!/bin/sh\n";
  EXPECT_EQ(Fellow(self, "../libexec"), bin + "/fellow");
  // A folder of that name beside it is not the program.
  fs::remove(bin + "/fellow");
  fs::create_directory(bin + "/fellow");
  EXPECT_EQ(Fellow(self, "../libexec"), folder.path() + "/prefix/libexec/fellow");
}

TEST(FellowPrograms, TheOwnPathIsTheRunningExecutable) {
  char path[4096];
  ASSERT_TRUE(ReadOwnExecutablePath(path, sizeof path));
  EXPECT_EQ(path, fs::read_symlink("/proc/self/exe").string());
  char tooShort[4];
  EXPECT_FALSE(ReadOwnExecutablePath(tooShort, sizeof tooShort));
}

}  // namespace
}  // namespace zt
