// The plain path of the step's grain loop: what it needs, and the loop's
// declaration. The build links one of two definitions: the portable loop
// (TolpStepPlain.cpp), the reference, or the same loop written out by hand
// for x86-64 (TolpStepPlainX64.cpp), taken by GCC and Clang there unless
// the build asks for the portable one. Used by TolpStep.cpp only.
//
// A grain on the plain path lies where its four neighbours are plainly
// inside the grid (no wrap, no grid end), and if it writes, it holds its own
// cell: the cell's foreground is its type. A move is then: clear the
// foreground of its cell, then write its type into the target's. The target
// is read before the own cell is written, so for a stay (the target is the
// own cell) the second write puts back what was there; the branch-free form
// makes both writes for every grain, the other form only for movers.
//
// Both loops must give the same result to the bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tolpadmin.h"

namespace tolpstep {

// The step generator, held in registers for the length of a loop.
struct Generator {
  uint32_t a, b;

  uint32_t nextNibble() {
    a += b;
    b += a;
    return (a >> 16) & 0x0F;
  }

  // The same draw, its nibble shifted to its place in a plain index.
  uint32_t nextPlainNibble() {
    a += b;
    b += a;
    return (a >> 12) & 0xF0;
  }
};

// Where a code sits in TolpStepTables::offsets: the neighbour-state bits
// come from TolpStepTables::stateBits already in their place.
constexpr uint32_t plainIndex(uint32_t state, uint32_t nibble, uint32_t type) {
  return state << 8 | nibble << 4 | type;
}

// Where the plain path lies and what it looks up, worked out once per step.
// The plain positions run from first to first + span. For an entry whose
// position p is one of them and whose type is at most 15, (entry - first)
// masked to the position bits and the type's spare bits is p - first, at
// most span, and origin + that number is its cell; for any other entry it is
// larger (a position below first wraps to near 2^24, spare bits lie above).
struct PlainPath {
  uint8_t* origin;  // the cell of position first
  uint32_t first;
  uint32_t span;
  ptrdiff_t width;
  const TolpStepTables* tables;
};

constexpr uint32_t kPlainMask = 0xF0000000u | TolpAdmin::kPositionMask;

// Steps the grains from `list` on, up to `end` or up to the first grain
// that the plain path does not take, which it returns and leaves undrawn: a
// grain not on a plain position or of a type above 15, or one that would
// write while its cell does not hold its type (painted over, shared with
// another grain). The form that skips the writes of stays lets such a grain
// stay without looking at its cell, as the rule does. Adds the grains that
// moved to `movers`, or an estimate of them: the hand-written branch-free
// loop counts the movers among every fourth grain only and adds four times
// that (the count only chooses the form of the next run). Both forms are
// instantiated in the loop's source file.
template <bool kBranchFree>
uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* end, Generator& generator,
                          uint32_t& movers);

}  // namespace tolpstep
