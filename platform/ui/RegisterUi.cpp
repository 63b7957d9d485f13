/*
 * Enters the UI types into a Registry under the text names they go by. registerUiComponents is the
 * entry point: it adds the enumerations through a file-local helper, then the UiPadding record,
 * then the component types. Each call pairs a C++ type with a name written as a string, and the
 * compiler does not check that the two agree. No state is kept here between calls; everything goes
 * to the registry passed in.
 */
#include "platform/ui/RegisterUi.h"

#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerEvents.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace qv {
namespace {
// Each list pairs text names with enumerators by hand. A new enumerator compiles without an entry
// here, so it must be added to its list as well, or the registry is not told of it by this code.
// Renaming an enumerator in C++ leaves its text name as it was until the string is changed too.
void registerEnumerations(Registry& r) {
  r.enumeration<UiScaleMode>("UiScaleMode", {{"ConstantPixels", UiScaleMode::ConstantPixels},
                                             {"ScaleWithScreen", UiScaleMode::ScaleWithScreen}});
  r.enumeration<UiAlign>("UiAlign", {{"TopLeft", UiAlign::TopLeft},
                                     {"Top", UiAlign::Top},
                                     {"TopRight", UiAlign::TopRight},
                                     {"Left", UiAlign::Left},
                                     {"Center", UiAlign::Center},
                                     {"Right", UiAlign::Right},
                                     {"BottomLeft", UiAlign::BottomLeft},
                                     {"Bottom", UiAlign::Bottom},
                                     {"BottomRight", UiAlign::BottomRight}});
  r.enumeration<UiFillMethod>("UiFillMethod", {{"None", UiFillMethod::None},
                                               {"Horizontal", UiFillMethod::Horizontal},
                                               {"Vertical", UiFillMethod::Vertical},
                                               {"Radial", UiFillMethod::Radial}});
  r.enumeration<UiSliderDirection>("UiSliderDirection", {{"LeftToRight", UiSliderDirection::LeftToRight},
                                                         {"RightToLeft", UiSliderDirection::RightToLeft},
                                                         {"BottomToTop", UiSliderDirection::BottomToTop},
                                                         {"TopToBottom", UiSliderDirection::TopToBottom}});
  r.enumeration<UiContentType>("UiContentType", {{"Standard", UiContentType::Standard},
                                                 {"Integer", UiContentType::Integer},
                                                 {"Decimal", UiContentType::Decimal},
                                                 {"Alphanumeric", UiContentType::Alphanumeric},
                                                 {"Password", UiContentType::Password}});
  r.enumeration<UiArrangement>("UiArrangement", {{"Horizontal", UiArrangement::Horizontal},
                                                 {"Vertical", UiArrangement::Vertical},
                                                 {"Grid", UiArrangement::Grid}});
}
}  // namespace

void registerUiComponents(Registry& registry) {
  registerEnumerations(registry);
  registry.record<UiPadding>("UiPadding");
  // Each call passes only a type and its name, so a further component type needs one more line
  // here and its header among the includes.
  registry.component<UiCanvas>("UiCanvas");
  registry.component<UiRect>("UiRect");
  registry.component<UiGroup>("UiGroup");
  registry.component<UiText>("UiText");
  // UiStyledText, like UiToggleGroup below, has no include of its own name; the headers above
  // bring it in.
  registry.component<UiStyledText>("UiStyledText");
  registry.component<UiImage>("UiImage");
  registry.component<UiSlider>("UiSlider");
  registry.component<UiButton>("UiButton");
  registry.component<UiToggleGroup>("UiToggleGroup");
  registry.component<UiToggle>("UiToggle");
  registry.component<UiInputField>("UiInputField");
  registry.component<UiLayout>("UiLayout");
  registry.component<UiPointerEvents>("UiPointerEvents");
}

}  // namespace qv
