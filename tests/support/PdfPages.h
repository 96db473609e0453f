#pragma once
// Pages of a PDF file as images, through pdftoppm, for tests that look at printed output.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// Renders every page of Pdf at Dpi into images (empty when pdftoppm is missing or fails).
inline std::vector<QImage> PdfPageImages(const QString& Pdf, int Dpi)
{
    std::vector<QImage> Pages;
    QTemporaryDir Dir;
    if (!Dir.isValid())
        return Pages;
    QProcess Convert;
    Convert.start(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"), Pdf,
            Dir.filePath(QStringLiteral("page"))});
    if (!Convert.waitForFinished(120000) || Convert.exitCode() != 0)
        return Pages;
    QStringList Files = QDir(Dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& File : Files)
        Pages.push_back(QImage(Dir.filePath(File)).convertToFormat(QImage::Format_Grayscale8));
    return Pages;
}

// The box around every pixel darker than Threshold; a null rect for a blank image.
inline QRect InkBox(const QImage& Image, int Threshold = 160)
{
    int Left = Image.width(), Top = Image.height(), Right = -1, Bottom = -1;
    for (int Y = 0; Y < Image.height(); ++Y) {
        const uchar* Row = Image.constScanLine(Y);
        for (int X = 0; X < Image.width(); ++X) {
            if (Row[X] < Threshold) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
        }
    }
    return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Whether some pixel in Box is darker than Threshold.
inline bool HasInk(const QImage& Image, const QRect& Box, int Threshold = 160)
{
    const QRect B = Box.intersected(Image.rect());
    for (int Y = B.top(); Y <= B.bottom(); ++Y) {
        const uchar* Row = Image.constScanLine(Y);
        for (int X = B.left(); X <= B.right(); ++X)
            if (Row[X] < Threshold)
                return true;
    }
    return false;
}
