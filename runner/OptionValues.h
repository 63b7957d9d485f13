#pragma once
// Strict readers of option values: the whole text must be the value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app {

std::optional<uint64_t> readUnsigned(std::string_view text);
std::optional<int32_t> readInt32(std::string_view text);
std::optional<double> readFinite(std::string_view text);
std::optional<float> readFloat(std::string_view text);
// "+02:00", "-05:30", "+00:00": minutes east of UTC, within ±14:00.
std::optional<int> readUtcOffset(std::string_view text);

}  // namespace qv::app
