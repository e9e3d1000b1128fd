// The saver window: what the settings make of it, where the canvas goes,
// which input ends it, the save back at the end, and the preview inside
// another program's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Desktop.h"
#include "GridPicture.h"
#include "RegistryTestSupport.h"
#include "SceneLayout.h"
#include "ScratchFolder.h"
#include "SettingsStore.h"
#include "SysUtils.h"
#include "Tolpclock.h"
#include "WholeFiles.h"
#include "WinTestSupport.h"

namespace fs = std::filesystem;

namespace {

const wchar_t kKey[] = L"Software\\TolpScreenSaver";
const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";

using Bytes = std::vector<uint8_t>;

// The paths here are plain ASCII.
std::wstring wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// The pointer's display counter of this thread; 0 or more shows the pointer.
int pointerCount() {
  const int shown = ShowCursor(TRUE);
  ShowCursor(FALSE);
  return shown - 1;
}

// Takes a quit request (what closing the main window posts) off the queue.
bool quitPosted() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

Bounds boundsOf(const TControl* control) {
  return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// Each test starts without settings, files or pending quit, in saver mode.
class SaverWindow : public ::testing::Test {
protected:
  SaverWindow() {
    removeRegistryKey(kKey);
    while (quitPosted()) {
    }
  }
  ~SaverWindow() override {
    closeWindow();
    if (previewParent != nullptr) DestroyWindow(previewParent);
    ParentHandle = nullptr;
    while (quitPosted()) {
    }
    removeRegistryKey(kKey);
  }

  void set(const wchar_t* name, const std::wstring& text) { storeRegistryText(kSection, name, text); }

  // The saver set to show a file of `fileList`; SaveFile is left unset when null.
  void useSceneFiles(const std::string& fileList, const wchar_t* saveFile = nullptr,
                     const wchar_t* loadFile = L"1") {
    set(L"LoadFile", loadFile);
    set(L"FileName", wide(fileList));
    if (saveFile != nullptr) set(L"SaveFile", saveFile);
  }

  std::string path(const std::string& name) const { return scratch.path(name); }

  std::string writeFile(const std::string& name, const Bytes& bytes) {
    const std::string file = path(name);
    writeBytes(file, bytes);
    return file;
  }

  // A version-4 scene of an empty grid.
  std::string writeScene(const std::string& name, int32_t width, int32_t height, int32_t speed = 20) {
    V4Layout scene;
    scene.width = width;
    scene.height = height;
    scene.speed = speed;
    return writeFile(name, scene.bytes());
  }

  // The window as the program makes it: the application's main window.
  TfrmDesktop* openWindow() {
    EXPECT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(frmDesktop);
    return frmDesktop;
  }

  void closeWindow() {
    delete frmDesktop;
    frmDesktop = nullptr;
  }

  // Preview mode inside a top-level window of the preview's size.
  void enterPreview() {
    previewParent = CreateWindowExW(0, L"STATIC", L"preview", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 152, 112,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(previewParent, nullptr);
    ParentHandle = previewParent;
  }

  ScratchFolder scratch;
  HWND previewParent = nullptr;
};

TEST_F(SaverWindow, WithoutALoadedSceneTheSettingsSizeAndPaceTheCanvasAndNothingIsSaved) {
  struct Case {
    const char* what;
    const wchar_t* loadFile;
    std::string fileList;
    std::string pickedName;
  };
  const std::string scene = writeScene("scene.tolp", 64, 48);
  const std::string missing = path("missing.tolp");
  const std::string noScene = writeFile("text.tolp", Bytes{'h', 'e', 'l', 'l', 'o'});
  const Case cases[] = {
      {"LoadFile off", L"0", scene, ""},
      {"LoadFile on, empty list", L"1", "", ""},
      {"LoadFile on, missing file", L"1", missing, missing},
      {"LoadFile on, no scene file", L"1", noScene, noScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeRegistryKey(kKey);
    useSceneFiles(c.fileList, L"1", c.loadFile);
    set(L"Width", L"200");
    set(L"Height", L"152");
    set(L"Speed", L"35");
    const Bytes sceneBefore = readBytes(scene);
    const Bytes noSceneBefore = readBytes(noScene);

    TfrmDesktop* form = openWindow();
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(form->FileName(), c.pickedName);
    EXPECT_EQ(form->TolpCanvas1->Width(), 200);
    EXPECT_EQ(form->TolpCanvas1->Height(), 152);
    EXPECT_EQ(form->TolpCanvas1->getSpeed(), 35u);
    EXPECT_FALSE(form->TolpCanvas1->AllowZoom());

    // The grid the first paint makes: a save from here would write.
    form->TolpCanvas1->init();
    SendMessageW(form->Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(quitPosted());
    closeWindow();
    EXPECT_EQ(readBytes(scene), sceneBefore);
    EXPECT_EQ(readBytes(noScene), noSceneBefore);
    EXPECT_FALSE(fs::exists(missing));
  }
}

// A size below the smallest grid still shows the whole grid the canvas makes.
TEST_F(SaverWindow, ASizeBelowTheSmallestGridGivesTheCanvasTheGridsSize) {
  struct Case {
    const wchar_t *width, *height;
    int controlWidth, controlHeight;
  };
  const Case cases[] = {
      {L"0", L"0", 32, 32},
      {L"-7", L"5", 32, 32},
      {L"33", L"31", 33, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(std::wstring(c.width) + L"x" + c.height));
    removeRegistryKey(kKey);
    set(L"Width", c.width);
    set(L"Height", c.height);
    TfrmDesktop* form = openWindow();
    TTolpCanvas* canvas = form->TolpCanvas1;
    EXPECT_EQ(canvas->Width(), c.controlWidth);
    EXPECT_EQ(canvas->Height(), c.controlHeight);
    canvas->initSize(canvas->Width(), canvas->Height());  // the grid the first paint makes
    EXPECT_GE(canvas->Width(), canvas->getInnerWidth());
    EXPECT_GE(canvas->Height(), canvas->getInnerHeight());
    closeWindow();
  }
}

TEST_F(SaverWindow, WithoutSettingsTheCanvasHasTheDefaultSizeAndSpeed) {
  TfrmDesktop* form = openWindow();
  EXPECT_FALSE(form->Loaded());
  EXPECT_EQ(form->FileName(), "");
  EXPECT_EQ(form->TolpCanvas1->Width(), 240);
  EXPECT_EQ(form->TolpCanvas1->Height(), 260);
  EXPECT_EQ(form->TolpCanvas1->getSpeed(), 20u);
}

TEST_F(SaverWindow, ALoadedSceneGivesTheCanvasItsSizeAndSpeed) {
  const std::string scene = writeScene("scene.tolp", 120, 90, 25);
  useSceneFiles(scene);
  set(L"Width", L"200");
  set(L"Height", L"152");
  set(L"Speed", L"35");
  TfrmDesktop* form = openWindow();
  EXPECT_TRUE(form->Loaded());
  EXPECT_EQ(form->FileName(), scene);
  EXPECT_EQ(form->TolpCanvas1->Width(), 120);
  EXPECT_EQ(form->TolpCanvas1->Height(), 90);
  EXPECT_EQ(form->TolpCanvas1->getSpeed(), 25u);
}

// The pick is the first rand() after srand(time), modulo the number of names
// (at most 64); the picked name is the only one tried.
TEST_F(SaverWindow, OneNameIsPickedByTheTimeSeededGeneratorAmongTheFirst64) {
  const std::string scene = writeScene("scene.tolp", 64, 48);
  std::string seventy;
  for (int i = 1; i <= 70; ++i) seventy += (i > 1 ? ";" : "") + path("n" + std::to_string(i) + ".tolp");
  const std::string lists[] = {
      path("only.tolp"),
      path("missing.tolp") + ";" + scene,
      scene + ";",
      seventy,
  };
  for (const std::string& list : lists) {
    SCOPED_TRACE(list.substr(0, 120));
    removeRegistryKey(kKey);
    useSceneFiles(list);
    const std::vector<std::string> names = SplitFileList(list);

    const std::time_t before = std::time(nullptr);
    TfrmDesktop* form = openWindow();
    const std::time_t after = std::time(nullptr);
    std::set<std::string> candidates;
    for (std::time_t t = before; t <= after; ++t) {
      std::srand(static_cast<unsigned>(t));
      candidates.insert(names[static_cast<size_t>(std::rand()) % std::min<size_t>(names.size(), 64)]);
    }
    EXPECT_EQ(candidates.count(form->FileName()), 1u) << form->FileName();
    EXPECT_EQ(form->Loaded(), form->FileName() == scene);
    closeWindow();
  }
}

// Left first, then top, each drawn modulo the room the window leaves.
TEST_F(SaverWindow, TheTimerPlacesTheCanvasAtRandomWithinTheWindow) {
  struct Case {
    const wchar_t* moveRandom;
    int windowWidth, windowHeight;
    bool moves;
  };
  const Case cases[] = {
      {L"1", 400, 300, true},
      {L"1", 240, 200, true},  // no room: both 0
      {L"0", 400, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " MoveRandom "
                                    << c.moveRandom);
    removeRegistryKey(kKey);
    set(L"MoveRandom", c.moveRandom);
    TfrmDesktop* form = openWindow();
    form->SetBounds(0, 0, c.windowWidth, c.windowHeight);
    TTolpCanvas* canvas = form->TolpCanvas1;
    const Bounds fitted = boundsOf(canvas);
    const int dx = c.windowWidth - canvas->Width();
    const int dy = c.windowHeight - canvas->Height();

    std::srand(7);
    const int left = dx > 0 ? std::rand() % dx : 0;
    const int top = dy > 0 ? std::rand() % dy : 0;
    std::srand(7);
    form->Timer1Timer(form->Timer1);
    if (c.moves) {
      EXPECT_EQ(boundsOf(canvas), (Bounds{left, top, fitted.width, fitted.height}));
    } else {
      EXPECT_EQ(boundsOf(canvas), fitted);
    }
    closeWindow();
  }
}

// A larger canvas is fitted (a loaded scene zoomed, a built one resized), a
// smaller one centred, rounding down.
TEST_F(SaverWindow, AResizeFitsALargerCanvasAndCentresASmallerOne) {
  struct Case {
    const char* what;
    int sceneWidth, sceneHeight;  // 0: LoadFile off
    int windowWidth, windowHeight;
    Bounds canvas;
    bool zoom;
  };
  const Case cases[] = {
      {"loaded scene in a small window", 280, 273, 152, 112, {0, 0, 152, 112}, true},
      {"default scene in a small window", 0, 0, 152, 112, {0, 0, 152, 112}, false},
      {"default scene in a wide window", 0, 0, 1024, 768, {391, 254, 241, 260}, false},
      {"loaded scene in a narrow tall window", 120, 90, 100, 401, {0, 155, 100, 90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeRegistryKey(kKey);
    set(L"Width", L"241");
    if (c.sceneWidth != 0) {
      useSceneFiles(writeScene("scene.tolp", c.sceneWidth, c.sceneHeight));
    }
    TfrmDesktop* form = openWindow();
    ASSERT_EQ(form->Loaded(), c.sceneWidth != 0);
    form->SetBounds(0, 0, c.windowWidth, c.windowHeight);
    EXPECT_EQ(boundsOf(form->TolpCanvas1), c.canvas);
    EXPECT_EQ(form->TolpCanvas1->AllowZoom(), c.zoom);
    if (c.sceneWidth != 0) {
      // Shown shrunk, not rebuilt: the grid keeps the scene's size.
      EXPECT_EQ(form->TolpCanvas1->getInnerWidth(), c.sceneWidth);
      EXPECT_EQ(form->TolpCanvas1->getInnerHeight(), c.sceneHeight);
    }
    closeWindow();
  }
}

// The window gets its final size after it was made empty (a preview), or
// after a smaller size first: the canvas ends up with the bounds the rule
// gives for the last size, as if that had been the only one.
TEST_F(SaverWindow, TheCanvasGetsTheBoundsOfTheWindowsFinalSize) {
  struct Case {
    const char* what;
    bool preview;
    int sceneWidth, sceneHeight;  // 0: LoadFile off
    std::vector<SIZE> windowSizes;
    Bounds canvas;
    bool zoom;
  };
  const Case cases[] = {
      {"preview, default scene", true, 0, 0, {{152, 112}}, {0, 0, 152, 112}, false},
      {"preview, loaded scene", true, 280, 273, {{152, 112}}, {0, 0, 152, 112}, true},
      {"saver, default scene, small then large",
       false,
       0,
       0,
       {{100, 80}, {1024, 768}},
       {392, 254, 240, 260},
       false},
      {"saver, loaded scene, narrow then wide",
       false,
       120,
       90,
       {{100, 401}, {400, 300}},
       {140, 105, 120, 90},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeRegistryKey(kKey);
    if (c.preview) enterPreview();
    if (c.sceneWidth != 0) {
      useSceneFiles(writeScene("scene.tolp", c.sceneWidth, c.sceneHeight));
    }
    TfrmDesktop* form = openWindow();
    ASSERT_EQ(form->Loaded(), c.sceneWidth != 0);
    for (const SIZE& size : c.windowSizes) form->SetBounds(0, 0, size.cx, size.cy);
    EXPECT_EQ(boundsOf(form->TolpCanvas1), c.canvas);
    EXPECT_EQ(form->TolpCanvas1->AllowZoom(), c.zoom);
    closeWindow();
    if (previewParent != nullptr) DestroyWindow(previewParent);
    previewParent = nullptr;
    ParentHandle = nullptr;
  }
}

// A registry value of another type than text ends the creation step with a
// message: nothing steps, but the canvas keeps the form's size and shows its
// default scene, still.
TEST_F(SaverWindow, ACreationStepThatFailsLeavesTheStillSceneOnShow) {
  set(L"LoadFile", L"1");
  storeRegistryValue(kSection, L"FileName", REG_DWORD, {1, 0, 0, 0});
  MessageBoxCatcher boxes;
  TfrmDesktop* form = openWindow();
  ASSERT_EQ(boxes.calls.size(), 1u);
  EXPECT_FALSE(form->Loaded());
  EXPECT_FALSE(static_cast<bool>(Application->OnIdle));
  EXPECT_FALSE(form->TolpCanvas1->AutoMove());

  form->SetBounds(0, 0, 400, 300);
  EXPECT_EQ(boundsOf(form->TolpCanvas1), (Bounds{59, 13, 281, 273}));
  EXPECT_FALSE(form->TolpCanvas1->AllowZoom());
  form->Show();
  pumpMessages();
  // The first paint built the default scene at the canvas's size.
  EXPECT_EQ(form->TolpCanvas1->getInnerWidth(), 280);
  EXPECT_EQ(form->TolpCanvas1->getInnerHeight(), 273);
  EXPECT_NE(form->TolpCanvas1->getTolpInfo(0), 0u);
}

TEST_F(SaverWindow, OnlyAPointerMoveAwayFromTheFirstPositionEndsTheSaver) {
  TfrmDesktop* form = openWindow();
  const HWND window = form->Handle();
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  EXPECT_FALSE(quitPosted()) << "the first move only records";
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  EXPECT_FALSE(quitPosted()) << "the same position";
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(11, 20));
  EXPECT_TRUE(quitPosted()) << "x moved";
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 21));
  EXPECT_TRUE(quitPosted()) << "y moved";
}

TEST_F(SaverWindow, AnyKeyOrButtonEndsTheSaver) {
  struct Case {
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, VK_ESCAPE},
      {WM_CHAR, 'x'},
      {WM_LBUTTONDOWN, MK_LBUTTON},
      {WM_RBUTTONDOWN, MK_RBUTTON},
      {WM_MBUTTONDOWN, MK_MBUTTON},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA)},
      {WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
  };
  TfrmDesktop* form = openWindow();
  for (const Case& c : cases) {
    SendMessageW(form->Handle(), c.message, c.wParam, MAKELPARAM(5, 5));
    EXPECT_TRUE(quitPosted()) << "message 0x" << std::hex << c.message;
  }
}

// The save back writes the current scene over the picked file, in version-4
// form whatever form it was read in.
TEST_F(SaverWindow, EndingWritesTheLoadedSceneBackOnlyWhenSaveFileIsOn) {
  V3Layout oldScene;
  oldScene.width = 64;
  oldScene.height = 48;
  V4Layout scene;
  scene.width = 64;
  scene.height = 48;
  struct Case {
    const char* what;
    Bytes file;
    const wchar_t* saveFile;
  };
  const Case cases[] = {
      {"version 4, SaveFile on", scene.bytes(), L"1"},
      {"version 3, SaveFile on", oldScene.bytes(), L"1"},
      {"version 4, SaveFile off", scene.bytes(), L"0"},
      {"version 3, SaveFile off", oldScene.bytes(), L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeRegistryKey(kKey);
    const std::string file = writeFile("scene.tolp", c.file);
    useSceneFiles(file, c.saveFile);
    TfrmDesktop* form = openWindow();
    ASSERT_TRUE(form->Loaded());
    form->TolpCanvas1->setTitle("changed while running");
    SendMessageW(form->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(quitPosted());
    closeWindow();

    const Bytes written = readBytes(file);
    if (std::wstring(c.saveFile) == L"0") {
      EXPECT_EQ(written, c.file);
      continue;
    }
    ASSERT_GE(written.size(), 5u);
    EXPECT_EQ(std::string(written.begin(), written.begin() + 5), "TOLP4");
    TestEngine reader;
    ASSERT_TRUE(reader.admin.loadFile(file.c_str()));
    EXPECT_EQ(reader.admin.width, 64);
    EXPECT_EQ(reader.admin.height, 48);
    EXPECT_STREQ(reader.admin.getTitle(), "changed while running");
  }
}

// Not only input ends the saver: whatever closes it, or the end of the
// session, writes the scene back too. A read-only scene file stays as it is.
TEST_F(SaverWindow, EveryWayOfEndingWritesTheSceneBack) {
  struct Ending {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Ending endings[] = {
      {"a key", WM_KEYDOWN, VK_SPACE, 0},
      {"the wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0},
      {"WM_CLOSE", WM_CLOSE, 0, 0},
      {"the system menu's close", WM_SYSCOMMAND, SC_CLOSE, 0},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 1 << 29},
      {"the end of the session", WM_ENDSESSION, TRUE, 0},
  };
  V4Layout scene;
  scene.width = 64;
  scene.height = 48;
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    removeRegistryKey(kKey);
    const std::string file = writeFile("scene.tolp", scene.bytes());
    useSceneFiles(file, L"1");
    TfrmDesktop* form = openWindow();
    ASSERT_TRUE(form->Loaded());
    form->TolpCanvas1->setTitle("changed while running");
    SendMessageW(form->Handle(), e.message, e.wParam, e.lParam);
    closeWindow();
    while (quitPosted()) {
    }
    TestEngine reader;
    ASSERT_TRUE(reader.admin.loadFile(file.c_str()));
    EXPECT_STREQ(reader.admin.getTitle(), "changed while running");
  }

  removeRegistryKey(kKey);
  const std::string file = writeFile("read-only.tolp", scene.bytes());
  ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
  useSceneFiles(file, L"1");
  TfrmDesktop* form = openWindow();
  ASSERT_TRUE(form->Loaded());
  form->TolpCanvas1->setTitle("changed while running");
  SendMessageW(form->Handle(), WM_KEYDOWN, VK_SPACE, 0);
  closeWindow();
  EXPECT_EQ(readBytes(file), scene.bytes());
  SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Records the system commands that reach the default window handling.
class CommandRecordingDesktop : public TfrmDesktop {
public:
  using TfrmDesktop::TfrmDesktop;
  void DefaultHandler(TMessage& Message) override {
    if (Message.Msg == WM_SYSCOMMAND) defaultCommands.push_back(Message.WParam);
    TfrmDesktop::DefaultHandler(Message);
  }
  std::vector<WPARAM> defaultCommands;
};

TEST_F(SaverWindow, TheSystemsRequestToStartASaverIsSwallowedOtherCommandsGoOn) {
  CommandRecordingDesktop* created = nullptr;
  Application->CreateForm(created);
  const std::unique_ptr<CommandRecordingDesktop> form(created);
  const HWND window = form->Handle();
  for (WPARAM command : {static_cast<WPARAM>(SC_SCREENSAVE), static_cast<WPARAM>(SC_SCREENSAVE | 3)}) {
    EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, command, 0), 0);
    EXPECT_TRUE(form->defaultCommands.empty()) << std::hex << command;
    EXPECT_FALSE(quitPosted());
  }
  // The default handling of SC_CLOSE asks the window to close.
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(form->defaultCommands, std::vector<WPARAM>{SC_CLOSE});
  EXPECT_TRUE(quitPosted());
}

TEST_F(SaverWindow, TheStepsComeFromIdleTimeOrTheMoveThreadAndTheTimerOnlyMovesTheSaver) {
  struct Case {
    const wchar_t* moveRandom;
    const wchar_t* interval;
    const wchar_t* useThread;
    bool preview;
    bool timerRuns;
    unsigned timerInterval;  // when it runs
  };
  const Case cases[] = {
      {L"1", L"20", L"0", false, true, 20000}, {L"1", L"3", L"1", false, true, 3000},
      {L"0", L"20", L"0", false, false, 0},    {L"1", L"0", L"0", false, false, 0},
      {L"1", L"20", L"1", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MoveRandom " << c.moveRandom << " Interval " << c.interval
                                    << " UseThread " << c.useThread << (c.preview ? " preview" : ""));
    removeRegistryKey(kKey);
    set(L"MoveRandom", c.moveRandom);
    set(L"Interval", c.interval);
    set(L"UseThread", c.useThread);
    if (c.preview) enterPreview();
    const bool useThread = std::wstring(c.useThread) == L"1";

    TfrmDesktop* form = openWindow();
    EXPECT_EQ(form->Timer1->Running(), c.timerRuns);
    if (c.timerRuns) {
      EXPECT_EQ(form->Timer1->Interval(), c.timerInterval);
    }
    EXPECT_EQ(form->TolpCanvas1->AutoMove(), useThread);
    EXPECT_EQ(static_cast<bool>(Application->OnIdle), !useThread);
    closeWindow();
    EXPECT_FALSE(static_cast<bool>(Application->OnIdle));
  }
}

// Instead of calling again at once, the idle handler sleeps until the next
// step is due, or less when a message comes first.
TEST_F(SaverWindow, TheIdleHandlerSleepsUntilTheStepIsDueOrAMessageComes) {
  static uint32_t clockNow;
  const TTolpClock previous = setTolpClock([] { return clockNow; });
  TfrmDesktop* form = openWindow();
  TTolpCanvas* canvas = form->TolpCanvas1;
  bool done = true;

  // The first call steps; the next is due 100 ms later, with the clock stood still.
  clockNow = 100000;
  canvas->setSpeed(100);
  pumpMessages();
  DWORD start = GetTickCount();
  form->ApplicationIdle(Application, done);
  EXPECT_FALSE(done);
  EXPECT_GE(GetTickCount() - start, 90u) << "it did not wait for the step";

  // A step a minute away does not keep a waiting message from its handling.
  canvas->setSpeed(60000);
  clockNow += 10;
  PostMessageW(form->Handle(), WM_NULL, 0, 0);
  start = GetTickCount();
  form->ApplicationIdle(Application, done);
  EXPECT_LT(GetTickCount() - start, 30000u) << "it waited past a message";
  setTolpClock(previous);
}

TEST_F(SaverWindow, TheSaverHidesThePointerAndCapturesTheMouseUntilItGoes) {
  const int shownBefore = pointerCount();
  TfrmDesktop* form = openWindow();
  const HWND window = form->Handle();
  EXPECT_EQ(pointerCount(), shownBefore - 1);
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP, 0);
  closeWindow();
  EXPECT_EQ(pointerCount(), shownBefore);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SaverWindow, APreviewLivesInItsParentKeepsThePointerAndIgnoresInput) {
  enterPreview();
  const std::string scene = writeScene("scene.tolp", 64, 48);
  const Bytes sceneBefore = readBytes(scene);
  useSceneFiles(scene, L"1");
  const int shownBefore = pointerCount();

  TfrmDesktop* form = openWindow();
  ASSERT_TRUE(form->Loaded());
  const HWND window = form->Handle();
  EXPECT_EQ(GetAncestor(window, GA_PARENT), previewParent);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_NE(style & WS_CHILD, 0);
  EXPECT_EQ(style & WS_POPUP, 0);
  EXPECT_EQ(pointerCount(), shownBefore);
  EXPECT_NE(GetCapture(), window);

  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
  SendMessageW(window, WM_KEYDOWN, 'A', 0);
  SendMessageW(window, WM_CHAR, 'a', 0);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
  EXPECT_FALSE(quitPosted());
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(readBytes(scene), sceneBefore);

  closeWindow();
  EXPECT_EQ(pointerCount(), shownBefore);
}

// Run as the program runs the saver: shown full screen, the canvas centred,
// a key press ends the loop and the version-3 scene is written back.
TEST_F(SaverWindow, TheSaverRunsFullScreenUntilAKeyAndSavesTheSceneBack) {
  V3Layout oldScene;
  oldScene.width = 64;
  oldScene.height = 48;
  const std::string file = writeFile("old.tolp", oldScene.bytes());
  useSceneFiles(file, L"1");
  TfrmDesktop* form = openWindow();
  ASSERT_TRUE(form->Loaded());

  static HWND keyTarget;
  keyTarget = form->Handle();
  const UINT_PTR keyTimer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
    if (keyTarget != nullptr) PostMessageW(keyTarget, WM_KEYDOWN, VK_RETURN, 0);
    keyTarget = nullptr;
  });
  const bool ended = runMessageLoopWithin(5000);
  KillTimer(nullptr, keyTimer);

  EXPECT_TRUE(ended) << "the key did not end the loop";
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_EQ(form->Width(), Screen->Width());
  EXPECT_EQ(form->Height(), Screen->Height());
  EXPECT_EQ(boundsOf(form->TolpCanvas1),
            (Bounds{(Screen->Width() - 64) / 2, (Screen->Height() - 48) / 2, 64, 48}));
  const Bytes written = readBytes(file);
  ASSERT_GE(written.size(), 5u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 5), "TOLP4");
}

// Run as the program runs a preview; the parent goes while the loop runs.
TEST_F(SaverWindow, APreviewEndsTheProgramWhenItsParentGoes) {
  enterPreview();
  TfrmDesktop* form = openWindow();
  form->SetBounds(0, 0, 152, 112);
  const HWND window = form->Handle();

  static HWND parentToDestroy;
  parentToDestroy = previewParent;
  const UINT_PTR destroyTimer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    if (parentToDestroy != nullptr) DestroyWindow(parentToDestroy);
    parentToDestroy = nullptr;
  });
  const bool ended = runMessageLoopWithin(5000);
  KillTimer(nullptr, destroyTimer);

  EXPECT_TRUE(ended) << "the loop went on without its preview window";
  EXPECT_FALSE(IsWindow(previewParent));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(form->HandleAllocated());
  previewParent = nullptr;
}

}  // namespace
