/*
 * Moves the program options between one record and an INI store through a single table, which
 * pairs each section and name with a pointer to the record's field. Reading starts from the
 * defaults, overlays whatever the store holds in usable form, then puts out-of-range values back
 * to their defaults. Writing walks the same table and first removes entries that differ only in
 * case, so that the two directions agree. The functions open and close groups on the shared
 * QSettings object, so it must have no group open when they are called.
 */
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
    // The first match in the store's order wins; an exact spelling gets no preference, which is
    // why the writer removes the variants.
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// Leaves the text alone unless both names are found. A stored but empty value still counts as
// found, so it can replace a default with an empty string.
bool FindValue(QSettings& Store, const QString& section, const QString& name, QString& text)
{
    const QString group = StoredName(Store.childGroups(), section);
    if (group.isEmpty())
        return false;
    Store.beginGroup(group);
    const QString key = StoredName(Store.childKeys(), name);
    if (!key.isEmpty()) {
        const QVariant v = Store.value(key);
        // An unquoted comma in a hand-edited file makes the INI reader split the text.
        text =
            v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
    }
    // The group is closed even when the key is missing; otherwise the next lookup would search
    // inside this section.
    Store.endGroup();
    return !key.isEmpty();
}

// Accepts an optional sign and decimal digits, with blanks allowed around them but not inside. On
// failure the value is untouched, which lets callers keep their default.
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
        // Checking after each digit keeps the 64-bit sum from overflowing on long input. The bound
        // is one above INT32_MAX because the sign is applied later: the digits of "-2147483648"
        // must pass here.
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    // Without a minus sign, 2147483648 got through the loop and is refused here.
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Overlays stored values on fields that already hold their defaults: a missing or unreadable value
// leaves the field as it was.
class TReader {
public:
    explicit TReader(QSettings& Store) : FStore(Store) { }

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
        // The current field goes in as the number, so a missing or malformed value brings back the
        // same boolean. Any stored number other than 0 reads as true.
        int32_t v = field ? 1 : 0;
        Int(section, name, v);
        field = v != 0;
    }

private:
    QSettings& FStore;
};

// Stores each value as text under the exact names given, after Key has cleared other spellings of
// the same entry.
class TWriter {
public:
    explicit TWriter(QSettings& Store) : FStore(Store) { }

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
        // childGroups and childKeys return lists of their own, so removing keys inside the loops
        // does not disturb the iteration.
        for (const QString& group : FStore.childGroups()) {
            if (group.compare(s, Qt::CaseInsensitive) != 0)
                continue;
            FStore.beginGroup(group);
            // Only the exact section and name together are spared. Writing Options/LastDir removes
            // "Options/Lastdir" and "options/LastDir" but keeps an existing Options/LastDir for
            // setValue to overwrite.
            for (const QString& key : FStore.childKeys())
                if ((group != s || key != n) && key.compare(n, Qt::CaseInsensitive) == 0)
                    FStore.remove(key);
            FStore.endGroup();
        }
        return s + u'/' + n;
    }

    QSettings& FStore;
};

// Every stored value once, in the order they are written: section, name as written (read
// case-blind, so older spellings such as "Lastdir" still read), and the field.
struct TSettingEntry {
    // The kind says which of the three member pointers below is set. The other two are null and
    // must not be followed, so code that uses an entry has to switch on the kind first.
    enum TKind { Text, Int, Bool } Kind;
    const char* Section;
    const char* Name;
    QString ProgramOptions::*TextField = nullptr;
    int32_t ProgramOptions::*IntField = nullptr;
    bool ProgramOptions::*BoolField = nullptr;
};

// These three helpers set the kind and its matching pointer together; the typed parameter makes
// the compiler refuse a field of the wrong type.
constexpr TSettingEntry TextSetting(const char* Section, const char* Name, QString ProgramOptions::*Field)
{
    return {TSettingEntry::Text, Section, Name, Field, nullptr, nullptr};
}
constexpr TSettingEntry IntSetting(const char* Section, const char* Name, int32_t ProgramOptions::*Field)
{
    return {TSettingEntry::Int, Section, Name, nullptr, Field, nullptr};
}
constexpr TSettingEntry BoolSetting(const char* Section, const char* Name, bool ProgramOptions::*Field)
{
    return {TSettingEntry::Bool, Section, Name, nullptr, nullptr, Field};
}

