/*
 * Dialog that edits a macro record's snipra options: how case is matched and whether the typed
 * keystrokes are left in place. The constructor reads the record through ShowShortOptions and
 * checks one radio button and the box. Ok converts the choice back with StoreShortOptions, writes
 * it into rec_ and accepts; Cancel leaves the record untouched.
 */
#include "editor/explorer/forms/t_short_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "editor/model/macro_forms/short_options.h"
#include "widgets/button_row.h"

namespace tessaro {

TShortOptions::TShortOptions(TMacroRecord& rec, QWidget* parent) : QDialog(parent), rec_(rec) {
    setWindowTitle("Snipra Options");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto heading = [](const char* text) {
        auto* l = new QLabel(text);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    // "&&" shows a literal ampersand in the label rather than marking a mnemonic.
    CaseMatch = new QRadioButton("&Match Uppercase First Char Between Snipra &&Text");
    CaseSense = new QRadioButton("&Require Exact Upper/Lowercase Match on Snipra");
    CaseNone = new QRadioButton("&None");
    NoRemove = new QCheckBox("&Do Not Remove Keystrokes Typed");
    OkButton = new QPushButton("&Ok");
    CancelButton = new QPushButton("&Cancel");
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TShortOptions::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading("Case Sensitivity"));
    v->addWidget(CaseMatch);
    v->addWidget(CaseSense);
    v->addWidget(CaseNone);
    v->addWidget(heading("Other"));
    v->addWidget(NoRemove);
    auto* buttons = ButtonRow({OkButton, CancelButton});
    v->addLayout(buttons);

    // The view decides the initial state, so exactly one case button starts checked.
    const ShortOptionsView shown = ShowShortOptions(rec_);
    NoRemove->setChecked(shown.noRemove);
    (shown.caseMode == SnipraCase::Match   ? CaseMatch
     : shown.caseMode == SnipraCase::Exact ? CaseSense
                                           : CaseNone)
        ->setChecked(true);
    adjustSize();
    forms::CentreOnScreen(*this);
}

void TShortOptions::OkButtonClick() {
    ShortOptionsView choice;
    // Exact is tested first and None is the fallback; since one button is always checked, each of
    // the three modes maps straight back.
    choice.caseMode = CaseSense->isChecked()   ? SnipraCase::Exact
                      : CaseMatch->isChecked() ? SnipraCase::Match
                                               : SnipraCase::None;
    choice.noRemove = NoRemove->isChecked();
    StoreShortOptions(rec_, choice);
    accept();
}

}  // namespace tessaro
