/*
 * Shows the interpreter's dialogs on top and modal through RunOnTop. RunOnTop records each open
 * dialog so CloseAll can reject it, and refuses every dialog once ending. FlagGuard holds the
 * one-at-a-time flags for messages, text boxes and videos for a dialog's whole life; a call made
 * while its flag is set returns without showing anything. The pause window sits in pause_ while it
 * runs, so ResumePause can accept it from outside. PromptSavePath turns a pipe-separated filter
 * into Qt's form, and PlayVideo checks the plugin and polls an abort callback.
 */
#include "player/ui/player_windows.h"

#include <QStringList>
#include <QTimer>

#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"
#include "platform/wait_step.h"
#include "platform/window_control.h"
#include "player/commands/multimedia.h"
#include "player/ui/do_a_menu.h"
#include "player/ui/message_windows.h"
#include "player/ui/video_plugin.h"
#include "widgets/file_chooser.h"

namespace tessaro {

namespace {

// At 50 ms, an abort closes the video after about one poll interval plus event delay.
constexpr int kAbortPollMs = 50;

// Clears a one-at-a-time flag however the window closes.
class FlagGuard {
public:
    // The flag is cleared in the destructor, so it resets whether the dialog is accepted, rejected
    // or left by an exception.
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

int QtPlayerWindows::RunOnTop(QDialog& dialog) {
    // A refused dialog reports Rejected, so callers treat it as cancelled: DoRepPrompt gives 0 and
    // PauseMacro gives false.
    if (ending_ || win::EndRequested()) return QDialog::Rejected;
    // QPointer entries become null if a dialog is destroyed while still listed, which CloseAll
    // checks for.
    open_.emplace_back(&dialog);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    // exec runs a nested loop, and calls such as ResumePause and CloseAll arrive during it.
    const int result = dialog.exec();
    std::erase(open_, QPointer<QDialog>(&dialog));
    return result;
}

void QtPlayerWindows::CloseAll() {
    ending_ = true;
    // Loops over a copy, so changes made to open_ while a dialog is rejected cannot disturb the
    // loop.
    for (const QPointer<QDialog>& dialog : std::vector<QPointer<QDialog>>(open_))
        if (dialog) dialog->reject();
}

// The engine's texts are Windows-1252, as its macros are.
void QtPlayerWindows::DoAMessage(const std::string& caption, const std::string& text) {
    const win::Cp1252Text title(caption), shown(text);
    // Asked to end: told where no one has to answer it.
    if (win::EndRequested()) {
        // During an end request RunOnTop would refuse the window, so a plain error box shows the
        // text instead.
        win::MessageBox(shown, title, win::MbButtons::Ok, win::MbIcon::Error);
        return;
    }
    // A second message while one is open is dropped, not queued.
    if (messageOpen_) return;
    FlagGuard open(messageOpen_);
    TOnTopMessage window(title, shown);
    RunOnTop(window);
}

void QtPlayerWindows::MyMessage(const std::string& title, const std::string& body) {
    if (textBoxOpen_) return;
    FlagGuard open(textBoxOpen_);
    TDoMyMessage window{win::Cp1252Text(title), win::Cp1252Text(body)};
    RunOnTop(window);
}

int QtPlayerWindows::ChooseAMacro(const ChooserOptions& options, std::vector<ChooserItem> items,
                                  std::optional<int> iconX) {
    TDoAMenu window(desktop_, options, std::move(items), iconX);
    RunOnTop(window);
    return window.Result();
}

std::uint16_t QtPlayerWindows::DoRepPrompt() {
    TRepeatPrompt window;
    // A cancelled or refused prompt gives 0.
    return RunOnTop(window) == QDialog::Accepted ? window.Count : 0;
}

bool QtPlayerWindows::PauseMacro(int top, int left, const std::string& text) {
    TPauseMacro window(desktop_, running_.hotKeyName, running_.nickname, text, running_.target);
    // The arguments arrive as top then left, but move takes x = left, y = top.
    window.move(left, top);
    pause_ = &window;
    const bool resumed = RunOnTop(window) == QDialog::Accepted;
    // pause_ points at a stack object only while it runs; clearing it makes Paused() false and
    // ResumePause a no-op.
    pause_ = nullptr;
    return resumed;
}

void QtPlayerWindows::ResumePause() {
    if (pause_) pause_->Resume();
}

int QtPlayerWindows::ScreenWidth() { return windowControl_.Screen().width; }
int QtPlayerWindows::ScreenHeight() { return windowControl_.Screen().height; }

std::optional<std::string> QtPlayerWindows::PromptSavePath(const std::string& title,
                                                           const std::string& defaultExt,
                                                           const std::string& filter, bool mustExist) {
    // "Name|*.EXT|Name|*.EXT" becomes Qt's "Name (*.EXT);;Name (*.EXT)"; a name that already
    // shows its patterns ("Text Files (*.TXT)") keeps them once.
    const QStringList parts = win::ToQt(filter).split('|');
    QStringList filters;
    // Parts are taken in pairs and a trailing odd part is ignored. Example: "Macros|*.MAC" becomes
    // "Macros (*.MAC)", while "Text Files (*.TXT)|*.TXT" already ends in " (*.TXT)" and stays as
    // it is.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString shown = " (" + parts[i + 1] + ")";
        filters << (parts[i].endsWith(shown) ? parts[i] : parts[i] + shown);
    }
    FileChoice choice;
    choice.title = win::ToQt(title);
    choice.filter = filters.join(";;");
    choice.defaultSuffix = win::ToQt(defaultExt);
    choice.save = true;
    choice.mustExist = mustExist;
    // The chooser's dialog goes through RunOnTop so that CloseAll and the end request reach it
    // too.
    choice.run = [this](QDialog& dialog) {
        MakeOnTop(dialog);
        return RunOnTop(dialog);
    };
    const std::string chosen = ChooseFile(nullptr, choice);
    // An empty choice means the user cancelled.
    if (chosen.empty()) return std::nullopt;
    return win::FsPath::FromOs(chosen).Stored();
}

void QtPlayerWindows::PlayVideo(const std::string& file, int mode, const std::function<bool()>& aborted) {
    if (videoInUse_) {
        DoAMessage("Error", "AVI Player currently in use.");
        return;
    }
    // The media code comes with the plugin, and is asked whether it can play before any
    // player is built: a missing piece is told, never crashed on.
    QString missing;
    VideoPlayerPlugin* video = LoadVideoPlayerPlugin(missing);
    // With no plugin, the loader has already filled in `missing`; otherwise the plugin is asked
    // for a missing backend.
    if (video) missing = video->MissingBackend();
    if (!missing.isEmpty()) {
        DoAMessage("Multimedia Error", win::FromQt(missing));
        return;
    }
    if (const QString lacking = video->MissingForFile(win::ToQt(file)); !lacking.isEmpty()) {
        DoAMessage("Multimedia Error", MissingPluginText(file, lacking.toStdString()));
        return;
    }
    // The in-use flag is set only after every check, so a refusal never blocks a later video.
    FlagGuard inUse(videoInUse_);
    const std::unique_ptr<QDialog> window = video->CreatePlayAVI(win::ToQt(file), mode);
    // An abort arrives as a flag set while the window runs its own event loop.
    QTimer abortWatch;
    // With the window as context, the connection ends when the window is destroyed; abortWatch is
    // declared later, so it is destroyed first.
    QObject::connect(&abortWatch, &QTimer::timeout, window.get(), [&] {
        if (aborted()) window->reject();
    });
    abortWatch.start(kAbortPollMs);
    MakeOnTop(*window);
    RunOnTop(*window);
}

}  // namespace tessaro
