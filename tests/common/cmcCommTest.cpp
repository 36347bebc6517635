/*
 * Tests cmcComm over FakeSerialLine and VirtualTime, so the test sees every device call and drives
 * every timer tick. The cases cover how Open reads the settings text, refusing bad text before the
 * device is touched, and refused opens. They cover the write path, where the device gets at most
 * 1,024 bytes at a time and a timer task hands over the next chunk once the output queue empties.
 * They also check that errors stick until Close, that Close and destruction stop the task and drop
 * queued output, and how the input wake is armed and disarmed.
 */
#include "common/cmcComm.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/support/FakeSerialLine.h"
#include "tests/support/VirtualTime.h"

namespace {

using Side = testsupport::FakeSerialLine::Side;

class cmcCommTest : public ::testing::Test {
protected:
    testsupport::VirtualTime time;
    testsupport::FakeSerialLine line;
    cmcComm port;

    std::vector<uint8_t> Counting(int n) {
        // Bytes count 0, 1, 2 and wrap at 256, so reordering or loss shows in the comparison.
        std::vector<uint8_t> bytes(static_cast<size_t>(n));
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        return bytes;
    }
    // The writes the device took, as (time, size).
    std::vector<std::pair<uint32_t, int>> Chunks() const {
        // Byte records with the same virtual time form one chunk; for example, 1,024 bytes at 0 ms
        // and then 1,024 at 270 ms give {0,1024} and {270,1024}.
        std::vector<std::pair<uint32_t, int>> chunks;
        for (const auto& record : line.bytes) {
            if (chunks.empty() || chunks.back().first != record.time) {
                chunks.push_back({record.time, 0});
            }
            ++chunks.back().second;
        }
        return chunks;
    }
};

TEST_F(cmcCommTest, OpenTakesTheSettingsText) {
    struct Case {
        const char* text;
        uint32_t rate;
        bool parityCheck;
        int dataBits;
        int stopBits;
        uint32_t msPerByte;
    };
    // Data bits are held to 4..8 (3 gives 4, 9 gives 8), and stop bits "1" gives 0, "1.5" gives 1,
    // "2" gives 2, while empty or unreadable gives 0. msPerByte halves as the rate doubles: 20 at
    // 4800, 10 at 9600, 5 at 19200 and 2 at 38400.
    const Case cases[] = {
        {"38400,N,8,1", 38400, false, 8, 0, 2}, {"9600,N,8,1", 9600, false, 8, 0, 10},
        {"9600,M,3,1.5", 9600, true, 4, 1, 10}, {"9600,o,9,2", 9600, true, 8, 2, 10},
        {"19200,E,7,x", 19200, false, 7, 0, 5}, {"4800,,5,", 4800, false, 5, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(port.Open(3, c.text), 1);
        EXPECT_EQ(line.LastPortNumber(), 3);
        const platform::SerialSettings& s = line.Settings(Side::Program);
        EXPECT_EQ(s.bitRate, c.rate);
        EXPECT_EQ(s.parityCheck, c.parityCheck);
        EXPECT_EQ(s.dataBits, c.dataBits);
        EXPECT_EQ(s.stopBits, c.stopBits);
        EXPECT_EQ(s.writeMsPerByte, c.msPerByte);
        // Every open carries the fixed write constant, DTR 0 and RTS 1, whatever the text.
        EXPECT_EQ(s.writeConstantMs, cmcComm::kWriteConstantMs);
        EXPECT_EQ(s.dtrControl, 0);
        EXPECT_EQ(s.rtsControl, 1);
        // Closed each round, since Open on an open port is refused.
        port.Close();
    }
}

TEST_F(cmcCommTest, OpenRefusesATextItCannotUseBeforeTouchingTheDevice) {
    // Each text fails in parsing: empty, a rate that is not a number, zero, negative, only three
    // fields, and two rates too large to accept.
    for (const char* text : {"", "fast,N,8,1", "0,N,8,1", "-9600,N,8,1", "9600,N,8",
                             "99999999999,N,8,1", "3000000000,N,8,1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(port.Open(1, text), 0);
        EXPECT_FALSE(port.IsOpen());
    }
    // Port number 0 and no lines show that the device was never opened.
    EXPECT_EQ(line.LastPortNumber(), 0);
    EXPECT_TRUE(line.lines.empty());
}

TEST_F(cmcCommTest, OpenOnAnOpenPortKeepsItAsItWas) {
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // The second Open fails without closing or resetting the first, so port 1 at 9600 stays.
    EXPECT_EQ(port.Open(2, "38400,N,8,1"), 0);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetPortNumber(), 1);
    EXPECT_EQ(line.Settings(Side::Program).bitRate, 9600u);
    EXPECT_EQ(line.LastPortNumber(), 1);
}

TEST_F(cmcCommTest, OpenFailsAndStaysClosedWhenTheDeviceRefuses) {
    line.RefuseOpen(Side::Program, true);
    EXPECT_EQ(port.Open(1, "9600,N,8,1"), 0);
    EXPECT_FALSE(port.IsOpen());
    line.RefuseOpen(Side::Program, false);
    // After a refused settings call the device side is left closed as well, not open with old
    // settings.
    line.RefuseSettings(Side::Program, true);
    EXPECT_EQ(port.Open(1, "9600,N,8,1"), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(line.IsOpen(Side::Program));
}

TEST_F(cmcCommTest, WriteDrainsInChunksEachAfterTheOutputQueueEmptied) {
    ASSERT_EQ(port.Open(1, "38400,N,8,1"), 1);
    ASSERT_TRUE(line.Peer().Open());
    std::vector<uint8_t> data = Counting(3000);
    EXPECT_EQ(port.Write(data.data(), 3000), 0);
    // Only the first 1,024-byte chunk is handed to the device now, yet all 3,000 bytes count as
    // pending until the device has sent them.
    EXPECT_EQ(port.GetOutQueue(), 1024);
    EXPECT_EQ(port.GetPendingOut(), 3000);

    // 1,024 bytes at 38,400 bit/s take 266.7 ms; the task looks every 10 ms.
    time.Advance(260);
    // 260 ms at 38,400 bit/s with 10 bits a byte moves 998 bytes, so 3000 - 998 = 2002 are still
    // pending.
    EXPECT_EQ(port.GetPendingOut(), 3000 - 998);
    ASSERT_TRUE(time.RunUntil([&] { return port.GetPendingOut() == 0; }, 2000));
    using Chunk = std::pair<uint32_t, int>;
    // Each 1,024-byte chunk needs 266.7 ms, and the 10 ms task sees the empty queue at the next
    // tick, so chunks go at 0, 270 and 540 ms; the last is 3000 - 2048 = 952 bytes.
    EXPECT_EQ(Chunks(), (std::vector<Chunk>{{0, 1024}, {270, 1024}, {540, 952}}));
    // Once everything is sent, the task's timer is disabled.
    EXPECT_EQ(time.scheduler.EnabledTimers(), 0);

    std::vector<uint8_t> received(3000);
    EXPECT_EQ(line.Peer().Read(received.data(), 3000), 3000);
    EXPECT_EQ(received, data);
}

TEST_F(cmcCommTest, AStalledOutputQueueHoldsBackTheRest) {
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // The fake device stops draining, so the second chunk is never handed over.
    line.StallDrain(Side::Program, true);
    std::vector<uint8_t> data = Counting(1500);
    port.Write(data.data(), 1500);
    time.Advance(5000);
    EXPECT_EQ(line.bytes.size(), 1024u);
    EXPECT_EQ(port.GetPendingOut(), 1500);
    // Out space is 1,024 minus every pending byte, so it goes negative (1024 - 1500 = -476) while
    // more is queued than fits.
    EXPECT_EQ(port.GetOutSpace(), 1024 - 1500);
    line.StallDrain(Side::Program, false);
    ASSERT_TRUE(time.RunUntil([&] { return port.GetPendingOut() == 0; }, 5000));
    EXPECT_EQ(line.Written(Side::Program), data);
    EXPECT_EQ(port.GetOutSpace(), 1024);
}

TEST_F(cmcCommTest, AShortWriteKeepsTheErrorUntilClose) {
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // The device takes only 100 of the next write's bytes.
    line.ShortenNextWrite(Side::Program, 100);
    std::vector<uint8_t> data = Counting(500);
    port.Write(data.data(), 500);
    // The short write is flagged at once, inside Write.
    EXPECT_EQ(port.HasError(), 1);
    time.Advance(1000);
    EXPECT_EQ(line.bytes.size(), 100u);
    EXPECT_EQ(port.HasError(), 1);
    // The buffer keeps every byte of the failed chunk.
    EXPECT_EQ(port.GetPendingOut(), 500);
    // No retry follows: the task stops with 100 bytes sent and 500 still counted as pending.
    EXPECT_EQ(time.scheduler.EnabledTimers(), 0);
    port.Close();
    // Close clears both the error and the pending bytes.
    EXPECT_EQ(port.HasError(), 0);
    EXPECT_EQ(port.GetPendingOut(), 0);
}

TEST_F(cmcCommTest, CloseDropsQueuedOutputAndStopsTheTask) {
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    std::vector<uint8_t> data = Counting(3000);
    port.Write(data.data(), 3000);
    port.Close();
    time.Advance(5000);
    // The first chunk was with the device before Close, and the other 1,976 bytes were dropped.
    EXPECT_EQ(line.bytes.size(), 1024u);
    EXPECT_EQ(time.scheduler.EnabledTimers(), 0);
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // A reopen starts with nothing pending.
    EXPECT_EQ(port.GetPendingOut(), 0);
}

TEST_F(cmcCommTest, DestroyedWhileSendingLeavesNoTaskBehind) {
    auto sending = std::make_unique<cmcComm>();
    ASSERT_EQ(sending->Open(1, "9600,N,8,1"), 1);
    std::vector<uint8_t> data = Counting(3000);
    sending->Write(data.data(), 3000);
    // Destroying the port while it still has chunks to send must stop its timer and close the
    // device.
    sending.reset();
    time.Advance(100);
    EXPECT_EQ(time.scheduler.EnabledTimers(), 0);
    EXPECT_FALSE(line.IsOpen(Side::Program));
}

TEST_F(cmcCommTest, AClosedPortDoesNothing) {
    uint8_t bytes[4] = {1, 2, 3, 4};
    // On a port that was never opened, every call returns 0 and touches no device, including the
    // output-space figure.
    EXPECT_EQ(port.Write(bytes, 4), 0);
    EXPECT_EQ(port.Read(bytes, 4), 0);
    EXPECT_EQ(port.GetInQueue(), 0);
    EXPECT_EQ(port.GetOutQueue(), 0);
    EXPECT_EQ(port.GetPendingOut(), 0);
    EXPECT_EQ(port.GetOutSpace(), 0);
    EXPECT_EQ(port.ApplySettings(), 0);
    EXPECT_EQ(line.LastPortNumber(), 0);
    EXPECT_TRUE(line.bytes.empty());
}

TEST_F(cmcCommTest, ReadTakesWhatWaitsWithoutWaiting) {
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    ASSERT_TRUE(line.Peer().Open());
    std::vector<uint8_t> sent = Counting(10);
    line.Peer().Write(sent.data(), 10);
    // 20 virtual ms are enough for 10 bytes at 9600 bit/s, about 1.04 ms each.
    time.Advance(20);
    EXPECT_EQ(port.GetInQueue(), 10);
    std::vector<uint8_t> buffer(100);
    // Read returns the 10 bytes waiting, though 100 were asked for.
    ASSERT_EQ(port.Read(buffer.data(), 100), 10);
    buffer.resize(10);
    EXPECT_EQ(buffer, sent);
    EXPECT_EQ(port.Read(buffer.data(), 100), 0);
}

TEST_F(cmcCommTest, LoaderSettersApplyToTheOpenPortAndHoldForLaterOpens) {
    // On a closed port the setters return 0 but keep the values, which the next Open applies.
    EXPECT_EQ(port.SetDtrControl(1), 0);
    EXPECT_EQ(port.SetRtsControl(0), 0);
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    EXPECT_TRUE(line.Dtr(Side::Program));
    EXPECT_FALSE(line.Rts(Side::Program));

    EXPECT_EQ(port.SetBitRate(19200), 1);
    EXPECT_EQ(line.Settings(Side::Program).bitRate, 19200u);
    // writeMsPerByte follows the new rate, 5 at 19,200, as in Open's table.
    EXPECT_EQ(line.Settings(Side::Program).writeMsPerByte, 5u);
    // A zero rate is refused, and 19,200 stays.
    EXPECT_EQ(port.SetBitRate(0), 0);
    EXPECT_EQ(line.Settings(Side::Program).bitRate, 19200u);
    EXPECT_EQ(port.SetRtsControl(7), 1);
    // An RTS value of 7 is accepted and reaches the device as 3; a DTR value of 4 leaves DTR off.
    EXPECT_EQ(line.Settings(Side::Program).rtsControl, 3);
    EXPECT_EQ(port.SetDtrControl(4), 1);
    EXPECT_FALSE(line.Dtr(Side::Program));

    line.RefuseSettings(Side::Program, true);
    // A setter returns 0 when the device refuses the new settings.
    EXPECT_EQ(port.SetRtsControl(1), 0);
}

TEST(cmcCommGetField, TakesTheNthCommaField) {
    // Fields count from 0; an empty field between commas is an empty string, and an index past the
    // last field is nullopt rather than empty.
    EXPECT_EQ(cmcComm::GetField("38400,N,8,1", ',', 0), "38400");
    EXPECT_EQ(cmcComm::GetField("9600,N,,1", ',', 2), "");
    EXPECT_EQ(cmcComm::GetField("9600,N,8,1", ',', 4), std::nullopt);
}

// A device that fails is not a quiet line: the flag is kept until the port closes.
TEST_F(cmcCommTest, ADeviceErrorIsKeptUntilClose) {
    uint8_t byte = 0;
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // One failed device read raises the error, and later reads keep it until Close.
    line.FailNextRead(Side::Program);
    EXPECT_EQ(port.Read(&byte, 1), 0);
    EXPECT_EQ(port.HasError(), 1);
    EXPECT_EQ(port.Read(&byte, 1), 0);
    EXPECT_EQ(port.HasError(), 1);
    port.Close();
    EXPECT_EQ(port.HasError(), 0);

    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    line.Unplug(Side::Program, true);
    // An unplugged adapter shows through a queue query as well, not only through Read.
    EXPECT_EQ(port.GetInQueue(), 0);
    EXPECT_EQ(port.HasError(), 1);
    port.Close();
    EXPECT_EQ(port.Open(1, "9600,N,8,1"), 0) << "an unplugged adapter does not open";
    line.Unplug(Side::Program, false);
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    EXPECT_EQ(port.GetOutQueue(), 0);
    EXPECT_EQ(port.HasError(), 0);
}

// The input wake fires once per arming when the peer's bytes have arrived, is not armed while
// bytes wait unread (they would wake the owner over and over), and goes with the close.
TEST_F(cmcCommTest, TheInputWakeFiresOnceAnArmingForBytesThatArrived) {
    int wakes = 0;
    port.SetInputWake([&] { ++wakes; });
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    platform::SerialDevice& peer = line.Peer();
    ASSERT_TRUE(peer.Open());
    ASSERT_TRUE(peer.Apply(line.Settings(Side::Program)));
    const uint8_t answer[] = {0xFB, 0x06};

    port.ArmInputWake();
    peer.Write(answer, 1);
    EXPECT_EQ(wakes, 0) << "nothing has arrived yet";
    // After 5 virtual ms the first byte has arrived, the wake fires once, and its arming is used
    // up.
    time.clock.SleepMs(5);
    peer.InQueue();
    EXPECT_EQ(wakes, 1);
    peer.Write(answer + 1, 1);
    time.clock.SleepMs(5);
    peer.InQueue();
    EXPECT_EQ(wakes, 1) << "not armed again";

    port.ArmInputWake();
    // Two bytes wait unread, so this arming is skipped.
    peer.InQueue();
    EXPECT_EQ(wakes, 1) << "bytes waiting unread do not arm it";
    uint8_t got[2];
    EXPECT_EQ(port.Read(got, 2), 2);
    port.ArmInputWake();
    // The wake is armed with an empty queue, but Close drops that arming, so the next byte wakes
    // nobody.
    port.Close();
    peer.Write(answer, 1);
    time.clock.SleepMs(5);
    peer.InQueue();
    EXPECT_EQ(wakes, 1) << "the arming went with the close";
    ASSERT_EQ(port.Open(1, "9600,N,8,1"), 1);
    // A fresh open needs its own arming, after which the count reaches 2.
    port.ArmInputWake();
    peer.Write(answer, 1);
    time.clock.SleepMs(5);
    peer.InQueue();
    EXPECT_EQ(wakes, 2) << "the next open watches again";
}

}  // namespace
