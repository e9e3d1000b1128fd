// Text conversions: integers from text, upper case, the command line, UTF-8
// and the system's code page to UTF-16.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>

#include "SysUtils.h"

namespace {

// Feeds literals through the text conversions, mostly from tables, and compares the results
// exactly. The tests share no state and can run in any order. Two of them lean on their
// surroundings: ParamStr(0) must end in the test program's name, and the accented code-page cases
// run only where the system's code page is 1252.
TEST(StrToIntDef, ConvertsTheIntegerFormsAndGivesTheDefaultForAnythingElse) {
  struct Case {
    const char* text;
    int32_t expected;  // -99 is the default
  };
  // No row converts to -99, so that result can only be the default. Spaces may come only in front,
  // then one sign, then the $ prefix: -$10 is -16 but $-5 fails. The range is checked with the
  // sign: $80000000 is 2 to the power 31 and too large, while -$80000000 is just INT32_MIN.
  const Case cases[] = {
      {"2", 2},
      {"0", 0},
      {"-5", -5},
      {" -5", -5},
      {"   +17", 17},
      {"007", 7},
      {"$100", 256},
      {"$ff", 255},
      {"-$10", -16},
      {"0x10", 16},
      {"0X1F", 31},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"-$80000000", INT32_MIN},
      {"99999999999999999999", -99},
      {"2147483648", -99},
      {"-2147483649", -99},
      {"$80000000", -99},
      {"$FFFFFFFF", -99},
      {"", -99},
      {" ", -99},
      {"abc", -99},
      {"yes", -99},
      {"12abc", -99},
      {"12 ", -99},
      {"1 2", -99},
      {"- 5", -99},
      {"+-5", -99},
      {"$", -99},
      {"0x", -99},
      {"$-5", -99},
      {"\t5", -99},
      {"１２", -99},  // full-width digits
  };
  for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.text, -99), c.expected) << '"' << c.text << '"';
}

TEST(StrToInt, RaisesAConversionErrorThatNamesTheText) {
  EXPECT_EQ(StrToInt("1234"), 1234);
  EXPECT_EQ(StrToInt("$1234"), 0x1234);
  try {
    StrToInt("12x");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt(""), EConvertError);
  // The platform's exception class, so that the standard display shows it.
  EXPECT_THROW(StrToInt("4294967296"), Exception);
}

TEST(AnsiUpperCase, UpperCasesEveryScriptThatHasCase) {
  EXPECT_EQ(AnsiUpperCase("/c:1234"), "/C:1234");
  EXPECT_EQ(AnsiUpperCase("-s"), "-S");
  EXPECT_EQ(AnsiUpperCase("äöü é"), "ÄÖÜ É");
  EXPECT_EQ(AnsiUpperCase("ａｂ"), "ＡＢ");
  EXPECT_EQ(AnsiUpperCase("設定"), "設定");
  EXPECT_EQ(AnsiUpperCase(""), "");
}

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup) {
  using Args = std::vector<std::string>;
  struct Case {
    const wchar_t* line;
    Args expected;
  };
  // Quotes group text without ending an argument, so "b c"d is the one argument b cd. An unclosed
  // quote runs to the end of the line, and a pair with nothing between gives an empty argument
  // that still counts.
  const Case cases[] = {
      {L"tolp.scr", {"tolp.scr"}},
      {L"tolp.scr /s", {"tolp.scr", "/s"}},
      {L"  tolp.scr\t /p   1234  ", {"tolp.scr", "/p", "1234"}},
      {L"\"C:\\Program Files\\tolp.scr\" /c:1234", {"C:\\Program Files\\tolp.scr", "/c:1234"}},
      {L"a \"b c\"d e", {"a", "b cd", "e"}},
      {L"a \"unclosed quote", {"a", "unclosed quote"}},
      {L"a \"\" b", {"a", "", "b"}},
      {L"x 設定 /S", {"x", "設定", "/S"}},
      {L"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected);
}

TEST(ParamStr, ZeroIsTheProgramAndArgumentsBeyondTheCountAreEmpty) {
  std::string program = ParamStr(0);
  // Guards the subtraction: size() is unsigned, so a name shorter than the 13 characters of
  // vcl_tests.exe would wrap to a huge offset and make substr throw.
  ASSERT_GE(program.size(), 13u);
  EXPECT_EQ(program.substr(program.size() - 13), "vcl_tests.exe");
  EXPECT_EQ(ParamStr(ParamCount() + 1), "");
  EXPECT_EQ(ParamStr(-1), "");
}

TEST(TextConversions, Utf8AndUtf16BothWays) {
  // The last row's U+1F3D6 takes four bytes in UTF-8 and the two units D83C DFD6 in UTF-16.
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"grains", L"grains"},
      {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
      {"\xE7\xA0\x82\xE6\x99\x82\xE8\xA8\x88", L"\u7802\u6642\u8A08"},
      {"\xF0\x9F\x8F\x96", L"\U0001F3D6"},  // beyond 16 bits: a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.utf8;
  }
}

// A scene file's texts are bytes of the system's code page.
TEST(TextConversions, TheSystemsCodePageAndUtf16BothWays) {
  EXPECT_EQ(AnsiToWide(""), L"");
  EXPECT_EQ(WideToAnsi(L""), "");
  EXPECT_EQ(AnsiToWide("Hourglass 2"), L"Hourglass 2");
  EXPECT_EQ(WideToAnsi(L"Hourglass 2"), "Hourglass 2");
  if (GetACP() != 1252) GTEST_SKIP() << "the bytes below are of code page 1252";
  // Byte 80 is the euro sign, U+20AC, in code page 1252, so widening each byte unchanged would
  // fail here.
  EXPECT_EQ(AnsiToWide("caf\xE9 \x80"), L"caf\u00E9 \u20AC");
  EXPECT_EQ(WideToAnsi(L"caf\u00E9 \u20AC"), "caf\xE9 \x80");
}

}  // namespace
