#pragma once

// A controller with something to show in every register the models read,
// for the live model suites and the screenshots:
//   holding 2 to 8 (version, clock)    101, 2026, 12, 26, 9, 30, 15
//   holding 26, 27, 28 (port stations) 1, 2, 3
//   holding 42, 43 (AO values)         2500, -200;  44, 45 (AO ranges) 1, 0
//   holding 80 to 95 (network)         192.168.1.99, 255.255.255.0, 192.168.1.255, 192.168.1.1
//   holding 101, 102, 103 (ports)      19200,EVEN; 9600,NONE; 115200,ODD
//   holding 56 + k (outputs)           500 * k, k = 0 to 7
//   holding 104, 105, 112, 117 (modes) 0x0A05, 0x8001, 0x00A5, 0x0005
//   holding 106, 107 (thermocouple types, after the mode words) 0x4321, 0x8765
//   discrete inputs on                 0, 3, 7, 9, 12, 17, 21, 30
//   coils on                           1, 4, 9, 14, 23
//   input register i                   1000 * (i mod 8) - 1500 + i

#include "ModbusTestSlave.h"

inline void fillSampleController(ModbusTestSlave& slave)
{
    const std::uint16_t clock[] = {101, 2026, 12, 26, 9, 30, 15};
    for (int k = 0; k < 7; ++k)
        slave.setHoldingRegister(2 + k, clock[k]);
    const std::uint16_t network[] = {192, 168, 1, 99, 255, 255, 255, 0, 192, 168, 1, 255, 192, 168, 1, 1};
    for (int k = 0; k < 16; ++k)
        slave.setHoldingRegister(80 + k, network[k]);
    for (int port = 1; port <= 3; ++port)
        slave.setHoldingRegister(25 + port, static_cast<std::uint16_t>(port));
    slave.setHoldingRegister(101, 0xD007);
    slave.setHoldingRegister(102, 0x1006);
    slave.setHoldingRegister(103, 0x900A);
    slave.setHoldingRegister(42, 2500);
    slave.setHoldingRegister(43, 0xFF38);
    slave.setHoldingRegister(44, 1);
    for (int k = 0; k < 8; ++k)
        slave.setHoldingRegister(56 + k, static_cast<std::uint16_t>(500 * k));
    // Mode words: some channels on voltage, the others on current.
    slave.setHoldingRegister(104, 0x0A05);
    slave.setHoldingRegister(105, 0x8001);
    // Thermocouple types, four bits a channel, after the mode words.
    slave.setHoldingRegister(106, 0x4321);
    slave.setHoldingRegister(107, 0x8765);
    slave.setHoldingRegister(112, 0x00A5);
    slave.setHoldingRegister(117, 0x0005);
    for (int i : {0, 3, 7, 9, 12, 17, 21, 30})
        slave.setDiscreteInput(i, true);
    for (int i : {1, 4, 9, 14, 23})
        slave.setCoil(i, true);
    for (int i = 0; i < 40; ++i)
        slave.setInputRegister(i, static_cast<std::uint16_t>(1000 * (i % 8) - 1500 + i));
}
