// What the editor's window tests stand on: a grain canvas on a form as the
// editor places it (stretched over the control, so a new size of the control
// keeps the scene), and a session over it with a scratch file of its own.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "EditorSession.h"
#include "Forms.h"
#include "SilentPrompts.h"
#include "SysUtils.h"
#include "TolpCanvasAdapter.h"

// A file of that name in the temporary folder.
inline std::string tempFile(const std::string& name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return WideToUtf8(folder) + name;
}

class EditorOnCanvas : public testing::Test {
protected:
  explicit EditorOnCanvas(const std::string& scratchName) : form(nullptr) {
    form.SetBounds(0, 0, 300, 300);
    canvas = new TTolpCanvas(&form);
    canvas->SetParent(&form);
    canvas->setAllowZoom(true);
    scene = std::make_unique<TolpCanvasAdapter>(canvas);
    session = std::make_unique<EditorSession>(*scene, prompts, texts, tempFile(scratchName));
    form.Show();
  }

  TForm form;
  TTolpCanvas* canvas;
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  std::unique_ptr<TolpCanvasAdapter> scene;
  std::unique_ptr<EditorSession> session;
};
