/*
 * Carries a scene's settings to the dialog as text and back again, checking them on the way.
 * typedFrom fills the fields, the typed checkSceneSettings parses them and passes the numbers to
 * the other overload for the range checks, and withChanges lays accepted changes over a scene. One
 * table, kNumberFields, drives the number fields in all of these, while texts and switches are
 * handled by name. The functions share no changing state.
 */
#include "SceneSettings.h"

#include "NewScene.h"

namespace {

constexpr size_t kMaxTextBytes = size_t{1} << 20;  // what a scene file's reader accepts

struct NumberField {
  TextId label;
  int32_t SceneSettings::*value;
  std::string TypedSceneSettings::*typed;
  int32_t min;
  int32_t max;  // kLastBarrierRow: the last row the barrier can be drawn on
};

// A mark, not a bound: the real limit depends on the grid's height, which is known only when a
// check runs. Read a maximum through maxOf, since a value compared with this directly would nearly
// always be too large.
constexpr int32_t kLastBarrierRow = INT32_MIN;

// The order here decides which number is reported when several are out of range.
constexpr NumberField kNumberFields[] = {
    {TextId::SettingsSpeed, &SceneSettings::speed, &TypedSceneSettings::speed, 0, 32767},
    {TextId::SettingsPenWidth, &SceneSettings::penWidth, &TypedSceneSettings::penWidth, 1, 32},
    {TextId::SettingsEraserWidth, &SceneSettings::eraserWidth, &TypedSceneSettings::eraserWidth, 1, 32},
    {TextId::SettingsBarrierRow, &SceneSettings::barrierRow, &TypedSceneSettings::barrierRow, 1,
     kLastBarrierRow},
    {TextId::SettingsHoleTimer, &SceneSettings::holeTimer, &TypedSceneSettings::holeTimer, -149, 1300},
    {TextId::SettingsHoleCountdown, &SceneSettings::holeCountdown, &TypedSceneSettings::holeCountdown, 1, 4},
};

// A grid of 40 rows has rows 0 to 39, so the highest barrier row is 38.
int32_t maxOf(const NumberField& field, int gridHeight) {
  // The barrier is drawn with a brush kept one row inside the grid.
  return field.max == kLastBarrierRow ? gridHeight - 2 : field.max;
}

SettingsCheck outOfRange(const NumberField& field, int gridHeight, const EditorTexts& texts) {
  return {std::nullopt, field.label,
          texts.format(TextId::SettingsOutOfRange, {texts.fieldName(field.label), std::to_string(field.min),
                                                    std::to_string(maxOf(field, gridHeight))})};
}

// The limit counts bytes, not characters: 1048576 bytes pass, one more does not.
bool goodText(const std::string& text) {
  return text.size() <= kMaxTextBytes && text.find('\0') == std::string::npos;
}

}  // namespace

// Compares field by field without the table, so a new setting, even a number, has to be added here
// too.
bool SceneSettings::operator==(const SceneSettings& other) const {
  return title == other.title && extraInfo == other.extraInfo && speed == other.speed &&
         holeCycle == other.holeCycle && penWidth == other.penWidth && eraserWidth == other.eraserWidth &&
         userDrawing == other.userDrawing && barrierRow == other.barrierRow && holeTimer == other.holeTimer &&
         holeCountdown == other.holeCountdown;
}

// If the dialog opened at holeTimer 50 and it was left alone, while the scene has run on to 57,
// `from` and `to` agree and 57 stays.
SceneSettings withChanges(SceneSettings base, const SceneSettings& from, const SceneSettings& to) {
  if (to.title != from.title) base.title = to.title;
  if (to.extraInfo != from.extraInfo) base.extraInfo = to.extraInfo;
  if (to.holeCycle != from.holeCycle) base.holeCycle = to.holeCycle;
  if (to.userDrawing != from.userDrawing) base.userDrawing = to.userDrawing;
  for (const NumberField& field : kNumberFields)
    if (to.*field.value != from.*field.value) base.*field.value = to.*field.value;
  return base;
}

TypedSceneSettings typedFrom(const SceneSettings& settings) {
  TypedSceneSettings typed;
  typed.title = settings.title;
  typed.extraInfo = settings.extraInfo;
  typed.holeCycle = settings.holeCycle;
  typed.userDrawing = settings.userDrawing;
  for (const NumberField& field : kNumberFields) typed.*field.typed = std::to_string(settings.*field.value);
  return typed;
}

std::optional<int32_t> parseWholeNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // Without a minus sign, parseCellCount alone decides.
  if (first == std::string::npos || text[first] != '-') return parseCellCount(text);
  const std::optional<int> magnitude = parseCellCount(text.substr(first + 1));
  // "-149" gives -149, but "- 149" is refused. For a lone "-", text[first + 1] is the string's
  // closing NUL, which is valid to read.
  if (!magnitude || text[first + 1] == ' ' || text[first + 1] == '\t') return std::nullopt;
  return -*magnitude;
}

SettingsCheck checkSceneSettings(const SceneSettings& wanted, const SceneSettings& current, int gridHeight,
                                 const EditorTexts& texts) {
  if (!goodText(wanted.title) || !goodText(wanted.extraInfo))
    return {std::nullopt, goodText(wanted.title) ? TextId::SettingsExtraInfo : TextId::SettingsSceneTitle,
            texts[TextId::SettingsTextTooLong]};
  for (const NumberField& field : kNumberFields) {
    const int32_t value = wanted.*field.value;
    // An unchanged number passes first: a scene that holds speed 40000 can still have its title
    // edited, while changing the speed to 40001 is refused.
    if (value != current.*field.value && (value < field.min || value > maxOf(field, gridHeight)))
      return outOfRange(field, gridHeight, texts);
  }
  // The label means nothing on success; `settings` having a value is what marks it.
  return {wanted, TextId::SettingsSceneTitle, {}};
}

SettingsCheck checkSceneSettings(const TypedSceneSettings& typed, const SceneSettings& current,
                                 int gridHeight, const EditorTexts& texts) {
  SceneSettings wanted;
  wanted.title = typed.title;
  wanted.extraInfo = typed.extraInfo;
  wanted.holeCycle = typed.holeCycle;
  wanted.userDrawing = typed.userDrawing;
  for (const NumberField& field : kNumberFields) {
    const std::optional<int32_t> number = parseWholeNumber(typed.*field.typed);
    // Text that is no number gets the same message as one out of range, which tells the person
    // what to type.
    if (!number) return outOfRange(field, gridHeight, texts);
    wanted.*field.value = *number;
  }
  return checkSceneSettings(wanted, current, gridHeight, texts);
}
