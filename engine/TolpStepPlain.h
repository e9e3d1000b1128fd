// The plain path of the step's grain loop: what it needs, and the loop
// itself, in portable C++ and, on x86-64 compilers that take GNU inline
// assembly, the same loop written out by hand. Used by TolpStep.cpp only.
//
// A grain on the plain path lies where its four neighbours are plainly
// inside the grid (no wrap, no grid end), and if it writes, it holds its own
// cell: the cell's foreground is its type. A move is then: clear the
// foreground of its cell, then write its type into the target's. The target
// is read before the own cell is written, so for a stay (the target is the
// own cell) the second write puts back what was there; the branch-free form
// makes both writes for every grain, the other form only for movers.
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
// that (the count only chooses the form of the next run).
template <bool kBranchFree>
uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end, Generator& generator,
                          uint32_t& movers) {
  uint8_t* const origin = path.origin;
  const uint32_t first = path.first, span = path.span;
  const ptrdiff_t up = -path.width, down = path.width;
  const TolpStepTables& tables = *path.tables;
#if defined(TOLP_STEP_X64)
  uint32_t* entry = list;
  uint32_t a = generator.a, b = generator.b, moved = kBranchFree ? 0 : movers;
  uint64_t here, type, own, scratch, index;
  const uint64_t minusFirst = 0u - first;
  uint8_t* const above = origin + up;
  uint8_t* const below = origin + down;
  // The same steps as the C++ loop below, in its order, four grains a round
  // (a round's own overhead costs a few per cent of the loop's time). `type`
  // first holds the entry, `here` the position less first (the branch-free
  // form adds origin to it at once, the other only for a mover), `own` the
  // own cell with its type taken out, `index` the index into the offsets and
  // then the target's offset; `scratch` holds each neighbour, then the
  // target's byte. The mover count, written for few grains, stays in
  // memory and leaves a register to the span. Labels: 1 the next round (or
  // grain), 2 4 6 8 past the moves of a round's grains, 3 5 7 out of the loop
  // at its second to fourth grain, 9 out of the loop, 13 15 17 19 the same
  // after taking back a draw.
// clang-format off
#define TOLP_PLAIN_ENTRY(at, out)                               \
  "movl " at "(%[entry]), %k[type]\n\t"                         \
  "leal (%[type],%[minusFirst]), %k[here]\n\t"                  \
  "andl %[plainMask], %k[here]\n\t"                             \
  "cmpl %[span], %k[here]\n\t"                                  \
  "ja " out "\n\t"                                              \
  "shrl $24, %k[type]\n\t"
// The own cell, its type taken out: its foreground must be 0 now.
#define TOLP_PLAIN_OWN(cell, out)                               \
  "movzbl " cell ", %k[own]\n\t"                                \
  "xorl %k[type], %k[own]\n\t"                                  \
  "testb $15, %b[own]\n\t"                                      \
  "jne " out "\n\t"
#define TOLP_PLAIN_DRAW                                         \
  "addl %[b], %[a]\n\t"                                         \
  "addl %[a], %[b]\n\t"                                         \
  "movl %[a], %k[index]\n\t"                                    \
  "shrl $12, %k[index]\n\t"                                     \
  "andl $0xF0, %k[index]\n\t"                                   \
  "orl %k[type], %k[index]\n\t"
#define TOLP_PLAIN_TARGET(upCell, leftCell, rightCell, downCell) \
  "movzbl " upCell ", %k[scratch]\n\t"                          \
  "orl %c[upAt](%[tables],%[scratch],4), %k[index]\n\t"         \
  "movzbl " leftCell ", %k[scratch]\n\t"                        \
  "orl %c[leftAt](%[tables],%[scratch],4), %k[index]\n\t"       \
  "movzbl " rightCell ", %k[scratch]\n\t"                       \
  "orl %c[rightAt](%[tables],%[scratch],4), %k[index]\n\t"      \
  "movzbl " downCell ", %k[scratch]\n\t"                        \
  "orl %c[downAt](%[tables],%[scratch],4), %k[index]\n\t"       \
  "movslq %c[offsetsAt](%[tables],%[index],4), %[index]\n\t"
// `here` holds the own cell's address.
#define TOLP_PLAIN_MOVE(at)                                     \
  "movzbl (%[here],%[index]), %k[scratch]\n\t"                  \
  "movb %b[own], (%[here])\n\t"                                 \
  "andl $0xF0, %k[scratch]\n\t"                                 \
  "orl %k[type], %k[scratch]\n\t"                               \
  "movb %b[scratch], (%[here],%[index])\n\t"                    \
  "addl %k[index], " at "(%[entry])\n\t"
// Branch-free: every grain makes its writes.
#define TOLP_PLAIN_DENSE(at, out, past, undo)                   \
  TOLP_PLAIN_ENTRY(at, out)                                     \
  "addq %[origin], %[here]\n\t"                                 \
  TOLP_PLAIN_OWN("(%[here])", out)                              \
  TOLP_PLAIN_DRAW                                               \
  TOLP_PLAIN_TARGET("(%[here],%[up])", "-1(%[here])", "1(%[here])", "(%[here],%[down])") \
  TOLP_PLAIN_MOVE(at)
// The first grain of a round counts if it moved (the carry of offset - 1 is
// set for offset 0 only).
#define TOLP_PLAIN_DENSE_SAMPLE                                 \
  "cmpq $1, %[index]\n\t"                                       \
  "sbbl $-1, %[moved]\n\t"
// A stay makes no writes, so only a mover looks at its own cell; one that
// cannot take the plain path gives its draw back on the way out.
#define TOLP_PLAIN_SPARSE(at, out, past, undo)                  \
  TOLP_PLAIN_ENTRY(at, out)                                     \
  TOLP_PLAIN_DRAW                                               \
  TOLP_PLAIN_TARGET("(%[above],%[here])", "-1(%[origin],%[here])", "1(%[origin],%[here])", "(%[below],%[here])") \
  "testq %[index], %[index]\n\t"                                \
  "je " past "f\n\t"                                            \
  TOLP_PLAIN_OWN("(%[origin],%[here])", undo)                   \
  "addq %[origin], %[here]\n\t"                                 \
  "incl %[moved]\n\t"                                           \
  TOLP_PLAIN_MOVE(at)                                           \
  past ":\n\t"
#define TOLP_PLAIN_UNDRAW                                       \
  "subl %[a], %[b]\n\t"                                         \
  "subl %[b], %[a]\n\t"
// Whole rounds up to roundEnd, then one grain at a time up to end.
#define TOLP_PLAIN_ROUNDS(GRAIN, SAMPLE)                        \
  "1:\n\t"                                                      \
  GRAIN("", "9f", "2", "19f")                                   \
  SAMPLE                                                        \
  GRAIN("4", "3f", "4", "13f")                                  \
  GRAIN("8", "5f", "6", "15f")                                  \
  GRAIN("12", "7f", "8", "17f")                                 \
  "addq $16, %[entry]\n\t"                                      \
  "cmpq %[roundEnd], %[entry]\n\t"                              \
  "jne 1b\n\t"                                                  \
  "jmp 9f\n\t"                                                  \
  "17:\n\t"                                                     \
  TOLP_PLAIN_UNDRAW                                             \
  "7:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "jmp 5f\n\t"                                                  \
  "15:\n\t"                                                     \
  TOLP_PLAIN_UNDRAW                                             \
  "5:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "jmp 3f\n\t"                                                  \
  "13:\n\t"                                                     \
  TOLP_PLAIN_UNDRAW                                             \
  "3:\n\t"                                                      \
  "addq $4, %[entry]\n\t"                                       \
  "jmp 9f\n\t"                                                  \
  "19:\n\t"                                                     \
  TOLP_PLAIN_UNDRAW                                             \
  "9:\n\t"
#define TOLP_PLAIN_SINGLES(GRAIN)                               \
  "1:\n\t"                                                      \
  GRAIN("", "9f", "2", "19f")                                   \
  "addq $4, %[entry]\n\t"                                       \
  "cmpq %[end], %[entry]\n\t"                                   \
  "jne 1b\n\t"                                                  \
  "jmp 9f\n\t"                                                  \
  "19:\n\t"                                                     \
  TOLP_PLAIN_UNDRAW                                             \
  "9:\n\t"
#define TOLP_PLAIN_OPERANDS(third, fourth)                                                   \
  : [entry] "+r"(entry), [a] "+r"(a), [b] "+r"(b), [moved] "+m"(moved),                    \
    [here] "=&r"(here), [type] "=&r"(type), [own] "=&r"(own), [scratch] "=&r"(scratch),    \
    [index] "=&r"(index)                                                                   \
  : [roundEnd] "rm"(roundEnd), [end] "rm"(end), [span] "r"(span),                          \
    [minusFirst] "r"(minusFirst), [origin] "r"(origin), third, fourth, [tables] "r"(&tables), \
    [plainMask] "i"(kPlainMask),                                                           \
    [upAt] "i"(offsetof(TolpStepTables, stateBits[0])),                                    \
    [leftAt] "i"(offsetof(TolpStepTables, stateBits[1])),                                  \
    [rightAt] "i"(offsetof(TolpStepTables, stateBits[2])),                                 \
    [downAt] "i"(offsetof(TolpStepTables, stateBits[3])),                                  \
    [offsetsAt] "i"(offsetof(TolpStepTables, offsets))                                     \
  : "cc", "memory"
#define TOLP_PLAIN_DENSE_OPERANDS TOLP_PLAIN_OPERANDS([up] "r"(up), [down] "r"(down))
#define TOLP_PLAIN_SPARSE_OPERANDS TOLP_PLAIN_OPERANDS([above] "r"(above), [below] "r"(below))
  // clang-format on
  uint32_t* const roundEnd = list + ((end - list) & ~ptrdiff_t{3});
  if (kBranchFree) {
    if (entry != roundEnd)
      asm(TOLP_PLAIN_ROUNDS(TOLP_PLAIN_DENSE, TOLP_PLAIN_DENSE_SAMPLE) TOLP_PLAIN_DENSE_OPERANDS);
    if (entry == roundEnd && entry != end)
      asm(TOLP_PLAIN_SINGLES(TOLP_PLAIN_DENSE) TOLP_PLAIN_DENSE_OPERANDS);
  } else {
    if (entry != roundEnd) asm(TOLP_PLAIN_ROUNDS(TOLP_PLAIN_SPARSE, ) TOLP_PLAIN_SPARSE_OPERANDS);
    if (entry == roundEnd && entry != end)
      asm(TOLP_PLAIN_SINGLES(TOLP_PLAIN_SPARSE) TOLP_PLAIN_SPARSE_OPERANDS);
  }
#undef TOLP_PLAIN_ENTRY
#undef TOLP_PLAIN_OWN
#undef TOLP_PLAIN_DRAW
#undef TOLP_PLAIN_TARGET
#undef TOLP_PLAIN_MOVE
#undef TOLP_PLAIN_DENSE
#undef TOLP_PLAIN_DENSE_SAMPLE
#undef TOLP_PLAIN_SPARSE
#undef TOLP_PLAIN_UNDRAW
#undef TOLP_PLAIN_ROUNDS
#undef TOLP_PLAIN_SINGLES
#undef TOLP_PLAIN_OPERANDS
#undef TOLP_PLAIN_DENSE_OPERANDS
#undef TOLP_PLAIN_SPARSE_OPERANDS
  generator.a = a;
  generator.b = b;
  movers = kBranchFree ? movers + 4 * moved : moved;
  return entry;
#else
  Generator g = generator;
  uint32_t moved = 0;
  for (; list != end; ++list) {
    const uint32_t entry = *list;
    const uint32_t q = (entry - first) & kPlainMask;
    if (q > span) break;
    const uint32_t type = entry >> TolpAdmin::kPositionBits;
    uint8_t* const here = origin + q;
    const auto holdsType = [&] { return (*here & 0x0F) == type; };
    if (kBranchFree && !holdsType()) break;
    Generator drawn = g;
    const uint32_t index = tables.stateBits[0][here[up]] | tables.stateBits[1][here[-1]] |
                           tables.stateBits[2][here[1]] | tables.stateBits[3][here[down]] |
                           drawn.nextPlainNibble() | type;
    const ptrdiff_t offset = tables.offsets[index];
    if (!kBranchFree && offset != 0 && !holdsType()) break;
    g = drawn;
    if (!kBranchFree && offset == 0) continue;
    moved += offset != 0 ? 1 : 0;
    const uint32_t own = *here;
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
