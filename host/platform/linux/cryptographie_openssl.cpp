/*
 * Computes SHA-256 digests and fills buffers with random bytes through OpenSSL; hashing throws on
 * failure, the random fill returns false.
 */
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

#include "cryptographie/cryptographie.hpp"

namespace korvel {

EmpreinteSha256 sha256(std::string_view octets) {
    EmpreinteSha256 empreinte{};
    unsigned int longueur = 0;
    if (!EVP_Digest(octets.data(), octets.size(), empreinte.data(), &longueur, EVP_sha256(), nullptr) ||
        longueur != empreinte.size())
        throw std::runtime_error("calcul SHA-256 impossible");
    return empreinte;
}

bool octetsAleatoiresSysteme(std::span<std::uint8_t> tampon) {
    // RAND_bytes takes an int length, so a span above INT_MAX is refused before the cast.
    return tampon.size() <= INT_MAX && RAND_bytes(tampon.data(), static_cast<int>(tampon.size())) == 1;
}

}  // namespace korvel
