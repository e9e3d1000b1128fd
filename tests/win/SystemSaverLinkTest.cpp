// The editor's way to the saver on Windows: paths compared as the system
// compares them, and the saver's settings read and written as the saver
// stores them.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegistryTestSupport.h"
#include "SysUtils.h"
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

// The zip and the build keep tolp.scr beside the editor; the installer puts
// it into the system folder.
TEST(SystemSaverLink, FindsTheSaverBesideTheProgramElseInTheSystemFolder) {
  const std::string program = ParamStr(0);
  const std::string beside = program.substr(0, program.find_last_of("\\/") + 1) + "tolp.scr";
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  ASSERT_GT(length, 0u);
  ASSERT_EQ(GetFileAttributesW(Utf8ToWide(beside).c_str()), INVALID_FILE_ATTRIBUTES)
      << "the test programs' folder holds no saver";
  EXPECT_EQ(saverProgram(), WideToUtf8(std::wstring(system, length)) + "\\tolp.scr");

  HANDLE file = CreateFileW(Utf8ToWide(beside).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(saverProgram(), beside);
  DeleteFileW(Utf8ToWide(beside).c_str());
}

}  // namespace
