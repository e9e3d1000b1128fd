/*
 * Keeps the editor's wording in one compile-time table and builds the strings on show from it. Two
 * compile-time checks tie the table's length and order to TextId, so a lookup is a plain array
 * index with no search. The methods defined here fetch their text through operator[], which picks
 * the language, and then work on the copy: format fills in numbered placeholders, fieldName turns
 * a control's label into a bare name, and shownCharacters joins the texts. The table is constexpr
 * and the methods are const, so calls can come in any order.
 */
#include "EditorTexts.h"

#include <vector>

namespace {

// One row of the table. A new text needs an enumerator in TextId and a row at the same place here;
// the two static_asserts below stop the build when one of them is forgotten or misplaced.
struct Entry {
  // Not used to find the row at run time, where the position alone counts. It is there so that
  // inOrder can compare it with that position.
  TextId id;
  // Also the text for any language other than Japanese, because operator[] falls back to it.
  const char* english;
  // Has to use the same placeholder numbers as the English text, since both get the same
  // arguments. The order within the sentence is free, because format goes by number and not by
  // place.
  const char* japanese;
};

// Menu texts: "&" marks the access key, a tab separates the shortcut.
constexpr Entry kTexts[] = {
    {TextId::AppName, "Tolp Editor", "Tolp エディター"},
    {TextId::Untitled, "Untitled", "無題"},
    {TextId::SaveChangesQuestion, "Save the changes to %1?", "%1 への変更を保存しますか?"},
    {TextId::OpenFailed, "\"%1\" could not be opened as a scene file.",
     "「%1」をシーンファイルとして開けませんでした。"},
    {TextId::SaveFailed, "The scene could not be saved to \"%1\". The file was left as it was.",
     "シーンを「%1」に保存できませんでした。ファイルは元のままです。"},
    {TextId::EditNotUndoable,
     "There is not enough memory to keep the scene for Undo: the next change cannot be undone.",
     "元に戻すためにシーンを保持するメモリが足りません。次の変更は元に戻せません。"},
    {TextId::UndoFailed,
     "The change could not be undone (not enough memory). The scene and the undo list were left as they "
     "were.",
     "変更を元に戻せませんでした (メモリ不足)。シーンと元に戻す履歴はそのままです。"},
    {TextId::RedoFailed,
     "The change could not be redone (not enough memory). The scene and the redo list were left as they "
     "were.",
     "変更をやり直せませんでした (メモリ不足)。シーンとやり直し履歴はそのままです。"},
    {TextId::FileFilter, "Tolp scenes (*.tolp)|*.tolp|All files|*.*",
     "Tolpファイル (*.tolp)|*.tolp|すべてのファイル|*.*"},
    {TextId::RestoreRecoveryQuestion,
     "Tolp Editor closed before you saved. Restore the scene you were editing?",
     "保存する前に Tolp エディターが終了しました。編集していたシーンを復元しますか?"},
    {TextId::StatusRecoveryNotWritten, "Recovery copy not written", "復元用コピーを書き込めません"},
    {TextId::MenuFile, "&File", "ファイル(&F)"},
    {TextId::MenuNew, "&New...", "新規作成(&N)..."},
    {TextId::MenuOpen, "&Open...", "開く(&O)..."},
    {TextId::MenuSave, "&Save", "上書き保存(&S)"},
    {TextId::MenuSaveAs, "Save &As...", "名前を付けて保存(&A)..."},
    {TextId::MenuRecent, "Recent &Files", "最近使ったファイル(&F)"},
    {TextId::MenuNoRecent, "(none)", "(なし)"},
    {TextId::MenuExit, "E&xit", "終了(&X)"},
    {TextId::MenuEdit, "&Edit", "編集(&E)"},
    {TextId::MenuUndo, "&Undo", "元に戻す(&U)"},
    {TextId::MenuRedo, "&Redo", "やり直し(&R)"},
    {TextId::MenuClear, "Clear Sce&ne", "シーンを消去(&N)"},
    {TextId::MenuRemoveGrains, "Remove All &Grains", "すべての粒を削除(&G)"},
    {TextId::MenuTools, "&Tools", "ツール(&T)"},
    {TextId::ToolWall, "&Wall", "壁(&W)"},
    {TextId::ToolEraser, "&Eraser", "消しゴム(&E)"},
    {TextId::ToolGrains, "&Grains", "粒(&G)"},
    {TextId::ToolBackground, "&Background", "背景(&B)"},
    {TextId::ToolLine, "&Line", "直線(&L)"},
    {TextId::ToolRectangle, "&Rectangle", "四角形(&R)"},
    {TextId::ToolFill, "&Fill", "塗りつぶし(&F)"},
    {TextId::ToolSelect, "&Select", "範囲選択(&S)"},
    {TextId::ToolPick, "Pic&k", "スポイト(&K)"},
    {TextId::MenuGrainType, "Grain &Type", "粒の種類(&T)"},
    {TextId::GrainTypeItem, "Type %1", "種類 %1"},
    {TextId::MenuBackgroundColour, "Background &Colour", "背景色(&C)"},
    {TextId::BackgroundColourItem, "Colour %1", "色 %1"},
    {TextId::MenuShapesDrawBackground, "Lines and Rectangles Paint &Background",
     "直線と四角形で背景を塗る(&B)"},
    {TextId::MenuWiderPen, "Wider &Pen", "ペンを太く(&P)"},
    {TextId::MenuNarrowerPen, "&Narrower Pen", "ペンを細く(&N)"},
    {TextId::MenuWiderEraser, "Wider Eraser", "消しゴムを太く"},
    {TextId::MenuNarrowerEraser, "Narrower Eraser", "消しゴムを細く"},
    {TextId::MenuRun, "&Run", "実行(&R)"},
    {TextId::MenuRunPause, "&Run / Pause", "実行 / 一時停止(&R)"},
    {TextId::MenuRewind, "Re&wind", "実行前に戻す(&W)"},
    {TextId::MenuSingleStep, "Single &Step", "1ステップ進める(&S)"},
    {TextId::MenuSpeed, "S&peed", "速度(&P)"},
    {TextId::SpeedItem, "%1 ms per step", "1ステップ %1 ミリ秒"},
    {TextId::MenuHoleCycle, "Barrier &Opens and Closes", "仕切りを開閉する(&O)"},
    {TextId::MenuView, "&View", "表示(&V)"},
    {TextId::MenuZoomIn, "Zoom &In", "拡大(&I)"},
    {TextId::MenuZoomOut, "Zoom &Out", "縮小(&O)"},
    {TextId::MenuZoomFit, "&Fit in Window", "ウィンドウに合わせる(&F)"},
    {TextId::StatusCell, "x %1, y %2: foreground %3, background %4", "x %1, y %2: 前景 %3, 背景 %4"},
    {TextId::StatusGrains, "%1 grains", "粒 %1 個"},
    {TextId::StatusFps, "%1 fps", "%1 fps"},
    {TextId::StatusPaused, "paused", "一時停止中"},
    {TextId::StatusRanSinceEdit, "paused after a run", "実行後に一時停止中"},
    {TextId::StatusZoom, "zoom %1x", "倍率 %1x"},
    {TextId::StatusWidths, "pen %1, eraser %2", "ペン %1, 消しゴム %2"},
    {TextId::NewSceneTitle, "New Scene", "新しいシーン"},
    {TextId::NewSceneWidth, "&Width (cells):", "幅(&W) (セル):"},
    {TextId::NewSceneHeight, "&Height (cells):", "高さ(&H) (セル):"},
    {TextId::NewSceneEmpty, "&Empty, with a wall border", "空(&E) (壁で囲む)"},
    {TextId::NewSceneDefault, "&Default scene", "標準のシーン(&D)"},
    {TextId::ButtonOk, "OK", "OK"},
    {TextId::ButtonCancel, "Cancel", "キャンセル"},
    {TextId::NewSceneTooManyCells,
     "A scene holds at most 16777216 cells, and %1 x %2 are %3: make \"%4\" smaller.",
     "シーンのセルは 16777216 個までですが、%1 x %2 は %3 個です。「%4」を小さくしてください。"},
    {TextId::MenuScene, "&Scene", "シーン(&S)"},
    {TextId::MenuColours, "&Colours...", "色(&C)..."},
    {TextId::MenuSaverLook, "Saver &Look", "スクリーンセーバーの配色(&L)"},
    {TextId::MenuSceneSettings, "Scene &Settings...", "シーンの設定(&S)..."},
    {TextId::MenuResize, "&Resize...", "サイズ変更(&R)..."},
    {TextId::ColoursTitle, "Colours", "色"},
    {TextId::ColoursForeground, "Foreground colours: 0 empty, 1 wall, 2 to 15 grain types",
     "前景色: 0 空, 1 壁, 2 から 15 粒の種類"},
    {TextId::ColoursBackground, "Background colours 0 to 15", "背景色 0 から 15"},
    {TextId::ColoursHint, "Click a colour to change it.", "色をクリックすると変更できます。"},
    {TextId::ButtonClose, "Close", "閉じる"},
    {TextId::SettingsTitle, "Scene Settings", "シーンの設定"},
    {TextId::SettingsSceneTitle, "&Title", "タイトル(&T)"},
    {TextId::SettingsExtraInfo, "E&xtra information", "追加情報(&X)"},
    {TextId::SettingsSpeed, "&Milliseconds per step", "1ステップのミリ秒(&M)"},
    {TextId::SettingsHoleCycle, "The barrier &opens and closes", "仕切りを開閉する(&O)"},
    {TextId::SettingsPenWidth, "&Pen width", "ペンの太さ(&P)"},
    {TextId::SettingsEraserWidth, "&Eraser width", "消しゴムの太さ(&E)"},
    {TextId::SettingsUserDrawing, "The pointer may &draw", "ポインターで描ける(&D)"},
    {TextId::SettingsBarrierRow, "&Barrier row", "仕切りの行(&B)"},
    {TextId::SettingsHoleTimer, "Hole cycle &step", "開閉サイクルのステップ(&S)"},
    {TextId::SettingsHoleCountdown, "Openings until a &wide one", "広い開口までの回数(&W)"},
    {TextId::SettingsTextTooLong, "The title and the extra information can each hold at most 1048576 bytes.",
     "タイトルと追加情報はそれぞれ 1048576 バイトまでです。"},
    {TextId::SettingsOutOfRange, "\"%1\" must be a whole number from %2 to %3.",
     "「%1」は %2 から %3 までの整数にしてください。"},
    {TextId::ResizeTitle, "Resize Scene", "シーンのサイズ変更"},
    {TextId::ResizeKeepsTopLeft, "The grid keeps its top-left corner.", "左上の角はそのままです。"},
    {TextId::ResizeDropsGrains, "Grains outside the new size are removed.",
     "新しいサイズの外の粒は削除されます。"},
    {TextId::ColourDialogForeground, "Foreground colour %1", "前景色 %1"},
    {TextId::ColourDialogBackground, "Background colour %1", "背景色 %1"},
    {TextId::SceneEditFailed, "The scene could not be changed; it was left as it was.",
     "シーンを変更できませんでした。シーンは元のままです。"},
    {TextId::RuleFallsAndSpreads, "Falls and spreads", "落ちて広がる"},
    {TextId::RulePilesSteeply, "Piles steeply", "急な山に積もる"},
    {TextId::RuleDriftsAndRises, "Drifts and rises", "漂って浮かぶ"},
    {TextId::RuleFallsRisesWhenBuried, "Falls, rises when buried", "落ちて、埋もれると浮かぶ"},
    {TextId::RuleClings, "Clings", "くっつく"},
    {TextId::RuleOwnTable, "Own table", "独自の表"},
    {TextId::MenuGrainTypes, "Grain T&ypes and Rules...", "粒の種類と規則(&Y)..."},
    {TextId::GrainTypesTitle, "Grain Types", "粒の種類"},
    {TextId::GrainTypeEmpty, "%1 empty", "%1 空"},
    {TextId::GrainTypeWall, "%1 wall", "%1 壁"},
    {TextId::GrainTypeRule, "&Rule of type %1:", "種類 %1 の規則(&R):"},
    {TextId::GrainTypeCopyFrom, "Copy rules from &type:", "規則のコピー元の種類(&T):"},
    {TextId::ButtonCopy, "&Copy", "コピー(&C)"},
    {TextId::ButtonEditTable, "&Edit Table...", "表を編集(&E)..."},
    {TextId::MoveTableTitle, "Move Table of Type %1", "種類 %1 の移動表"},
    {TextId::MoveTableLegend, "Rows: occupied neighbours (dark). Columns: random number 0-15.",
     "行: ふさがった隣 (濃い色)。列: 乱数 0-15。"},
    {TextId::MoveTableHelp, "X stay, U up, L left, R right, D down. Click a cell to change it.",
     "X 留まる, U 上, L 左, R 右, D 下。クリックで変更します。"},
    {TextId::MenuShowInSaver, "S&how in Screen Saver", "スクリーンセーバーに表示(&H)"},
    {TextId::MenuPreviewInSaver, "&Preview in Saver", "スクリーンセーバーでプレビュー(&P)"},
    {TextId::SaverListFull,
     "The screen saver's list already holds %1 scenes. Remove one in the saver's settings, then try again.",
     "スクリーンセーバーの一覧には既に %1 個のシーンがあります。セーバーの設定で 1 つ外してから、"
     "もう一度お試しください。"},
    {TextId::SaverPathDoesNotFit,
     "The screen saver cannot take \"%1\": its list separates names with \";\". Save the scene under a "
     "name without \";\".",
     "スクリーンセーバーは「%1」を扱えません。一覧では名前を「;」で区切ります。「;」を含まない名前で"
     "保存してください。"},
    {TextId::SaverSettingsFailed,
     "The screen saver's settings could not be read or written. They were left as they were.",
     "スクリーンセーバーの設定を読み書きできませんでした。設定は元のままです。"},
    {TextId::SaverStartFailed,
     "The screen saver (tolp.scr, beside the editor or in the system folder) could not be started.",
     "スクリーンセーバー (エディターと同じフォルダーかシステムフォルダーの tolp.scr) "
     "を起動できませんでした。"},
    {TextId::MenuHelp, "&Help", "ヘルプ(&H)"},
    {TextId::MenuAbout, "&About Tolp Editor", "Tolp エディターについて(&A)"},
    {TextId::AboutTitle, "About Tolp Editor", "Tolp エディターについて"},
    {TextId::AboutText,
     "Tolp Editor, version %1\nDraws and runs scenes for the Tolp screen saver.\n\n%2\nReleased under the "
     "%3.",
     "Tolp エディター バージョン %1\nTolp スクリーンセーバーのシーンを描いて動かします。\n\n%2\n%3 "
     "のもとで公開されています。"},
    {TextId::MenuCut, "Cu&t", "切り取り(&T)"},
    {TextId::MenuCopy, "&Copy", "コピー(&C)"},
    {TextId::MenuPaste, "&Paste", "貼り付け(&P)"},
    {TextId::MenuPasteFromFile, "Paste &From File...", "ファイルから貼り付け(&F)..."},
    {TextId::MenuDelete, "&Delete", "削除(&D)"},
    {TextId::MenuSelectAll, "Select &All", "すべて選択(&A)"},
    {TextId::MenuDeselect, "D&eselect", "選択の解除(&E)"},
    {TextId::MenuPlacePaste, "P&lace the Pasted Copy", "貼り付けを確定(&L)"},
    {TextId::MenuMovePaste, "&Move the Pasted Copy", "貼り付けを移動(&M)"},
    {TextId::MenuMoveLeft, "&Left", "左へ(&L)"},
    {TextId::MenuMoveRight, "&Right", "右へ(&R)"},
    {TextId::MenuMoveUp, "&Up", "上へ(&U)"},
    {TextId::MenuMoveDown, "&Down", "下へ(&D)"},
    {TextId::MenuFlipHorizontally, "Flip &Horizontally", "左右反転(&H)"},
    {TextId::MenuFlipVertically, "Flip &Vertically", "上下反転(&V)"},
    {TextId::MenuSaveSelectionAs, "Save Se&lection As...", "選択範囲を保存(&L)..."},
    {TextId::ClipboardFailed, "The clipboard could not be used: another program may hold it. Try again.",
     "クリップボードを使えませんでした。他のプログラムが使用中かもしれません。もう一度お試しください。"},
    {TextId::PasteLargerThanScene,
     "What you paste is %1 x %2 cells, larger than this scene (%3 x %4): the part outside the scene is left "
     "out when you place it.",
     "貼り付けるものは %1 x %2 セルで、このシーン (%3 x %4) より大きいため、シーンの外にはみ出す部分は"
     "確定したときに切り捨てられます。"},
    {TextId::StatusSelection, "selection %1 x %2 at x %3, y %4", "選択範囲 %1 x %2 (x %3, y %4)"},
    {TextId::StatusPasteClipped, "The part outside the scene was left out.",
     "シーンの外にはみ出した部分は切り捨てられました。"},
    {TextId::PaletteGrains, "Wall and grains", "壁と粒"},
    {TextId::PaletteBackgrounds, "Backgrounds", "背景"},
    {TextId::PaletteWall, "Wall", "壁"},
    {TextId::PaletteHint, "Click to choose. Double-click a colour to change it, a rule to edit it.",
     "クリックで選択します。色をダブルクリックすると色を、規則をダブルクリックすると規則を変更できます。"},
    {TextId::PaletteMarkWall, "wall", "壁"},
    {TextId::PaletteMarkBackground, "bg %1", "背景%1"},
    {TextId::PaletteWallSubject, "The wall", "壁"},
    {TextId::PaletteTypeSubject, "Type %1", "種類 %1"},
    {TextId::PaletteWallObject, "the wall", "壁"},
    {TextId::PaletteTypeObject, "type %1", "種類 %1"},
    {TextId::PaletteListSeparator, ", ", "、"},
    {TextId::PaletteBothNotes, "%1 %2", "%1%2"},
    {TextId::PaletteSameColour, "%1 has the same colour as %2: they cannot be told apart.",
     "%1は%2と同じ色で、見分けがつきません。"},
    {TextId::PaletteVanishes, "%1 has the colour of background %2: it vanishes there.",
     "%1は背景 %2 と同じ色で、その上では見えなくなります。"},
};

// The array takes its length from its initialisers, and Count, as the last enumerator, equals the
// number of texts before it. Comparing the two catches a row that was left out or added without
// its id. It can't see a row that is repeated in place of another; inOrder covers that.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<size_t>(TextId::Count),
              "every text needs one entry");

