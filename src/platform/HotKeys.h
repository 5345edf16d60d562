#pragma once
// System-wide hot keys. On X11 the key is grabbed on the root window (also with Num Lock and
// Caps Lock held), so it works whichever window has the focus; elsewhere it is a shortcut of
// the whole application. A key press sends the hot-key message (WM_HOTKEY, wParam = id) to the
// application's message hooks (TApplicationEvents). A key that cannot be registered is ignored.
class TForm;

namespace platform {

constexpr unsigned MOD_ALT = 0x1;
constexpr unsigned MOD_CONTROL = 0x2;
constexpr unsigned MOD_SHIFT = 0x4;

// key: the upper-case letter or digit ('Q' = 0x51). Returns whether the key was registered.
bool RegisterHotKey(TForm *form, int id, unsigned modifiers, unsigned key);
bool UnregisterHotKey(TForm *form, int id);

} // namespace platform
