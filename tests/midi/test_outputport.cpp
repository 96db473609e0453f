#include "midi/MidiOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "midi/CaptureDevice.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t Msg(uint8_t Status, uint8_t Data1, uint8_t Data2)
{
    return PackShortMessage(Status, Data1, Data2);
}

class OutputPort : public ::testing::Test {
protected:
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory Scope{Devices};
    TCaptureLog& Log = *Devices->Log;

    // An active port on Id with the opening left out of the log.
    std::unique_ptr<TMidiOutputPort> Open(int32_t Id)
    {
        auto port = std::make_unique<TMidiOutputPort>();
        port->SetPortId(Id);
        port->SetActive(true);
        return port;
    }
};

// Remembers the driver notifications it is handed.
class TListeningPort : public TMidiOutputPort {
public:
    std::vector<uint32_t> Messages;
    void DriverMessage(uint32_t Msg, uintptr_t, uintptr_t) override { Messages.push_back(Msg); }
};

TEST_F(OutputPort, NewPortIsInactiveOnDeviceZero)
{
    TMidiOutputPort port;
    EXPECT_EQ(port.PortId(), 0);
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.GetHandle(), 0u);
    port.NoteOn(0, 60, 100);
    port.SetPatch(0, 24, 0);
    port.ResetControllers();
    port.AllNotesOff();
    EXPECT_THAT(Log.All(), IsEmpty());
}

TEST_F(OutputPort, PortsWithOneIdShareOneDevice)
{
    auto a = Open(1);
    auto b = Open(1);
    EXPECT_EQ(Log.Count(TCaptureKind::Open), 1);
    EXPECT_EQ(a->GetHandle(), b->GetHandle());
    EXPECT_NE(a->GetHandle(), 0u);
    EXPECT_THAT(OpenOutputDeviceIds(), ElementsAre(1));

    a->SetActive(false);
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 0);
    EXPECT_TRUE(b->Active());
    b->SetActive(false);
    EXPECT_EQ(Log.Count(TCaptureKind::Reset), 1);
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 1);
    EXPECT_THAT(OpenOutputDeviceIds(), IsEmpty());
    // The device is reset before it closes.
    const auto all = Log.All();
    EXPECT_EQ(all[all.size() - 2].Kind, TCaptureKind::Reset);
    EXPECT_EQ(all.back().Kind, TCaptureKind::Close);
}

TEST_F(OutputPort, SettingActiveToItsValueDoesNothing)
{
    TMidiOutputPort port;
    port.SetActive(false);
    EXPECT_THAT(Log.All(), IsEmpty());
    port.SetActive(true);
    port.SetActive(true);
    EXPECT_EQ(Log.Count(TCaptureKind::Open), 1);
    // Had the second call added a second client, this would leave the device open.
    port.SetActive(false);
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 1);
    EXPECT_THAT(OpenOutputDeviceIds(), IsEmpty());
}

TEST_F(OutputPort, UnknownDeviceCannotBeOpened)
{
    TMidiOutputPort port;
    port.SetPortId(7);
    try {
        port.SetActive(true);
        FAIL() << "opened a device that does not exist";
    } catch (const EMidiOutputPort& e) {
        EXPECT_STREQ(e.what(), "Unable to open port");
    }
    EXPECT_FALSE(port.Active());
    EXPECT_THAT(OpenOutputDeviceIds(), IsEmpty());
    // A later good id still opens.
    port.SetPortId(0);
    port.SetActive(true);
    EXPECT_THAT(OpenOutputDeviceIds(), ElementsAre(0));
}

TEST_F(OutputPort, ChangingPortIdMovesAnActivePort)
{
    auto port = Open(0);
    port->NoteOn(0, 60, 100);
    Log.Clear();
    port->SetPortId(1);
    EXPECT_TRUE(port->Active());
    EXPECT_THAT(OpenOutputDeviceIds(), ElementsAre(1));
    EXPECT_THAT(Log.Shorts(0), ElementsAre(Msg(0x80, 60, 0))); // its note stopped on the old one
    EXPECT_EQ(port->NoteCount(0, 60), 0);

    // An inactive port only takes the id.
    TMidiOutputPort idle;
    idle.SetPortId(-1);
    EXPECT_FALSE(idle.Active());
    EXPECT_EQ(idle.PortId(), -1);
    // A move to a missing device leaves the port inactive and the old device closed.
    EXPECT_THROW(port->SetPortId(9), EMidiOutputPort);
    EXPECT_FALSE(port->Active());
    EXPECT_THAT(OpenOutputDeviceIds(), IsEmpty());
}

