/*
 * Keeps the editor's wording in English and Japanese in one table. An id serves directly as the
 * index into the table, so the entries must stand in the order of the enumeration, and two checks
 * stop the build when they do not. The index operator gives a text as written; format goes through
 * the same lookup and then puts values in place of marks such as %1. languageOf turns a Windows
 * language number into one of the two languages.
 */
#include "EditorTexts.h"

#include <vector>

namespace {

// One text in both languages. The lookup goes by place and does not read id, which is there for
// inOrder to compare.
struct Entry {
  Text id;
  const char* english;
  // Arguments are matched by number, so a translation may reorder the marks but must keep what
  // each number means.
  const char* japanese;
};

// Menu texts: "&" marks the access key, a tab separates the shortcut.
constexpr Entry kTexts[] = {
    {Text::AppName, "Tolp Editor", "Tolp エディター"},
    {Text::Untitled, "Untitled", "無題"},
    {Text::SaveChangesQuestion, "Save the changes to %1?", "%1 への変更を保存しますか?"},
    {Text::OpenFailed, "\"%1\" could not be opened as a scene file.",
     "「%1」をシーンファイルとして開けませんでした。"},
    {Text::SaveFailed, "The scene could not be saved to \"%1\". The file was left as it was.",
     "シーンを「%1」に保存できませんでした。ファイルは元のままです。"},
    {Text::FileFilter, "Tolp scenes (*.tolp)|*.tolp|All files|*.*",
     "Tolpファイル (*.tolp)|*.tolp|すべてのファイル|*.*"},
    {Text::MenuFile, "&File", "ファイル(&F)"},
    {Text::MenuNew, "&New...", "新規作成(&N)..."},
    {Text::MenuOpen, "&Open...", "開く(&O)..."},
    {Text::MenuSave, "&Save", "上書き保存(&S)"},
    {Text::MenuSaveAs, "Save &As...", "名前を付けて保存(&A)..."},
    {Text::MenuRecent, "Recent &Files", "最近使ったファイル(&F)"},
    {Text::MenuNoRecent, "(none)", "(なし)"},
    {Text::MenuExit, "E&xit", "終了(&X)"},
    {Text::MenuEdit, "&Edit", "編集(&E)"},
    {Text::MenuUndo, "&Undo", "元に戻す(&U)"},
    {Text::MenuRedo, "&Redo", "やり直し(&R)"},
    {Text::MenuClear, "&Clear Scene", "シーンを消去(&C)"},
    {Text::MenuRemoveGrains, "Remove All &Grains", "すべての粒を削除(&G)"},
    {Text::MenuTools, "&Tools", "ツール(&T)"},
    {Text::ToolWall, "&Wall", "壁(&W)"},
    {Text::ToolEraser, "&Eraser", "消しゴム(&E)"},
    {Text::ToolGrains, "&Grains", "粒(&G)"},
    {Text::ToolBackground, "&Background", "背景(&B)"},
    {Text::ToolLine, "&Line", "直線(&L)"},
    {Text::ToolRectangle, "&Rectangle", "四角形(&R)"},
    {Text::ToolPick, "Pic&k", "スポイト(&K)"},
    {Text::MenuGrainType, "Grain &Type", "粒の種類(&T)"},
    {Text::GrainTypeItem, "Type %1", "種類 %1"},
    {Text::MenuBackgroundColour, "Background &Colour", "背景色(&C)"},
    {Text::BackgroundColourItem, "Colour %1", "色 %1"},
    {Text::MenuShapesDrawBackground, "Lines and Rectangles Paint &Background",
     "直線と四角形で背景を塗る(&B)"},
    {Text::MenuWiderPen, "Wider &Pen", "ペンを太く(&P)"},
    {Text::MenuNarrowerPen, "&Narrower Pen", "ペンを細く(&N)"},
    {Text::MenuWiderEraser, "Wider Eraser", "消しゴムを太く"},
    {Text::MenuNarrowerEraser, "Narrower Eraser", "消しゴムを細く"},
    {Text::MenuRun, "&Run", "実行(&R)"},
    {Text::MenuRunPause, "&Run / Pause", "実行 / 一時停止(&R)"},
    {Text::MenuSingleStep, "Single &Step", "1ステップ進める(&S)"},
    {Text::MenuSpeed, "S&peed", "速度(&P)"},
    {Text::SpeedItem, "%1 ms per step", "1ステップ %1 ミリ秒"},
    {Text::MenuHoleCycle, "Barrier &Opens and Closes", "仕切りを開閉する(&O)"},
    {Text::MenuView, "&View", "表示(&V)"},
    {Text::MenuZoomIn, "Zoom &In", "拡大(&I)"},
    {Text::MenuZoomOut, "Zoom &Out", "縮小(&O)"},
    {Text::MenuZoomFit, "&Fit in Window", "ウィンドウに合わせる(&F)"},
    {Text::StatusCell, "x %1, y %2: foreground %3, background %4", "x %1, y %2: 前景 %3, 背景 %4"},
    {Text::StatusGrains, "%1 grains", "粒 %1 個"},
    {Text::StatusFps, "%1 fps", "%1 fps"},
    {Text::StatusPaused, "paused", "一時停止中"},
    {Text::StatusZoom, "zoom %1x", "倍率 %1x"},
    {Text::StatusWidths, "pen %1, eraser %2", "ペン %1, 消しゴム %2"},
    {Text::NewSceneTitle, "New Scene", "新しいシーン"},
    {Text::NewSceneWidth, "&Width (cells):", "幅(&W) (セル):"},
    {Text::NewSceneHeight, "&Height (cells):", "高さ(&H) (セル):"},
    {Text::NewSceneEmpty, "&Empty, with a wall border", "空(&E) (壁で囲む)"},
    {Text::NewSceneDefault, "&Default scene", "標準のシーン(&D)"},
    {Text::ButtonOk, "OK", "OK"},
    {Text::ButtonCancel, "Cancel", "キャンセル"},
    {Text::NewSceneSizeError,
     "Width and height must be whole numbers from 32 to 32767, with at most 16777216 cells in all.",
     "幅と高さは 32 から 32767 までの整数で、セルの数は全部で 16777216 以下にしてください。"},
};

static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<size_t>(Text::Count),
              "every text needs one entry");

