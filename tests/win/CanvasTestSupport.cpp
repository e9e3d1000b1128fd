/*
 * Puts canvases into live windows, drives them by pumping messages and reads back the pixels they
 * show. CanvasOnForm's constructor creates the windows but handles no messages, so the grid waits
 * until a test calls paint. Each FakeClock puts back the clock it replaced, so nested ones must
 * end in reverse order.
 */
#include "CanvasTestSupport.h"

#include <cstring>
#include <new>

#include "Forms.h"

uint32_t FakeClock::now = 0;

FakeClock::FakeClock() : previous_(setTolpClock([] { return now; })) {}

FakeClock::~FakeClock() {
  setTolpClock(previous_);
}

CanvasOnForm::CanvasOnForm() : form(new TWinControl(nullptr)), canvas(new TTolpCanvas(form)), in(canvas) {
  form->SetColor(clBlack);
  form->SetBounds(0, 0, 400, 320);
  canvas->SetParent(form);
  canvas->SetBounds(10, 10, 240, 260);
  form->HandleNeeded();
}

CanvasOnForm::~CanvasOnForm() {
  // The canvas was created with the form as its owner, so it goes with the form and is not deleted
  // here.
  delete form;
  pumpMessages();  // let a stopped move thread finish
}

void CanvasOnForm::paint() {
  pumpMessages();
}

void CanvasOnForm::deleteCanvas() {
  delete canvas;
  canvas = nullptr;
  in.canvas = nullptr;
}

COLORREF CanvasOnForm::shownAt(int x, int y) {
  HDC dc = GetDC(canvas->Handle());
  COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(canvas->Handle(), dc);
  return colour;
}

std::vector<COLORREF> CanvasOnForm::shownPixels() {
  pumpMessages();  // the system shows what was drawn once the program looks for messages
  RECT r;
  GetWindowRect(canvas->Handle(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  PixelTarget target(w, h, RGB(1, 2, 3));
  HDC screen = GetDC(nullptr);
  BitBlt(target.dc(), 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(target.at(x, y));
  return pixels;
}

CanvasInOwnMemory::CanvasInOwnMemory() {
  form_.SetBounds(0, 0, 200, 200);
  canvas = new (memory_) TTolpCanvas(nullptr);
  canvas->SetParent(&form_);
  canvas->SetBounds(0, 0, 100, 100);
  form_.HandleNeeded();
  pumpMessages();
}

void CanvasInOwnMemory::destroyAndSpoil(unsigned char fill) {
  // The destructor is called by hand because the canvas was built in memory_, which delete must
  // not free.
  canvas->~TTolpCanvas();
  std::memset(memory_, fill, sizeof memory_);
}
