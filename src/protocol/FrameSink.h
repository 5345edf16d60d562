#pragma once
// Where the senders hand each board frame: the main window's frame writer in the console,
// a recorder in tests.
#include <cstdint>
#include <functional>

namespace protocol {

using FrameSink = std::function<void(uint8_t board, uint16_t command, const uint8_t *data, uint16_t length)>;

} // namespace protocol
