// panel_start: counting starts, the welcome panel, and wiping the saved data.
#include "ui/PanelStart.hpp"

#include "flight/ControlsPrefs.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::prefs::PreferencesStore;

PW_DEFINE_COMPONENT(panel_start)

void panel_start::OnStart() {
  PreferencesStore& store = PreferencesStore::Current();
  count = store.GetInt(PREF_KEY_USER_INT) + 1;
  store.SetInt(PREF_KEY_USER_INT, count);
  store.Save();  // counted even if the run ends badly: the welcome shows once
  if (SceneObject* panel = Panel.Get()) panel->SetActive(store.GetInt(PREF_KEY_USER_INT) == 1);
}

void panel_start::ClosePanel() {
  if (SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

void panel_start::WipeSavedData() {
  PreferencesStore& store = PreferencesStore::Current();
  store.DeleteAll();
  // Saved at once, and the control choices read again from the empty store at their next
  // use: otherwise the next single change would write one key and the next start would
  // read the others as off.
  store.Save();
  flight::ControlsPrefs::Unload();
  Log::Info("Wiped the saved data");
  // The menus read the store afresh; time runs again if the wipe came from the pause menu.
  Time::SetTimeScale(1.0f);
  if (Scene* scene = SceneManager::ActiveScene()) SceneManager::LoadScene(scene->Name());
}

}  // namespace pw::ui