// The device and the recent files are written apart: the device only when it was checked,
// the recent files from their array.
const TSettingEntry SettingsTable[] = {
    BoolSetting("Options", "Prompts", &ProgramOptions::Prompts),
    BoolSetting("Options", "TabPrompt", &ProgramOptions::TabPrompt),
    BoolSetting("Options", "TabDurations", &ProgramOptions::TabDurations),
    BoolSetting("Options", "ShowChordChartMessage", &ProgramOptions::ShowChordChartMessage),
    BoolSetting("Options", "ShowHints", &ProgramOptions::ShowHints),
    BoolSetting("Options", "AdvancedMode", &ProgramOptions::AdvancedMode),
    TextSetting("Options", "InstallDir", &ProgramOptions::InstallDir),
    IntSetting("Options", "TunerNoteDuration", &ProgramOptions::TunerNoteDuration),
    TextSetting("Options", "LastDir", &ProgramOptions::LastDir),
    TextSetting("Options", "LastFileName", &ProgramOptions::LastFileName),
    BoolSetting("Options", "LoadLastFile", &ProgramOptions::LoadLastFile),
    TextSetting("Midi", "MenuPatchName", &ProgramOptions::MenuPatchName),
    IntSetting("Midi", "MenuPatchTag", &ProgramOptions::MenuPatchTag),
    TextSetting("Midi", "MenuTuningName", &ProgramOptions::MenuTuningName),
    TextSetting("Midi", "TuningSpelling", &ProgramOptions::TuningSpelling),
    BoolSetting("Options", "TabMode", &ProgramOptions::TabMode),
    IntSetting("Font", "Charset", &ProgramOptions::FontCharset),
    IntSetting("Font", "Color", &ProgramOptions::FontColor),
    IntSetting("Font", "Height", &ProgramOptions::FontHeight),
    IntSetting("Font", "Size", &ProgramOptions::FontSize),
    IntSetting("Font", "Style", &ProgramOptions::FontStyle),
    TextSetting("Font", "Name", &ProgramOptions::FontName),
    TextSetting("Options", "WorkDir", &ProgramOptions::WorkDir),
    BoolSetting("Options", "ScaleRestrictor", &ProgramOptions::ScaleRestrictor),
    BoolSetting("Options", "ShowMixerAfterFileOpen", &ProgramOptions::ShowMixerAfterFileOpen),
    IntSetting("CCOptions", "DotID", &ProgramOptions::DotID),
    IntSetting("Options", "LastTip", &ProgramOptions::LastTip),
};
constexpr const char* DeviceSection = "Midi";
constexpr const char* DeviceName = "Device";

// The index must be 0 to 5; it is not checked.
const char* RecentName(int Index)
{
    static const char* const Names[6] = {
        "RecentFile0", "RecentFile1", "RecentFile2", "RecentFile3", "RecentFile4", "RecentFile5"};
    return Names[Index];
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
    // cleanPath drops a trailing separator, which DefaultProgramOptions relies on when it appends
    // its own.
    f.ProgramFolder = QDir::cleanPath(docs);
    return f;
}

// Only the three folder fields are filled here; the others keep the initial values from the
// struct. LastDir ends in a slash while WorkDir does not.
ProgramOptions DefaultProgramOptions(const TSettingsFolders& Folders)
{
    ProgramOptions o;
    o.InstallDir = Folders.CurrentFolder;
    o.LastDir = Folders.ProgramFolder + u'/';
    o.WorkDir = Folders.ProgramFolder;
    return o;
}

