// The Windows icon file: one 32-bit picture (with its mask) per size.
#pragma once

#include <cstdint>
#include <vector>

#include "IconImage.h"

// The bytes of an .ico holding `images` in the order given. Every picture is
// stored uncompressed, so the file is the same byte for byte wherever it is made.
std::vector<uint8_t> icoBytes(const std::vector<IconImage>& images);
