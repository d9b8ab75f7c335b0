// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Presents the quick tips as unchanging text in a framed box. Everything happens in the
// constructor: it makes the widgets, takes the lines from the static tips(), joins them into one
// text and sets the window's size and position.
TForm1::TForm1()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarnel Tips"));

    GroupBox1 = new QGroupBox;
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RichEdit1 = new QPlainTextEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setPlainText(tips().join(QLatin1Char('\n')));
    RichEdit1->setReadOnly(true);
    // Disabling goes further than read-only: the box takes no focus and no selection. The palette
    // change below is needed because of it.
    RichEdit1->setEnabled(false);
    // Lines break just where tips() ends them, so the indented second lines stay under their tip.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setAccessibleName(QStringLiteral("Quick tips"));
    // Disabled text keeps the normal colour so that the tips stay readable.
    QPalette readable = RichEdit1->palette();
    readable.setColor(QPalette::Disabled, QPalette::Text,
                      readable.color(QPalette::Active, QPalette::Text));
    RichEdit1->setPalette(readable);
    auto* inner = new QVBoxLayout(GroupBox1);
    // Adding to a layout also sets the parent: RichEdit1 goes to GroupBox1 and GroupBox1 to the
    // dialog, whose destruction then frees both.
    inner->addWidget(RichEdit1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    resize(369, 194);
    move(200, 104);
}

// A tip too long for one line is split over two entries, the second led by ten spaces. Empty
// entries become blank lines once the constructor joins the list.
QStringList TForm1::tips()
{
    const QString indent(10, QLatin1Char(' '));
    return {
        QString(),
        QStringLiteral("Tip 1: Use images that are squares. Most of the effects are made to "),
        indent + QStringLiteral("work on square images."),
        QString(),
        QStringLiteral("Tip 2: For most of the effect parameters, uses numbers less than 5. "),
        indent + QStringLiteral("This will produce smoother effects."),
        QString(),
        QStringLiteral("Tip 3: Don't use more than 20-30 frames per slide. It will take forever "),
        indent + QStringLiteral("to render the frames."),
        QString(11, QLatin1Char(' ')),
    };
}
