// The editor's windows can be read in both languages: their face draws every
// text they show, and no caption of their dialogs is cut off, at 96, 144 and
// 192 dots per inch.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "ColoursForm.h"
#include "FontAndDpi.h"
#include "EditorOnCanvas.h"
#include "GrainRules.h"
#include "GrainTypesForm.h"
#include "MoveTableForm.h"
#include "NewSceneForm.h"
#include "ResizeForm.h"
#include "SceneEdits.h"
#include "SceneSettingsForm.h"
#include "SysUtils.h"
#include "TextFitSupport.h"
#include "WinTestSupport.h"

namespace {

// Puts the editor's font and six dialogs through both languages, with helpers that return the
// characters or texts at fault, so an empty result passes and a failure prints what is wrong. The
// first test checks the font alone against the whole text table. The others take real windows from
// the fixture, whose dialogsIn makes a new set on each call from one shared scene.
TEST(EditorFont, DrawsEveryTextOfTheLanguageAtTheHeightAskedFor) {
  for (Language language : {Language::English, Language::Japanese}) {
    TFont font;
    useEditorFont(&font, language, 96);
    SCOPED_TRACE(font.Face());
    const EditorTexts texts(language);
    std::wstring all;
    // The ids run from 0 up to Count, so a text added before Count is checked too.
    for (size_t id = 0; id < static_cast<size_t>(TextId::Count); ++id)
      all += Utf8ToWide(texts[static_cast<TextId>(id)]);
    EXPECT_EQ(charactersWithoutGlyph(font.Handle(), all + L"0123456789"), L"");
    // A negative height is that of the characters without the leading; 12 pixels at 96 dots per
    // inch is 9 points.
    EXPECT_EQ(font.Height(), -12);
  }
}

class EditorDialogs : public EditorOnCanvas {
protected:
  // The members below are built before this body runs, so edits and rules are bound to the scene
  // before it gets its 64 x 64 cells.
  EditorDialogs() { session->newScene({64, 64, true}); }

  // Each of the editor's dialogs, made in `language`.
  std::vector<std::unique_ptr<TForm>> dialogsIn(Language language) {
    const EditorTexts& shown = language == Language::Japanese ? japanese : english;
    std::vector<std::unique_ptr<TForm>> dialogs;
    dialogs.push_back(std::make_unique<TNewSceneForm>(nullptr, shown, NewSceneRequest{240, 260, true}));
    dialogs.push_back(std::make_unique<TResizeForm>(nullptr, shown, SceneGrid{64, 64}));
    dialogs.push_back(std::make_unique<TSceneSettingsForm>(nullptr, shown, edits->settings(), 64));
    dialogs.push_back(std::make_unique<TColoursForm>(nullptr, shown, *edits, *scene));
    dialogs.push_back(std::make_unique<TGrainTypesForm>(nullptr, shown, *session, *scene));
    dialogs.push_back(std::make_unique<TMoveTableForm>(nullptr, shown, rules, *scene, 2));
    return dialogs;
  }

  EditorTexts english{Language::English};
  EditorTexts japanese{Language::Japanese};
  std::unique_ptr<SceneEdits> edits = std::make_unique<SceneEdits>(*session, *scene, texts);
  GrainRules rules{*session, *scene};
};

TEST_F(EditorDialogs, EveryTextHasAGlyphInTheDialogsFace) {
  for (Language language : {Language::English, Language::Japanese}) {
    for (const std::unique_ptr<TForm>& dialog : dialogsIn(language)) {
      SCOPED_TRACE(dialog->Caption() + " in " + dialog->Font()->Face());
      EXPECT_EQ(textsWithoutGlyphs(dialog->Handle()), std::vector<std::string>{});
    }
  }
}

TEST_F(EditorDialogs, NoCaptionIsClippedInEitherLanguageAtAnyDensity) {
  for (Language language : {Language::English, Language::Japanese}) {
    for (int dpi : {96, 144, 192}) {
      // New dialogs for each density, so none is scaled twice.
      for (const std::unique_ptr<TForm>& dialog : dialogsIn(language)) {
        dialog->ScaleTo(dpi);
        // -18 at 144 and -24 at 192; at a wrong size the measuring below would prove nothing, so
        // the test stops here.
        ASSERT_EQ(dialog->Font()->Height(), -12 * dpi / 96);
        SCOPED_TRACE(dialog->Caption() + " at " + std::to_string(dpi) + " dpi in " + dialog->Font()->Face());
        EXPECT_EQ(clippedTexts(dialog->Handle(), dpi), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
