/*
 * Implements the interpreter's clock, clipboard and desktop services on Qt. Time comes from the
 * steady clock, and messages are pumped by the Qt event loop. Clipboard text is read and written
 * both as Windows-1252 and as UTF-8, alongside clipboard images. Addresses open through a detached
 * xdg-open, windows are activated with ActivateIt, and cipher text goes through DecryptMacroText.
 */
#include "player/engine/qt_playback_services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <chrono>
#include <thread>

#include "platform/cp1252.h"
#include "macro/encrypted_text.h"
#include "player/engine/window_activation.h"

namespace tessaro {

std::int64_t QtPlaybackClock::NowMs() {
    using namespace std::chrono;
    // The steady clock is monotonic, so differences between two NowMs values are real durations.
    // Its epoch is arbitrary.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtPlaybackClock::PumpMessages() {
    // Without an application instance there is no event loop, so nothing is pumped.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void QtPlaybackClock::Sleep(std::int64_t ms) {
    // Zero or a negative time returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string QtClipboard::Text() {
    const QString text = QGuiApplication::clipboard()->text();
    return win::FromQt(text);
}

void QtClipboard::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(win::ToQt(text)); }

std::string QtClipboard::TextUtf8() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtClipboard::SetTextUtf8(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool QtClipboard::Image(QImage& out) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // On each false return `out` is left untouched.
    if (!data || !data->hasImage()) return false;
    QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) return false;
    out = image;
    return true;
}

void QtClipboard::SetImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

bool OpenWithDesktop(const std::string& address) {
    // An address that looks like an option would be taken as one by the opener.
    if (address.empty() || address.front() == '-') return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {win::ToQt(address)});
}

// ActivateIt returns the window's handle; 0 means no window was activated.
bool QtPlayerDesktop::ActivateWindow(const std::string& title) { return ActivateIt(desktop_, title) != 0; }

std::optional<std::string> QtPlayerDesktop::Decrypt(const std::string& cipher) {
    return DecryptMacroText(cipher);
}

}  // namespace tessaro
