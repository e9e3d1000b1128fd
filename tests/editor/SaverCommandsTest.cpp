/*
 * Checks the two commands that hand a scene to the screen saver: adding its file to the saver's
 * list, and starting a preview of it. Both work on a file, so the session saves its changes first,
 * asking for a name if it has none, and a cancelled save stops the command. The settings and the
 * saver's start are replaced by a table that can be made to fail, so each refusal can be checked
 * for its message and for what it left unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "EngineSceneCanvas.h"
#include "SaverCommands.h"
#include "SceneFileList.h"
#include "ScriptedPrompts.h"

namespace {

// The saver's settings as a table, and the saver's starts as a record.
struct TableSaverLink : SaverLink {
  std::optional<std::string> fileList = std::string();  // nothing: unreadable
  bool loadFile = false;
  bool writable = true;
  bool saverStarts = true;
  std::vector<std::string> previews;

  std::optional<std::string> readFileList() override { return fileList; }
  // The list and the LoadFile switch change together, and a refused write changes neither. Tests
  // reset loadFile to see whether a later command wrote again.
  bool writeFileList(const std::string& list) override {
    if (!writable) return false;
    fileList = list;
    loadFile = true;
    return true;
  }
  std::string fullPath(const std::string& path) override { return path; }
  bool samePath(const std::string& a, const std::string& b) override { return a == b; }
  bool startPreview(const std::string& path) override {
    // Only a start that worked is recorded, so the size of previews counts the savers really
    // started.
    if (saverStarts) previews.push_back(path);
    return saverStarts;
  }
};

class SaverCommandsTest : public testing::Test {
protected:
  SaverCommandsTest() { session.newScene({64, 64, false}); }
  ~SaverCommandsTest() override {
    for (const std::string& path : made) std::remove(path.c_str());
  }

  // Gives a path that is free at the start and is removed again when the test ends, whether or not
  // the test wrote the file.
  std::string file(const std::string& name) {
    // Unique to the run: other runs of the tests may share the folder.
    static const std::string run = std::to_string(std::random_device()());
    made.push_back(testing::TempDir() + "saver-commands-" + run + "-" + name);
    std::remove(made.back().c_str());
    return made.back();
  }
  bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  // The scene saved under a name, then changed.
  void savedThenChanged(const std::string& path) {
    prompts.savePaths = {path};
    ASSERT_TRUE(session.saveAs());
    // Any edit would do; a change of speed makes the document unsaved without touching the cells.
    session.setSpeed(canvas.speed() + 5);
    ASSERT_TRUE(session.document().dirty());
  }

  EngineSceneCanvas canvas;
  ScriptedPrompts prompts;
  EditorTexts texts{Language::English};
  std::vector<std::string> made;
  EditorSession session{canvas, prompts, texts};
  TableSaverLink link;
  SaverCommands commands{session, prompts, texts, link};
};

TEST_F(SaverCommandsTest, ShowInSaverSavesFirstThenListsTheFileOnce) {
  const std::string path = file("shown.tolp");
  link.fileList = "C:\\other.tolp";
  prompts.savePaths = {path};
  ASSERT_TRUE(commands.showInSaver());
  EXPECT_TRUE(exists(path)) << "an untitled scene is saved as Save As does";
  EXPECT_FALSE(session.document().dirty());
  EXPECT_EQ(*link.fileList, "C:\\other.tolp;" + path);
  EXPECT_TRUE(link.loadFile);

  // Changed and shown again: saved into its file, not listed twice, no second question.
  session.setSpeed(canvas.speed() + 5);
  // Switched off by hand, so that finding it on again shows the second call wrote the settings
  // although the list stayed the same.
  link.loadFile = false;
  ASSERT_TRUE(commands.showInSaver());
  EXPECT_FALSE(session.document().dirty());
  EXPECT_EQ(*link.fileList, "C:\\other.tolp;" + path);
  EXPECT_TRUE(link.loadFile) << "a listed scene still turns LoadFile on";
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(SaverCommandsTest, CancelledSaveChangesNothing) {
  link.fileList = "C:\\other.tolp";
  // An empty answer stands for a cancelled file dialog. The scene is untitled, so both commands
  // have to ask.
  prompts.savePaths = {std::nullopt};
  EXPECT_FALSE(commands.showInSaver());
  EXPECT_FALSE(commands.previewInSaver());
  EXPECT_EQ(*link.fileList, "C:\\other.tolp");
  EXPECT_FALSE(link.loadFile);
  EXPECT_TRUE(link.previews.empty());
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(SaverCommandsTest, RefusalsAreToldAndChangeNeitherListNorScene) {
  struct Case {
    const char* what;
    const char* fileName;
    std::optional<std::string> list;
    bool writable;
    bool savedFirst;  // the scene's changes are saved before the refusal shows
  };
  std::string full;
  // Fills the list to its limit with paths joined by semicolons: C:\0;C:\1 and so on.
  for (size_t i = 0; i < MaxSceneFiles; ++i) full += (i ? ";" : "") + std::string("C:\\") + std::to_string(i);
  // The first three refusals are found before anything is saved, so the scene keeps its unsaved
  // changes. A failed write shows only when the list is stored, and by then the scene's file has
  // been saved.
  const Case cases[] = {
      {"full list", "full.tolp", full, true, false},
      {"separator in the path", "a;b.tolp", std::string(), true, false},
      {"unreadable settings", "unreadable.tolp", std::nullopt, true, false},
      {"unwritable settings", "unwritable.tolp", std::string(), false, true},
  };
  for (const Case& c : cases) {
    savedThenChanged(file(c.fileName));
    link.fileList = c.list;
    link.writable = c.writable;
    link.loadFile = false;
    prompts.errors.clear();
    EXPECT_FALSE(commands.showInSaver()) << c.what;
    EXPECT_EQ(prompts.errors.size(), 1u) << c.what;
    EXPECT_EQ(link.fileList, c.list) << c.what;
    EXPECT_FALSE(link.loadFile) << c.what;
    EXPECT_EQ(session.document().dirty(), !c.savedFirst) << c.what;
  }
  // The errors are cleared for each case, so this is the message of the last one, the settings
  // that could not be written.
  EXPECT_NE(prompts.errors.back().find("could not be read or written"), std::string::npos);
}

TEST_F(SaverCommandsTest, PreviewStartsTheSaverWithTheSavedFileAndLeavesTheListAlone) {
  const std::string path = file("preview.tolp");
  savedThenChanged(path);
  link.fileList = "C:\\other.tolp";
  ASSERT_TRUE(commands.previewInSaver());
  EXPECT_FALSE(session.document().dirty()) << "the saver shows the scene as it is now";
  EXPECT_EQ(link.previews, std::vector<std::string>{path});
  EXPECT_EQ(*link.fileList, "C:\\other.tolp");
  EXPECT_FALSE(link.loadFile);

  // A semicolon separates paths in the list, and the preview refuses such a path too, before
  // saving, so the changes stay unsaved.
  savedThenChanged(file("semi;colon.tolp"));
  link.saverStarts = false;
  EXPECT_FALSE(commands.previewInSaver()) << "a path the saver cannot take";
  EXPECT_TRUE(session.document().dirty());
  // Saved under a usable name, so that the next attempt gets as far as starting the saver and
  // fails there.
  prompts.savePaths = {path};
  ASSERT_TRUE(session.saveAs());
  EXPECT_FALSE(commands.previewInSaver()) << "the saver does not start";
  // One message for each refusal: the path first, then the saver that did not start.
  ASSERT_EQ(prompts.errors.size(), 2u);
  EXPECT_NE(prompts.errors[1].find("could not be started"), std::string::npos);
  EXPECT_EQ(link.previews.size(), 1u);
}

}  // namespace
