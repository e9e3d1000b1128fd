// The Scene menu: colours, the saver's look, scene settings, Resize, and
// the grain types with their rules.
#include "ColoursForm.h"
#include "EditorForm.h"
#include "GrainTypesForm.h"
#include "ResizeForm.h"
#include "SceneSettingsForm.h"

// Each item's handler calls back into this form or its sceneEdits_, so the form must outlive the
// menu's clicks.
void TEditorForm::buildSceneMenu() {
  const EditorTexts& t = texts_;
  TMenuItem* menu = mainMenu->Items()->Add(t[TextId::MenuScene]);
  const std::pair<TextId, std::function<void()>> commands[] = {
      {TextId::MenuColours, [this] { showColours(); }},
      {TextId::MenuSaverLook, [this] { sceneEdits_->applySaverLook(); }},
      {TextId::MenuSceneSettings, [this] { showSceneSettings(); }},
      {TextId::MenuResize, [this] { showResize(); }},
  };
  // The handler keeps its own copy of the function, because the commands table is gone once this
  // method returns.
  for (const auto& [text, command] : commands)
    menu->Add(t[text])->OnClick = [command = command](TObject*) { command(); };
  menu->Add(t[TextId::MenuGrainTypes], {ShortCut('T', {ssCtrl})})->OnClick = [this](TObject*) {
    // The tool's grain type is read at the click, so the dialog opens on the type in use then.
    showGrainTypes(session_->tools().grainType);
  };
}

void TEditorForm::showColours() {
  TColoursForm form(nullptr, texts_, *sceneEdits_, *scene_);
  form.ShowModal();
}

void TEditorForm::showSceneSettings() {
  // Read once, so that the dialog and applySettings work from the same starting values.
  const SceneSettings shown = sceneEdits_->settings();
  TSceneSettingsForm form(nullptr, texts_, shown, scene_->sceneHeight());
  if (form.ShowModal() != mrOk) return;
  std::string problem;
  if (!sceneEdits_->applySettings(shown, form.settings(), problem))
    prompts_->showError(problem.empty() ? texts_[TextId::SceneEditFailed] : problem);
}

void TEditorForm::showResize() {
  TResizeForm form(nullptr, texts_, {scene_->sceneWidth(), scene_->sceneHeight()});
  // A cancelled dialog stops at the first test, so resize is not called and no error shows.
  if (form.ShowModal() == mrOk && !sceneEdits_->resize(form.size().width, form.size().height))
    prompts_->showError(texts_[TextId::SceneEditFailed]);
}

void TEditorForm::showGrainTypes(int type) {
  TGrainTypesForm form(nullptr, texts_, *session_, *scene_);
  form.typeList->select(type);
  // Set only while the dialog is open: form lives on this stack frame, so the pointer is cleared
  // before it goes.
  grainTypesForm_ = &form;
  form.ShowModal();
  grainTypesForm_ = nullptr;
}
