// The browser build has no libcurl: the runner switches the network off there, so Http::get
// answers "the network is off" before a transfer is asked for. Should one be asked for anyway,
// it fails with the reason instead of pretending to fetch.
#ifdef __EMSCRIPTEN__
#include "platform/net/HttpTransfer.h"

namespace qv {

HttpResult performGet(const HttpRequest& request, const HttpLimits&, const std::atomic<bool>*) {
  HttpResult result;
  result.error = refusedAddress(request);
  if (result.error.empty()) result.error = "the browser build makes no HTTP transfers";
  return result;
}

}  // namespace qv
#endif
