#include "main/MainLogic.h"

#include "song/Tuning.h"

#include <QFileInfo>

int32_t DurationCodeFromControls(const TDurationControls& controls)
{
    int32_t code = controls.Button;
    if (controls.Dotted)
        code += 100;
    else if (controls.Triplet)
        code += 1000;
    return code;
}

void SelectDurationControls(int32_t code, TDurationControls& controls)
{
    static const char Letters[] = "WHQESTF";
    controls.Dotted = false;
    controls.Triplet = false;
    if (code > 10 && code < 1000) {
        controls.Dotted = true;
        code -= 100;
    } else if (code > 1000) {
        controls.Triplet = true;
        code -= 1000;
    }
    if (code >= 1 && code <= 7) {
        controls.Button = code;
        controls.Token = std::string(" ") + Letters[code - 1];
    }
    // The prefixed forms carry no blank; the line parsers trim the field, so both measure alike.
    auto trimmed = [&] {
        std::string t = controls.Token;
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
            t.erase(t.begin());
        return t;
    };
    if (controls.Triplet)
        controls.Token = "/" + trimmed();
    else if (controls.Dotted)
        controls.Token = "." + trimmed();
}

QString CommandLineFileName(const QStringList& arguments)
{
    QStringList parts;
    for (int i = 1; i < arguments.size() && i <= 20; ++i)
        parts.append(arguments[i]);
    return parts.join(u' ').trimmed();
}

bool IsSongFileForPage(const QString& path, const std::string& fileExt)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot).toLower() == u'.' + QString::fromStdString(fileExt);
}

int32_t CheckedMidiDevice(int32_t device, int32_t deviceCount)
{
    if (device < -1 || deviceCount < device + 1)
        return -1;
    return device;
}

QString StatusLineText(int caretLine, int count)
{
    return QStringLiteral("Line:  %1 of %2").arg(caretLine + 1).arg(count + 1);
}

QString StatusBytesText(int characters)
{
    return QStringLiteral("Bytes: %1").arg(characters);
}

bool IsEditingCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'_' || u == u'|' ||
        (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

void AddRecentFile(std::array<QString, 6>& recent, const QString& path)
{
    for (const QString& r : recent) {
        if (r.compare(path, Qt::CaseInsensitive) == 0) {
            PromoteRecentFile(recent, path);
            return;
        }
    }
    for (int i = 5; i > 0; --i)
        recent[i] = recent[i - 1];
    recent[0] = path;
}

void PromoteRecentFile(std::array<QString, 6>& recent, const QString& name)
{
    for (int i = 1; i < 6; ++i) {
        if (StripAccelerators(recent[i]) == name) {
            recent[i] = recent[0];
            recent[0] = name;
            return;
        }
    }
}

QString StripAccelerators(QString text)
{
    return text.remove(u'&');
}

QString GetTuningDisplayText(const TTabStorage& Page)
{
    static const char* const Names[12] = {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};
    auto noteName = [&](int Slot, int Fret) {
        const int note = OpenStringNote(Page.Tuning, Slot) + Fret;
        return QString::fromLatin1(Names[((note - 40) % 12 + 12) % 12]);
    };
    QStringList items;
    switch (Page.HighestString) {
    case 5:
        for (int s = 5; s >= 0; --s)
            items << noteName(s, 0);
        break;
    case 4:
        items << noteName(5, 5);
        for (int s = 4; s >= 1; --s)
            items << noteName(s, 0);
        items << QString();
        break;
    case 3:
        for (int s = 5; s >= 2; --s)
            items << noteName(s, 0);
        items << QString() << QString();
        break;
    default:
        return QString();
    }
    return items.join(u' ');
}

QString MainCaption(const QString& captionTitle, const QString& songFileName)
{
    return captionTitle + QStringLiteral("  -  ") + QFileInfo(songFileName).fileName();
}
