// The open dialog: reading its result buffer, and a real dialog driven by a
// timer in place of the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialogs.h"
#include "Forms.h"
#include "OpenDialogDriver.h"
#include "SysUtils.h"
#include "WinTestSupport.h"

namespace {

using namespace std::string_literals;
using Files = std::vector<std::string>;

TEST(OpenDialogFiles, OnePathOrAFolderWithNamesInTheirOrder) {
  struct Case {
    std::wstring buffer;  // as the dialog leaves it
    size_t fileOffset;    // where it says the (first) name begins
    Files expected;
  };
  const Case cases[] = {
      {L"C:\\scenes\\a.tolp\0\0"s, 10, {"C:\\scenes\\a.tolp"}},
      {L"C:\\scenes\0b.tolp\0a.tolp\0c d.tolp\0\0"s,
       10,
       {"C:\\scenes\\b.tolp", "C:\\scenes\\a.tolp", "C:\\scenes\\c d.tolp"}},
      {L"C:\\\0x.tolp\0y.tolp\0\0"s, 4, {"C:\\x.tolp", "C:\\y.tolp"}},
      {L"C:\\シーン\0設定.tolp\0\0"s, 7, {"C:\\シーン\\設定.tolp"}},
      {L"\0\0"s, 0, {}},
      // A shorter name over a longer one shown at first: the old tail after
      // the zero is no second name.
      {L"C:\\d\\short.tolp\0s.tolp\0"s, 5, {"C:\\d\\short.tolp"}},
      {L"C:\\d\\my run.tolp\0tolp\0\0"s, 5, {"C:\\d\\my run.tolp"}},
      {L"C:\\d\\新しい.tolp\0ng name.tolp\0"s, 5, {"C:\\d\\新しい.tolp"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpenDialogFiles(c.buffer.data(), c.buffer.size(), c.fileOffset), c.expected)
        << WideToUtf8(c.buffer.substr(0, c.buffer.find(L'\0')));
}

TEST(OpenDialogFiles, ReadsNoFurtherThanTheBuffer) {
  // No zeros at all: the whole buffer is one path, and nothing past it is read.
  std::wstring full(10, L'x');
  EXPECT_EQ(OpenDialogFiles(full.data(), full.size(), 3), Files{"xxxxxxxxxx"});
  EXPECT_EQ(OpenDialogFiles(full.data(), full.size(), 99), Files{"xxxxxxxxxx"});
  std::wstring cut(L"C:\\d\0a\0bb", 9);
  EXPECT_EQ(OpenDialogFiles(cut.data(), cut.size(), 5), (Files{"C:\\d\\a", "C:\\d\\bb"}));
}

class OpenDialogRun : public ::testing::Test {
protected:
  OpenDialogRun()
      : scratch("tolp-open-dialog", {"a.tolp", "b.tolp", "c.tolp", "note.txt"}), folder(scratch.path()) {}

  bool run(TOpenDialog& dialog, const std::wstring& names) {
    answerNextOpenDialog(names);
    return dialog.Execute();
  }

  FolderWithFiles scratch;
  std::string folder;
};

TEST_F(OpenDialogRun, ChoosingThreeFilesGivesTheirFullPathsInOrder) {
  TOpenDialog dialog(nullptr);
  dialog.Filter = "Tolpファイル|*.tolp|すべてのファイル|*.*";
  dialog.Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
  dialog.InitialDir = folder;
  ASSERT_TRUE(run(dialog, L"\"b.tolp\" \"a.tolp\" \"c.tolp\""));
  EXPECT_EQ(dialog.Files(), (Files{folder + "\\b.tolp", folder + "\\a.tolp", folder + "\\c.tolp"}));
  EXPECT_EQ(dialog.FileName, folder + "\\b.tolp");
  EXPECT_EQ(dialog.FilterIndex, 1);

  ASSERT_TRUE(run(dialog, L"c.tolp"));
  EXPECT_EQ(dialog.Files(), Files{folder + "\\c.tolp"});
}

TEST_F(OpenDialogRun, CancellingChangesNothing) {
  TOpenDialog dialog(nullptr);
  dialog.InitialDir = folder;
  dialog.Options << ofAllowMultiSelect;
  ASSERT_TRUE(run(dialog, L"a.tolp"));
  EXPECT_FALSE(run(dialog, L""));
  EXPECT_EQ(dialog.Files(), Files{folder + "\\a.tolp"});
}

TEST(ShowMessage, ShowsTheTextUnderTheApplicationsTitle) {
  MessageBoxCatcher boxes;
  ShowMessage("Password not supported");
  ASSERT_EQ(boxes.calls.size(), 1u);
  EXPECT_EQ(boxes.calls[0].text, "Password not supported");
  EXPECT_EQ(boxes.calls[0].caption, Application->Title());
  EXPECT_EQ(boxes.calls[0].flags, static_cast<UINT>(MB_OK));
}

}  // namespace
