// Snapshots of an engine for before/after comparisons. Each part is keyed by
// its name and held as raw bytes, so a mismatch can be reported by name.
#pragma once

#include <map>
#include <string>

#include "GridPicture.h"

using EngineState = std::map<std::string, std::string>;

// What a scene file carries: the header fields, colours, move tables, both
// texts (as returned by the getters), the grain list and the grid.
EngineState sceneState(const TolpAdmin& admin);

// Everything observable: the scene plus rule templates, grain capacity, hole
// limits, owner and grid pointers, whether the texts are null, the owner's
// grid and setSize count, and the shared step generator.
EngineState wholeState(const TestEngine& engine);

// Names of the parts that differ, separated by spaces; empty when equal.
std::string differences(const EngineState& before, const EngineState& after);
