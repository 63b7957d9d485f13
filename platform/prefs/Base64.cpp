/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions share one
 * alphabet, which the decoder reads through a reverse table built at compile time. Decoding gives
 * nullopt at the first fault, never partial output.
 */
#include "platform/prefs/Base64.h"

#include <array>
#include <cstdint>

namespace qv {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet stay -1, '=' among them, so misplaced padding is refused like
// any other bad character.
constexpr std::array<int8_t, 256> makeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
  return table;
}

constexpr std::array<int8_t, 256> kReverse = makeReverse();

// Without the cast, bytes above 127 would become negative indexes where char is signed.
int sextet(char c) { return kReverse[static_cast<unsigned char>(c)]; }

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // One byte left gives two characters and two '=': "M" (0x4D) becomes "TQ==".
    size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    uint32_t group = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
    if (n > 1) group |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (n > 2) group |= uint32_t(static_cast<unsigned char>(bytes[i + 2]));
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += n > 1 ? kAlphabet[group >> 6 & 63] : '=';
    out += n > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    // Counts only trailing '=' of the last group; any other '=' reaches sextet and fails.
    size_t padding = last ? (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=') : 0;
    uint32_t group = 0;
    for (size_t k = 0; k < 4 - padding; ++k) {
      int v = sextet(text[i + k]);
      if (v < 0) return std::nullopt;
      // In "TR==" the R (17) leaves 0x1000 in the low 16 bits, which the check below refuses.
      group |= uint32_t(v) << (18 - 6 * k);
    }
    // Non-canonical trailing bits would let two texts decode to the same bytes.
    if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) return std::nullopt;
    out += char(group >> 16 & 0xFF);
    if (padding < 2) out += char(group >> 8 & 0xFF);
    if (padding < 1) out += char(group & 0xFF);
  }
  return out;
}

}  // namespace qv
