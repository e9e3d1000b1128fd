// Alignment of child controls to the sides of their parent's client area.
#include <array>

#include "Controls.h"

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  // Without a parent the value is only stored; nothing is laid out yet.
  if (FParent != nullptr) FParent->AlignControls();
}

void TWinControl::AlignControls() {
  // Before the window exists there is no client area to share out.
  if (FHandle == nullptr) return;
  RECT area;
  GetClientRect(FHandle, &area);
  // Each aligned child takes its strip off what is left, so top and bottom span the full width and
  // the client comes last. In 300 x 200, a top child 20 high and a left one 50 wide leave the
  // client 250 x 180 at (50, 20).
  constexpr std::array<TAlign, 5> order{alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : order) {
    for (TControl* child : FControls) {
      if (child->Align() != align || !child->Visible()) continue;
      const int width = area.right - area.left, height = area.bottom - area.top;
      switch (align) {
        case alTop:
          child->SetBounds(area.left, area.top, width, child->Height());
          area.top += child->Height();
          break;
        case alBottom:
          child->SetBounds(area.left, area.bottom - child->Height(), width, child->Height());
          area.bottom -= child->Height();
          break;
        case alLeft:
          child->SetBounds(area.left, area.top, child->Width(), height);
          area.left += child->Width();
          break;
        case alRight:
          child->SetBounds(area.right - child->Width(), area.top, child->Width(), height);
          area.right -= child->Width();
          break;
        // Strips larger than the area leave a negative rest, which becomes 0 here.
        default: child->SetBounds(area.left, area.top, width > 0 ? width : 0, height > 0 ? height : 0); break;
      }
    }
  }
}
