/*
 * Runs a graph of named states whose transitions depend on parameter values, and has the
 * ClipPlayer on the same object play the clip of each state entered. onCreate copies the starting
 * values into values_, the setters change them there, and onFrame asks holds which transition out
 * of the current state may be taken. enter is the one place that moves current_, whether called
 * for the entry state, for a transition or through enterState. parameters and values_ are matched
 * by index, so their order must stay the same once onCreate has run.
 */
#include "platform/anim/ClipStateMachine.h"

#include <cmath>

#include "platform/anim/ClipPlayer.h"
#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void ClipParameter::describe(Schema<ClipParameter>& s) {
  s.field("name", &ClipParameter::name).field("kind", &ClipParameter::kind).field("value", &ClipParameter::value);
}

void ClipCondition::describe(Schema<ClipCondition>& s) {
  s.field("parameter", &ClipCondition::parameter).field("test", &ClipCondition::test).field("threshold", &ClipCondition::threshold);
}

void ClipTransition::describe(Schema<ClipTransition>& s) {
  s.field("to", &ClipTransition::to).field("conditions", &ClipTransition::conditions);
}

void ClipState::describe(Schema<ClipState>& s) {
  s.field("name", &ClipState::name).field("clip", &ClipState::clip).field("transitions", &ClipState::transitions);
}

void ClipStateMachine::describe(Schema<ClipStateMachine>& s) {
  s.field("parameters", &ClipStateMachine::parameters)
      .field("states", &ClipStateMachine::states)
      .field("entryState", &ClipStateMachine::entryState);
  s.report("state", &ClipStateMachine::currentState);
  s.op("SetTrigger", &ClipStateMachine::SetTrigger).op("ResetTrigger", &ClipStateMachine::ResetTrigger);
}

