/*
 * Checks the song document without a main window: the question before unsaved changes are lost,
 * the rule for when a save needs a new name, failed reads and writes, and the modified flags of
 * the pages. The fixture gives each test one mandolin page and a temporary folder. Scripted
 * prompts stand in for the user, answering from a queue and recording what was shown.
 */
#include "main/SongDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/ScriptedPrompts.h"

namespace {

class SongDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page list is emptied first, so that AllocateTab makes the only page. That page is
        // then filled and made current, because CurrentPage is used by the tests.
        Document.Pages().Count = 0;
        std::string message;
        AllocateTab(Document.Pages(), message);
        Document.Pages().Page(1) = NewInstrumentPage("MANDOLIN");
        Document.Pages().FCurrentTab = 1;
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    QTemporaryDir Dir;
    // Declared before Document, whose initialiser takes it. Both hold the same object, so a test
    // can queue answers and read the messages that the document caused.
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
};

TEST_F(SongDocument, SaveQuestion)
{
    struct Case {
        const char* Name;
        bool Modified;
        std::deque<TPromptAnswer> Answers;
        bool SaveWorks;
        bool MayGo;
        int Saves;
    } cases[] = {
        {"not modified: nothing asked", false, {}, true, true, 0},
        {"no", true, {TPromptAnswer::No}, true, true, 0},
        {"cancel", true, {TPromptAnswer::Cancel}, true, false, 0},
        {"yes, saved", true, {TPromptAnswer::Yes}, true, true, 1},
        {"yes, the save failed", true, {TPromptAnswer::Yes}, false, false, 1},
    };
    Document.SetFileName(QStringLiteral("/songs/a.vxl"));
    for (const Case& c : cases) {
        // The prompts object lives through all the cases, so the messages of the previous one are
        // removed before they are counted.
        Prompts->Shown.clear();
        Prompts->Answers = c.Answers;
        Document.SetAllModified(c.Modified);
        int saves = 0;
        // The save callback returns nothing, so its success shows in the page's Modified flag. In
        // the last case it runs once but leaves the flag set, and AskSaveChanges has to answer
        // false.
        const bool mayGo = Document.AskSaveChanges([&] {
            ++saves;
            if (c.SaveWorks)
                Document.CurrentPage().Modified = false;
        });
        EXPECT_EQ(mayGo, c.MayGo) << c.Name;
        EXPECT_EQ(saves, c.Saves) << c.Name;
        EXPECT_EQ(Prompts->Shown.size(), c.Modified ? 1 : 0) << c.Name;
        if (c.Modified) {
            EXPECT_EQ(Prompts->Shown[0], "Save changes to /songs/a.vxl?") << c.Name;
        }
    }
}

TEST_F(SongDocument, APlainSaveMayReplaceOnlyItsOwnFile)
{
    const QString untitled = Document.UntitledFileName(Dir.path());
    EXPECT_EQ(untitled, Path(QStringLiteral("Untitled.vxl")));
    // NewFile sets the name without claiming the file. A plain save is therefore fine while
    // nothing exists there, but needs a name as soon as a file turns up that this song didn't
    // write.
    Document.NewFile(untitled);
    EXPECT_FALSE(Document.SaveNeedsName()) << "no file there yet";
    QFile f(untitled);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an earlier song");
    f.close();
    EXPECT_TRUE(Document.SaveNeedsName());
    ASSERT_TRUE(Document.Write(untitled, {"A, 0, x, x, x, Q"}));
    EXPECT_FALSE(Document.SaveNeedsName()) << "written by this song";
    Document.NewFile(untitled);
    EXPECT_TRUE(Document.SaveNeedsName()) << "a new song owns no file";

    // A song read from a file owns it.
    std::vector<std::string> lines;
    ASSERT_TRUE(TSongDocument::ReadFileLines(untitled, lines));
    // ReadFileLines is static and only fills the lines. It's TakeHeader, given the file name, that
    // makes the song the owner.
    Document.TakeHeader(lines, untitled);
    EXPECT_FALSE(Document.SaveNeedsName());
    EXPECT_EQ(Document.Song().Tempo, 120);
}

TEST_F(SongDocument, AFailedWriteIsShownAndOwnsNothing)
{
    const QString folder = Path(QStringLiteral("taken"));
    // A folder already stands at the target path, so the file can't be opened for writing.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(Document.Write(folder, {"A, 0, x, x, x, Q"}));
    ASSERT_EQ(Prompts->Shown.size(), 1);
    std::vector<std::string> lines;
    EXPECT_FALSE(TSongDocument::ReadFileLines(Path(QStringLiteral("missing.vxl")), lines));
}

TEST_F(SongDocument, ModifiedFlagsComeBack)
{
    Document.SetAllModified(true);
    // The flags are a copy, so they keep the earlier state while every page is set to unmodified.
    const std::vector<bool> flags = Document.ModifiedFlags();
    Document.SetAllModified(false);
    EXPECT_FALSE(Document.AnyPageModified());
    Document.RestoreModifiedFlags(flags);
    EXPECT_TRUE(Document.AnyPageModified());
    // The product name passed in labels the first filter; two semicolons separate filters in Qt's
    // file dialogs.
    EXPECT_EQ(Document.SongFilter(QStringLiteral("Vorlane Mandolin")),
        "Vorlane Mandolin files (*.vxl );;All Files (*)");
}

} // namespace
