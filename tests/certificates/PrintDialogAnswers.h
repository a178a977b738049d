#pragma once

// Answers the print dialog as a user who prints to a PDF file does, through the dialog's own
// fields: the program's print path runs as it does for a printer, and the file shows what was
// printed.

#include "ModalAnswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace PrintDialogAnswers {

// What is chosen in the print dialog: the copies, whether they are collated, and a page range
// (from 0: every page).
struct Choice
{
    int copies = 1;
    bool collate = true;
    int from = 0;
    int to = 0;
};

// Queues the answer: "Print to File (PDF)" into the file (which must not exist yet: the dialog
// would ask whether to replace it), with the choice, then Print.
inline void printToFile(ModalAnswerer& answerer, const QString& file, const Choice& choice)
{
    answerer.answerWith([file, choice](QWidget* widget) {
        auto* dialog = qobject_cast<QPrintDialog*>(widget);
        QVERIFY2(dialog, widget->metaObject()->className());
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        QVERIFY(printers && name && copies && collate && range && from && to);
        const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
        QVERIFY(pdf >= 0);
        printers->setCurrentIndex(pdf);
        name->setText(file);
        copies->setValue(choice.copies);
        collate->setChecked(choice.collate);
        if (choice.from > 0) {
            range->setChecked(true);
            from->setValue(choice.from);
            to->setValue(choice.to);
        }
        dialog->accept();
    });
}

} // namespace PrintDialogAnswers
