// The step: every grain looks at its four neighbours, draws a nibble and
// moves at most one cell, in list order and in place.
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
// step walks the list in runs of a few hundred grains; the first run takes
// the branch-free form, every further run the form that suits how many
// grains moved in the run before. The move tables are read as they are on
// every step: nothing is derived from them that could go stale.
#include <cstddef>

#include "Tolpadmin.h"

#if defined(__GNUC__)
#define TOLP_NOINLINE __attribute__((noinline))
#else
#define TOLP_NOINLINE
#endif

namespace {

// The neighbour-state bit of a cell byte for each side, already shifted to
// its place in a move-table index (state x 16): a cell counts as occupied
// when its foreground is not 0.
struct StateBits {
  uint8_t up[256], left[256], right[256], down[256];
};

constexpr StateBits makeStateBits() {
  StateBits bits{};
  for (int c = 0; c < 256; ++c) {
    const int occupied = (c & 0x0F) != 0 ? 1 : 0;
    bits.up[c] = static_cast<uint8_t>(occupied << 4);
    bits.left[c] = static_cast<uint8_t>(occupied << 5);
    bits.right[c] = static_cast<uint8_t>(occupied << 6);
    bits.down[c] = static_cast<uint8_t>(occupied << 7);
  }
  return bits;
}

constexpr StateBits kStateBits = makeStateBits();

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

// The step generator, held in registers for the length of the loop.
struct Generator {
  uint32_t a, b;

  uint32_t nextNibble() {
    a += b;
    b += a;
    return (a >> 16) & 0x0F;
  }
};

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

// What the plain path needs, worked out once per step. The plain positions
// run from first to first + span: for a position p, the unsigned p - first
// is at most span exactly for them (below first it wraps to a huge number),
// so one compare tells a plain position, and origin + (p - first) is its cell.
struct PlainPath {
  const TolpAdmin* admin;
  const Geometry* geometry;
  uint8_t* origin;  // the cell of position first
  uint32_t first;
  uint32_t span;
  ptrdiff_t up, down;
  // What a direction code does: the target's offset, and the foreground
  // bits the move rewrites (none for a stay).
  ptrdiff_t offset[kCodes];
  uint8_t rewritten[kCodes];
};

// Steps grains from `list` on, up to `end` or up to the first grain that
// is not on a plain position, which it leaves undrawn and returns. Counts
// the grains that moved into `moved`. Calls nothing, so that all its values
// stay in registers.
template <bool kBranchFree>
TOLP_NOINLINE uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end,
                                        Generator& generator, uint32_t& moved) {
  // Local copies: the byte stores into the grid could otherwise be taken to
  // change them, and the small tables then sit in this frame.
  const int32_t(*const moves)[TolpAdmin::kTableSize] = path.admin->moves;
  uint8_t* const origin = path.origin;
  const uint32_t first = path.first, span = path.span;
  const ptrdiff_t up = path.up, down = path.down;
  ptrdiff_t offsetOf[kCodes];
  uint8_t rewrittenOf[kCodes];
  for (uint32_t code = 0; code < kCodes; ++code) {
    offsetOf[code] = path.offset[code];
    rewrittenOf[code] = path.rewritten[code];
  }
  Generator g = generator;
  uint32_t count = 0;
  for (; list != end; ++list) {
    const uint32_t entry = *list;
    const uint32_t q = (entry & TolpAdmin::kPositionMask) - first;
    if (q > span) break;
    const uint32_t nibble = g.nextNibble();
    uint8_t* const here = origin + q;
    const uint32_t type = typeOf(entry);
    const uint32_t state = kStateBits.up[here[up]] | kStateBits.left[here[-1]] | kStateBits.right[here[1]] |
                           kStateBits.down[here[down]];
    const uint32_t code = validCode(moves[type][state | nibble]);
    if (kBranchFree) {
      // Both cells are read before either is written: for a stay they are
      // the same cell, and both writes put back what was there.
      const ptrdiff_t offset = offsetOf[code];
      const uint32_t rewritten = rewrittenOf[code];
      uint8_t* const target = here + offset;
      const uint8_t own = here[0];
      const uint8_t old = *target;
      *target = static_cast<uint8_t>((old & ~rewritten) | (type & rewritten));
      here[0] = static_cast<uint8_t>((own & 0x0F) == type ? own & ~rewritten : own);
      *list = entry + static_cast<uint32_t>(offset);
      count += rewritten & 1;
    } else {
      if (code == 0) continue;  // a stay: nothing to write
      const ptrdiff_t offset = offsetOf[code];
      uint8_t* const target = here + offset;
      if ((here[0] & 0x0F) == type) here[0] &= 0xF0;
      *target = static_cast<uint8_t>((*target & 0xF0) | type);
      *list = entry + static_cast<uint32_t>(offset);
      ++count;
    }
  }
  generator = g;
  moved += count;
  return list;
}

// Steps the grains from `list` to `end`; returns how many moved on the
// plain path.
template <bool kBranchFree>
uint32_t stepRun(const PlainPath& path, uint32_t* list, uint32_t* const end, Generator& generator) {
  uint32_t moved = 0;
  for (;;) {
    list = stepPlainGrains<kBranchFree>(path, list, end, generator, moved);
    if (list == end) return moved;
    *list = stepCheckedGrain(*path.admin, *path.geometry, *list, generator.nextNibble());
    ++list;
  }
}

// Grains per run, and the share of movers (1 in kSparseShare) below which
// the next run skips the writes of resting grains.
constexpr int32_t kRunLength = 256;
constexpr uint32_t kSparseShare = 6;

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
      const ptrdiff_t up = static_cast<ptrdiff_t>(-w), down = static_cast<ptrdiff_t>(w);
      const PlainPath path{this,
                           &geometry,
                           cells + plainFirst,
                           static_cast<uint32_t>(plainFirst),
                           static_cast<uint32_t>(plainLast - plainFirst),
                           up,
                           down,
                           {0, up, -1, 1, down},
                           {0, 0x0F, 0x0F, 0x0F, 0x0F}};
      bool sparse = false;
      while (list != end) {
        uint32_t* const runEnd = end - list > kRunLength ? list + kRunLength : end;
        const uint32_t moved = sparse ? stepRun<false>(path, list, runEnd, generator)
                                      : stepRun<true>(path, list, runEnd, generator);
        sparse = moved * kSparseShare < static_cast<uint32_t>(runEnd - list);
        list = runEnd;
      }
    }
  }
  randA = generator.a;
  randB = generator.b;
}
