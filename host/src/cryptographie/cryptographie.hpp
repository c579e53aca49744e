#pragma once
// The few cryptographic operations the host needs, from the system's own library: OpenSSL on
// Linux, BCrypt on Windows (host/platform/<os>/cryptographie_*.cpp). Nothing else calls either.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvel {

using EmpreinteSha256 = std::array<std::uint8_t, 32>;

// Throws std::runtime_error only if the system library itself fails, which nothing can mend.
EmpreinteSha256 sha256(std::string_view octets);

// Fills the buffer from the system's secure random source; false if it could not.
bool octetsAleatoiresSysteme(std::span<std::uint8_t> tampon);

// Equality whose time does not depend on where the texts first differ (secrets, PIN digests).
bool egauxEnTempsConstant(std::string_view a, std::string_view b);

std::string enHexadecimal(std::span<const std::uint8_t> octets);
std::string enBase64(std::span<const std::uint8_t> octets);

}  // namespace korvel
