#pragma once

#include <gtest/gtest.h>

#include "platform/text/font_faces.h"
#include "platform/text/text_layout.h"
#include "platform/ui/text.h"

namespace Tollvane {

/// A test suite whose texts lay out with the game's own fonts, loaded once for the suite.
class TextEngineSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine = new TextEngine(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
    Text::UseEngine(engine);
  }
  static void TearDownTestSuite() {
    Text::UseEngine(nullptr);
    delete engine;
  }

  static inline TextEngine* engine = nullptr;
};

}  // namespace Tollvane
