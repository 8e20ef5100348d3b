#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Tollvane {

/// Names a handler: the object that receives and the operation it runs. Two handlers are equal when both are.
struct HandlerId {
  const void* receiver = nullptr;
  const void* operation = nullptr;

  friend bool operator==(const HandlerId&, const HandlerId&) = default;
};

namespace BusDetail {
template <auto Operation>
struct OperationTag {
  static constexpr char id = 0;
};
template <class>
struct MemberMessage;
template <class Receiver, class Message>
struct MemberMessage<void (Receiver::*)(Message)> {
  using Type = std::remove_cvref_t<Message>;
};
template <class Receiver, class Message>
struct MemberMessage<void (Receiver::*)(Message) const> {
  using Type = std::remove_cvref_t<Message>;
};
}  // namespace BusDetail

/// The id of a receiver's member operation, for Subscribe and Unsubscribe by hand.
template <auto Operation, class Receiver>
HandlerId HandlerOf(const Receiver& receiver) {
  return {&receiver, &BusDetail::OperationTag<Operation>::id};
}

/// Carries the game's messages from whoever publishes to whoever listens, synchronously, on the main thread.
/// Handlers of a type are called in subscription order, each with its own copy of the message, from a snapshot
/// of the list: one subscribed during a dispatch is not called by it, one removed during it still is. An
/// error that escapes a handler is logged and the next handler runs.
class EventBus {
 public:
  /// Adds a handler at the end of the type's list, also when an equal one is there already.
  template <class T>
  void Subscribe(HandlerId id, std::function<void(T)> handler) {
    Add(typeid(T),
        {id, [handler = std::move(handler)](const void* message) { handler(*static_cast<const T*>(message)); }});
  }
  /// Removes the last subscription of an equal handler; nothing when there is none.
  template <class T>
  void Unsubscribe(HandlerId id) {
    Remove(typeid(T), id);
  }
  /// Calls every handler of T with a copy of the message.
  template <class T>
  void Publish(const T& message) {
    Dispatch(typeid(T), &message);
  }

  /// Subscribes a member operation of the receiver: `bus.Subscribe<&MainPage::OnStateChanged>(*this)`.
  template <auto Operation, class Receiver>
  void Subscribe(Receiver& receiver) {
    using Message = typename BusDetail::MemberMessage<decltype(Operation)>::Type;
    Subscribe<Message>(HandlerOf<Operation>(receiver),
                       [&receiver](Message message) { (receiver.*Operation)(std::move(message)); });
  }
  template <auto Operation, class Receiver>
  void Unsubscribe(const Receiver& receiver) {
    using Message = typename BusDetail::MemberMessage<decltype(Operation)>::Type;
    Unsubscribe<Message>(HandlerOf<Operation>(receiver));
  }

 private:
  struct Entry {
    HandlerId id;
    std::function<void(const void*)> call;
  };

  void Add(std::type_index type, Entry entry);
  void Remove(std::type_index type, HandlerId id);
  void Dispatch(std::type_index type, const void* message);

  std::map<std::type_index, std::vector<Entry>> handlers_;
};

}  // namespace Tollvane
