/*
 * Turns an engine's fields into named byte strings, so that two moments can be compared part by
 * part. The scene's snapshot is the base, and the whole snapshot starts from it and adds
 * addresses, limits and shared state. The comparison then walks two such maps and names what
 * changed.
 */
#include "EngineState.h"

namespace {

// Copies the object's own bytes: an array in full, but for a pointer the address and not what it
// points to. Contents need the overload that takes a size.
template <typename T>
std::string raw(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string raw(const void* data, size_t size) {
  return size == 0 ? std::string() : std::string(static_cast<const char*>(data), size);
}

std::string text(const char* stored) {
  // The prefix keeps a stored text that reads "null" apart from a null pointer.
  return stored == nullptr ? "null" : "text:" + std::string(stored);
}

}  // namespace

EngineState sceneState(const TolpAdmin& a) {
  EngineState state;
  state["width"] = raw(a.width);
  state["height"] = raw(a.height);
  state["penWidth"] = raw(a.penWidth);
  state["eraserWidth"] = raw(a.eraserWidth);
  state["openHole"] = raw(a.openHole);
  state["drawing"] = raw(a.drawing);
  state["wallRow"] = raw(a.wallRow);
  state["holeTimer"] = raw(a.holeTimer);
  state["holeCountdown"] = raw(a.holeCountdown);
  state["speed"] = raw(a.speed);
  state["colours"] = raw(a.colours);
  state["moves"] = raw(a.moves);
  state["getTitle"] = a.getTitle();
  state["getExtraInfo"] = a.getExtraInfo();
  state["grainCount"] = raw(a.grainCount);
  state["grains"] = raw(a.grains, sizeof(uint32_t) * static_cast<size_t>(a.grainCount));
  // Without cells, or with a side of zero or less, nothing is read through the pointer.
  const bool hasGrid = a.cells != nullptr && a.width > 0 && a.height > 0;
  state["cells"] =
      hasGrid ? raw(a.cells, static_cast<size_t>(a.width) * static_cast<size_t>(a.height)) : "none";
  return state;
}

EngineState wholeState(const TestEngine& engine) {
  const TolpAdmin& a = engine.admin;
  EngineState state = sceneState(a);
  state["templates"] = raw(a.templates);
  state["grainCapacity"] = raw(a.grainCapacity);
  // The address beside the contents shows a list that was moved although its grains are equal.
  state["grainsPointer"] = raw(a.grains);
  state["openAt"] = raw(a.openAt);
  state["closeAt"] = raw(a.closeAt);
  state["owner"] = raw(a.owner);
  state["title"] = text(a.title);
  state["extraInfo"] = text(a.extraInfo);
  state["cellsPointer"] = raw(a.cells);
  state["ownerGrid"] = raw(engine.grid().data(), engine.grid().size());
  state["setSizeCalls"] = raw(engine.setSizeCalls);
  // These belong to the class, not to this engine, so a change made from elsewhere between two
  // snapshots shows up too.
  state["randA"] = raw(TolpAdmin::randA);
  state["randB"] = raw(TolpAdmin::randB);
  return state;
}

std::string differences(const EngineState& before, const EngineState& after) {
  std::string names;
  for (const auto& [name, value] : before) {
    const auto other = after.find(name);
    // A part absent from the second map counts as changed. Names come in the map's sorted order,
    // such as "grainCount grains".
    if (other == after.end() || other->second != value) names += (names.empty() ? "" : " ") + name;
  }
  return names;
}
