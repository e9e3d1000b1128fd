// Controls: bounds, parent and visibility (TControl); a window of its own, made
// from a window class per kind of control (TWinControl); a windowed control
// that paints itself on a Canvas (TCustomControl).
//
// Messages: the window class's procedure hands every message to the control's
// WndProc, which passes it on to Dispatch, the message map: each class answers
// the messages it knows through virtual handlers (MouseDown, Paint,
// PaletteChanged, ...) and leaves the rest to DefaultHandler (DefWindowProcW).
// Override WndProc to see every message first, Dispatch to answer more
// messages. An exception that escapes a message goes to the application's
// exception display.
//
// Supported: Left/Top/Width/Height, Parent, Visible and Showing, Invalidate,
// the background Color, mouse down/move/up (button, shift state, client
// coordinates) into the OnMouseDown/OnMouseMove/OnMouseUp slots, the palette
// of GetPalette realised on WM_QUERYNEWPALETTE and WM_PALETTECHANGED, Paint on
// WM_PAINT with the Canvas on the paint device context; Enabled; a windowed
// control's Text (its caption), TabOrder and TabStop (the order of the child
// windows, which the dialog manager's Tab key follows), the keyboard slots
// OnKeyDown/OnKeyPress/OnKeyUp, and notifications (WM_COMMAND) sent back to
// the child control they came from as CN_COMMAND.
// Align: a control aligned to a side of its parent (or to all of what is left)
// is placed there whenever the parent's client area changes size, in the order
// top, bottom, left, right, client.
// Not here: focus handling, anchors, fonts, non-windowed drawing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A child's own notification, sent back to it by its parent.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Key: the virtual-key code; set it to 0 to keep the key from the default handling.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
// Key: the character typed (UTF-16); set it to 0 to drop it.
using TKeyPressEvent = std::function<void(TObject* Sender, wchar_t& Key)>;

class TWinControl;

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value) { FVisible = Value; }
  // Visible on screen: visible itself and every parent up to the top.
  virtual bool Showing() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value) { FEnabled = Value; }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  virtual void Invalidate() {}

  virtual void WndProc(TMessage& Message) { Dispatch(Message); }
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message) { Message.Result = 0; }

  // The palette this control wants realised, or none.
  virtual HPALETTE GetPalette() { return nullptr; }
  // Realises GetPalette's palette (in the foreground or the background);
  // true when there was one.
  virtual bool PaletteChanged(bool /*Foreground*/) { return false; }

protected:
  // Call the event slots below when assigned.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

  // Records bounds that the window already has.
  void UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

private:
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  TColor FColor = clBtnFace;
  bool FEnabled = true;
  TAlign FAlign = alNone;
};

// What CreateWindowExW gets; CreateParams overrides adjust it.
struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  WNDCLASSW WindowClass{};  // registered under WinClassName on first use
  std::wstring WinClassName;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  // Deletes the child controls, then destroys the window.
  ~TWinControl() override;

  // The window, made now if there is none yet (and the parent's before it).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  void DestroyHandle();

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls[static_cast<size_t>(Index)]; }

  void SetParent(TWinControl* AParent) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool Value) override;
  bool Showing() const override;
  void Invalidate() override;

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  // Own palette first, then the child controls'; in the foreground only the
  // first palette found is realised.
  bool PaletteChanged(bool Foreground) override;

  void SetEnabled(bool Value) override;
  // The window's text (a caption, an edit's content), UTF-8.
  std::string Text() const;
  void SetText(const std::string& Value);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& Value) { SetText(Value); }
  // Position among the parent's windowed controls; -1 without a parent.
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);

  // The control of one of this library's windows, or null for any other window.
  static TWinControl* FindControl(HWND Window);

  // Places the aligned child controls in the client area.
  void AlignControls();

protected:
  // Without a parent the window is a borderless top-level popup.
  virtual void CreateParams(TCreateParams& Params);

  // Call the keyboard slots below when assigned.
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(wchar_t& Key);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

private:
  friend class TControl;  // SetParent keeps the list of child controls
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  static LRESULT CALLBACK StandardWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  static void RegisterWindowClass(const TCreateParams& Params);
  void MainWndProc(TMessage& Message);
  bool RealizeOwnPalette(bool Foreground);
  void WMEraseBkgnd(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMKey(TMessage& Message);
  void WMChar(TMessage& Message);
  void WMCommand(TMessage& Message);
  // Puts the child windows in tab order.
  void ApplyTabOrder();

  HWND FHandle = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  std::string FText;
  bool FTabStop = false;
};

// The canvas of a windowed control: outside painting, Handle gets a device
// context of the control's window with GetDC; it is given back after the
// message being handled (or when the window goes).
class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TWinControl* AControl) : FControl(AControl) {}
  ~TControlCanvas() override { FreeHandle(); }

  void FreeHandle();
  static void FreeDeviceContexts();

protected:
  void CreateHandle() override;

private:
  TWinControl* FControl;
  HWND FWindow = nullptr;
  HDC FDeviceContext = nullptr;
};

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TCanvas* Canvas() const { return FCanvas; }

  void Dispatch(TMessage& Message) override;

protected:
  // Draws the control on Canvas; called on WM_PAINT.
  virtual void Paint() {}
  void CreateParams(TCreateParams& Params) override;

private:
  void WMPaint(TMessage& Message);

  TControlCanvas* FCanvas;
};
