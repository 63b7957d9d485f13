/*
 * Performs one GET on the calling thread and turns each outcome into an HttpResult. curl calls
 * back into writeBody for data and into progress for cancelling; both can abort the transfer. The
 * flag in Body then tells a too large body from other write errors. Nothing is kept between calls
 * but the one-time curl setup.
 */
#include "platform/net/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace qv {

namespace {
struct Body {
  std::string text;
  size_t cap = 0;
  bool overflow = false;
};

// Returning fewer bytes than given makes curl stop. With a cap of 100 and 80 bytes held, a chunk
// of 30 is refused whole.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > body->cap) {
    body->overflow = true;
    return 0;  // aborts the transfer
  }
  body->text.append(data, n);
  return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  // Any nonzero value aborts the transfer.
  return cancel && cancel->load() ? 1 : 0;
}

void globalInit() {
  static std::once_flag once;
  // Workers may arrive here together, and call_once makes the others wait until the setup is done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpResult performGet(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel) {
  HttpResult result;
  if (std::string why = refusedAddress(request); !why.empty()) {
    result.error = why;
    return result;
  }
  globalInit();
  // Frees the handle on every return path.
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "cannot start an HTTP transfer";
    return result;
  }
  CURL* c = curl.get();
  Body body;
  body.cap = limits.maxBodyBytes;
  // Zeroed so that an empty first character means curl wrote no message, and the general text for
  // the code is used.
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  // Without this, curl's timeouts may use signals, which do not suit several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, request.allowPlainHttp ? "http,https" : "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  // Covers the whole transfer, connecting included.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Can stop a body by its announced length; writeBody counts what really arrives, for responses
  // that announce none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "qorva");
  if (cancel) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, cancel);
    // curl leaves progress calls off by default, so without this the cancel flag would never be
    // read.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  // Checked before the general error, because an abort from writeBody reaches here only as a write
  // error.
  if (body.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    result.error = "response body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (rc != CURLE_OK) {
    result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
  } else if (result.status >= 400) {
    // curl counts a 404 as a completed transfer, so the status needs its own test. The body is
    // dropped in that case.
    result.error = "HTTP error " + std::to_string(result.status);
  } else {
    result.ok = true;
    result.body = std::move(body.text);
  }
  return result;
}

}  // namespace qv
