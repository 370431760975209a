#pragma once

#include <cstdint>

// Byte-wide I/O ports, as a port-access driver offers them.
class TPortBus {
public:
    virtual ~TPortBus() = default;
    // Returns a word whose low byte is the byte read from the port.
    virtual uint16_t Inp32(uint16_t port) = 0;
    // Writes the low byte of data to the port.
    virtual void Out32(uint16_t port, uint16_t data) = 0;
};
