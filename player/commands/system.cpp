/*
 * Dispatches a macro's program, window and system commands: launches, hook renewal, default
 * printer, display mode, wallpaper, power actions, special folders and desktop functions. Anything
 * else is tried as a window command and then as a setting. Problems are shown in the player's
 * message box, and every command except a launch returns Done whatever happened. After each
 * launch, a Qt timer polls the launch watch every kStatePollMs until no watches remain, so windows
 * can still be minimised or maximised after the macro moves on.
 */
#include "player/commands/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "player/commands/windows.h"
#include "player/engine/macro_player.h"
#include "player/engine/peer_link.h"
#include "protocol/glob_data.h"

namespace tessaro {
namespace {

constexpr int kStatePollMs = 100;

std::string Arg(const Token& token, std::size_t i) {
    return i < token.args.size() ? std::string(token.args[i]) : std::string();
}

// The base folder comes from Qt's writable standard location. A subfolder, when given, is joined
// with a slash before the path is converted to the platform string.
std::string UserFolder(QStandardPaths::StandardLocation location, const QString& below = {}) {
    QString path = QStandardPaths::writableLocation(location);
    if (!below.isEmpty()) path += "/" + below;
    return win::FromQt(path);
}

// Any kind other than WallT, WallS or WallP, including WallC, is centred.
win::WallpaperStyle StyleOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::WallT: return win::WallpaperStyle::Tiled;
        case TokenKind::WallS: return win::WallpaperStyle::Stretched;
        case TokenKind::WallP: return win::WallpaperStyle::Positioned;
        default: return win::WallpaperStyle::Centred;
    }
}

}  // namespace

// The setting is clamped to 0..3 and maps to 250 ms steps: 0 gives 250 ms, 2 gives 750 ms, and 3
// or more gives 1000 ms.
int RepeatDelayMs(long setting) { return 250 * (static_cast<int>(std::clamp(setting, 0L, 3L)) + 1); }

// The setting is clamped to 0..31 and mapped linearly onto 2.5..30.0: 0 gives 2.5, 31 gives 30.0,
// and 15 gives about 15.81.
double RepeatRate(long setting) {
    return 2.5 + 27.5 * static_cast<double>(std::clamp(setting, 0L, 31L)) / 31.0;
}

// Kinds with no entry here, such as ExpCp, ExpFv, ExpPr and the Run kinds, return empty, which
// RunDesktopFunction reports as not available. Some answers are URI schemes rather than paths, and
// they are passed to OpenDocument unchanged.
std::string SpecialFolder(TokenKind kind) {
    using K = TokenKind;
    using L = QStandardPaths;
    switch (kind) {
        case K::ExpDt:
        case K::ExpDp: return UserFolder(L::DesktopLocation);
        case K::ExpUd: return UserFolder(L::DocumentsLocation);
        case K::ExpPf:
        case K::ExpSm: return UserFolder(L::ApplicationsLocation);
        case K::ExpSu: return UserFolder(L::GenericConfigLocation, "autostart");
        case K::ExpFt: return UserFolder(L::GenericDataLocation, "fonts");
        case K::ExpMc: return "/";
        case K::ExpRb: return "trash:///";
        case K::ExpNw: return "network:///";
        case K::ExpRd: return "recent:///";
        default: return {};
    }
}

// The name heads the error captions, e.g. "Suspend Error". Every explorer kind shares "Open
// Explorer".
std::string_view DesktopFunctionName(TokenKind kind) {
    using K = TokenKind;
    switch (kind) {
        case K::MiniDesk: return "Minimize All";
        case K::RestDesk: return "Undo Minimize All";
        case K::Suspend: return "Suspend";
        case K::Undock: return "Eject PC";
        case K::RunDt: return "Run Set Time";
        case K::RunFc: return "Run Find Computer";
        case K::RunFf: return "Run Find Files";
        case K::RunRp: return "Run File Run";
        default: return "Open Explorer";
    }
}

// The index counts from 0 into the list the settings report. A negative or too-large index is
// reported without attempting a change. Any result other than Done is reported as a failed switch.
void SetScreenMode(win::SystemSettings& settings, PlayerWindows& windows, long index) {
    const auto modes = settings.DisplayModes();
    if (index < 0 || static_cast<std::size_t>(index) >= modes.size()) {
        windows.DoAMessage("Macro Execution Error",
                           "The specified Screen Display Settings does not exist on this computer.");
        return;
    }
    if (settings.SetDisplayMode(modes[static_cast<std::size_t>(index)]) != win::ModeChange::Done)
        windows.DoAMessage("Macro Execution Error",
                           "The attempt to switch to the specified Screen Display Settings failed.");
}

