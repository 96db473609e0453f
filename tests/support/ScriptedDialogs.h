#pragma once
// Answers the window's dialogs from a script and remembers the values each was handed.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "dialogs/DialogSeam.h"

class TScriptedDialogs : public TDialogSeam {
public:
    // nullopt (Cancel) once a script runs out.
    std::deque<std::optional<int>> Tempos;
    std::deque<std::optional<std::string>> TimeSignatures;
    std::vector<int> HandedTempos;
    std::vector<std::string> HandedTimeSignatures;
    std::deque<std::optional<TFindRequest>> Finds;
    std::deque<std::optional<TReplaceRequest>> Replaces;
    std::deque<std::optional<int>> LineNumbers;
    std::deque<QString> SingleLines; // empty (Cancel) once it runs out
    QStringList HandedSelections;
    std::vector<int> HandedLineCounts;
    // The options dialog: each step runs with the live preview and the panic button the
    // window handed in, then answers; no step at all answers Cancel.
    struct TOptionsStep {
        std::function<void(TfrmOptions::TFontPreview&, std::function<void()>&)> WhileOpen;
        std::optional<TOptionsAnswer> Answer;
    };
    std::deque<TOptionsStep> OptionsSteps;
    std::vector<TOptionsRequest> HandedOptions;
    std::deque<TMixerSummaryAnswer> MixerSummaries;
    std::vector<TMixerSummaryRequest> HandedMixerSummaries;
    int AboutBoxes = 0;
    QString AboutTitle, AboutVersion;
    std::function<QString(const QString&)> AboutLinks;
    // What went to the desktop, and the error each answers (empty: it worked).
    QStringList OpenedUrls, HelpFolders;
    int TextEditorStarts = 0;
    QString DesktopError;

    std::optional<int> EnterTempo(QWidget*, int Tempo) override
    {
        HandedTempos.push_back(Tempo);
        return Next(Tempos);
    }
    std::optional<std::string> EnterTimeSignature(QWidget*, const std::string& TimeSignature) override
    {
        HandedTimeSignatures.push_back(TimeSignature);
        return Next(TimeSignatures);
    }

    std::optional<TFindRequest> Find(QWidget*, const QString& Selected) override
    {
        HandedSelections << Selected;
        return Next(Finds);
    }
    std::optional<TReplaceRequest> Replace(QWidget*, const QString& Selected) override
    {
        HandedSelections << Selected;
        return Next(Replaces);
    }
    std::optional<int> GoToLine(QWidget*, int Count) override
    {
        HandedLineCounts.push_back(Count);
        return Next(LineNumbers);
    }
    QString InputSingleLine(QWidget*, const QString&, const QString&, bool, int) override
    {
        if (SingleLines.empty())
            return {};
        QString Answer = SingleLines.front();
        SingleLines.pop_front();
        return Answer;
    }
    std::optional<TOptionsAnswer> Options(QWidget*, const TOptionsRequest& Request,
        TfrmOptions::TFontPreview Preview, std::function<void()> Panic) override
    {
        HandedOptions.push_back(Request);
        if (OptionsSteps.empty())
            return std::nullopt;
        TOptionsStep Step = OptionsSteps.front();
        OptionsSteps.pop_front();
        if (Step.WhileOpen)
            Step.WhileOpen(Preview, Panic);
        return Step.Answer;
    }
    TMixerSummaryAnswer MixerSummary(QWidget*, const TMixerSummaryRequest& Request) override
    {
        HandedMixerSummaries.push_back(Request);
        if (MixerSummaries.empty())
            return {0, Request.ShowMixerAfterFileOpen};
        TMixerSummaryAnswer Answer = MixerSummaries.front();
        MixerSummaries.pop_front();
        return Answer;
    }
    void About(QWidget*, const QString& ProductTitle, const QString& Version,
        std::function<QString(const QString&)> OpenLink) override
    {
        ++AboutBoxes;
        AboutTitle = ProductTitle;
        AboutVersion = Version;
        AboutLinks = std::move(OpenLink);
    }
    QString OpenUrl(const QString& Address) override
    {
        OpenedUrls << Address;
        return DesktopError;
    }
    QString OpenHelpPage(const QString& ProgramFolder) override
    {
        HelpFolders << ProgramFolder;
        return DesktopError;
    }
    QString StartTextEditor() override
    {
        ++TextEditorStarts;
        return DesktopError;
    }

private:
    template <class T> static std::optional<T> Next(std::deque<std::optional<T>>& Script)
    {
        std::optional<T> Answer;
        if (!Script.empty()) {
            Answer.swap(Script.front());
            Script.pop_front();
        }
        return Answer;
    }
};
