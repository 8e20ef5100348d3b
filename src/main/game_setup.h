#pragma once

#include "app/tollvane_app.h"

namespace Tollvane {

class AppScreens;
class AudioDevice;
class DesignDataSources;
class FileSystem;
class PreferenceStore;
class Resources;
class SpriteFiles;

/// What the whole game is put together from: the player's storage, the game's resources, the window's
/// pictures, the sound device and the screens. Everything must outlive the application.
struct GameParts {
  FileSystem& files;
  PreferenceStore& preferences;
  Path persistentFolder;
  const DesignDataSources& designData;
  const Resources& resources;
  SpriteFiles& sprites;
  AudioDevice& sound;
  AppScreens* screens = nullptr;
};

/// The application's set-up as the game starts it, also in the tools and tests that play the real game: the
/// asset cache reads pictures through the window, templates as text and sound onto the device, and the game,
/// audio and window managers are the real ones.
AppSetup MakeGameSetup(const GameParts& parts);

}  // namespace Tollvane
