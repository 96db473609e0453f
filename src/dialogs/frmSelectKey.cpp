/*
 * Shows twelve note buttons arranged like a piano octave and returns the number of the one
 * clicked. All note buttons share one slot, which finds out who sent the click and reads the key
 * number from its "Tag" property. It stores that in SelectedKey and ends exec with the Ok result,
 * which Ask requires before it reads the key; the other exits end with Cancel.
 */
#include "dialogs/frmSelectKey.h"

#include <QPushButton>

#include "dialogs/CenterOnScreen.h"
#include "dialogs/ModalResult.h"

namespace {

constexpr int KeyWidth = 64;
constexpr int KeyHeight = 230;
constexpr int KeyGap = 8;
// The fixed positions computed in the constructor depend on this size, so changing a key's size or
// gap means checking that everything still fits.
constexpr int ClientWidth = 572;
constexpr int ClientHeight = 543;

} // namespace

TFrmSelectKey::TFrmSelectKey(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmSelectKey"));
    setWindowTitle(QStringLiteral("Single Click To Select Scale Key"));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette Back = palette();
    Back.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(Back);

    // Takes the member pointer by reference, so one call creates the button, fills the named
    // member and enters it in FKeyButtons under its key number.
    auto MakeKey = [this](QPushButton*& Button, const char* Name, int Key, bool Sharp) {
        // A name with two spellings joined by a slash is split over two lines to fit the narrow
        // key.
        Button = new QPushButton(KeyName(Key).replace(u'/', u'\n'), this);
        Button->setObjectName(QString::fromLatin1(Name));
        Button->setProperty("Tag", Key);
        Button->setFixedSize(KeyWidth, KeyHeight);
        Button->setCursor(Qt::PointingHandCursor);
        Button->setAutoDefault(false);
        Button->setStyleSheet(Sharp
                ? QStringLiteral("QPushButton { background: black; color: white; font: bold 12pt; "
                                 "border: 2px solid #404040; border-radius: 4px; }"
                                 "QPushButton:hover { background: #303060; }")
                : QStringLiteral("QPushButton { background: white; color: black; font: bold 14pt; "
                                 "border: 2px solid black; border-radius: 4px; }"
                                 "QPushButton:hover { background: #e0e0ff; }"));
        connect(Button, &QPushButton::clicked, this, &TFrmSelectKey::BitBtnCClick);
        FKeyButtons[static_cast<size_t>(Key)] = Button;
    };
    // Keys count semitones upward from A = 1, so C is 4 and A flat is 12. The calls follow the
    // keyboard's order instead, and the explicit number keeps the two apart.
    MakeKey(BitBtnC, "BitBtnC", 4, false);
    MakeKey(BitBtnD, "BitBtnD", 6, false);
    MakeKey(BitBtnE, "BitBtnE", 8, false);
    MakeKey(BitBtnF, "BitBtnF", 9, false);
    MakeKey(BitBtnG, "BitBtnG", 11, false);
    MakeKey(BitBtnA, "BitBtnA", 1, false);
    MakeKey(BitBtnB, "BitBtnB", 3, false);
    MakeKey(BitBtnDb, "BitBtnDb", 5, true);
    MakeKey(BitBtnEb, "BitBtnEb", 7, true);
    MakeKey(BitBtnGb, "BitBtnGb", 10, true);
    MakeKey(BitBtnAb, "BitBtnAb", 12, true);
    MakeKey(BitBtnBB, "BitBtnBB", 2, true);

    // Naturals side by side in the lower row; each sharp in the upper row over the gap between
    // the two naturals it lies between.
    const int Left = (ClientWidth - 7 * KeyWidth - 6 * KeyGap) / 2;
    // The left margin above comes to (572 - 448 - 48) / 2 = 38, which centres the seven naturals.
    const int Top = 14;
    const int LowerTop = Top + KeyHeight + 12;
    QPushButton* const Naturals[] = {BitBtnC, BitBtnD, BitBtnE, BitBtnF, BitBtnG, BitBtnA, BitBtnB};
    for (int I = 0; I < 7; ++I)
        Naturals[I]->move(Left + I * (KeyWidth + KeyGap), LowerTop);
    // The number is the index of the natural to the left. Index 2 is absent because no key lies
    // between E and F.
    const std::pair<QPushButton*, int> Sharps[] = {
        {BitBtnDb, 0}, {BitBtnEb, 1}, {BitBtnGb, 3}, {BitBtnAb, 4}, {BitBtnBB, 5}};
    // Half a key plus half a gap centres the button over the gap: D flat starts at 38 + 32 + 4 =
    // 74 and has its middle at 106, between C ending at 102 and D starting at 110.
    for (const auto& [Button, After] : Sharps)
        Button->move(Left + After * (KeyWidth + KeyGap) + KeyWidth / 2 + KeyGap / 2, Top);

    BitBtnCancel = new QPushButton(QStringLiteral("Close"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    BitBtnCancel->setProperty("Tag", -1);
    BitBtnCancel->setAutoDefault(false);
    BitBtnCancel->adjustSize();
    // Runs after adjustSize, so a wide caption keeps its natural width and a short one is widened
    // to 90.
    BitBtnCancel->resize(std::max(BitBtnCancel->width(), 90), BitBtnCancel->height());
    // Its right edge lands at 572 - 38 = 534, in line with the last natural key.
    BitBtnCancel->move(
        ClientWidth - BitBtnCancel->width() - Left, ClientHeight - BitBtnCancel->height() - 10);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFrmSelectKey::BitBtnCancelClick);
}

std::optional<int> TFrmSelectKey::Ask(QWidget* Owner, const QString& Caption)
{
    TFrmSelectKey Picker(Owner);
    Picker.setWindowTitle(Caption);
    // SelectedKey is read only after an Ok; otherwise the caller gets an empty result, not a
    // default key.
    if (Picker.exec() != ModalResult::Ok)
        return std::nullopt;
    return Picker.SelectedKey;
}

QString TFrmSelectKey::KeyName(int Key)
{
    // The leading colons reach the global function; without them the member would call itself.
    const std::string_view Name = ::KeyName(Key);
    return QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size()));
}

QPushButton* TFrmSelectKey::KeyButton(int Key) const
{
    // Place 0 is never filled, since keys start at 1; numbers outside 1 to 12 give a null pointer.
    return Key >= 1 && Key <= 12 ? FKeyButtons[static_cast<size_t>(Key)] : nullptr;
}

void TFrmSelectKey::BitBtnCClick()
{
    // sender is null when the slot is called directly and not by a signal; the dialog then stays
    // open.
    const QObject* Button = sender();
    if (!Button)
        return;
    SelectedKey = Button->property("Tag").toInt();
    done(ModalResult::Ok);
}

void TFrmSelectKey::BitBtnCancelClick()
{
    done(ModalResult::Cancel);
}

void TFrmSelectKey::reject()
{
    // Esc and closing the window come through here and end with the same code as the Close button.
    done(ModalResult::Cancel);
}

void TFrmSelectKey::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CenterOnScreen(this);
}
