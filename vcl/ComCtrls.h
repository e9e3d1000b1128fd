// The status bar: the system's status window, split into panels of fixed
// widths (the last one takes what is left), each showing one text.
//
//   auto* status = new TStatusBar(form);
//   status->SetParent(form);          // aligned to the bottom of the form
//   status->SetPanelWidths({120, 80});
//   status->SetPanelText(0, "Ready");
#pragma once

#include <string>
#include <vector>

#include "StdCtrls.h"

class TStatusBar : public TStdControl {
public:
  explicit TStatusBar(TComponent* AOwner);

  // Widths of every panel but the last, in pixels.
  void SetPanelWidths(const std::vector<int>& Widths);
  void SetPanelText(int Index, const std::string& Text);
  std::string PanelText(int Index) const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  void ApplyPanels();

  std::vector<int> FWidths;
  std::vector<std::string> FTexts;
};
