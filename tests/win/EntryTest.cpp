// The screen saver as the system starts it: the real tolp.scr in its own
// process, watched from outside through its windows and its exit code.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Language.h"
#include "ProcessTestSupport.h"
#include "RegistryTestSupport.h"
#include "SceneLayout.h"
#include "SysUtils.h"
#include "WholeFiles.h"

namespace {

// The settings dialog speaks the user's interface language.
const wchar_t* const kSettingsCaption = languageOf(GetUserDefaultUILanguage()) == Language::Japanese
                                            ? L"「Tolp」スクリーンセーバーの設定"
                                            : L"Tolp Screen Saver Settings";
const wchar_t kSaverCaption[] = L"Desktop";
const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";

// The message box the process shows, once it is on screen.
HWND messageBoxOf(DWORD processId) {
  HWND box = windowOf(processId, L"#32770");
  return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

std::wstring messageTextOf(HWND box) {
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  return text;
}

RECT screenRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// One run of tolp.scr.
class SaverProcess : public TestProcess {
public:
  explicit SaverProcess(const std::wstring& arguments) : TestProcess(winePath(TOLP_SCR_PATH), arguments) {}
};

// Runs tolp.scr to its end: whether it ended with 0 in time, showing no window.
::testing::AssertionResult endsAtOnceShowingNothing(const std::wstring& arguments) {
  SaverProcess saver(arguments);
  if (!saver.started()) return ::testing::AssertionFailure() << "it did not start";
  std::vector<std::wstring> seen;
  DWORD exitCode = 99;
  if (!saver.waitForExit(exitCode, &seen)) return ::testing::AssertionFailure() << "still running";
  if (exitCode != 0) return ::testing::AssertionFailure() << "it ended with " << exitCode;
  if (!seen.empty()) return ::testing::AssertionFailure() << "it showed " << WideToUtf8(seen.front());
  return ::testing::AssertionSuccess();
}

// Every run reads the settings the saver's defaults give, whatever other
// tests stored before.
class EntryTest : public ::testing::Test {
protected:
  void SetUp() override { removeRegistryKey(L"Software\\TolpScreenSaver"); }
};

enum class Expect { SettingsDialog, SaverFullScreen };

struct WindowCase {
  const wchar_t* arguments;
  Expect window;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << "tolp.scr " << WideToUtf8(c.arguments);
}

class EntryWindowTest : public EntryTest, public ::testing::WithParamInterface<WindowCase> {};

// Each mode opens its one window as the main window; closing that window
// (input for the saver) ends the program with 0.
TEST_P(EntryWindowTest, OpensTheModesWindowAndEndsWithZeroWhenItCloses) {
  const WindowCase& c = GetParam();
  SaverProcess saver(c.arguments);
  ASSERT_TRUE(saver.started()) << GetLastError();

  const bool settings = c.window == Expect::SettingsDialog;
  const wchar_t* caption = settings ? kSettingsCaption : kSaverCaption;
  const wchar_t* otherCaption = settings ? kSaverCaption : kSettingsCaption;
  HWND window = nullptr;
  ASSERT_TRUE(eventually([&] {
    window = windowOf(saver.id(), L"TForm", caption);
    return window != nullptr && IsWindowVisible(window);
  })) << "no window \""
      << WideToUtf8(caption) << "\"";

  EXPECT_EQ(windowOf(saver.id(), L"TForm", otherCaption), nullptr) << "both windows exist";
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CHILD, 0) << "a child window";
  HWND application = windowOf(saver.id(), L"TApplication");
  ASSERT_NE(application, nullptr);
  EXPECT_NE(GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "application window style";

  if (settings) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    RECT bounds{};
    EXPECT_TRUE(eventually([&] {
      GetWindowRect(window, &bounds);
      return bounds == screenRect();
    })) << "saver at "
        << describe(bounds) << ", screen " << describe(screenRect());
    PostMessageW(window, WM_KEYDOWN, 'A', 0);
  }
  DWORD exitCode = 99;
  ASSERT_TRUE(saver.waitForExit(exitCode)) << "still running after its window was closed";
  EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EntryWindowTest,
    ::testing::Values(WindowCase{L"/c", Expect::SettingsDialog},
                      WindowCase{L"/c:1234", Expect::SettingsDialog},
                      WindowCase{L"/C1234", Expect::SettingsDialog}, WindowCase{L"", Expect::SettingsDialog},
                      WindowCase{L"-a", Expect::SettingsDialog}, WindowCase{L"/x", Expect::SettingsDialog},
                      WindowCase{L"/s", Expect::SaverFullScreen}, WindowCase{L"-S", Expect::SaverFullScreen},
                      WindowCase{L"/p 0", Expect::SaverFullScreen}));

// Stands in for the preview area of the display settings.
class PreviewParent {
public:
  static constexpr int kWidth = 152;
  static constexpr int kHeight = 112;

