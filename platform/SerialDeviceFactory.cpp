/*
 * Chooses the factory that makes serial devices. A static one turns a port number into a
 * PosixSerialDevice at SerialPortPath's path. An installed factory, when not null, takes its place
 * until nullptr is installed.
 */
#include "platform/SerialDeviceFactory.h"

#include "platform/PosixSerialDevice.h"
#include "platform/SerialPortPath.h"

namespace platform {

namespace {

class PosixSerialDevices : public SerialDeviceFactory {
public:
    std::unique_ptr<SerialDevice> CreateSerialDevice(int portNumber) override {
        return std::make_unique<PosixSerialDevice>(SerialPortPath(portNumber));
    }
};

PosixSerialDevices posixDevices;
SerialDeviceFactory* installedFactory = nullptr;

}  // namespace

SerialDeviceFactory& SerialDevices() {
    return installedFactory ? *installedFactory : posixDevices;
}

void InstallSerialDevices(SerialDeviceFactory* factory) {
    installedFactory = factory;
}

}  // namespace platform
