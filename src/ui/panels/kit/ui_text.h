#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class TollvaneApp;
class TollvaneDesignDatabase;

/// The design database of the live application, or null before it has loaded (and in tools without one).
const TollvaneDesignDatabase* DesignDatabaseOf(const TollvaneApp* app);

/// A screen's UI text: the configured text of the key when there is one, else the fallback; the fallback also
/// without an application, a data manager or design data.
std::string UiText(const TollvaneApp* app, std::string_view key, std::string_view fallback);

}  // namespace Tollvane
