// A Qt line edit that falls behind inside its own key handler: every `every` key presses it
// stops for `stall` milliseconds before it handles the key, as a busy program does. It
// prints READY once it has the focus and TEXT:<hex of UTF-8> after each change. With "menu"
// it sits below a menu bar that a lone Alt press and release takes the focus to.
//   qt_stall_reader STALL_MS EVERY [menu]
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstring>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

class StallingField : public QLineEdit {
public:
    StallingField(int stall, int every) : stall_(stall), every_(every > 0 ? every : 1) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (++presses_ % every_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(stall_));
        QLineEdit::keyPressEvent(event);
    }

private:
    int stall_, every_, presses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int stall = argc > 1 ? std::atoi(argv[1]) : 300;
    const int every = argc > 2 ? std::atoi(argv[2]) : 25;
    const bool menu = argc > 3 && std::strcmp(argv[3], "menu") == 0;
    QApplication app(argc, argv);
    // A style whose menu bar takes the focus at a lone Alt, as desktop styles do.
    if (menu) QApplication::setStyle("Windows");
    QMainWindow window;
    auto* field = new StallingField(stall, every);
    QWidget* top = field;
    if (menu) {
        window.menuBar()->addMenu("&File")->addAction("&Quit");
        window.menuBar()->addMenu("&Edit")->addAction("&Copy");
        window.setCentralWidget(field);
        top = &window;
    }
    top->setWindowTitle("Stalling Qt Reader");
    top->setGeometry(0, 0, 400, menu ? 80 : 40);
    QObject::connect(field, &QLineEdit::textChanged, [](const QString& text) {
        std::cout << "TEXT:" << text.toUtf8().toHex().toStdString() << std::endl;
    });
    top->show();
    top->activateWindow();
    field->setFocus();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (field->isActiveWindow() && field->hasFocus()) {
            poll.stop();
            std::cout << "READY" << std::endl;
        }
    });
    poll.start(20);
    const int status = app.exec();
    if (!menu) delete field;
    return status;
}
