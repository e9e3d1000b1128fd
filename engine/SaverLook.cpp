/*
 * Writes the entries of kSaverLook into the colour table in array order, foregrounds down a column
 * and backgrounds singly.
 */
#include "SaverLook.h"

namespace {

void setForeground(TColor (&colours)[256], int32_t index, TColor colour) {
  if (index == 0) {
    colours[0] = colour;
    return;
  }
  // Index 12 fills 12, 28 and so on to 252.
  for (int32_t background = 0; background < 16; ++background) colours[16 * background + index] = colour;
}

}  // namespace

void applySaverLook(TColor (&colours)[256]) {
  for (const LookColour& look : kSaverLook) {
    if (look.kind == LookColour::Foreground)
      setForeground(colours, look.index, look.colour);
    else
      colours[16 * look.index] = look.colour;
  }
}