void SetWallpaper(win::SystemSettings& settings, PlayerWindows& windows, const Token& token) {
    const bool positioned = token.kind == TokenKind::WallP;
    // WallP carries [x, y, file]. The other wallpaper kinds carry only [file] and use 0, 0 for the
    // position.
    const std::string file = Arg(token, positioned ? 2 : 0);
    const int x = positioned ? static_cast<int>(ArgPaddedInt(Arg(token, 0))) : 0;
    const int y = positioned ? static_cast<int>(ArgPaddedInt(Arg(token, 1))) : 0;
    const std::string quoted = "\"" + file + "\"";
    // The stored path is converted to an operating-system path first. Each of the two failure
    // results has its own message, and Done is silent.
    switch (settings.SetWallpaper(win::FsPath::FromStored(file).Os(), StyleOf(token.kind), x, y)) {
        case win::WallpaperChange::Done: break;
        case win::WallpaperChange::NotAPicture:
            windows.DoAMessage("Macro Execution Error",
                               "The wallpaper file " + quoted + " could not be read as a picture.");
            break;
        case win::WallpaperChange::NotTaken:
            windows.DoAMessage("Macro Execution Error",
                               "The wallpaper could not be set to " + quoted +
                                   ": the desktop that is running does not take it.");
            break;
    }
}

ProgramsWindowsSystemFamily::ProgramsWindowsSystemFamily(SystemServices services)
    : s_(std::move(services)), launches_(s_.desktop, s_.windows) {}

ProgramsWindowsSystemFamily::~ProgramsWindowsSystemFamily() = default;

void ProgramsWindowsSystemFamily::WatchWindowStates(MacroPlayer& player) {
    // Launched windows appear while the macro goes on, or after it ended: the player's
    // event loop looks for them.
    if (!QCoreApplication::instance()) return;
    // The timer is made once and reused. Its handler stops it as soon as Poll reports no watches
    // left, and the next launch starts it again.
    if (!stateTimer_) {
        stateTimer_ = std::make_unique<QTimer>();
        stateTimer_->setInterval(kStatePollMs);
        PlaybackClock* clock = &player.services().clock;
        // The clock pointer is captured when the timer is made, so every later poll reads the
        // clock of the player that launched first.
        QObject::connect(stateTimer_.get(), &QTimer::timeout, [this, clock] {
            if (!launches_.watch().Poll(clock->NowMs())) stateTimer_->stop();
        });
    }
    stateTimer_->start();
}

void ProgramsWindowsSystemFamily::Rehook() {
    // Each hook is removed before its replacement is installed. Each new handle is pushed to the
    // peer separately under its own field id, keyboard first.
    s_.hooks.unhook(s_.glob.KeyboardHook);
    s_.glob.KeyboardHook = s_.hooks.hookKeyboard();
    s_.link.Push(s_.glob, ggKeyHook);
    s_.hooks.unhook(s_.glob.MouseHook);
    s_.glob.MouseHook = s_.hooks.hookMouse();
    s_.link.Push(s_.glob, ggMouseHook);
}

void ProgramsWindowsSystemFamily::RunSetting(const Token& token) {
    using K = TokenKind;
    switch (token.kind) {
        case K::KeyDel: s_.settings.SetKeyRepeatDelay(RepeatDelayMs(ArgInt(Arg(token, 0)))); break;
        case K::KeySpd: s_.settings.SetKeyRepeatRate(RepeatRate(ArgInt(Arg(token, 0)))); break;
        case K::SsTime: {
            win::ScreenSaver saver = s_.settings.GetScreenSaver();
            // The argument is in minutes, and negative values become 0 before multiplying by 60: 5
            // gives 300 seconds, and -3 turns the saver off.
            saver.timeoutSeconds = static_cast<int>(std::max(0L, ArgInt(Arg(token, 0)))) * 60;
            s_.settings.SetScreenSaver(saver);
            break;
        }
        case K::SsOff: {
            win::ScreenSaver saver = s_.settings.GetScreenSaver();
            // Only the timeout is zeroed; the rest of the saver's settings are written back as
            // read.
            saver.timeoutSeconds = 0;
            s_.settings.SetScreenSaver(saver);
            break;
        }
        case K::SsOn:
            // The saver is started only while a positive timeout is set, so after SsOff this does
            // nothing.
            if (s_.settings.GetScreenSaver().timeoutSeconds > 0) s_.settings.ActivateScreenSaver();
            break;
        default: break;  // the border width belongs to the window manager
    }
}

