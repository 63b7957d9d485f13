#pragma once
// Opening a web address in the user's browser. Only http and https addresses
// are handed on, never one with control characters or longer than
// kMaxUrlLength, and the desktop opener is started directly with the address
// as one argument: no shell ever sees it.
#include <functional>
#include <string>
#include <string_view>

namespace qv {

constexpr size_t kMaxUrlLength = 2048;

// Empty when the address may be opened, else why not.
std::string checkUrl(std::string_view url);

// Checks the address and hands it to the opener; false (logged) when refused or when the opener
// cannot be started.
bool openUrl(const std::string& url);

// Replaces what openUrl hands a checked address to (headless runs record it instead of starting a
// browser); an empty function puts the desktop opener back. Reset with the other statics.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

// Starts `xdg-open url` without a shell and without waiting for it.
bool launchDesktopOpener(const std::string& url);

}  // namespace qv
