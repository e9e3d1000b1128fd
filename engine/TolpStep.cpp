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
// grains moved in the run before.
//
// The plain path looks codes up in a copy of the move tables made for it:
// every code checked, one byte each, in the order the loop forms its index
// (neighbour state, nibble, type). The copy is remade whenever the move
// tables differ from the ones it was made from, which the step compares on
// every call, so whoever writes the tables, the step follows them.
#include <cstddef>
#include <cstring>

#include "Tolpadmin.h"

#if defined(__GNUC__)
#define TOLP_NOINLINE __attribute__((noinline))
#else
#define TOLP_NOINLINE
#endif

namespace {

// Where a code sits among the plain path's codes: the neighbour-state bits
// come from StepTables::stateBits already in their place.
constexpr uint32_t plainIndex(uint32_t state, uint32_t nibble, uint32_t type) {
  return state << 8 | nibble << 4 | type;
}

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

  // The same draw, its nibble shifted to its place in a plain index.
  uint32_t nextPlainNibble() {
    a += b;
    b += a;
    return (a >> 12) & 0xF0;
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
// run from first to first + span: for an entry whose position p is one of
// them, (entry - first) masked to the position bits is p - first, at most
// span; for any other position it is larger (below first it wraps to near
// 2^24). So one compare tells a plain position, and origin + that number is
// its cell.
struct PlainPath {
  const TolpAdmin* admin;
  const Geometry* geometry;
  const TolpStepTables* tables;
  uint8_t* origin;  // the cell of position first
  uint32_t first;
  uint32_t span;
  ptrdiff_t width;
};

// Steps grains from `list` on, up to `end` or up to the first grain that
// the plain path does not take, which it leaves undrawn and returns: one not
// on a plain position, or whose cell does not hold its type (painted over,
// or shared with another grain), or with a type above 15. Counts the grains
// that moved into `moved`. Calls nothing, so that its values stay in
// registers.
//
// A grain here holds its own cell, so a move is: clear the foreground of
// its cell, then write its type into the target's. For a stay the target is
// its own cell and the two writes put back what was there, which lets the
// branch-free form make them for every grain.
template <bool kBranchFree>
TOLP_NOINLINE uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end,
                                        Generator& generator, uint32_t& moved) {
  // Local copies: the byte stores into the grid could otherwise be taken to
  // change them, and the small tables then sit in this frame.
  const TolpStepTables* const tables = path.tables;
  uint8_t* const origin = path.origin;
  const ptrdiff_t up = -path.width, down = path.width;
  const uint32_t first = path.first, span = path.span;
  const ptrdiff_t offsetOf[kCodes] = {0, -path.width, -1, 1, path.width};
  const uint32_t movedOf[kCodes] = {0, 1, 1, 1, 1};
  Generator g = generator;
  uint32_t count = 0;
  for (; list != end; ++list) {
    const uint32_t entry = *list;
    const uint32_t q = (entry - first) & TolpAdmin::kPositionMask;
    if (q > span) break;
    const uint32_t type = entry >> TolpAdmin::kPositionBits;
    uint8_t* const here = origin + q;
    const uint32_t own = *here;
    if ((own & 0x0F) != type) break;
    const uint32_t index = tables->stateBits[0][here[up]] | tables->stateBits[1][here[-1]] |
                           tables->stateBits[2][here[1]] | tables->stateBits[3][here[down]] |
                           g.nextPlainNibble() | type;
    const uint32_t code = tables->codes[index];
    if (!kBranchFree && code == 0) continue;
    const ptrdiff_t offset = offsetOf[code];
    count += movedOf[code];
    here[0] = static_cast<uint8_t>(own & 0xF0);
    here[offset] = static_cast<uint8_t>((here[offset] & 0xF0) | type);
    *list += static_cast<uint32_t>(offset);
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
      const PlainPath path{this,
                           &geometry,
                           &currentStepTables(),
                           cells + plainFirst,
                           static_cast<uint32_t>(plainFirst),
                           static_cast<uint32_t>(plainLast - plainFirst),
                           static_cast<ptrdiff_t>(w)};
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

const TolpStepTables& TolpAdmin::currentStepTables() {
  TolpStepTables& t = stepTables;
  if (!t.made) {
    for (uint32_t c = 0; c < 256; ++c) {
      // A cell counts as occupied when its foreground is not 0.
      const uint32_t occupied = (c & 0x0F) != 0 ? 1 : 0;
      for (uint32_t side = 0; side < 4; ++side) t.stateBits[side][c] = occupied << (8 + side);
    }
  }
  if (!t.made || std::memcmp(t.source, moves, sizeof moves) != 0) {
    std::memcpy(t.source, moves, sizeof moves);
    for (uint32_t type = 0; type < kTypes; ++type)
      for (uint32_t state = 0; state < 16; ++state)
        for (uint32_t nibble = 0; nibble < 16; ++nibble)
          t.codes[plainIndex(state, nibble, type)] =
              static_cast<uint8_t>(validCode(moves[type][state * 16 + nibble]));
    t.made = true;
  }
  return t;
}