void ProgramsWindowsSystemFamily::RunPower(TokenKind kind) {
    using K = TokenKind;
    // Logging off skips the permission check that the other power actions go through.
    if (kind == K::LogOff) {
        s_.power.EndSession();
        return;
    }
    // Reboot maps to Reboot and Shutdown to Halt; any other kind reaching here, PowerOff in
    // practice, powers off. A disallowed action is skipped without a message.
    const win::PowerAction action = kind == K::Reboot     ? win::PowerAction::Reboot
                                    : kind == K::Shutdown ? win::PowerAction::Halt
                                                          : win::PowerAction::PowerOff;
    if (win::PowerAllowed(s_.power.Can(action))) s_.power.Request(action);
}

void ProgramsWindowsSystemFamily::RunDesktopFunction(MacroPlayer& player, TokenKind kind) {
    const std::string name(DesktopFunctionName(kind));
    PlayerWindows& windows = player.services().windows;
    if (kind == TokenKind::Suspend) {
        // Suspend reports separately whether the action is not allowed and whether the request
        // failed. Every other kind opens its special folder instead.
        if (!win::PowerAllowed(s_.power.Can(win::PowerAction::Suspend)))
            windows.DoAMessage(name + " Error", std::string(kNotAvailableText));
        else if (!s_.power.Request(win::PowerAction::Suspend))
            windows.DoAMessage(name + " Error", name + " failed.");
        return;
    }
    const std::string folder = SpecialFolder(kind);
    if (folder.empty()) {
        windows.DoAMessage(name + " Error", std::string(kNotAvailableText));
        return;
    }
    if (!player.services().desktop.OpenDocument(folder))
        windows.DoAMessage(name + " Error", name + " failed.");
}

CommandOutcome ProgramsWindowsSystemFamily::Run(MacroPlayer& player, const CommandToken& command) {
    using K = TokenKind;
    const Token& token = command.token;
    switch (token.kind) {
        case K::Launch:
        case K::LaunchDel:
        case K::LaunchNo:
        case K::LaunchYes:
        case K::LaunchNo2:
        case K::LaunchYes2: {
            const CommandOutcome outcome = launches_.Run(player, token);
            // The watch timer is started even after a failed launch; with nothing pending, its
            // first tick stops it.
            WatchWindowStates(player);
            return outcome;
        }
        case K::DoHook: Rehook(); return CommandOutcome::Done;
        case K::DefPrt:
            if (s_.printers.SetDefault(Arg(token, 0)) == win::PrinterResult::NotFound)
                player.services().windows.DoAMessage(
                    "Macro Execution Error",
                    "The specified Default Printer does not exist on this computer.");
            return CommandOutcome::Done;
        // The result of opening is ignored, so a bad Explore target fails silently.
        case K::Explore: player.services().desktop.OpenDocument(Arg(token, 0)); return CommandOutcome::Done;
        case K::Screen:
            SetScreenMode(s_.settings, player.services().windows, ArgInt(Arg(token, 0)));
            return CommandOutcome::Done;
        case K::WallT:
        case K::WallC:
        case K::WallS:
        case K::WallP:
            SetWallpaper(s_.settings, player.services().windows, token);
            return CommandOutcome::Done;
        case K::LogOff:
        case K::Reboot:
        case K::Shutdown:
        case K::PowerOff: RunPower(token.kind); return CommandOutcome::Done;
        case K::Suspend:
        case K::Undock:
        case K::RunDt:
        case K::RunFc:
        case K::RunFf:
        case K::RunRp:
        case K::ExpCp:
        case K::ExpDt:
        case K::ExpDp:
        case K::ExpFv:
        case K::ExpFt:
        case K::ExpMc:
        case K::ExpNw:
        case K::ExpPr:
        case K::ExpPf:
        case K::ExpRd:
        case K::ExpRb:
        case K::ExpSm:
        case K::ExpSu:
        case K::ExpUd: RunDesktopFunction(player, token.kind); return CommandOutcome::Done;
        // EmptyBin is accepted and does nothing.
        case K::EmptyBin: return CommandOutcome::Done;
        default: break;
    }
    // Kinds not listed above land here. RunWindowCommand handles the window kinds, and whatever it
    // declines goes to RunSetting, which ignores kinds it does not know.
    if (RunWindowCommand(s_.desktop, s_.windows, token)) return CommandOutcome::Done;
    RunSetting(token);
    return CommandOutcome::Done;
}

}  // namespace tessaro
