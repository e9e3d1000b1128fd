// The five fixed rule templates as a whole, for programs that name a type's
// rules or load them entry by entry (docs/grain-rules.md).
#pragma once

#include <cstdint>

constexpr int kRuleTemplateCount = 5;

// The letter of rule template `k` (0 to 4) for a neighbour state and a random
// nibble (each 0 to 15).
char ruleTemplateLetter(int k, int state, int nibble);

// The rule template whose moves a move table (256 direction codes) holds, or
// -1 when it equals none of them.
int ruleTemplateOfTable(const int32_t* table);
