// The plain path's grain loop written out by hand for x86-64, in GCC/Clang
// inline assembly (so the compiler keeps to the calling convention, System V
// or Windows). It makes the same steps as the portable loop in
// TolpStepPlain.cpp, in its order, with the same result to the bit.
//
// Why by hand: a grain needs fourteen values at once, and the compilers at
// hand, short of registers, spill and recompute some of them in this loop,
// which costs a fifth of its speed. Here every value has a register for the
// whole loop (the operand names; the compiler picks the registers):
//
//   entry       the grain entry being stepped (a pointer into the list)
//   a, b        the step generator
//   type        the grain's entry, then its type (the entry's top byte)
//   here        its position less `first`, then the address of its cell
//   own         its cell with the type taken out (foreground 0 when the cell
//               holds the type), which is what a move leaves behind
//   index       the index into the offsets (state bits, nibble, type), then
//               the target's offset
//   scratch     each neighbour's byte in turn, then the target's byte
//   span, minusFirst, origin, tables
//               the plain path (see PlainPath) and the step's tables
//   up, down    the neighbour offsets (branch-free form), or
//   above, below  origin less and plus a row (the other form, which adds
//               origin to `here` only for a mover)
//
// The mover count (`moved`) stays in memory, and the two ends of the list
// (`roundEnd`, `end`) may: they are touched once per round, and the
// registers go to the values above.
//
// Shape: grains are taken four to a round, since a round's own overhead (the
// end test and the pointer's step) costs a few per cent when paid per grain;
// the last up to three grains go one at a time. A grain that the plain path
// does not take ends the loop at that grain, undrawn: the form that skips
// stays has drawn already when it finds out, so it gives its draw back. The
// branch-free form counts the movers among the first grain of each round
// only (a sample, enough to choose the form of the next run), which keeps a
// read-modify-write of memory out of three grains in four. The loop heads
// are aligned to 32 bytes: where the linker happened to place them swung
// the large scenes' speed by three to five per cent.
#include "TolpStepPlain.h"

#if !defined(__x86_64__) || !defined(__GNUC__)
#error "the hand-written grain loop is for x86-64 with GCC or Clang; build the portable one"
#endif

// One grain, in pieces. `at` is the entry's byte offset within the round,
// `out` where a grain that the plain path does not take leaves the loop.
// Labels are local to one asm statement: %= numbers them per statement.
// clang-format off

// Reads the entry and tests that the position is plain and the type at most
// 15 (see PlainPath); leaves the type in `type`.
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
// One draw; its nibble goes into the index beside the type.
#define TOLP_PLAIN_DRAW                                         \
  "addl %[b], %[a]\n\t"                                         \
  "addl %[a], %[b]\n\t"                                         \
  "movl %[a], %k[index]\n\t"                                    \
  "shrl $12, %k[index]\n\t"                                     \
  "andl $0xF0, %k[index]\n\t"                                   \
  "orl %k[type], %k[index]\n\t"
// The four neighbours' state bits complete the index; the offsets table
// turns it into the target's offset.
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
// The writes of a move, `here` holding the own cell's address. The target is
// read before the own cell is written, so a stay puts back what was there.
#define TOLP_PLAIN_MOVE(at)                                     \
  "movzbl (%[here],%[index]), %k[scratch]\n\t"                  \
  "movb %b[own], (%[here])\n\t"                                 \
  "andl $0xF0, %k[scratch]\n\t"                                 \
  "orl %k[type], %k[scratch]\n\t"                               \
  "movb %b[scratch], (%[here],%[index])\n\t"                    \
  "addl %k[index], " at "(%[entry])\n\t"
// Branch-free: every grain makes its writes. It tests its cell before it
// draws, so it never has a draw to give back.
#define TOLP_PLAIN_DENSE(at, out, stayed, undraw)               \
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
// cannot take the plain path leaves through `undraw`, which gives its draw
// back.
#define TOLP_PLAIN_SPARSE(at, out, stayed, undraw)              \
  TOLP_PLAIN_ENTRY(at, out)                                     \
  TOLP_PLAIN_DRAW                                               \
  TOLP_PLAIN_TARGET("(%[above],%[here])", "-1(%[origin],%[here])", "1(%[origin],%[here])", "(%[below],%[here])") \
  "testq %[index], %[index]\n\t"                                \
  "je " stayed "\n\t"                                           \
  TOLP_PLAIN_OWN("(%[origin],%[here])", undraw)                 \
  "addq %[origin], %[here]\n\t"                                 \
  "incl %[moved]\n\t"                                           \
  TOLP_PLAIN_MOVE(at)                                           \
  stayed ":\n\t"
