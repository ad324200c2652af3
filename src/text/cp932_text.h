// The program's texts: written in UTF-8 in the source, held as their code page
// 932 bytes. `" 入力エラーです。"_sj` is a std::string_view of those bytes,
// converted when the program is compiled, so its size() is the byte count
// that the layouts' widths are checked against. A character missing from the
// table below stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace windload {

// One character the texts use: its code point and its code page 932 code (one
// byte below 0x100, else the lead byte in the high half).
struct Cp932Character {
  char32_t code_point;
  std::uint16_t code;
};

// Every character outside ASCII that a text of the program uses; a test checks
// each code against iconv.
inline constexpr Cp932Character kCp932Characters[] = {
    {U'　', 0x8140}, {U'。', 0x8142}, {U'・', 0x8145}, {U'：', 0x8146}, {U'？', 0x8148},
    {U'ー', 0x815B}, {U'（', 0x8169}, {U'）', 0x816A}, {U'－', 0x817C}, {U'い', 0x82A2},
    {U'か', 0x82A9}, {U'ぎ', 0x82AC}, {U'く', 0x82AD}, {U'さ', 0x82B3}, {U'し', 0x82B5},
    {U'す', 0x82B7}, {U'だ', 0x82BE}, {U'つ', 0x82C2}, {U'て', 0x82C4}, {U'で', 0x82C5},
    {U'な', 0x82C8}, {U'の', 0x82CC}, {U'は', 0x82CD}, {U'ま', 0x82DC}, {U'ら', 0x82E7},
    {U'る', 0x82E9}, {U'を', 0x82F0}, {U'イ', 0x8343}, {U'エ', 0x8347}, {U'セ', 0x835A},
    {U'ッ', 0x8362}, {U'ト', 0x8367}, {U'ニ', 0x836A}, {U'メ', 0x8381}, {U'ュ', 0x8385},
    {U'ラ', 0x8389}, {U'ン', 0x8393}, {U'上', 0x8FE3}, {U'下', 0x89BA}, {U'了', 0x97B9},
    {U'係', 0x8C57}, {U'入', 0x93FC}, {U'再', 0x8DC4}, {U'分', 0x95AA}, {U'力', 0x97CD},
    {U'勾', 0x8CF9}, {U'印', 0x88F3}, {U'号', 0x8D86}, {U'圧', 0x88B3}, {U'地', 0x926E},
    {U'字', 0x8E9A}, {U'度', 0x9378}, {U'建', 0x8C9A}, {U'択', 0x91F0}, {U'数', 0x9094},
    {U'整', 0x90AE}, {U'果', 0x89CA}, {U'物', 0x95A8}, {U'用', 0x9770}, {U'番', 0x94D4},
    {U'秒', 0x9562}, {U'算', 0x8E5A}, {U'築', 0x927A}, {U'紙', 0x8E86}, {U'終', 0x8F49},
    {U'結', 0x8C8B}, {U'表', 0x955C}, {U'角', 0x8A70}, {U'計', 0x8C76}, {U'選', 0x9149},
    {U'配', 0x947A}, {U'風', 0x9597}, {U'高', 0x8D82}, {U'･', 0xA5},
};

namespace cp932_detail {

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Text {
  char bytes[N]{};
  consteval Utf8Text(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  static constexpr std::size_t size() { return N - 1; }  // without the terminating NUL
};

// Not constexpr on purpose: reaching it at compile time stops the build.
inline std::uint16_t character_not_in_table() { return 0; }

constexpr std::uint16_t code_of(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint16_t>(code_point);
  for (const Cp932Character& c : kCp932Characters) {
    if (c.code_point == code_point) return c.code;
  }
  return character_not_in_table();
}

// The code point of the UTF-8 sequence at `at`, which moves past it.
constexpr char32_t next_code_point(std::span<const char> utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  const int trail_bytes = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t code_point = lead & (0x3F >> trail_bytes);
  for (int k = 0; k < trail_bytes; ++k) {
    code_point = code_point << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  return code_point;
}

// Converts `utf8`; writes to `out` when it is given. Returns the byte count.
constexpr std::size_t convert(std::span<const char> utf8, char* out) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::uint16_t code = code_of(next_code_point(utf8, at));
    if (code > 0xFF) {
      if (out) out[count] = static_cast<char>(code >> 8);
      ++count;
    }
    if (out) out[count] = static_cast<char>(code & 0xFF);
    ++count;
  }
  return count;
}

template <Utf8Text Text>
inline constexpr auto kBytes = [] {
  constexpr std::span<const char> utf8(Text.bytes, Text.size());
  std::array<char, convert(utf8, nullptr)> bytes{};
  convert(utf8, bytes.data());
  return bytes;
}();

}  // namespace cp932_detail

template <cp932_detail::Utf8Text Text>
constexpr std::string_view operator""_sj() {
  return {cp932_detail::kBytes<Text>.data(), cp932_detail::kBytes<Text>.size()};
}

}  // namespace windload
