/*
 * Turns the settings file into a ServicesConfig by starting from the defaults and overwriting just
 * the keys that are present. A Reader wraps one JSON object with an error prefix, checks the type
 * of a value and writes it through a reference; the top level, ads and notifications each get
 * their own. The first error reported ends the load, and the half-filled config is dropped with
 * it.
 */
#include "platform/services/ServicesConfig.hpp"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.hpp"

namespace pw::platform::services {

using core::Failure;
using nlohmann::json;

namespace {

class Reader {
 public:
  // Keeps a reference to the object, so the parsed JSON must outlive the Reader.
  Reader(const json& object, std::string where) : _object(object), _where(std::move(where)) {}

  core::Result<void> Text(const char* key, std::string& out) const {
    // A missing key is a success and leaves out as it was; a key set to null is present and fails
    // the type check.
    if (const json* v = Find(key)) {
      if (!v->is_string()) return Bad(key, "a string");
      out = v->get<std::string>();
    }
    return {};
  }
  core::Result<void> Flag(const char* key, bool& out) const {
    if (const json* v = Find(key)) {
      if (!v->is_boolean()) return Bad(key, "true or false");
      out = v->get<bool>();
    }
    return {};
  }
  core::Result<void> Seconds(const char* key, float& out) const {
    if (const json* v = Find(key)) {
      // The type test comes first because get<double>() throws on a string, for example. 0 and
      // 3600 pass; -1 and 3601 fail.
      if (!v->is_number() || v->get<double>() < 0 || v->get<double>() > 3600) {
        return Bad(key, "a number of seconds from 0 to 3600");
      }
      out = v->get<float>();
    }
    return {};
  }
  const json* Find(const char* key) const {
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
  }
  Failure Bad(const char* key, const char* what) const {
    return Failure{_where + key + ": must be " + what};
  }

 private:
  const json& _object;
  std::string _where;
};

}  // namespace

core::Result<ServicesConfig> LoadServicesConfig(const std::filesystem::path& contentDir) {
  ServicesConfig config;
  const std::filesystem::path file = contentDir / ServicesConfig::FILE_NAME;
  std::error_code ec;
  // The error_code overload reports through ec instead of throwing; a false result, whatever its
  // cause, gives the defaults.
  if (!std::filesystem::exists(file, ec)) return config;
  core::Result<json> parsed = core::SceneLoader::ReadJson(file);
  if (!parsed.ok()) return Failure{parsed.Error()};
  const json& root = *parsed;
  const std::string name = file.string() + ": ";
  if (!root.is_object()) return Failure{name + "must be an object"};
  Reader top(root, name);
  for (auto [key, out] : {std::pair{"adGameId", &config.adGameId},
                          {"leaderboardId", &config.leaderboardId},
                          {"faqUrl", &config.faqUrl},
                          {"shareLink", &config.shareLink},
                          {"applicationId", &config.applicationId},
                          {"storeWebPage", &config.storeWebPage}}) {
    if (auto r = top.Text(key, *out); !r.ok()) return Failure{r.Error()};
  }
  if (const json* ads = top.Find("ads")) {
    if (!ads->is_object()) return top.Bad("ads", "an object");
    Reader r(*ads, name + "ads.");
    AdStandInSettings& a = config.ads;
    // Building the braced list runs all six reads, left to right, before the loop tests a result.
    // With fill set to 1 and loadSeconds to -1, both reads fail and the error names ads.fill.
    for (core::Result<void> step :
         {r.Seconds("initSeconds", a.initSeconds), r.Flag("fill", a.fill),
          r.Seconds("loadSeconds", a.loadSeconds),
          r.Seconds("countdownSeconds", a.countdownSeconds), r.Text("rewardType", a.rewardType),
          r.Text("rewardAmount", a.rewardAmount)}) {
      if (!step.ok()) return Failure{step.Error()};
    }
  }
  if (const json* n = top.Find("notifications")) {
    if (!n->is_object()) return top.Bad("notifications", "an object");
    Reader r(*n, name + "notifications.");
    for (core::Result<void> step : {r.Text("appName", config.notifications.appName),
                                    r.Text("icon", config.notifications.icon)}) {
      if (!step.ok()) return Failure{step.Error()};
    }
  }
  return config;
}

}  // namespace pw::platform::services