// Walks the table and compares each row's id with its index. With Untitled placed before AppName,
// for example, row 0 would hold id 1 and the result would be false. A duplicated id fails as well,
// since it can match only one index. Being constexpr, it runs in the static_assert below and costs
// nothing at run time.
constexpr bool inOrder() {
  for (size_t i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i)
    if (kTexts[i].id != static_cast<TextId>(i)) return false;
  // Reached only when each row sits at the index of its own id, which is what operator[] relies
  // on.
  return true;
}
// Without this, two swapped rows would still compile, and the editor would show one text in place
// of the other.
static_assert(inOrder(), "the entries follow the order of TextId");

}  // namespace

// Returns a pointer to a string literal, so it stays valid for the whole run and the caller must
// not free it. Other methods here call it as (*this)[id] to get the text in the current language.
const char* EditorTexts::operator[](TextId id) const {
  // The id is the index, with no range check. TextId::Count is one past the last row and must not
  // be passed in.
  const Entry& entry = kTexts[static_cast<size_t>(id)];
  return language_ == Language::Japanese ? entry.japanese : entry.english;
}

// Copies the pattern byte by byte and swaps each "%1" to "%9" for the argument of that number.
// With the arguments {"3", "7"}, "pen %1, eraser %2" becomes "pen 3, eraser 7". A placeholder may
// occur twice or out of order. One without a matching argument stays in the text as it is, and an
// argument without a placeholder is ignored.
std::string EditorTexts::format(TextId id, std::initializer_list<std::string> arguments) const {
  // An initializer_list has no operator[], so the arguments are copied to a vector to be reached
  // by number.
  const std::vector<std::string> values(arguments);
  const std::string pattern = (*this)[id];
  std::string result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Turns the digit after the current byte into a zero-based index: '1' gives 0 and '3' gives 2.
    // A byte below '1', such as '0' or a space, gives a negative difference that wraps to a huge
    // size_t and so fails the test below. On the last byte there is nothing to look ahead to, and
    // values.size() is chosen because it fails the same test.
    const size_t number = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
    // The limit of 9 keeps to the digits '1' to '9'. Without it, a tenth argument would make "%:"
    // a placeholder, as ':' follows '9'. "%10" therefore means argument 1 followed by a plain 0.
    if (pattern[i] == '%' && number < values.size() && number < 9) {
      // The argument goes straight into the result and is not scanned again, so a file name that
      // contains "%2" comes out unchanged.
      result += values[number];
      // Skips the digit; the loop's own increment skips the '%'.
      ++i;
    } else {
      // Also takes a '%' that starts no placeholder, so a lone percent sign needs no escape. In
      // "%%1" the first one is copied and "%1" is then replaced.
      result += pattern[i];
    }
  }
  return result;
}

