// TMemo: an edit control of several lines (EDIT, ES_MULTILINE). Enter starts
// a new line; Text holds the lines separated by CR LF.
#pragma once

#include "StdCtrls.h"

class TMemo : public TEdit {
public:
  explicit TMemo(TComponent* AOwner) : TEdit(AOwner) {}

protected:
  void CreateParams(TCreateParams& Params) override;
};
