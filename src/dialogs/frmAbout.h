#pragma once
// The about box: the product title and version, a picture of the instrument, the notice lines and
// links to the maker's web page and support mail.

#include <functional>

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // OpenLink opens an address through the desktop and answers an error text (empty when it worked).
    TfrmAbout(QString ProductTitle, QString Version, QWidget* Parent = nullptr);

    void Run(std::function<QString(const QString&)> OpenLink);
    void Prepare();

    QLabel* LabelProgramName = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Notice1 = nullptr;
    QLabel* Notice2 = nullptr;
    QPushButton* btnMSInfo = nullptr; // the desktop has no such tool here: never shown
    QPushButton* btnOK = nullptr;
    QLabel* Label1 = nullptr; // the web page
    QLabel* Label2 = nullptr; // the support mail
    QLabel* LinkError = nullptr;

    std::function<QString(const QString&)> OpenLink;

public slots:
    void Label1Click();
    void Label2Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Open(const QString& Address);
    QString FProductTitle, FVersion;
};

// The about box's picture: a mandolin drawn in 57 x 81 pixels.
QPixmap DrawAboutPicture();
