// Direction codes, the rule templates and the move tables; docs/grain-rules.md
// shows the templates and what their grains do.
#include <cstring>

#include "RuleTemplates.h"
#include "Tolpadmin.h"

namespace {

// Rule templates 0 to 4: row s (neighbour state) holds the letters for random nibbles 0..15.
const char* const kTemplateRows[5][16] = {
    {"DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDR", "DDDDDDDDDDDDDDRR", "DDDDDDDDDDDDDDDL",
     "DDDDDDDDDDDDDDLL", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "RRRRRRLLLLLLXXXX", "RRRRRRRLLLLLLLXX",
     "RRRRRRRRRRRRRRXX", "RRRRRRRRRRRRRRRR", "LLLLLLLLLLLLLLXX", "LLLLLLLLLLLLLLLL", "XXXXXXXUUUUUUUUU",
     "XXXXXXXXXXXXXXXX"},
    {"DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDRRR", "DDDDDDDDDDDDRRRR", "DDDDDDDDDDDDDLLL",
     "DDDDDDDDDDDDLLLL", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "RLXXXXXXXXXXXXXX", "RRRRRRLLLLLLXXXX",
     "RXXXXXXXXXXXXXXX", "RRRRRRRRRRRRXXXX", "LXXXXXXXXXXXXXXX", "LLLLLLLLLLLLXXXX", "XXXXXXXXXXXXXXXX",
     "XXXXXXXXXXXXXXXX"},
    {"DDDDDDDDDURRRLLL", "DDDDDDDDDDRRRLLL", "DDDDDDDDDDRRRRRR", "DDDDDDDDDDRRRRRR", "DDDDDDDDDDLLLLLL",
     "DDDDDDDDDDLLLLLL", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "RRRRRRLLLLLLUXXX", "RRRRRRRLLLLLLLXX",
     "RRRRRRRRRRRRRRUX", "RRRRRRRRRRRRRRRX", "LLLLLLLLLLLLLLUX", "LLLLLLLLLLLLLLLX", "XXXXXXXXXXXXUUUU",
     "XXXXXXXXXXXXXXXX"},
    {"DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDR", "DDDDDDDDDDDDDDRR", "DDDDDDDDDDDDDDDL",
     "DDDDDDDDDDDDDDLL", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "RRRRRRLLLLLLXXXX", "RRRRRRRLLLLLLLXX",
     "RRRRRRRRRRRRRRXX", "RRRRRRRRRRRRRRRR", "LLLLLLLLLLLLLLXX", "LLLLLLLLLLLLLLLL", "UUUUUUUUUUUUUUUU",
     "XXXXXXXXXXXXXXXX"},
    {"DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDRRLL", "DDDDDDDDDDDDDRRR", "XXXXXXXXXXXXXXXD", "DDDDDDDDDDDDDLLL",
     "XXXXXXXXXXXXXXXD", "XXXXXXXXXXXXXXXU", "XXXXXXXXXXXXXXXD", "RRRRRRLLLLLLXXXX", "RRRRRRRLLLLLLLXX",
     "XXXXXXXXXXXRRRRR", "XXXXXXXXXXXXXXXR", "XXXXXXXXXXXLLLLL", "LXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
     "XXXXXXXXXXXXXXXX"},
};

}  // namespace

// Nothing is range-checked: k must be 0 to 4, state and nibble 0 to 15.
char ruleTemplateLetter(int k, int state, int nibble) {
  return kTemplateRows[k][state][nibble];
}

// Compares codes, not letters, and stops each template at its first difference. Entry n belongs to
// state n / 16 and nibble n % 16, so entry 37 is state 2, nibble 5. Templates 0 and 3 differ only
// in the row for state 14.
int ruleTemplateOfTable(const int32_t* table) {
  for (int k = 0; k < kRuleTemplateCount; ++k) {
    bool same = true;
    for (int n = 0; n < TolpAdmin::kTableSize && same; ++n)
      same = table[n] == TolpAdmin::directionCode(ruleTemplateLetter(k, n / 16, n % 16));
    if (same) return k;
  }
  return -1;
}

void TolpAdmin::fillTemplates() {
  // Templates 5 to 15 are never written by the program; keep them defined (all stay).
  std::memset(templates, 'X', sizeof templates);
  // Exactly 16 letters are copied per row, without the string's terminator, so the rows lie end to
  // end as loadTemplate reads them.
  for (int32_t k = 0; k < 5; ++k)
    for (int32_t row = 0; row < 16; ++row) std::memcpy(&templates[k][16 * row], kTemplateRows[k][row], 16);
}

// Takes a letter or a ready code, and codes map to themselves, so converting twice does no harm.
// Everything else, 'X' included, becomes 0, which means stay.
int32_t TolpAdmin::directionCode(int32_t value) {
  switch (value) {
    case 1:
    case 'U': return 1;
    case 2:
    case 'L': return 2;
    case 3:
    case 'R': return 3;
    case 4:
    case 'D': return 4;
    default: return 0;
  }
}

// Codes 1 to 4 become bits 1, 2, 4 and 8, the same bits a neighbour state is made of; 'R' is code
// 3 and so bit 4. Staying has no bit.
int32_t TolpAdmin::directionBit(int32_t value) {
  const int32_t code = directionCode(value);
  return code == 0 ? 0 : 1 << (code - 1);
}

// Reads kTableSize letters whatever they are, so the text needs no terminator but must be that
// long.
void TolpAdmin::loadTemplate(int32_t type, const char* letters) {
  for (int32_t n = 0; n < kTableSize; ++n) moves[type][n] = directionCode(letters[n]);
  movesChanged();
}

// A move towards a side whose bit is set in state is silently dropped and the old entry stays.
// State 10 is 8 + 2, so it refuses down and left but takes up, right and stay; with nibble 3 the
// entry is 10 * 16 + 3 = 163.
void TolpAdmin::setMove(int32_t type, int32_t state, int32_t nibble, TMoveDirection direction) {
  if ((directionBit(direction) & state) != 0) return;
  moves[type][state * 16 + nibble] = directionCode(direction);
  movesChanged();
}

int32_t TolpAdmin::getMove(int32_t type, int32_t state, int32_t nibble) const {
  return moves[type][state * 16 + nibble];
}

// Copying a type onto itself changes nothing, and memcpy must not be given overlapping ranges.
void TolpAdmin::copyMove(int32_t destination, int32_t source) {
  if (destination == source) return;
  std::memcpy(moves[destination], moves[source], sizeof moves[source]);
  movesChanged();
}
