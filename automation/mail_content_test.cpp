// Mails as today's mail programs send them: what subject the filter sees and what drop file is saved.
#include "automation/mail_content.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

// One mail and what ReadMailContent must make of it. In a mail that is refused, body is "" and
// error is set; in one that is saved it is the other way round. The subject is compared in both,
// since it is read before the body is judged.
struct MailCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // Held as raw bytes, so that a case can hold text in other charsets: "\xe1\xe2\xe3" under
  // iso-8859-7 must come out as "αβγ" in UTF-8.
  std::string mail;
  // body is compared byte for byte. The attached file in UTF-16 contains zero bytes, so its
  // expected text is given with its length of 10: 2 bytes of byte order mark and 4 letters of 2
  // bytes. Without the length the string would end at the first zero byte, after 3 bytes.
  std::string subject, body, error;  // error: a part of the reason, or "" when the mail is saved
};

// Ends its line, so the next header field can follow at once. The cases with a Content-Type or
// Content-Transfer-Encoding field put it before them. As a std::string it also lets the literals
// around it be joined with "+", which two literals alone cannot.
const std::string kMime = "MIME-Version: 1.0\r\n";

// Holds no state; it only ties the test body to MailCase, and each case runs as a test of its own.
class MailContentTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailContentTest, SubjectAndDropFile) {
  const MailCase& c = GetParam();
  const MailContent content = ReadMailContent(c.mail, ".dft");
  EXPECT_EQ(content.subject, c.subject);
  // In the unknown charset "Item,7" must be kept, as plain ASCII is let through, while a byte such
  // as "\xe9" or an ESC must leave body empty.
  EXPECT_EQ(content.body, c.body);
  // The empty reason needs its own branch: find("") gives 0 in any string, so the search below
  // would pass even for a mail refused unexpectedly. A given reason is matched in part, as "byte
  // 3" for "ab\xff", where the bad byte is at offset 2 and counted from 1.
  if (c.error.empty())
    EXPECT_EQ(content.error, "");
  else
    EXPECT_NE(content.error.find(c.error), std::string::npos) << content.error;
}

