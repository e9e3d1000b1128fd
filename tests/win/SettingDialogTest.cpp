// The settings dialog: its form and controls, the values it shows, which
// controls are enabled, and what OK, Cancel and the title bar leave in the
// registry.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <string>
#include <vector>

#include "Forms.h"
#include "OpenDialogDriver.h"
#include "Registry.h"
#include "RegistryTestSupport.h"
#include "Setting.h"
#include "SysUtils.h"
#include "TextFitSupport.h"
#include "WinTestSupport.h"

namespace {

// The fixture removes this parent key, and the settings themselves lie in the section below it.
const wchar_t kKey[] = L"Software\\TolpScreenSaver";
const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";
// The order here is the order of the nine-element lists throughout these tests, both stored and
// expected. Moving a name changes the meaning of those lists.
const wchar_t* const kNames[] = {L"LoadFile", L"FileName",   L"SaveFile", L"Width",    L"Height",
                                 L"Speed",    L"MoveRandom", L"Interval", L"UseThread"};

// The nine values as stored, "-" for a missing one.
std::vector<std::wstring> storedSettings() {
  std::vector<std::wstring> values;
  for (const wchar_t* name : kNames) {
    RegistryValue value = loadRegistryValue(kSection, name);
    std::wstring text = value.text();
    // One terminator is removed so that expectations can be written as plain text.
    if (!text.empty() && text.back() == L'\0') text.pop_back();
    // A missing value and an empty one stay distinct: "-" against "".
    values.push_back(value.exists ? text : L"-");
  }
  return values;
}

// Values are matched to names by position. An empty list stores nothing and so makes no section,
// and a list must not be longer than kNames. The "-" that storedSettings returns has no special
// meaning here: it would be stored as text.
void storeSettings(const std::vector<std::wstring>& values) {
  for (size_t i = 0; i < values.size(); ++i) storeRegistryText(kSection, kNames[i], values[i]);
}

// The dialog made the way the program makes it: the application's main form.
class SettingDialog : public ::testing::Test {
protected:
  // The dialog reads the current user's real settings key, so leftovers would change the values it
  // shows.
  SettingDialog() { removeRegistryKey(kKey); }
  ~SettingDialog() override {
    // Tests that delete the dialog themselves must set the pointer to null, which makes this
    // delete harmless.
    delete frmSetting;
    frmSetting = nullptr;
    pumpMessages();  // a close left a quit message
    removeRegistryKey(kKey);
  }

  // In the user's interface language, as the program makes it.
  TfrmSetting* open() {
    // CreateForm fills in frmSetting itself, so the returned pointer and the global name the same
    // dialog.
    Application->CreateForm(frmSetting);
    return frmSetting;
  }
  // In the language given, whatever the user's.
  TfrmSetting* open(Language language) {
    // Constructed directly, because CreateForm offers no place for a language. The global is set
    // by hand so that the destructor still cleans up.
    frmSetting = new TfrmSetting(Application, language);
    return frmSetting;
  }

  // Handles the messages waiting; true when the application's loop was told to end.
  bool loopEnded() {
    // The messages have to be handled first: closing the dialog leaves a quit message, and
    // Terminated is read after it has been taken from the queue.
    pumpMessages();
    return Application->Terminated();
  }

  // The message is sent, not posted, so the click handler has finished when this returns.
  static void click(TWinControl* control) { SendMessageW(control->Handle(), BM_CLICK, 0, 0); }
  // Sets the text without going through the keyboard, so no focus is needed.
  static void type(TWinControl* edit, const wchar_t* text) { SetWindowTextW(edit->Handle(), text); }
};

TEST_F(SettingDialog, IsAFixedDialogWithTheJapaneseFaceCentredOnTheScreen) {
  TfrmSetting* dialog = open();
  HWND window = dialog->Handle();
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0) << "no resizing, no boxes";
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 326);
  EXPECT_EQ(client.bottom, 384);
  EXPECT_EQ(dialog->Color(), clBtnFace);
  EXPECT_EQ(dialog->Font()->Name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(dialog->Font()->Charset(), SHIFTJIS_CHARSET);
  EXPECT_EQ(dialog->Font()->Height(), -12);
  // Centring uses the outer size with the frame, while the sizes checked above are those of the
  // client area.
  EXPECT_EQ(dialog->Left(), (Screen->Width() - dialog->Width()) / 2);
  EXPECT_EQ(dialog->Top(), (Screen->Height() - dialog->Height()) / 2);
  EXPECT_EQ(Application->MainForm(), dialog);
}

