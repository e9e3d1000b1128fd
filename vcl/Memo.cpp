/*
 * Turns the inherited edit control multiline, wrapping long lines instead of scrolling sideways.
 */
#include "Memo.h"

void TMemo::CreateParams(TCreateParams& Params) {
  TEdit::CreateParams(Params);
  Params.WinClassName = L"TMemo";
  Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  Params.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
}
