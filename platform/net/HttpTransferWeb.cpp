// The browser build has no libcurl: the runner switches the network off there, so Http::get
// answers "the network is off" before a transfer is asked for. Should one be asked for anyway,
// it fails with the reason instead of pretending to fetch.
#ifdef __EMSCRIPTEN__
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

HttpResult performGet(const HttpRequest& request, const HttpLimits&, const std::atomic<bool>*) {
  HttpResult result;
  result.error = refusedAddress(request);
  if (result.error.empty()) result.error = "the browser build makes no HTTP transfers";
  return result;
}

}  // namespace qv
#endif
