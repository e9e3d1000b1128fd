/*
 * Keeps settings as text in the registry. The object holds one root key from construction to
 * destruction, while each read or write opens the section below it for that call alone and lets
 * KeyCloser release it on return or throw. Integers and booleans are converted and passed through
 * ReadString and WriteString, so type checks and registry errors are dealt with in those two.
 */
#include "Registry.h"

#include <cstring>
#include <vector>

namespace {

// Closes a key that this file opened (never the root).
struct KeyCloser {
  HKEY key;
  ~KeyCloser() {
    // Null is expected here: ReadString wraps the result of OpenSection before testing it.
    if (key != nullptr) RegCloseKey(key);
  }
};

}  // namespace

TRegIniFile::TRegIniFile(const std::string& FileName) : FFileName(FileName) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(FileName).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
    FKey = key;
}

TRegIniFile::~TRegIniFile() {
  if (FKey != nullptr) RegCloseKey(FKey);
}

// The caller owns the returned key and must close it.
HKEY TRegIniFile::OpenSection(const std::string& Section) const {
  if (FKey == nullptr) return nullptr;
  HKEY key;
  if (RegOpenKeyExW(FKey, Utf8ToWide(Section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  KeyCloser section{OpenSection(Section)};
  if (section.key == nullptr) return Default;
  std::wstring name = Utf8ToWide(Ident);
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer this call only reports the type and the size in bytes.
  LONG status = RegQueryValueExW(section.key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data;
  // Another program may change the value between the two calls: ask again
  // until the buffer holds all of it.
  while (status == ERROR_SUCCESS && size > 0) {
    data.resize(size);
    status = RegQueryValueExW(section.key, name.c_str(), nullptr, &type, data.data(), &size);
    // The failed call has put the larger size needed into size, so the next round allocates
    // enough.
    if (status == ERROR_MORE_DATA) {
      status = ERROR_SUCCESS;
      continue;
    }
    // The value may have become shorter since it was measured; keep only the bytes delivered.
    data.resize(size);
    break;
  }
  if (status == ERROR_FILE_NOT_FOUND) return Default;
  if (status != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + Ident + "'");
  // Tested before the type, so empty data of a non-text type reads as an empty string instead of
  // raising.
  if (data.empty()) return std::string();
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException("Invalid data type for '" + Ident + "'");
  // Whole characters only, up to the first zero: the data need not end in one.
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  // With 7 bytes, text has 3 characters and 6 bytes are copied; the odd byte is dropped.
  if (!text.empty()) memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
  size_t zero = text.find(L'\0');
  if (zero != std::wstring::npos) text.resize(zero);
  return WideToUtf8(text);
}

int32_t TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) {
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  HKEY key = nullptr;
  if (FKey == nullptr ||
      RegCreateKeyExW(FKey, Utf8ToWide(Section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    throw ERegistryException("Failed to create key " + Section);
  KeyCloser section{key};
  std::wstring text = Utf8ToWide(Value);
  // The size is in bytes and includes the closing zero: "1" takes (1 + 1) * 2 = 4.
  DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  if (RegSetValueExW(key, Utf8ToWide(Ident).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     bytes) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + Ident + "'");
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}
