#include "character/RegisterCharacter.h"

#include "character/Behaviour_ExpressionChanger.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerCharacterComponents(Registry& registry) {
  registry.record<ExpressionObject>("ExpressionObject");
  registry.record<ExpressionBlendShape>("ExpressionBlendShape");
  registry.component<Behaviour_ExpressionChanger>("Behaviour_ExpressionChanger");
}

}  // namespace qv
