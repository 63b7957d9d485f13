/*
 * Makes the animation types known to the registry under fixed names: first the clip data from the
 * inside out, then the enumerations and records of the state machine, and last the two components.
 */
#include "platform/anim/RegisterAnim.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipStateMachine.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerAnimComponents(Registry& r) {
  r.record<VectorKey>("VectorKey");
  r.record<TransformTrack>("TransformTrack");
  r.record<AnimationClip>("AnimationClip");
  // These names are listed by hand, apart from the enum itself, so a new kind needs an entry here
  // as well as a case in kindName.
  r.enumeration<ParameterKind>("ParameterKind", {{"Float", ParameterKind::Float},
                                                 {"Int", ParameterKind::Int},
                                                 {"Bool", ParameterKind::Bool},
                                                 {"Trigger", ParameterKind::Trigger}});
  // A new test likewise needs an entry here and a case in ClipStateMachine::holds, which otherwise
  // returns false for it.
  r.enumeration<ConditionTest>("ConditionTest", {{"Greater", ConditionTest::Greater},
                                                 {"Less", ConditionTest::Less},
                                                 {"Equal", ConditionTest::Equal},
                                                 {"NotEqual", ConditionTest::NotEqual},
                                                 {"IsSet", ConditionTest::IsSet},
                                                 {"IsUnset", ConditionTest::IsUnset}});
  r.record<ClipParameter>("ClipParameter");
  r.record<ClipCondition>("ClipCondition");
  r.record<ClipTransition>("ClipTransition");
  r.record<ClipState>("ClipState");
  r.component<ClipPlayer>("ClipPlayer");
  r.component<ClipStateMachine>("ClipStateMachine");
}

}  // namespace qv
