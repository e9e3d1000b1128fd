// Strokes a test draws through the editor's session, as a person would with
// the tools.
#pragma once

#include "EditorSession.h"

// A wall line from (x1, y) to (x2, y) with the Line tool: one edit.
inline void drawWallLine(EditorSession& session, int x1, int x2, int y) {
  ToolState tools = session.tools();
  tools.tool = Tool::Line;
  session.setTools(tools);
  session.pointerDown(true, {x1, y});
  session.pointerUp({x2, y});
}
