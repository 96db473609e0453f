// The real message boxes of the prompt layer show their text as plain text, so a song or file
// name that holds markup shows as it stands and never becomes a live link.
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "../support/MessageBoxWatch.h"
#include "../support/QtApp.h"
#include "main/UserPrompts.h"

TEST(UserPrompts, EveryBoxShowsItsTextAsPlainText)
{
    EnsureQApp();
    const QString Name = QStringLiteral("Save changes to <a href=\"https://example.com\">tune.vxl?");
    TUserPrompts Prompts;
    const struct {
        const char* What;
        std::function<TPromptAnswer()> Show;
        TPromptAnswer Default;
    } Cases[] = {
        {"ConfirmYesNoCancel", [&] { return Prompts.ConfirmYesNoCancel(nullptr, Name); }, TPromptAnswer::Yes},
        {"ConfirmYesNo", [&] { return Prompts.ConfirmYesNo(nullptr, Name); }, TPromptAnswer::Yes},
        {"Error",
            [&] {
                Prompts.Error(nullptr, Name);
                return TPromptAnswer::Ok;
            },
            TPromptAnswer::Ok},
        {"Message",
            [&] {
                Prompts.Message(nullptr, Name);
                return TPromptAnswer::Ok;
            },
            TPromptAnswer::Ok},
    };
    for (const auto& C : Cases) {
        TMessageBoxWatch Watch;
        EXPECT_EQ(C.Show(), C.Default) << C.What;
        ASSERT_EQ(Watch.Seen.size(), 1u) << C.What;
        EXPECT_EQ(Watch.Seen[0].Text, Name) << C.What;
        EXPECT_EQ(Watch.Seen[0].Format, Qt::PlainText) << C.What;
    }
}
