#include "main/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The stored spelling of a section or value name, found whatever its case: the names were
// case-blind where the settings used to live, and older files spell some of them
// differently ("Lastdir", "color"). Empty when there is none.
QString StoredName(const QStringList& names, const QString& name)
{
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

bool FindValue(QSettings& store, const QString& section, const QString& name, QString& text)
{
    const QString group = StoredName(store.childGroups(), section);
    if (group.isEmpty())
        return false;
    store.beginGroup(group);
    const QString key = StoredName(store.childKeys(), name);
    if (!key.isEmpty()) {
        const QVariant v = store.value(key);
        // An unquoted comma in a hand-edited file makes the INI reader split the text.
        text =
            v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
    }
    store.endGroup();
    return !key.isEmpty();
}

bool ParseDecimal(const QString& text, int32_t& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        i = 1;
    }
    if (i == t.size())
        return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

class TReader {
public:
    explicit TReader(QSettings& store) : FStore(store) { }

    void Text(const char* section, const char* name, QString& field)
    {
        QString t;
        if (FindValue(FStore, QString::fromLatin1(section), QString::fromLatin1(name), t))
            field = t;
    }
    void Int(const char* section, const char* name, int32_t& field)
    {
        QString t;
        int32_t v = 0;
        if (FindValue(FStore, QString::fromLatin1(section), QString::fromLatin1(name), t) &&
            ParseDecimal(t, v))
            field = v;
    }
    void Bool(const char* section, const char* name, bool& field)
    {
        int32_t v = field ? 1 : 0;
        Int(section, name, v);
        field = v != 0;
    }

private:
    QSettings& FStore;
};

class TWriter {
public:
    explicit TWriter(QSettings& store) : FStore(store) { }

    void Text(const char* section, const char* name, const QString& value)
    {
        FStore.setValue(Key(section, name), value);
    }
    void Int(const char* section, const char* name, int32_t value)
    {
        FStore.setValue(Key(section, name), QString::number(value));
    }
    void Bool(const char* section, const char* name, bool value)
    {
        FStore.setValue(Key(section, name), value ? QStringLiteral("1") : QStringLiteral("0"));
    }

private:
    // A value stored under another spelling of its name (or of its section's) would otherwise
    // survive beside the new one and win the next case-blind read.
    QString Key(const char* section, const char* name)
    {
        const QString s = QString::fromLatin1(section);
        const QString n = QString::fromLatin1(name);
        for (const QString& group : FStore.childGroups()) {
            if (group.compare(s, Qt::CaseInsensitive) != 0)
                continue;
            FStore.beginGroup(group);
            for (const QString& key : FStore.childKeys())
                if ((group != s || key != n) && key.compare(n, Qt::CaseInsensitive) == 0)
                    FStore.remove(key);
            FStore.endGroup();
        }
        return s + u'/' + n;
    }

    QSettings& FStore;
};

const char* RecentName(int i)
{
    static const char* const names[6] = {
        "RecentFile0", "RecentFile1", "RecentFile2", "RecentFile3", "RecentFile4", "RecentFile5"};
    return names[i];
}

} // namespace

TSettingsFolders DefaultSettingsFolders()
{
    TSettingsFolders f;
    f.CurrentFolder = QDir::currentPath();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh account may have no documents folder; a new song saved there would fail.
    if (docs.isEmpty() || !QDir(docs).exists())
        docs = QDir::homePath();
    f.ProgramFolder = QDir::cleanPath(docs);
    return f;
}

ProgramOptions DefaultProgramOptions(const TSettingsFolders& folders)
{
    ProgramOptions o;
    o.InstallDir = folders.CurrentFolder;
    o.LastDir = folders.ProgramFolder + u'/';
    o.WorkDir = folders.ProgramFolder;
    return o;
}

