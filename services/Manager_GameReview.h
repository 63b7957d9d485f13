#pragma once
// Asks the in-app review service for a rating once: at the first scene load
// at which the analytics level is 3 or more. "GAME_REVIEW" = 1 marks that the
// review flow was launched; its presence alone stops further requests.
#include <string>

namespace qv {

class Scene;
enum class LoadMode;

class Manager_GameReview {
 public:
  static constexpr const char* kReviewKey = "GAME_REVIEW";

  // Start-up hook: listens to every later scene load.
  static void Initialize();
  static void CheckAndShowGameViewScreen(Scene& scene, LoadMode mode);
};

}  // namespace qv
