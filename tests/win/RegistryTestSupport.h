// Registry fixtures of the Windows tests: keys under HKEY_CURRENT_USER made,
// filled and read with the raw registry functions, so that the code under
// test is checked against what is really stored. The test prefix of Wine is
// private to the run; each test still starts from a key it has removed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Removes Path with everything below it; fine when it is missing.
void removeRegistryKey(const std::wstring& path);
bool registryKeyExists(const std::wstring& path);

// Stores raw data of any type under Path (made when missing).
void storeRegistryValue(const std::wstring& path, const std::wstring& name, DWORD type,
                        const std::vector<BYTE>& data);
// Stores text as REG_SZ with its terminating zero.
void storeRegistryText(const std::wstring& path, const std::wstring& name, const std::wstring& text);

struct RegistryValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  // The data as UTF-16 text, the terminating zero (when stored) included.
  std::wstring text() const;
};
RegistryValue loadRegistryValue(const std::wstring& path, const std::wstring& name);

// The bytes of text with its terminating zero, as REG_SZ holds it.
std::vector<BYTE> textBytes(const std::wstring& text);
