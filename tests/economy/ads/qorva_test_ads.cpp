// The runner with one more component: a scripted rewarded-ad adapter that a
// test scene places like a real adapter. It fills the ads facade's show slot
// and, half a second after each show, reports the outcome it was given.
#include <iostream>

#include "apps/qorva/App.h"
#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "services/QorvaAds.h"

namespace qv {

class Test_RewardedAdAdapter : public Component {
 public:
  bool _earn = true;
  float _delay = 0.5f;

  static void describe(Schema<Test_RewardedAdAdapter>& s) {
    s.field("_earn", &Test_RewardedAdAdapter::_earn).field("_delay", &Test_RewardedAdAdapter::_delay);
  }

  void onEnable() override {
    QorvaAds::registerReset();
    QorvaAds::ShowRewarded = Delegate<void()>::lambda([earn = _earn, delay = _delay] {
      Log::info(std::string("test ads: rewarded shown, ") + (earn ? "earning" : "failing"));
      Runtime::get().system<Tweens>().delayedCall(
          delay, [earn] { earn ? QorvaAds::OnEarnRewarded.raise() : QorvaAds::OnFailRewarded.raise(); });
    });
  }
  void onDisable() override { QorvaAds::ShowRewarded.clear(); }
};

}  // namespace qv

int main(int argc, char** argv) {
  qv::Registry::global().component<qv::Test_RewardedAdAdapter>("Test_RewardedAdAdapter");
  std::vector<std::string> args(argv + 1, argv + argc);
  return qv::app::runQorva(args, std::cout, std::cerr);
}
