// The registry as an ini file: sections as subkeys, values as text.
#include <gtest/gtest.h>

#include "Controls.h"
#include "Registry.h"
#include "RegistryTestSupport.h"
#include "WinTestSupport.h"

namespace {

// The raw checks use these wide paths, while the wrapper is opened with the same path in narrow
// text. The two spellings must stay equal, and kSection must stay kKey plus the section name that
// the tests pass.
const wchar_t kKey[] = L"Software\\TolpTests\\RegIniFile";
const wchar_t kSection[] = L"Software\\TolpTests\\RegIniFile\\Section";

// Clears the parent key before and after a test. The removal before it matters when an earlier run
// ended without reaching its destructor.
class RegIniFileTest : public ::testing::Test {
protected:
  RegIniFileTest() { removeRegistryKey(L"Software\\TolpTests"); }
  ~RegIniFileTest() override { removeRegistryKey(L"Software\\TolpTests"); }
};

TEST_F(RegIniFileTest, OpeningMakesTheKeyAndMissingEntriesReadAsTheDefaults) {
  {
    // The inner block destroys the wrapper before the registry is inspected, so the checks see the
    // state after it has gone.
    TRegIniFile ini("Software\\TolpTests\\RegIniFile");
    EXPECT_EQ(ini.ReadString("Section", "Name", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadInteger("Section", "Number", 42), 42);
    EXPECT_TRUE(ini.ReadBool("Section", "Flag", true));
    EXPECT_FALSE(ini.ReadBool("Section", "Flag", false));
  }
  EXPECT_TRUE(registryKeyExists(kKey));
  EXPECT_FALSE(registryKeyExists(kSection)) << "reading makes no section";
  // Storing an unrelated value creates the section. The read below then meets a section that is
  // present but lacks the value, a different case from the reads above, where the section itself
  // was missing.
  storeRegistryText(kSection, L"Other", L"1");
  TRegIniFile ini("Software\\TolpTests\\RegIniFile");
  EXPECT_EQ(ini.ReadString("Section", "Name", "fallback"), "fallback") << "section there, value missing";
}

TEST_F(RegIniFileTest, ReadStringTakesTextUpToItsFirstZero) {
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
    const char* expected;
  };
  // The bytes are UTF-16 with the low byte first, so these four bytes are the two characters "ab".
  // OddLength adds a fifth byte, half a character, which the read must drop.
  const std::vector<BYTE> ab{'a', 0, 'b', 0};  // no terminating zero
  const Case cases[] = {
      {L"Plain", REG_SZ, textBytes(L"C:\\scenes\\a.tolp;b.tolp"), "C:\\scenes\\a.tolp;b.tolp"},
      {L"Japanese", REG_SZ, textBytes(L"設定.tolp"), "設定.tolp"},
      {L"Expandable", REG_EXPAND_SZ, textBytes(L"%TEMP%\\x"), "%TEMP%\\x"},
      {L"Unterminated", REG_SZ, ab, "ab"},
      {L"OddLength", REG_SZ, {'a', 0, 'b', 0, 'c'}, "ab"},
      {L"InnerZero", REG_SZ, textBytes(std::wstring(L"ab\0cd", 5)), "ab"},
      {L"EmptyText", REG_SZ, textBytes(L""), ""},
      {L"SizeZero", REG_SZ, {}, ""},
      {L"SizeZeroNumber", REG_DWORD, {}, ""},  // no data, so no type to refuse
  };
  for (const Case& c : cases) storeRegistryValue(kSection, c.name, c.type, c.data);
  TRegIniFile ini("Software\\TolpTests\\RegIniFile");
  for (const Case& c : cases) {
    // Copying character by character narrows the name correctly because the case names are plain
    // ASCII.
    std::string name(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(ini.ReadString("Section", name, "default"), c.expected) << name;
  }
}

// ReadBool follows the integer conversion: a nonzero number is true and zero is false. Text that
// does not convert gives the caller's default, which is why "yes" is false with one default and
// true with the other. "$100" and "0x10" are hexadecimal, 256 and 16. "2147483648" is one above
// the largest int32_t and counts as not convertible, while "-2147483648" still fits.
TEST_F(RegIniFileTest, ReadIntegerAndReadBoolConvertTheStoredText) {
  struct Case {
    const wchar_t* text;
    int32_t integer;  // default -1
    bool flagWithDefaultFalse;
    bool flagWithDefaultTrue;
  };
  const Case cases[] = {
      {L"2", 2, true, true},
      {L"0", 0, false, false},
      {L"1", 1, true, true},
      {L" -5", -5, true, true},
      {L"$100", 256, true, true},
      {L"0x10", 16, true, true},
      {L"abc", -1, false, true},
      {L"yes", -1, false, true},
      {L"", -1, false, true},
      {L"2147483648", -1, false, true},
      {L"-2147483648", INT32_MIN, true, true},
  };
  for (const Case& c : cases) {
    storeRegistryText(kSection, L"Value", c.text);
    TRegIniFile ini("Software\\TolpTests\\RegIniFile");
    std::wstring text = c.text;
    // No case stores -1, so a result of -1 can come just from the default.
    EXPECT_EQ(ini.ReadInteger("Section", "Value", -1), c.integer)
        << "text \"" << std::string(text.begin(), text.end()) << '"';
    EXPECT_EQ(ini.ReadBool("Section", "Value", false), c.flagWithDefaultFalse);
    EXPECT_EQ(ini.ReadBool("Section", "Value", true), c.flagWithDefaultTrue);
  }
}

// A present value of the wrong type must raise, not fall back to the default as a missing value
// does. The integer and bool reads must raise in the same way as the string read.
TEST_F(RegIniFileTest, AValueThatIsNoTextRaisesTheWrappersError) {
  DWORD number = 7;
  storeRegistryValue(
      kSection, L"Number", REG_DWORD,
      std::vector<BYTE>(reinterpret_cast<BYTE*>(&number), reinterpret_cast<BYTE*>(&number + 1)));
  storeRegistryValue(kSection, L"Binary", REG_BINARY, {1, 2, 3});
  storeRegistryValue(kSection, L"List", REG_MULTI_SZ, textBytes(L"a"));
  TRegIniFile ini("Software\\TolpTests\\RegIniFile");
  for (const char* name : {"Number", "Binary", "List"}) {
    try {
      ini.ReadString("Section", name, "");
      // Reached when ReadString returns normally. Without it a missing exception would pass
      // unnoticed, since the message check sits in the handler.
      ADD_FAILURE() << name << " read without error";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), std::string("Invalid data type for '") + name + "'");
    }
    EXPECT_THROW(ini.ReadInteger("Section", name, 0), ERegistryException) << name;
    EXPECT_THROW(ini.ReadBool("Section", name, false), ERegistryException) << name;
  }
}

