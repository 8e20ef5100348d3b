#include "platform/host/window_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/error.h"

namespace Tollvane {
namespace {

/// SDL's choice of video driver for the length of a test.
class VideoDriver {
 public:
  explicit VideoDriver(const char* name) {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
    setenv("SDL_VIDEODRIVER", name, 1);
  }
  ~VideoDriver() {
    if (old_.empty()) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
    }
  }
  VideoDriver(const VideoDriver&) = delete;
  VideoDriver& operator=(const VideoDriver&) = delete;

 private:
  std::string old_;
};

// SDL would open an invisible window on these; the game must say instead that it has no display.
TEST(WindowHost, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
  for (const char* driver : {"offscreen", "dummy"}) {
    VideoDriver only(driver);
    try {
      WindowHost host;
      ADD_FAILURE() << "a window opened on the " << driver << " driver";
    } catch (const Error& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::Unsupported);
      EXPECT_NE(std::string(error.what()).find("No display"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace Tollvane