ProgramOptions ReadSettings(QSettings& store, const TSettingsFolders& folders)
{
    ProgramOptions o = DefaultProgramOptions(folders);
    TReader r(store);
    r.Bool("Options", "Prompts", o.Prompts);
    r.Bool("Options", "TabPrompt", o.TabPrompt);
    r.Bool("Options", "TabDurations", o.TabDurations);
    r.Bool("Options", "ShowChordChartMessage", o.ShowChordChartMessage);
    r.Bool("Options", "ShowHints", o.ShowHints);
    r.Bool("Options", "AdvancedMode", o.AdvancedMode);
    r.Text("Options", "Lastdir", o.LastDir);
    r.Text("Options", "LastFileName", o.LastFileName);
    r.Bool("Options", "LoadLastFile", o.LoadLastFile);
    r.Text("Options", "InstallDir", o.InstallDir);
    r.Int("Options", "TunerNoteDuration", o.TunerNoteDuration);
    r.Int("Midi", "Device", o.MidiDevice);
    r.Text("Midi", "MenuPatchName", o.MenuPatchName);
    r.Int("Midi", "MenuPatchTag", o.MenuPatchTag);
    r.Text("Midi", "MenuTuningName", o.MenuTuningName);
    r.Text("Midi", "TuningSpelling", o.TuningSpelling);
    for (int i = 0; i < 6; ++i)
        r.Text("Recent", RecentName(i), o.RecentFiles[i]);
    r.Bool("Options", "TabMode", o.TabMode);
    r.Int("Font", "Charset", o.FontCharset);
    r.Int("Font", "color", o.FontColor);
    r.Int("Font", "Height", o.FontHeight);
    r.Int("Font", "Size", o.FontSize);
    r.Int("Font", "Style", o.FontStyle);
    r.Text("Font", "Name", o.FontName);
    r.Text("Options", "WorkDir", o.WorkDir);
    r.Bool("Options", "ScaleRestrictor", o.ScaleRestrictor);
    r.Bool("Options", "ShowMixerAfterFileOpen", o.ShowMixerAfterFileOpen);
    r.Int("CCOptions", "DotID", o.DotID);
    r.Int("Options", "LastTip", o.LastTip);

    // Values no control could have produced would reach an output port or a font as garbage.
    const ProgramOptions d;
    if (o.MidiDevice < -1)
        o.MidiDevice = d.MidiDevice;
    if (o.FontStyle < 0 || o.FontStyle > 15)
        o.FontStyle = d.FontStyle;
    if (o.FontSize < 2 || o.FontSize > 200)
        o.FontSize = d.FontSize;
    if (o.FontColor < 0 || o.FontColor > 0xFFFFFF)
        o.FontColor = d.FontColor;
    if (o.FontName.trimmed().isEmpty())
        o.FontName = d.FontName;
    return o;
}

void WriteSettings(QSettings& store, const ProgramOptions& o, bool writeDevice, const QString& version)
{
    TWriter w(store);
    w.Bool("Options", "Prompts", o.Prompts);
    w.Bool("Options", "TabPrompt", o.TabPrompt);
    w.Bool("Options", "TabDurations", o.TabDurations);
    w.Bool("Options", "ShowChordChartMessage", o.ShowChordChartMessage);
    w.Bool("Options", "ShowHints", o.ShowHints);
    w.Bool("Options", "AdvancedMode", o.AdvancedMode);
    w.Text("Options", "InstallDir", o.InstallDir);
    w.Int("Options", "TunerNoteDuration", o.TunerNoteDuration);
    w.Text("Options", "LastDir", o.LastDir);
    w.Text("Options", "LastFileName", o.LastFileName);
    w.Bool("Options", "LoadLastFile", o.LoadLastFile);
    if (writeDevice)
        w.Int("Midi", "Device", o.MidiDevice);
    w.Text("Midi", "MenuPatchName", o.MenuPatchName);
    w.Int("Midi", "MenuPatchTag", o.MenuPatchTag);
    w.Text("Midi", "MenuTuningName", o.MenuTuningName);
    w.Text("Midi", "TuningSpelling", o.TuningSpelling);
    for (int i = 0; i < 6; ++i)
        w.Text("Recent", RecentName(i), o.RecentFiles[i]);
    w.Bool("Options", "TabMode", o.TabMode);
    w.Int("Font", "Charset", o.FontCharset);
    w.Int("Font", "Color", o.FontColor);
    w.Int("Font", "Height", o.FontHeight);
    w.Int("Font", "Size", o.FontSize);
    w.Int("Font", "Style", o.FontStyle);
    w.Text("Font", "Name", o.FontName);
    w.Text("Options", "WorkDir", o.WorkDir);
    w.Bool("Options", "ScaleRestrictor", o.ScaleRestrictor);
    w.Bool("Options", "ShowMixerAfterFileOpen", o.ShowMixerAfterFileOpen);
    w.Text("Version", "CurrentVersion", version);
    w.Int("CCOptions", "DotID", o.DotID);
    w.Int("Options", "LastTip", o.LastTip);
    store.sync();
}

QString SettingsFilePath(const QString& productTitle)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + u'/' + productTitle + QStringLiteral(".ini");
}

TFontStyles StyleCodeToFontStyles(int32_t code)
{
    TFontStyles s;
    s.Bold = (code & 8) != 0;
    s.Italic = (code & 4) != 0;
    s.Underline = (code & 2) != 0;
    s.StrikeOut = (code & 1) != 0;
    return s;
}
