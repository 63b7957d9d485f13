#pragma once
// Application versions as one to three dot-separated decimal numbers, the
// missing parts 0 ("1.2" is 1.2.0).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

using VersionParts = std::array<int32_t, 3>;

// nullopt for anything else: an empty part, a sign, a fourth part, a number
// beyond 32 bits, other characters.
std::optional<VersionParts> parseVersion(std::string_view text);
// True when `remote` is strictly newer than `local`, the first part most significant.
bool isNewerVersion(const VersionParts& remote, const VersionParts& local);

}  // namespace qv
