#pragma once
// Whole messages over a connected stream socket, with an optional deadline.
#include <chrono>
#include <optional>

#include "message.h"

namespace com::wire {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// TooBig: a message above the cap, refused before anything is written.
enum class IoStatus { Ok, Closed, TimedOut, Bad, TooBig };

IoStatus send(int fd, const Message& m, Deadline deadline);
IoStatus receive(int fd, Message& out, Deadline deadline);

}  // namespace com::wire
