/*
 * Checks a web address and passes it to a replaceable opener or, when none is set, to the
 * platform's own. openUrl is the checked way in; launchDesktopOpener does no checking itself, so
 * callers that skip openUrl must run checkUrl first.
 */
#include "platform/app/OpenUrl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"
#include "platform/runtime/Statics.h"

extern char** environ;

namespace qv {
namespace {
UrlOpener& opener() {
  static UrlOpener* o = [] {
    auto* made = new UrlOpener();
    // An empty function is what openUrl takes to mean the platform's opener, so a reset brings
    // that one back.
    Statics::onReset("app.urlOpener", [made] { *made = nullptr; });
    return made;
  }();
  return *o;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

std::string checkUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlLength) return "the address is longer than " + std::to_string(kMaxUrlLength) + " bytes";
  // Read as unsigned, so UTF-8 bytes from 0x80 up are not mistaken for values below 0x20.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "the address contains a control character";
  size_t rest;
  if (startsWithNoCase(url, "https://")) rest = 8;
  else if (startsWithNoCase(url, "http://")) rest = 7;
  else return "only http and https addresses are opened";
  size_t hostEnd = url.find_first_of("/?#", rest);
  if ((hostEnd == std::string_view::npos ? url.size() : hostEnd) == rest) return "the address names no host";
  return {};
}

#ifdef __EMSCRIPTEN__
// In a browser a new tab opens it, with no way back to this one ("noopener").
bool launchDesktopOpener(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}
#else
bool launchDesktopOpener(const std::string& url) {
  char program[] = "xdg-open";
  // The argument array takes pointers to mutable chars, hence the local copies.
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so `rc` is what goes to
  // strerror.
  int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::error("Cannot start xdg-open to open " + url + ": " + std::strerror(rc));
    return false;
  }
  // Reap the opener when it exits, so it does not linger as a zombie; it usually exits at once.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
#endif

bool openUrl(const std::string& url) {
  std::string why = checkUrl(url);
  if (!why.empty()) {
    std::string shown = url.substr(0, 200);
    // A refused address may hold line breaks or escape codes; replacing them keeps the log entry
    // on one line.
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::error("Refused to open \"" + shown + (url.size() > 200 ? "..." : "") + "\": " + why);
    return false;
  }
  if (opener()) return opener()(url);
  return launchDesktopOpener(url);
}

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

}  // namespace qv
