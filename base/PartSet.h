#pragma once
// A set of the parts of a screen: an enumeration of at most 32 values counted from 0.
#include <cstdint>
#include <initializer_list>

template <typename TPart>
class TPartSet {
 public:
  constexpr TPartSet() = default;
  constexpr TPartSet(std::initializer_list<TPart> parts) {
    for (TPart p : parts) Add(p);
  }

  constexpr bool Has(TPart p) const { return (Bits_ >> static_cast<unsigned>(p)) & 1u; }
  constexpr bool Empty() const { return Bits_ == 0; }
  constexpr void Add(TPart p) { Bits_ |= 1u << static_cast<unsigned>(p); }
  constexpr void Add(TPartSet other) { Bits_ |= other.Bits_; }
  constexpr void Remove(TPart p) { Bits_ &= ~(1u << static_cast<unsigned>(p)); }
  constexpr void Clear() { Bits_ = 0; }
  constexpr bool operator==(const TPartSet&) const = default;

 private:
  uint32_t Bits_ = 0;
};
