#pragma once
// A runtime with the services', the core's and the UI's types registered, and
// the headless analytics service installed behind the facades.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/RegisterCore.h"
#include "platform/adapters/JsonLinesAnalytics.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "services/RegisterServices.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class Test_Counter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  static void describe(Schema<Test_Counter>& s) { s.op("Hit", &Test_Counter::Hit); }
};

class ServicesFixture : public TestRuntime {
 protected:
  ServicesFixture() {
    registerUiComponents(registry);
    registerCoreComponents(registry);
    registerServicesComponents(registry);
    registry.component<Test_Counter>("Test_Counter");
    counter = &make("Counter").addComponent<Test_Counter>();
  }

  // The headless analytics service over `remote` (ready with no values by default).
  JsonLinesAnalytics& installAnalytics(std::shared_ptr<RemoteConfigSource> remote = RemoteConfigSource::empty()) {
    auto service = std::make_shared<JsonLinesAnalytics>(std::move(remote));
    ServiceAdapters::setAnalytics(service);
    analytics = service.get();
    return *service;
  }

  // The analytics lines as JSON, of one kind of event ("design", "progression", "remote").
  std::vector<nlohmann::json> events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const std::string& line : analytics->lines()) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == kind) out.push_back(j);
    }
    return out;
  }

  void listen(EventHookBase& hook) {
    AuthoredListener l;
    l.target = &counter->object();
    l.operation = "Hit";
    hook.addAuthored(l);
  }
  int hits() const { return counter->hits; }

  Registry registry;
  Test_Counter* counter = nullptr;
  JsonLinesAnalytics* analytics = nullptr;
};

}  // namespace qv::testing
