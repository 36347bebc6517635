/*
 * Tests cmcComm against a real pseudo-terminal whose slave is named to port 9 through MERROW_COM9,
 * while the test reads and writes the master end to see what crosses the line. The tests check
 * that Open puts the line in raw mode with the speed and framing asked for, and that Close
 * restores the saved flags and speed. They check that a second open of the same port is refused,
 * that settings a pty cannot carry fail the open, and that closing the master reads as a port
 * error. They also check that a missing device or one that is not a terminal does not open, and
 * that the input wake is armed only while nothing waits.
 */
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/cmcComm.h"
#include "tests/support/VirtualTime.h"

namespace {

constexpr int kPort = 9;

// A pseudo-terminal whose slave is port 9. The test keeps its own slave descriptor, opened
// before the port takes the device exclusively, to look at the line settings.
class cmcCommPtyTest : public ::testing::Test {
protected:
    // Skips rather than fails where the system cannot hand out a pty.
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            GTEST_SKIP() << "no pseudo-terminals here";
        }
        path_ = ptsname(master_);
        slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        // original_ is kept so that the Close check can compare the restored settings with the
        // line as it was before the port touched it.
        ASSERT_EQ(tcgetattr(slave_, &original_), 0);
        // Must be set before any Open on kPort, since this is how port 9 finds the pty.
        setenv("MERROW_COM9", path_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("MERROW_COM9");
        // Either descriptor may already be -1, because the hang-up tests close the master
        // themselves.
        if (slave_ >= 0) {
            close(slave_);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    termios Line() const {
        termios line{};
        tcgetattr(slave_, &line);
        return line;
    }
    // Polls the master in 100 ms slices until count bytes arrive or 5 s pass, and returns what it
    // got, possibly fewer, so a lost byte fails the comparison instead of hanging.
    std::vector<uint8_t> ReadMaster(size_t count) const {
        std::vector<uint8_t> got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd wanted{master_, POLLIN, 0};
            if (poll(&wanted, 1, 100) > 0) {
                uint8_t buffer[256];
                ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    got.insert(got.end(), buffer, buffer + n);
                }
            }
        }
        return got;
    }
    // port.Read does not wait, so this loop retries, sleeping 5 ms after each empty read, up to
    // the same 5 s deadline.
    std::vector<uint8_t> ReadPort(cmcComm& port, size_t count) const {
        std::vector<uint8_t> got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            uint8_t buffer[256];
            int n = port.Read(buffer, sizeof buffer);
            got.insert(got.end(), buffer, buffer + n);
            if (n == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return got;
    }

    testsupport::VirtualTime time;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    termios original_{};
};

// Bytes a cooked line would eat or change: XON, XOFF, CR, LF, ^C, ^D, ^Z, DEL, NUL, 0xFF.
const std::vector<uint8_t> kAwkward = {0x11, 0x13, 0x0D, 0x0A, 0x03, 0x04,
                                       0x1A, 0x7F, 0x00, 0xFF, 0x55, 0xAA};

TEST_F(cmcCommPtyTest, RoundTripOverARawLine) {
    cmcComm port;
    ASSERT_EQ(port.Open(kPort, "38400,N,8,1"), 1);
    termios line = Line();
    EXPECT_EQ(cfgetospeed(&line), B38400);
    EXPECT_EQ(cfgetispeed(&line), B38400);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (CSTOPB | PARENB), 0u);
    // Raw mode has no line editing, echo or signal characters, so bytes such as ^C and DEL reach
    // the program unchanged.
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    // With VMIN and VTIME at 0, a read returns at once with whatever is there, which ReadPort's
    // retry loop relies on.
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);

    port.Write(kAwkward.data(), static_cast<int>(kAwkward.size()));
    // All 12 awkward bytes arrive unchanged and in order only because output processing and flow
    // control are off.
    EXPECT_EQ(ReadMaster(kAwkward.size()), kAwkward);
    EXPECT_EQ(port.HasError(), 0);
    EXPECT_EQ(port.GetPendingOut(), 0);

    ASSERT_EQ(write(master_, kAwkward.data(), kAwkward.size()),
              static_cast<ssize_t>(kAwkward.size()));
    EXPECT_EQ(ReadPort(port, kAwkward.size()), kAwkward);
    // ReadPort took all 12 bytes, so nothing is left queued.
    EXPECT_EQ(port.GetInQueue(), 0);

    // A pty has no modem-control lines; the loader's handshake still goes through.
    EXPECT_EQ(port.SetDtrControl(1), 1);
    EXPECT_EQ(port.SetRtsControl(0), 1);
    EXPECT_EQ(port.SetBitRate(19200), 1);
    line = Line();
    EXPECT_EQ(cfgetospeed(&line), B19200);
    // 12345 is not a speed termios offers, so the setter returns 0.
    EXPECT_EQ(port.SetBitRate(12345), 0);

    // Close puts back what Open found: the flags and speed match original_, taken before the port
    // opened.
    port.Close();
    line = Line();
    EXPECT_EQ(line.c_lflag, original_.c_lflag);
    EXPECT_EQ(line.c_iflag, original_.c_iflag);
    EXPECT_EQ(cfgetospeed(&line), cfgetospeed(&original_));
}

