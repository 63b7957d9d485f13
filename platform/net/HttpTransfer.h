#pragma once
// One blocking GET with libcurl under the limits; run on a worker thread.
#include "platform/net/Http.h"

namespace qv {

HttpResult performGet(const HttpRequest& request, const HttpLimits& limits);
// Empty when the address may be fetched, else why not.
std::string refusedAddress(const HttpRequest& request);

}  // namespace qv
