/*
 * Implements the Capture Macro dialog, which gathers the recording choices and starts capturing
 * macro CaptureMacroNumber. FormShow loads the labels and saved choices into the controls, Choices
 * reads them back, and Enabling greys out options the current choices leave irrelevant.
 * StartButtonClick arms copies of the shared data and the current macro, and writes the capture
 * file. Only then does it commit the copies and drive the host through its start sequence. If the
 * dialog closes without starting, done() releases the lock unchanged, once.
 */
#include "editor/explorer/forms/t_capture_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "editor/explorer/forms/form_support.h"
#include "platform/desktop.h"

namespace tessaro {

TCaptureKeys::TCaptureKeys(MacroFormsContext& context, CaptureHost& host, QWidget* parent)
    : QDialog(parent), context_(context), host_(host) {
    setWindowTitle("Capture Macro");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    NickName = new QLineEdit;
    LimitTyping(*NickName, 50);
    DoKey = new QCheckBox("Capture &Keystrokes");
    DoDouble = new QCheckBox("Capture &Double <ALT> for Menus");
    DoTheMouse = new QCheckBox("Capture &Mouse");
    ToScreen = new QRadioButton("Sc&reen");
    ToWindow = new QRadioButton("&Window");
    ToPosition = new QRadioButton("Positio&n");
    DoSize = new QCheckBox("Capture Window Si&ze");
    ClicksOnly = new QCheckBox("Onl&y Capture Mouse Clicks");
    DoTime = new QCheckBox("Captur&e At");
    ActualSpeed = new QRadioButton("&Actual Speed");
    HalfSpeed = new QRadioButton("&Half Speed");
    DoubleSpeed = new QRadioButton("Do&uble Speed");
    QuadSpeed = new QRadioButton("&Quadruple Speed");
    GlobalButton = new QRadioButton("&Global");
    ProgramButton = new QRadioButton("&Program");
    ProgList = new QComboBox;
    HotKeyLabel = new QLabel;
    HotLabel2 = new QLabel;
    HotLabel3 = new QLabel;
    StartButton = new QPushButton("&Start Capture");
    CancelButton = new QPushButton("&Cancel");
    StartButton->setDefault(true);
    HelpButton = forms::NewHelpButton(*this, [] { return std::string("Capture Macro"); });

    auto* relative = new QButtonGroup(this);
    for (QRadioButton* b : {ToScreen, ToWindow, ToPosition}) relative->addButton(b);
    auto* speeds = new QButtonGroup(this);
    for (QRadioButton* b : {ActualSpeed, HalfSpeed, DoubleSpeed, QuadSpeed}) speeds->addButton(b);
    auto* scope = new QButtonGroup(this);
    scope->addButton(GlobalButton);
    scope->addButton(ProgramButton);
    // Toggling any of these six works out again which dependent options are enabled.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{DoKey, DoTheMouse, DoTime, ToScreen, ToWindow, ToPosition})
        connect(b, &QAbstractButton::toggled, this, &TCaptureKeys::Enabling);
    connect(StartButton, &QPushButton::clicked, this, &TCaptureKeys::StartButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The label panel uses the palette's alternate base colour, so the three information lines
    // stand apart from the options.
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::AlternateBase));
    panel->setPalette(pal);
    auto* labels = new QVBoxLayout(panel);
    for (QLabel* l : {HotKeyLabel, HotLabel2, HotLabel3}) labels->addWidget(l);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Nickname"), 0, 0);
    grid->addWidget(NickName, 0, 1, 1, 2);
    grid->addWidget(DoKey, 1, 0);
    grid->addWidget(DoDouble, 1, 1, 1, 2);
    grid->addWidget(DoTheMouse, 2, 0);
    grid->addWidget(ToScreen, 2, 1);
    grid->addWidget(ToWindow, 3, 1);
    grid->addWidget(ToPosition, 4, 1);
    grid->addWidget(DoSize, 3, 2);
    grid->addWidget(ClicksOnly, 4, 2);
    grid->addWidget(DoTime, 5, 0);
    grid->addWidget(ActualSpeed, 5, 1);
    grid->addWidget(HalfSpeed, 5, 2);
    grid->addWidget(DoubleSpeed, 6, 1);
    grid->addWidget(QuadSpeed, 6, 2);
    grid->addWidget(GlobalButton, 7, 0);
    grid->addWidget(ProgramButton, 7, 1);
    auto* buttons = ButtonRow({StartButton, CancelButton, HelpButton});
    auto* v = new QVBoxLayout(this);
    v->addWidget(panel);
    v->addLayout(grid);
    v->addWidget(new QLabel("Choose the program to start capturing in"));
    v->addWidget(ProgList);
    v->addLayout(buttons);
}

void TCaptureKeys::showEvent(QShowEvent* event) {
    // Loading happens only on the first show.
    if (!shown_) FormShow();
    QDialog::showEvent(event);
}

