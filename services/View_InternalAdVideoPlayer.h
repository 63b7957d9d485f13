#pragma once
// The studio's own promotion: fetches a catalogue of its other games, shows
// one at random (video, title, subtitle) and makes the panel's buttons open
// that game's store page. Which catalogue is fetched is a remote value, read
// once the remote configuration is connected.
#include <string>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "services/GameUrls.h"

namespace qv {

template <class T>
class Schema;
class UiButton;
class UiText;
class VideoPlayer;
struct HttpResult;

class View_InternalAdVideoPlayer : public Component {
 public:
  static void describe(Schema<View_InternalAdVideoPlayer>& s);
  // The studio server's catalogues; project.json's "promotion.catalogueBaseUrl" replaces it.
  static constexpr const char* kDefaultTrevaneUrl = "https://promo.qorva.games/ads/";
  static constexpr const char* kRemoteKey = "trevane_ad";

  void onEnable() override;

  void UpdateAd();
  void Save();
  void Load();

  // The address of the catalogue named by the remote value (empty when missing).
  std::string catalogueUrl() const;
  std::string TREVANE_URL() const;

  Ref<VideoPlayer> _videoPlayer;
  std::vector<Ref<UiButton>> _adButtons;
  std::vector<Ref<UiText>> _titleTexts;
  std::vector<Ref<UiText>> _subTexts;
  std::string _json;
  GameUrls _gameUrls;
  EventHook<> OnSuccess;
  EventHook<std::string> OnClick;
  bool _debug = false;
  std::string _debugUrl;

 private:
  void DownloadFromRemote();
  void download(const std::string& url);
  void downloaded(const HttpResult& result);
  void openGame(const GameUrl& game);
};

}  // namespace qv
