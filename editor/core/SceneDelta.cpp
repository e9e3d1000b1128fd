#include "SceneDelta.h"

#include <cstring>

#include "TolpSceneSections.h"

namespace {

// Runs closer than this are kept as one: a run costs 8 bytes of bookkeeping.
constexpr size_t kRunGap = 16;
// How far ahead in the old grain list a grain of the new one is looked for
// (a block of grains erased together is one such gap), and how much looking
// in all, per entry of the two lists, before the lists count as unrelated
// (after a run every grain has moved).
constexpr size_t kGrainLookAhead = size_t{1} << 16;
constexpr size_t kGrainWorkPerEntry = 4;

uint64_t load64(const uint8_t* bytes) {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

uint32_t load32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

SceneDelta SceneDelta::between(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  SceneDelta delta;
  delta.toSize_ = to.size();
  SceneFileSections a;
  SceneFileSections b;
  bool described = false;
  if (findSceneSections(from.data(), from.size(), a) && findSceneSections(to.data(), to.size(), b) &&
      a.grainsOffset == b.grainsOffset && from.size() - a.cellsOffset == to.size() - b.cellsOffset) {
    delta.headSize_ = b.grainsOffset;
    delta.tailSize_ = to.size() - b.cellsOffset;
    described =
        diffBytes(from.data(), to.data(), delta.headSize_, delta.head_) &&
        diffBytes(from.data() + a.cellsOffset, to.data() + b.cellsOffset, delta.tailSize_, delta.tail_) &&
        delta.diffGrains(from.data() + a.grainsOffset, a.grainCount, to.data() + b.grainsOffset,
                         b.grainCount);
  } else if (from.size() == to.size()) {
    delta.headSize_ = to.size();
    described = diffBytes(from.data(), to.data(), to.size(), delta.head_);
  }
  if (!described || delta.size() > to.size() / 2) {
    SceneDelta whole;
    whole.isWhole_ = true;
    whole.whole_ = to;
    whole.toSize_ = to.size();
    return whole;
  }
  return delta;
}

void SceneDelta::applyTo(const std::vector<uint8_t>& from, std::vector<uint8_t>& to) const {
  if (isWhole_) {
    to = whole_;
    return;
  }
  to.clear();
  to.reserve(toSize_);
  to.insert(to.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(headSize_));
  applyBytes(head_, to.data());

  const uint8_t* grain = from.data() + headSize_;
  const uint8_t* grainsEnd = from.data() + (from.size() - tailSize_);
  const uint8_t* inserted = insertedGrains_.data();
  for (const GrainStep& step : grainSteps_) {
    to.insert(to.end(), grain, grain + 4 * size_t{step.keep});
    grain += 4 * (size_t{step.keep} + step.drop);
    to.insert(to.end(), inserted, inserted + 4 * size_t{step.insert});
    inserted += 4 * size_t{step.insert};
  }
  to.insert(to.end(), grain, grainsEnd);

  const size_t tailAt = to.size();
  to.insert(to.end(), grainsEnd, from.data() + from.size());
  applyBytes(tail_, to.data() + tailAt);
}

size_t SceneDelta::size() const {
  const auto runsSize = [](const XorRuns& runs) {
    return runs.bytes.size() + sizeof(uint32_t) * (runs.offsets.size() + runs.lengths.size());
  };
  return sizeof(SceneDelta) + whole_.size() + runsSize(head_) + runsSize(tail_) +
         sizeof(GrainStep) * grainSteps_.size() + insertedGrains_.size();
}

// Stops early, answering false, once the runs outgrow half the section:
// then the whole scene is the smaller description.
bool SceneDelta::diffBytes(const uint8_t* from, const uint8_t* to, size_t size, XorRuns& runs) {
  size_t at = 0;
  while (at < size) {
    while (at + 8 <= size && load64(from + at) == load64(to + at)) at += 8;
    while (at < size && from[at] == to[at]) ++at;
    if (at == size) break;
    const size_t start = at;
    size_t end = at + 1;
    for (size_t i = end; i < size && i - end < kRunGap; ++i)
      if (from[i] != to[i]) end = i + 1;
    runs.offsets.push_back(static_cast<uint32_t>(start));
    runs.lengths.push_back(static_cast<uint32_t>(end - start));
    for (size_t i = start; i < end; ++i) runs.bytes.push_back(static_cast<uint8_t>(from[i] ^ to[i]));
    if (runs.bytes.size() > size / 2 + kRunGap) return false;
    at = end;
  }
  return true;
}

void SceneDelta::applyBytes(const XorRuns& runs, uint8_t* data) {
  const uint8_t* bytes = runs.bytes.data();
  for (size_t r = 0; r < runs.offsets.size(); ++r) {
    uint8_t* run = data + runs.offsets[r];
    for (uint32_t i = 0; i < runs.lengths[r]; ++i) run[i] ^= *bytes++;
  }
}

// Greedy: equal entries are kept. At the first difference, the two lists
// are searched side by side for where they meet again: the new entry a
// little further on in the old list means the old ones before it were
// dropped; the old entry a little further on in the new list means the new
// ones before it were inserted; neither, within reach, one entry replaced.
bool SceneDelta::diffGrains(const uint8_t* from, size_t fromCount, const uint8_t* to, size_t toCount) {
  size_t work = kGrainWorkPerEntry * (fromCount + toCount) + 2 * kGrainLookAhead;
  GrainStep step;
  const auto finishStep = [&] {
    if (step.keep != 0 || step.drop != 0 || step.insert != 0) grainSteps_.push_back(step);
    step = GrainStep{};
  };
  const auto drop = [&](size_t count) {
    if (step.insert != 0) finishStep();
    step.drop += static_cast<uint32_t>(count);
  };
  const auto insert = [&](size_t j, size_t count) {
    step.insert += static_cast<uint32_t>(count);
    insertedGrains_.insert(insertedGrains_.end(), to + 4 * j, to + 4 * (j + count));
  };
  size_t i = 0;
  size_t j = 0;
  while (i < fromCount && j < toCount) {
    const uint32_t oldEntry = load32(from + 4 * i);
    const uint32_t newEntry = load32(to + 4 * j);
    if (oldEntry == newEntry) {
      if (step.drop != 0 || step.insert != 0) finishStep();
      ++step.keep;
      ++i;
      ++j;
      continue;
    }
    size_t dropped = 0;
    size_t inserted = 0;
    size_t k = 1;
    for (; k <= kGrainLookAhead && (i + k < fromCount || j + k < toCount); ++k) {
      if (i + k < fromCount && load32(from + 4 * (i + k)) == newEntry) {
        dropped = k;
        break;
      }
      if (j + k < toCount && load32(to + 4 * (j + k)) == oldEntry) {
        inserted = k;
        break;
      }
    }
    if (k > work) return false;
    work -= k;
    if (dropped != 0) {
      drop(dropped);
      i += dropped;
    } else if (inserted != 0) {
      insert(j, inserted);
      j += inserted;
    } else {
      drop(1);
      insert(j, 1);
      ++i;
      ++j;
    }
  }
  if (i < fromCount) drop(fromCount - i);
  if (j < toCount) insert(j, toCount - j);
  finishStep();
  return true;
}