  PreviewParent() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TolpPreviewParent";
    RegisterClassW(&windowClass);
    // Hidden at first: the saver shows it.
    window_ = CreateWindowExW(0, L"TolpPreviewParent", L"preview", WS_POPUP, 40, 30, kWidth, kHeight, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  }
  ~PreviewParent() { destroy(); }
  PreviewParent(const PreviewParent&) = delete;
  PreviewParent& operator=(const PreviewParent&) = delete;

  HWND handle() const { return window_; }
  void destroy() {
    if (window_ != nullptr) DestroyWindow(window_);
    window_ = nullptr;
  }

private:
  HWND window_ = nullptr;
};

struct MessageCase {
  const wchar_t* arguments;
  const wchar_t* message;  // null: any text will do
};

void PrintTo(const MessageCase& c, std::ostream* out) {
  *out << "tolp.scr " << WideToUtf8(c.arguments);
}

class EntryMessageTest : public EntryTest, public ::testing::WithParamInterface<MessageCase> {};

// Modes that only report: one message box, no window of a mode, then the end
// with 0 once the box is answered.
TEST_P(EntryMessageTest, ShowsOneMessageAndEndsWithZero) {
  const MessageCase& c = GetParam();
  SaverProcess saver(c.arguments);
  ASSERT_TRUE(saver.started()) << GetLastError();

  HWND box = nullptr;
  ASSERT_TRUE(eventually([&] { return (box = messageBoxOf(saver.id())) != nullptr; })) << "no message box";
  const std::wstring text = messageTextOf(box);
  if (c.message != nullptr)
    EXPECT_EQ(text, c.message);
  else
    EXPECT_FALSE(text.empty());
  EXPECT_EQ(windowOf(saver.id(), L"TForm"), nullptr) << "a mode window was created";
  const std::vector<HWND> visible = visibleWindowsOf(saver.id());
  EXPECT_EQ(visible, std::vector<HWND>{box});

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  std::vector<std::wstring> seen;
  DWORD exitCode = 99;
  ASSERT_TRUE(saver.waitForExit(exitCode, &seen)) << "still running after the message";
  EXPECT_EQ(exitCode, 0u);
  for (const std::wstring& window : seen)
    EXPECT_EQ(window.rfind(L"#32770", 0), 0u) << "window after the message: " << WideToUtf8(window);
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryMessageTest,
                         ::testing::Values(MessageCase{L"/a", L"Password not supported"},
                                           MessageCase{L"/A x", L"Password not supported"}));

// A scene file of its own for a test, in the temporary folder under a name
// of the run, removed with the object.
class SceneFileOnDisk {
public:
  SceneFileOnDisk(const std::string& name, int width, int height)
      : path_(std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(GetCurrentProcessId()) + ".tolp")) {
    V4Layout layout;
    layout.width = width;
    layout.height = height;
    contents_ = layout.bytes();
    writeBytes(path_, contents_);
  }
  ~SceneFileOnDisk() { std::filesystem::remove(path_); }

