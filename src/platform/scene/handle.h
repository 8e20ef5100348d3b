#pragma once

#include <memory>

namespace Tollvane {

/// What a handle watches: alive while the object it belongs to lives, gone the moment that object is destroyed.
using Lifeline = std::shared_ptr<const int>;

/// A weak handle to an object of the tree or a component: it goes dead when its object is destroyed, so a
/// stored reference never dangles. A default handle is dead.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : target_(target), life_(target ? target->Life() : std::weak_ptr<const int>{}) {}
  Weak(T& target) : Weak(&target) {}
  template <class U>
  Weak(const Weak<U>& other) : target_(other.Get()), life_(target_ ? target_->Life() : std::weak_ptr<const int>{}) {}

  /// The object, or null once it is destroyed.
  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const int> life_;
};

}  // namespace Tollvane
