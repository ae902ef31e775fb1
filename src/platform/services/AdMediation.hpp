// The ad mediation service: initialisation with a game id, rewarded ads for an ad unit,
// and impression events. Every outcome reaches its listeners on the main thread at the
// start of a frame (Services::Post), never inside the call that caused it. Each call
// writes one "services: ..." info line. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ui/ListenerList.hpp"

namespace pw::platform::services {

enum class AdState { Unloaded, Loading, Loaded, Showing };

/// One rewarded ad of an ad unit, made by the service. The listeners are lists of their
/// own, so a component subscribes what it needs and removes it by id.
class RewardedAd {
 public:
  explicit RewardedAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
  virtual ~RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  const std::string& AdUnitId() const { return _adUnitId; }
  AdState State() const { return _state; }

  void Load();
  /// Shows a loaded ad; anything else fails to show (with a message).
  void Show();

  ui::ListenerList<> loaded;
  ui::ListenerList<const std::string&> failedToLoad;
  ui::ListenerList<> shown;
  ui::ListenerList<const std::string&> failedToShow;
  ui::ListenerList<> closed;
  ui::ListenerList<> clicked;
  /// The reward's type and amount, both as text.
  ui::ListenerList<const std::string&, const std::string&> userRewarded;

  // --- The back end's side ----------------------------------------------------------------
  void SetState(AdState state) { _state = state; }

 protected:
  virtual void DoLoad() = 0;
  virtual void DoShow() = 0;

 private:
  std::string _adUnitId;
  AdState _state = AdState::Unloaded;
};

/// The text with every byte that is not well-formed UTF-8 replaced by U+FFFD: what an ad
/// network sends is outside input, and the log takes only UTF-8.
std::string ValidUtf8(std::string_view text);
/// An impression record as indented JSON (invalid UTF-8 replaced), or "null".
std::string ImpressionText(const nlohmann::json& data);

class AdMediation {
 public:
  /// Done: an empty message on success, else why it failed.
  using InitDone = std::function<void(bool ok, const std::string& message)>;

  virtual ~AdMediation() = default;
  /// At every frame's start, after the posted results: timers, children, the bus.
  virtual void Poll() {}

  void Initialize(const std::string& gameId, InitDone done);
  /// A new ad for the unit; the service keeps it alive as long as anyone holds it.
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId);
  /// An impression: the ad unit and its record (null when the event carries none).
  ui::ListenerList<const std::string&, const nlohmann::json&> impression;

 protected:
  virtual void DoInitialize(const std::string& gameId, InitDone done) = 0;
  virtual std::shared_ptr<RewardedAd> DoCreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace pw::platform::services
