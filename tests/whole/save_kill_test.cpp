// A phone kills the game whenever it likes, also in the middle of a save. Whatever moment the kill comes, the next
// start must find the last save that finished, or the one that was being written, whole.
//
// A child process plays the shipped season through the rules and saves after every step through the game's own
// save store on the real disk, telling its parent through a pipe which save it begins and which has returned. The
// parent kills it with SIGKILL after a seeded random delay, then starts as the game does: a fresh preference store
// and save store on the same folder, and a load. TOLLVANE_SAVE_KILLS sets how many kills (20 by default) and
// TOLLVANE_SAVE_KILL_SEED their delays.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_manager.h"
#include "app/save_text.h"
#include "core/log.h"
#include "core/random.h"
#include "game/rules/tollvane_game.h"
#include "platform/storage/preference_store.h"
#include "support/temporary_folder.h"
#include "whole/shipped_season_data.h"

namespace Tollvane {
namespace {

constexpr int kShortRun = 20;
constexpr std::uint32_t kDelaySeed = 20261229;
// Long enough for several saves after each start, short enough that most kills come in the middle of one.
constexpr int kLongestDelayMicroseconds = 20'000;
constexpr int kSeasonSeed = 7;

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

/// What the saving child tells its parent: a record far below the size that a pipe writes whole.
struct Note {
  enum Kind : std::uint32_t { Ready, Begun, Done, Failed };
  Kind kind = Ready;
  std::uint32_t number = 0;
  std::uint64_t hash = 0;
};

std::uint64_t HashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

/// The save's text of a state, as the store writes it.
std::uint64_t HashOf(GameState state) {
  return HashOf(SaveText::Write(state));
}

void Send(int pipe, Note note) {
  while (::write(pipe, &note, sizeof note) < 0 && errno == EINTR) {
  }
}

/// One step of a player's day, so that each save differs from the last: the gate, the judgement, the night, and
/// a new season when one ends.
void PlayOn(TollvaneGame& game) {
  if (game.IsEnded()) return game.NewGame();
  if (game.CanHandleArrivals() && game.AcceptFirstArrival()) return;
  if (game.CanJudge() && game.ChooseFirstJudgementChoice(0)) return;
  if (game.CanResolveNight()) {
    game.ResolveNight();
    return;
  }
  if (!game.SpendIdleTime()) game.NewGame();
}

/// The child: resumes what the last start left, then plays and saves until it is killed.
[[noreturn]] void SaveUntilKilled(const Path& folder, int pipe, std::uint32_t resumedNumber) {
  try {
    LogCapture quiet;
    PreferenceStore store(RealFileSystem(), folder);
    SaveManager save(store, RealFileSystem(), folder);
    TollvaneGame game(ShippedSeason(), kSeasonSeed);
    if (std::optional<GameState> resumed = save.Load(false)) game.LoadState(std::move(*resumed));
    Send(pipe, {});
    for (std::uint32_t number = resumedNumber + 1;; ++number) {
      quiet.Clear();
      PlayOn(game);
      GameState& state = game.MutableState();
      const std::uint64_t hash = HashOf(state);
      Send(pipe, {Note::Begun, number, hash});
      Send(pipe, {save.Save(state) ? Note::Done : Note::Failed, number, hash});
    }
  } catch (...) {
    Send(pipe, {Note::Failed, 0, 0});
  }
  ::_exit(3);
}

void SleepMicroseconds(int microseconds) {
  timespec wait{.tv_sec = microseconds / 1'000'000, .tv_nsec = (microseconds % 1'000'000) * 1000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

/// Everything the child said before it died.
std::vector<Note> ReadAll(int pipe) {
  std::vector<Note> notes;
  Note note;
  for (;;) {
    const ssize_t got = ::read(pipe, &note, sizeof note);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof note)) return notes;
    notes.push_back(note);
  }
}

/// One start of the child, killed after `delay` microseconds of saving.
std::vector<Note> StartAndKill(const Path& folder, std::uint32_t resumedNumber, int delay) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) {
    ::close(ends[0]);
    SaveUntilKilled(folder, ends[1], resumedNumber);
  }
  ::close(ends[1]);
  Note ready;
  const bool started = ::read(ends[0], &ready, sizeof ready) == static_cast<ssize_t>(sizeof ready);
  if (started) SleepMicroseconds(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<Note> notes = ReadAll(ends[0]);
  ::close(ends[0]);
  if (!started || !WIFSIGNALED(status)) throw std::runtime_error("the saving child did not start or died by itself");
  return notes;
}

/// The saves that the next start may find after a kill.
struct Allowed {
  std::optional<Note> finished;  // the last that returned; none when this start saved nothing
  std::optional<Note> underWay;  // the one begun and not returned when the kill came
};

Allowed AllowedAfter(const std::vector<Note>& notes) {
  Allowed allowed;
  for (const Note& note : notes) {
    if (note.kind == Note::Begun) allowed.underWay = note;
    if (note.kind == Note::Done) {
      allowed.finished = note;
      allowed.underWay.reset();
    }
  }
  return allowed;
}

std::vector<std::string> UnreadableCopies(const Path& folder) {
  std::vector<std::string> copies;
  for (const std::string& name : RealFileSystem().List(folder))
    if (name.find("unreadable") != std::string::npos) copies.push_back(name);
  return copies;
}

TEST(SaveKills, EveryStartAfterAKillResumesTheLastSaveOrTheOneUnderWay) {
  const int kills = FromEnvironment("TOLLVANE_SAVE_KILLS", kShortRun);
  Random delays(static_cast<std::uint32_t>(FromEnvironment("TOLLVANE_SAVE_KILL_SEED", kDelaySeed)));
  ShippedSeason();  // loaded once here, so that each child starts saving at once
  LogCapture log;
  TemporaryFolder player;

  // What the last start found: the save the next one must find at the least.
  std::optional<Note> onDisk;
  int saves = 0, midSave = 0, foundUnderWay = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::vector<Note> notes =
        StartAndKill(player.Path(), onDisk ? onDisk->number : 0, delays.NextInt(kLongestDelayMicroseconds + 1));
    for (const Note& note : notes) {
      ASSERT_NE(note.kind, Note::Failed) << "save " << note.number << " failed on a healthy disk";
      saves += note.kind == Note::Done ? 1 : 0;
    }
    Allowed allowed = AllowedAfter(notes);
    if (!allowed.finished) allowed.finished = onDisk;
    midSave += allowed.underWay ? 1 : 0;

    PreferenceStore store(RealFileSystem(), player.Path());
    SaveManager save(store, RealFileSystem(), player.Path());
    const std::optional<GameState> loaded = save.Load(false);
    if (!loaded) {
      // Only the very first save may be lost, when the kill came before it was whole.
      ASSERT_FALSE(allowed.finished) << "save " << allowed.finished->number << " finished, and the start found none";
      continue;
    }
    const std::uint64_t found = HashOf(*loaded);
    if (allowed.underWay && found == allowed.underWay->hash) {
      onDisk = allowed.underWay;
      ++foundUnderWay;
    } else {
      ASSERT_TRUE(allowed.finished && found == allowed.finished->hash)
          << "the start found a save that is neither the last finished ("
          << (allowed.finished ? std::to_string(allowed.finished->number) : "none") << ") nor the one under way ("
          << (allowed.underWay ? std::to_string(allowed.underWay->number) : "none") << "), on day " << loaded->day;
      onDisk = allowed.finished;
    }
  }
  EXPECT_EQ(UnreadableCopies(player.Path()), std::vector<std::string>{});
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
  // Without a kill inside a save the run proves nothing about saving.
  EXPECT_GT(midSave, 0) << "no kill fell in the middle of a save";
  std::printf("%d kills, %d saves finished, %d kills in the middle of a save, %d starts found the save under way\n",
              kills, saves, midSave, foundUnderWay);
}

}  // namespace
}  // namespace Tollvane
