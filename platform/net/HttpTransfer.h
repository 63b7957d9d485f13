#pragma once
// One blocking GET with libcurl under the limits; run on a worker thread.
#include <atomic>

#include "platform/net/Http.h"

namespace qv {

// `cancel`, when set, aborts the transfer within a fraction of a second (the runtime is going).
HttpResult performGet(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel = nullptr);
// Empty when the address may be fetched, else why not.
std::string refusedAddress(const HttpRequest& request);

}  // namespace qv
