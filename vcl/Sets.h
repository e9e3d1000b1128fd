// A set of up to 32 values of one enumeration, as the class library's
// properties use them (border icons, dialog options).
#pragma once

#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
  TSet() = default;
  TSet(std::initializer_list<E> items) {
    for (E item : items) *this << item;
  }
  TSet& operator<<(E item) {
    FBits |= bit(item);
    return *this;
  }
  TSet& operator>>(E item) {
    FBits &= ~bit(item);
    return *this;
  }
  bool Contains(E item) const { return (FBits & bit(item)) != 0; }
  bool operator==(TSet other) const { return FBits == other.FBits; }
  bool operator!=(TSet other) const { return FBits != other.FBits; }

private:
  static constexpr uint32_t bit(E item) { return uint32_t{1} << static_cast<unsigned>(item); }
  uint32_t FBits = 0;
};
