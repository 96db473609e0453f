/*
 * Lets several logical MIDI ports share one open device. Activating a port joins the device
 * already open for its id or opens it, and the device closes when its last client leaves. Channel
 * messages go through OutEvent, which sends them and records what they change: sounding notes per
 * port, programs and controller values per device. Those records decide what AllNotesOff,
 * ResetControllers and SetPatch send later. Deactivation runs in a fixed order: notes off,
 * controllers back to default, then leaving the device, because the first two still need it to
 * send.
 */
#include "midi/MidiOutput.h"

#include <mutex>
#include <utility>

// Indexed by output device id, 0 to 7. An empty entry means that SetPatch sends no bank change for
// that device.
std::array<std::shared_ptr<const TInstrument>, 8> InstrumentDefinitions{};

namespace {

// One lock for the ports and the devices they share: the player's timer thread and the
// window's previews may send at the same time, and a device's close notification comes back
// into the port table from inside the close. The work under it is a few array updates and one
// device call, so the lock is never held long.
std::recursive_mutex& PortLock()
{
    static std::recursive_mutex m;
    return m;
}

bool IsDataByte(int v)
{
    return v >= 0 && v <= 127;
}
bool IsChannel(int v)
{
    return v >= 0 && v <= 15;
}

// Ids outside the table, negative ones included, have no definition and give nullptr.
const TInstrument* DefinitionFor(int32_t DeviceId)
{
    if (DeviceId < 0 || DeviceId >= static_cast<int32_t>(InstrumentDefinitions.size()))
        return nullptr;
    return InstrumentDefinitions[static_cast<std::size_t>(DeviceId)].get();
}

} // namespace

// One open device with the ports that use it. Its bank, program and controller tables hold the
// last values known to be sent, so they apply to all clients together. Its methods take no lock
// themselves; callers hold PortLock.
class TPhysicalOutputPort {
public:
    static TPhysicalOutputPort& Create(int32_t DeviceId, TMidiOutputPort& FirstClient);
    // Resets and closes the device and frees its entry; the object is gone afterwards.
    static void Destroy(int32_t ListIndex);

    void AddClient(TMidiOutputPort& Port);
    void RemoveClient(TMidiOutputPort& Port);
    void SetPatch(int Bank, int Patch, int Channel);
    void ResetControllers();
    void Send(uint8_t Status, uint8_t Data1, uint8_t Data2)
    {
        Handle->SendShort(PackShortMessage(Status, Data1, Data2));
    }

    std::unique_ptr<TMidiDevice> Handle;
    int32_t DeviceId = MidiMapperId;
    int32_t ListIndex = 0;
    // Indexed by each port's Slot. A port that leaves while others stay empties its entry instead
    // of erasing it, so the other slots keep their numbers.
    std::vector<TMidiOutputPort*> Clients;
    std::array<uint8_t, 16> Banks{};
    std::array<uint8_t, 16> Programs{};
    std::array<std::array<int32_t, 128>, 16> Controllers{};
};

namespace {

// Open devices by list index; a closed device leaves an empty entry so that indices held by
// driver callbacks stay valid, and the list empties once every entry is empty.
struct TPhysicalPorts {
    std::vector<std::unique_ptr<TPhysicalOutputPort>> List;

    ~TPhysicalPorts()
    {
        std::lock_guard lock(PortLock());
        // Destroying the last open device clears the list, so the size is read again on each round
        // and the loop ends there.
        for (std::size_t i = 0; i < List.size(); ++i)
            if (List[i])
                TPhysicalOutputPort::Destroy(static_cast<int32_t>(i));
    }
};

TPhysicalPorts& PhysicalPorts()
{
    PortLock(); // constructed first, so it outlives the table
    static TPhysicalPorts ports;
    return ports;
}

void DispatchDriverMessage(int32_t ListIndex, int32_t Slot, uint32_t Msg, uintptr_t Param1, uintptr_t Param2)
{
    // The lock is recursive, so a notification raised inside Close on the same thread gets through
    // here while the closing call still holds it.
    std::lock_guard lock(PortLock());
    auto& list = PhysicalPorts().List;
    if (ListIndex < 0 || static_cast<std::size_t>(ListIndex) >= list.size())
        return;
    TPhysicalOutputPort* physical = list[static_cast<std::size_t>(ListIndex)].get();
    if (!physical || Slot < 0 || static_cast<std::size_t>(Slot) >= physical->Clients.size())
        return;
    if (TMidiOutputPort* client = physical->Clients[static_cast<std::size_t>(Slot)])
        client->DriverMessage(Msg, Param1, Param2);
}

} // namespace

