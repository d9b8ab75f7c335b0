// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TipsWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Shows a fixed list of tips as plain text in a window with minimise and close buttons but no
// maximise button. The constructor joins the lines from tips() into one text, builds the view
// inside its group box and then sizes the window with fitToFont(). changeEvent() runs the same
// sizing again whenever the font changes.
TipsWindow::TipsWindow()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarnel Tips"));

    group = new QGroupBox;
    group->setObjectName(QStringLiteral("GroupBox1"));
    tipsView = new QPlainTextEdit;
    tipsView->setObjectName(QStringLiteral("RichEdit1"));
    tipsView->setPlainText(tips().join(QLatin1Char('\n')));
    tipsView->setReadOnly(true);
    // Read-only text could still take the focus and be selected; disabling the view rules out
    // both.
    tipsView->setEnabled(false);
    tipsView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tipsView->setAccessibleName(QStringLiteral("Quick tips"));
    // Disabled text keeps the normal colour so that the tips stay readable.
    QPalette readable = tipsView->palette();
    readable.setColor(QPalette::Disabled, QPalette::Text,
                      readable.color(QPalette::Active, QPalette::Text));
    tipsView->setPalette(readable);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(tipsView);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // Measures tipsView, so it has to come after the view is made.
    fitToFont();
    move(200, 104);
}

// 369 × 194 at the usual font; a larger one makes it larger, as many
// characters to a line and lines to the window.
void TipsWindow::fitToFont()
{
    const QFontMetrics metrics = tipsView->fontMetrics();
    // With an average character width of 7 the product is 336 and 369 stands; with 8 it is 384 and
    // the window widens. Likewise a line spacing of 14 gives 182, so 194 stands, and 15 gives 195.
    resize(std::max(369, metrics.averageCharWidth() * 48),
           std::max(194, metrics.lineSpacing() * 13));
}

void TipsWindow::changeEvent(QEvent* event)
{
    // A font change sets the size anew, so a size the user dragged the window to is not kept.
    if (event->type() == QEvent::FontChange)
        fitToFont();
    QDialog::changeEvent(event);
}

QStringList TipsWindow::tips()
{
    const QString indent(10, QLatin1Char(' '));
    // Each entry becomes a line of its own in the view, which may wrap it further; the empty ones
    // set the tips apart.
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
