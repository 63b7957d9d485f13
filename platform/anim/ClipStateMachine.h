#pragma once
// Chooses which clip a ClipPlayer on the same object plays from named
// parameters that other components set: floats, whole numbers, booleans and
// triggers (booleans that a transition using them clears again).
//
// The machine is authored as data: its parameters with their starting
// values, and its states, each naming a clip of the player and listing
// transitions to other states. A transition is taken when every one of its
// conditions holds (one without conditions is taken at once). Once a frame
// the current state's transitions are tried in order and the first that
// holds is taken; the machine moves at most one state a frame, so two states
// that lead to each other cannot spin. Entering a state plays its clip.
//
// Setting a parameter the machine does not have, or one of another kind, is
// refused with an error each time, so a misspelt name shows up in the log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class ClipPlayer;

enum class ParameterKind : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// A float or whole number is compared with the threshold; a boolean or a
// trigger is tested with IsSet / IsUnset.
enum class ConditionTest : int32_t { Greater = 0, Less = 1, Equal = 2, NotEqual = 3, IsSet = 4, IsUnset = 5 };

struct ClipParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  float value = 0;  // the starting value: a number, or 0 / 1 for a boolean or trigger
  static void describe(Schema<ClipParameter>& s);
};

struct ClipCondition {
  std::string parameter;
  ConditionTest test = ConditionTest::Greater;
  float threshold = 0;
  static void describe(Schema<ClipCondition>& s);
};

struct ClipTransition {
  std::string to;
  std::vector<ClipCondition> conditions;
  static void describe(Schema<ClipTransition>& s);
};

struct ClipState {
  std::string name;
  std::string clip;  // a clip of the player; empty plays nothing
  std::vector<ClipTransition> transitions;
  static void describe(Schema<ClipState>& s);
};

class ClipStateMachine : public Component {
 public:
  std::vector<ClipParameter> parameters;
  std::vector<ClipState> states;
  std::string entryState;  // empty: the first state

  bool setFloat(std::string_view name, float value);
  bool setInt(std::string_view name, int32_t value);
  bool setBool(std::string_view name, bool value);
  bool setTrigger(std::string_view name);
  bool resetTrigger(std::string_view name);
  // Unknown names and other kinds are refused with an error and read 0 / false.
  float getFloat(std::string_view name) const;
  int32_t getInt(std::string_view name) const;
  bool getBool(std::string_view name) const;  // booleans and triggers
  bool hasParameter(std::string_view name, ParameterKind kind) const;

  // The current state's name, "" before the machine started or when it has no states.
  std::string currentState() const;
  // Enters a state now, as a transition would; an unknown name is refused with an error.
  bool enterState(std::string_view name);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  // Operations for hooks and buttons.
  void SetTrigger(const std::string& name) { setTrigger(name); }
  void ResetTrigger(const std::string& name) { resetTrigger(name); }

  static void describe(Schema<ClipStateMachine>& s);

 private:
  int parameterIndex(std::string_view name) const;
  // The parameter's index when it exists and is of one of the kinds; else logs and gives -1.
  int checked(std::string_view name, ParameterKind a, ParameterKind b, const char* what) const;
  int stateIndex(std::string_view name) const;
  bool holds(const ClipCondition& c) const;
  bool holds(const ClipTransition& t) const;
  void enter(int state, const ClipTransition* by);
  void checkAuthored() const;

  std::vector<float> values_;  // one per parameter, in their order
  int current_ = -1;
};

}  // namespace qv