TEST_F(SettingDialog, SpeaksTheUsersInterfaceLanguage) {
  // The expectation is worked out from the user's own language, so the test holds on a Japanese
  // system and on others.
  const wchar_t* const expected = languageOf(GetUserDefaultUILanguage()) == Language::Japanese
                                      ? L"「Tolp」スクリーンセーバーの設定"
                                      : L"Tolp Screen Saver Settings";
  wchar_t caption[64];
  GetWindowTextW(open()->Handle(), caption, 64);
  EXPECT_STREQ(caption, expected);
}

// Sizes are described at 96 dots per inch: at 192 everything is twice as
// large, and a move to a monitor of another density scales it again and takes
// the rectangle the system suggests.
TEST_F(SettingDialog, ScalesWithTheDotsPerInchAndFollowsAChangeOfMonitor) {
  TfrmSetting* dialog = open();
  ASSERT_EQ(dialog->PixelsPerInch(), Screen->PixelsPerInch());
  // The pixel numbers below rest on this density, so on another screen the test stops here instead
  // of failing at each number.
  ASSERT_EQ(dialog->PixelsPerInch(), 96) << "the tests expect a screen of 96 dots per inch";
  auto clientSize = [&] {
    RECT client;
    GetClientRect(dialog->Handle(), &client);
    return std::make_pair(client.right, client.bottom);
  };
  auto windowBounds = [](TControl* control) {
    return std::vector<int>{control->Left(), control->Top(), control->Width(), control->Height()};
  };

  dialog->ScaleTo(192);
  // Twice 326 by 384. The L suffix makes the pair's type match the LONG fields of a RECT.
  EXPECT_EQ(clientSize(), std::make_pair(652L, 768L));
  EXPECT_EQ(dialog->Font()->Height(), -24);
  // The opening bounds 72, 340, 73, 21 doubled. Positions scale along with sizes.
  EXPECT_EQ(windowBounds(dialog->Button2), (std::vector<int>{144, 680, 146, 42}));
  EXPECT_EQ(windowBounds(dialog->chkLoadFile), (std::vector<int>{24, 32, 322, 42})) << "inside its group box";
  EXPECT_EQ(windowBounds(dialog->txtSpeed), (std::vector<int>{128, 112, 122, 40}));
  // The bounds above are the control's own record. This asks Windows, so a scale that never
  // reached the real window would fail.
  RECT onScreen;
  GetWindowRect(dialog->Button2->Handle(), &onScreen);
  EXPECT_EQ(onScreen.right - onScreen.left, 146);

  // What the system suggests: the new place, the frame around the new client size.
  const int frameWidth = dialog->Width() - 652;
  // What is left of the outer size after the client area is the frame. Adding it to 326 by 384
  // makes a suggested rectangle whose client area comes out at exactly that size.
  const int frameHeight = dialog->Height() - 768;
  RECT suggested{100, 50, 100 + 326 + frameWidth, 50 + 384 + frameHeight};
  // Stands in for the move to another monitor: the first parameter carries the new density twice,
  // for x and y, and the second points to the suggested rectangle.
  SendMessageW(dialog->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(dialog->PixelsPerInch(), 96);
  EXPECT_EQ(clientSize(), std::make_pair(326L, 384L));
  EXPECT_EQ(dialog->Font()->Height(), -12);
  // Going to 192 and back must give the opening bounds again, without rounding loss.
  EXPECT_EQ(windowBounds(dialog->Button2), (std::vector<int>{72, 340, 73, 21}));
  EXPECT_EQ(dialog->Left(), 100);
  EXPECT_EQ(dialog->Top(), 50);
}

// The layout is the same in both languages; only the texts differ.
TEST_F(SettingDialog, EveryControlHasItsParentBoundsCaptionHintAndTabOrder) {
  struct Texts {
    const wchar_t* caption;
    const wchar_t* hint;  // null: no hint
  };
  // One control as it should appear. The bounds are relative to the parent, so controls in a group
  // box count from the box's corner, and tab orders likewise start again at 0 within each parent.
  struct Row {
    TWinControl* control;
    const wchar_t* className;
    TWinControl* parent;
    int left, top, width, height;
    Texts japanese;
    Texts english;
    int tab;  // -1: takes no part
  };
  for (Language language : {Language::Japanese, Language::English}) {
    const bool japanese = language == Language::Japanese;
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    TfrmSetting* d = open(language);
    const Row rows[] = {
        {d->GroupBox1, L"TGroupBox", d, 8, 12, 309, 105, {L"ファイルを読み込む", nullptr}, {L"Scene file", nullptr}, 0},
        {d->chkLoadFile,
         L"TCheckBox",
         d->GroupBox1,
         12, 16, 161, 21,
         {L"Tolpファイルを読み込む", L"「Tolp」で作成した tolpファイルを使用します。"},
         {L"Show a Tolp scene file", L"Shows a scene file made with the Tolp editor."},
         0},
        {d->Label1, L"TLabel", d->GroupBox1, 8, 44, 62, 16, {L"ファイル名：", nullptr}, {L"File name:", nullptr}, -1},
        {d->txtFile, L"TEdit", d->GroupBox1, 72, 40, 181, 20, {L"", nullptr}, {L"", nullptr}, 1},
        {d->Button1, L"TButton", d->GroupBox1, 260, 40, 37, 21, {L"参照", nullptr}, {L"...", nullptr}, 2},
        {d->chkSaveFile,
         L"TCheckBox",
         d->GroupBox1,
         12, 72, 129, 17,
         {L"終了時に保存する", L"終了時に状態を上書き保存するかを設定します。"},
         {L"Save on exit", L"Saves the scene over its file when the saver ends."},
         3},
        {d->GroupBox2,
         L"TGroupBox",
         d,
         8, 128, 309, 93,
         {L"ファイルから読み込まない場合", nullptr},
         {L"Size and speed without a scene file", nullptr},
         1},
        {d->Label2, L"TLabel", d->GroupBox2, 12, 24, 22, 16, {L"幅：", nullptr}, {L"W:", nullptr}, -1},
        {d->txtWidth, L"TEdit", d->GroupBox2, 36, 20, 45, 20, {L"240", nullptr}, {L"240", nullptr}, 0},
        {d->Label3, L"TLabel", d->GroupBox2, 104, 24, 30, 16, {L"高さ：", nullptr}, {L"H:", nullptr}, -1},
        {d->txtHeight, L"TEdit", d->GroupBox2, 136, 20, 49, 20, {L"260", nullptr}, {L"260", nullptr}, 1},
        {d->Label5, L"TLabel", d->GroupBox2, 12, 60, 50, 16, {L"スピード：", nullptr}, {L"Speed:", nullptr}, -1},
        {d->txtSpeed, L"TEdit", d->GroupBox2, 64, 56, 61, 20, {L"20", nullptr}, {L"20", nullptr}, 2},
        {d->chkMoveWindow,
         L"TCheckBox",
         d,
         16, 232, 173, 17,
         {L"一定時間ごとに位置を変える", L"同じ位置だとスクリーンセーバーにならないかなと思ったので...."},
         {L"Change place at intervals", L"In one fixed place it would hardly be a screen saver...."},
         2},
        {d->Label4, L"TLabel", d, 20, 260, 54, 16, {L"間隔(秒)：", nullptr}, {L"Seconds:", nullptr}, -1},
        {d->txtTime, L"TEdit", d, 76, 256, 61, 20, {L"20", nullptr}, {L"20", nullptr}, 3},
        {d->Button2, L"TButton", d, 72, 340, 73, 21, {L"Ok", nullptr}, {L"OK", nullptr}, 4},
        {d->Button3, L"TButton", d, 172, 340, 69, 21, {L"Cancel", nullptr}, {L"Cancel", nullptr}, 5},
        {d->chkUseThread,
         L"TCheckBox",
         d,
         16, 300, 113, 17,
         {L"スレッドを使用", L"他のアプリケーションの動作が重くなって困るときにチェックしてみてください。"},
         {L"Use a thread", L"Try this when other programs become sluggish."},
         6},
    };
    wchar_t text[128];
    GetWindowTextW(d->Handle(), text, 128);
    EXPECT_STREQ(text, japanese ? L"「Tolp」スクリーンセーバーの設定" : L"Tolp Screen Saver Settings");
    // The hints are checked in the tooltip window itself, as well as in the control's properties.
    HWND hints = d->HintWindow(false);
    ASSERT_NE(hints, nullptr);
    int hinted = 0;
    for (const Row& row : rows) {
      const Texts& texts = japanese ? row.japanese : row.english;
      HWND window = row.control->Handle();
      // The text buffer holds the class name until the caption is read into it further down, so
      // the class comparison has to come before that.
      GetClassNameW(window, text, 128);
      SCOPED_TRACE(WideToUtf8(texts.caption) + " (" + WideToUtf8(text) + ")");
      EXPECT_STREQ(text, row.className);
      EXPECT_EQ(GetParent(window), row.parent->Handle());
      RECT r;
      GetWindowRect(window, &r);
      // Maps the two corners from screen coordinates to the parent's client area, which is what
      // the table lists.
      MapWindowPoints(nullptr, row.parent->Handle(), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, row.left);
      EXPECT_EQ(r.top, row.top);
      EXPECT_EQ(r.right - r.left, row.width);
      EXPECT_EQ(r.bottom - r.top, row.height);
      GetWindowTextW(window, text, 128);
      EXPECT_STREQ(text, texts.caption);
      // Labels have -1 in the table and are skipped, as they take no part in tabbing.
      if (row.tab >= 0) {
        EXPECT_EQ(row.control->TabOrder(), row.tab);
      }
      auto* hinting = dynamic_cast<TStdControl*>(row.control);
      ASSERT_NE(hinting, nullptr);
      EXPECT_EQ(hinting->ShowHint(), texts.hint != nullptr);
      // Controls without a hint have no tooltip text to compare and are not counted.
      if (texts.hint == nullptr) continue;
      ++hinted;
      EXPECT_EQ(hinting->Hint(), WideToUtf8(texts.hint));
      wchar_t tip[128] = L"";
      TOOLINFOW tool{};
      // The size tells the tooltip control which layout of the structure is meant. This one leaves
      // out the reserved field at the end that came later.
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.hwnd = window;
      // A tool is found by the pair of window and id, so both must be filled as they were when it
      // was registered. Here both are the control's own handle.
      tool.uId = reinterpret_cast<UINT_PTR>(window);
      tool.lpszText = tip;
      SendMessageW(hints, TTM_GETTEXTW, ARRAYSIZE(tip), reinterpret_cast<LPARAM>(&tool));
      EXPECT_STREQ(tip, texts.hint);
    }
    // The tooltip window holds two tools for each hinted control: four check boxes give eight.
    EXPECT_EQ(SendMessageW(hints, TTM_GETTOOLCOUNT, 0, 0), 2 * hinted) << "only the check boxes have hints";
    EXPECT_TRUE(d->Button2->Default());
    EXPECT_FALSE(d->Button3->Default());
    EXPECT_EQ(d->OpenDialog1->Filter,
              japanese ? "Tolpファイル|*.tolp|すべてのファイル|*.*" : "Tolp files|*.tolp|All files|*.*");
    EXPECT_EQ(d->OpenDialog1->FilterIndex, 1);
    EXPECT_TRUE(d->OpenDialog1->Options == (TOpenOptions{ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing}));
    EXPECT_EQ(d->OpenDialog1->Title, "");
    EXPECT_EQ(d->OpenDialog1->InitialDir, "");
    EXPECT_EQ(d->OpenDialog1->DefaultExt, "");
    // The next language makes its own dialog and overwrites the global, so this one must be gone
    // first.
    delete frmSetting;
    frmSetting = nullptr;
  }
}

// Whatever face the system gives for the dialog's name, the dialog shows its
// texts, hints and numbers in one that draws every character of them.
TEST_F(SettingDialog, EveryTextHasAGlyphInTheDialogsFaceInBothLanguages) {
  for (Language language : {Language::Japanese, Language::English}) {
    TfrmSetting* d = open(language);
    SCOPED_TRACE(d->Caption() + " in " + d->Font()->Face());
    // Comparing with an empty list instead of checking for emptiness makes a failure print the
    // texts concerned.
    EXPECT_EQ(textsWithoutGlyphs(d->Handle()), std::vector<std::string>{});
    // Hints are not window texts of the dialog's controls, so they are checked separately against
    // the same font.
    for (TStdControl* hinted : std::initializer_list<TStdControl*>{d->chkLoadFile, d->chkSaveFile,
                                                                   d->chkMoveWindow, d->chkUseThread})
      EXPECT_EQ(charactersWithoutGlyph(d->Font()->Handle(), Utf8ToWide(hinted->Hint())), L"") << hinted->Hint();
    EXPECT_EQ(d->Font()->Height(), -12) << "the height asked for, whichever face";
    delete frmSetting;
    frmSetting = nullptr;
  }
}

TEST_F(SettingDialog, NoCaptionIsClippedInEitherLanguageAtAnyDensity) {
  for (Language language : {Language::Japanese, Language::English}) {
    for (int dpi : {96, 144, 192}) {
      // A new dialog for each density means ScaleTo starts from the opening layout, not from one
      // already scaled and rounded.
      TfrmSetting* d = open(language);
      d->ScaleTo(dpi);
      SCOPED_TRACE(d->Caption() + " at " + std::to_string(dpi) + " dpi in " + d->Font()->Face());
      EXPECT_EQ(clippedTexts(d->Handle(), dpi), std::vector<std::string>{});
      delete frmSetting;
      frmSetting = nullptr;
    }
  }
}

// The store's error, told in the dialog's language; the dialog stays open.
TEST_F(SettingDialog, AFailedWriteIsToldInTheDialogsLanguage) {
  // The first sentence is in the dialog's language, while the store's own message after it stays
  // English in both.
  struct Case {
    Language language;
    const char* message;
  };
  const Case cases[] = {
      {Language::English, "The settings could not be saved. Failed to create key TolpSaver."},
      {Language::Japanese, "設定を保存できませんでした。Failed to create key TolpSaver."},
  };
  for (const Case& c : cases) {
    // Under a volatile key the lasting section cannot be made.
    removeRegistryKey(kKey);
    HKEY key = nullptr;
    // Windows refuses a lasting key below a volatile one, which makes the write fail predictably
    // without touching access rights. The volatile key outlives its handle, so closing it below
    // does not undo the setup.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    TfrmSetting* d = open(c.language);
    bool closed = false;
    // The handler refers to a local variable, so the dialog has to be deleted before the end of
    // this loop pass, as happens below.
    d->OnClose = [&closed](TObject*, TCloseAction&) { closed = true; };
    MessageBoxCatcher boxes;
    try {
      click(d->Button2);
    } catch (...) {
      // The click runs the handler within this call, so an error that was not dealt with there
      // could come out here.
      ADD_FAILURE() << "the error reached the caller";
    }
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, c.message);
    EXPECT_FALSE(closed) << "the dialog stays open";
    // The failed write must not have left a section behind.
    EXPECT_FALSE(registryKeyExists(kSection));
    delete frmSetting;
    frmSetting = nullptr;
  }
}

