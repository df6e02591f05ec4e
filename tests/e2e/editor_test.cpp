// The editor opened by the player on a real X server with a window manager: its menu
// deactivates, activates and removes a hot-key macro, and the running player follows
// before the next key press; a macro row dragged with the pointer files it in a category.
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include "foundation/settings.h"
#include "macro/macro_file.h"
#include "platform/profile.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/unpacked.h"
// Xlib's macros last: they clash with names above.
#include "editor_session.h"
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kCtrlAltK = 154;

class Editor : public EditorSession {
protected:
    void SetUp() override {
        SetUpSession();
        if (IsSkipped() || HasFatalFailure()) return;
        // Sorted by nickname: the macro is the first row.
        ASSERT_TRUE(
            WriteMacroRecordAt(win::FsPath::FromOs(file_), 1, TypingMacro("AAA hello", kCtrlAltK, "hello"))
                .ok());
        ASSERT_TRUE(win::WritePrivateProfileStrings("Misc", {{"Primary Sort", "213"}}, kSettingsFile));
        ASSERT_NO_FATAL_FAILURE(BeforeThePlayer());
        StartPlayer();
    }
    // What a fixture of its own adds to the file and the settings.
    virtual void BeforeThePlayer() {}

    bool Grabbed() { return HotKeyGrabbed(keyboard_, XK_k, ControlMask | Mod1Mask); }
    bool Enabled1() {
        TMacroRecord r{};
        return ReadMacroRecordAt(win::FsPath::FromOs(file_), 1, r).ok() && r.Enabled == 1;
    }
};

TEST_F(Editor, PlayerStartsTheEditorWhoseMenuDeactivatesActivatesAndRemovesAHotKeyMacro) {
    KeyTarget& target = *target_;
    ASSERT_TRUE(WaitFor([&] { return Grabbed(); }, 10s)) << player_->Log();

    // Deactivate: the file says so, the key is let go, the next press reaches the target.
    MacrosMenu(XK_v);
    ASSERT_TRUE(WaitFor([&] { return !Enabled1(); }, 10s)) << player_->Log();
    ASSERT_TRUE(WaitFor([&] { return !Grabbed(); }, 10s)) << player_->Log();
    ASSERT_TRUE(target.Focus());
    EXPECT_EQ(TypedForHotKey(keyboard_, target, playerWindow_, XK_k, {XK_Control_L, XK_Alt_L}).find("hello"),
              std::string::npos);
    EXPECT_TRUE(target.Pressed("k"));

    // Activate: it plays again.
    MacrosMenu(XK_v);
    ASSERT_TRUE(WaitFor([&] { return Enabled1(); }, 10s)) << player_->Log();
    ASSERT_TRUE(WaitFor([&] { return Grabbed(); }, 10s)) << player_->Log();
    ASSERT_TRUE(target.Focus());
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    EXPECT_TRUE(target.WaitUntil([&] { return target.Typed().find("hello") != std::string::npos; }, 10s))
        << player_->Log();
    ASSERT_TRUE(target.WaitUntil(PlaybackCaughtUp, 10s)) << player_->Log();

    // Remove, answering the question with its default Yes: gone from the file and the player.
    const int before = CountMacroRecords(win::FsPath::FromOs(file_));
    MacrosMenu(XK_r);
    ASSERT_TRUE(WindowShown("Delete")) << player_->Log();
    Press(keyboard_, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return CountMacroRecords(win::FsPath::FromOs(file_)) == before - 1; }, 10s))
        << player_->Log();
    ASSERT_TRUE(WaitFor([&] { return !Grabbed(); }, 10s)) << player_->Log();
    std::vector<TMacroRecord> left;
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(file_), 500, left).ok());
    for (const TMacroRecord& r : left) EXPECT_NE(r.Nickname.str(), "AAA hello");

    // Terminating the player closes the editor as its user would.
    EXPECT_EQ(player_->Stop(SIGTERM), 0) << player_->Log();
    EXPECT_TRUE(WaitFor([&] { return !win::InstanceRunning(kEditorInstanceName); }, 10s));
}

