#include "About.h"

#include "TolpVersion.h"

std::string aboutText(const EditorTexts& texts) {
  return texts.format(TextId::AboutText, {TOLP_VERSION, TOLP_COPYRIGHT, TOLP_LICENCE});
}
