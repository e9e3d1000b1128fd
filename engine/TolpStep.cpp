// The step: every grain looks at its four neighbours, draws a nibble and
// moves at most one cell, in list order and in place (the rule in full:
// docs/grain-rules.md).
//
// The grain loop is the program's hot loop, so it has two paths. A grain
// whose four neighbours lie plainly inside the grid (no wrap, no grid end)
// takes the plain path: a table lookup per neighbour and no bounds tests.
// Every other grain takes the checked path, which follows the rule with
// every test: the wrap rows, the grid's ends, grids of fewer than three
// rows, entries outside the grid. Both give the same result to the bit.
//
// The plain path comes in two forms. Where many grains move (a pouring
// scene) a branch-free form wins, since whether a grain moves is a coin
// toss the processor cannot predict. Where most grains rest (a large
// settled pile) a form that skips the writes of resting grains wins. The
// step walks the list in runs of a thousand grains; the first run takes
// the branch-free form, every further run the form that suits how many
// grains moved in the run before.
//
// The plain path looks up the target of a move directly: TolpStepTables
// holds, for every entry of the move tables, its code checked and turned
// into the target's offset on this grid, in the order the loop forms its
// index (neighbour state, nibble, type). It is remade whenever the grid
// width or the move tables changed since it was made: every writer of the
// tables says so (movesChanged), which costs the step one comparison where a
// comparison of the tables themselves cost it a few per cent on small grids.
#include <cstddef>
#include <cstring>

#include "TolpStepPlain.h"
#include "Tolpadmin.h"

#if defined(__GNUC__)
#define TOLP_NOINLINE __attribute__((noinline))
#else
#define TOLP_NOINLINE
#endif

namespace {

using tolpstep::Generator;
using tolpstep::plainIndex;
using tolpstep::PlainPath;

// Grains per run of the list.
constexpr uint32_t kRunLength = 1024;

// The share of movers (1 in kSparseShare) below which the next run skips
// the writes of resting grains. A mover the processor did not foresee costs
// it several grains' worth of work (the branch is only decided at the end of
// a grain's chain of lookups), so skipping pays only when movers are rare.
constexpr uint32_t kSparseShare = 16;

constexpr uint32_t kCodes = 5;  // stay, up, left, right, down

// Codes outside 0..4 (only a scene file can bring them) mean stay; negative
// codes read unsigned are large.
inline uint32_t validCode(int32_t code) {
  const uint32_t asUnsigned = static_cast<uint32_t>(code);
  return asUnsigned < kCodes ? asUnsigned : 0;
}

uint32_t typeOf(uint32_t entry) {
  return (entry >> TolpAdmin::kPositionBits) & 0x0F;
}

// Where the neighbours of a position lie on this grid.
struct Geometry {
  int64_t width;
  int64_t limit;        // usable cells
  int64_t bottomLimit;  // beyond it, down wraps to row 2
  int64_t topLimit;     // below it, up wraps to row height - 2
  bool wraps;           // with fewer than three rows the wrap rows lie outside the grid
};

// One grain anywhere, by the plain reading of the rule. A neighbour outside
// the usable grid (left of cell 0, right of the last cell) counts as
// occupied, and a move there is taken as a stay. Returns the new entry. Kept
// out of line, so that the rare call does not cost the plain loops registers.
TOLP_NOINLINE uint32_t stepCheckedGrain(const TolpAdmin& admin, const Geometry& g, uint32_t entry,
                                        uint32_t nibble) {
  uint8_t* const cells = admin.cells;
  const int64_t p = entry & TolpAdmin::kPositionMask;
  // An entry left outside the grid (the grid shrank under it) stays put.
  if (p >= g.limit) return entry;
  const uint32_t type = typeOf(entry);
  const int64_t w = g.width;
  int64_t neighbour[kCodes] = {p, p - w, p - 1, p + 1, p + w};
  if (g.wraps) {
    if (p > g.bottomLimit)
      neighbour[4] = p % w + 2 * w;
    else if (p < g.topLimit)
      neighbour[1] = p % w + g.bottomLimit;
  }
  auto occupied = [&](int64_t position) {
    return position < 0 || position >= g.limit || (cells[position] & 0x0F) != 0;
  };
  const uint32_t state = (occupied(neighbour[1]) ? 1 : 0) | (occupied(neighbour[2]) ? 2 : 0) |
                         (occupied(neighbour[3]) ? 4 : 0) | (occupied(neighbour[4]) ? 8 : 0);
  const int64_t target = neighbour[validCode(admin.moves[type][state * 16 + nibble])];
  if (target == p || target < 0 || target >= g.limit) return entry;
  if ((cells[p] & 0x0F) == type) cells[p] &= 0xF0;
  cells[target] = static_cast<uint8_t>((cells[target] & 0xF0) | type);
  return (entry & ~TolpAdmin::kPositionMask) | static_cast<uint32_t>(target);
}

// Steps the grains from `list` to `end`; returns how many moved on the
// plain path.
template <bool kBranchFree>
uint32_t stepRun(const TolpAdmin& admin, const Geometry& geometry, const PlainPath& path, uint32_t* list,
                 uint32_t* const end, Generator& generator) {
  uint32_t movers = 0;
  for (;;) {
    list = tolpstep::stepPlainGrains<kBranchFree>(path, list, end, generator, movers);
    if (list == end) return movers;
    *list = stepCheckedGrain(admin, geometry, *list, generator.nextNibble());
    ++list;
  }
}

}  // namespace