// With nothing stored, the defaults appear. In the second case the numbers are shown exactly as
// stored, even "abc" and " -5", and "2" ticks a box. In the third, "yes" and "" are not numbers,
// so the boxes take their defaults: off for loading and saving, on for moving. The empty number
// fields stay empty, because a value that exists is not replaced by its default.
TEST_F(SettingDialog, ShowsTheStoredValuesAndTheNumbersAsTheirText) {
  struct Case {
    std::vector<std::wstring> stored;  // empty: no settings at all
    bool loadFile;
    std::string file;
    bool saveFile;
    // Held as text, because the dialog does not convert the numbers when it shows them.
    std::string width, height, speed;
    bool moveRandom;
    std::string time;
    bool useThread;
  };
  const Case cases[] = {
      {{}, false, "", false, "240", "260", "20", true, "20", false},
      {{L"1", L"C:\\シーン\\a.tolp;b.tolp", L"1", L"abc", L" -5", L"$100", L"0", L"0", L"2"},
       true,
       "C:\\シーン\\a.tolp;b.tolp",
       true,
       "abc",
       " -5",
       "$100",
       false,
       "0",
       true},
      {{L"yes", L"", L"", L"", L"", L"", L"", L"", L"0"}, false, "", false, "", "", "", true, "", false},
  };
  for (const Case& c : cases) {
    removeRegistryKey(kKey);
    storeSettings(c.stored);
    TfrmSetting* d = open();
    EXPECT_EQ(d->chkLoadFile->Checked(), c.loadFile);
    EXPECT_EQ(d->txtFile->Text(), c.file);
    EXPECT_EQ(d->chkSaveFile->Checked(), c.saveFile);
    EXPECT_EQ(d->txtWidth->Text(), c.width);
    EXPECT_EQ(d->txtHeight->Text(), c.height);
    EXPECT_EQ(d->txtSpeed->Text(), c.speed);
    EXPECT_EQ(d->chkMoveWindow->Checked(), c.moveRandom);
    EXPECT_EQ(d->txtTime->Text(), c.time);
    EXPECT_EQ(d->chkUseThread->Checked(), c.useThread);
    delete frmSetting;
    frmSetting = nullptr;
  }
}

