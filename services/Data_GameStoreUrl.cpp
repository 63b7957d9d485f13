/*
 * Maps the two store page addresses to schema fields named like their members.
 */
#include "services/Data_GameStoreUrl.h"

#include "platform/schema/Schema.h"

namespace qv {

void Data_GameStoreUrl::describe(Schema<Data_GameStoreUrl>& s) {
  s.field("androidGameUrl", &Data_GameStoreUrl::androidGameUrl).field("iosGameUrl", &Data_GameStoreUrl::iosGameUrl);
}

}  // namespace qv
