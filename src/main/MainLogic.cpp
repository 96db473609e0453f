/*
 * Small rules without state of their own: each takes plain values and returns a result or changes
 * the argument it was given. DurationCodeFromControls and SelectDurationControls are the two
 * directions of one coding, and AddRecentFile hands a path already listed to PromoteRecentFile.
 */
#include "main/MainLogic.h"

#include "song/NoteNames.h"
#include "song/Tuning.h"

#include <QFileInfo>

int32_t DurationCodeFromControls(const TDurationControls& Controls)
{
    // Button 4 gives 4, dotted 104, triplet 1004. Dotted wins when both boxes are set.
    int32_t Code = Controls.Button;
    if (Controls.Dotted)
        Code += 100;
    else if (Controls.Triplet)
        Code += 1000;
    return Code;
}

void SelectDurationControls(int32_t Code, TDurationControls& Controls)
{
    static const char Letters[] = "WHQESTF";
    Controls.Dotted = false;
    Controls.Triplet = false;
    // 104 becomes dotted with 4 left, 1004 triplet with 4 left; button 4 then gives " E", which
    // the prefix below turns into ".E" or "/E".
    if (Code > 10 && Code < 1000) {
        Controls.Dotted = true;
        Code -= 100;
    } else if (Code > 1000) {
        Controls.Triplet = true;
        Code -= 1000;
    }
    if (Code >= 1 && Code <= 7) {
        Controls.Button = Code;
        Controls.Token = std::string(" ") + Letters[Code - 1];
    }
    // The prefixed forms carry no blank; the line parsers trim the field, so both measure alike.
    auto trimmed = [&] {
        std::string t = Controls.Token;
        // The cast keeps bytes above 127 from turning negative and passing for blanks.
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
            t.erase(t.begin());
        return t;
    };
    if (Controls.Triplet)
        Controls.Token = "/" + trimmed();
    else if (Controls.Dotted)
        Controls.Token = "." + trimmed();
}

QString CommandLineFileName(const QStringList& Arguments)
{
    QStringList parts;
    // Argument 0 is the program itself.
    for (int i = 1; i < Arguments.size() && i <= 20; ++i)
        parts.append(Arguments[i]);
    return parts.join(u' ').trimmed();
}

QString CommandLineSongNotice(const QString& Name)
{
    if (Name.isEmpty())
        return QString();
    const QFileInfo Info(Name);
    // A folder also exists, so it is tested first to get its own text.
    if (Info.isDir())
        return QStringLiteral("\"%1\" is a folder, not a song file; a new song is started.").arg(Name);
    if (!Info.exists())
        return QStringLiteral("The song file \"%1\" was not found; a new song is started.").arg(Name);
    if (!Info.isFile())
        return QStringLiteral("\"%1\" is a pipe or a device, not a song file; a new song is started.")
            .arg(Name);
    return QString();
}

bool IsSongFileForPage(const QString& Path, const std::string& FileExt)
{
    const QString Name = QFileInfo(Path).fileName();
    const int dot = Name.lastIndexOf(u'.');
    // Only the path's side is lower-cased, so FileExt has to come in lower case and without its
    // dot. "Song.v2.TAB" is compared as ".tab".
    return dot >= 0 && Name.mid(dot).toLower() == u'.' + QString::fromStdString(FileExt);
}

int32_t CheckedMidiDevice(int32_t Device, int32_t DeviceCount)
{
    // With two devices -1, 0 and 1 pass; 2 falls back, since 2 < 3.
    if (Device < -1 || DeviceCount < Device + 1)
        return -1;
    return Device;
}

QString StatusLineText(int CaretLine, int Count)
{
    return QStringLiteral("Line:  %1 of %2").arg(CaretLine + 1).arg(Count + 1);
}

QString StatusBytesText(int Characters)
{
    return QStringLiteral("Bytes: %1").arg(Characters);
}

bool IsEditingCharacter(QChar C)
{
    const char16_t u = C.unicode();
    return u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'_' || u == u'|' ||
        (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

void AddRecentFile(std::array<QString, 6>& Recent, const QString& Path)
{
    for (const QString& r : Recent) {
        if (r == Path) {
            PromoteRecentFile(Recent, Path);
            return;
        }
    }
    // Runs from the end so that each entry is copied before it is overwritten.
    for (int i = 5; i > 0; --i)
        Recent[i] = Recent[i - 1];
    Recent[0] = Path;
}

void PromoteRecentFile(std::array<QString, 6>& Recent, QString Name)
{
    // Starts at 1 because the first entry needs no swap; an unknown name changes nothing.
    // Promoting C in A, B, C, D gives C, B, A, D.
    for (int i = 1; i < 6; ++i) {
        if (Recent[i] == Name) {
            Recent[i] = Recent[0];
            Recent[0] = Name;
            return;
        }
    }
}

QString StripAccelerators(QString Text)
{
    return Text.remove(u'&');
}

QString GetTuningDisplayText(const TTabStorage& Page)
{
    return QString::fromStdString(TuningDisplayText(Page));
}

int32_t PreviewKeyCode(int QtKey)
{
    if (QtKey == Qt::Key_Up)
        return 38;
    if (QtKey == Qt::Key_Down)
        return 40;
    return 0;
}

QString MainCaption(const QString& CaptionTitle, const QString& SongFileName)
{
    return CaptionTitle + QStringLiteral("  -  ") + QFileInfo(SongFileName).fileName();
}
