// Which addresses a transfer may fetch: the same rule natively and in the browser build.
#include "platform/net/HttpTransfer.h"

namespace qv {
namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::string refusedAddress(const HttpRequest& request) {
  if (startsWith(request.url, "https://")) return {};
  if (request.allowPlainHttp && startsWith(request.url, "http://")) return {};
  return "refused address \"" + request.url + "\": only " + (request.allowPlainHttp ? "http and https" : "https") +
         " addresses are fetched";
}

}  // namespace qv
