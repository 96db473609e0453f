// The program body: the application, the main window, the message loop.

#include <QApplication>

#include "main/frmMain.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TMainWindowSetup setup;
    setup.Arguments = QApplication::arguments();
    TfrmMain main(std::move(setup));
    main.show();
    return QApplication::exec();
}