  std::wstring widePath() const { return path_.wstring(); }
  bool unchanged() const { return readBytes(path_) == contents_; }

private:
  std::filesystem::path path_;
  std::vector<uint8_t> contents_;
};

class EntryQuietEndTest : public EntryTest, public ::testing::WithParamInterface<const wchar_t*> {};

// A command line that names nothing to show ends the run at once: no window,
// no message box (which would hold the one-instance marker, and with it every
// saver, until answered), and nothing written, though the settings ask for a
// scene to be loaded and saved back. "GONE" stands for a window that was
// closed before the saver started.
TEST_P(EntryQuietEndTest, EndsAtOnceShowingNothingAndWritingNothing) {
  std::wstring arguments = GetParam();
  const size_t gone = arguments.find(L"GONE");
  if (gone != std::wstring::npos) {
    PreviewParent closed;
    arguments.replace(gone, 4, std::to_wstring(reinterpret_cast<uintptr_t>(closed.handle())));
  }
  SceneFileOnDisk scene("tolp-quiet-end", 64, 48);
  storeRegistryText(kSection, L"LoadFile", L"1");
  storeRegistryText(kSection, L"SaveFile", L"1");
  storeRegistryText(kSection, L"FileName", scene.widePath());

  EXPECT_TRUE(endsAtOnceShowingNothing(arguments));
  EXPECT_TRUE(scene.unchanged());
  EXPECT_EQ(loadRegistryValue(kSection, L"FileName").text(), scene.widePath() + L'\0');
}

INSTANTIATE_TEST_SUITE_P(NothingToShow, EntryQuietEndTest,
                         ::testing::Values(L"/p", L"/p:1234", L"/p abc", L"-P GONE", L"/p GONE", L"/s /scene",
                                           L"/s /scene \"\"", L"-S /SCENE"));