void TolpAdmin::step() {
  if (cells == nullptr) return;
  stepGrains();
  runHoleCycle();
}

void TolpAdmin::stepGrains() {
  const int32_t limit = usableCells();
  Generator generator{randA, randB};
  uint32_t* list = grains;
  uint32_t* const end = grains + (grainCount > 0 ? grainCount : 0);
  if (limit == 0) {
    // No cell exists (a zero-sized grid): nothing can move, but every grain still draws.
    for (; list != end; ++list) generator.nextNibble();
  } else {
    const int64_t w = width;
    const Geometry geometry{w, limit, w * (height - 2), 2 * w, height >= 3};
    // Positions from 2 x width to the bottom limit neither wrap nor look
    // above row 0; the down neighbour must also be a usable cell.
    const int64_t plainFirst = 2 * w;
    const int64_t plainLast = geometry.bottomLimit < limit - 1 - w ? geometry.bottomLimit : limit - 1 - w;
    if (plainFirst > plainLast) {
      for (; list != end; ++list) *list = stepCheckedGrain(*this, geometry, *list, generator.nextNibble());
    } else {
      const PlainPath path{cells + plainFirst, static_cast<uint32_t>(plainFirst),
                           static_cast<uint32_t>(plainLast - plainFirst), static_cast<ptrdiff_t>(w),
                           &currentStepTables()};
      bool sparse = false;
      while (list != end) {
        uint32_t* const runEnd = end - list > kRunLength ? list + kRunLength : end;
        const uint32_t moved = sparse ? stepRun<false>(*this, geometry, path, list, runEnd, generator)
                                      : stepRun<true>(*this, geometry, path, list, runEnd, generator);
        sparse = moved * kSparseShare < static_cast<uint32_t>(runEnd - list);
        list = runEnd;
      }
    }
  }
  randA = generator.a;
  randB = generator.b;
}

const TolpStepTables& TolpAdmin::currentStepTables() {
  TolpStepTables& t = stepTables;
  if (!t.made) {
    for (uint32_t c = 0; c < 256; ++c) {
      // A cell counts as occupied when its foreground is not 0.
      const uint32_t occupied = (c & 0x0F) != 0 ? 1 : 0;
      for (uint32_t side = 0; side < 4; ++side) t.stateBits[side][c] = occupied << (8 + side);
    }
  }
  if (!t.made || t.sourceWidth != width || t.sourceVersion != movesVersion) {
    t.sourceVersion = movesVersion;
    t.sourceWidth = width;
    const int32_t offsetOf[kCodes] = {0, -width, -1, 1, width};
    for (uint32_t type = 0; type < kTypes; ++type)
      for (uint32_t state = 0; state < 16; ++state)
        for (uint32_t nibble = 0; nibble < 16; ++nibble)
          t.offsets[plainIndex(state, nibble, type)] = offsetOf[validCode(moves[type][state * 16 + nibble])];
    t.made = true;
  }
  return t;
}
