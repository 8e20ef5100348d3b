#include "platform/host/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log.h"
#include "platform/host/sdl_frames.h"
#include "platform/scene/frame_time.h"

namespace Tollvane {

namespace {

// A step's time is held to what the loop chose to sleep and this much more, so that a stall (a dragged window, a
// slow disk) does not throw every tween to its end, while a planned sleep of seconds hands over all of them.
constexpr double kLongestOverrun = 1.0 / 3.0;
// Beyond this the loop waits for input alone.
constexpr double kForever = 3600;

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Returns early when input arrives; a wait in the past returns at once.
void WaitForInput(double seconds) {
  if (seconds >= kForever) {
    SDL_WaitEvent(nullptr);
  } else if (seconds > 0) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
  }
}

}  // namespace

FrameLoopRun RunFrameLoop(SdlFrames& frames, FrameClient& client, const FrameLoopSetup& setup) {
  FrameLoopRun run;
  const double end = Now() + setup.seconds;
  bool lostPixels = setup.drawFirst;
  bool unchecked = true;   // time moved on since the client last compared its frame
  bool answering = false;  // input came that no compared frame has answered yet
  double lastStep = Now();
  double lastDrawn = -kForever;
  // A page that breathes slowly still answers input at the smooth pace.
  auto pace = [&client, &answering] {
    return answering ? std::min(client.FrameInterval(), kSmoothFrameSeconds) : client.FrameInterval();
  };
  for (;;) {
    const double interval = pace();
    // Work due at once waits for the next frame; later work is woken for to the moment.
    const double due = client.SecondsUntilDue();
    double wake = lastStep + (due > 0 ? due : interval);
    if (unchecked || lostPixels) wake = std::min(wake, lastDrawn + interval);
    wake = std::max(lastStep, std::min(wake, end));
    // SDL's wait counts whole milliseconds on a clock of its own and can end a little before the wake: the rest
    // is waited out too, unless input came, so that a step never falls short of what was due.
    do {
      WaitForInput(wake - Now());
    } while (Now() < wake && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));

    // A close ends the loop before another step; the input that came before it is still heard.
    if (frames.CloseWaiting()) {
      frames.Deliver(client, setup.pointsToPixels());
      run.closed = true;
      break;
    }
    const double now = Now();
    if (now >= end) break;
    // Time moves on to the moment the loop woke before the input that woke it is heard, so that what the input
    // begins (a fade, a wait, a task) begins at that moment and is not charged the pause before it.
    client.Advance(std::min(now - lastStep, (wake - lastStep) + kLongestOverrun));
    lastStep = now;
    unchecked = true;
    const Delivered delivered = frames.Deliver(client, setup.pointsToPixels());
    if (delivered.quit) {
      run.closed = true;
      break;
    }
    lostPixels = lostPixels || delivered.lostPixels;
    if (delivered.input) {
      client.Settle();
      answering = true;
    }
    // Too soon after the last drawn frame: compared at the next one.
    if (now - lastDrawn < pace()) continue;
    unchecked = false;
    // The input is answered once nothing that it began waits for the next step (a back key that goes down there,
    // a task for the next frame), which then comes at the smooth pace too.
    answering = answering && client.SecondsUntilDue() <= 0;
    if (!client.PrepareFrame() && !lostPixels) continue;
    // Timed from the step's start: where presenting waits for the display, that wait is the pacing.
    lastDrawn = now;
    lostPixels = false;
    frames.Draw(client);
    SDL_RenderPresent(&setup.renderer);
    ++run.presented;
    // A still page presents nothing: whoever measures the loop counts these.
    if (Log::DebugShown()) Log::Debug("Tollvane frame " + std::to_string(run.presented) + " presented");
  }
  return run;
}

}  // namespace Tollvane
