/*
 * Checks the text functions at two levels: the free function, which works on a value whatever the
 * object kind, and the label object's own method, which takes its settings from the object's
 * fields and applies them to text objects only. Tables of inputs and expected results cover
 * ordinary use, counts out of range and unknown codes. Further tests cover letters of several
 * bytes, the limit on padding and the removal of a trailing dot.
 */
#include "render/variables/text_functions.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "platform/core/text.h"

namespace zt {
namespace {

// One row of the tables. Fields that a function does not use still have to be filled; the pad "x"
// in such rows would show up in the result if it were used by mistake.
struct FunctionCase {
  int32_t code;
  int32_t count;
  int32_t start;
  std::string pad;
  std::string value;
  std::string expected;
};

TEST(TextFunctions, EachFunctionOnItsCases) {
  const std::string fnc1 = "[[FNC1]]";  // the written name, which barcode data reads as FNC1
  // Padding repeats the whole pad text once per missing character, so "ab" for 5 - 2 = 3 places
  // gives "ababab42", longer than the count. Round limits its decimals to 0 to 12 and reads the
  // leading number, so " 2.25kg" becomes "2.2"; the exact half goes to the even digit. Text
  // without a number and unknown codes leave the value unchanged.
  const FunctionCase cases[] = {
      {functionNone, 5, 0, "0", "42", "42"},
      {functionLeftpad, 5, 0, "0", "42", "00042"},
      {functionLeftpad, 5, 0, "x", "42", "xxx42"},
      {functionLeftpad, 5, 0, "ab", "42", "ababab42"},
      {functionLeftpad, 2, 0, "0", "12345", "12345"},
      {functionRightpad, 3, 0, "x", "abcd", "abcd"},
      {functionRightpad, 4, 0, "-", "ab", "ab--"},
      {functionLength, 0, 0, "x", "", "0"},
      {functionLength, 0, 0, "x", "hello", "5"},
      {functionMakeLowerCase, 0, 0, "x", "AbC\u00C9", "abc\u00E9"},
      {functionMakeUpperCase, 0, 0, "x", "ab\u00E9", "AB\u00C9"},
      {functionTrim, 0, 0, "x", " \t ab c \r\n", "ab c"},
      {functionLeft, 3, 0, "x", "ab", "ab"},
      {functionLeft, 3, 0, "x", "abcdef", "abc"},
      {functionLeft, 0, 0, "x", "abc", ""},
      {functionLeft, -2, 0, "x", "abc", ""},
      {functionRight, 2, 0, "x", "abcdef", "ef"},
      {functionRight, 9, 0, "x", "abc", "abc"},
      {functionRight, -1, 0, "x", "abc", ""},
      {functionMid, 2, 1, "x", "abcdef", "bc"},
      {functionMid, 10, 4, "x", "abcdef", "ef"},
      {functionMid, 2, 10, "x", "abcdef", ""},
      {functionPrependFnc1, 0, 0, "x", "01", fnc1 + "01"},
      {functionAppendFnc1, 0, 0, "x", "01", "01" + fnc1},
      {functionRound, 2, 0, "x", "3.14159", "3.14"},
      {functionRound, 20, 0, "x", "3.14159", "3.141590000000"},
      {functionRound, -1, 0, "x", "3.6", "4"},
      {functionRound, 1, 0, "x", "abc", "abc"},
      {functionRound, 1, 0, "x", " 2.25kg", "2.2"},
      {functionFilterMicrE13b, 0, 0, "x", "A12-3#4 $", "123#4 $"},
      {functionFilterMicrE13b, 0, 0, "x", "!@%", "!@"},
      {14, 3, 0, "x", "ab", "ab"},
      {-1, 3, 0, "x", "ab", "ab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyTextFunctionRules(c.value, c.code, c.count, c.start, c.pad), c.expected)
        << "code " << c.code << " count " << c.count << " on '" << c.value << "'";
}

TEST(TextFunctions, ALetterOutsideTheCodePageCountsAsOneAndIsNeverCut) {
  // The word takes seven bytes for its four letters. Padding to 6 must therefore add 6 - 4 = 2
  // characters; counting bytes would add none.
  const std::string lodz = "\u0141\u00F3d\u017A";  // four letters, three of them of two bytes
  const FunctionCase cases[] = {
      {functionLength, 0, 0, "x", lodz, "4"},
      {functionLeft, 1, 0, "x", lodz, ("\u0141")},
      {functionRight, 1, 0, "x", lodz, ("\u017A")},
      {functionMid, 2, 1, "x", lodz, ("\u00F3d")},
      {functionLeftpad, 6, 0, "_", lodz, "__" + lodz},
      {functionMakeUpperCase, 0, 0, "x", lodz, ("\u0141\u00D3D\u0179")},
  };
  for (const auto& c : cases)
    EXPECT_EQ((ApplyTextFunctionRules(c.value, c.code, c.count, c.start, c.pad)), c.expected)
        << "code " << c.code;
}

TEST(TextFunctions, HugePaddingCountIsBounded) {
  // A count from a damaged file must not take the memory of the machine.
  const std::string padded = ApplyTextFunctionRules("1", functionLeftpad, 2000000000, 0, "abc");
  EXPECT_LE(padded.size(), 1u << 20);
  // Padding stops between repetitions, so the last pad text is whole and the value follows it
  // intact. Here 349525 repetitions of 3 bytes plus the value fill the limit exactly.
  EXPECT_EQ(padded.substr(padded.size() - 4), "abc1");
}

TEST(TextFunctions, OnlyTextObjectsApplyTheirOwnFunction) {
  CLabelObject o;
  o.pickOption1 = functionLeftpad, o.pickOption2 = 4, o.pickText1 = "0";
  o.kind = kindText;
  EXPECT_EQ(o.ApplyTextFunction("7"), "0007");
  for (int32_t kind : {kindBarcode, kindImage, kindRectangle}) {
    // Only the kind changes and the pad settings stay in place, so an unchanged "7" shows that the
    // kind alone switches the function off.
    o.kind = kind;
    EXPECT_EQ(o.ApplyTextFunction("7"), "7") << kind;
  }
  o.kind = kindText;
  // For a text object pickOption1 is the function, pickOption2 the count and pickOption3 the
  // zero-based start: two characters from index 1.
  o.pickOption1 = functionMid, o.pickOption2 = 2, o.pickOption3 = 1;
  EXPECT_EQ(o.ApplyTextFunction("abcdef"), "bc");
}

// Removes one dot at most, so "1.." keeps its first; a lone dot becomes empty text.
TEST(TextFunctions, StripTrailingDot) {
  const std::pair<std::string, std::string> cases[] = {{"12.", "12"}, {"12", "12"}, {"", ""}, {".", ""}, {"1..", "1."}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CLabelObject::StripTrailingDot(in), out) << in;
}

}  // namespace
}  // namespace zt