void TCaptureKeys::FormShow() {
    shown_ = true;
    CaptureStarted = false;
    const CaptureLabels labels = CaptureLabelsFor(context_.core.GlobData, CaptureMacroNumber);
    HotLabel2->setText(win::ToQt(labels.stop));
    HotLabel3->setText(win::ToQt(labels.own));
    const CaptureChoices c = CaptureChoicesFrom(context_.config, GlobalTaken);
    DoDouble->setChecked(c.doDouble);
    DoKey->setChecked(c.doKey);
    DoTheMouse->setChecked(c.doMouse);
    (c.relativeTo == 2 ? ToWindow : c.relativeTo == 3 ? ToPosition : ToScreen)->setChecked(true);
    ClicksOnly->setChecked(c.clicksOnly);
    DoTime->setChecked(c.doTime);
    DoSize->setChecked(c.doSize);
    (c.speed == 2   ? HalfSpeed
     : c.speed == 3 ? DoubleSpeed
     : c.speed == 4 ? QuadSpeed
                    : ActualSpeed)
        ->setChecked(true);
    // Global is disabled, not hidden, when GlobalTaken is set. The checked scope comes from
    // CaptureChoicesFrom, which was given GlobalTaken.
    GlobalButton->setEnabled(!GlobalTaken);
    (c.global ? GlobalButton : ProgramButton)->setChecked(true);
    // Called after every check is set, since the toggled signals fired while loading saw only some
    // of the choices.
    Enabling();
    // A recapture keeps the macro's nickname; a new capture starts blank.
    NickName->setText(Recapture ? win::ToQt(context_.core.CurrentMacro.Nickname.view()) : QString());
    NickName->setFocus();
    ProgList->clear();
    for (const std::string& item : CaptureWindowList(context_.desktop)) ProgList->addItem(win::ToQt(item));
    // StartButtonClick treats index 0 as no program to bring forward and minimises the editor
    // instead.
    ProgList->setCurrentIndex(0);
    adjustSize();
    forms::CentreOnScreen(*this);
}

CaptureChoices TCaptureKeys::Choices() const {
    CaptureChoices c;
    c.doKey = DoKey->isChecked();
    c.doDouble = DoDouble->isChecked();
    c.doMouse = DoTheMouse->isChecked();
    c.relativeTo = ToWindow->isChecked() ? 2 : ToPosition->isChecked() ? 3 : 1;
    c.doSize = DoSize->isChecked();
    c.clicksOnly = ClicksOnly->isChecked();
    c.doTime = DoTime->isChecked();
    c.speed = HalfSpeed->isChecked() ? 2 : DoubleSpeed->isChecked() ? 3 : QuadSpeed->isChecked() ? 4 : 1;
    c.global = GlobalButton->isChecked();
    return c;
}

void TCaptureKeys::Enabling() {
    const CaptureEnabling e = EnablingOf(Choices());
    for (QWidget* w : std::initializer_list<QWidget*>{ToScreen, ToWindow, ToPosition, ClicksOnly})
        w->setEnabled(e.relativeTo);
    DoSize->setEnabled(e.doSize);
    DoDouble->setEnabled(e.doDouble);
    for (QWidget* w : std::initializer_list<QWidget*>{ActualSpeed, HalfSpeed, DoubleSpeed, QuadSpeed})
        w->setEnabled(e.speeds);
}

void TCaptureKeys::StartButtonClick() {
    const auto nickname = EntryOrRefuse(NickName);
    if (!nickname) return;
    const CaptureChoices c = Choices();
    TGlobData& glob = context_.core.GlobData;
    TMacroRecord& rec = context_.core.CurrentMacro;
    // Check and create everything that can fail before anything is armed or counted.
    TGlobData armed = glob;
    TMacroRecord named = rec;
    // ArmCapture works only on the copies, so a refused entry leaves GlobData and CurrentMacro as
    // they were.
    const CaptureArming a = ArmCapture(armed, named, c, CaptureMacroNumber, Recapture, *nickname);
    if (!a.ok) {
        forms::ErrorBox(win::Cp1252Text(a.error));
        return;
    }
    // A non-empty string is the error. The file is written before the commit, so a write failure
    // also leaves the shared state untouched.
    if (const std::string problem = CreateCaptureFile(host_.CaptureFilePath(), SpeedToken(c));
        !problem.empty()) {
        forms::ErrorBox(win::Cp1252Text(problem));
        return;
    }
    glob = armed;
    rec = named;
    // After the armed copy is in place, which would otherwise take the window back.
    host_.SetCapWind(true);
    host_.BeginCapture(a.captureSpeed, a.programScope);
    MacroCounted = a.macroCounted;
    // The count is pushed only when arming counted a new macro.
    if (a.macroCounted) host_.UpNumKeys();
    CaptureStarted = true;
    host_.UpCapture();
    const int chosen = ProgList->currentIndex();
    const std::string title = win::FromQt(ProgList->currentText());
    accept();
    // The first top-level window whose title matches exactly is brought forward; if none matches,
    // nothing is activated.
    if (chosen > 0) {
        win::Desktop& desktop = context_.desktop;
        for (win::HWND w : desktop.TopLevelWindows())
            if (desktop.WindowText(w) == title) {
                desktop.SetForegroundWindow(w);
                break;
            }
    } else {
        host_.MinimiseEditor();
    }
    host_.ShowRecordingIcon();
    // CaptureOn is set last, after the target window is chosen and the recording icon is shown,
    // and is then pushed through UpCaptureOn.
    glob.CaptureOn = 1;
    host_.UpCaptureOn();
}

void TCaptureKeys::done(int result) {
    // closed_ makes the release run once even if done() is called again. Once a capture has
    // started, the lock is kept for the capture's end.
    if (!closed_) {
        closed_ = true;
        if (!CaptureStarted) host_.ReleaseLockUnchanged();
    }
    QDialog::done(result);
}

}  // namespace tessaro
