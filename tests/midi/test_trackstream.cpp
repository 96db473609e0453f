/*
 * Exercises an in-memory track of MIDI events and its conversion to and from the bytes of an MTrk
 * chunk. A track is built either by Init and inserts or by wrapping hand-written event bytes and
 * loading them; the checks then look at records by index or at the saved bytes. Much of what is
 * checked is upkeep after an edit: time order, End-of-Track in last place, note-on and note-off
 * links, the name event's index and the revision number. Failure tests also look at the state
 * afterwards, since a refused insertion must change nothing and a refused load must leave the
 * track empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/MidiTrackStream.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The last field, the data block, stays empty, so this helper suits short messages only; sysex
// events are built in full where they are needed. Messages with one data byte, such as 0xC0, leave
// d2 at 0.
TMidiEventBytes Msg(uint8_t status, uint8_t d1, uint8_t d2 = 0)
{
    return TMidiEventBytes{status, d1, d2, {}};
}

Bytes Chunk(const Bytes& body)
{
    // The chunk length counts the body without the 8 header bytes and is stored high byte first: a
    // body of 300 bytes gives 0, 0, 1, 44.
    const uint32_t n = static_cast<uint32_t>(body.size());
    Bytes out(8 + body.size());
    const uint8_t header[8] = {
        'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    std::copy(header, header + 8, out.begin());
    std::copy(body.begin(), body.end(), out.begin() + 8);
    return out;
}

// The encoded events of a track, without the chunk's 8 header bytes.
Bytes Body(const TMidiTrackStream& t)
{
    Bytes b = t.SaveToBytes();
    return Bytes(b.begin() + 8, b.end());
}

// Besides loading, this checks that the reader stops exactly at the end of the chunk, so that a
// following chunk could be read from pos.
void Load(TMidiTrackStream& t, const Bytes& body)
{
    const Bytes chunk = Chunk(body);
    size_t pos = 0;
    t.LoadFromStream(chunk, pos);
    EXPECT_EQ(pos, chunk.size());
}

std::vector<int32_t> Times(const TMidiTrackStream& t)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < t.Count(); ++i)
        v.push_back(t.GetEvent(i)->Time);
    return v;
}

// Statuses are widened to int so that they compare with plain literals and a failed match prints
// numbers.
std::vector<int> Statuses(const TMidiTrackStream& t)
{
    std::vector<int> v;
    for (int32_t i = 0; i < t.Count(); ++i)
        v.push_back(t.GetEvent(i)->Status);
    return v;
}

// A meta event keeps its type byte as the first byte of its data. The empty name therefore has
// DataLength 1, while the length byte written to the file is 0. The chunk length 8 is two events
// of four bytes each: delta, 0xFF, type, length.
TEST(TrackStream, InitHoldsEmptyNameThenEndOfTrack)
{
    TMidiTrackStream t;
    t.Init();
    ASSERT_EQ(t.Count(), 2);
    EXPECT_TRUE(t.GetEvent(0)->IsMeta(MetaTrackName));
    EXPECT_EQ(t.GetEvent(0)->DataLength, 1);
    EXPECT_TRUE(t.GetEvent(1)->IsEndOfTrack());
    EXPECT_EQ(t.NameEventIndex(), 0);
    EXPECT_EQ(t.GetTrackName(), "");
    EXPECT_THAT(t.SaveToBytes(),
        ElementsAre('M', 'T', 'r', 'k', 0, 0, 0, 8, 0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x2F, 0x00));
    // Indexes just outside the range 0 to Count() - 1 give a null pointer rather than an
    // exception.
    EXPECT_EQ(t.GetEvent(-1), nullptr);
    EXPECT_EQ(t.GetEvent(2), nullptr);
}

// Inserting past the end carries End-of-Track along to the new last time, and the arrival of the
// note-off fills in the links on both records.
TEST(TrackStream, NoteMovesEndOfTrackAndPairs)
{
    TMidiTrackStream t;
    t.Init();
    const TMidiEvent* on = t.InsertEvent(100, Msg(0x90, 60, 100));
    // Checked before the note-off exists: -1 is the value of a note without a partner.
    EXPECT_EQ(on->Partner, -1);
    t.InsertEvent(292, Msg(0x80, 60, 64));
    EXPECT_THAT(Statuses(t), ElementsAre(0xFF, 0x90, 0x80, 0xFF));
    EXPECT_THAT(Times(t), ElementsAre(0, 100, 292, 292));
    EXPECT_TRUE(t.GetEvent(3)->IsEndOfTrack());
    EXPECT_EQ(t.GetEvent(1)->Partner, 2);
    EXPECT_EQ(t.GetEvent(2)->Partner, 1);
    // Deltas are differences between neighbours: 292 - 100 = 192, which is 1 * 128 + 64 and so
    // takes two bytes, 0x81 0x40. End-of-Track shares the note-off's tick and gets delta 0.
    EXPECT_THAT(Body(t),
        ElementsAre(
            0x00, 0xFF, 0x03, 0x00, 0x64, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00));
}

// Order at equal times matters to the sound: a program change must still come before the notes
// inserted after it at the same tick. The statuses can't tell the two 0xB0 or the two 0x90 records
// apart, so their first data bytes are compared as well.
TEST(TrackStream, EqualTimesKeepInsertionOrderBeforeEndOfTrack)
{
    TMidiTrackStream t;
    t.Init();
    t.InsertEvent(0, Msg(0xC0, 5));
    t.InsertEvent(0, Msg(0xB0, 10, 64));
    t.InsertEvent(0, Msg(0xB0, 7, 100));
    t.InsertEvent(50, Msg(0x90, 1, 1));
    t.InsertEvent(50, Msg(0x90, 2, 1)); // equal to End-of-Track's time: goes before it
    EXPECT_THAT(Statuses(t), ElementsAre(0xFF, 0xC0, 0xB0, 0xB0, 0x90, 0x90, 0xFF));
    EXPECT_EQ(t.GetEvent(2)->Data1, 10);
    EXPECT_EQ(t.GetEvent(3)->Data1, 7);
    EXPECT_EQ(t.GetEvent(4)->Data1, 1);
    EXPECT_EQ(t.GetEvent(5)->Data1, 2);
    // This is the slot the last event landed in, not the last record: End-of-Track has moved on to
    // index 6.
    EXPECT_EQ(t.LastInsertedIndex(), 5);
}

// Partner and the name index are record positions, so an insertion or deletion in front of them
// has to renumber them. The final order is note 60 on, controller, note 62 on, name, note 62 off,
// note 60 off, End-of-Track, which links 0 with 5 and 2 with 4.
TEST(TrackStream, EarlierInsertShiftsRecordsAndKeepsLinksAndNameRight)
{
    TMidiTrackStream t;
    // The name is a text event at tick 10, so insertions before it move it.
    Load(
        t, {0x00, 0x90, 60, 90, 0x0A, 0xFF, 0x01, 0x02, 'h', 'i', 0x0A, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    ASSERT_EQ(t.NameEventIndex(), 1);
    t.InsertEvent(5, Msg(0x90, 62, 90));
    t.InsertEvent(15, Msg(0x80, 62, 0));
    t.InsertEvent(-30, Msg(0xB0, 7, 90)); // before the song start: stored at tick 0
    EXPECT_THAT(Times(t), ElementsAre(0, 0, 5, 10, 15, 20, 20));
    EXPECT_EQ(t.NameEventIndex(), 3);
    EXPECT_EQ(t.GetTrackName(), "hi");
    EXPECT_EQ(t.GetEvent(0)->Partner, 5);
    EXPECT_EQ(t.GetEvent(5)->Partner, 0);
    EXPECT_EQ(t.GetEvent(2)->Partner, 4);
    EXPECT_EQ(t.GetEvent(4)->Partner, 2);
    EXPECT_EQ(t.GetEvent(1)->Partner, -1);

    // Removing record 1 lowers the later positions by one: the name goes from 3 to 2, and the
    // pairs become 0 with 4 and 1 with 3.
    t.DeleteEvent(1);
    EXPECT_EQ(t.NameEventIndex(), 2);
    EXPECT_EQ(t.GetEvent(0)->Partner, 4);
    EXPECT_EQ(t.GetEvent(1)->Partner, 3);
    // The closing End-of-Track can't be deleted; the track depends on having it as the last
    // record.
    EXPECT_THROW(t.DeleteEvent(t.Count() - 1), EMidiTrackStream);
    // Record 2 is now the name event itself. With no other text event to take over, the index
    // falls back to -1 and the name reads as empty.
    t.DeleteEvent(2);
    EXPECT_EQ(t.NameEventIndex(), -1);
    EXPECT_EQ(t.GetTrackName(), "");
}

// Mode 0 finds the first record at or after the time, or -1 past the last one. Mode 1 differs only
// on an exact hit, where it gives the last record with that time: 10 gives 3 instead of 1. With no
// exact hit it stays on the first later record, so 5 gives 1 and not 3.
TEST(TrackStream, FindEventIndexModes)
{
    TMidiTrackStream t;
    t.Init();
    for (int32_t time : {10, 10, 10, 20})
        t.InsertEvent(time, Msg(0xB0, 1, 1));
    // records: 0, 10, 10, 10, 20, End-of-Track at 20
    struct Case {
        int32_t time;
        int mode;
        int32_t index;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {10, 0, 1}, {10, 1, 3}, {5, 0, 1}, {5, 1, 1}, {15, 1, 4}, {20, 0, 4},
        {20, 1, 5}, {21, 0, -1}, {-5, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(t.FindEventIndex(c.time, c.mode), c.index) << c.time << " mode " << c.mode;
    // Without Init there are no records, not even End-of-Track, so a search finds nothing.
    TMidiTrackStream empty;
    EXPECT_EQ(empty.FindEventIndex(0, 0), -1);
}

TEST(TrackStream, FailedInsertAtCapacityChangesNothing)
{
    // Capacity counts records including End-of-Track: the two from Init and one note fill the
    // three places.
    TMidiTrackStream t(3);
    t.Init();
    t.InsertEvent(10, Msg(0x90, 60, 1));
    const Bytes before = t.SaveToBytes();
    const uint64_t revision = t.Revision();
    try {
        // Time 500 is past the end, so a successful insertion would also move End-of-Track. The
        // capacity must be checked before that happens, or the failed call would leave the track
        // longer than it was.
        t.InsertEvent(500, Msg(0x80, 60, 0));
        FAIL() << "no exception";
    } catch (const EVirtualMemory& e) {
        EXPECT_STREQ(e.what(), "Size exceeds capacity");
    }
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.GetEvent(2)->Time, 10); // End-of-Track not moved to 500
    EXPECT_EQ(t.SaveToBytes(), before);
    EXPECT_EQ(t.Revision(), revision);
}

TEST(TrackStream, FullCapacityOfOneHundredThousand)
{
    TMidiTrackStream t;
    t.Init();
    // Counting starts at 2 because Init already holds two records; the loop then ends with the
    // track exactly full.
    for (int32_t i = 2; i < MidiTrackCapacity; ++i)
        t.InsertEvent(i, Msg(0xB0, 7, 1));
    EXPECT_EQ(t.Count(), MidiTrackCapacity);
    EXPECT_THROW(t.InsertEvent(0, Msg(0xB0, 7, 1)), EVirtualMemory);
    EXPECT_EQ(t.Count(), MidiTrackCapacity);
}

// The reader drops End-of-Track events wherever they stand and closes the track with one at the
// latest time reached, counting the dropped ones' deltas too. In the second case the deltas 0, 5
// and 7 put it at 12, although the note is at 5.
TEST(TrackStream, ReadTrackEndsWithOneEndOfTrackAtItsLatestTime)
{
    struct Case {
        const char* why;
        // Despite the field's name this is the event data only; Load adds the header.
        Bytes chunk;
        std::vector<int> statuses;
        int32_t endTime;
    } cases[] = {
        {"events after End-of-Track", {0x00, 0xFF, 0x2F, 0x00, 0x10, 0x90, 60, 1}, {0x90, 0xFF}, 16},
        {"two End-of-Track", {0x00, 0xFF, 0x2F, 0x00, 0x05, 0x90, 60, 1, 0x07, 0xFF, 0x2F, 0x00},
            {0x90, 0xFF}, 12},
        {"End-of-Track later than the last event", {0x00, 0x90, 60, 1, 0x30, 0xFF, 0x2F, 0x00}, {0x90, 0xFF},
            48},
        {"no End-of-Track", {0x00, 0xFF, 0x03, 0x00, 0x09, 0x90, 60, 1}, {0xFF, 0x90, 0xFF}, 9},
    };
    for (const Case& c : cases) {
        TMidiTrackStream t;
        Load(t, c.chunk);
        EXPECT_EQ(Statuses(t), c.statuses) << c.why;
        ASSERT_TRUE(t.GetEvent(t.Count() - 1)->IsEndOfTrack()) << c.why;
        EXPECT_EQ(t.GetEvent(t.Count() - 1)->Time, c.endTime) << c.why;
        // The next insertion goes in before the closing End-of-Track, however late it is.
        t.InsertEvent(100, Msg(0x80, 60, 0));
        EXPECT_EQ(t.GetEvent(t.Count() - 2)->Status, 0x80) << c.why;
        EXPECT_EQ(t.GetEvent(t.Count() - 1)->Time, 100) << c.why;
    }
}

TEST(TrackStream, SetPatch)
{
    TMidiTrackStream t;
    t.Init();
    // Program 0 on a track without a program change adds no event.
    t.SetPatch(0);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_FALSE(t.Modified() && t.Count() != 2);
    // With no program change to rewrite, one is inserted at the start, between the name and
    // End-of-Track.
    t.SetPatch(24);
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t.GetEvent(1)->Status, 0xC0);
    EXPECT_EQ(t.GetEvent(1)->Data1, 24);
    EXPECT_EQ(t.Program(), 24);

    // program changes before the first note are rewritten, later ones stay
    t.InsertEvent(10, Msg(0x90, 60, 1));
    t.InsertEvent(20, Msg(0xC0, 30));
    t.SetPatch(40);
    EXPECT_EQ(t.Count(), 5);
    EXPECT_EQ(t.GetEvent(1)->Data1, 40);
    EXPECT_EQ(t.GetEvent(3)->Data1, 30);
}

// Only the low four bits of channel messages change, so 0xC0 becomes 0xC9 while the 0xFF statuses
// of the meta events stay. Setting the same channel again must not mark the track as modified.
TEST(TrackStream, SetChannelRewritesChannelMessagesOnly)
{
    TMidiTrackStream t;
    t.Init();
    t.InsertEvent(0, Msg(0xC0, 5));
    t.InsertEvent(1, Msg(0x90, 60, 100));
    t.ClearModified();
    t.SetChannel(9);
    EXPECT_THAT(Statuses(t), ElementsAre(0xFF, 0xC9, 0x99, 0xFF));
    EXPECT_EQ(t.Channel(), 9);
    EXPECT_TRUE(t.Modified());
    t.ClearModified();
    t.SetChannel(9);
    EXPECT_FALSE(t.Modified());
}

TEST(TrackStream, TrackName)
{
    TMidiTrackStream t;
    t.Init();
    t.SetTrackName("Mandolin");
    EXPECT_EQ(t.GetTrackName(), "Mandolin");
    EXPECT_EQ(t.Count(), 2);
    // Eight letters plus the type byte in front of them.
    EXPECT_EQ(t.GetEvent(0)->DataLength, 9);

    TMidiTrackStream bare;
    Load(bare, {0x00, 0xC0, 1, 0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(bare.NameEventIndex(), -1);
    bare.SetTrackName("Bass");
    EXPECT_EQ(bare.NameEventIndex(), 1); // after the tick-0 program change
    EXPECT_EQ(bare.GetTrackName(), "Bass");
}

// The writer leaves out a status equal to the one before it, but a meta event breaks the run, so
// the second 0xC0 is spelled out. The reader is more tolerant and keeps running status across meta
// events, as ReadsWhatOtherWritersProduce shows.
TEST(TrackStream, RunningStatus)
{
    TMidiTrackStream t;
    t.Init();
    t.InsertEvent(0, Msg(0x90, 60, 100));
    t.InsertEvent(0, Msg(0x90, 64, 100));
    t.InsertEvent(0, Msg(0xC0, 3));
    t.InsertMetaEvent(0, MetaText, "x");
    t.InsertEvent(0, Msg(0xC0, 4));
    EXPECT_THAT(Body(t),
        ElementsAre(0x00, 0xFF, 0x03, 0x00, //
            0x00, 0x90, 60, 100,            //
            0x00, 64, 100,                  // same status: left out
            0x00, 0xC0, 3,                  //
            0x00, 0xFF, 0x01, 0x01, 'x',    //
            0x00, 0xC0, 4,                  // written again after a meta
            0x00, 0xFF, 0x2F, 0x00));
}

// Seven bits go into each byte, highest group first, with the top bit set on all but the last
// byte. Four bytes hold 28 bits, which makes 0x0FFFFFFF the largest value; 16384 is 1 * 128 * 128
// and becomes 0x81 0x80 0x00.
TEST(TrackStream, VariableLengthQuantities)
{
    struct Case {
        uint32_t value;
        Bytes bytes;
    } cases[] = {{0, {0x00}}, {127, {0x7F}}, {128, {0x81, 0x00}}, {192, {0x81, 0x40}}, {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}}, {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const Case& c : cases) {
        Bytes out;
        AppendVariableLength(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        size_t pos = 0;
        uint32_t v = 0;
        EXPECT_TRUE(ReadVariableLength(c.bytes, pos, v));
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(pos, c.bytes.size());
    }
    // These bytes would spell 0x10000000, the same value the writer refuses below.
    const Bytes fiveBytes{0x81, 0x80, 0x80, 0x80, 0x00};
    const Bytes cut{0x81, 0x80};
    // Both failing reads share this position, so the check after them proves that neither one
    // moved it.
    size_t pos = 0;
    uint32_t v = 0;
    EXPECT_FALSE(ReadVariableLength(fiveBytes, pos, v));
    EXPECT_FALSE(ReadVariableLength(cut, pos, v));
    EXPECT_EQ(pos, 0u);
    Bytes out;
    EXPECT_THROW(AppendVariableLength(out, 0x10000000), EMidiTrackStream);
}

// At most five note-ons of one note wait for a partner. Records 1 to 5 take the places and record
// 6 is passed over instead of pushing one out. Note-offs take the newest waiting one first, so 7
// pairs with 5 and 8 with 4, while record 1 is left without a partner.
TEST(TrackStream, NoteLinking)
{
    TMidiTrackStream t;
    t.Init();
    for (int i = 0; i < 6; ++i)
        t.InsertEvent(i, Msg(0x90, 60, 100)); // records 1..6, the sixth has no room to wait
    t.InsertEvent(10, Msg(0x90, 60, 0));      // record 7: off by velocity 0
    t.InsertEvent(11, Msg(0x81, 60, 0));      // record 8: other channel, still pairs
    t.InsertEvent(12, Msg(0x80, 61, 0));      // record 9: nothing pending
    EXPECT_EQ(t.GetEvent(7)->Partner, 5);     // latest pending note-on first
    EXPECT_EQ(t.GetEvent(5)->Partner, 7);
    EXPECT_EQ(t.GetEvent(8)->Partner, 4);
    EXPECT_EQ(t.GetEvent(6)->Partner, -1);
    EXPECT_EQ(t.GetEvent(9)->Partner, -1);
    EXPECT_EQ(t.GetEvent(1)->Partner, -1);
}

// Sysex data that doesn't end in 0xF7 leaves the packet open, and the 0xF7 event after it must
// carry on and close it. The meta, 0xF8 and escape events leave running status alone: 64, 100
// after the meta is read as 0x93, and 64, 0 after the escape as 0x83.
TEST(TrackStream, ReadsWhatOtherWritersProduce)
{
    TMidiTrackStream t;
    Load(t,
        {
            0x00, 0xF0, 0x03, 0x43, 0x12, 0x00, // sysex packet continued by the next event
            0x00, 0xF7, 0x02, 0x01, 0xF7,       //
            0x00, 0xC3, 0x18,                   // first program change and channel
            0x00, 0x93, 60, 100,                //
            0x10, 0xFF, 0x7F, 0x01, 0x55,       // unknown meta: running status stays in force
            0x00, 64, 100,                      //
            0x00, 0xF8,                         // a system status stands alone
            0x00, 0xC3, 0x19,                   //
            0x08, 0x83, 60, 0,                  //
            0x00, 0xF7, 0x02, 0xF3, 0x01,       // an escape (song select) opens no packet
            0x00, 64, 0,                        //
            // no End-of-Track: one is added at the last time
        });
    EXPECT_THAT(
        Statuses(t), ElementsAre(0xF0, 0xF7, 0xC3, 0x93, 0xFF, 0x93, 0xF8, 0xC3, 0x83, 0xF7, 0x83, 0xFF));
    EXPECT_THAT(Times(t), ElementsAre(0, 0, 0, 0, 16, 16, 16, 16, 24, 24, 24, 24));
    EXPECT_THAT(t.GetEvent(0)->DataBlock, ElementsAre(0x43, 0x12, 0x00));
    EXPECT_EQ(t.GetEvent(0)->DataLength, 3);
    // The meta type 0x7F is kept in front of the data byte 0x55, whereas sysex and escape blocks
    // hold just their data.
    EXPECT_THAT(t.GetEvent(4)->DataBlock, ElementsAre(0x7F, 0x55));
    EXPECT_EQ(t.GetEvent(4)->DataLength, 2);
    EXPECT_THAT(t.GetEvent(9)->DataBlock, ElementsAre(0xF3, 0x01));
    EXPECT_TRUE(t.GetEvent(11)->IsEndOfTrack());
    // The first program change decides, so the later 0x19 doesn't count here.
    EXPECT_EQ(t.Program(), 0x18);
    EXPECT_EQ(t.Channel(), 3);
    EXPECT_EQ(t.GetEvent(3)->Partner, 8);
    EXPECT_EQ(t.GetEvent(5)->Partner, 10);
}

TEST(TrackStream, WriteReadRoundTrip)
{
    TMidiTrackStream t;
    t.Init();
    t.SetTrackName("Lead");
    const Bytes sysex{0x7E, 0x7F, 0x09, 0x01, 0xF7};
    t.InsertEvent(0, TMidiEventBytes{0xF0, 0, 0, sysex}, static_cast<uint16_t>(sysex.size()));
    t.InsertMetaEvent(0, MetaTempo, Bytes{0x07, 0xA1, 0x20});
    // Notes start 96 ticks apart and last 300, so up to four overlap and a new note-on must be
    // sorted in before earlier notes' offs. Different note numbers keep the pairs unambiguous.
    for (int i = 0; i < 50; ++i) {
        t.InsertEvent(i * 96, Msg(0x92, 40 + i, 90));
        t.InsertEvent(i * 96 + 300, Msg(0x82, 40 + i, 0));
    }
    t.InsertEvent(200, Msg(0xE2, 0x00, 0x40));
    t.InsertEvent(200, Msg(0xD2, 0x30));
    const Bytes saved = t.SaveToBytes();
    TMidiTrackStream back;
    size_t pos = 0;
    back.LoadFromStream(saved, pos);
    ASSERT_EQ(back.Count(), t.Count());
    for (int32_t i = 0; i < t.Count(); ++i) {
        const TMidiEvent& a = *t.GetEvent(i);
        const TMidiEvent& b = *back.GetEvent(i);
        EXPECT_EQ(a.Time, b.Time) << i;
        EXPECT_EQ(a.Status, b.Status) << i;
        EXPECT_EQ(a.Data1, b.Data1) << i;
        EXPECT_EQ(a.Data2, b.Data2) << i;
        EXPECT_EQ(a.DataBlock, b.DataBlock) << i;
        EXPECT_EQ(a.DataLength, b.DataLength) << i;
        // The file holds no links, so equal partners mean that loading pairs the notes just as
        // inserting did.
        EXPECT_EQ(a.Partner, b.Partner) << i;
    }
    EXPECT_EQ(back.GetTrackName(), "Lead");
    EXPECT_EQ(back.SaveToBytes(), saved);
}

TEST(TrackStream, BadChunksRaiseAndLeaveTheTrackEmpty)
{
    // The last case adds 0x0FFFFFFF per event. Eight of them reach 2147483640, just inside the
    // signed 32-bit range of event times, and the ninth goes past it.
    struct Case {
        const char* why;
        Bytes chunk; // whole chunk, header included
        const char* message;
    } cases[] = {
        {"wrong id", {'M', 'T', 'r', 'x', 0, 0, 0, 0}, "Invalid track start ID"},
        {"short header", {'M', 'T', 'r'}, "Stream read error"},
        {"length past the end", {'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00, 0xFF, 0x2F, 0x00},
            "Stream read error"},
        {"huge length", {'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, "Stream read error"},
        {"data byte first", Chunk({0x00, 0x40, 0x40}), "Error in Running Status"},
        {"running status after sysex only", Chunk({0x00, 0xF0, 0x01, 0xF7, 0x00, 0x40, 0x40}),
            "Error in Running Status"},
        {"open sysex", Chunk({0x00, 0xF0, 0x01, 0x01, 0x00, 0x90, 60, 1}), "Error in Sysex"},
        {"sysex open at the end", Chunk({0x00, 0xF0, 0x01, 0x01}), "Error in Sysex"},
        {"continuation open at the end", Chunk({0x00, 0xF0, 0x01, 0x01, 0x00, 0xF7, 0x01, 0x02}),
            "Error in Sysex"},
        {"data byte with the top bit", Chunk({0x00, 0x90, 60, 0x80, 0x00, 0xFF, 0x2F, 0x00}),
            "Invalid data byte"},
        {"data byte with the top bit after running status",
            Chunk({0x00, 0xC0, 1, 0x00, 0x02, 0x00, 0xC0, 0x81}), "Invalid data byte"},
        {"five-byte delta", Chunk({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1}),
            "Invalid variable-length quantity"},
        {"cut delta", Chunk({0x81}), "Unexpected end of track data"},
        {"cut note", Chunk({0x00, 0x90, 60}), "Unexpected end of track data"},
        {"cut meta type", Chunk({0x00, 0xFF}), "Unexpected end of track data"},
        {"meta past the end", Chunk({0x00, 0xFF, 0x01, 0x05, 'a'}), "Unexpected end of track data"},
        {"sysex past the end", Chunk({0x00, 0xF0, 0x8F, 0x7F, 0x01}), "Unexpected end of track data"},
        {"status without delta", Chunk({0x00, 0xFF, 0x2F, 0x00, 0x00}), "Unexpected end of track data"},
        {"time past 32 bits",
            Chunk({0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8,
                0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8,
                0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xF8}),
            "Event time out of range"},
    };
    for (const Case& c : cases) {
        TMidiTrackStream t;
        // The track starts out with two records, so a count of 0 afterwards shows that the failed
        // load cleared it.
        t.Init();
        size_t pos = 0;
        try {
            t.LoadFromStream(c.chunk, pos);
            // A non-fatal failure is used here because FAIL would return from the test and skip
            // the remaining cases.
            ADD_FAILURE() << c.why << ": no exception";
        } catch (const EMidiTrackStream& e) {
            EXPECT_STREQ(e.what(), c.message) << c.why;
        }
        EXPECT_EQ(t.Count(), 0) << c.why;
        EXPECT_EQ(pos, 0u) << c.why;
    }
}

TEST(TrackStream, TooManyEventsInAChunk)
{
    Bytes body;
    for (int i = 0; i < 4; ++i)
        body.insert(body.end(), {0x00, 0xF8});
    TMidiTrackStream t(3);
    // The position isn't reset between the two loads, so the second relies on the failed first one
    // having left it at 0.
    size_t pos = 0;
    EXPECT_THROW(t.LoadFromStream(Chunk(body), pos), EVirtualMemory);
    body.resize(6); // three events: the added End-of-Track no longer fits
    EXPECT_THROW(t.LoadFromStream(Chunk(body), pos), EVirtualMemory);
    EXPECT_EQ(t.Count(), 0);
}

TEST(TrackStream, WriterNeverProducesUnreadableBytes)
{
    TMidiTrackStream t;
    t.Init();
    const Bytes block{0x01, 0x02};
    // The stated length 3 is more than the block's 2 bytes, so writing it would announce data that
    // isn't there.
    EXPECT_THROW(t.InsertEvent(0, TMidiEventBytes{0xF0, 0, 0, block}, 3), EMidiTrackStream);
    // a status without its top bit would be written as data of the status before it
    EXPECT_THROW(t.InsertEvent(0, Msg(0x3C, 0, 0)), EMidiTrackStream);
    EXPECT_EQ(t.Count(), 2);

    // a system status read alone is written back alone, running status untouched
    const Bytes body{0x00, 0x90, 60, 1, 0x05, 0xF8, 0x10, 61, 1, 0x00, 0xFF, 0x2F, 0x00};
    TMidiTrackStream read;
    Load(read, body);
    EXPECT_EQ(Body(read), body);

    // Data bytes are cut to seven bits: 0xBC becomes 0x3C and 0xE4 becomes 0x64.
    t.InsertEvent(0, Msg(0x90, 0xBC, 0xE4)); // a caller's stray top bits never reach the file
    EXPECT_THAT(Body(t), ElementsAre(0x00, 0xFF, 0x03, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00));
}

TEST(TrackStream, RevisionChangesWithEveryEdit)
{
    TMidiTrackStream t;
    uint64_t last = t.Revision();
    // Remembers the value it has just seen, so each call reports only what happened since the
    // previous call. Only a difference is asked for, not a step of a certain size.
    auto changed = [&] {
        const bool c = t.Revision() != last;
        last = t.Revision();
        return c;
    };
    t.Init();
    EXPECT_TRUE(changed());
    t.InsertEvent(5, Msg(0x90, 1, 1));
    EXPECT_TRUE(changed());
    t.DeleteEvent(1);
    EXPECT_TRUE(changed());
    t.SetTrackName("n");
    EXPECT_TRUE(changed());
    // Reading and saving must leave the revision alone, as a caller may use it to tell whether
    // anything changed.
    t.GetEvent(0);
    t.SaveToBytes();
    EXPECT_FALSE(changed());
    Load(t, {0x00, 0xFF, 0x2F, 0x00});
    EXPECT_TRUE(changed());
}

} // namespace
