#pragma once
// Watches for the real message boxes a test makes the program show: each one is recorded with
// its text and text format, then answered with its default button (or OK).

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <vector>

class TMessageBoxWatch {
public:
    struct TSeen {
        QString Text;
        Qt::TextFormat Format = Qt::AutoText;
    };

    TMessageBoxWatch()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Box || Box == FLast)
                return;
            FLast = Box;
            Seen.push_back({Box->text(), Box->textFormat()});
            QAbstractButton* Button = Box->defaultButton();
            if (!Button)
                Button = Box->button(QMessageBox::Ok);
            if (Button)
                Button->click();
            else
                Box->reject();
        });
        FTimer.start(5);
    }

    std::vector<TSeen> Seen;

private:
    QTimer FTimer;
    QPointer<QMessageBox> FLast;
};
