#pragma once
// Gives its scene object a string id by which the game manager finds it.
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class GameManager;

class Behaviour_ID : public Component {
 public:
  static void describe(Schema<Behaviour_ID>& s);

  const std::string& ID() const { return _id; }
  void setID(std::string id) { _id = std::move(id); }

  void onFirstFrame() override;

 private:
  GameManager* _gameManager() const;

  std::string _id;
};

}  // namespace qv
