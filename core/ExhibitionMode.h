#pragma once
// How a view draws a quantity that fills towards a target: a slider value,
// an image fill amount, or a text (remaining, current, remaining " / "
// total, current " / " total). Shared by the progression and HUD views.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv {

enum class ExhibitionMode : int32_t {
  Slider = 0,
  Image = 1,
  TextRemaining = 2,
  TextCurrent = 3,
  TextRemainingAndTotal = 4,
  TextCurrentAndTotal = 5,
};

// The authored names, for registering the enumeration wherever a view of it is registered.
inline std::vector<std::pair<std::string, ExhibitionMode>> exhibitionModeNames() {
  return {{"Slider", ExhibitionMode::Slider},
          {"Image", ExhibitionMode::Image},
          {"TextRemaining", ExhibitionMode::TextRemaining},
          {"TextCurrent", ExhibitionMode::TextCurrent},
          {"TextRemainingAndTotal", ExhibitionMode::TextRemainingAndTotal},
          {"TextCurrentAndTotal", ExhibitionMode::TextCurrentAndTotal}};
}

}  // namespace qv
