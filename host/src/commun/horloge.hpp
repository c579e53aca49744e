#pragma once
#include <chrono>
#include <cstdint>

namespace korvel {

// Milliseconds since 1970 UTC from the system clock; a clock set before 1970 counts as 0.
inline std::uint64_t maintenantMs() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

}  // namespace korvel
