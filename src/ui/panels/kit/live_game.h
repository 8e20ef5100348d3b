#pragma once

namespace Tollvane {

class GameManager;
class TollvaneApp;
class TollvaneGame;

/// The game manager of the live application once it holds a game; null before start-up has made one, after a
/// failed start-up and in tools without one. Screens call the game through it and read the rules through its
/// `Game()`.
GameManager* GameManagerOf(const TollvaneApp* app);
/// The rules of the running game, or null where GameManagerOf is.
TollvaneGame* LiveGameOf(const TollvaneApp* app);

}  // namespace Tollvane
