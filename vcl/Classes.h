// Objects, components with owners, and the event types shared by the library.
//
//   TObject     root with a virtual destructor, the Sender of every event
//   TComponent  an Owner deletes the components it owns, last first, when it
//               is deleted; a component leaves its owner when deleted
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Keys and buttons held during a keyboard or mouse event.
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

class TShiftState {
public:
  TShiftState() = default;
  TShiftState(std::initializer_list<TShiftStateItem> items) {
    for (TShiftStateItem item : items) *this << item;
  }
  TShiftState& operator<<(TShiftStateItem item) {
    FBits = static_cast<uint8_t>(FBits | bit(item));
    return *this;
  }
  bool Contains(TShiftStateItem item) const { return (FBits & bit(item)) != 0; }
  bool operator==(TShiftState other) const { return FBits == other.FBits; }
  bool operator!=(TShiftState other) const { return FBits != other.FBits; }

private:
  static constexpr uint8_t bit(TShiftStateItem item) { return static_cast<uint8_t>(1u << item); }
  uint8_t FBits = 0;
};

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents[static_cast<size_t>(Index)]; }

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
};
