// TStatusBar on the system's status window.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include "ComCtrls.h"
#include "SysUtils.h"

TStatusBar::TStatusBar(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 200, 22);
  SetAlign(alBottom);
}

void TStatusBar::CreateParams(TCreateParams& Params) {
  // The status class must be registered before CreateSubClass asks for its description, or that
  // call raises an exception.
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, STATUSCLASSNAMEW);
  Params.WinClassName = L"TStatusBar";
  // The bounds come from the alignment, not from the status window.
  Params.Style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
}

// N widths make N + 1 panels, the last one taking the rest of the bar. Texts beyond that count are
// dropped, and new panels start empty.
void TStatusBar::SetPanelWidths(const std::vector<int>& Widths) {
  FWidths = Widths;
  FTexts.resize(FWidths.size() + 1);
  ApplyPanels();
}

void TStatusBar::SetPanelText(int Index, const std::string& Text) {
  if (Index < 0) return;
  // A text may come before its panel exists: it is stored here, and ApplyPanels sends it later.
  if (static_cast<size_t>(Index) >= FTexts.size()) FTexts.resize(static_cast<size_t>(Index) + 1);
  // An unchanged text is not sent again, which spares the window a repaint.
  if (FTexts[static_cast<size_t>(Index)] == Text) return;
  FTexts[static_cast<size_t>(Index)] = Text;
  if (HandleAllocated())
    SendMessageW(Handle(), SB_SETTEXTW, static_cast<WPARAM>(Index),
                 reinterpret_cast<LPARAM>(Utf8ToWide(Text).c_str()));
}

std::string TStatusBar::PanelText(int Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < FTexts.size() ? FTexts[static_cast<size_t>(Index)] : "";
}

void TStatusBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TStdControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The constructor also comes through here, before there is a window; ApplyPanels then returns at
  // once.
  ApplyPanels();
}

void TStatusBar::ApplyPanels() {
  if (!HandleAllocated()) return;
  std::vector<int> rightEdges;
  int edge = 0;
  // The system wants right edges, not widths: 100 and 50 become 100, 150 and then -1.
  for (int width : FWidths) rightEdges.push_back(edge += width);
  rightEdges.push_back(-1);  // the last panel reaches the right end
  SendMessageW(Handle(), SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
  for (size_t i = 0; i < FTexts.size(); ++i)
    SendMessageW(Handle(), SB_SETTEXTW, i, reinterpret_cast<LPARAM>(Utf8ToWide(FTexts[i]).c_str()));
}

void TStatusBar::Dispatch(TMessage& Message) {
  TStdControl::Dispatch(Message);
  // Panels and texts set before the window existed reach it here, after the base class has handled
  // the creation.
  if (Message.Msg == WM_CREATE) ApplyPanels();
}
