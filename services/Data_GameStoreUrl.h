#pragma once
// The game's store page on each platform, loaded from "QorvaKit/StoreUrl".
#include <string>

namespace qv {

template <class T>
class Schema;

struct Data_GameStoreUrl {
  static constexpr const char* kResourcePath = "QorvaKit/StoreUrl";
  static void describe(Schema<Data_GameStoreUrl>& s);
  std::string androidGameUrl, iosGameUrl;
};

}  // namespace qv
