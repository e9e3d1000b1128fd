/*
 * Sets up and inspects registry keys through the Windows functions alone. Values travel as raw
 * bytes: textBytes turns text into the stored form, and RegistryValue::text turns stored bytes
 * back without trimming. Results of removing and storing are not reported, so a test notices a
 * failed setup by its later checks.
 */
#include "RegistryTestSupport.h"

#include <cstring>

void removeRegistryKey(const std::wstring& path) {
  RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
}

bool registryKeyExists(const std::wstring& path) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void storeRegistryValue(const std::wstring& path, const std::wstring& name, DWORD type,
                        const std::vector<BYTE>& data) {
  HKEY key;
  RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
}

void storeRegistryText(const std::wstring& path, const std::wstring& name, const std::wstring& text) {
  storeRegistryValue(path, name, REG_SZ, textBytes(text));
}

std::wstring RegistryValue::text() const {
  // An odd last byte is dropped: five bytes give two characters.
  std::wstring result(data.size() / sizeof(wchar_t), L'\0');
  if (!result.empty()) memcpy(&result[0], data.data(), result.size() * sizeof(wchar_t));
  return result;
}

// A missing key or value leaves exists false. The first query asks for the size, the second
// fetches the data.
RegistryValue loadRegistryValue(const std::wstring& path, const std::wstring& name) {
  RegistryValue value;
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    value.exists = true;
  }
  RegCloseKey(key);
  return value;
}

std::vector<BYTE> textBytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  // The added one takes in the terminator: "a" gives four bytes.
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}