// Opens the device for its first client, whose slot is 0 because the client list is still empty.
// When opening fails, whether by exception or by an empty handle, the entry is removed again and
// EMidiOutputPort is thrown.
TPhysicalOutputPort& TPhysicalOutputPort::Create(int32_t DeviceId, TMidiOutputPort& FirstClient)
{
    auto& list = PhysicalPorts().List;
    auto owned = std::make_unique<TPhysicalOutputPort>();
    TPhysicalOutputPort& port = *owned;
    port.DeviceId = DeviceId;
    port.ListIndex = static_cast<int32_t>(list.size());
    // The entry is in the list before the device opens, so a message sent during Open can already
    // be dispatched.
    list.push_back(std::move(owned));
    port.AddClient(FirstClient);
    // With 127 as the starting bank, a first SetPatch for bank 0 counts as a change, while a first
    // request for bank 127 does not.
    port.Banks.fill(127);
    port.Programs.fill(0);
    port.Controllers.fill(DefaultControllerValues);

    const int32_t listIndex = port.ListIndex;
    const int32_t slot = FirstClient.Slot;
    try {
        // The callback holds two indices and no pointers, so a late message is checked against the
        // table instead of reaching a freed object.
        port.Handle = MidiDeviceFactory()->Open(
            DeviceId, [listIndex, slot](uint32_t Msg, uintptr_t Param1, uintptr_t Param2) {
                DispatchDriverMessage(listIndex, slot, Msg, Param1, Param2);
            });
    } catch (...) {
        port.Handle.reset();
    }
    if (!port.Handle) {
        FirstClient.Physical = nullptr;
        Destroy(listIndex);
        throw EMidiOutputPort();
    }
    return port;
}

void TPhysicalOutputPort::Destroy(int32_t ListIndex)
{
    auto& list = PhysicalPorts().List;
    TPhysicalOutputPort& port = *list[static_cast<std::size_t>(ListIndex)];
    if (port.Handle) {
        port.Handle->Reset();
        port.Handle->Close(); // the close notification still finds this entry
    }
    for (TMidiOutputPort* client : port.Clients) {
        if (!client)
            continue;
        // Clients lose the device and their note counts together; counts left over would make a
        // later AllNotesOff send note-offs for notes that are no longer sounding.
        client->Physical = nullptr;
        for (auto& channel : client->NoteCounts)
            channel.fill(0);
    }
    list[static_cast<std::size_t>(ListIndex)].reset();
    bool anyLeft = false;
    for (const auto& entry : list)
        anyLeft = anyLeft || entry != nullptr;
    // Once the list is cleared, the next device opened gets index 0 again.
    if (!anyLeft)
        list.clear();
}

void TPhysicalOutputPort::AddClient(TMidiOutputPort& Port)
{
    std::size_t slot = 0;
    // Takes the first empty slot: with slots 0 and 2 in use, the new client gets 1.
    while (slot < Clients.size() && Clients[slot])
        ++slot;
    if (slot == Clients.size())
        Clients.push_back(&Port);
    else
        Clients[slot] = &Port;
    Port.Slot = static_cast<int32_t>(slot);
    Port.Physical = this;
}

void TPhysicalOutputPort::RemoveClient(TMidiOutputPort& Port)
{
    bool othersLeft = false;
    for (const TMidiOutputPort* client : Clients)
        othersLeft = othersLeft || (client && client != &Port);
    if (othersLeft) {
        Clients[static_cast<std::size_t>(Port.Slot)] = nullptr;
        return;
    }
    // The close notification carries slot 0, so the last client moves there before the close.
    if (Port.Slot != 0) {
        Clients[static_cast<std::size_t>(Port.Slot)] = nullptr;
        Clients[0] = &Port;
        Port.Slot = 0;
    }
    // This object is freed by the call, so nothing may touch its members afterwards.
    Destroy(ListIndex);
}

