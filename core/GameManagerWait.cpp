/*
 * Coroutine that polls for the manager at frame ends, then passes it to the callback or logs its
 * absence.
 */
#include "core/GameManagerWait.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"

namespace qv {

Routine waitForGameManager(std::function<void(GameManager&)> found) {
  for (int i = 0; i < kGameManagerWaitFrames && !GameManager::instance; ++i) co_await endOfFrame();
  // Read again after the loop, since the manager may have appeared during the very last wait.
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::error("Game Manager not found at scene...");
    co_return;
  }
  found(*gm);
}

}  // namespace qv
