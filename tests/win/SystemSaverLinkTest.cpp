// The editor's way to the saver on Windows: paths compared as the system
// compares them, and the saver's settings read and written as the saver
// stores them.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegistryTestSupport.h"
#include "SystemSaverLink.h"

namespace {

const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";

TEST(SystemSaverLink, ComparesPathsAsTheSystemDoes) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"C:\\Scenes\\Rain.tolp", "C:\\Scenes\\Rain.tolp", true},
      {"C:\\Scenes\\Rain.tolp", "c:\\SCENES\\rain.TOLP", true},
      {"C:\\Scenes\\Rain.tolp", "C:/Scenes/Rain.tolp", true},
      {"C:\\Scenes\\Rain.tolp", "C:\\Other\\..\\Scenes\\.\\Rain.tolp", true},
      {"C:\\Scènes\\Été.tolp", "C:\\SCÈNES\\été.tolp", true},
      {"C:\\Scenes\\Rain.tolp", "C:\\Scenes\\Rain2.tolp", false},
      {"C:\\Scenes\\Rain.tolp", "D:\\Scenes\\Rain.tolp", false},
  };
  SystemSaverLink link;
  for (const Case& c : cases) EXPECT_EQ(link.samePath(c.a, c.b), c.same) << c.a << " / " << c.b;
  EXPECT_EQ(link.fullPath("C:\\a\\..\\b\\c.tolp"), "C:\\b\\c.tolp");
}

TEST(SystemSaverLink, WritesTheListAsTheSaverStoresIt) {
  removeRegistryKey(L"Software\\TolpScreenSaver");
  SystemSaverLink link;
  EXPECT_EQ(link.readFileList(), std::string()) << "no settings yet: an empty list";
  ASSERT_TRUE(link.writeFileList("C:\\a.tolp;D:\\日本.tolp"));
  EXPECT_EQ(loadRegistryValue(kSection, L"FileName").text(),
            std::wstring(L"C:\\a.tolp;D:\\日本.tolp") + L'\0');
  const RegistryValue loadFile = loadRegistryValue(kSection, L"LoadFile");
  EXPECT_EQ(loadFile.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(loadFile.text(), std::wstring(L"1") + L'\0');
  EXPECT_EQ(link.readFileList(), "C:\\a.tolp;D:\\日本.tolp");

  // A value another program stored as a number cannot be read as the list.
  storeRegistryValue(kSection, L"FileName", REG_DWORD, {1, 0, 0, 0});
  EXPECT_EQ(link.readFileList(), std::nullopt);
  removeRegistryKey(L"Software\\TolpScreenSaver");
}

}  // namespace
