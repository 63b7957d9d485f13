#pragma once
// The framework's encodings on top of the prefs store's int, float and string entries: boolean
// entries, 64-bit entries, string-array entries and the two stored forms of a date. All of them
// go through the process-wide store, qv::Prefs::store().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DateTime.h"

namespace qv {

class Extension_Prefs {
 public:
  // An int entry holding 1 or 0; it reads true only when it holds exactly 1.
  static bool SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);

  // Two int entries, key + "_lowBits" and key + "_highBits", written together in one
  // transaction so a kill between them cannot leave half an update. A missing half reads 0.
  static bool SetLong(std::string_view key, int64_t value);
  static int64_t GetLong(std::string_view key);

  // A string entry: Base64 of the header (3, then one length byte per element), "|", then the
  // elements concatenated. Lengths count bytes of the UTF-8 text, so an element may hold up to
  // 255 bytes. Refusals and damaged entries are logged at error level; reading gives an empty
  // array for them and for a missing key.
  static bool SetStringArray(std::string_view key, const std::vector<std::optional<std::string>>& values);
  static std::vector<std::string> GetStringArray(std::string_view key);
  // The same two steps without the store, for tests and the fuzzer. Encoding gives nullopt for a
  // refused array.
  static std::optional<std::string> EncodeStringArray(std::string_view key,
                                                      const std::vector<std::optional<std::string>>& values);
  static std::vector<std::string> DecodeStringArray(std::string_view key, std::string_view text);
  // Longer entries are reported as corrupt rather than decoded.
  static constexpr size_t kMaxStringArrayText = 4 << 20;

  // A 64-bit entry holding DateTime::toBinary; present when key + "_lowBits" exists. A stored
  // number that is no valid date is logged at error level and reads as absent.
  static bool SetDate(std::string_view key, const DateTime& moment, int64_t utcOffsetTicks);
  static std::optional<DateTime> GetDate(std::string_view key, int64_t utcOffsetTicks);

  // A string entry in the locale's general date-and-time text; nullopt when missing or when the
  // text does not read back in that locale.
  static bool SetDateText(std::string_view key, const DateTime& moment, std::string_view locale = "en-US");
  static std::optional<DateTime> GetDateText(std::string_view key, std::string_view locale = "en-US");
};

}  // namespace qv
