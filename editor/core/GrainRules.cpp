/*
 * Reads a grain type's move table from the canvas, recognises it as one of the rule templates, and
 * changes it. The free functions only read or compute; the GrainRules methods first compare the
 * wanted result with the present table and open a session edit only when they differ, so that no
 * undo step is made for nothing. The canvas is written inside the function handed to that edit.
 */
#include "GrainRules.h"

#include "RuleTemplates.h"

namespace {

constexpr int kTypes = 16;
constexpr int kDirections = 5;  // stay, up, left, right, down

bool isType(int type) {
  return type >= 0 && type < kTypes;
}

bool isNibble(int value) {
  return value >= 0 && value < 16;
}

}  // namespace

MoveTable moveTableOf(const SceneCanvas& canvas, int type) {
  MoveTable table{};
  // The index packs both keys of an entry: n = 43 is state 2, nibble 11.
  for (int n = 0; n < 256; ++n) table[n] = canvas.move(type, n / 16, n % 16);
  return table;
}

int ruleTemplateOf(const SceneCanvas& canvas, int type) {
  const MoveTable table = moveTableOf(canvas, type);
  int32_t codes[256];
  for (int n = 0; n < 256; ++n) codes[n] = table[n];
  return ruleTemplateOfTable(codes);
}

TextId ruleNameText(int ruleTemplate) {
  // The order must follow the template numbers, since the number is the index; kOwnTable, being
  // negative, takes the fallback.
  constexpr TextId kNames[kRuleTemplateCount] = {TextId::RuleFallsAndSpreads, TextId::RulePilesSteeply,
                                                 TextId::RuleDriftsAndRises, TextId::RuleFallsRisesWhenBuried,
                                                 TextId::RuleClings};
  return ruleTemplate >= 0 && ruleTemplate < kRuleTemplateCount ? kNames[ruleTemplate] : TextId::RuleOwnTable;
}

bool isGrainType(int type) {
  return type >= ToolState::kFirstGrainType && type <= ToolState::kLastGrainType;
}

char directionLetter(int code) {
  return code >= 1 && code <= 4 ? "XULRD"[code] : 'X';
}

// Tries the four other directions in cyclic order and takes the first whose bit is clear in state.
// With up and left occupied, code 0 passes over 1 and 2 and gives 3, right. A code outside 0 to 4
// counts as stay, and 0 is also the answer when no direction is free.
int nextDirection(int state, int code) {
  const int from = code >= 0 && code < kDirections ? code : 0;
  for (int step = 1; step < kDirections; ++step) {
    const int next = (from + step) % kDirections;
    if ((TolpAdmin::directionBit(next) & state) == 0) return next;
  }
  return 0;
}

std::vector<GrainTypeRow> grainTypeRows(const SceneCanvas& canvas, const EditorTexts& texts) {
  std::vector<GrainTypeRow> rows;
  for (int type = 0; type < kTypes; ++type) {
    // Types 0 and 1 keep kOwnTable and an empty rule name, so test grain before reading
    // ruleTemplate as a statement about the table.
    GrainTypeRow row{type, canvas.foregroundColour(type), isGrainType(type), {}, kOwnTable, {}};
    const std::string number = std::to_string(type);
    if (row.grain) {
      row.label = texts.format(TextId::GrainTypeItem, {number});
      row.ruleTemplate = ruleTemplateOf(canvas, type);
      row.ruleName = texts[ruleNameText(row.ruleTemplate)];
    } else {
      row.label = texts.format(type == 0 ? TextId::GrainTypeEmpty : TextId::GrainTypeWall, {number});
    }
    rows.push_back(row);
  }
  return rows;
}

bool GrainRules::chooseTemplate(int type, int ruleTemplate) {
  if (!isGrainType(type) || ruleTemplate < 0 || ruleTemplate >= kRuleTemplateCount) return false;
  if (ruleTemplateOf(canvas_, type) == ruleTemplate) return false;
  session_.edit([this, type, ruleTemplate] {
    // No template letter points into an occupied side, so the canvas takes every one.
    for (int state = 0; state < 16; ++state)
      for (int nibble = 0; nibble < 16; ++nibble)
        canvas_.setMove(type, state, nibble,
                        TolpAdmin::directionCode(ruleTemplateLetter(ruleTemplate, state, nibble)));
  });
  return true;
}

bool GrainRules::copyRules(int destination, int source) {
  // The source may be type 0 or 1, whose tables can be read though not edited; the destination
  // must be a grain.
  if (!isGrainType(destination) || !isType(source)) return false;
  // This also covers a type copied onto itself.
  if (moveTableOf(canvas_, destination) == moveTableOf(canvas_, source)) return false;
  session_.edit([this, destination, source] { canvas_.copyMoves(destination, source); });
  return true;
}

bool GrainRules::cycleMove(int type, int state, int nibble) {
  if (!isGrainType(type) || !isNibble(state) || !isNibble(nibble)) return false;
  const int now = canvas_.move(type, state, nibble);
  const int next = nextDirection(state, now);
  // Equal when the entry stays and all four sides are occupied: there is nothing to turn to.
  if (next == now) return false;
  session_.edit([&] { canvas_.setMove(type, state, nibble, next); });
  return true;
}