// The file controls follow LoadFile, the size and speed fields are its opposite, and the interval
// follows MoveRandom. Going through the four combinations shows that the two boxes do not
// influence each other. The last five controls must stay usable whatever is ticked.
TEST_F(SettingDialog, EnablesTheControlsThatTheTickedBoxesMakeRelevant) {
  struct Case {
    bool loadFile;
    bool moveRandom;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    removeRegistryKey(kKey);
    storeRegistryText(kSection, L"LoadFile", c.loadFile ? L"1" : L"0");
    storeRegistryText(kSection, L"MoveRandom", c.moveRandom ? L"1" : L"0");
    TfrmSetting* d = open();
    SCOPED_TRACE(std::string("LoadFile ") + (c.loadFile ? "on" : "off") + ", MoveRandom " +
                 (c.moveRandom ? "on" : "off"));
    struct Expect {
      TWinControl* control;
      bool enabled;
    };
    const Expect expected[] = {
        {d->txtFile, c.loadFile},   {d->Button1, c.loadFile},    {d->chkSaveFile, c.loadFile},
        {d->txtWidth, !c.loadFile}, {d->txtHeight, !c.loadFile}, {d->txtSpeed, !c.loadFile},
        {d->txtTime, c.moveRandom}, {d->chkMoveWindow, true},    {d->chkUseThread, true},
        {d->chkLoadFile, true},     {d->Button2, true},          {d->Button3, true},
    };
    for (const Expect& e : expected) {
      EXPECT_EQ(e.control->Enabled(), e.enabled) << e.control->Caption();
      // Checked in the window as well as in the property, since the window's state decides whether
      // it takes input.
      EXPECT_EQ(IsWindowEnabled(e.control->Handle()) != FALSE, e.enabled) << e.control->Caption();
    }
    delete frmSetting;
    frmSetting = nullptr;
  }
}

