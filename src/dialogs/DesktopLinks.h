#pragma once
// What the program hands to the desktop: its web page, support mail and video channel (built in,
// never read from settings), the local help page beside the installed program, and the text
// editor. Each start answers an error text for the user, empty when it worked.

#include <QString>
#include <QStringList>

inline const QString MakerWebAddress = QStringLiteral("https://www.vorlane.example/");
inline const QString SupportMailAddress = QStringLiteral("support@vorlane.example");
inline const QString VideoChannelAddress = QStringLiteral("https://video.vorlane.example/channel/vorlane");

// "mailto:" + the support address + "?subject= Support For " + the product title, percent-encoded.
QString SupportMailUrl(const QString& ProductTitle);

// The help page "HelpHTML/helpcontents.html" looked for beside the program (the build copies it
// there), then in the installed data folder; empty when none exists.
QString FindHelpPage(const QString& ProgramFolder);

// The first text editor of the desktop found on the search path, or empty.
QString FindTextEditor();
QStringList KnownTextEditors();

// Opens a web or mail address, or a local file, through the desktop.
QString OpenDesktopUrl(const QString& Address);
QString OpenHelpPage(const QString& ProgramFolder);
// Starts the text editor with no arguments (never through a shell).
QString StartTextEditor();
