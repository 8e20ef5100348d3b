/*
 * Keeps one handler list per message type and walks a copy of it at each publish. The header's
 * templates turn typed handlers into this untyped form, so the type key and the message pointer
 * must belong together.
 */
#include "app/event_bus.h"

#include <exception>

#include "core/log.h"

namespace Tollvane {

void EventBus::Add(std::type_index type, Entry entry) {
  handlers_[type].push_back(std::move(entry));
}

void EventBus::Remove(std::type_index type, HandlerId id) {
  const auto found = handlers_.find(type);
  if (found == handlers_.end()) return;
  auto& list = found->second;
  // Searched from the back, so of several equal subscriptions the latest goes and the earlier ones
  // keep their order.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->id == id) {
      // base() points one element past the reverse iterator, hence the step forward first.
      list.erase(std::next(it).base());
      break;
    }
  }
  if (list.empty()) handlers_.erase(found);
}

void EventBus::Dispatch(std::type_index type, const void* message) {
  const auto found = handlers_.find(type);
  if (found == handlers_.end()) return;
  // A copy: handlers subscribe, unsubscribe and publish while this walk goes on.
  const std::vector<Entry> snapshot = found->second;
  for (const Entry& entry : snapshot) {
    try {
      entry.call(message);
    } catch (const std::exception& error) {
      Log::Exception("Tollvane event handler failed", error);
    } catch (...) {
      Log::Exception("Tollvane event handler failed with an unknown error");
    }
  }
}

}  // namespace Tollvane