// Walks the table while compiling. The count alone would let two swapped entries through, and each
// id would then show the other's text.
constexpr bool inOrder() {
  for (size_t i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i)
    if (kTexts[i].id != static_cast<Text>(i)) return false;
  return true;
}
static_assert(inOrder(), "the entries follow the order of Text");

}  // namespace

// The index is not checked at run time, so id must be below Text::Count. The result points to a
// string literal: it stays valid for the whole run and is not to be freed.
const char* EditorTexts::operator[](Text id) const {
  const Entry& entry = kTexts[static_cast<size_t>(id)];
  return language_ == Language::Japanese ? entry.japanese : entry.english;
}

// Copies the pattern and swaps each mark for its argument: "%1 grains" with "12" gives "12
// grains". Arguments go straight into the result and are not searched for marks, so a path that
// contains %1 stays as it is.
std::string EditorTexts::format(Text id, std::initializer_list<std::string> arguments) const {
  const std::vector<std::string> values(arguments);
  const std::string pattern = (*this)[id];
  std::string result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The character after the percent sign as an index: '1' gives 0, '2' gives 1. A character
    // below '1' wraps to a huge size_t and fails the range test, as does values.size(), used when
    // no character follows. A failed mark is copied as plain text.
    const size_t number = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
    if (pattern[i] == '%' && number < values.size() && number < 9) {
      result += values[number];
      // Together with the loop's own step this passes both characters of the mark.
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

// The low 10 bits of a Windows language number are the primary language: 0x0411 & 0x3FF is 0x11,
// Japanese, while 0x0409 leaves 0x09 and gets English.
Language languageOf(uint16_t languageId) {
  constexpr uint16_t kPrimaryJapanese = 0x11;  // LANG_JAPANESE
  return (languageId & 0x3FF) == kPrimaryJapanese ? Language::Japanese : Language::English;
}