// In a multipart mail the line break before a boundary belongs to the boundary, so "Item,7" is
// expected without one. In the flowed quotes "> a " and "> b " join to "> a b "; ">> c" is deeper,
// so the soft line gets its own line end back. The blank line after "*PRINTLABEL " is used up as
// the continuation of a soft line. The Korean literal is split after "\x0e" because the hex escape
// would take the "C" that follows as another digit.
INSTANTIATE_TEST_SUITE_P(
    Mails, MailContentTest,
    ::testing::Values(
        MailCase{"PlainAsReceived", "Subject: PrintLabel 1\r\n\r\n*FORMAT,a.lbx\r\n..x=41\r\n", "PrintLabel 1",
                 "*FORMAT,a.lbx\r\n..x=41\r\n", ""},
        MailCase{"QuotedPrintableWindows1256",
                 "Subject: PrintLabel 2\r\n" + kMime +
                     "Content-Type: text/plain; charset=windows-1256\r\n"
                     "Content-Transfer-Encoding: quoted-printable\r\n\r\nItem,=D3=E1=C7=E3 and a soft=\r\n break\r\n",
                 "PrintLabel 2", "Item,سلام and a soft break\r\n", ""},
        MailCase{"Base64Utf8",
                 "Subject: PrintLabel 3\r\n" + kMime +
                     "Content-Type: text/plain; charset=\"UTF-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                     "SXRlbSzDqcOfxZE=\r\n",
                 "PrintLabel 3", "Item,éßő", ""},
        MailCase{"EncodedSubjectsOfBothKinds",
                 "Subject: =?UTF-8?B?UHJpbnRMYWJlbCDYs9mE2KfZhQ==?= =?ISO-8859-2?Q?=B3=F3d=BC?=\r\n\r\nx\r\n",
                 "PrintLabel سلامłódź", "x\r\n", ""},
        // A fold is one space however it was written (a tab, blanks on both sides of the line break); a tab
        // typed in the subject is a space as well.
        MailCase{"SubjectFoldedWithATab", "Subject: PrintLabel\r\n\torder 5\r\n\r\nx\r\n", "PrintLabel order 5",
                 "x\r\n", ""},
        MailCase{"SubjectFoldedWithBlanksAround", "Subject: PrintLabel \r\n \t order\tof 6\r\n\r\nx\r\n",
                 "PrintLabel order of 6", "x\r\n", ""},
        MailCase{"EncodedSubjectFolded",
                 "Subject: =?UTF-8?B?UHJpbnRMYWJlbA==?=\r\n\t=?UTF-8?Q?_=C5=82=C3=B3d=C5=BA?=\r\n\r\nx\r\n",
                 "PrintLabel łódź", "x\r\n", ""},
        MailCase{"AlternativeTakesThePlainText",
                 "Subject: PrintLabel 5\r\n" + kMime +
                     "Content-Type: multipart/alternative; boundary=\"b\"\r\n\r\n--b\r\n"
                     "Content-Type: text/plain; charset=iso-8859-7\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                     "Item,\xe1\xe2\xe3\r\n--b\r\nContent-Type: text/html\r\n\r\n<p>Item</p>\r\n--b--\r\n",
                 "PrintLabel 5", "Item,αβγ", ""},
        MailCase{"AttachedDropFileWinsOverTheText",
                 "Subject: PrintLabel 6\r\n" + kMime +
                     "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n--m\r\nContent-Type: text/plain\r\n\r\n"
                     "See the order.\r\n--m\r\nContent-Type: application/octet-stream\r\n"
                     "Content-Disposition: attachment; filename=\"order.DFT\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n\r\n//5JAHQAZQBtAA==\r\n--m--\r\n",
                 "PrintLabel 6", std::string("\xff\xfeI\0t\0e\0m\0", 10), ""},
        MailCase{"OtherAttachmentsAreNotTheDropFile",
                 "Subject: PrintLabel 7\r\n" + kMime +
                     "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n--m\r\nContent-Type: text/plain\r\n\r\n"
                     "Item,7\r\n--m\r\nContent-Type: text/plain\r\n"
                     "Content-Disposition: attachment; filename=\"notes.txt\"\r\n\r\nno\r\n--m--\r\n",
                 "PrintLabel 7", "Item,7", ""},
        MailCase{"HtmlOnlyIsNamed",
                 "Subject: PrintLabel 8\r\n" + kMime + "Content-Type: text/html\r\n\r\n<p>x</p>\r\n",
                 "PrintLabel 8", "", "no plain text"},
        MailCase{"UnknownCharsetIsNamed",
                 "Subject: PrintLabel 9\r\n" + kMime + "Content-Type: text/plain; charset=x-unheard-of\r\n\r\n\xe9\r\n",
                 "PrintLabel 9", "", "x-unheard-of"},
        MailCase{"BytesNotInTheCharsetAreNamed",
                 "Subject: PrintLabel 10\r\n" + kMime + "Content-Type: text/plain; charset=utf-8\r\n\r\nab\xff\r\n",
                 "PrintLabel 10", "", "byte 3"},
        MailCase{"EmptyBase64BodyIsNamed",
                 "Subject: PrintLabel 11\r\n" + kMime + "Content-Transfer-Encoding: base64\r\n\r\n====\r\n",
                 "PrintLabel 11", "", "empty"},
        // Thunderbird: format=flowed breaks a line over 72 characters after a space; the space stays (DelSp=no)
        // or goes (DelSp=yes). Lines it began with a space, "From " or ">" carry one more space in front.
        MailCase{"FlowedLinesAreJoined",
                 "Subject: PrintLabel 12\r\n" + kMime +
                     "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                     "Content-Transfer-Encoding: 8bit\r\n\r\n"
                     "*FORMAT,a.lbx\r\nItem,Pallet 17 of 40 for the Northern Distribution Centre, bay 4 door \r\n"
                     "12, route 9, Grüße \r\nan Jörg\r\n From here\r\n >quoted\r\n*PRINTLABEL \r\n\r\n"
                     "-- \r\nAnna\r\n",
                 "PrintLabel 12",
                 "*FORMAT,a.lbx\r\nItem,Pallet 17 of 40 for the Northern Distribution Centre, bay 4 door 12, route 9, "
                 "Grüße an Jörg\r\nFrom here\r\n>quoted\r\n*PRINTLABEL \r\n-- \r\nAnna\r\n",
                 ""},
        MailCase{"FlowedDelSpTakesTheBreakingSpace",
                 "Subject: PrintLabel 13\r\n" + kMime +
                     "Content-Type: text/plain; charset=utf-8; format=Flowed; DelSp=Yes\r\n\r\n"
                     "Item,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz0123 \r\n"
                     "456789\r\n*PRINTLABEL\r\n",
                 "PrintLabel 13",
                 "Item,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz0123456789\r\n*PRINTLABEL\r\n",
                 ""},
        MailCase{"FlowedQuotesJoinOnlyTheirOwnDepth",
                 "Subject: PrintLabel 14\r\n" + kMime + "Content-Type: text/plain; format=flowed\r\n\r\n"
                 "> a \r\n> b \r\n>> c\r\nd\n",
                 "PrintLabel 14", "> a b \r\n>> c\r\nd\n", ""},
        MailCase{"NotFlowedKeepsItsSpaces",
                 "Subject: PrintLabel 15\r\n" + kMime + "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                 "Item,a \r\nb\r\n",
                 "PrintLabel 15", "Item,a \r\nb\r\n", ""},
        // 7-bit stateful charsets: only ASCII bytes, letters behind their shifts.
        MailCase{"Iso2022JpIsDecoded",
                 "Subject: =?ISO-2022-JP?B?GyRCQVI4SxsoQg==?=\r\n" + kMime +
                     "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
                     "Item,\x1b$B$3$s$K$A$O\x1b(B\r\n",
                 "倉庫", "Item,こんにちは\r\n", ""},
        MailCase{"Iso2022JpFlowedDelSp",
                 "Subject: PrintLabel 17\r\n" + kMime +
                     "Content-Type: text/plain; charset=ISO-2022-JP; format=flowed; delsp=yes\r\n\r\n"
                     "Item,\x1b$BEl5~ET9A6h\x1b(B \r\n\x1b$B<G8x1`\x1b(B\r\n",
                 "PrintLabel 17", "Item,東京都港区芝公園\r\n", ""},
        MailCase{"Iso2022KrIsDecoded",
                 "Subject: PrintLabel 18\r\n" + kMime + "Content-Type: text/plain; charset=iso-2022-kr\r\n\r\n"
                 "\x1b$)C\r\nItem,\x0e" "C\"0m\x0f\r\n",
                 "PrintLabel 18", "\r\nItem,창고\r\n", ""},
        MailCase{"AsciiInAnUnknownCharsetStays",
                 "Subject: PrintLabel 19\r\n" + kMime + "Content-Type: text/plain; charset=x-unheard-of\r\n\r\n"
                 "Item,7\r\n",
                 "PrintLabel 19", "Item,7\r\n", ""},
        MailCase{"ShiftsInAnUnknownCharsetAreNamed",
                 "Subject: PrintLabel 20\r\n" + kMime + "Content-Type: text/plain; charset=x-unheard-of\r\n\r\n"
                 "Item,\x1b$B$3\x1b(B\r\n",
                 "PrintLabel 20", "", "x-unheard-of"},
        MailCase{"DotlessIBeforeTheSubject",
                 "From: =?UTF-8?Q?K=C4=B1r=C4=B1kkale?= <k@example.org>\r\nX-Note: \xc4\xb1\xc4\xb1\xc4\xb1\r\n"
                 "Subject: ORDER-42\r\n\r\nx\r\n",
                 "ORDER-42", "x\r\n", ""}),
    [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.name); });

// The mail ends at its blank line and so gives an error, yet it can still be named: subject and id
// are taken before the body is looked at.
TEST(MailNameTest, NamedBySubjectAndId) {
  const MailContent content = ReadMailContent("Message-ID: <42@shop.example>\r\nSubject: Ωrder\r\n\r\n", ".dft");
  // The id comes without its angle brackets and MailName puts them back; a mail without an id
  // would be named by its subject alone. The raw UTF-8 of "Ωrder" in the header, not an encoded
  // word, must come through unchanged.
  EXPECT_EQ(MailName(content), "mail \"Ωrder\" <42@shop.example>");
}

}  // namespace
}  // namespace zt