TEST_F(OutputPort, EachPortSwitchesOffOnlyItsOwnNotes)
{
    auto a = Open(0);
    auto b = Open(0);
    a->NoteOn(0, 60, 100);
    a->NoteOn(0, 60, 90);
    b->NoteOn(1, 64, 100);
    Log.Clear();
    b->AllNotesOff();
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x81, 64, 0)));
    Log.Clear();
    a->AllNotesOff();
    // Started twice, switched off twice; a second call finds nothing left.
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 60, 0), Msg(0x80, 60, 0)));
    Log.Clear();
    a->AllNotesOff();
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(OutputPort, NoteCountsFollowNoteOnAndOff)
{
    auto port = Open(0);
    port->NoteOff(2, 50); // never started: sent, count stays 0
    EXPECT_EQ(port->NoteCount(2, 50), 0);
    port->NoteOn(2, 50, 80);
    port->NoteOn(2, 50, 80);
    EXPECT_EQ(port->NoteCount(2, 50), 2);
    port->OutEvent({0x92, 50, 0}); // velocity 0 is a note-off
    EXPECT_EQ(port->NoteCount(2, 50), 1);
    port->NoteOff(2, 50);
    EXPECT_EQ(port->NoteCount(2, 50), 0);
    EXPECT_THAT(Log.Shorts(),
        ElementsAre(
            Msg(0x82, 50, 0), Msg(0x92, 50, 80), Msg(0x92, 50, 80), Msg(0x92, 50, 0), Msg(0x82, 50, 0)));
}

TEST_F(OutputPort, MessagesThatCannotBeSentAreDropped)
{
    auto port = Open(0);
    const TMidiEventBytes dropped[] = {
        {0xF0, 1, 2},
        {0xFF, 0x2F, 0},
        {0xF8, 0, 0},    // system messages
        {0x40, 60, 100}, // a data byte where the status belongs
        {0x90, 200, 100},
        {0x90, 60, 128}, // data bytes above 127
        {0xB0, 130, 1},
        {0xB0, 7, 255},
        {0xC0, 128, 0},
        {0xE0, 0, 200},
    };
    for (const auto& e : dropped)
        port->OutEvent(e);
    port->NoteOn(0, 300, 100); // would wrap to a valid note if cut to a byte
    port->NoteOn(16, 60, 100);
    port->NoteOn(-1, 60, 100);
    port->NoteOff(0, 60, 128);
    port->SetPatch(0, 128, 0);
    port->SetPatch(0, 5, 16);
    port->SetPatch(-1, 5, 0);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(port->NoteCount(0, note), 0);

    // A program change has one data byte; whatever sits in the second is not sent.
    port->OutEvent({0xC3, 5, 200});
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC3, 5, 0)));
}

TEST_F(OutputPort, SetPatchSkipsWhatTheDeviceAlreadyHas)
{
    auto a = Open(0);
    auto b = Open(0);
    for (int ch : {0, 9, 15}) {
        Log.Clear();
        a->SetPatch(0, 0, ch); // a fresh device already has program 0
        EXPECT_THAT(Log.Shorts(), IsEmpty()) << ch;
        a->SetPatch(0, 24, ch);
        a->SetPatch(0, 24, ch);
        b->SetPatch(0, 24, ch); // remembered per device, not per port
        EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC0 + ch, 24, 0))) << ch;
    }
    // A program change sent as an event is remembered too.
    Log.Clear();
    a->OutEvent({0xC1, 40, 0});
    a->SetPatch(0, 40, 1);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC1, 40, 0)));
}

TEST_F(OutputPort, BankSelectFollowsTheDeviceDefinition)
{
    struct Case {
        TBankChangeRec Rec;
        std::vector<uint32_t> Sent;
    };
    const Case cases[] = {
        {TBankChangeRec::Controller(0), {Msg(0xB2, 0, 3), Msg(0xC2, 0, 0)}},
        {TBankChangeRec::ProgramTable({10, 11, 12, 13, 14, 15, 16, 17}), {Msg(0xC2, 13, 0), Msg(0xC2, 0, 0)}},
        {TBankChangeRec{}, {Msg(0xC2, 0, 0)}}, // unknown method: the bank is only remembered
    };
    for (const auto& c : cases) {
        auto definition = std::make_shared<TInstrument>();
        definition->BankChangeRec = c.Rec;
        InstrumentDefinitions[1] = definition;
        auto port = Open(1);
        Log.Clear();
        port->SetPatch(3, 0, 2); // a new bank sends the program even when it is the same
        port->SetPatch(3, 0, 2);
        EXPECT_EQ(Log.Shorts(), c.Sent) << int(c.Rec.Method());
        port.reset();
        InstrumentDefinitions[1].reset();
    }
    // The program table covers banks 0..7 only.
    auto definition = std::make_shared<TInstrument>();
    definition->BankChangeRec = TBankChangeRec::ProgramTable({});
    InstrumentDefinitions[1] = definition;
    auto port = Open(1);
    Log.Clear();
    port->SetPatch(8, 5, 0);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC0, 5, 0)));
    InstrumentDefinitions[1].reset();
}

