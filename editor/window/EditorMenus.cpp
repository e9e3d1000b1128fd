// The editor's menu bar: every command with its shortcut, and the marks that
// follow the tools, the speed and the running state.
#include "About.h"
#include "Dialogs.h"
#include "EditorForm.h"
#include "MenuCommand.h"
#include "ViewScale.h"

namespace {
// Each value here becomes one radio item of the speed menu. refreshMenu() marks the item whose
// value equals the canvas's speed exactly, so a speed of 40 leaves them all unmarked, while 35
// marks the fourth.
constexpr uint32_t kSpeeds[] = {0, 10, 20, 35, 50, 100, 200};
}  // namespace

// Adds the menus in the order they appear on the bar and keeps pointers to the items whose marks
// or enabling change later. The commands run on a click, but buildRecentMenu() at the end reads
// the session at once, so session_ must exist before this is called, as must texts_, mainMenu and
// toolBar.
void TEditorForm::buildMenu() {
  const EditorTexts& t = texts_;
  TMenuItem* file = mainMenu->Items()->Add(t[TextId::MenuFile]);
  TMenuItem* newItem =
      addCommand(file, t[TextId::MenuNew], {ShortCut('N', {ssCtrl})}, [this] { session_->newScene(); });
  TMenuItem* openItem =
      addCommand(file, t[TextId::MenuOpen], {ShortCut('O', {ssCtrl})}, [this] { session_->open(); });
  TMenuItem* saveItem =
      addCommand(file, t[TextId::MenuSave], {ShortCut('S', {ssCtrl})}, [this] { session_->save(); });
  addCommand(file, t[TextId::MenuSaveAs], {ShortCut('S', {ssCtrl, ssShift})}, [this] { session_->saveAs(); });
  // This item sits in the File menu but joins selectionItems_, so that it is enabled and disabled
  // together with the other commands that need a selection.
  selectionItems_.push_back(
      addCommand(file, t[TextId::MenuSaveSelectionAs], {}, [this] { selection_->saveSelectionAs(); }));
  file->Add("-");
  addCommand(file, t[TextId::MenuShowInSaver], {}, [this] { saverCommands_->showInSaver(); });
  addCommand(file, t[TextId::MenuPreviewInSaver], {}, [this] { saverCommands_->previewInSaver(); });
  file->Add("-");
  // Left empty here, since its entries change while the editor runs; buildRecentMenu() fills it.
  recentMenu_ = file->Add(t[TextId::MenuRecent]);
  file->Add("-");
  addCommand(file, t[TextId::MenuExit], {}, [this] { Close(); });

  TMenuItem* edit = mainMenu->Items()->Add(t[TextId::MenuEdit]);
  undoItem_ = addCommand(edit, t[TextId::MenuUndo], {ShortCut('Z', {ssCtrl})}, [this] { session_->undo(); });
  redoItem_ = addCommand(edit, t[TextId::MenuRedo], {ShortCut('Y', {ssCtrl})}, [this] { session_->redo(); });
  edit->Add("-");
  buildSelectionCommands(edit);
  edit->Add("-");
  addCommand(edit, t[TextId::MenuClear], {}, [this] { session_->clearScene(); });
  addCommand(edit, t[TextId::MenuRemoveGrains], {}, [this] { session_->removeAllGrains(); });

  TMenuItem* tools = mainMenu->Items()->Add(t[TextId::MenuTools]);
  // The letters are shortcuts without a modifier key.
  const std::pair<Tool, std::pair<TextId, WORD>> toolKeys[] = {
      {Tool::Wall, {TextId::ToolWall, 'W'}},     {Tool::Eraser, {TextId::ToolEraser, 'E'}},
      {Tool::Grains, {TextId::ToolGrains, 'G'}}, {Tool::Background, {TextId::ToolBackground, 'B'}},
      {Tool::Line, {TextId::ToolLine, 'L'}},     {Tool::Rectangle, {TextId::ToolRectangle, 'R'}},
      {Tool::Fill, {TextId::ToolFill, 'F'}},     {Tool::Select, {TextId::ToolSelect, 'S'}},
      {Tool::Pick, {TextId::ToolPick, 'K'}}};
  for (const auto& [tool, textAndKey] : toolKeys) {
    // C++17 does not let a lambda capture a structured binding, so the tool goes through a plain
    // copy. Capturing it by value also matters because toolKeys is gone when the command runs.
    const Tool chosen = tool;
    TMenuItem* item = addCommand(tools, t[textAndKey.first], {ShortCut(textAndKey.second)},
                                 [this, chosen] { chooseTool(chosen); });
    item->SetRadioItem(true);
    toolItems_.emplace_back(tool, item);
  }
  tools->Add("-");
  TMenuItem* types = tools->Add(t[TextId::MenuGrainType]);
  // The items must be added in ascending order without gaps: refreshMenu() finds the type from the
  // position, so position 3 stands for kFirstGrainType + 3.
  for (int type = ToolState::kFirstGrainType; type <= ToolState::kLastGrainType; ++type) {
    TMenuItem* item =
        addCommand(types, t.format(TextId::GrainTypeItem, {std::to_string(type)}).c_str(), {},
                   [this, type] { changeTools([type](ToolState& s) { s = chooseGrainType(s, type); }); });
    item->SetRadioItem(true);
    grainTypeItems_.push_back(item);
  }
  TMenuItem* colours = tools->Add(t[TextId::MenuBackgroundColour]);
  // As with the grain types, an item's position is its meaning: refreshMenu() compares it with the
  // chosen background, 0 to 15.
  for (int colour = 0; colour < 16; ++colour) {
    TMenuItem* item = addCommand(
        colours, t.format(TextId::BackgroundColourItem, {std::to_string(colour)}).c_str(), {},
        [this, colour] { changeTools([colour](ToolState& s) { s = chooseBackground(s, colour); }); });
    item->SetRadioItem(true);
    backgroundItems_.push_back(item);
  }
  shapesBackgroundItem_ = addCommand(tools, t[TextId::MenuShapesDrawBackground], {}, [this] {
    changeTools([](ToolState& s) { s.shapesPaintBackground = !s.shapesPaintBackground; });
  });
  tools->Add("-");
  // VK_OEM_6 and VK_OEM_4 are the ] and [ keys on a US keyboard. Shift turns the same key from the
  // pen to the eraser, as it does for Alt+wheel.
  addCommand(tools, t[TextId::MenuWiderPen], {ShortCut(VK_OEM_6)},
             [this] { changeTools([](ToolState& s) { ++s.penWidth; }); });
  addCommand(tools, t[TextId::MenuNarrowerPen], {ShortCut(VK_OEM_4)},
             [this] { changeTools([](ToolState& s) { --s.penWidth; }); });
  addCommand(tools, t[TextId::MenuWiderEraser], {ShortCut(VK_OEM_6, {ssShift})},
             [this] { changeTools([](ToolState& s) { ++s.eraserWidth; }); });
  addCommand(tools, t[TextId::MenuNarrowerEraser], {ShortCut(VK_OEM_4, {ssShift})},
             [this] { changeTools([](ToolState& s) { --s.eraserWidth; }); });

  buildSceneMenu();

  TMenuItem* run = mainMenu->Items()->Add(t[TextId::MenuRun]);
  runItem_ = addCommand(run, t[TextId::MenuRunPause], {ShortCut(VK_SPACE)}, [this] { toggleRun(); });
  // Two shortcuts, because the period of the main keys and the decimal key of the number pad have
  // different key codes.
  TMenuItem* stepItem = addCommand(run, t[TextId::MenuSingleStep],
                                   {ShortCut(VK_OEM_PERIOD), ShortCut(VK_DECIMAL)}, [this] { singleStep(); });
  // A running scene is paused first, or it would step on from the rewound state at once.
  // toggleRun() only flips the state, so without the test a paused scene would start to run.
  rewindItem_ = addCommand(run, t[TextId::MenuRewind], {ShortCut(VK_BACK, {ssCtrl})}, [this] {
    if (running_) toggleRun();
    session_->rewind();
  });
  run->Add("-");
  TMenuItem* speeds = run->Add(t[TextId::MenuSpeed]);
  for (uint32_t speed : kSpeeds) {
    // The speeds are not consecutive, so each item is stored with its value instead of being found
    // by position.
    TMenuItem* item = addCommand(speeds, t.format(TextId::SpeedItem, {std::to_string(speed)}).c_str(), {},
                                 [this, speed] { session_->setSpeed(speed); });
    item->SetRadioItem(true);
    speedItems_.emplace_back(speed, item);
  }
  // The new setting is the opposite of what the canvas has at the moment of the click, so it holds
  // even if a loaded scene or an undo changed it in between.
  holeCycleItem_ = addCommand(run, t[TextId::MenuHoleCycle], {},
                              [this] { session_->setHoleCycle(!canvas->getOpenHole()); });

  TMenuItem* view = mainMenu->Items()->Add(t[TextId::MenuView]);
  // Plus needs Shift on some keyboard layouts and not on others, so Ctrl works with and without
  // it; the number pad's plus has a key code of its own.
  TMenuItem* zoomIn = addCommand(
      view, t[TextId::MenuZoomIn],
      {ShortCut(VK_OEM_PLUS, {ssCtrl}), ShortCut(VK_OEM_PLUS, {ssCtrl, ssShift}), ShortCut(VK_ADD, {ssCtrl})},
      [this] { zoomAtPointer(+1); });
  TMenuItem* zoomOut = addCommand(view, t[TextId::MenuZoomOut],
                                  {ShortCut(VK_OEM_MINUS, {ssCtrl}), ShortCut(VK_SUBTRACT, {ssCtrl})},
                                  [this] { zoomAtPointer(-1); });
  TMenuItem* zoomFit =
      addCommand(view, t[TextId::MenuZoomFit], {ShortCut('0', {ssCtrl}), ShortCut(VK_NUMPAD0, {ssCtrl})},
                 [this] { fitZoomToWindow(); });

  // The tool bar: the commands people reach for most, each a menu item.
  toolBar->addButton(IconId::New, newItem);
  toolBar->addButton(IconId::Open, openItem);
  toolBar->addButton(IconId::Save, saveItem);
  toolBar->addSeparator();
  toolBar->addButton(IconId::Undo, undoItem_);
  toolBar->addButton(IconId::Redo, redoItem_);
  toolBar->addSeparator();
  toolBar->addButton(IconId::Run, runItem_, IconId::Pause);
  toolBar->addButton(IconId::Step, stepItem);
  toolBar->addButton(IconId::Rewind, rewindItem_);
  toolBar->addSeparator();
  constexpr std::pair<Tool, IconId> kToolIcons[] = {
      {Tool::Wall, IconId::Wall},     {Tool::Eraser, IconId::Eraser},
      {Tool::Grains, IconId::Grains}, {Tool::Background, IconId::Background},
      {Tool::Line, IconId::Line},     {Tool::Rectangle, IconId::Rectangle},
      {Tool::Fill, IconId::Fill},     {Tool::Select, IconId::Select},
      {Tool::Pick, IconId::Pick}};
  // Looks up the menu item of each tool, so the order of the buttons comes from kToolIcons and not
  // from the menu. This needs toolItems_ filled; a tool without a menu item would get no button.
  for (const auto& [tool, icon] : kToolIcons)
    for (const auto& [itemTool, item] : toolItems_)
      if (itemTool == tool) toolBar->addButton(icon, item);
  toolBar->addSeparator();
  toolBar->addButton(IconId::ZoomIn, zoomIn);
  toolBar->addButton(IconId::ZoomOut, zoomOut);
  toolBar->addButton(IconId::ZoomFit, zoomFit);

  TMenuItem* help = mainMenu->Items()->Add(t[TextId::MenuHelp]);
  addCommand(help, t[TextId::MenuAbout], {}, [this] {
    ShowMessageBox(Handle(), aboutText(texts_), texts_[TextId::AboutTitle], MB_OK | MB_USERICON);
  });

  // Comes last because it needs recentMenu_ and ends with a Rebuild() of the main menu, which then
  // covers the items added above.
  buildRecentMenu();
}

