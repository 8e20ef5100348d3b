#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace Tollvane {

/// What became of a popup offered to the queue.
enum class ModalOffer {
  Show,           ///< nothing was up: open it now
  Queued,         ///< a popup is up: it waits at the tail
  AlreadyQueued,  ///< the same popup waits already
  Dropped,        ///< the same popup is the one the overlay shows
};

/// The overlay's popups, one at a time, first in first out. A popup is known by its key (see BuildModalKey);
/// a real key is never empty, and an empty one never counts as a duplicate.
/// `Args` is what the popup opens with; it is default-constructible.
template <class Args>
class ModalQueue {
 public:
  /// Offers a popup; `popupOpen` tells whether any popup is up, the overlay's own or one opened directly.
  ModalOffer Offer(std::string key, Args args, bool popupOpen) {
    if (!key.empty() && showing_ && shown_.key == key) return ModalOffer::Dropped;
    if (popupOpen) {
      if (IsQueued(key)) return ModalOffer::AlreadyQueued;
      waiting_.push_back({std::move(key), std::move(args)});
      return ModalOffer::Queued;
    }
    Show(Entry{std::move(key), std::move(args)});
    return ModalOffer::Show;
  }

  /// The popup closed, however: the oldest waiting one becomes the shown one and is returned, or none.
  std::optional<Args> OnPopupClosed() {
    Forget();
    if (waiting_.empty()) return std::nullopt;
    Entry next = std::move(waiting_.front());
    waiting_.pop_front();
    Show(std::move(next));
    return shown_.args;
  }

  /// A popup opened directly over the overlay's own replaced it: the replaced one waits again at the head.
  void ReturnShownToHead() {
    if (!showing_) return;
    waiting_.push_front(std::move(shown_));
    Forget();
  }

  /// Forgets the shown popup and everything waiting, as a restart or the overlay's closing does.
  void Clear() {
    waiting_.clear();
    Forget();
  }

  /// Popups waiting behind the one up: the number the queue hint shows.
  int PendingCount() const { return static_cast<int>(waiting_.size()); }
  /// The key of the overlay's popup that is up, or none.
  std::optional<std::string> ShownKey() const { return showing_ ? std::optional(shown_.key) : std::nullopt; }

 private:
  struct Entry {
    std::string key;
    Args args;
  };

  bool IsQueued(const std::string& key) const {
    return !key.empty() &&
           std::any_of(waiting_.begin(), waiting_.end(), [&key](const Entry& entry) { return entry.key == key; });
  }

  void Show(Entry entry) {
    shown_ = std::move(entry);
    showing_ = true;
  }

  void Forget() {
    shown_ = Entry{};
    showing_ = false;
  }

  std::deque<Entry> waiting_;
  Entry shown_;  ///< the overlay's popup that is up, while `showing_`
  bool showing_ = false;
};

}  // namespace Tollvane
