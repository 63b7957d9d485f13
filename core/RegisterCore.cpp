/*
 * Tells the registry which types of the game core exist and under which names, covering
 * components, the plain records nested in them and the enumerations they use. It is one flat list
 * run by a single call, so a new core type needs its header and its own line here.
 */
#include "core/RegisterCore.h"

#include "core/Behaviour_DestroyAfterDistance.h"
#include "core/Behaviour_EnemyReference.h"
#include "core/Behaviour_GameStateChanger.h"
#include "core/Behaviour_GameStateEvent.h"
#include "core/Behaviour_ID.h"
#include "core/Behaviour_IndestructibleRoot.h"
#include "core/Behaviour_OnDestroy.h"
#include "core/Behaviour_PlayerAttract.h"
#include "core/Behaviour_PlayerReference.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/LevelObject.h"
#include "core/Manager_LevelProgress.h"
#include "core/Manager_Scene.h"
#include "core/SceneSequence.h"
#include "core/Behaviour_SceneLoader.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerCoreComponents(Registry& registry) {
  // Each name is paired with its constant instead of relying on the order of the enum, so
  // reordering GameState does not shift the names.
  registry.enumeration<GameState>("GameState", {{"Play", GameState::Play},
                                                {"Pause", GameState::Pause},
                                                {"Wait", GameState::Wait},
                                                {"Stop", GameState::Stop},
                                                {"Win", GameState::Win},
                                                {"Lose", GameState::Lose}});
  // For a singleton type the registered name is also what the default onSecondInstance prints when
  // it warns about a second copy.
  registry.component<GameManager>("GameManager");
  registry.component<Behaviour_ID>("Behaviour_ID");
  registry.component<Behaviour_GameStateEvent>("Behaviour_GameStateEvent");
  registry.component<Behaviour_GameStateChanger>("Behaviour_GameStateChanger");
  registry.component<Behaviour_PlayerReference>("Behaviour_PlayerReference");
  registry.component<Behaviour_EnemyReference>("Behaviour_EnemyReference");
  registry.component<Behaviour_PlayerAttract>("Behaviour_PlayerAttract");
  registry.component<Behaviour_DestroyAfterDistance>("Behaviour_DestroyAfterDistance");
  registry.component<Behaviour_IndestructibleRoot>("Behaviour_IndestructibleRoot");
  registry.component<Behaviour_OnDestroy>("Behaviour_OnDestroy");
  using MenuMode = Manager_Scene::MenuMode;
  registry.enumeration<MenuMode>(
      "MenuMode", {{"None", MenuMode::None}, {"OnSceneEnd", MenuMode::OnSceneEnd}, {"OnSequenceEnd", MenuMode::OnSequenceEnd}});
  // A record and not a component, because sequences are plain values held in Manager_Scene's list
  // and have no scene object of their own.
  registry.record<SceneSequence>("SceneSequence");
  registry.component<Manager_Scene>("Manager_Scene");
  // Held by value in Manager_LevelProgress::levels, in the same way.
  registry.record<LevelObject>("LevelObject");
  registry.component<Manager_LevelProgress>("Manager_LevelProgress");
  registry.component<Behaviour_SceneLoader>("Behaviour_SceneLoader");
}

}  // namespace qv
