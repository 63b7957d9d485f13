#pragma once
// The cross-promotion catalogue: the studio's other games, each with its
// texts, store pages and promotional video.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

template <class T>
class Schema;

struct GameUrl {
  static void describe(Schema<GameUrl>& s);
  std::string title, sub, android_url, ios_url, ad_url;
};

struct GameUrls {
  static void describe(Schema<GameUrls>& s);
  std::vector<GameUrl> urls;

  // One object with "urls", an array of objects of string members; missing
  // members (or members of another kind) leave the field empty, others are
  // ignored. Throws std::runtime_error for any other document.
  static GameUrls parse(std::string_view text);
  // Indented, in the same format.
  std::string toJson() const;
};

}  // namespace qv
