/*
 * Asks for a colour and, when one is chosen, passes it to SceneEdits; the question is a callable,
 * so the same path works with another way of asking.
 */
#include "ColourChoice.h"

// The callable keeps the bare pointer, so `dialog` must live as long as any copy of it.
ColourQuestion colourDialogQuestion(TColorDialog* dialog) {
  return [dialog](TColor current, const std::string& title) -> std::optional<TColor> {
    dialog->Color = current;
    dialog->Title = title;
    if (!dialog->Execute()) return std::nullopt;
    return dialog->Color;
  };
}

bool askAndChangeColour(const ColourQuestion& ask, const EditorTexts& texts, SceneEdits& edits,
                        const SceneCanvas& scene, bool foreground, int index) {
  const TColor current = foreground ? scene.foregroundColour(index) : scene.backgroundColour(index);
  const TextId title = foreground ? TextId::ColourDialogForeground : TextId::ColourDialogBackground;
  const std::optional<TColor> chosen = ask(current, texts.format(title, {std::to_string(index)}));
  // Cancelling returns before SceneEdits is called.
  if (!chosen) return false;
  if (foreground)
    edits.setForegroundColour(index, *chosen);
  else
    edits.setBackgroundColour(index, *chosen);
  return true;
}
