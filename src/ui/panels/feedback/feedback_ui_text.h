#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class TollvaneDesignDatabase;

/// The configured UI text of the key when it is there and not empty, else the fallback. Without a design
/// database (a screen shown before the game is loaded) every text is its fallback.
std::string FeedbackUiText(const TollvaneDesignDatabase* database, std::string_view key, std::string_view fallback);

}  // namespace Tollvane
