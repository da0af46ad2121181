#include "automation/mail_claim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <filesystem>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// A time after the file's last write, as the sweep's listing takes it (the coarse clock of file times).
struct timespec AfterWriteOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  struct timespec now {};
  // The coarse clock moves on at the next tick.
  do clock_gettime(CLOCK_REALTIME_COARSE, &now);
  while (now.tv_sec == st.st_mtim.tv_sec ? now.tv_nsec <= st.st_mtim.tv_nsec : now.tv_sec < st.st_mtim.tv_sec);
  return now;
}

// One server at a time holds a mail's claim; let go, it is the next one's, and it keeps its record.
TEST(MailClaimTest, OneHolderAtATimeAndTheRecordStays) {
  testing::TempFolder temp;
  const std::string prefix = temp.path() + "/";
  MailClaim first, second;
  ASSERT_EQ(first.TakeClaim(prefix, "0123456789abcdef", "00000001a/b"), MailClaim::Take::taken);
  EXPECT_TRUE(first.Fresh());
  EXPECT_EQ(second.TakeClaim(prefix, "0123456789abcdef", "00000001a/b"), MailClaim::Take::another);
  MailClaimRecord left;
  left.state = MailClaimRecord::State::left;
  left.size = 31457280;
  left.why = kMailTooLarge;
  left.subject = "PrintLabel \u00e9t\u00e9\tphoto";
  ASSERT_TRUE(first.Write(left));
  first.Release();
  ASSERT_EQ(second.TakeClaim(prefix, "0123456789abcdef", "00000001a/b"), MailClaim::Take::taken);
  EXPECT_FALSE(second.Fresh());
  const MailClaimRecord read = second.Read();
  EXPECT_EQ(read.state, MailClaimRecord::State::left);
  EXPECT_EQ(read.size, 31457280u);
  EXPECT_EQ(read.why, kMailTooLarge);
  EXPECT_EQ(read.subject, "PrintLabel \u00e9t\u00e9 photo");
  // A uid POP3 never gives is no claim.
  EXPECT_EQ(first.TakeClaim(prefix, "0123456789abcdef", "with space"), MailClaim::Take::failed);
}

// Claims of mails the server no longer has go, unless a server holds one or wrote it after the listing.
TEST(MailClaimTest, TheSweepTakesOnlyClaimsOfMailsGoneBeforeTheListing) {
  testing::TempFolder temp;
  const std::string prefix = temp.path() + "/";
  const std::string digest = "0123456789abcdef", other = "fedcba9876543210";
  for (const char* uid : {"gone", "kept", "held"}) {
    MailClaim claim;
    ASSERT_EQ(claim.TakeClaim(prefix, digest, uid), MailClaim::Take::taken);
  }
  MailClaim otherMailbox;
  ASSERT_EQ(otherMailbox.TakeClaim(prefix, other, "gone"), MailClaim::Take::taken);
  otherMailbox.Release();
  MailClaim held;
  ASSERT_EQ(held.TakeClaim(prefix, digest, "held"), MailClaim::Take::taken);
  const struct timespec listedAt = AfterWriteOf(held.Path());
  MailClaim late;
  // Claimed after the listing: a mail that came since.
  ASSERT_EQ(late.TakeClaim(prefix, digest, "late"), MailClaim::Take::taken);
  ASSERT_TRUE(late.Write(MailClaimRecord::Saved()));
  late.Release();
  SweepMailClaims(prefix, digest, {"kept"}, listedAt);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(MailClaimFolder(prefix))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{digest + ".68656c64", digest + ".6b657074", digest + ".6c617465",
                                             other + ".676f6e65"}));
}

TEST(MailClaimTest, RecordsCutShortOrUnknownReadAsWorking) {
  for (const char* text : {"", "saved", "left\t12\tfilter\tInvoi", "left\tx\tfilter\ta\n", "left\t1\tother\ta\n",
                           "done\n"})
    EXPECT_EQ(ParseMailClaimRecord(text).state, MailClaimRecord::State::working) << text;
  EXPECT_EQ(ParseMailClaimRecord("saved\n").state, MailClaimRecord::State::saved);
  EXPECT_EQ(ParseMailClaimRecord("left\t5\tnothing\tA note\n").subject, "A note");
}

}  // namespace
}  // namespace zt