// The exception starts inside a mouse handler, and the window code has to catch it and show it.
// The expected box text has a final full stop that the exception's own message lacks.
TEST_F(RegIniFileTest, TheErrorReachesTheApplicationsDisplayFromAHandler) {
  DWORD number = 7;
  storeRegistryValue(
      kSection, L"Width", REG_DWORD,
      std::vector<BYTE>(reinterpret_cast<BYTE*>(&number), reinterpret_cast<BYTE*>(&number + 1)));
  // A click on the window runs the read.
  struct ReadingWindow : TWinControl {
    using TWinControl::TWinControl;
    void MouseDown(TMouseButton, TShiftState, int, int) override {
      TRegIniFile ini("Software\\TolpTests\\RegIniFile");
      ini.ReadInteger("Section", "Width", 240);
    }
  } reading(nullptr);
  reading.HandleNeeded();
  // The catcher must exist before the click. SendMessageW returns after the handler has run, so
  // the box is already recorded when the count is checked.
  MessageBoxCatcher boxes;
  SendMessageW(reading.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ASSERT_EQ(boxes.calls.size(), 1u);
  EXPECT_EQ(boxes.calls[0].text, "Invalid data type for 'Width'.");
}

TEST_F(RegIniFileTest, WritesMakeTheSectionAndStoreText) {
  {
    TRegIniFile ini("Software\\TolpTests\\RegIniFile");
    ini.WriteString("Section", "Name", "設定;b.tolp");
    ini.WriteInteger("Section", "Positive", 260);
    ini.WriteInteger("Section", "Negative", -5);
    // The smallest int32_t has no positive counterpart, so a conversion that negates first and
    // then prints the digits would fail here.
    ini.WriteInteger("Section", "Smallest", INT32_MIN);
    ini.WriteBool("Section", "Yes", true);
    ini.WriteBool("Section", "No", false);
    ini.WriteString("Section", "Empty", "");
  }
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"Name", L"設定;b.tolp"},
      {L"Positive", L"260"},
      {L"Negative", L"-5"},
      {L"Smallest", L"-2147483648"},
      {L"Yes", L"1"},
      {L"No", L"0"},
      {L"Empty", L""},
  };
  for (const Case& c : cases) {
    RegistryValue value = loadRegistryValue(kSection, c.name);
    ASSERT_TRUE(value.exists) << c.name;
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ)) << c.name;
    // The raw data is compared with its terminator, so a write that stored the characters alone
    // would fail. For "Empty" the expected data is a single zero character, not zero bytes.
    EXPECT_EQ(value.text(), std::wstring(c.text) + L'\0') << c.name << ": text and its terminating zero";
  }
  // A new wrapper reads the values back, so the result cannot come from anything the writing
  // object remembered.
  TRegIniFile ini("Software\\TolpTests\\RegIniFile");
  EXPECT_EQ(ini.ReadString("Section", "Name", ""), "設定;b.tolp");
  EXPECT_EQ(ini.ReadInteger("Section", "Negative", 0), -5);
}

TEST_F(RegIniFileTest, AWriteThatCannotMakeItsSectionRaises) {
  TRegIniFile ini("Software\\TolpTests\\RegIniFile");
  // Key names are limited to 255 characters.
  std::string tooLong(300, 's');
  EXPECT_THROW(ini.WriteString(tooLong, "Name", "x"), ERegistryException);
}

}  // namespace
