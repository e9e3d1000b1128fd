/*
 * Builds the palette's entries and words the warnings about colours that cannot be told apart.
 * backgroundsInUse scans the scene into a bit mask, paletteEntries compares colours against that
 * mask and among the entries, and lookAlikeMark and lookAlikeNote turn the two lists of an entry
 * into text. The mask is passed in, so it must be computed again when the scene's backgrounds
 * change.
 */
#include "PaletteEntries.h"

#include "GrainRules.h"

namespace {

constexpr int kWall = 1;

TColor shown(TColor colour) {
  return colour & 0xFFFFFF;  // the flag byte does not show
}

// The caller passes the wording for the name's place in the sentence, as subject or as object.
std::string entryName(int type, const EditorTexts& texts, TextId wall, TextId grain) {
  return type == kWall ? std::string(texts[wall]) : texts.format(grain, {std::to_string(type)});
}

}  // namespace

uint16_t backgroundsInUse(const SceneCanvas& canvas) {
  uint16_t used = 0;
  // A cell 0x31 sets bit 3. The scan stops after the row in which all sixteen bits are set, as
  // more cells could add nothing.
  for (int y = 0; y < canvas.sceneHeight() && used != 0xFFFF; ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x)
      used = static_cast<uint16_t>(used | 1u << (canvas.cell(x, y) >> 4));
  return used;
}

std::vector<PaletteEntry> paletteEntries(const SceneCanvas& canvas, const EditorTexts& texts,
                                         uint16_t backgroundsInUse) {
  std::vector<PaletteEntry> entries;
  for (int type = kWall; type <= 15; ++type) {
    PaletteEntry entry{type, canvas.foregroundColour(type), {}, {}, {}};
    entry.name =
        type == kWall ? texts[TextId::PaletteWall] : texts[ruleNameText(ruleTemplateOf(canvas, type))];
    for (int b = 0; b < 16; ++b)
      if ((backgroundsInUse >> b & 1) != 0 && shown(canvas.backgroundColour(b)) == shown(entry.colour))
        entry.hidingPlaces.push_back(b);
    entries.push_back(entry);
  }
  // A second pass, because it needs every entry's colour. It works both ways: if 4 and 9 share a
  // colour, each lists the other.
  for (PaletteEntry& entry : entries)
    for (const PaletteEntry& other : entries)
      if (other.type != entry.type && shown(other.colour) == shown(entry.colour))
        entry.lookAlikes.push_back(other.type);
  return entries;
}

// Only one clash fits the mark: another entry goes before a background, and the lowest number
// before the rest. Look-alikes 5 and 9 give "=5"; the note names them all.
std::string lookAlikeMark(const PaletteEntry& entry, const EditorTexts& texts) {
  if (!entry.lookAlikes.empty()) {
    const int other = entry.lookAlikes.front();
    return "=" + (other == kWall ? std::string(texts[TextId::PaletteMarkWall]) : std::to_string(other));
  }
  if (!entry.hidingPlaces.empty())
    return texts.format(TextId::PaletteMarkBackground, {std::to_string(entry.hidingPlaces.front())});
  return "";
}

std::string lookAlikeNote(const PaletteEntry& entry, const EditorTexts& texts) {
  const std::string subject =
      entryName(entry.type, texts, TextId::PaletteWallSubject, TextId::PaletteTypeSubject);
  std::string note;
  if (!entry.lookAlikes.empty()) {
    std::string others;
    for (int other : entry.lookAlikes) {
      if (!others.empty()) others += texts[TextId::PaletteListSeparator];
      others += entryName(other, texts, TextId::PaletteWallObject, TextId::PaletteTypeObject);
    }
    note = texts.format(TextId::PaletteSameColour, {subject, others});
  }
  if (!entry.hidingPlaces.empty()) {
    std::string backgrounds;
    for (int b : entry.hidingPlaces) {
      if (!backgrounds.empty()) backgrounds += texts[TextId::PaletteListSeparator];
      backgrounds += std::to_string(b);
    }
    const std::string vanishes = texts.format(TextId::PaletteVanishes, {subject, backgrounds});
    // With both kinds of clash the two sentences are joined by a text of their own, so a
    // translation controls how they connect.
    note = note.empty() ? vanishes : texts.format(TextId::PaletteBothNotes, {note, vanishes});
  }
  return note;
}
