// Text as Windows' wide functions take it. The program keeps names (paths,
// settings) in UTF-8 and its own texts in code page 932; the system's calls
// take and give UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace windload::os::windows {

constexpr UINT kCp932 = 932;

// `text` of `code_page` in UTF-16: a byte sequence that does not decode
// becomes U+FFFD (UTF-8) or the code page's default character.
inline std::wstring wide_of(std::string_view text, UINT code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

inline std::wstring wide(std::string_view utf8) { return wide_of(utf8, CP_UTF8); }

inline std::string utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}

// Code page 932 with "?" for what it lacks: no best-fit look-alike stands in
// for a character ("∞" is no "8").
inline std::string cp932(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;
  std::string text(
      static_cast<std::size_t>(WideCharToMultiByte(kCp932, kFlags, wide.data(), size, nullptr, 0, "?", nullptr)), '\0');
  WideCharToMultiByte(kCp932, kFlags, wide.data(), size, text.data(), static_cast<int>(text.size()), "?", nullptr);
  return text;
}

}  // namespace windload::os::windows