// The saver declares itself aware of each monitor's dots per inch, so the
// system never stretches it.
// /scene takes the one argument after it whole: a ";" in it, where the stored
// list would split, is part of the name. The scene shows and is not written
// back.
TEST_F(EntryTest, SceneShownAloneTakesItsPathWhole) {
  SceneFileOnDisk scene("tolp-scene;alone", 280, 273);
  storeRegistryText(kSection, L"SaveFile", L"1");
  SaverProcess saver(L"/s /scene \"" + scene.widePath() + L"\"");
  ASSERT_TRUE(saver.started());
  HWND desktop = nullptr, canvas = nullptr;
  EXPECT_TRUE(eventually([&] {
    desktop = windowOf(saver.id(), L"TForm", kSaverCaption);
    canvas = desktop != nullptr ? childOfClass(desktop, L"TTolpCanvas") : nullptr;
    return canvas != nullptr && wholeCellZoom(canvas, 280, 273) != 0;
  })) << "the saver does not show the 280 x 273 scene";
  if (desktop != nullptr) PostMessageW(desktop, WM_KEYDOWN, 'A', 0);
  DWORD exitCode = 99;
  ASSERT_TRUE(saver.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(scene.unchanged());
}

TEST(SaverManifest, DeclaresPerMonitorAwarenessVersion2) {
  HMODULE saver = LoadLibraryExW(winePath(TOLP_SCR_PATH).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(saver, nullptr);
  HRSRC resource = FindResourceW(saver, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr) << "no application manifest";
  const char* text = static_cast<const char*>(LockResource(LoadResource(saver, resource)));
  const std::string manifest(text, SizeofResource(saver, resource));
  EXPECT_NE(manifest.find("<dpiAwareness"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm<"), std::string::npos) << "the form older systems read";
  FreeLibrary(saver);
}

// While one instance runs, a second start of any mode ends at once with 0
// and shows nothing; the first runs on.
TEST_F(EntryTest, SecondStartEndsSilentlyWhileTheFirstRuns) {
  SaverProcess first(L"/s");
  ASSERT_TRUE(first.started());
  HWND saverWindow = nullptr;
  ASSERT_TRUE(
      eventually([&] { return (saverWindow = windowOf(first.id(), L"TForm", kSaverCaption)) != nullptr; }));

  for (const wchar_t* arguments : {L"/c", L"/s", L"/a"}) EXPECT_TRUE(endsAtOnceShowingNothing(arguments));
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(IsWindow(saverWindow));
}

HWND childWindowOf(HWND parent) {
  return FindWindowExW(parent, nullptr, L"TForm", kSaverCaption);
}

// The saver's child windows and their bounds in the saver window, read
// across the process boundary.
std::vector<RECT> childBoundsOf(HWND window) {
  struct Search {
    HWND window;
    std::vector<RECT> found;
  } search{window, {}};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(HWND_DESKTOP, search->window, reinterpret_cast<POINT*>(&bounds), 2);
        search->found.push_back(bounds);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct PreviewCase {
  const char* what;
  int sceneWidth, sceneHeight;  // 0: LoadFile off
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
  *out << c.what;
}

class EntryPreviewTest : public EntryTest, public ::testing::WithParamInterface<PreviewCase> {};

// The preview fills its parent, and so does the canvas, which is larger than
// the parent in both cases; only the end of the parent ends the preview.
TEST_P(EntryPreviewTest, FillsTheParentWithTheCanvasAndEndsWithIt) {
  const PreviewCase& c = GetParam();
  std::unique_ptr<SceneFileOnDisk> scene;
  if (c.sceneWidth != 0) {
    scene = std::make_unique<SceneFileOnDisk>("tolp-preview", c.sceneWidth, c.sceneHeight);
    storeRegistryText(kSection, L"LoadFile", L"1");
    storeRegistryText(kSection, L"FileName", scene->widePath());
  }
  PreviewParent parent;
  ASSERT_NE(parent.handle(), nullptr);
  SaverProcess saver(L"/p " + std::to_wstring(reinterpret_cast<uintptr_t>(parent.handle())));
  ASSERT_TRUE(saver.started());

  HWND child = nullptr;
  ASSERT_TRUE(eventually([&] {
    child = childWindowOf(parent.handle());
    return child != nullptr && IsWindowVisible(child);
  })) << "no saver window inside the parent";
  DWORD owner = 0;
  GetWindowThreadProcessId(child, &owner);
  EXPECT_EQ(owner, saver.id());
  EXPECT_TRUE(IsWindowVisible(parent.handle())) << "the saver shows its parent";
  EXPECT_NE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(windowOf(saver.id(), L"TForm"), nullptr) << "a top-level mode window as well";

  const RECT whole{0, 0, PreviewParent::kWidth, PreviewParent::kHeight};
  RECT bounds{};
  EXPECT_TRUE(eventually([&] {
    GetWindowRect(child, &bounds);
    MapWindowPoints(HWND_DESKTOP, parent.handle(), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds == whole;
  })) << "saver at "
      << describe(bounds) << " in its parent";
  std::vector<RECT> canvas;
  EXPECT_TRUE(eventually([&] {
    canvas = childBoundsOf(child);
    return canvas.size() == 1 && canvas[0] == whole;
  })) << "canvas at "
      << (canvas.empty() ? std::string("nowhere") : describe(canvas[0])) << ", " << canvas.size()
      << " child windows";

  // The preview ignores input: only the parent's end ends it.
  PostMessageW(child, WM_KEYDOWN, 'A', 0);
  pumpFor(300);
  EXPECT_TRUE(saver.running()) << "a key ended the preview";

  parent.destroy();
  DWORD exitCode = 99;
  ASSERT_TRUE(saver.waitForExit(exitCode)) << "the preview outlived its parent";
  EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Settings, EntryPreviewTest,
                         ::testing::Values(PreviewCase{"default settings", 0, 0},
                                           PreviewCase{"a loaded scene", 280, 273}));

}  // namespace