TEST(BankChangeRec, TakesStoredBytesAsTheyStand)
{
    const uint8_t stored[] = {2, 10, 11, 12, 13, 14, 15, 16, 17};
    TBankChangeRec rec;
    ASSERT_TRUE(rec.Read(stored));
    EXPECT_EQ(rec.Method(), TBankChangeRec::MethodProgramTable);
    EXPECT_EQ(rec.ProgramForBank(0), 10);
    EXPECT_EQ(rec.ProgramForBank(7), 17);
    EXPECT_EQ(rec.Bytes, TBankChangeRec::ProgramTable({10, 11, 12, 13, 14, 15, 16, 17}).Bytes);
    // Anything but nine bytes is not a bank-change record.
    EXPECT_FALSE(rec.Read(std::span(stored).first(8)));
    EXPECT_EQ(rec.ProgramForBank(7), 17);
    EXPECT_EQ(TBankChangeRec::Controller(32).ControllerNumber(), 32);
}

TEST_F(OutputPort, ResetControllersSendsDefaultsOnce)
{
    auto a = Open(0);
    auto b = Open(0);
    a->OutEvent({0xB3, 7, 100});
    a->OutEvent({0xB3, 10, 64}); // already the default; nothing to reset
    Log.Clear();
    b->ResetControllers(); // the values belong to the device, so any port resets them
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xB3, 7, 90)));
    Log.Clear();
    a->ResetControllers();
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(OutputPort, AllNotesOffReleasesSustainOnlyWhereItIsOn)
{
    auto a = Open(0);
    auto b = Open(0);
    b->OutEvent({0xB4, 64, 127});
    b->OutEvent({0xB6, 64, 0});
    Log.Clear();
    a->AllNotesOff();
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xB4, 64, 0)));
    Log.Clear();
    a->AllNotesOff();
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(OutputPort, DeactivatingSwitchesNotesOffAndResets)
{
    auto a = Open(0);
    auto b = Open(0);
    a->NoteOn(0, 62, 100);
    a->OutEvent({0xB0, 11, 20});
    b->NoteOn(0, 67, 100);
    Log.Clear();
    a->SetActive(false);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 62, 0), Msg(0xB0, 11, 127)));
    EXPECT_EQ(a->NoteCount(0, 62), 0);
    // Destruction is deactivation: the other port's note stops with it.
    Log.Clear();
    b.reset();
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 67, 0)));
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 1);
}

TEST_F(OutputPort, CloseNotificationReachesTheLastClient)
{
    TListeningPort first;
    TListeningPort second;
    first.SetActive(true);
    second.SetActive(true);
    EXPECT_THAT(first.Messages, ElementsAre(DriverMessageOpen));
    first.SetActive(false);
    // The last client takes slot 0, which the notifications carry.
    second.SetActive(false);
    EXPECT_THAT(second.Messages, ElementsAre(DriverMessageClose));
    EXPECT_THAT(first.Messages, ElementsAre(DriverMessageOpen));
}

TEST_F(OutputPort, ALeftSlotIsTakenByTheNextClient)
{
    TListeningPort first;
    TMidiOutputPort second;
    TListeningPort third;
    first.SetActive(true);
    second.SetActive(true);
    second.SetActive(false);
    third.SetActive(true);
    first.SetActive(false);
    third.SetActive(false);
    EXPECT_EQ(Log.Count(TCaptureKind::Open), 1);
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 1);
    EXPECT_THAT(first.Messages, ElementsAre(DriverMessageOpen));
    EXPECT_THAT(third.Messages, ElementsAre(DriverMessageClose));
}

TEST_F(OutputPort, TwoThreadsSendAtOnce)
{
    auto timerPort = Open(0); // as the player's track output
    auto guiPort = Open(0);   // as the window's previews
    constexpr int Rounds = 2000;
    auto play = [](TMidiOutputPort& port, int channel) {
        for (int i = 0; i < Rounds; ++i) {
            const int note = i % 128;
            port.NoteOn(channel, note, 100);
            port.OutEvent({static_cast<uint8_t>(0xB0 + channel), 7, static_cast<uint8_t>(note)});
            if (i % 3 != 0)
                port.NoteOff(channel, note);
        }
    };
    std::thread timer(play, std::ref(*timerPort), 0);
    std::thread gui(play, std::ref(*guiPort), 1);
    timer.join();
    gui.join();
    timerPort->AllNotesOff();
    guiPort->AllNotesOff();
    // Every note-on is matched by exactly one note-off on its channel.
    int balance[2] = {0, 0};
    for (uint32_t m : Log.Shorts()) {
        const int ch = m & 0x0F;
        if ((m & 0xF0) == 0x90)
            ++balance[ch];
        if ((m & 0xF0) == 0x80)
            --balance[ch];
    }
    EXPECT_EQ(balance[0], 0);
    EXPECT_EQ(balance[1], 0);
    EXPECT_EQ(Log.Shorts().size(), static_cast<std::size_t>(2 * (3 * Rounds)));
}

} // namespace
