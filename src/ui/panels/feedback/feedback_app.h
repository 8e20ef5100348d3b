#pragma once

#include <string_view>

namespace Tollvane {

class AssetManager;
class AudioManager;
class SpeechManager;
class TaskManager;
class TollvaneApp;
class TollvaneGame;

// The services of the application that the feedback screens use, each null when the application, or that
// manager, is not there: tests and tools run the screens with parts of it.

/// The rules of the running game, or null before the game manager has one.
TollvaneGame* RunningGame(const TollvaneApp* app);
AssetManager* AssetsOf(const TollvaneApp* app);
AudioManager* AudioOf(const TollvaneApp* app);
SpeechManager* SpeechOf(const TollvaneApp* app);
TaskManager* TasksOf(const TollvaneApp* app);

}  // namespace Tollvane