// Starts from the defaults: loading is off and moving is on. The first click on chkMoveWindow
// therefore unticks it and disables the interval, the reverse of the first click on chkLoadFile.
TEST_F(SettingDialog, TickingTheBoxesSwitchesTheDependentControls) {
  TfrmSetting* d = open();
  click(d->chkLoadFile);
  EXPECT_TRUE(d->txtFile->Enabled());
  EXPECT_TRUE(d->Button1->Enabled());
  EXPECT_TRUE(d->chkSaveFile->Enabled());
  EXPECT_FALSE(d->txtWidth->Enabled());
  EXPECT_FALSE(d->txtHeight->Enabled());
  EXPECT_FALSE(d->txtSpeed->Enabled());
  click(d->chkLoadFile);
  EXPECT_FALSE(d->txtFile->Enabled());
  EXPECT_FALSE(d->Button1->Enabled());
  EXPECT_FALSE(d->chkSaveFile->Enabled());
  EXPECT_TRUE(d->txtWidth->Enabled());
  click(d->chkMoveWindow);
  EXPECT_FALSE(d->txtTime->Enabled());
  click(d->chkMoveWindow);
  EXPECT_TRUE(d->txtTime->Enabled());
}

// The conversion skips leading blanks, accepts a sign and stops at the first character that is no
// digit. "12abc" gives 12, "0x10" stops at the x and gives 0, and "$100" gives 0, unlike
// ReadInteger, which takes it as hexadecimal. Numbers out of range end at the limits of a 32-bit
// long.
TEST_F(SettingDialog, OkWritesAllNineWithTheNumbersThroughAtolAndEndsTheProgram) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"320", L"320"},
      {L"", L"0"},
      {L"12abc", L"12"},
      {L" -7", L"-7"},
      {L"0x10", L"0"},
      {L"$100", L"0"},
      {L"abc", L"0"},
      {L"\t+8", L"8"},
      {L"99999999999", L"2147483647"},
      {L"-99999999999", L"-2147483648"},
  };
  for (const Case& c : cases) {
    removeRegistryKey(kKey);
    TfrmSetting* d = open();
    SCOPED_TRACE(WideToUtf8(c.typed));
    type(d->txtWidth, c.typed);
    type(d->txtHeight, c.typed);
    type(d->txtSpeed, c.typed);
    type(d->txtTime, c.typed);
    click(d->Button2);
    // The four typed fields are width, height, speed and interval. The other five values are the
    // untouched defaults, with 1 for MoveRandom.
    EXPECT_EQ(storedSettings(), (std::vector<std::wstring>{L"0", L"", L"0", c.written, c.written, c.written,
                                                           L"1", c.written, L"0"}));
    EXPECT_TRUE(loopEnded());
    delete frmSetting;
    frmSetting = nullptr;
  }
}

