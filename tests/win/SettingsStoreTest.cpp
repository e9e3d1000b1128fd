// The settings store: where the nine settings live, their defaults, how
// stored text reads and how values are written; the scene-file list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegistryTestSupport.h"
#include "SettingsStore.h"

namespace {

// Checks TSettingsStore from both sides of the registry: some tests plant raw values and read them
// through the store, others write through the store and inspect the raw values. The fixture clears
// the key around each test, so each starts as a user without settings. A store opened in an inner
// block is gone before the raw checks that follow it. SplitFileList needs no registry, so its
// table test runs without the fixture.
const wchar_t kKey[] = L"Software\\TolpScreenSaver";
const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";

class SettingsStore : public ::testing::Test {
protected:
  // The framework builds a new fixture for each test, so clearing here as well as in the
  // destructor keeps values left by an interrupted run out of the next one.
  SettingsStore() { removeRegistryKey(kKey); }
  ~SettingsStore() override { removeRegistryKey(kKey); }
};

// Copies the value's bytes in memory order, the layout REG_DWORD data has on Windows: 300 is 0x12C
// and becomes 2C 01 00 00.
std::vector<BYTE> dwordBytes(DWORD value) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&value);
  return std::vector<BYTE>(bytes, bytes + sizeof value);
}

TEST_F(SettingsStore, AUserWithoutSettingsGetsTheDefaultsAndAnEmptyKey) {
  {
    using namespace SaverSettings;
    TSettingsStore store;
    EXPECT_FALSE(store.Read(LoadFile));
    EXPECT_EQ(store.Read(FileName), "");
    EXPECT_FALSE(store.Read(SaveFile));
    EXPECT_EQ(store.Read(SaverSettings::Width), 240);
    EXPECT_EQ(store.Read(SaverSettings::Height), 260);
    EXPECT_EQ(store.Read(Speed), 20);
    EXPECT_TRUE(store.Read(MoveRandom));
    EXPECT_EQ(store.Read(Interval), 20);
    EXPECT_FALSE(store.Read(UseThread));
    EXPECT_EQ(store.ReadText(SaverSettings::Width), "240");
    EXPECT_EQ(store.ReadText(SaverSettings::Height), "260");
    EXPECT_EQ(store.ReadText(Speed), "20");
    EXPECT_EQ(store.ReadText(Interval), "20");
  }
  EXPECT_TRUE(registryKeyExists(kKey)) << "opening leaves the key behind";
  EXPECT_FALSE(registryKeyExists(kSection)) << "only a write makes the section";
}

TEST_F(SettingsStore, StoredTextReadsAsTheSaverAndTheDialogSeeIt) {
  struct Case {
    const wchar_t* stored;  // null: value missing
    int32_t width;          // the saver's integer, default 240
    std::string widthText;  // what the dialog shows
    bool loadFile;          // default false
    bool moveRandom;        // default true
  };
  // One text is stored under all three names, so each row shows how it reads as a number, as raw
  // text and as a flag of either default. A number other than 0 is true. Text that isn't an int32,
  // such as 4294967296 (2 to the power 32), gives 240, false and true, while ReadText still
  // returns it as stored. An empty value isn't a missing one: its text is "" and not "240".
  const Case cases[] = {
      {nullptr, 240, "240", false, true}, {L"abc", 240, "abc", false, true},
      {L"$100", 256, "$100", true, true}, {L" -5", -5, " -5", true, true},
      {L"2", 2, "2", true, true},         {L"yes", 240, "yes", false, true},
      {L"", 240, "", false, true},        {L"0", 0, "0", false, false},
      {L"0x10", 16, "0x10", true, true},  {L"4294967296", 240, "4294967296", false, true},
  };
  for (const Case& c : cases) {
    // Without this, a row would still see the values of the row before, and the null row relies on
    // finding none.
    removeRegistryKey(kKey);
    if (c.stored != nullptr) {
      for (const wchar_t* name : {L"Width", L"LoadFile", L"MoveRandom"})
        storeRegistryText(kSection, name, c.stored);
    }
    TSettingsStore store;
    std::wstring shown = c.stored != nullptr ? c.stored : L"(missing)";
    SCOPED_TRACE(std::string(shown.begin(), shown.end()));
    EXPECT_EQ(store.Read(SaverSettings::Width), c.width);
    EXPECT_EQ(store.ReadText(SaverSettings::Width), c.widthText);
    EXPECT_EQ(store.Read(SaverSettings::LoadFile), c.loadFile);
    EXPECT_EQ(store.Read(SaverSettings::MoveRandom), c.moveRandom);
  }
}