ProgramOptions ReadSettings(QSettings& Store, const TSettingsFolders& Folders)
{
    // The defaults must be in place before the reader runs, since it writes only the fields it
    // finds.
    ProgramOptions o = DefaultProgramOptions(Folders);
    TReader r(Store);
    for (const TSettingEntry& e : SettingsTable)
        switch (e.Kind) {
        case TSettingEntry::Text:
            r.Text(e.Section, e.Name, o.*e.TextField);
            break;
        case TSettingEntry::Int:
            r.Int(e.Section, e.Name, o.*e.IntField);
            break;
        case TSettingEntry::Bool:
            r.Bool(e.Section, e.Name, o.*e.BoolField);
            break;
        }
    r.Int(DeviceSection, DeviceName, o.MidiDevice);
    for (int i = 0; i < 6; ++i)
        r.Text("Recent", RecentName(i), o.RecentFiles[i]);

    // Values no control could have produced would reach an output port or a font as garbage.
    const ProgramOptions d;
    // -1 is let through because it is the default itself; there is no upper limit here.
    if (o.MidiDevice < -1)
        o.MidiDevice = d.MidiDevice;
    // The style is four bits, so 15 is all of them set.
    if (o.FontStyle < 0 || o.FontStyle > 15)
        o.FontStyle = d.FontStyle;
    if (o.FontSize < 2 || o.FontSize > 200)
        o.FontSize = d.FontSize;
    // The colour is three bytes, so anything above 0xFFFFFF has bits outside them.
    if (o.FontColor < 0 || o.FontColor > 0xFFFFFF)
        o.FontColor = d.FontColor;
    // An empty name in the store has replaced the default by now, so it is put back here.
    if (o.FontName.trimmed().isEmpty())
        o.FontName = d.FontName;
    return o;
}

// Nothing here calls sync: the values reach the file when QSettings next syncs by itself or is
// destroyed.
void WriteSettings(QSettings& Store, const ProgramOptions& o, bool WriteDevice, const QString& Version)
{
    TWriter w(Store);
    for (const TSettingEntry& e : SettingsTable)
        switch (e.Kind) {
        case TSettingEntry::Text:
            w.Text(e.Section, e.Name, o.*e.TextField);
            break;
        case TSettingEntry::Int:
            w.Int(e.Section, e.Name, o.*e.IntField);
            break;
        case TSettingEntry::Bool:
            w.Bool(e.Section, e.Name, o.*e.BoolField);
            break;
        }
    if (WriteDevice)
        w.Int(DeviceSection, DeviceName, o.MidiDevice);
    // All six slots are written, empty ones too, so a path that has left the list does not stay in
    // the store.
    for (int i = 0; i < 6; ++i)
        w.Text("Recent", RecentName(i), o.RecentFiles[i]);
    w.Text("Version", "CurrentVersion", Version);
}

// Unlike ReadSettings, this uses names in their stored case and checks no values: every key
// directly in the section other than SoundFont is passed on as text. A missing sound font gives an
// empty string.
TMidiDeviceSettings ReadSynthSettings(QSettings& Store)
{
    TMidiDeviceSettings Sound;
    Sound.SoundFont = Store.value(QStringLiteral("Synth/SoundFont")).toString().toStdString();
    Store.beginGroup(QStringLiteral("Synth"));
    for (const QString& Key : Store.childKeys())
        if (Key != QStringLiteral("SoundFont"))
            Sound.Synth[Key.toStdString()] = Store.value(Key).toString().toStdString();
    Store.endGroup();
    return Sound;
}

QString SettingsFilePath(const QString& ProductTitle)
{
    // The generic location is shared by all programs, so the title in the file name is what tells
    // this file apart. The folder is not created here.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + u'/' + ProductTitle + QStringLiteral(".ini");
}

// Each bit is tested by itself, so 12 (8 + 4) gives bold italic and 5 (4 + 1) gives italic with
// strike-out. Higher bits are ignored.
TFontStyles StyleCodeToFontStyles(int32_t Code)
{
    TFontStyles s;
    s.Bold = (Code & 8) != 0;
    s.Italic = (Code & 4) != 0;
    s.Underline = (Code & 2) != 0;
    s.StrikeOut = (Code & 1) != 0;
    return s;
}
