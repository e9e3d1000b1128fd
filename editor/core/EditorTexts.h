// Every text the editor shows, in English and Japanese, in one table
// (EditorTexts.cpp). Texts are UTF-8; "%1", "%2", ... are filled in by format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Language.h"

enum class TextId : uint8_t {
  AppName,
  Untitled,
  SaveChangesQuestion,
  OpenFailed,
  SaveFailed,
  FileFilter,
  MenuFile,
  MenuNew,
  MenuOpen,
  MenuSave,
  MenuSaveAs,
  MenuRecent,
  MenuNoRecent,
  MenuExit,
  MenuEdit,
  MenuUndo,
  MenuRedo,
  MenuClear,
  MenuRemoveGrains,
  MenuTools,
  ToolWall,
  ToolEraser,
  ToolGrains,
  ToolBackground,
  ToolLine,
  ToolRectangle,
  ToolPick,
  MenuGrainType,
  GrainTypeItem,
  MenuBackgroundColour,
  BackgroundColourItem,
  MenuShapesDrawBackground,
  MenuWiderPen,
  MenuNarrowerPen,
  MenuWiderEraser,
  MenuNarrowerEraser,
  MenuRun,
  MenuRunPause,
  MenuSingleStep,
  MenuSpeed,
  SpeedItem,
  MenuHoleCycle,
  MenuView,
  MenuZoomIn,
  MenuZoomOut,
  MenuZoomFit,
  StatusCell,
  StatusGrains,
  StatusFps,
  StatusPaused,
  StatusZoom,
  StatusWidths,
  NewSceneTitle,
  NewSceneWidth,
  NewSceneHeight,
  NewSceneEmpty,
  NewSceneDefault,
  ButtonOk,
  ButtonCancel,
  NewSceneSizeError,
  MenuScene,
  MenuColours,
  MenuSaverLook,
  MenuSceneSettings,
  MenuResize,
  ColoursTitle,
  ColoursForeground,
  ColoursBackground,
  ColoursHint,
  ButtonClose,
  SettingsTitle,
  SettingsSceneTitle,
  SettingsExtraInfo,
  SettingsSpeed,
  SettingsHoleCycle,
  SettingsPenWidth,
  SettingsEraserWidth,
  SettingsUserDrawing,
  SettingsBarrierRow,
  SettingsHoleTimer,
  SettingsHoleCountdown,
  SettingsTextTooLong,
  SettingsOutOfRange,
  ResizeTitle,
  ResizeKeepsTopLeft,
  ResizeDropsGrains,
  ColourDialogForeground,
  ColourDialogBackground,
  SceneEditFailed,
  RuleFallsAndSpreads,
  RulePilesSteeply,
  RuleDriftsAndRises,
  RuleFallsRisesWhenBuried,
  RuleClings,
  RuleOwnTable,
  MenuGrainTypes,
  GrainTypesTitle,
  GrainTypeEmpty,
  GrainTypeWall,
  GrainTypeRule,
  GrainTypeCopyFrom,
  ButtonCopy,
  ButtonEditTable,
  MoveTableTitle,
  MoveTableLegend,
  MoveTableHelp,
  MenuShowInSaver,
  MenuPreviewInSaver,
  SaverListFull,
  SaverPathDoesNotFit,
  SaverSettingsFailed,
  SaverStartFailed,
  MenuHelp,
  MenuAbout,
  AboutTitle,
  AboutText,
  Count  // not a text: the number of texts
};

class EditorTexts {
public:
  explicit EditorTexts(Language language) : language_(language) {}

  Language language() const { return language_; }
  const char* operator[](TextId id) const;
  // The text with %1, %2, ... replaced by the arguments in order.
  std::string format(TextId id, std::initializer_list<std::string> arguments) const;
  // Every character the texts of the language may show: all of them, and
  // the digits that fill them in.
  std::string shownCharacters() const;

private:
  Language language_;
};