#define TOLP_PLAIN_UNDRAW                                       \
  "subl %[a], %[b]\n\t"                                         \
  "subl %[b], %[a]\n\t"
// Whole rounds up to roundEnd. A grain that leaves the loop as the k-th of
// its round first steps `entry` past the k - 1 grains before it.
#define TOLP_PLAIN_ROUNDS(GRAIN, SAMPLE)                        \
  ".p2align 5\n\t"                                              \
  ".Lround%=:\n\t"                                              \
  GRAIN("", ".Ldone%=", ".Lstayed1%=", ".Lundraw1%=")           \
  SAMPLE                                                        \
  GRAIN("4", ".Lleave2%=", ".Lstayed2%=", ".Lundraw2%=")        \
  GRAIN("8", ".Lleave3%=", ".Lstayed3%=", ".Lundraw3%=")        \
  GRAIN("12", ".Lleave4%=", ".Lstayed4%=", ".Lundraw4%=")       \
  "addq $16, %[entry]\n\t"                                      \
  "cmpq %[roundEnd], %[entry]\n\t"                              \
  "jne .Lround%=\n\t"                                           \
  "jmp .Ldone%=\n\t"                                            \
  ".Lundraw4%=:\n\t"                                            \
  TOLP_PLAIN_UNDRAW                                             \
  ".Lleave4%=:\n\t"                                             \
  "addq $4, %[entry]\n\t"                                       \
  "jmp .Lleave3%=\n\t"                                          \
  ".Lundraw3%=:\n\t"                                            \
  TOLP_PLAIN_UNDRAW                                             \
  ".Lleave3%=:\n\t"                                             \
  "addq $4, %[entry]\n\t"                                       \
  "jmp .Lleave2%=\n\t"                                          \
  ".Lundraw2%=:\n\t"                                            \
  TOLP_PLAIN_UNDRAW                                             \
  ".Lleave2%=:\n\t"                                             \
  "addq $4, %[entry]\n\t"                                       \
  "jmp .Ldone%=\n\t"                                            \
  ".Lundraw1%=:\n\t"                                            \
  TOLP_PLAIN_UNDRAW                                             \
  ".Ldone%=:\n\t"
// One grain at a time up to end.
#define TOLP_PLAIN_SINGLES(GRAIN)                               \
  ".p2align 5\n\t"                                              \
  ".Lgrain%=:\n\t"                                              \
  GRAIN("", ".Ldone%=", ".Lstayed%=", ".Lundraw%=")             \
  "addq $4, %[entry]\n\t"                                       \
  "cmpq %[end], %[entry]\n\t"                                   \
  "jne .Lgrain%=\n\t"                                           \
  "jmp .Ldone%=\n\t"                                            \
  ".Lundraw%=:\n\t"                                             \
  TOLP_PLAIN_UNDRAW                                             \
  ".Ldone%=:\n\t"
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

namespace tolpstep {

template <bool kBranchFree>
uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end, Generator& generator,
                          uint32_t& movers) {
  uint8_t* const origin = path.origin;
  const uint32_t first = path.first, span = path.span;
  const ptrdiff_t up = -path.width, down = path.width;
  const TolpStepTables& tables = *path.tables;
  uint32_t* entry = list;
  uint32_t a = generator.a, b = generator.b, moved = kBranchFree ? 0 : movers;
  uint64_t here, type, own, scratch, index;
  const uint64_t minusFirst = 0u - first;
  uint8_t* const above = origin + up;
  uint8_t* const below = origin + down;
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
  generator.a = a;
  generator.b = b;
  movers = kBranchFree ? movers + 4 * moved : moved;
  return entry;
}

template uint32_t* stepPlainGrains<true>(const PlainPath&, uint32_t*, uint32_t*, Generator&, uint32_t&);
template uint32_t* stepPlainGrains<false>(const PlainPath&, uint32_t*, uint32_t*, Generator&, uint32_t&);

}  // namespace tolpstep
