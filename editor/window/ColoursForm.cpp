/*
 * Shows the scene's colours as two rows of swatches and lets a click change one. Swatches hold no
 * colour: each reads it from the scene when it paints. A click therefore goes through pick to the
 * colour question and the edit, and then a repaint is enough to show the result. Sizes here are
 * for 96 dots per inch and are scaled when controls are placed.
 */
#include "ColoursForm.h"

#include <string>

#include "DialogLayout.h"
#include "FontAndDpi.h"

namespace {
constexpr int kSwatch = 28;  // side of a swatch at 96 dots per inch
constexpr int kPitch = 30;   // from one swatch to the next
constexpr int kMargin = 12;
}  // namespace

void TColourSwatch::Paint() {
  HDC dc = Canvas()->Handle();
  // Keeps the three colour bytes and drops the top byte, which CreateSolidBrush and the brightness
  // sum have no use for.
  const TColor colour = colour_() & 0xFFFFFF;
  RECT area{0, 0, Width(), Height()};
  HBRUSH fill = CreateSolidBrush(colour);
  FillRect(dc, &area, fill);
  DeleteObject(fill);
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The number in black on light colours and in white on dark ones.
  const int light = GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour);
  // The weights add up to 10, so the sum runs from 0 to 2550 and 1280 is about half. Pure green
  // gives 1530 and a black number, pure red 765 and a white one.
  SetTextColor(dc, light > 1280 ? RGB(0, 0, 0) : RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  // The dialog's face, which has the digits; the system's may not.
  TCustomForm* form = GetParentForm(this);
  HGDIOBJ previous =
      SelectObject(dc, form != nullptr ? form->Font()->Handle() : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring text = std::to_wstring(number_);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previous);
}

void TColourSwatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Letting the button go outside the swatch calls the click off.
  if (Button == mbLeft && X >= 0 && Y >= 0 && X < Width() && Y < Height() && OnClick) OnClick(this);
}

TColoursForm::TColoursForm(TComponent* AOwner, const EditorTexts& texts, SceneEdits& edits,
                           const SceneCanvas& scene)
    : TForm(AOwner), texts_(texts), edits_(edits), scene_(scene), dialog_(new TColorDialog(this)) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts[TextId::ColoursTitle], texts.language(), dpi);
  // 2 x 12 + 15 x 30 + 28 = 502: sixteen swatches with a margin at both ends.
  const int width = 2 * kMargin + 15 * kPitch + kSwatch;
  SetClientWidth(scaledForDpi(width, dpi));
  SetClientHeight(scaledForDpi(176, dpi));

  chooseColour = colourDialogQuestion(dialog_);

  auto row = [&](TColourSwatch*(&swatches)[16], bool foreground, int top) {
    for (int i = 0; i < 16; ++i) {
      // `i` and `foreground` are captured by value, since the lambdas outlive the loop and this
      // call.
      auto colour = [this, foreground, i] {
        return foreground ? scene_.foregroundColour(i) : scene_.backgroundColour(i);
      };
      swatches[i] = place(new TColourSwatch(this, i, colour), this, dpi,
                          {kMargin + i * kPitch, top, kSwatch, kSwatch}, "");
      swatches[i]->OnClick = [this, foreground, i](TObject*) { pick(foreground, i); };
    }
  };
  place(new TLabel(this), this, dpi, {kMargin, 10, width - 2 * kMargin, 16},
        texts[TextId::ColoursForeground]);
  row(foregroundSwatches, true, 30);
  place(new TLabel(this), this, dpi, {kMargin, 70, width - 2 * kMargin, 16},
        texts[TextId::ColoursBackground]);
  row(backgroundSwatches, false, 90);
  place(new TLabel(this), this, dpi, {kMargin, 130, 300, 16}, texts[TextId::ColoursHint]);
  // Starts at 502 - 12 - 76 = 414 and so ends at 490, flush with the last swatch.
  closeButton =
      place(new TButton(this), this, dpi, {width - kMargin - 76, 140, 76, 24}, texts[TextId::ButtonClose]);
  // Default and cancel at once, so that Enter and Escape both close the dialog; the edits made
  // stay.
  closeButton->SetDefault(true);
  closeButton->SetCancel(true);
  closeButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  DoCreate();
}

void TColoursForm::pick(bool foreground, int index) {
  if (!askAndChangeColour(chooseColour, texts_, edits_, scene_, foreground, index)) return;
  // Foreground colour 0 is background colour 0's cell as well.
  for (TColourSwatch* swatch : foregroundSwatches) swatch->Invalidate();
  for (TColourSwatch* swatch : backgroundSwatches) swatch->Invalidate();
}
