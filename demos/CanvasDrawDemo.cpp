// Not a test: the pointer at work on a running default scene, for looking at.
//   canvas_draw_demo.exe FOLDER
// Draws a shelf with the left button, erases a gap into it with the right
// one and pours grains, all as mouse messages to the canvas, and writes the
// window as it shows on screen after each stage to FOLDER\1-wall.bmp,
// 2-erased.bmp, 3-poured.bmp and 4-fallen.bmp.
#include <fstream>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tolpcanvas.h"

namespace {

// The screen's pixels under the window, as a 24-bit bitmap file.
void saveWindow(HWND window, const std::string& path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, previous);
  BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const int stride = (w * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(h));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

void drag(HWND window, UINT down, UINT up, WPARAM key, const std::vector<POINT>& path) {
  PostMessageW(window, down, key, MAKELPARAM(path.front().x, path.front().y));
  for (const POINT& p : path) PostMessageW(window, WM_MOUSEMOVE, key, MAKELPARAM(p.x, p.y));
  PostMessageW(window, up, 0, MAKELPARAM(path.back().x, path.back().y));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const std::string folder = commandLine;
  Application->Initialize();
  TWinControl form(nullptr);
  form.SetColor(clBlack);
  form.SetBounds(0, 0, 260, 280);
  auto* canvas = new TTolpCanvas(&form);
  canvas->SetParent(&form);
  canvas->SetBounds(10, 10, 240, 260);
  form.HandleNeeded();

  int steps = 0;
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = false;
    canvas->move1step();
    HWND window = canvas->Handle();
    switch (++steps) {
      case 200:
        drag(window, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, {{80, 62}, {120, 62}, {170, 62}});
        break;
      case 900: saveWindow(form.Handle(), folder + "\\1-wall.bmp"); break;
      case 901: drag(window, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, {{118, 62}, {132, 62}}); break;
      case 1300: saveWindow(form.Handle(), folder + "\\2-erased.bmp"); break;
      case 1301:
        canvas->SetDrawColorMask(DrawTolp);
        canvas->SetDrawColorIndex(0xEF);
        canvas->setPenWidth(8);
        drag(window, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, {{20, 150}, {30, 150}, {40, 150}, {50, 150}});
        break;
      case 1303: saveWindow(form.Handle(), folder + "\\3-poured.bmp"); break;
      case 1360: saveWindow(form.Handle(), folder + "\\4-fallen.bmp"); break;
      case 1361: Application->Terminate(); break;
      default: break;
    }
  };
  Application->Run();
  return 0;
}
