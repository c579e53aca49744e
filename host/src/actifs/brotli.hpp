#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvel {

// Decompresses a whole Brotli stream; nothing when the stream is damaged or truncated.
std::optional<std::string> decompresserBrotli(std::span<const std::uint8_t> compresse);

}  // namespace korvel
