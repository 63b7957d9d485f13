#include "services/Behaviour_ConnectionCheck.h"

#include "core/GameManager.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
bool playing() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->gameState == GameState::Play;
}
}  // namespace

void Behaviour_ConnectionCheck::describe(Schema<Behaviour_ConnectionCheck>& s) {
  s.field("_checkInterval", &Behaviour_ConnectionCheck::_checkInterval)
      .field("_pauseGame", &Behaviour_ConnectionCheck::_pauseGame);
  s.hook("OnConnectionLost", &Behaviour_ConnectionCheck::OnConnectionLost);
  s.op("CheckConnection", &Behaviour_ConnectionCheck::CheckConnection);
}

void Behaviour_ConnectionCheck::onFirstFrame() { callRepeating("CheckConnection", 0, _checkInterval); }

void Behaviour_ConnectionCheck::onDisable() { cancelCalls(); }

void Behaviour_ConnectionCheck::onAppPause(bool paused) { leftPlay(paused); }

// Regaining focus during Play raises the event as well, as the pause handler would.
void Behaviour_ConnectionCheck::onAppFocus(bool focused) { leftPlay(focused); }

void Behaviour_ConnectionCheck::leftPlay(bool away) {
  if (!playing() || !away) return;
  OnConnectionLost.raise();
  cancelCalls();
}

std::string Behaviour_ConnectionCheck::probeUrl() const {
  const auto& settings = runtime().project().settings;
  auto it = settings.find("connection.probeUrl");
  return it == settings.end() ? std::string(kDefaultProbeUrl) : it->second;
}

// One probe at a time: a slow answer must not stack requests behind it, nor
// raise the loss twice.
void Behaviour_ConnectionCheck::CheckConnection() {
  if (!playing() || probing_) return;
  probing_ = true;
  HttpRequest request{probeUrl(), true};
  Ref<Behaviour_ConnectionCheck> self(this);
  Http::get(runtime(), std::move(request), [self](const HttpResult& result) {
    Behaviour_ConnectionCheck* check = self.get();
    if (!check) return;
    check->probing_ = false;
    if (!result.ok && check->isActiveAndEnabled()) check->probeFailed();
  });
}

void Behaviour_ConnectionCheck::probeFailed() {
  // Checks cancelled meanwhile (a loss already raised, a disable) mean this answer is stale.
  if (!isCalling("CheckConnection")) return;
  GameManager* gm = GameManager::instance.get();
  if (_pauseGame && gm && gm->gameState != GameState::Pause) gm->PauseGame();
  OnConnectionLost.raise();
  cancelCalls();
}

}  // namespace qv
