/*
 * Exposes the name list's single field to the schema.
 */
#include "ranking/Data_NameList.h"

#include "platform/schema/Schema.h"

namespace qv {

void Data_NameList::describe(Schema<Data_NameList>& s) { s.field("names", &Data_NameList::names); }

}  // namespace qv