// Sends only what differs from the recorded state. On a newly opened device without a definition,
// bank 0 and patch 0 send nothing, since program 0 is already recorded; with a definition, the
// bank counts as changed and the program follows it.
void TPhysicalOutputPort::SetPatch(int Bank, int Patch, int Channel)
{
    if (!IsDataByte(Bank) || !IsDataByte(Patch) || !IsChannel(Channel))
        return;
    const auto ch = static_cast<std::size_t>(Channel);
    const auto status = static_cast<uint8_t>(StatusProgramChange + Channel);
    bool bankSent = false;
    if (Bank != Banks[ch]) {
        if (const TInstrument* definition = DefinitionFor(DeviceId)) {
            Banks[ch] = static_cast<uint8_t>(Bank);
            bankSent = true;
            const TBankChangeRec& rec = definition->BankChangeRec;
            if (rec.Method() == TBankChangeRec::MethodController) {
                Send(static_cast<uint8_t>(StatusControlChange + Channel), rec.ControllerNumber() & 0x7F,
                    static_cast<uint8_t>(Bank));
            } else if (rec.Method() == TBankChangeRec::MethodProgramTable && Bank < 8) {
                // Here the bank is itself chosen by a program change, taken from a table for banks
                // 0 to 7. The patch's own program change must come after it.
                Send(status, rec.ProgramForBank(Bank) & 0x7F, 0);
            }
        }
    }
    // After a bank change the program is sent even when its number is the same, because the same
    // number now names a sound in another bank.
    if (!bankSent && Programs[ch] == Patch)
        return;
    Programs[ch] = static_cast<uint8_t>(Patch);
    Send(status, static_cast<uint8_t>(Patch), 0);
}

void TPhysicalOutputPort::ResetControllers()
{
    for (std::size_t ch = 0; ch < Controllers.size(); ++ch) {
        for (std::size_t cc = 0; cc < Controllers[ch].size(); ++cc) {
            if (Controllers[ch][cc] == DefaultControllerValues[cc])
                continue;
            Send(static_cast<uint8_t>(StatusControlChange + ch), static_cast<uint8_t>(cc),
                static_cast<uint8_t>(DefaultControllerValues[cc]));
            // Recorded after sending, so if the send throws, the old value stays and a later reset
            // tries this controller again.
            Controllers[ch][cc] = DefaultControllerValues[cc];
        }
    }
}

TMidiOutputPort::TMidiOutputPort() = default;

TMidiOutputPort::~TMidiOutputPort()
{
    try {
        SetActive(false);
    } catch (...) {
        // A device that fails while closing must not take the program down with it.
    }
}

int32_t TMidiOutputPort::PortId() const
{
    std::lock_guard lock(PortLock());
    return FPortId;
}

// An active port leaves its old device before joining the new one. If the new device can't be
// opened, the exception leaves the port inactive with the new id already stored.
void TMidiOutputPort::SetPortId(int32_t Value)
{
    std::lock_guard lock(PortLock());
    if (Value == FPortId)
        return;
    const bool wasActive = Physical != nullptr;
    SetActive(false);
    FPortId = Value;
    SetActive(wasActive);
}

bool TMidiOutputPort::Active() const
{
    std::lock_guard lock(PortLock());
    return Physical != nullptr;
}

void TMidiOutputPort::SetActive(bool Value)
{
    std::lock_guard lock(PortLock());
    if (Value == (Physical != nullptr))
        return;
    if (!Value) {
        Deactivate();
        return;
    }
    // A device that is already open is shared, not opened a second time.
    for (const auto& physical : PhysicalPorts().List) {
        if (physical && physical->DeviceId == FPortId) {
            physical->AddClient(*this);
            return;
        }
    }
    TPhysicalOutputPort::Create(FPortId, *this);
}

void TMidiOutputPort::Deactivate()
{
    AllNotesOff();
    ResetControllers();
    if (Physical)
        Physical->RemoveClient(*this);
    Physical = nullptr;
}

uintptr_t TMidiOutputPort::GetHandle() const
{
    std::lock_guard lock(PortLock());
    return Physical ? reinterpret_cast<uintptr_t>(Physical->Handle.get()) : 0;
}

