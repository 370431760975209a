#pragma once

#include <cstdint>

namespace dorvela {

// Byte-wide I/O ports, as a port-access driver offers them.
class PortBus {
public:
    virtual ~PortBus() = default;
    // Returns a word whose low byte is the byte read from the port.
    virtual uint16_t inp32(uint16_t port) = 0;
    // Writes the low byte of data to the port.
    virtual void out32(uint16_t port, uint16_t data) = 0;
};

} // namespace dorvela
