#pragma once

#include "Windows.h"

#include <QWidget>

class QGroupBox;
class QPlainTextEdit;

// The quick tips.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(Windows& windows);

    static QStringList tips();

    QGroupBox* GroupBox1;
    QPlainTextEdit* RichEdit1;
};
