// The tool's commands. Each throws ToolError for a failure that names a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct GridSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Parses "WxH" with positive W and H whose product fits a grain position; throws std::invalid_argument.
GridSize parseSize(const std::string& text);

void simulate(GridSize size, int64_t steps, const std::string& output);
void run(const std::string& input, int64_t steps, const std::string& output);
void convert(const std::string& input, const std::string& output);
void info(const std::string& input);
void render(const std::string& input, const std::string& output, int32_t scale);
void record(const std::string& input, std::optional<GridSize> size, int64_t steps, int64_t every,
            int32_t scale, const std::string& output);
void bench(GridSize size, int64_t steps);
