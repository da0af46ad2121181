/*
 * Compares the locale reading with the system's date command for an American and a German locale.
 * Suite setup places compiled locales in a private folder and points LOCPATH there, so that this
 * process and the command read the same data; teardown undoes both. A separate test asks for a
 * locale that does not exist and expects the defaults.
 */
#include "platform/controls/date_time_locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/controls/date_behavior.h"
#include "platform/controls/time_behavior.h"
#include "testsupport/private_locales.h"

namespace zt {
namespace {

// Returns the command's standard output without trailing newlines and spaces, or an empty string
// when it cannot be started.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Builds the locales from the system's sources into a private folder, so the test needs no installed locale.
class DateTimeLocaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("zt-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8"})
      testing::PrivateLocales::CopyCompiled(name, (folder / name).string());
    setenv("LOCPATH", folder.c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
  }
  static std::string DateShows(const std::string& locale, const char* format) {
    // LC_ALL overrides the other locale variables for this one command. The fixed moment is the
    // one the test gives to the two edits.
    return RunCommand("LOCPATH=" + folder.string() + " LC_ALL=" + locale + " date -d '2011-12-31 21:05:30' +" + format);
  }
  static inline std::filesystem::path folder;
};

TEST_F(DateTimeLocaleTest, AgreesWithTheSystemsDateAndTime) {
  for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8"}) {
    ASSERT_TRUE(std::filesystem::exists(folder / name)) << "localedef could not build " << name;
    DateTimeLocale locale = ReadDateTimeLocale(name);
    CFormatEdit dateEdit;
    CDateBehavior date(&dateEdit, locale);
    date.SetDate(2011, 12, 31);
    EXPECT_EQ(dateEdit.GetText(), DateShows(name, "%x")) << name;
    CFormatEdit timeEdit;
    CTimeBehavior time(&timeEdit, locale);
    // The system's %X includes seconds, so the edit has to show them too.
    time.ShowSeconds(true);
    time.SetTime(21, 5, 30);
    EXPECT_EQ(timeEdit.GetText(), DateShows(name, "%X")) << name;
  }
  DateTimeLocale us = ReadDateTimeLocale("en_US.UTF-8");
  EXPECT_FALSE(us.dayBeforeMonth);
  EXPECT_FALSE(us.twentyFourHour);
  DateTimeLocale de = ReadDateTimeLocale("de_DE.UTF-8");
  EXPECT_TRUE(de.dayBeforeMonth);
  EXPECT_EQ(de.dateSeparator, '.');
  EXPECT_TRUE(de.twentyFourHour);
  // The symbols are filled in even though a 24-hour clock does not show them.
  EXPECT_EQ(de.am, "AM");
}

TEST(DateTimeLocale, UnknownLocaleKeepsTheDefaults) {
  DateTimeLocale locale = ReadDateTimeLocale("xx_NOWHERE.UTF-8");
  EXPECT_FALSE(locale.dayBeforeMonth);
  EXPECT_EQ(locale.dateSeparator, '/');
  EXPECT_EQ(locale.timeSeparator, ':');
  EXPECT_EQ(locale.am, "AM");
  EXPECT_EQ(locale.pm, "PM");
}

}  // namespace
}  // namespace zt