// The editor with its category panel shown and the category "Letters" (number 7).
class CategoryDrag : public Editor {
protected:
    void BeforeThePlayer() override {
        ASSERT_TRUE(
            win::WritePrivateProfileStrings("Main Window", {{"Show Category", "Yes"}}, kSettingsFile));
        std::ofstream(file_.substr(0, file_.size() - 4) + ".QTC", std::ios::binary) << "Letters\r\n7\r\n";
        ASSERT_TRUE(
            WriteMacroRecordAt(win::FsPath::FromOs(file_), 2, TypingMacro("BBB hello", kCtrlAltK + 1, "hi"))
                .ok());
    }
    // The selected line of each list, on the screen: the style paints both in its highlight
    // colour, the category list's left of the macro list's.
    struct Selected {
        QRect category, macro;
    };
    std::optional<Selected> SelectedLines() {
        XWindowAttributes a{};
        Window child = 0;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(keyboard_, editor_, &a) ||
            !XTranslateCoordinates(keyboard_, editor_, DefaultRootWindow(keyboard_), 0, 0, &x, &y, &child))
            return std::nullopt;
        XImage* image =
            XGetImage(keyboard_, DefaultRootWindow(keyboard_), x, y, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        const auto highlight = [&](int px, int py) {
            const unsigned long p = XGetPixel(image, px, py);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            return std::abs(r - 48) < 12 && std::abs(g - 140) < 12 && std::abs(b - 198) < 12;
        };
        std::vector<QRect> runs;  // highlighted runs of 20 pixels or more, on the screen
        for (int py = 0; py < a.height; ++py)
            for (int px = 0; px < a.width; ++px) {
                int end = px;
                while (end < a.width && highlight(end, py)) ++end;
                if (end - px >= 20) runs.emplace_back(x + px, y + py, end - px, 1);
                px = end;
            }
        XDestroyImage(image);
        if (runs.empty()) return std::nullopt;
        Selected s;
        const int left = std::min_element(runs.begin(), runs.end(), [](QRect l, QRect r) {
                             return l.x() < r.x();
                         })->right();
        for (const QRect& r : runs) (r.x() <= left ? s.category : s.macro) |= r;
        if (s.category.isEmpty() || s.macro.isEmpty()) return std::nullopt;
        return s;
    }
    // The editor's windows of one pixel, mapped or not, that are children of the root.
    int EditorPixelWindows() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        int count = 0;
        if (!XQueryTree(keyboard_, DefaultRootWindow(keyboard_), &root, &parent, &children, &n)) return -1;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a{};
            XClassHint hint{};
            if (!XGetWindowAttributes(keyboard_, children[i], &a) || a.width != 1 || a.height != 1) continue;
            if (XGetClassHint(keyboard_, children[i], &hint)) {
                count += hint.res_name && std::string(hint.res_name) == "tesdesk";
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        if (children) XFree(children);
        return count;
    }
    // A hand's drag: press, a moment still, then steps of about 10 pixels every 15 ms to
    // `to`, and the button let go as the pointer arrives.
    void DragWithThePointer(QPoint from, QPoint to) {
        XTestFakeMotionEvent(keyboard_, -1, from.x(), from.y(), CurrentTime);
        XSync(keyboard_, False);
        std::this_thread::sleep_for(50ms);
        XTestFakeButtonEvent(keyboard_, 1, True, CurrentTime);
        XSync(keyboard_, False);
        std::this_thread::sleep_for(100ms);
        const int steps = std::max(2, (to - from).manhattanLength() / 10);
        for (int i = 1; i <= steps; ++i) {
            if (i > 1) std::this_thread::sleep_for(15ms);
            const QPoint at = from + (to - from) * i / steps;
            XTestFakeMotionEvent(keyboard_, -1, at.x(), at.y(), CurrentTime);
            XSync(keyboard_, False);
        }
        XTestFakeButtonEvent(keyboard_, 1, False, CurrentTime);
        XSync(keyboard_, False);
    }
    int CategoryOf(int record) {
        TMacroRecord r{};
        return ReadMacroRecordAt(win::FsPath::FromOs(file_), record, r).ok() ? Unpacked(r.CategoryId) : -1;
    }
};

// Three drags in a row, each of a line that is not the selected one (the press selects it),
// as a user files two macros and takes one out again.
TEST_F(CategoryDrag, EachMacroRowDraggedOntoACategoryIsFiledThereAndLeavesNoWindowBehind) {
    ToEditor();
    std::optional<Selected> lines;
    // Where the window manager and the editor have settled: the same lines twice running.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<Selected> now = SelectedLines();
            const bool settled =
                now && lines && now->category == lines->category && now->macro == lines->macro;
            lines = now;
            return settled && ProcessCaughtUp(keyboard_, FocusedProcess(keyboard_));
        },
        10s))
        << player_->Log();
    const int pixelWindows = EditorPixelWindows();
    // "Letters" is the line under the selected " *All Categories* "; "BBB hello" is the line
    // under the selected "AAA hello" (the selection leaves out the grid's line between).
    const QPoint letters = lines->category.center() + QPoint(0, lines->category.height());
    const QPoint first = lines->macro.center(), second = first + QPoint(0, lines->macro.height() + 1);
    for (const auto& [from, to, record, category] :
         {std::tuple(second, letters, 2, 7), std::tuple(first, letters, 1, 7),
          std::tuple(second, lines->category.center(), 2, 0)}) {
        DragWithThePointer(from, to);
        EXPECT_TRUE(WaitFor([&] { return CategoryOf(record) == category; }, 10s))
            << record << " to " << category << " from " << from.x() << "," << from.y() << " to " << to.x()
            << "," << to.y();
        ASSERT_TRUE(ProcessCaughtUp(keyboard_, FocusedProcess(keyboard_)));
    }
    EXPECT_EQ(EditorPixelWindows(), pixelWindows);
}

}  // namespace
}  // namespace tessaro::testing
