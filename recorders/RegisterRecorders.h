/*
 * Gives registerFrameworkComponents its entry point for adding the recorders' types.
 */
#pragma once

namespace qv {

class Registry;

void registerRecordersComponents(Registry& registry);

}  // namespace qv
