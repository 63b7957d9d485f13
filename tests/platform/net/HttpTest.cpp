/*
 * Checks what an asynchronous GET hands back, body and status or an error text, mostly against a
 * local server that each test sets up. Requests go through get, which runs frames until the
 * callback has fired. Limits are shared settings, changed before the call they are meant for. A
 * server needs its routes first, then start, and only then url, because the port is not known
 * earlier.
 */
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "tests/platform/net/HttpWait.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class HttpGet : public TestRuntime {
 protected:
  // Both timeouts are well under the ten seconds framesUntil waits by default, so a dead
  // connection comes back as an error result before the wait gives up.
  HttpGet() {
    Http::limits().connectTimeoutMs = 2000;
    Http::limits().totalTimeoutMs = 3000;
  }
  HttpResult get(const std::string& url, bool plainHttp = false) {
    std::optional<HttpResult> result;
    Http::get(*rt, {url, plainHttp}, [&](const HttpResult& r) { result = r; });
    EXPECT_FALSE(result) << "a result never arrives inside the call";
    EXPECT_TRUE(framesUntil(*rt, [&] { return result.has_value(); }));
    // If the wait ran out, a default result lets the test go on to its own checks instead of
    // reading an empty optional.
    return result.value_or(HttpResult{});
  }
};

TEST_F(HttpGet, AnHttpsServerWithATrustedCertificateAnswersWithItsBody) {
  LoopbackServer server(true);
  server.routes().Get("/ads/x.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"urls\":[]}", "application/json");
  });
  server.start();
  // The server's certificate is self-signed, so it is named as its own authority here. The next
  // test leaves this out and expects the refusal.
  Http::limits().caFile = QORVA_TEST_CERT;
  HttpResult r = get(server.url("/ads/x.json"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"urls\":[]}");
}

TEST_F(HttpGet, ASelfSignedCertificateThatIsNotTrustedIsRefused) {
  LoopbackServer server(true);
  server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  server.start();
  HttpResult r = get(server.url("/"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  // The text is checked too, so that a mere connection failure cannot pass for a rejected
  // certificate.
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST_F(HttpGet, ErrorsStatusesOversizedBodiesAndPlainRedirectsFail) {
  LoopbackServer server(true);
  server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x'), "text/plain");
  });
  server.routes().Get("/to-http", [](const httplib::Request&, httplib::Response& res) {
    // The request began as https without leave for plain http, so this hop must end in an error.
    res.set_redirect("http://127.0.0.1:9/plain");
  });
  server.start();
  Http::limits().caFile = QORVA_TEST_CERT;
  Http::limits().maxBodyBytes = 4096;
  struct Case {
    std::string path, error;
  };
  for (const Case& c : {Case{"/missing", "HTTP error 404"}, Case{"/big", "response body larger than 4096 bytes"},
                        Case{"/to-http", "http"}}) {
    HttpResult r = get(server.url(c.path));
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_TRUE(r.body.empty()) << c.path;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
  }
}

TEST_F(HttpGet, AStalledServerIsAbandonedAtTheTotalTimeout) {
  // Atomic because the handler polls it on a server thread while the test sets it. It is declared
  // before the server and so outlives it.
  std::atomic<bool> release{false};
  LoopbackServer server(false);
  server.routes().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content("late", "text/plain");
  });
  server.start();
  Http::limits().totalTimeoutMs = 300;
  HttpResult r = get(server.url("/stall"), true);
  // Must come before the server is destroyed: its destructor joins the thread, which would wait
  // forever on a handler still looping.
  release = true;
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out after"), std::string::npos) << r.error;
}

TEST_F(HttpGet, OnlyHttpsIsFetchedUnlessPlainHttpIsAllowedAndOfflineFailsAtOnce) {
  EXPECT_NE(get("http://127.0.0.1:9/").error.find("only https"), std::string::npos);
  EXPECT_NE(get("file:///etc/passwd", true).error.find("only http and https"), std::string::npos);
  Http::setOffline(true);
  HttpResult r = get("https://127.0.0.1:9/");
  EXPECT_EQ(r.error, "the network is off");
  // A request refused while offline still reports through the callback, but leaves nothing under
  // way.
  EXPECT_EQ(Http::pending(), 0u);
}

}  // namespace
}  // namespace qv::testing