// Replaces the whole list: the old entries go first, or each call would add the paths again. With
// no paths, one disabled entry takes their place. recentShown_ keeps the paths that the menu now
// shows.
void TEditorForm::buildRecentMenu() {
  recentMenu_->Clear();
  recentShown_ = session_->recentFiles().paths();
  // Each command holds its own copy of the path, since recentShown_ is replaced at the next call
  // and a reference into it would dangle.
  for (const std::string& path : recentShown_)
    addCommand(recentMenu_, path.c_str(), {}, [this, path] { openFile(path); });
  if (recentShown_.empty()) recentMenu_->Add(texts_[TextId::MenuNoRecent])->SetEnabled(false);
  mainMenu->Rebuild();
}

// Sets each mark afresh from the session, the canvas and running_, so it can be called after any
// change, whatever caused it. It needs buildMenu() to have run, as the item pointers are null
// before that. The tool bar is refreshed last because its buttons stand for these items.
void TEditorForm::refreshMenu() {
  const ToolState& tools = session_->tools();
  for (const auto& [tool, item] : toolItems_) item->SetChecked(tool == tools.tool);
  for (size_t i = 0; i < grainTypeItems_.size(); ++i)
    grainTypeItems_[i]->SetChecked(static_cast<int>(i) + ToolState::kFirstGrainType == tools.grainType);
  for (size_t i = 0; i < backgroundItems_.size(); ++i)
    backgroundItems_[i]->SetChecked(static_cast<int>(i) == tools.background);
  shapesBackgroundItem_->SetChecked(tools.shapesPaintBackground);
  for (const auto& [speed, item] : speedItems_) item->SetChecked(speed == canvas->getSpeed());
  holeCycleItem_->SetChecked(canvas->getOpenHole());
  runItem_->SetChecked(running_);
  rewindItem_->SetEnabled(session_->canRewind());
  undoItem_->SetEnabled(session_->undoStack().canUndo());
  redoItem_->SetEnabled(session_->undoStack().canRedo());
  refreshSelectionCommands();
  toolBar->refresh();
}
