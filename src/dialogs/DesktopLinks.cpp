/*
 * Builds the support mail link, locates the help page and a text editor, and hands addresses,
 * files and programs to the desktop. OpenHelpPage and StartTextEditor first run their finder and
 * turn an empty answer into an error text, so a missing page or editor is reported before anything
 * is launched.
 */
#include "dialogs/DesktopLinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#ifndef VORLANE_DATA_DIR
#define VORLANE_DATA_DIR ""
#endif

QString SupportMailUrl(const QString& ProductTitle)
{
    QUrl Url;
    Url.setScheme(QStringLiteral("mailto"));
    Url.setPath(SupportMailAddress);
    QUrlQuery Query;
    Query.addQueryItem(QStringLiteral("subject"), QStringLiteral(" Support For ") + ProductTitle);
    Url.setQuery(Query);
    return Url.toString(QUrl::FullyEncoded);
}

QString FindHelpPage(const QString& ProgramFolder)
{
    const QString Page = QStringLiteral("HelpHTML/helpcontents.html");
    QStringList Folders{ProgramFolder, ProgramFolder + QStringLiteral("/../share/vorlane")};
    // The data folder compiled in is tried last, so a copy beside the program wins.
    if (*VORLANE_DATA_DIR)
        Folders << QString::fromUtf8(VORLANE_DATA_DIR);
    for (const QString& Folder : Folders) {
        const QFileInfo Info(QDir(Folder).filePath(Page));
        // An empty folder name would make QDir search the current directory.
        if (!Folder.isEmpty() && Info.isFile())
            return Info.canonicalFilePath();
    }
    return {};
}

QStringList KnownTextEditors()
{
    return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
        QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"), QStringLiteral("pluma"),
        QStringLiteral("featherpad"), QStringLiteral("leafpad")};
}

QString FindTextEditor()
{
    for (const QString& Name : KnownTextEditors()) {
        const QString Path = QStandardPaths::findExecutable(Name);
        if (!Path.isEmpty())
            return Path;
    }
    return {};
}

QString OpenDesktopUrl(const QString& Address)
{
    // Accepts an incomplete address too: a bare host name becomes a web URL.
    const QUrl Url = QUrl::fromUserInput(Address);
    if (!Url.isValid() || !QDesktopServices::openUrl(Url))
        return QStringLiteral("Could not open ") + Address;
    return {};
}

QString OpenHelpPage(const QString& ProgramFolder)
{
    const QString Page = FindHelpPage(ProgramFolder);
    if (Page.isEmpty())
        return QStringLiteral("The help page HelpHTML/helpcontents.html was not found beside the program.");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Page)))
        return QStringLiteral("Could not open the help page ") + Page;
    return {};
}

QString StartTextEditor()
{
    const QString Editor = FindTextEditor();
    if (Editor.isEmpty())
        return QStringLiteral("No text editor was found (looked for %1).")
            .arg(KnownTextEditors().join(u", "));
    // The editor runs on its own and can outlive the program; success means that it started.
    if (!QProcess::startDetached(Editor, {}))
        return QStringLiteral("Could not start ") + Editor;
    return {};
}