// Makes a label fit for use inside a sentence. "&Width (cells):" first loses its '&' and then its
// colon, which leaves "Width (cells)". The Japanese "幅(&W) (セル):" becomes "幅 (セル)".
std::string EditorTexts::fieldName(TextId label) const {
  // The access key goes first, because a key in brackets at the end of a label would hide a colon
  // or space before it from the loop below.
  std::string name = withoutAccessKey((*this)[label]);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  // A label of nothing but colons and spaces ends up empty; the loop tests for that before it
  // calls back().
  return name;
}

// Joins the texts of the current language into one UTF-8 string. Characters that occur in several
// texts are repeated, and the '&' marks and the placeholders are included as they stand in the
// table.
std::string EditorTexts::shownCharacters() const {
  // The digits come first because numbers reach the texts only through format, so the table need
  // not contain each digit. Letters that arrive in an argument, such as a file name, are not
  // covered.
  std::string shown = "0123456789";
  // Relies on the ids running from 0 to Count - 1 without gaps. A new text is therefore picked up
  // with no change here.
  for (size_t id = 0; id < static_cast<size_t>(TextId::Count); ++id)
    shown += (*this)[static_cast<TextId>(id)];
  return shown;
}

// Removes the access key in both styles: "Save &As..." gives "Save As...", and "開く(&O)..." gives
// "開く...". Working on single bytes can't split a Japanese character, because in UTF-8 the bytes of
// '(', '&' and ')' don't occur inside a multi-byte character. A doubled "&&" is not treated as an
// escape: both are dropped.
std::string withoutAccessKey(const std::string& label) {
  std::string name;
  for (size_t i = 0; i < label.size(); ++i) {
    // Japanese labels carry the key in brackets: "上書き保存(&S)".
    const bool bracketedKey =
        label[i] == '(' && i + 3 < label.size() && label[i + 1] == '&' && label[i + 3] == ')';
    // Moves to the closing bracket, and the loop's increment then steps past it, so the four bytes
    // of "(&S)" go together. Dropping only the '&' would leave "(S)" behind. Ordinary brackets, as
    // in "(cells)", don't match and are kept.
    if (bracketedKey)
      i += 3;
    else if (label[i] != '&')
      name += label[i];
  }
  // Dots, colons and spaces around the key are still there; fieldName trims the colons and spaces
  // at the end.
  return name;
}