TEST_F(SettingDialog, OkWritesTheValuesOfDisabledControlsToo) {
  // "$100" and " -5" are chosen because OK rewrites them, as "0" and "-5". That proves the
  // disabled size fields were really written and not just left as they were.
  storeSettings({L"0", L"C:\\x.tolp", L"1", L"$100", L" -5", L"20", L"1", L"20", L"0"});
  TfrmSetting* d = open();
  click(d->chkLoadFile);    // file controls on, size and speed off
  click(d->chkMoveWindow);  // interval off
  click(d->chkUseThread);
  type(d->txtFile, L"C:\\シーン\\a.tolp;C:\\b.tolp");
  click(d->Button2);
  // The three clicks turn LoadFile from 0 to 1, MoveRandom from 1 to 0 and UseThread from 0 to 1.
  // SaveFile keeps its 1 and the interval its 20.
  EXPECT_EQ(storedSettings(), (std::vector<std::wstring>{L"1", L"C:\\シーン\\a.tolp;C:\\b.tolp", L"1", L"0",
                                                         L"-5", L"20", L"0", L"20", L"1"}));
}

TEST_F(SettingDialog, EnterInAFieldPressesOk) {
  TfrmSetting* d = open();
  d->Show();
  pumpMessages();
  SetFocus(d->txtTime->Handle());
  type(d->txtTime, L"45");
  // Posted so that the key passes through the application's message loop, where Enter can be
  // turned into a press of the default button. Sent directly, it would go straight to the edit
  // field. loopEnded then runs the loop's work.
  PostMessageW(d->txtTime->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(loopEnded());
  EXPECT_EQ(loadRegistryValue(kSection, L"Interval").text(), std::wstring(L"45") + L'\0');
}

TEST_F(SettingDialog, CancelAndTheTitleBarCloseWriteNothing) {
  // The width "abc" would become "0" if anything were written, so even a write of otherwise
  // unchanged values would be noticed.
  const std::vector<std::wstring> before{L"1", L"C:\\a.tolp", L"0", L"abc", L"260", L"20", L"1", L"20", L"0"};
  for (bool titleBar : {false, true}) {
    removeRegistryKey(kKey);
    storeSettings(before);
    TfrmSetting* d = open();
    SCOPED_TRACE(titleBar ? "title bar" : "Cancel");
    click(d->chkLoadFile);
    click(d->chkUseThread);
    type(d->txtFile, L"other.tolp");
    type(d->txtWidth, L"640");
    if (titleBar)
      SendMessageW(d->Handle(), WM_CLOSE, 0, 0);
    else
      click(d->Button3);
    EXPECT_TRUE(loopEnded());
    EXPECT_EQ(storedSettings(), before);
    delete frmSetting;
    frmSetting = nullptr;
  }
  // Second part: with no settings at all, cancelling must not create the section either, which the
  // comparison above could not show because the section already existed.
  removeRegistryKey(kKey);
  open();
  click(frmSetting->Button3);
  EXPECT_FALSE(registryKeyExists(kSection)) << "no section made";
}

// Another program may store a number where text belongs: the dialog still
// opens, shows the defaults for such values, and OK stores text again.
TEST_F(SettingDialog, AStoredNumberValueShowsItsDefaultAndOkWritesText) {
  // The "-" entries are fillers that the loop below overwrites with numbers, as it does with
  // LoadFile. FileName is replaced by binary data.
  storeSettings({L"0", L"C:\\a.tolp", L"1", L"320", L"-", L"30", L"-", L"40", L"1"});
  // One would tick the LoadFile box if the number were accepted, so the unticked box below shows
  // that the default was used. Likewise the height must read 260, not 1.
  const DWORD number = 1;
  const std::vector<BYTE> numberBytes(reinterpret_cast<const BYTE*>(&number),
                                      reinterpret_cast<const BYTE*>(&number + 1));
  for (const wchar_t* name : {L"LoadFile", L"Height", L"MoveRandom"})
    storeRegistryValue(kSection, name, REG_DWORD, numberBytes);
  storeRegistryValue(kSection, L"FileName", REG_BINARY, {1, 2, 3});

  TfrmSetting* d = open();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->chkLoadFile->Checked());
  EXPECT_EQ(d->txtFile->Text(), "");
  EXPECT_EQ(d->txtWidth->Text(), "320");
  EXPECT_EQ(d->txtHeight->Text(), "260");
  EXPECT_TRUE(d->chkMoveWindow->Checked());
  EXPECT_EQ(d->txtTime->Text(), "40");

  click(d->Button2);
  // The four replaced values are written as the defaults the dialog showed: "0", "", "260" and
  // "1". The five that were text come back unchanged.
  EXPECT_EQ(storedSettings(),
            (std::vector<std::wstring>{L"0", L"", L"1", L"320", L"260", L"30", L"1", L"40", L"1"}));
  // Writing must replace the type as well as the data, or the next start would meet the same wrong
  // types again.
  for (const wchar_t* name : kNames)
    EXPECT_EQ(loadRegistryValue(kSection, name).type, static_cast<DWORD>(REG_SZ)) << WideToUtf8(name);
}

