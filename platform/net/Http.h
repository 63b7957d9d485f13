#pragma once
// HTTP GET off the main thread. Each request runs on its own worker thread
// with libcurl (certificate and host verification on, connect and total
// timeouts, a cap on the body, redirects only to https, no signals); its
// result is handed back on the main thread, through the runtime's posted
// work, in a later frame than the one that asked. With the network off every
// request fails at once, the same way, so offline paths can be tested.
#include <cstddef>
#include <functional>
#include <string>

namespace qv {

class Runtime;

// Applied to every request that does not set its own; project.json's "net.*"
// settings and tests change them. Reset with the runtime's statics.
struct HttpLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  size_t maxBodyBytes = 4u << 20;
  // Extra trusted certificates (a PEM file), for servers of a closed network.
  std::string caFile;
};

struct HttpRequest {
  std::string url;
  // Only https is asked for, unless the caller says plain http will do (the
  // reachability probe); redirects go to https in both cases.
  bool allowPlainHttp = false;
};

struct HttpResult {
  bool ok = false;    // a response with a status below 400 and a whole body
  long status = 0;    // 0 when no response came
  std::string body;
  std::string error;  // why not ok: the transfer's error text or "HTTP error 404"
};

class Http {
 public:
  using Done = std::function<void(const HttpResult&)>;

  static void get(Runtime& runtime, HttpRequest request, Done done);

  static void setOffline(bool offline);
  static bool offline();
  static HttpLimits& limits();
  // Requests still running, for tests that wait for a worker to give up.
  static size_t pending();
};

}  // namespace qv
