#pragma once
// An HTTP or HTTPS server on 127.0.0.1, on a free port, running on its own
// thread for the length of a test. The certificate is the self-signed one
// made at build time (QORVA_TEST_CERT / QORVA_TEST_KEY).
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace qv::testing {

class LoopbackServer {
 public:
  explicit LoopbackServer(bool tls) {
    if (tls) server_ = std::make_unique<httplib::SSLServer>(QORVA_TEST_CERT, QORVA_TEST_KEY);
    else server_ = std::make_unique<httplib::Server>();
    scheme_ = tls ? "https" : "http";
  }
  ~LoopbackServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::Server& routes() { return *server_; }

  // Call after the routes are set.
  void start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the accept loop runs would be lost and the join would hang.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string url(const std::string& path) const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace qv::testing
