#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class TollvaneDesignDatabase;

/// The configured UI text of the key when it is there and not empty, else the fallback. Without a design
/// database (a screen shown before the game is loaded) every text is its fallback.
std::string FeedbackUiText(const TollvaneDesignDatabase* database, std::string_view key, std::string_view fallback);

/// A UI text's key with the text shown when the design data has none.
struct KeyedText {
  std::string_view key;  ///< empty: no text at all
  std::string_view fallback;
};
/// The keyed text as above; empty for an empty key.
std::string FeedbackUiText(const TollvaneDesignDatabase* database, KeyedText text);

}  // namespace Tollvane
