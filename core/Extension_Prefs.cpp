/*
 * Packs booleans, 64-bit numbers, string arrays and dates into the int and string entries of the
 * shared prefs store, and unpacks them again. Dates take one of two paths: a binary number that
 * travels through SetLong and GetLong, or locale text kept as a plain string entry. String arrays
 * pass through an encoder and a decoder that never touch the store; the key they receive serves
 * only their log messages. No state is kept here between calls.
 */
#include "core/Extension_Prefs.h"

#include "platform/log/Log.h"
#include "platform/prefs/Base64.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/DateText.h"

namespace qv {
namespace {

constexpr char kStringArrayType = 3;
// The largest length one header byte can express.
constexpr size_t kMaxElementLength = 255;
// Base64 of a header of at least one byte takes four characters.
constexpr size_t kMinHeaderText = 4;

// GetDate tests for the low key to learn whether a date exists, so these suffixes are part of the
// stored format; changing one orphans existing entries.
std::string lowKey(std::string_view key) { return std::string(key) + "_lowBits"; }
std::string highKey(std::string_view key) { return std::string(key) + "_highBits"; }

std::vector<std::string> corrupt(std::string_view key) {
  Log::error("Corrupt preference file for " + std::string(key));
  return {};
}

}  // namespace

bool Extension_Prefs::SetBool(std::string_view key, bool value) { return Prefs::store().setInt(key, value ? 1 : 0); }

bool Extension_Prefs::GetBool(std::string_view key) { return Prefs::store().getInt(key, 0) == 1; }

bool Extension_Prefs::SetLong(std::string_view key, int64_t value) {
  // Unsigned bits make the shift well defined for negative values. For example, 5000000000 is
  // stored as high 1 and low 705032704, since 1 × 4294967296 + 705032704 gives it back.
  auto bits = uint64_t(value);
  std::string low = lowKey(key), high = highKey(key);
  return Prefs::store().setInts({{low, int32_t(uint32_t(bits))}, {high, int32_t(uint32_t(bits >> 32))}});
}

int64_t Extension_Prefs::GetLong(std::string_view key) {
  // The cast to uint32_t must come before widening: a low half stored as -1 would otherwise
  // sign-extend and overwrite the high half with ones.
  auto low = uint32_t(Prefs::store().getInt(lowKey(key), 0));
  auto high = uint32_t(Prefs::store().getInt(highKey(key), 0));
  return int64_t(uint64_t(high) << 32 | low);
}

std::optional<std::string> Extension_Prefs::EncodeStringArray(
    std::string_view key, const std::vector<std::optional<std::string>>& values) {
  // For {"ab", "c"} the header bytes are 3, 2, 1 and the body is "abc", which gives "AwIB|abc".
  std::string header(1, kStringArrayType);
  std::string body;
  for (const auto& value : values) {
    if (!value) {
      Log::error("Can't save null entries in the string array when setting " + std::string(key));
      return std::nullopt;
    }
    if (value->size() > kMaxElementLength) {
      Log::error("Strings cannot be longer than 255 characters when setting " + std::string(key));
      return std::nullopt;
    }
    header += char(value->size());
    body += *value;
  }
  return base64Encode(header) + "|" + body;
}

std::vector<std::string> Extension_Prefs::DecodeStringArray(std::string_view key, std::string_view text) {
  if (text.size() > kMaxStringArrayText) return corrupt(key);
  // Base64 text contains no '|', so the first one is the separator even when elements contain that
  // character themselves.
  size_t separator = text.find('|');
  if (separator == std::string_view::npos || separator < kMinHeaderText) return corrupt(key);
  auto header = base64Decode(text.substr(0, separator));
  if (!header) return corrupt(key);
  if (header->empty() || (*header)[0] != kStringArrayType) {
    Log::error(std::string(key) + " is not a string array");
    return {};
  }
  std::vector<std::string> out;
  out.reserve(header->size() - 1);
  size_t pos = separator + 1;
  for (size_t i = 1; i < header->size(); ++i) {
    // Lengths above 127 are negative where char is signed; going through unsigned char restores
    // 128 to 255.
    size_t length = static_cast<unsigned char>((*header)[i]);
    // A header that promises more than the entry holds is damage, not a shorter array.
    if (length > text.size() - pos) return corrupt(key);
    out.emplace_back(text.substr(pos, length));
    pos += length;
  }
  return out;
}

bool Extension_Prefs::SetStringArray(std::string_view key, const std::vector<std::optional<std::string>>& values) {
  auto text = EncodeStringArray(key, values);
  // A refused array leaves the previously stored entry as it was.
  return text && Prefs::store().setString(key, *text);
}

std::vector<std::string> Extension_Prefs::GetStringArray(std::string_view key) {
  PrefsStore& store = Prefs::store();
  if (!store.hasKey(key)) return {};
  return DecodeStringArray(key, store.getString(key));
}

bool Extension_Prefs::SetDate(std::string_view key, const DateTime& moment, int64_t utcOffsetTicks) {
  return SetLong(key, moment.toBinary(utcOffsetTicks));
}

std::optional<DateTime> Extension_Prefs::GetDate(std::string_view key, int64_t utcOffsetTicks) {
  // GetLong reads a missing entry as 0, so absence has to be settled before the number is read.
  if (!Prefs::store().hasKey(lowKey(key))) return std::nullopt;
  auto moment = DateTime::fromBinary(GetLong(key), utcOffsetTicks);
  if (!moment) Log::error("The date stored under " + std::string(key) + " is out of range");
  return moment;
}

bool Extension_Prefs::SetDateText(std::string_view key, const DateTime& moment, std::string_view locale) {
  return Prefs::store().setString(key, formatGeneral(moment, locale));
}

std::optional<DateTime> Extension_Prefs::GetDateText(std::string_view key, std::string_view locale) {
  PrefsStore& store = Prefs::store();
  if (!store.hasKey(key)) return std::nullopt;
  return parseGeneral(store.getString(key), locale);
}

}  // namespace qv
