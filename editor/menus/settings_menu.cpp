// The settings page (menu phase 4): its four sections and ten rows, and the
// row functions that read, apply and store language, music, volumes, grid,
// background and the look of disabled layers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using V = gm::Value;

// The position is the volume in tenths, so entry 7, "70%", stands for 0.7. The number of texts
// must agree with kVolumeCount.
const char* const kVolumeTexts[] = {"0%",  "10%", "20%", "30%", "40%", "50%",
                                    "60%", "70%", "80%", "90%", "100%"};
// Each count must equal the number of choice texts its rows carry, because shownChoice uses it to
// find the last one that may be shown.
constexpr double kVolumeCount = 11, kMusicModeCount = 2, kBackgroundModeCount = 3,
                 kDisabledLayerModeCount = 4;

// A hand-edited setting outside its choices shows as the nearest one (the
// first for what is no number); the setting itself stays as stored.
double shownChoice(double value, double count) {
  // Written as a negated comparison so that NaN, for which every comparison is false, ends here
  // together with the negative values. Above the range, 7 out of 4 choices gives 3.
  if (!(value >= 0)) return 0;
  return std::min(value, count - 1);
}

// A setter called with no argument acts as if choice 0 had been passed.
double argument(std::span<V> args) { return args.empty() ? 0 : args[0].asReal(); }

// A plain script, as the rows of the resolution, advanced mode and backups carry.
V script(double (*getter)()) {
  return gm::method(V(), [getter](V&, std::span<V>) { return V(getter()); });
}
// The undefined self binds the method to no particular menu. setResolution asks for the current
// instance itself when it recentres the large window.
V script(void (*setter)(double)) {
  return gm::method(V(), [setter](V&, std::span<V> args) {
    setter(argument(args));
    return V();
  });
}

// A getter or setter bound to the menu that builds the page.
V bound(double self, std::function<double()> getter) {
  // The function is moved into the closure because the method lives on in the row after this call
  // has returned.
  return gm::method(self, [getter = std::move(getter)](V&, std::span<V>) { return V(getter()); });
}
V bound(double self, std::function<void(double)> setter) {
  return gm::method(self, [setter = std::move(setter)](V&, std::span<V> args) {
    setter(argument(args));
    return V();
  });
}

bool isZero(double x) { return V(x) == V(0); }

void setMusicVolumeFromIndex(double index) {
  // Read before it is overwritten, because what happens to the music depends on whether the volume
  // crosses zero: 0 to 0.3 starts it, 0.3 to 0 stops it, and 0.3 to 0.7 only changes the gain.
  const double previous = editorSettings.musicVolume;
  editorSettings.musicVolume = index / 10;
  saveSetting("MusicVolume", editorSettings.musicVolume);
  // A track still fading out is cut off.
  if (musicState.playingMusic[0] != -4) {
    gm::audio_stop_sound(musicState.playingMusic[0]);
    // -4 marks an empty slot, so a later call does not stop the same handle again.
    musicState.playingMusic[0] = -4;
  }
  // Index 7 with a multiplier of 0.5 gives a gain of 0.35.
  const double gain = editorSettings.musicVolume * musicState.musicVolumeMultiplier;
  if (isZero(previous) && !isZero(editorSettings.musicVolume)) {
    // No track is kept at volume zero, so one has to be started. The slot is checked afterwards
    // because playMusic may leave it empty.
    playMusic(kMenuMusic);
    if (musicState.playingMusic[1] != -4) gm::audio_sound_gain(musicState.playingMusic[1], gain, 0);
  } else if (isZero(editorSettings.musicVolume) && !isZero(previous)) {
    if (musicState.playingMusic[1] != -4) {
      gm::audio_stop_sound(musicState.playingMusic[1]);
      musicState.playingMusic[1] = -4;
    }
  } else if (musicState.playingMusic[1] != -4) {
    // Reached when both volumes are above zero, or both are zero. The time of 0 makes the new gain
    // take effect at once.
    gm::audio_sound_gain(musicState.playingMusic[1], gain, 0);
  }
}

// A setter of a whole-number setting: the global, then its key.
std::function<void(double)> storing(double& global, const char* key) {
  // Holds a reference to the global and the bare key pointer, so both must outlive the row. The
  // callers pass fields of editorSettings and string literals.
  return [&global, key](double v) {
    global = v;
    saveSetting(key, global);
  };
}

}  // namespace

