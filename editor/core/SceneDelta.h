// What turns one scene file's bytes into another's, kept small when the two
// differ by an edit: the undo list holds one whole scene at each end and a
// delta for every other step, so that a stroke on a 4096 x 4096 scene costs
// a few kilobytes rather than a copy of the scene.
//
// The header and the cells are compared byte for byte (an edit changes a few
// of them in place); the grain list as a sequence, since drawing removes
// grains from it (the rest close up, in order) and pours append new ones.
// Any bytes work, scene file or not: what cannot be described more cheaply
// is kept whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SceneDelta {
public:
  // The delta that makes `to` from `from`.
  static SceneDelta between(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to);

  // `to` again, from the `from` the delta was made with.
  std::vector<uint8_t> applyTo(const std::vector<uint8_t>& from) const {
    std::vector<uint8_t> to;
    applyTo(from, to);
    return to;
  }
  // The same into `to`, whose memory is used again where it is large enough.
  void applyTo(const std::vector<uint8_t>& from, std::vector<uint8_t>& to) const;

  // Memory held, in bytes.
  size_t size() const;

private:
  // Byte runs that differ, as the exclusive-or of the two sides: the same
  // runs turn either side into the other.
  struct XorRuns {
    std::vector<uint32_t> offsets;  // where each run starts
    std::vector<uint32_t> lengths;
    std::vector<uint8_t> bytes;  // the runs, one after the other
  };
  // Walks the grain list of `from`: copy `keep` entries, skip `drop`, then
  // insert `insert` entries of `inserted`; what is left after the last
  // step is copied.
  struct GrainStep {
    uint32_t keep = 0;
    uint32_t drop = 0;
    uint32_t insert = 0;
  };

  static bool diffBytes(const uint8_t* from, const uint8_t* to, size_t size, XorRuns& runs);
  static void applyBytes(const XorRuns& runs, uint8_t* data);
  bool diffGrains(const uint8_t* from, size_t fromCount, const uint8_t* to, size_t toCount);

  // Set when nothing smaller describes `to`.
  std::vector<uint8_t> whole_;
  bool isWhole_ = false;

  size_t toSize_ = 0;
  size_t headSize_ = 0;  // the bytes before the grain list, on both sides
  size_t tailSize_ = 0;  // the cells (and anything after them), on both sides
  XorRuns head_;
  XorRuns tail_;
  std::vector<GrainStep> grainSteps_;
  std::vector<uint8_t> insertedGrains_;  // 4 bytes each
};
