// The falling-grain simulation engine.
//
// One TolpAdmin holds a whole scene: the cell grid (owned by the caller), the
// grain list, sixteen move tables, the colour table, the hole-cycle counters
// and the settings a scene file carries. Standard C++ only, no platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

typedef uint32_t TColor;        // 0x00BBGGRR, a flag byte on top
typedef int8_t TMoveDirection;  // 0..4, or the letters 'U' 'L' 'R' 'D' 'X'

// Drawing modes of the canvas; keepMask says which bits of a cell survive.
enum TDrawMask : uint8_t { DrawDirect = 0, DrawForeground = 1, DrawBackground = 2, DrawTolp = 3 };
uint8_t keepMask(TDrawMask mode);

// The engine's single link back to whoever owns the cell grid: the scene
// readers call setSize() after setting width and height, and expect `cells`
// to point at a fresh grid of at least width * height bytes (or be null).
class TolpOwner {
public:
  virtual void setSize() = 0;

protected:
  ~TolpOwner() = default;
};

// The tables of the step's grain loop, side by side so that one pointer
// reaches them all: the neighbour-state bit of every cell byte for each
// side, and for every entry of the move tables the offset of its target
// (each code checked), laid out in the order the loop forms its index.
// `sourceVersion` and `sourceWidth` say which move tables (see
// TolpAdmin::movesChanged) and which grid width the offsets were made from.
// Only the step uses them.
struct TolpStepTables {
  uint32_t stateBits[4][256];  // up, left, right, down
  int32_t offsets[16 * 256];
  uint32_t sourceVersion;
  int32_t sourceWidth;
  bool made;
};

class TolpAdmin {
public:
  static constexpr int32_t kTypes = 16;
  static constexpr int32_t kTableSize = 256;  // 16 neighbour states x 16 nibbles
  static constexpr int32_t kInitialCapacity = 512;
  static constexpr int32_t kPositionBits = 24;
  static constexpr uint32_t kPositionMask = (1u << kPositionBits) - 1;
  static constexpr int32_t kMaxCells = 1 << kPositionBits;  // positions must fit a grain entry

  // --- fields, in declaration order ---
  int32_t moves[kTypes][kTableSize];
  char templates[kTypes][kTableSize];
  int32_t grainCapacity;
  int32_t grainCount;
  int32_t holeTimer;
  TolpOwner* owner;
  char* title;
  char* extraInfo;
  uint32_t* grains;
  uint8_t* cells;
  int32_t speed;
  int32_t width;
  int32_t height;
  int32_t penWidth;
  int32_t eraserWidth;
  int32_t openHole;
  int32_t drawing;
  int32_t openAt;
  int32_t closeAt;
  int32_t holeCountdown;
  int32_t wallRow;
  TColor colours[256];

  // The step generator, shared by every engine of the process.
  static uint32_t randA;
  static uint32_t randB;

  explicit TolpAdmin(TolpOwner* owner);
  ~TolpAdmin();
  TolpAdmin(const TolpAdmin&) = delete;
  TolpAdmin& operator=(const TolpAdmin&) = delete;

  // Grain list and colours.
  void addGrain(uint8_t type, int32_t position);
  void addGrainAt(uint8_t type, int32_t x, int32_t y);
  void deleteGrains(int32_t x, int32_t y, int32_t w, int32_t h);
  // Grows the list, in one allocation, to the capacity that adding grains
  // one by one would reach once it holds `count`.
  void reserveGrains(int32_t count);
  // An empty list with the capacity that resetGrains and then adding
  // `count` grains one by one would leave.
  void startGrainList(int32_t count);
  // Every grain on one of these cells (positions y * width + x), in one
  // pass over the list; the others keep their order, as with deleteGrains.
  void deleteGrainsAt(const std::vector<int32_t>& positions);
  void resetGrains();
  void clearCells();
  void shuffleGrains();
  void setDefaultColours();

  // Move rules and the step (docs/grain-rules.md).
  static int32_t directionCode(int32_t value);
  static int32_t directionBit(int32_t value);
  void loadTemplate(int32_t type, const char* letters);
  void setMove(int32_t type, int32_t state, int32_t nibble, TMoveDirection direction);
  int32_t getMove(int32_t type, int32_t state, int32_t nibble) const;
  void copyMove(int32_t destination, int32_t source);
  void step();
  // The step works from its own form of the move tables and remakes it only
  // when told that they changed. loadTemplate, setMove, copyMove and the
  // scene readers tell it; whoever writes `moves` directly calls this after.
  void movesChanged() { ++movesVersion; }

  // Drawing primitives.
  void clampPoint(int32_t& x, int32_t& y, int32_t marginX, int32_t marginY) const;
  void paintSquare(int32_t x, int32_t y, int32_t size, uint8_t value, uint8_t mask);
  void paintRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t value, uint8_t mask);
  void paintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value, int32_t width, uint8_t mask);

  // Default scene and hole cycle.
  void buildScene();
  void openHoles(uint32_t pattern);

  // Scene files (docs/scene-format.md): version 4 read and written, version 3
  // read. loadFile returns false, and changes nothing, when the file cannot
  // be read, is no scene file or is damaged in any way, or when there is no
  // owner to make the grid. Once a file is accepted it is applied whole:
  // should the owner's setSize leave `cells` null, the load still succeeds,
  // without grains and cells. saveFile replaces the file as replaceFileBytes
  // does (TolpFileIO.h), so a failed or refused save (false) leaves the old
  // file whole; it writes nothing without a grid or for a scene the format
  // cannot hold (a side above 32767).
  bool loadFile(const char* path);
  bool saveFile(const char* path);
  // loadFile and saveFile for a whole scene file in memory: no file is read
  // or written. saveBytes gives the version-4 file saveFile would write, or
  // false, with bytes emptied, where saveFile writes nothing.
  bool loadBytes(const uint8_t* data, size_t size);
  bool saveBytes(std::vector<uint8_t>& bytes) const;
  // Titles are raw bytes; null stores no text, and the getters return "" then.
  void setTitle(const char* text);
  const char* getTitle() const;
  void setExtraInfo(const char* text);
  const char* getExtraInfo() const;

  // One draw of the step generator.
  static void draw() {
    randA += randB;
    randB += randA;
  }

  // Number of cells a grain may occupy: the grid, limited to what a grain
  // entry can encode; 0 without a grid.
  int32_t usableCells() const;

private:
  TolpStepTables stepTables;  // the step's own; see TolpStepTables
  uint32_t movesVersion = 0;  // counts the changes of `moves`; see movesChanged

  // Read the bytes that follow a file's magic; false for a damaged file.
  bool readV3(const uint8_t* data, size_t size);
  bool readV4(const uint8_t* data, size_t size);
  void fillTemplates();
  void runHoleCycle();
  void stepGrains();
  const TolpStepTables& currentStepTables();
};
