/*
 * Builds a fixed-size black box with its labels placed by hand, fills in the changing texts just
 * before showing, and opens its two links. Run stores the link opener, calls Prepare and blocks
 * until the box is closed. The link labels are plain labels without a click signal, so the dialog
 * watches them through an event filter; a click ends in Open, which shows the outcome in
 * LinkError.
 */
#include "dialogs/frmAbout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "dialogs/DesktopLinks.h"

// Painted back to front: each later shape covers the earlier ones, so the neck overlaps the body
// and the strings, drawn last, run over the head, neck and sound hole down to the bridge at y 67.
QPixmap DrawAboutPicture()
{
    QPixmap Picture(57, 81);
    Picture.fill(Qt::black);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    // Body: a pear of two arcs, with the sound hole and the bridge.
    QPainterPath Body;
    Body.moveTo(28.5, 30);
    Body.cubicTo(52, 34, 56, 76, 28.5, 78);
    Body.cubicTo(1, 76, 5, 34, 28.5, 30);
    P.setPen(QPen(QColor(255, 210, 120), 1.5));
    P.setBrush(QColor(176, 76, 0));
    P.drawPath(Body);
    P.setBrush(Qt::black);
    P.drawEllipse(QPointF(28.5, 50), 5, 5);
    P.setPen(QPen(QColor(230, 230, 230), 2));
    P.drawLine(QPointF(22, 67), QPointF(35, 67));
    // Neck and head with the tuning pegs.
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(90, 45, 10));
    P.drawRect(QRectF(25.5, 6, 6, 26));
    P.setBrush(QColor(120, 60, 15));
    P.drawRoundedRect(QRectF(23, 1, 11, 9), 2, 2);
    P.setBrush(QColor(220, 220, 220));
    for (int I = 0; I < 2; ++I) {
        P.drawEllipse(QPointF(21, 3.5 + I * 4), 1.5, 1.5);
        P.drawEllipse(QPointF(36, 3.5 + I * 4), 1.5, 1.5);
    }
    // Strings, in pairs.
    P.setPen(QPen(QColor(240, 240, 240), 0.6));
    for (double X : {27.0, 28.0, 29.0, 30.0})
        P.drawLine(QPointF(X, 8), QPointF(X, 67));
    return Picture;
}

TfrmAbout::TfrmAbout(QString ProductTitle, QString Version, QWidget* Parent)
    : QDialog(Parent), FProductTitle(std::move(ProductTitle)), FVersion(std::move(Version))
{
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed before any label is placed, because Centred stretches each label over
    // width().
    setFixedSize(308, 494);
    setAutoFillBackground(true);
    QPalette Pal = palette();
    Pal.setColor(QPalette::Window, Qt::black);
    setPalette(Pal);

    // The height is measured after the style is set and before word wrap goes on, so it is that of
    // the unwrapped text. Plain text keeps a title or version with markup characters from being
    // read as rich text.
    auto Centred = [this](QLabel* L, int Top, const QString& Style) {
        L->setTextFormat(Qt::PlainText);
        L->setAlignment(Qt::AlignHCenter);
        L->setStyleSheet(Style);
        L->setGeometry(0, Top, width(), L->sizeHint().height());
        L->setWordWrap(true);
    };
    LabelProgramName = new QLabel(this);
    QFont Title = LabelProgramName->font();
    Title.setPixelSize(19);
    Title.setBold(true);
    LabelProgramName->setFont(Title);
    Centred(LabelProgramName, 50, QStringLiteral("color: yellow"));
    Image1 = new QLabel(this);
    Image1->setPixmap(DrawAboutPicture());
    Image1->setGeometry(130, 138, 57, 81);
    Image1->hide();
    lblVersion = new QLabel(this);
    Centred(lblVersion, 240, QStringLiteral("color: white"));
    Notice1 = new QLabel(QStringLiteral("Tablature editor and MIDI player"), this);
    Centred(Notice1, 264, QStringLiteral("color: white"));
    Notice2 = new QLabel(QStringLiteral("Free to use and to share; no warranty of any kind."), this);
    Centred(Notice2, 286, QStringLiteral("color: silver"));
    btnMSInfo = new QPushButton(QStringLiteral("System Info"), this);
    btnMSInfo->setGeometry(71, 330, 75, 25);
    btnMSInfo->hide();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(168, 330, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    Label1 = new QLabel(MakerWebAddress, this);
    Label2 = new QLabel(SupportMailAddress, this);
    Centred(Label1, 420, QStringLiteral("color: white; text-decoration: underline"));
    Centred(Label2, 444, QStringLiteral("color: aqua; text-decoration: underline"));
    LinkError = new QLabel(this);
    Centred(LinkError, 370, QStringLiteral("color: #ff8080"));
    // Replaces the geometry Centred gave: 288 pixels wide and 40 high, so a longer error text has
    // room to wrap above the links at 420.
    LinkError->setGeometry(10, 370, width() - 20, 40);
    for (QLabel* L : {Label1, Label2}) {
        L->setCursor(Qt::PointingHandCursor);
        L->installEventFilter(this);
    }
}

// Fills in what can differ between showings and clears the error left by an earlier link. The box
// is centred by its own fixed size: on a 1920 x 1080 screen it lands at 806, 293.
void TfrmAbout::Prepare()
{
    Image1->show();
    lblVersion->setText(QStringLiteral("Version ") + FVersion);
    LabelProgramName->setText(FProductTitle);
    LinkError->clear();
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() / 2 - width() / 2, Screen->geometry().height() / 2 - height() / 2);
}

// The opener is stored before exec because the links can be clicked only while exec runs.
void TfrmAbout::Run(std::function<QString(const QString&)> Opener)
{
    OpenLink = std::move(Opener);
    Prepare();
    exec();
}

// An empty OpenLink falls back to the desktop function. The result is written even when it is
// empty, which wipes the message of an earlier failed try.
void TfrmAbout::Open(const QString& Address)
{
    const QString Error = OpenLink ? OpenLink(Address) : OpenDesktopUrl(Address);
    LinkError->setText(Error);
}

void TfrmAbout::Label1Click()
{
    Open(MakerWebAddress);
}

// The address is built from the product title by SupportMailUrl; the label's own text is only what
// the user sees.
void TfrmAbout::Label2Click()
{
    Open(SupportMailUrl(FProductTitle));
}

// The filter only looks on: the event still goes to the base class, so the labels keep their
// normal handling.
bool TfrmAbout::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        if (Watched == Label1)
            Label1Click();
        else if (Watched == Label2)
            Label2Click();
    }
    return QDialog::eventFilter(Watched, Event);
}
