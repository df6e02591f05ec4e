#include "editor/explorer/editor_app.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/explorer/main_win.h"
#include "foundation/config_record.h"
#include "foundation/settings.h"
#include "foundation/start_gate.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/started_process.h"
#include "platform/window_control.h"
#include "protocol/glob_data.h"
#include "widgets/end_request.h"
#include "widgets/program_windows.h"

namespace tessaro {
namespace {

// The player whose window the editor was given: its end, however it ends (a kill included),
// ends the editor. Its window names the process; a window gone by the time the process is
// held means the player has ended already.
class PlayerWatch {
public:
    PlayerWatch(win::Desktop& desktop, win::HWND player, const std::function<void()>& onEnd) {
        const int pid = player != 0 ? desktop.WindowProcessId(player) : 0;
        if (pid <= 0) return;  // nothing to watch: a player without its window, or none
        process_.emplace(pid);
        if (process_->EndNotice() < 0 || desktop.WindowProcessId(player) != pid) {
            QTimer::singleShot(0, qApp, onEnd);
            return;
        }
        notice_ = std::make_unique<QSocketNotifier>(process_->EndNotice(), QSocketNotifier::Read);
        QObject::connect(notice_.get(), &QSocketNotifier::activated, qApp, [this, onEnd] {
            notice_->setEnabled(false);
            onEnd();
        });
    }

private:
    std::optional<win::StartedProcess> process_;
    std::unique_ptr<QSocketNotifier> notice_;
};

}  // namespace

int RunEditor(int argc, char** argv, win::Platform& platform) {
    // A signal ends the editor as its user would close it, whatever box is open.
    const bool signalsCaught = CatchEndSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessaro");
    ProgramWindows windows;
    // A signal while the start gate's box is up closes the box, and the gate ends the editor.
    auto gateSignals = signalsCaught ? std::make_unique<EndSignals>([] { CloseOpenBoxes(); }) : nullptr;
    std::optional<win::SingleInstance> guard = EditorStartGate(argc, argv);
    gateSignals.reset();

    auto glob = std::make_unique<TGlobData>();
    auto config = std::make_unique<TConfigRecord>();
    LoadAllSettings(*config, platform.windowControl().Screen());

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(win::OsToCp1252(argv[i]));
    auto main = std::make_unique<TMainWin>(platform, *config, *glob, args);
    // The player finds the editor only through this record.
    if (guard) guard->RecordWindow(main->winId());

    // The end, whatever window is up (the first-use wizard opens while the main window is
    // shown): boxes close, the main window closes as its user's close does (the settings
    // saved), and every event loop ends, a dialog's own included, with none started after.
    bool ending = false;
    const std::function<void()> end = [&ending, &main] {
        if (std::exchange(ending, true)) return;
        CloseOpenBoxes();
        main->close();
        QCoreApplication::exit(0);
    };
    std::unique_ptr<EndSignals> endSignals;
    if (signalsCaught) endSignals = std::make_unique<EndSignals>(end);
    const PlayerWatch player(platform.desktop(), main->PlayerWindow(), end);
    main->show();
    const int result = ending ? 0 : QApplication::exec();
    endSignals.reset();
    main.reset();
    return result;
}

}  // namespace tessaro
