// SPDX-License-Identifier: GPL-3.0-or-later
// An empty Qt Widgets program: the measure against which Quarnel's start-up
// is compared.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Empty"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(602, 349);
    window.show();
    return QApplication::exec();
}