TEST_F(SettingDialog, BrowseJoinsTheChosenPathsWithSemicolons) {
  FolderWithFiles scratch("tolp-setting-browse", {"a.tolp", "b.tolp", "c.tolp"});
  TfrmSetting* d = open();
  click(d->chkLoadFile);
  // Old text in the field shows that the choice replaces it and is not appended to it.
  type(d->txtFile, L"old.tolp");
  // The answers below are bare file names, so the dialog needs this folder to find them, and the
  // results carry it in front of each name.
  d->OpenDialog1->InitialDir = scratch.path();
  // The answer must be arranged before the click, because the click does not return until the open
  // dialog has closed. Several names are given in quotes, separated by blanks, as the file name
  // field expects them.
  answerNextOpenDialog(L"\"a.tolp\" \"b.tolp\" \"c.tolp\"");
  click(d->Button1);
  const std::string& folder = scratch.path();
  EXPECT_EQ(d->txtFile->Text(), folder + "\\a.tolp;" + folder + "\\b.tolp;" + folder + "\\c.tolp");
  // A single choice gives one full path with no semicolon, and the three paths from before are
  // gone.
  answerNextOpenDialog(L"b.tolp");
  click(d->Button1);
  EXPECT_EQ(d->txtFile->Text(), folder + "\\b.tolp");
  answerNextOpenDialog(L"");
  click(d->Button1);
  EXPECT_EQ(d->txtFile->Text(), folder + "\\b.tolp") << "cancelled: unchanged";
}

}  // namespace
