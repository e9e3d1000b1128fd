// The resources of the shipped programs, read from the built files as
// Explorer and the display settings read them: the version block, the
// saver's name (its string 1) and the icons with every size.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "TolpVersion.h"

namespace {

// What one built program must carry. The icons field counts icon groups, not the pictures inside
// them.
struct Program {
  const wchar_t* path;
  const wchar_t* description;
  const wchar_t* originalName;
  int icons;
};

const Program kPrograms[] = {
    {TOLP_SCR_PATH, L"Tolp screen saver", L"tolp.scr", 1},
    {TOLPEDIT_PATH, L"Tolp Editor", L"tolpedit.exe", 2},
    {TOLP_EXE_PATH, L"Tolp command-line tool", L"tolp.exe", 1},
};

std::wstring versionString(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) return L"<none>";
  return static_cast<const wchar_t*>(value);
}

// Widens character by character, which is right for ASCII text.
std::wstring wide(const char* text) {
  return std::wstring(text, text + strlen(text));
}

// The width of each picture in every icon group of the module (256 as 0).
std::vector<std::set<int>> iconGroupSizes(HMODULE module) {
  std::vector<std::set<int>> groups;
  EnumResourceNamesW(
      module, RT_GROUP_ICON,
      [](HMODULE m, LPCWSTR type, LPWSTR name, LONG_PTR param) -> BOOL {
        HRSRC found = FindResourceW(m, name, type);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(m, found)));
        // The group header is six bytes, with the picture count in bytes 4 and 5, low byte first.
        const int count = bytes[4] | bytes[5] << 8;
        std::set<int> sizes;
        // Entries are 14 bytes long and start with the width, so the third one is read at 6 + 14 *
        // 2 = 34. A set drops repeated widths, such as the same size in two colour depths.
        for (int i = 0; i < count; ++i) sizes.insert(bytes[6 + 14 * i]);  // GRPICONDIRENTRY.bWidth
        // The callback has no captures, because Windows needs a plain function pointer. The result
        // vector therefore arrives through the parameter.
        reinterpret_cast<std::vector<std::set<int>>*>(param)->push_back(sizes);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&groups));
  return groups;
}

TEST(Resources, EveryProgramCarriesTheVersionAndItsIcons) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(testing::Message() << program.originalName);
    DWORD ignored = 0;
    // The size is zero when the file is missing or has no version block, and the check below then
    // stops the test.
    std::vector<char> block(GetFileVersionInfoSizeW(program.path, &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(program.path, 0, static_cast<DWORD>(block.size()), block.data()));
    EXPECT_EQ(versionString(block, L"ProductName"), L"Tolp");
    EXPECT_EQ(versionString(block, L"ProductVersion"), wide(TOLP_VERSION));
    EXPECT_EQ(versionString(block, L"FileVersion"), wide(TOLP_VERSION));
    EXPECT_EQ(versionString(block, L"FileDescription"), program.description);
    EXPECT_EQ(versionString(block, L"OriginalFilename"), program.originalName);
    EXPECT_EQ(versionString(block, L"LegalCopyright"), wide(TOLP_COPYRIGHT));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The upper half holds the major number and the lower half the minor one: 1.2 would be
    // 0x00010002. The next value holds the patch number above a zero fourth part.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(TOLP_VERSION_MAJOR << 16 | TOLP_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(TOLP_VERSION_PATCH << 16));

    // Loading as a data file maps the program for its resources without running its code.
    HMODULE module = LoadLibraryExW(program.path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const std::vector<std::set<int>> groups = iconGroupSizes(module);
    EXPECT_EQ(static_cast<int>(groups.size()), program.icons);
    for (const std::set<int>& sizes : groups) EXPECT_EQ(sizes, (std::set<int>{0, 16, 24, 32, 48}));
    FreeLibrary(module);
  }
}

TEST(Resources, TheDisplaySettingsListTheSaverAsTolp) {
  HMODULE module = LoadLibraryExW(TOLP_SCR_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  wchar_t name[64] = {};
  // LoadStringW returns the length without the terminator, so "Tolp" gives 4.
  EXPECT_EQ(LoadStringW(module, 1, name, 64), 4);
  EXPECT_STREQ(name, L"Tolp");
  FreeLibrary(module);
}

}  // namespace
