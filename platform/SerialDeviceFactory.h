#pragma once

#include <memory>

#include "platform/SerialDevice.h"

namespace platform {

// Makes the device behind a port number. The programs use the termios devices; tests
// install a fake line.
class SerialDeviceFactory {
public:
    virtual ~SerialDeviceFactory() = default;
    virtual std::unique_ptr<SerialDevice> CreateSerialDevice(int portNumber) = 0;
};

// The factory in force: termios devices unless another is installed.
SerialDeviceFactory& SerialDevices();
// Installs a factory (not owned); nullptr restores the termios devices.
void InstallSerialDevices(SerialDeviceFactory* factory);

}  // namespace platform
