// The tool's commands. Each throws ToolError for a failure that names a file. A file name of "-" means
// standard input or standard output.
#pragma once

#include <cstdint>
#include <string>

#include "ToolScene.h"

using GridSize = TolpGridSize;

// Parses "WxH" with positive W and H whose product fits a grain position; throws std::invalid_argument.
GridSize parseSize(const std::string& text);
// Parses decimal digits (an optional leading minus) whose number lies in min..max, nothing else; throws
// std::invalid_argument saying what is allowed.
int64_t parseWhole(const std::string& text, int64_t min, int64_t max);

// The default scene stepped, saved with `speed` as its pace.
void simulate(GridSize size, int64_t steps, int32_t speed, const std::string& output);
void run(const std::string& input, int64_t steps, const std::string& output);
void convert(const std::string& input, const std::string& output);
void info(const std::string& input);
void render(const std::string& input, const std::string& output, int32_t scale);
void record(const SceneSource& source, int64_t steps, int64_t every, int32_t scale,
            const std::string& output);
// Steps the default scene and prints how long a step took, in processor time
// and, back to back, in time on the clock. With a pace, one step every pace
// milliseconds: what a step costs a program that sleeps between them, its
// caches gone cold.
void bench(GridSize size, int64_t steps, int32_t paceMilliseconds = 0);
