#pragma once
// The device locale's general date-and-time text (date, then time with seconds). Writing and
// reading share one pattern per locale, so a text always reads back as the moment it was written
// from, to the second.
//   "en-US"            M/d/yyyy h:mm:ss AM|PM   12/23/2026 9:12:02 AM
//   "pt-BR"            dd/MM/yyyy HH:mm:ss      23/12/2026 09:12:02
//   "" or "invariant"  MM/dd/yyyy HH:mm:ss      12/23/2026 09:12:02
// Locale names compare without regard to case; any other locale uses the en-US pattern.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/DateTime.h"

namespace qv {

// The pattern the locale uses, in the notation above (M, MM, d, dd, yyyy, h, HH, mm, ss, tt).
std::string_view generalDatePattern(std::string_view locale);

// Milliseconds are dropped; the kind is not written.
std::string formatGeneral(const DateTime& moment, std::string_view locale = "en-US");

// Reads only what formatGeneral writes for the locale (single-letter fields take one or two
// digits, AM/PM in any case) and gives a Local moment. Text longer than kMaxDateTextLength, any
// other character, or a field out of range (13th month, 31 April, 29 February of a common year,
// hour 0 on a 12-hour clock) gives nullopt.
std::optional<DateTime> parseGeneral(std::string_view text, std::string_view locale = "en-US");

inline constexpr size_t kMaxDateTextLength = 64;

}  // namespace qv
