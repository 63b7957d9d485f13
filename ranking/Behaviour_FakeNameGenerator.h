#pragma once
// Picks display names for rivals at random from a name list; without one it
// loads the default list "QorvaKit/FakeNamesListDefault".
#include <memory>
#include <random>
#include <string>

#include "platform/runtime/Component.h"
#include "ranking/Data_NameList.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_FakeNameGenerator : public Component {
 public:
  static constexpr const char* kDefaultList = "QorvaKit/FakeNamesListDefault";

 protected:
  std::shared_ptr<Data_NameList> _fakeNamesAsset;

 public:
  // Seeded from the engine's wall clock when the component is created, so a run
  // started at a given clock (a headless replay) draws the same names.
  std::mt19937 rnd;

  static void describe(Schema<Behaviour_FakeNameGenerator>& s);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  void Setup();
  // Each name equally likely; empty when the list holds none.
  std::string GetRandomName();

  const std::shared_ptr<Data_NameList>& fakeNamesAsset() const { return _fakeNamesAsset; }
  void setFakeNamesAsset(std::shared_ptr<Data_NameList> list) { _fakeNamesAsset = std::move(list); }
};

}  // namespace qv
