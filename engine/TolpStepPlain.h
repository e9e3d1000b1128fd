// The plain path of the step's grain loop: what it needs, and the loop
// itself, in portable C++ and, on x86-64 compilers that take GNU inline
// assembly, the same loop written out by hand. Used by TolpStep.cpp only.
//
// A grain on the plain path lies where its four neighbours are plainly
// inside the grid (no wrap, no grid end) and holds its own cell: the cell's
// foreground is its type. A move is then: clear the foreground of its cell,
// then write its type into the target's. The target is read before the own
// cell is written, so for a stay (the target is the own cell) the second
// write puts back what was there; the branch-free form makes both writes
// for every grain, the other form only for movers.
//
// The hand-written loop exists because the compilers at hand spill and
// recompute values in this loop (it needs fourteen registers), which costs
// a fifth of its speed. Both loops must give the same result to the bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tolpadmin.h"

// The hand-written loop is taken on x86-64 with compilers of the GNU kind,
// unless the build asks for the portable step or checks memory with the
// address sanitizer, which does not see into assembly.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TOLP_PORTABLE_STEP)
#define TOLP_STEP_X64 1
#endif
#if defined(__SANITIZE_ADDRESS__)
#undef TOLP_STEP_X64
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef TOLP_STEP_X64
#endif
#endif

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
// position p is one of them, (entry - first) masked to the position bits is
// p - first, at most span, and origin + that number is its cell; for any
// other position it is larger (below first it wraps to near 2^24).
struct PlainPath {
  uint8_t* origin;  // the cell of position first
  uint32_t first;
  uint32_t span;
  ptrdiff_t width;
  const TolpStepTables* tables;
};

