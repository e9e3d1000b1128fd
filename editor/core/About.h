// What the editor's Help > About says: its version, copyright and licence.
#pragma once

#include <string>

#include "EditorTexts.h"

std::string aboutText(const EditorTexts& texts);
