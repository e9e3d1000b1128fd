// The plain path's grain loop in portable C++: the reference that the
// hand-written x86-64 loop (TolpStepPlainX64.cpp) follows step for step.
#include "TolpStepPlain.h"

namespace tolpstep {

// Steps grains in list order and in place, so a later grain already sees the cells that earlier
// ones left or filled. The generator and the mover count live in locals until the loop ends,
// whichever way it ends. A returned pointer short of `end` names a grain with nothing drawn or
// written for it; the caller steps that one and may then call again from the next.
template <bool kBranchFree>
uint32_t* stepPlainGrains(const PlainPath& path, uint32_t* list, uint32_t* const end, Generator& generator,
                          uint32_t& movers) {
  const auto [origin, first, span, width, tablesOfStep] = path;
  const TolpStepTables& tables = *tablesOfStep;
  const ptrdiff_t up = -width, down = width;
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
    // Drawn on a copy: the form that skips stays can still leave after the draw, and `g` must then
    // be as before.
    Generator drawn = g;
    // Up and down occupied, nibble 3, type 2: 0x100 | 0x800 | 0x30 | 2 = 0x932.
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
}

template uint32_t* stepPlainGrains<true>(const PlainPath&, uint32_t*, uint32_t*, Generator&, uint32_t&);
template uint32_t* stepPlainGrains<false>(const PlainPath&, uint32_t*, uint32_t*, Generator&, uint32_t&);

}  // namespace tolpstep