// Drops anything but channel messages. For status 0x93, the kind is 0x90 and the channel 3.
void TMidiOutputPort::OutEvent(const TMidiEventBytes& EventBytes)
{
    const uint8_t status = EventBytes.Status;
    if (status < StatusNoteOff || status >= StatusSysex)
        return;
    const uint8_t kind = status & 0xF0;
    const bool twoDataBytes = MidiDataByteCount[kind >> 4] == 2;
    // A data byte above 127 would be read as a status by the device and would index past the
    // note and controller tables here.
    if (EventBytes.Data1 > 127 || (twoDataBytes && EventBytes.Data2 > 127))
        return;
    const uint8_t data2 = twoDataBytes ? EventBytes.Data2 : 0;

    std::lock_guard lock(PortLock());
    if (!Physical)
        return;
    Physical->Send(status, EventBytes.Data1, data2);
    const std::size_t ch = status & 0x0F;
    // Data1 is at most 127, so the index is valid for every kind, but only note messages change
    // the count.
    int32_t& count = NoteCounts[ch][EventBytes.Data1];
    switch (kind) {
    case StatusNoteOn:
        if (data2 != 0) {
            ++count;
            break;
        }
        // A note-on with velocity 0 is a note-off in MIDI, so it lowers the count.
        [[fallthrough]];
    case StatusNoteOff:
        // An unmatched note-off is still sent, but the count stays at 0.
        if (count > 0)
            --count;
        break;
    case StatusControlChange:
        Physical->Controllers[ch][EventBytes.Data1] = data2;
        break;
    case StatusProgramChange:
        Physical->Programs[ch] = EventBytes.Data1;
        break;
    default:
        break;
    }
}

void TMidiOutputPort::NoteOn(int Channel, int Note, int Velocity)
{
    // The check comes before the addition: channel 16 would turn 0x90 into 0xA0, a different
    // message.
    if (!IsChannel(Channel) || !IsDataByte(Note) || !IsDataByte(Velocity))
        return;
    OutEvent({static_cast<uint8_t>(StatusNoteOn + Channel), static_cast<uint8_t>(Note),
        static_cast<uint8_t>(Velocity)});
}

void TMidiOutputPort::NoteOff(int Channel, int Note, int Velocity)
{
    if (!IsChannel(Channel) || !IsDataByte(Note) || !IsDataByte(Velocity))
        return;
    OutEvent({static_cast<uint8_t>(StatusNoteOff + Channel), static_cast<uint8_t>(Note),
        static_cast<uint8_t>(Velocity)});
}

void TMidiOutputPort::SetPatch(int Bank, int Patch, int Channel)
{
    std::lock_guard lock(PortLock());
    if (Physical)
        Physical->SetPatch(Bank, Patch, Channel);
}

void TMidiOutputPort::PreloadPrograms(std::span<const TMidiProgram> Programs)
{
    std::lock_guard lock(PortLock());
    if (Physical)
        Physical->Handle->PreloadPrograms(Programs);
}

std::vector<TMidiProgram> TMidiOutputPort::PreloadedPrograms() const
{
    std::lock_guard lock(PortLock());
    return Physical ? Physical->Handle->PreloadedPrograms() : std::vector<TMidiProgram>{};
}

void TMidiOutputPort::AllNotesOff()
{
    std::lock_guard lock(PortLock());
    // Counts belong to this port, so notes held by other ports on the device keep sounding.
    // Without a device, the counts are just cleared.
    for (std::size_t ch = 0; ch < NoteCounts.size(); ++ch) {
        for (std::size_t note = 0; note < NoteCounts[ch].size(); ++note) {
            // Each note-on gets its own note-off: a note started twice is switched off twice.
            for (int32_t n = NoteCounts[ch][note]; Physical && n > 0; --n)
                Physical->Send(static_cast<uint8_t>(StatusNoteOff + ch), static_cast<uint8_t>(note), 0);
            NoteCounts[ch][note] = 0;
        }
    }
    if (!Physical)
        return;
    // Controller 64 is the sustain pedal, which would hold notes after their note-offs. OutEvent
    // also records the new value.
    for (std::size_t ch = 0; ch < 16; ++ch) {
        if (Physical->Controllers[ch][64] != DefaultControllerValues[64])
            OutEvent({static_cast<uint8_t>(StatusControlChange + ch), 64, 0});
    }
}

void TMidiOutputPort::ResetControllers()
{
    std::lock_guard lock(PortLock());
    if (Physical)
        Physical->ResetControllers();
}

void TMidiOutputPort::DriverMessage(uint32_t, uintptr_t, uintptr_t) { }

int32_t TMidiOutputPort::NoteCount(int Channel, int Note) const
{
    if (!IsChannel(Channel) || !IsDataByte(Note))
        return 0;
    std::lock_guard lock(PortLock());
    return NoteCounts[static_cast<std::size_t>(Channel)][static_cast<std::size_t>(Note)];
}

std::vector<int32_t> OpenOutputDeviceIds()
{
    std::lock_guard lock(PortLock());
    std::vector<int32_t> ids;
    for (const auto& physical : PhysicalPorts().List)
        if (physical)
            ids.push_back(physical->DeviceId);
    return ids;
}
