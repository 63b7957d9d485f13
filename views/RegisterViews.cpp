/*
 * Ties the view types to the names the registry knows them by, together with the enumerations,
 * records and data types their fields are made of. One public function does the whole set, handing
 * the arrow, hold and theme types to a local helper at its end. A new view needs both its include
 * and its registration here.
 */
#include "views/RegisterViews.h"

#include "core/ExhibitionMode.h"
#include "platform/schema/Schema.h"
#include "views/Behaviour_ColorChanger.h"
#include "views/Behaviour_HoldTrigger.h"
#include "views/Data_ColorData.h"
#include "views/Manager_ColorChanger.h"
#include "views/View_ColorChanger.h"
#include "views/View_HoldTrigger.h"
#include "views/View_IndicatorArrow.h"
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

namespace {

// Within this group the enumerations come first, then the types with fields of them: colorType
// ahead of SerializableColorData, and ColoObjectType ahead of ColoObject.
void registerArrowHoldAndThemeComponents(Registry& registry) {
  registry.enumeration<ExhibitionMode>("ExhibitionMode", exhibitionModeNames());
  // The texts are paired with the enumerators by hand, so a new enumerator needs its own pair
  // here.
  registry.enumeration<SerializableColorData::colorType>(
      "colorType", {{"color", SerializableColorData::colorType::color}, {"material", SerializableColorData::colorType::material}});
  // Registered under a longer name than its C++ name Type, so a lookup by name has to use
  // ColoObjectType.
  registry.enumeration<ColoObject::Type>(
      "ColoObjectType", {{"image", ColoObject::Type::image}, {"model", ColoObject::Type::model}, {"sprite", ColoObject::Type::sprite}});
  registry.component<View_IndicatorArrow>("View_IndicatorArrow");
  registry.component<Behaviour_HoldTrigger>("Behaviour_HoldTrigger");
  registry.component<View_HoldTrigger>("View_HoldTrigger");
  // Records are plain structs kept by value inside other types: this one fills the list of
  // Data_ColorData, and ColoObject fills the list of View_ColorChanger. Data_ColorData itself is
  // registered as data, and components hold it through shared pointers.
  registry.record<SerializableColorData>("SerializableColorData");
  registry.record<ColoObject>("ColoObject");
  registry.data<Data_ColorData>("Data_ColorData");
  registry.component<View_ColorChanger>("View_ColorChanger");
  registry.component<Manager_ColorChanger>("Manager_ColorChanger");
  registry.component<Behaviour_ColorChanger>("Behaviour_ColorChanger");
}

}  // namespace

void registerViewsComponents(Registry& registry) {
  using TextType = View_GemCoinScoreText::TextType;
  using CompareAxis = View_LevelSlider::CompareAxis;
  // These names are independent of the order in which the enumerators are declared, since each
  // pair carries its own value.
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
  registerArrowHoldAndThemeComponents(registry);
}

}  // namespace qv
