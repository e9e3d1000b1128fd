// Text conversions: integers from text, upper case, the command line.
#include <gtest/gtest.h>

#include <climits>

#include "SysUtils.h"

namespace {

TEST(StrToIntDef, ConvertsTheIntegerFormsAndGivesTheDefaultForAnythingElse) {
  struct Case {
    const char* text;
    int32_t expected;  // -99 is the default
  };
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
  ASSERT_GE(program.size(), 13u);
  EXPECT_EQ(program.substr(program.size() - 13), "vcl_tests.exe");
  EXPECT_EQ(ParamStr(ParamCount() + 1), "");
  EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
