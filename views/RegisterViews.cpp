#include "views/RegisterViews.h"

#include "platform/schema/Schema.h"
#include "views/Behaviour_SetLevelSliderPosition.h"
#include "views/View_EditorImageFollowInput.h"
#include "views/View_FakeSceneProgress.h"
#include "views/View_LoadingText.h"
#include "views/View_ManagerSceneSliderProgress.h"
#include "views/View_GemCoinScoreText.h"
#include "views/View_LevelSlider.h"
#include "views/View_PrintScreenButton.h"
#include "views/View_SafeArea.h"
#include "views/View_ScaleFadeUIImage.h"

namespace qv {

void registerViewsComponents(Registry& registry) {
  using TextType = View_GemCoinScoreText::TextType;
  using CompareAxis = View_LevelSlider::CompareAxis;
  registry.enumeration<TextType>("TextType", {{"Coin", TextType::Coin}, {"Gem", TextType::Gem}, {"Score", TextType::Score}});
  registry.enumeration<CompareAxis>(
      "CompareAxis", {{"X", CompareAxis::X}, {"Y", CompareAxis::Y}, {"Z", CompareAxis::Z}, {"All", CompareAxis::All}});
  registry.component<View_GemCoinScoreText>("View_GemCoinScoreText");
  registry.component<View_LevelSlider>("View_LevelSlider");
  registry.component<Behaviour_SetLevelSliderPosition>("Behaviour_SetLevelSliderPosition");
  registry.component<View_SafeArea>("View_SafeArea");
  registry.component<View_ScaleFadeUIImage>("View_ScaleFadeUIImage");
  registry.component<View_PrintScreenButton>("View_PrintScreenButton");
  registry.component<View_EditorImageFollowInput>("View_EditorImageFollowInput");
  registry.component<View_LoadingText>("View_LoadingText");
  registry.component<View_ManagerSceneSliderProgress>("View_ManagerSceneSliderProgress");
  registry.component<View_FakeSceneProgress>("View_FakeSceneProgress");
}

}  // namespace qv