TEST_F(SettingsStore, AValueOfANumberTypeRaisesForEveryKindOfRead) {
  storeRegistryValue(kSection, L"Width", REG_DWORD, dwordBytes(300));
  storeRegistryValue(kSection, L"LoadFile", REG_DWORD, dwordBytes(1));
  storeRegistryValue(kSection, L"FileName", REG_DWORD, dwordBytes(1));
  TSettingsStore store;
  EXPECT_THROW(store.Read(SaverSettings::Width), ERegistryException);
  EXPECT_THROW(store.ReadText(SaverSettings::Width), ERegistryException);
  EXPECT_THROW(store.Read(SaverSettings::LoadFile), ERegistryException);
  EXPECT_THROW(store.Read(SaverSettings::FileName), ERegistryException);

  // The dialog's store reads such values as their defaults instead.
  TSettingsStore lenient(TUnreadableValue::ReadDefault);
  // The stored 300 and 1 differ from the defaults, so converting the number instead of falling
  // back would fail here.
  EXPECT_EQ(lenient.Read(SaverSettings::Width), 240);
  EXPECT_EQ(lenient.ReadText(SaverSettings::Width), "240");
  EXPECT_FALSE(lenient.Read(SaverSettings::LoadFile));
  EXPECT_EQ(lenient.Read(SaverSettings::FileName), "");
}

TEST_F(SettingsStore, WritesStoreTextThatTheNextRunReads) {
  {
    using namespace SaverSettings;
    TSettingsStore store;
    store.Write(LoadFile, true);
    store.Write(FileName, "C:\\シーン\\a.tolp;C:\\b.tolp");
    store.Write(SaveFile, false);
    store.Write(SaverSettings::Width, -5);
    store.Write(SaverSettings::Height, 0);
    store.Write(Speed, 2147483647);
    store.Write(MoveRandom, false);
    store.Write(Interval, 1);
    store.Write(UseThread, true);
  }
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"LoadFile", L"1"},   {L"FileName", L"C:\\シーン\\a.tolp;C:\\b.tolp"},
      {L"SaveFile", L"0"},   {L"Width", L"-5"},
      {L"Height", L"0"},     {L"Speed", L"2147483647"},
      {L"MoveRandom", L"0"}, {L"Interval", L"1"},
      {L"UseThread", L"1"},
  };
  for (const Case& c : cases) {
    RegistryValue value = loadRegistryValue(kSection, c.name);
    ASSERT_TRUE(value.exists) << "value " << std::wstring(c.name).size();
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    // The data of a string value includes its terminating null, and text() keeps it, so the
    // expected text needs one too.
    EXPECT_EQ(value.text(), std::wstring(c.text) + L'\0');
  }
  TSettingsStore store;
  EXPECT_TRUE(store.Read(SaverSettings::LoadFile));
  EXPECT_EQ(store.Read(SaverSettings::FileName), "C:\\シーン\\a.tolp;C:\\b.tolp");
  EXPECT_EQ(store.Read(SaverSettings::Width), -5);
  EXPECT_FALSE(store.Read(SaverSettings::MoveRandom));
}

// Gives the numbers from 1 to count joined by semicolons, then the ending: 3 with ";" gives
// "1;2;3;".
std::string numberedList(int count, const char* ending = "") {
  std::string list;
  for (int i = 1; i <= count; ++i) list += (i > 1 ? ";" : "") + std::to_string(i);
  return list + ending;
}

std::vector<std::string> numberedNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::to_string(i));
  return names;
}

TEST(SplitFileList, SplitsAtEverySemicolonIntoAtMost64Names) {
  using Names = std::vector<std::string>;
  struct Case {
    std::string list;
    Names names;
  };
  // A list with n semicolons makes n + 1 names, empty ones included, until 64 are reached. The
  // last two rows go past that: 64 numbers and a closing semicolon would make a 65th, empty name,
  // and 70 numbers lose 65 to 70.
  const Case cases[] = {
      {"", {""}},
      {"C:\\a.tolp", {"C:\\a.tolp"}},
      {"a.tolp;b.tolp", {"a.tolp", "b.tolp"}},
      {"a;", {"a", ""}},
      {";a", {"", "a"}},
      {"a;;b", {"a", "", "b"}},
      {";", {"", ""}},
      {"C:\\odd;name.tolp", {"C:\\odd", "name.tolp"}},
      {numberedList(64), numberedNames(64)},
      {numberedList(64, ";"), numberedNames(64)},
      {numberedList(70), numberedNames(64)},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitFileList(c.list), c.names) << '"' << c.list << '"';
}

}  // namespace
