/*
 * Has no fields to register; the cell is handed over through SetCell.
 */
#include "grid/Behaviour_GridPositionIndicator.h"

#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GridPositionIndicator::describe(Schema<Behaviour_GridPositionIndicator>&) {}

}  // namespace qv