namespace {
// Words for the error text in checked, which puts them before "parameter".
const char* kindName(ParameterKind k) {
  switch (k) {
    case ParameterKind::Float: return "float";
    case ParameterKind::Int: return "whole-number";
    case ParameterKind::Bool: return "boolean";
    case ParameterKind::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

void ClipStateMachine::onCreate() {
  values_.clear();
  for (const auto& p : parameters) {
    // Each starting value is brought into the form its kind uses at run time: a whole number of
    // 2.7 becomes 2 and -2.7 becomes -2, while a boolean or trigger of 5 becomes 1.
    float v = p.value;
    if (p.kind == ParameterKind::Int) v = std::trunc(v);
    if (p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger) v = v != 0 ? 1.0f : 0.0f;
    values_.push_back(v);
  }
  checkAuthored();
}

// Mistakes in the authored graph are named once, at creation; at run time they only make a
// transition never hold.
void ClipStateMachine::checkAuthored() const {
  const std::string who = "ClipStateMachine on '" + object().name() + "'";
  for (const auto& s : states)
    for (const auto& t : s.transitions) {
      if (stateIndex(t.to) < 0) Log::error(who + ": state '" + s.name + "' leads to '" + t.to + "', which is not a state");
      for (const auto& c : t.conditions)
        if (parameterIndex(c.parameter) < 0)
          Log::error(who + ": a transition of state '" + s.name + "' tests '" + c.parameter + "', which is not a parameter");
    }
  if (!entryState.empty() && stateIndex(entryState) < 0) Log::error(who + ": the entry state '" + entryState + "' is not a state");
}

// Gives the first match, so a later parameter with the same name is never reached. stateIndex
// treats states the same way.
int ClipStateMachine::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

int ClipStateMachine::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

// Guards the typed setters and getters. A caller that accepts a single kind passes it twice;
// getBool passes two different ones. The size test also refuses a parameter added after onCreate,
// which has no entry in values_ yet.
int ClipStateMachine::checked(std::string_view name, ParameterKind a, ParameterKind b, const char* what) const {
  int i = parameterIndex(name);
  if (i >= 0 && size_t(i) < values_.size() && (parameters[size_t(i)].kind == a || parameters[size_t(i)].kind == b)) return i;
  std::string why = i < 0 ? "has no parameter '" + std::string(name) + "'"
                          : "has '" + std::string(name) + "' as a " + kindName(parameters[size_t(i)].kind) + " parameter";
  Log::error("ClipStateMachine on '" + object().name() + "' " + why + "; cannot " + what + " it");
  return -1;
}

// Looks without logging, so it suits a caller that only wants to know whether a parameter is
// there.
bool ClipStateMachine::hasParameter(std::string_view name, ParameterKind kind) const {
  int i = parameterIndex(name);
  return i >= 0 && parameters[size_t(i)].kind == kind;
}

bool ClipStateMachine::setFloat(std::string_view name, float value) {
  int i = checked(name, ParameterKind::Float, ParameterKind::Float, "set a float on");
  if (i < 0) return false;
  values_[size_t(i)] = value;
  return true;
}

bool ClipStateMachine::setInt(std::string_view name, int32_t value) {
  int i = checked(name, ParameterKind::Int, ParameterKind::Int, "set a whole number on");
  if (i < 0) return false;
  // Kept as a float like the other kinds, so holds can compare them all in the same way.
  values_[size_t(i)] = float(value);
  return true;
}

bool ClipStateMachine::setBool(std::string_view name, bool value) {
  int i = checked(name, ParameterKind::Bool, ParameterKind::Bool, "set a boolean on");
  if (i < 0) return false;
  values_[size_t(i)] = value ? 1.0f : 0.0f;
  return true;
}

bool ClipStateMachine::setTrigger(std::string_view name) {
  int i = checked(name, ParameterKind::Trigger, ParameterKind::Trigger, "set");
  if (i < 0) return false;
  // Stays set across frames until a transition that names it is taken or resetTrigger clears it.
  values_[size_t(i)] = 1;
  return true;
}

bool ClipStateMachine::resetTrigger(std::string_view name) {
  int i = checked(name, ParameterKind::Trigger, ParameterKind::Trigger, "reset");
  if (i < 0) return false;
  values_[size_t(i)] = 0;
  return true;
}

float ClipStateMachine::getFloat(std::string_view name) const {
  int i = checked(name, ParameterKind::Float, ParameterKind::Float, "read a float from");
  return i < 0 ? 0.0f : values_[size_t(i)];
}

int32_t ClipStateMachine::getInt(std::string_view name) const {
  int i = checked(name, ParameterKind::Int, ParameterKind::Int, "read a whole number from");
  return i < 0 ? 0 : int32_t(values_[size_t(i)]);
}

bool ClipStateMachine::getBool(std::string_view name) const {
  // Reading a trigger here does not spend it.
  int i = checked(name, ParameterKind::Bool, ParameterKind::Trigger, "read a boolean from");
  return i >= 0 && values_[size_t(i)] != 0;
}

std::string ClipStateMachine::currentState() const {
  return current_ < 0 || size_t(current_) >= states.size() ? std::string() : states[size_t(current_)].name;
}

bool ClipStateMachine::holds(const ClipCondition& c) const {
  int i = parameterIndex(c.parameter);
  // No log here, since this runs every frame; checkAuthored has already named unknown parameters
  // at creation.
  if (i < 0 || size_t(i) >= values_.size()) return false;
  const float v = values_[size_t(i)];
  // The parameter's kind is not consulted: IsSet on a float of 0.5 holds because it is not 0.
  // Equal and NotEqual compare exactly, with no tolerance.
  switch (c.test) {
    case ConditionTest::Greater: return v > c.threshold;
    case ConditionTest::Less: return v < c.threshold;
    case ConditionTest::Equal: return v == c.threshold;
    case ConditionTest::NotEqual: return v != c.threshold;
    case ConditionTest::IsSet: return v != 0;
    case ConditionTest::IsUnset: return v == 0;
  }
  return false;
}

bool ClipStateMachine::holds(const ClipTransition& t) const {
  // An unknown target never holds, which is why onFrame can pass the index of t.to to enter
  // without a check of its own.
  if (stateIndex(t.to) < 0) return false;
  for (const auto& c : t.conditions)
    if (!holds(c)) return false;
  return true;
}

bool ClipStateMachine::enterState(std::string_view name) {
  int i = stateIndex(name);
  if (i < 0) {
    Log::error("ClipStateMachine on '" + object().name() + "' has no state '" + std::string(name) + "'");
    return false;
  }
  // No transition is passed, so triggers that are set stay set.
  enter(i, nullptr);
  return true;
}

void ClipStateMachine::enter(int state, const ClipTransition* by) {
  // A trigger is spent by the transition that used it.
  if (by)
    for (const auto& c : by->conditions) {
      int i = parameterIndex(c.parameter);
      if (i >= 0 && parameters[size_t(i)].kind == ParameterKind::Trigger) values_[size_t(i)] = 0;
    }
  // The state changes before the clip is looked at, so it counts as entered even when the player
  // is missing or refuses the clip.
  current_ = state;
  const ClipState& s = states[size_t(state)];
  // Whatever the player was playing goes on through a state without a clip.
  if (s.clip.empty()) return;
  // play starts from the beginning each time, so a transition from a state to itself restarts its
  // clip.
  if (ClipPlayer* player = object().getComponent<ClipPlayer>()) player->play(s.clip);
  else Log::error("ClipStateMachine on '" + object().name() + "' needs a ClipPlayer on the same object to play '" + s.clip + "'");
}

void ClipStateMachine::onFirstFrame() {
  // A state entered through enterState before the first frame is kept.
  if (current_ >= 0 || states.empty()) return;
  int entry = entryState.empty() ? 0 : stateIndex(entryState);
  // An unknown entry state, already logged by checkAuthored, falls back to the first state.
  enter(entry < 0 ? 0 : entry, nullptr);
}

void ClipStateMachine::onFrame() {
  // States may be replaced from code; the machine then waits for enterState.
  if (current_ < 0 || size_t(current_) >= states.size()) return;
  for (const auto& t : states[size_t(current_)].transitions)
    if (holds(t)) {
      // enter spends the triggers this transition names, so the next state cannot be left next
      // frame on the same trigger unless it is set again.
      enter(stateIndex(t.to), &t);
      return;
    }
}

}  // namespace qv
