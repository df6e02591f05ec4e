/*
 * Drives the player's notification-area icons: a main icon that shows idle or running state, a
 * recording icon during capture, and one icon for each popup-menu macro flagged for the tray.
 * Every click is deferred to the event loop and turned into a call on the TrayShell: open the
 * editor, abort the macro, show the menu or end capture. MenuTrayMacros picks the macros that get
 * an icon and DoMenuTaskIcon builds those icons. The main icon's popup menu offers the editor,
 * tools, help, about, the home page and terminate.
 */
#include "player/ui/player_tray.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "foundation/helper_programs.h"
#include "macro/macro_record.h"
#include "platform/paths.h"
#include "player/engine/qt_playback_services.h"
#include "player/ui/tray_pictures.h"
#include "protocol/glob_data.h"
#include "widgets/about_box.h"

namespace tessaro {

namespace {

void Error(const win::Cp1252Text& text) {
    win::MessageBox(text, "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

}  // namespace

// Scans macro numbers 1 to MacroCount, never past kMaxMacros. It keeps popup-menu macros whose
// abbreviation text starts with 'Y' and stops at kMaxMenuTrayIcons. Example: with MacroCount 5 and
// only macros 2 and 4 qualifying, the result is {2, 4}; a count of 0 gives an empty list.
std::vector<int> MenuTrayMacros(const TGlobData& glob, const TConfigRecord& config) {
    std::vector<int> macros;
    const int count = glob.MacroCount;
    for (int n = 1; n <= count && n <= kMaxMacros; ++n) {
        if (macros.size() >= static_cast<std::size_t>(kMaxMenuTrayIcons)) break;
        if (glob.Scope[n] == scPopupMenu && config.MacroAbbreviations[n].view().starts_with('Y'))
            macros.push_back(n);
    }
    return macros;
}

PlayerTray::PlayerTray(TrayShell& shell, TrayHost* host)
    : shell_(shell),
      host_(host),
      main_(std::make_unique<TTaskIcon>(this, host)),
      capture_(std::make_unique<TTaskIcon>(this, host)) {
    // This only warns, and only when no host is given and Qt sees no tray; the icons are still
    // built.
    if (!host && !QSystemTrayIcon::isSystemTrayAvailable())
        std::fprintf(stderr,
                     "tesrun: this desktop has no notification area; the player runs without its icons\n");
    main_->SetIcon(MainIcon());
    main_->SetToolTip(kTrayTip);
    // The main and recording icons use ID 0, while menu icons use their macro number, which starts
    // at 1.
    main_->SetTaskIconID(0);
    // Each click is handled from the event loop, never inside the area's notice: what it
    // starts (a menu, a chooser, a reload) may remove the very icon that reported it.
    main_->OnClick = [this](TTaskIcon*) { QTimer::singleShot(0, this, [this] { TaskIcon1Click(); }); };
    // x and y are copied into the deferred call because the notice's arguments no longer exist
    // when it runs. With `this` as the context, the call is dropped if the tray has been
    // destroyed.
    main_->OnRightClick = [this](TTaskIcon*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        QTimer::singleShot(0, this, [this, x, y] { TaskIcon1RightClick(x, y); });
    };
    capture_->SetIcon(RecordingIcon());
    capture_->SetToolTip(kRecordingTip);
    capture_->SetTaskIconID(0);
    capture_->OnRightClick = [this](TTaskIcon*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        QTimer::singleShot(0, this, [this] { TaskIconRecRightClick(); });
    };
}

PlayerTray::~PlayerTray() = default;

void PlayerTray::ShowRunning(bool running, bool useTray) {
    main_->SetIcon(running ? RunningIcon() : MainIcon());
    main_->SetToolTip(running ? kRunningTip : kTrayTip);
    // A running macro always shows the main icon. When idle it is hidden only if the tray is not
    // in use, so with UseTray the idle icon stays.
    if (running)
        main_->SetActive(true);
    else if (!useTray)
        main_->SetActive(false);
}

void PlayerTray::DoTaskIconRec() { capture_->SetActive(true); }

void PlayerTray::ClearTaskIcon() { capture_->SetActive(false); }

void PlayerTray::DoMenuTaskIcon(const std::vector<int>& macros, const TConfigRecord& config) {
    // Old icons are cleared first, so rebuilding never duplicates them.
    ClearMenuTaskIcon();
    for (const int n : macros) {
        // The cap is checked again here because the caller may pass a longer list than
        // MenuTrayMacros returns.
        if (menuIcons_.size() >= static_cast<std::size_t>(kMaxMenuTrayIcons)) break;
        auto icon = std::make_unique<TTaskIcon>(this, host_);
        icon->SetIcon(PopupTrayPicture(config.MacroIcons[n]));
        icon->SetToolTip(config.MacroNicknames[n].view());
        icon->SetTaskIconID(n);
        icon->OnRightClick = [this, n](TTaskIcon*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
            // Only the macro number and the click's x reach the shell; y is ignored for menu
            // icons.
            QTimer::singleShot(0, this, [this, n, x] { shell_.MenuTaskIconRightClick(n, x); });
        };
        icon->SetActive(true);
        menuIcons_.push_back(std::move(icon));
    }
}

// Destroying the icons removes them from the notification area.
void PlayerTray::ClearMenuTaskIcon() { menuIcons_.clear(); }

void PlayerTray::TaskIcon1Click() {
    // A left click does nothing while a macro plays, and opens the editor only when the shell
    // allows a menu.
    if (shell_.MacroPlaying()) return;
    if (shell_.CanDoMenu()) shell_.ActivateMe();
}

void PlayerTray::TaskIcon1RightClick(int x, int y) {
    // A right click during playback aborts the macro instead of showing the menu.
    if (shell_.MacroPlaying()) {
        shell_.AbortMacro();
        return;
    }
    if (!shell_.CanDoMenu()) return;
    std::unique_ptr<QMenu> menu = MyPopUp();
    ++menusShown_;
    // exec blocks in a nested loop, where the chosen action's lambda runs; the menu is destroyed
    // when this method returns.
    menu->exec(QPoint(x, y));
}

void PlayerTray::TaskIconRecRightClick() { shell_.EndCaptureFromTray(); }

std::unique_ptr<QMenu> PlayerTray::MyPopUp() {
    // The menu has no parent; the returned unique_ptr is its only owner.
    auto menu = std::make_unique<QMenu>();
    menu->addAction("&Open Editor", this, [this] { shell_.ActivateMe(); });
    QMenu* tools = menu->addMenu("&Tools");
    tools->addAction("&Restore Keyboard and Mouse Hooks", this, [this] { shell_.RestoreHooks(); });
    tools->addAction("&Launch Mouse Locator", this, [] { MenuLaunchClick(win::ExecutableDirectory()); });
    menu->addAction("&Help", this, [] { PopHelpClick(win::ProgramDirectory()); });
    menu->addAction("&About", this, [] { MenuAboutClick(); });
    menu->addSeparator();
    // The letter T goes from "&Tools" to these two in turn, as the menu always had it.
    menu->addAction("&Tessaro Home Page", this, [] { MenuHomePageClick(win::ExecutableDirectory()); });
    menu->addSeparator();
    menu->addAction("&Terminate Tessaro", this, [this] { shell_.Terminate(); });
    return menu;
}

void PlayerTray::MenuLaunchClick(const std::string& executableDirectory) {
    StartMouseLocator(executableDirectory);
}

void PlayerTray::PopHelpClick(const std::string& programDirectory) {
    const std::string file = win::JoinPath(programDirectory, kHelpFile);
    std::error_code ec;
    // The error_code overload means a filesystem failure is reported as "not found" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Error(win::Cp1252Text("The help file " + win::OsToCp1252(file) + " could not be found."));
        return;
    }
    // The file exists but the desktop could not open it, so a separate message is shown.
    if (!OpenWithDesktop(win::OsToCp1252(file)))
        Error(win::Cp1252Text("The help file " + win::OsToCp1252(file) + " could not be opened."));
}

void PlayerTray::MenuAboutClick() { ShowAboutBox(); }

void PlayerTray::MenuHomePageClick(const std::string& executableDirectory) {
    OpenHomePage(executableDirectory);
}

}  // namespace tessaro