// Each row is an array of label, kind, getter and setter, followed by its choice texts when the
// kind is 0; kind 1 is a switch. The getter returns the position of the choice to show, and the
// setter receives the position chosen.
void objMainMenu::createGlobalSettingsMenu() {
  // The closures keep the id and not a pointer, so each call looks the menu up afresh and can tell
  // when it is gone.
  const double self = id();
  const V recreate = gm::method(self, [self](V&, std::span<V>) {
    if (auto* m = gm::instance<objMainMenu>(self))
      gm::with(*m, [m](gm::Instance&) { m->createGlobalSettingsMenu(); });
    return V();
  });

  std::vector<V> resolution{getTranslation("settingsResolution"), 0, script(getResolution),
                            script(setResolution)};
  // Texts follow the table's order, such as "1280x720" at 0, because the chosen position goes to
  // setResolution unchanged.
  for (const V& r : editorSettings.resolutions.elements())
    resolution.emplace_back(gm::string(r.at(std::size_t{0})) + "x" + gm::string(r.at(std::size_t{1})));

  std::vector<V> languageRow{
      getTranslation("settingsLanguage"), 0,
      bound(self, std::function<double()>([] {
              return shownChoice(arrayFindIndex(textState.languageOrder, textState.language), kLanguageCount);
            })),
      bound(self, std::function<void(double)>([self](double v) {
              const double index = std::floor(v);
              // Rejects NaN and positions outside the table before anything is changed or stored.
              if (!(index >= 0 && index < static_cast<double>(textState.languageOrder.arrayLength()))) return;
              objMainMenu* m = gm::instance<objMainMenu>(self);
              textState.language = textState.languageOrder.at(index).asReal();
              // Has to come before the themes and menu tables are rebuilt, so that their texts are
              // looked up in the new language.
              initLanguage(textState.language);
              saveSetting("Language", textState.language);
              // Building the page sets selectedOption back to 0, so the row is remembered here and
              // restored as the last step.
              const double keep = m ? m->selectedOption : 0;
              initThemes();
              // With no menu left, the language is still switched and stored; only the page
              // rebuild is skipped.
              if (!m) return;
              m->initMenuPhases();
              m->freeMenuLookupTables();
              m->initMenuLookupTables();
              // This replaces the rows, including the one whose setter is running. The steps after
              // it use only the locals m and keep, nothing held by the closure.
              m->createGlobalSettingsMenu();
              m->menuCreateOutlinedTextSurfaces(true);
              m->selectedOption = keep;
            }))};
  // Without the language table the names show as missing keys.
  const bool names = gm::mapFromHandle(textState.languageTranslationIDs) != nullptr;
  for (int k = 0; k < kLanguageCount; ++k)
    languageRow.emplace_back(getTranslation(
        names ? gm::string(gm::ds_map_find_value(textState.languageTranslationIDs, k)) : std::string()));

  // volume is captured by reference, so the getter reads the current setting on each call. It must
  // therefore be a lasting field, not a temporary.
  const auto volumeRow = [&](const char* label, const double& volume, std::function<void(double)> setter) {
    std::vector<V> row{getTranslation(label), 0,
                       bound(self, std::function<double()>([&volume] {
                               // A stored 0.57 shows as "50%", and 1.2 gives 12, which is limited
                               // to 10, "100%".
                               return shownChoice(std::floor(volume * 10), kVolumeCount);
                             })),
                       bound(self, std::move(setter))};
    for (const char* t : kVolumeTexts) row.emplace_back(t);
    return V::array(std::move(row));
  };
  const auto modeGetter = [self](const double& global, double count) {
    return bound(self, std::function<double()>([&global, count] { return shownChoice(global, count); }));
  };

  // The choice texts below keep the order of backupFrequencies, since both scripts work with
  // positions in it: 5 stands at index 3 and uses the key "5min".
  std::vector<V> backups{getTranslation("settingsBackupFrequency"), 0, script(getBackupFrequencyIndex),
                         script(setBackupFrequencyFromIndex)};
  if (editorSettings.backupFrequencies.isArray())
    for (const V& f : editorSettings.backupFrequencies.elements())
      backups.emplace_back(getTranslation(f == V(0) ? std::string("disabled") : gm::string(f) + "min"));

  const V switchGrid =
      V::array({getTranslation("settingsGrid"), 1,
                bound(self, std::function<double()>([] { return editorSettings.gridEnabled; })),
                bound(self, storing(editorSettings.gridEnabled, "Grid"))});
  // Plain strings are section headers and arrays are rows. selectedOption counts rows only, from
  // resolution at 0 to disabled layers at 9, so moving a row changes the number that stands for
  // it.
  createOptionsMenu(
      recreate,
      {getTranslation("settingsVideo"), V::array(std::move(resolution)), V::array(std::move(languageRow)),
       getTranslation("settingsAudio"),
       V::array({getTranslation("settingsMusicMode"), 0,
                 modeGetter(editorSettings.musicMode, kMusicModeCount),
                 bound(self, storing(editorSettings.musicMode, "MusicMode")),
                 getTranslation("settingsMusicModeTheme"), getTranslation("settingsMusicModeMedley")}),
       volumeRow("settingsMusicVolume", editorSettings.musicVolume, setMusicVolumeFromIndex),
       volumeRow("settingsSFXVolume", editorSettings.sfxVolume,
                 [](double v) {
                   // Choice 6 stores 0.6. Unlike the music setter, this one touches no sound that
                   // is already playing.
                   editorSettings.sfxVolume = v / 10;
                   saveSetting("SFXVolume", editorSettings.sfxVolume);
                 }),
       getTranslation("settingsEditor"),
       V::array(
           {getTranslation("settingsAdvancedMode"), 1, script(getAdvancedMode), script(setAdvancedMode)}),
       V::array(std::move(backups)), switchGrid,
       V::array({getTranslation("settingsBackground"), 0,
                 modeGetter(editorSettings.backgroundDrawMode, kBackgroundModeCount),
                 bound(self, storing(editorSettings.backgroundDrawMode, "BackgroundMode")),
                 getTranslation("settingsBackgroundNormal"), getTranslation("settingsBackgroundBlack"),
                 getTranslation("settingsBackgroundGray")}),
       getTranslation("settingsEditorAdvancedMode"),
       V::array({getTranslation("settingsDisabledLayerMode"), 0,
                 modeGetter(editorSettings.disabledLayerMode, kDisabledLayerModeCount),
                 bound(self, storing(editorSettings.disabledLayerMode, "DisabledLayerMode")),
                 getTranslation("grayscale"), getTranslation("transparent"), getTranslation("invisible"),
                 getTranslation("visible")})});
}

}  // namespace morvick
