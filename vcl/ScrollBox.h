// A scroll box: a control that shows its child controls through scroll bars
// when they reach beyond its client area; a child smaller than the area is
// centred in it.
//
// Scrolling moves the children; their bounds stay those in the box's own
// coordinates (Left and Top turn negative while scrolled). Call
// ContentChanged after resizing a child.
#pragma once

#include "Controls.h"

class TScrollBox : public TWinControl {
public:
  explicit TScrollBox(TComponent* AOwner);

  // Places the children again for their sizes and the box's.
  void ContentChanged();
  int ScrollX() const { return FScrollX; }
  int ScrollY() const { return FScrollY; }
  void ScrollTo(int X, int Y);

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  void Scroll(int Bar, WORD Request);
  void UpdateBars();
  SIZE ContentSize() const;

  int FScrollX = 0;
  int FScrollY = 0;
  bool FUpdating = false;
};