// Steps the grains from `list` on, up to `end` or up to the first grain
// that the plain path does not take (not on a plain position, or its cell
// does not hold its type: painted over, shared with another grain, or a
// type above 15), which it returns and leaves undrawn. Adds the grains that
// moved to `movers`.
template <bool kBranchFree>
uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end, Generator& generator,
                          uint32_t& movers) {
  uint8_t* const origin = path.origin;
  const uint32_t first = path.first, span = path.span;
  const ptrdiff_t up = -path.width, down = path.width;
  const TolpStepTables& tables = *path.tables;
#if defined(TOLP_STEP_X64)
  uint32_t* entry = list;
  uint32_t a = generator.a, b = generator.b, moved = movers;
  uint64_t here, type, own, scratch, index;
  // The same steps as the C++ loop below, in its order, four grains a round
  // (a round's own overhead costs a few per cent of the loop's time). `type`
  // first holds the entry, `here` the position less first and then the own
  // cell, `index` the index into the offsets and then the target's offset;
  // `scratch` holds each neighbour, then the target's byte. Labels: 1 the
  // next round (or grain), 2 4 6 8 past the moves of a round's grains, 3 5 7
  // out of the loop at its second to fourth grain, 9 out of the loop.
// clang-format off
#define TOLP_PLAIN_LOOK(at, out)                                \
  "movl " at "(%[entry]), %k[type]\n\t"                         \
  "movl %k[type], %k[here]\n\t"                                 \
  "subl %[first], %k[here]\n\t"                                 \
  "andl $0xFFFFFF, %k[here]\n\t"                                \
  "cmpl %[span], %k[here]\n\t"                                  \
  "ja " out "\n\t"                                              \
  "shrl $24, %k[type]\n\t"                                      \
  "addq %[origin], %[here]\n\t"                                 \
  "movzbl (%[here]), %k[own]\n\t"                               \
  "movl %k[own], %k[scratch]\n\t"                               \
  "andl $15, %k[scratch]\n\t"                                   \
  "cmpl %k[type], %k[scratch]\n\t"                              \
  "jne " out "\n\t"                                             \
  "addl %[b], %[a]\n\t"                                         \
  "addl %[a], %[b]\n\t"                                         \
  "movl %[a], %k[index]\n\t"                                    \
  "shrl $12, %k[index]\n\t"                                     \
  "andl $0xF0, %k[index]\n\t"                                   \
  "orl %k[type], %k[index]\n\t"                                 \
  "movzbl (%[here],%[up]), %k[scratch]\n\t"                     \
  "orl %c[upAt](%[tables],%[scratch],4), %k[index]\n\t"         \
  "movzbl -1(%[here]), %k[scratch]\n\t"                         \
  "orl %c[leftAt](%[tables],%[scratch],4), %k[index]\n\t"       \
  "movzbl 1(%[here]), %k[scratch]\n\t"                          \
  "orl %c[rightAt](%[tables],%[scratch],4), %k[index]\n\t"      \
  "movzbl (%[here],%[down]), %k[scratch]\n\t"                   \
  "orl %c[downAt](%[tables],%[scratch],4), %k[index]\n\t"       \
  "movslq %c[offsetsAt](%[tables],%[index],4), %[index]\n\t"
#define TOLP_PLAIN_MOVE(at)                                     \
  "movzbl (%[here],%[index]), %k[scratch]\n\t"                  \
  "andl $0xF0, %k[own]\n\t"                                     \
  "movb %b[own], (%[here])\n\t"                                 \
  "andl $0xF0, %k[scratch]\n\t"                                 \
  "orl %k[type], %k[scratch]\n\t"                               \
  "movb %b[scratch], (%[here],%[index])\n\t"                    \
  "addl %k[index], " at "(%[entry])\n\t"
// Branch-free: a mover counts (the carry of offset - 1 is set for offset 0
// only), and every grain makes its writes.
#define TOLP_PLAIN_DENSE(at, past)                              \
  "cmpq $1, %[index]\n\t"                                       \
  "sbbl $-1, %[moved]\n\t"                                      \
  TOLP_PLAIN_MOVE(at)
// Skipping the writes of a stay.
#define TOLP_PLAIN_SPARSE(at, past)                             \
  "testq %[index], %[index]\n\t"                                \
  "je " past "f\n\t"                                            \
  "incl %[moved]\n\t"                                           \
  TOLP_PLAIN_MOVE(at)                                           \
  past ":\n\t"
// Whole rounds up to roundEnd, then one grain at a time up to end.
#define TOLP_PLAIN_ROUNDS(STEP)                                 \
  "1:\n\t"                                                      \
  TOLP_PLAIN_LOOK("", "9f")   STEP("", "2")                     \
  TOLP_PLAIN_LOOK("4", "3f")  STEP("4", "4")                    \
  TOLP_PLAIN_LOOK("8", "5f")  STEP("8", "6")                    \
  TOLP_PLAIN_LOOK("12", "7f") STEP("12", "8")                   \
  "addq $16, %[entry]\n\t"                                      \
  "cmpq %[roundEnd], %[entry]\n\t"                              \
  "jne 1b\n\t"                                                  \
  "jmp 9f\n\t"                                                  \
  "7:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "5:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "3:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "9:\n\t"
#define TOLP_PLAIN_SINGLES(STEP)                                \
  "1:\n\t"                                                      \
  TOLP_PLAIN_LOOK("", "9f") STEP("", "2")                       \
  "addq $4, %[entry]\n\t"                                       \
  "cmpq %[end], %[entry]\n\t"                                   \
  "jne 1b\n\t"                                                  \
  "9:\n\t"
#define TOLP_PLAIN_OPERANDS                                                                  \
  : [entry] "+r"(entry), [a] "+r"(a), [b] "+r"(b), [moved] "+r"(moved),                    \
    [here] "=&r"(here), [type] "=&r"(type), [own] "=&r"(own), [scratch] "=&r"(scratch),    \
    [index] "=&r"(index)                                                                   \
  : [roundEnd] "rm"(roundEnd), [end] "rm"(end), [span] "rm"(span), [first] "r"(first),     \
    [origin] "r"(origin), [up] "r"(up), [down] "r"(down), [tables] "r"(&tables),           \
    [upAt] "i"(offsetof(TolpStepTables, stateBits[0])),                                    \
    [leftAt] "i"(offsetof(TolpStepTables, stateBits[1])),                                  \
    [rightAt] "i"(offsetof(TolpStepTables, stateBits[2])),                                 \
    [downAt] "i"(offsetof(TolpStepTables, stateBits[3])),                                  \
    [offsetsAt] "i"(offsetof(TolpStepTables, offsets))                                     \
  : "cc", "memory"
  // clang-format on
  uint32_t* const roundEnd = list + ((end - list) & ~ptrdiff_t{3});
  if (kBranchFree) {
    if (entry != roundEnd) asm(TOLP_PLAIN_ROUNDS(TOLP_PLAIN_DENSE) TOLP_PLAIN_OPERANDS);
    if (entry == roundEnd && entry != end) asm(TOLP_PLAIN_SINGLES(TOLP_PLAIN_DENSE) TOLP_PLAIN_OPERANDS);
  } else {
    if (entry != roundEnd) asm(TOLP_PLAIN_ROUNDS(TOLP_PLAIN_SPARSE) TOLP_PLAIN_OPERANDS);
    if (entry == roundEnd && entry != end) asm(TOLP_PLAIN_SINGLES(TOLP_PLAIN_SPARSE) TOLP_PLAIN_OPERANDS);
  }
#undef TOLP_PLAIN_LOOK
#undef TOLP_PLAIN_MOVE
#undef TOLP_PLAIN_DENSE
#undef TOLP_PLAIN_SPARSE
#undef TOLP_PLAIN_ROUNDS
#undef TOLP_PLAIN_SINGLES
#undef TOLP_PLAIN_OPERANDS
  generator.a = a;
  generator.b = b;
  movers = moved;
  return entry;
#else
  Generator g = generator;
  uint32_t moved = 0;
  for (; list != end; ++list) {
    const uint32_t entry = *list;
    const uint32_t q = (entry - first) & TolpAdmin::kPositionMask;
    if (q > span) break;
    const uint32_t type = entry >> TolpAdmin::kPositionBits;
    uint8_t* const here = origin + q;
    const uint32_t own = *here;
    if ((own & 0x0F) != type) break;
    const uint32_t index = tables.stateBits[0][here[up]] | tables.stateBits[1][here[-1]] |
                           tables.stateBits[2][here[1]] | tables.stateBits[3][here[down]] |
                           g.nextPlainNibble() | type;
    const ptrdiff_t offset = tables.offsets[index];
    if (!kBranchFree && offset == 0) continue;
    moved += offset != 0 ? 1 : 0;
    const uint32_t target = here[offset];
    here[0] = static_cast<uint8_t>(own & 0xF0);
    here[offset] = static_cast<uint8_t>((target & 0xF0) | type);
    *list = entry + static_cast<uint32_t>(offset);
  }
  generator = g;
  movers += moved;
  return list;
#endif
}

}  // namespace tolpstep
