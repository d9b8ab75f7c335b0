// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt Widgets window with one label and one push button: it pays for fonts
// and text as Quarnel's main window does, and so is the measure its showing
// is compared with.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Label"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Label"));
    auto* content = new QWidget(&window);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("A label"), content));
    layout->addWidget(new QPushButton(QStringLiteral("A button"), content));
    window.setCentralWidget(content);
    window.resize(602, 349);
    window.show();
    return QApplication::exec();
}
