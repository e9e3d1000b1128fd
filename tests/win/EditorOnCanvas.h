// What the editor's window tests stand on: a grain canvas on a form as the
// editor places it (stretched over the control, so a new size of the control
// keeps the scene), and a session over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "EditorSession.h"
#include "Forms.h"
#include "SilentPrompts.h"
#include "TolpCanvasAdapter.h"

class EditorOnCanvas : public testing::Test {
protected:
  EditorOnCanvas() : form(nullptr) {
    form.SetBounds(0, 0, 300, 300);
    canvas = new TTolpCanvas(&form);
    canvas->SetParent(&form);
    canvas->setAllowZoom(true);
    scene = std::make_unique<TolpCanvasAdapter>(canvas);
    session = std::make_unique<EditorSession>(*scene, prompts, texts);
    form.Show();
  }

  TForm form;
  TTolpCanvas* canvas;
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  std::unique_ptr<TolpCanvasAdapter> scene;
  std::unique_ptr<EditorSession> session;
};
