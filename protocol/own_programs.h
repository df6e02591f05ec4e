#pragma once
// The programs' own names, as a window's program (upper-cased) compares with them. A window
// of the player or the editor never starts a window-title macro, and a window- or
// program-scoped trigger never takes it for the window or program it names while it is in
// front: the library and the player decide alike.
#include <string_view>

namespace tessaro {

inline constexpr std::string_view kPlayerModuleName = "TESRUN";
inline constexpr std::string_view kEditorModuleName = "TESDESK";

inline bool IsOwnModule(std::string_view module) {
    return module == kPlayerModuleName || module == kEditorModuleName;
}

}  // namespace tessaro
