/*
 * Holds the dialog's two text tables as constants and hands out one of them by reference. The
 * tables last as long as the program, so the dialog can keep that reference. The other two
 * functions work on whichever table they are given.
 */
#include "SettingTexts.h"

namespace {

// The entries are matched to the members of SettingTexts by position alone. All are plain strings,
// so two swapped lines still compile and show up only as wrong captions; a new member needs its
// entry at the same place in both tables.
constexpr SettingTexts kJapanese{
    "「Tolp」スクリーンセーバーの設定",
    "ファイルを読み込む",
    "Tolpファイルを読み込む",
    "「Tolp」で作成した tolpファイルを使用します。",
    "ファイル名：",
    "参照",
    "終了時に保存する",
    "終了時に状態を上書き保存するかを設定します。",
    "ファイルから読み込まない場合",
    "幅：",
    "高さ：",
    "スピード：",
    "一定時間ごとに位置を変える",
    "同じ位置だとスクリーンセーバーにならないかなと思ったので....",
    "間隔(秒)：",
    "Ok",
    "Cancel",
    "スレッドを使用",
    "他のアプリケーションの動作が重くなって困るときにチェックしてみてください。",
    "Tolpファイル|*.tolp|すべてのファイル|*.*",
    "設定を保存できませんでした。%1",
};

// Short enough for the Japanese bounds: the labels before the width and
// height fields have room for two characters.
constexpr SettingTexts kEnglish{
    "Tolp Screen Saver Settings",
    "Scene file",
    "Show a Tolp scene file",
    "Shows a scene file made with the Tolp editor.",
    "File name:",
    "...",
    "Save on exit",
    "Saves the scene over its file when the saver ends.",
    "Size and speed without a scene file",
    "W:",
    "H:",
    "Speed:",
    "Change place at intervals",
    "In one fixed place it would hardly be a screen saver....",
    "Seconds:",
    "OK",
    "Cancel",
    "Use a thread",
    "Try this when other programs become sluggish.",
    "Tolp files|*.tolp|All files|*.*",
    "The settings could not be saved. %1",
};

}  // namespace

const SettingTexts& settingTexts(Language language) {
  return language == Language::Japanese ? kJapanese : kEnglish;
}

std::string shownCharacters(const SettingTexts& t) {
  // The number fields' contents are in no table, so their digits and signs are put in by hand.
  std::string shown = "0123456789+-";
  // A new caption or hint has to be listed here too, or the font is chosen without regard to its
  // characters. Repeated characters are kept.
  for (const char* text : {t.Caption, t.GroupBox1, t.chkLoadFile, t.chkLoadFileHint, t.Label1, t.Button1,
                           t.chkSaveFile, t.chkSaveFileHint, t.GroupBox2, t.Label2, t.Label3, t.Label5,
                           t.chkMoveWindow, t.chkMoveWindowHint, t.Label4, t.Button2, t.Button3, t.chkUseThread,
                           t.chkUseThreadHint})
    shown += text;
  return shown;
}

std::string writeFailedMessage(const SettingTexts& texts, const std::string& error) {
  std::string message = texts.WriteFailed;
  const size_t at = message.find("%1");
  // Only the first placeholder is replaced, and the inserted error is not searched again, so a
  // "%1" inside it stays as it is.
  if (at != std::string::npos) message.replace(at, 2, error);
  return message;
}
