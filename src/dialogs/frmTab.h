#pragma once
// The tablature window: the song drawn as tablature (printable page by page) or written as
// plain text (saved as a text file or copied to the clipboard).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "song/TabStorage.h"
#include "views/TabPainter.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QScrollArea;
class TTabView;

// Graphic and ASCII styles, as the radio group numbers them and the TabMode setting keeps them.
inline constexpr int32_t TabModeGraphic = 0;
inline constexpr int32_t TabModeAscii = 1;

struct TTabViewRequest {
    std::vector<std::string> Lines; // the page's lines grouped by bars, closed by an empty line
    TTabStorage Page;
    int32_t Tempo = 120;
    std::string SongTitle;
    std::string SongFileName; // names the title when there is none, and the saved text file
    bool Durations = true;    // TabDurations
    int32_t TabMode = TabModeGraphic;
    std::string LastDir; // where the save dialog opens
};

class TfrmTab : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally; answers the style it was left in (the new TabMode).
    static int32_t Show(QWidget* Owner, const TTabViewRequest& Request);

    explicit TfrmTab(QWidget* Owner = nullptr);
    ~TfrmTab() override;

    // Builds both views from the request and opens in its style.
    void Load(const TTabViewRequest& Request);
    int32_t TabMode() const { return FTabMode; }
    const TTabSheet& Sheet() const { return FSheet; }

    // Prints every page on Printer (set up already); answers the pages printed.
    int PrintTab(QPrinter& Printer);
    // Writes the text view to FileName changed to ".txt"; answers the error text.
    std::string SaveAsciiTabTo(const std::string& FileName);

    // The window's questions and notices, replaced by the tests.
    std::function<QString(const QString& Dir, const QString& Name)> ChooseSaveFile;
    std::function<bool(QPrinter& Printer)> ConfirmPrint;
    std::function<void(const QString& Text, bool Warning)> ShowMessage;

    QScrollArea* ScrollBox1 = nullptr;
    TTabView* PaintBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnCopy = nullptr;
    QGroupBox* RadioGroupTabType = nullptr;
    QRadioButton* rbGraphicTab = nullptr;
    QRadioButton* rbAsciiTab = nullptr;

public slots:
    void RadioGroupTabTypeClick();
    void btnPrintClick();
    void btnSaveClick();
    void btnCopyClick();
    void btnExitClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void RefreshView();
    void BuildAsciiTab();
    void BarOverflowed();
    void Notify(const QString& Text, bool Warning);

    TTabViewRequest FRequest;
    TTabSheet FSheet;
    int32_t FTabMode = TabModeGraphic;
    bool FOverflowWarned = false;
};

inline constexpr const char* TabOverflowWarning = "Exit this window and then use \"Editor/Group Lines By "
                                                  "Bar\" menu command to format lines by bar measures.";
