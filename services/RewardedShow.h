#pragma once
// Asks the ads facade for a rewarded show on behalf of a call or a button. With no ad service
// installed nobody would ever answer, and an offer that hid itself on the press would stay hidden;
// so the show fails instead, after the press's own hooks have run, as a service that has no video
// would fail it. A service installed later is asked as usual.
namespace qv {

class Runtime;

void showRewardedOrFail(Runtime& runtime);

}  // namespace qv
