#include "print/cp932_decoder.h"

#include "os/cp932_codec.h"
#include "print/failure.h"

namespace windload::print {

namespace {

// Not a character: marks a byte that starts a double-byte character.
constexpr char32_t kLead = 0xFFFFFFFF;

// The one character that `bytes` decode to whole, kReplacement when they are
// no character or more than one, kLead when they are an incomplete one.
char32_t decode_one(os::Cp932Codec& codec, std::string_view bytes) {
  std::string out;
  const os::Cp932Codec::Progress progress = codec.convert(bytes, out);
  if (progress.stop == os::Cp932Codec::Stop::Incomplete) return kLead;
  if (progress.stop != os::Cp932Codec::Stop::End || out.size() != 4) return kReplacement;
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(out[i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

// 60 lead bytes give 15360 pairs, decoded once: a few milliseconds, against
// an iconv call for every character of a long printout.
Cp932Decoder::Cp932Decoder() : pairs_(256 * 256, 0) {
  os::Cp932Codec codec;
  if (const os::Result<> opened = codec.open("UTF-32BE"); !opened) throw Failure("iconv: CP932: " + opened.error().text);
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    single_[byte] = decode_one(codec, std::string_view(&c, 1));
    if (single_[byte] != kLead) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const char pair[2] = {c, static_cast<char>(trail)};
      const char32_t code = decode_one(codec, std::string_view(pair, 2));
      if (code != kLead && code != kReplacement) pairs_[byte * 256 + trail] = code;
    }
  }
}

DecodedChar Cp932Decoder::decode(std::string_view bytes) const {
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (single_[first] != kLead) return {single_[first], 1};
  if (bytes.size() >= 2) {
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (const char32_t code = pairs_[first * 256 + second]) return {code, 2};
  }
  return {kReplacement, 1};
}

}  // namespace windload::print
