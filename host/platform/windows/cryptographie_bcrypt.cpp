#include <windows.h>
// windows.h first: bcrypt.h uses its types.
#include <bcrypt.h>

#include <climits>
#include <stdexcept>

#include "cryptographie/cryptographie.hpp"

namespace korvel {

namespace {

// Opened once for the whole program: an algorithm handle may be shared by every thread.
BCRYPT_ALG_HANDLE algorithmeSha256() {
    static const BCRYPT_ALG_HANDLE algorithme = [] {
        BCRYPT_ALG_HANDLE ouvert = nullptr;
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&ouvert, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            throw std::runtime_error("calcul SHA-256 impossible : algorithme absent du système");
        return ouvert;
    }();
    return algorithme;
}

}  // namespace

EmpreinteSha256 sha256(std::string_view octets) {
    if (octets.size() > ULONG_MAX) throw std::runtime_error("calcul SHA-256 impossible : données trop grandes");
    EmpreinteSha256 empreinte{};
    const NTSTATUS statut =
        BCryptHash(algorithmeSha256(), nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(octets.data())),
                   static_cast<ULONG>(octets.size()), empreinte.data(), static_cast<ULONG>(empreinte.size()));
    if (!BCRYPT_SUCCESS(statut)) throw std::runtime_error("calcul SHA-256 impossible");
    return empreinte;
}

bool octetsAleatoiresSysteme(std::span<std::uint8_t> tampon) {
    if (tampon.empty()) return true;  // BCrypt refuses an empty buffer
    return tampon.size() <= ULONG_MAX &&
           BCRYPT_SUCCESS(BCryptGenRandom(nullptr, tampon.data(), static_cast<ULONG>(tampon.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

}  // namespace korvel
