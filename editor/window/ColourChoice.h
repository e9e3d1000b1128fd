// Asking for a new colour of the scene and making it an edit, as the
// Colours dialog and the palette both do.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ColorDialog.h"
#include "EditorTexts.h"
#include "SceneEdits.h"

// Asks for a colour, starting from `current`, under `title`; nothing when
// the person cancels.
using ColourQuestion = std::function<std::optional<TColor>(TColor current, const std::string& title)>;

// The system's colour dialog; the custom colours mixed stay in `dialog`.
ColourQuestion colourDialogQuestion(TColorDialog* dialog);

// Asks for foreground colour `index` (0 empty, 1 wall, 2 to 15 grain types)
// or background colour `index`, named in the question, and changes it as one
// edit. False when the person cancelled.
bool askAndChangeColour(const ColourQuestion& ask, const EditorTexts& texts, SceneEdits& edits,
                        const SceneCanvas& scene, bool foreground, int index);