TEST_F(cmcCommPtyTest, ThePortIsExclusive) {
    cmcComm first;
    cmcComm second;
    ASSERT_EQ(first.Open(kPort, "9600,N,8,1"), 1);
    // The port holds the device exclusively, so the second object is refused until the first
    // closes.
    EXPECT_EQ(second.Open(kPort, "9600,N,8,1"), 0);
    first.Close();
    EXPECT_EQ(second.Open(kPort, "9600,N,8,1"), 1);
}

TEST_F(cmcCommPtyTest, SettingsTheLineCannotTakeFailTheOpen) {
    cmcComm port;
    // A pty carries 8 data bits only; 4 no termios line takes, 1.5 stop bits need 5 data bits.
    for (const char* text :
         {"9600,N,4,1", "9600,N,7,1", "9600,N,5,1.5", "9600,N,8,1.5", "12345,N,8,1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(port.Open(kPort, text), 0);
        // Each refused text leaves the port closed rather than half open.
        EXPECT_FALSE(port.IsOpen());
    }
    // A pty does take two stop bits, which shows as CSTOPB.
    ASSERT_EQ(port.Open(kPort, "9600,N,8,2"), 1);
    termios line = Line();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_NE(line.c_cflag & CSTOPB, 0u);
}

// Closing the far end hangs the line up, as unplugging an adapter does.
TEST_F(cmcCommPtyTest, AHungUpLineIsAPortError) {
    cmcComm port;
    ASSERT_EQ(port.Open(kPort, "38400,N,8,1"), 1);
    uint8_t byte = 0;
    // An empty line returns 0 bytes at once, with no error.
    EXPECT_EQ(port.Read(&byte, 1), 0);
    EXPECT_EQ(port.HasError(), 0) << "an empty line is no error";
    // Closing the master is the hang-up; master_ is set to -1 so that TearDown does not close it
    // again.
    close(master_);
    master_ = -1;
    // The read still yields 0 bytes, and only HasError tells the hang-up apart from an empty line.
    EXPECT_EQ(port.Read(&byte, 1), 0);
    EXPECT_EQ(port.HasError(), 1);
}

TEST(cmcCommDevice, AMissingDeviceDoesNotOpen) {
    testsupport::VirtualTime time;
    setenv("MERROW_COM8", "/nonexistent/tty", 1);
    cmcComm port;
    EXPECT_EQ(port.Open(8, "9600,N,8,1"), 0);
    // /dev/null exists but is not a terminal, so it cannot take line settings and the open still
    // returns 0.
    setenv("MERROW_COM8", "/dev/null", 1);
    EXPECT_EQ(port.Open(8, "9600,N,8,1"), 0);
    // Unset so that later tests do not find port 8 mapped.
    unsetenv("MERROW_COM8");
}

// The descriptor watch as an event loop gives it, counting its arms.
class CountingWatches : public platform::TimerBackend {
public:
    explicit CountingWatches(platform::TimerBackend& timers) : timers_(timers) {}
    // Timers pass through to the virtual scheduler; only input watches are intercepted.
    std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> onTick) override {
        return timers_.CreateTimer(std::move(onTick));
    }
    // The callback is dropped, because this test only counts arms and never fires the wake.
    std::unique_ptr<platform::InputWatch> WatchInput(int fd, std::function<void()>) override {
        watchedFd = fd;
        return std::make_unique<Watch>(arms);
    }

    int watchedFd = -1;
    int arms = 0;

private:
    struct Watch : platform::InputWatch {
        explicit Watch(int& count) : arms(count) {}
        void Arm() override { ++arms; }
        int& arms;
    };
    platform::TimerBackend& timers_;
};

// The port watches its device's descriptor and arms only while nothing waits: neither bytes
// unread nor a hung-up line, which reads as ready for good and would wake its owner in a loop.
TEST_F(cmcCommPtyTest, TheInputWakeIsArmedOnlyWhileNothingWaits) {
    CountingWatches watches(time.scheduler);
    // Installed before the port opens, so the watch that Open creates comes from this backend.
    testsupport::ScopedTimers installed(&watches);
    cmcComm port;
    port.SetInputWake([] {});
    ASSERT_EQ(port.Open(kPort, "38400,N,8,1"), 1);
    EXPECT_GE(watches.watchedFd, 0);
    port.ArmInputWake();
    EXPECT_EQ(watches.arms, 1);

    // One byte from the far end; the loop then waits for it to reach the port's input queue.
    ASSERT_EQ(write(master_, "x", 1), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (port.GetInQueue() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(port.GetInQueue(), 1);
    port.ArmInputWake();
    EXPECT_EQ(watches.arms, 1) << "a byte waits unread";
    EXPECT_EQ(ReadPort(port, 1).size(), 1u);
    port.ArmInputWake();
    // Once the byte is read, the queue is empty and arming counts again, making 2.
    EXPECT_EQ(watches.arms, 2);

    // A hung-up descriptor would read as ready for good, so arming is skipped and the count stays
    // at 2.
    close(master_);
    master_ = -1;
    port.ArmInputWake();
    EXPECT_EQ(watches.arms, 2) << "the line hung up";
}

}  // namespace
