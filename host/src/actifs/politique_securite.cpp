/*
 * Builds the Content-Security-Policy text and the hash sources that let injected scripts through
 * it.
 */
#include "actifs/politique_securite.hpp"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

namespace korvel {

namespace {

std::string_view sourcesParDefaut(std::string_view directives) {
    constexpr std::string_view kDefaut = "default-src ";
    const auto debut = directives.find(kDefaut);
    if (debut == std::string_view::npos) return "'self'";
    auto sources = directives.substr(debut + kDefaut.size());
    // "default-src 'self' data:; img-src *" gives "'self' data:"; without a ';' the rest of the
    // text is taken.
    return sources.substr(0, sources.find(';'));
}

}  // namespace

std::string sourceHachageScript(std::string_view script) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> empreinte{};
    SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), empreinte.data());
    // 32 digest bytes give 4 * 11 = 44 characters, plus the final NUL that EVP_EncodeBlock writes
    // but does not count.
    std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> base64{};
    const int longueur = EVP_EncodeBlock(base64.data(), empreinte.data(), empreinte.size());
    return "'sha256-" + std::string(reinterpret_cast<const char*>(base64.data()), longueur) + "'";
}

std::string politiqueSecuriteEntete(std::string_view directives, std::span<const std::string> hachagesScripts) {
    std::string politique(directives);
    if (hachagesScripts.empty()) return politique;
    // A script-src replaces default-src for scripts, so the default sources have to be repeated or
    // the page's own script files would be blocked.
    politique += "; script-src ";
    politique += sourcesParDefaut(directives);
    for (const auto& hachage : hachagesScripts) politique += " " + hachage;
    return politique;
}

}  // namespace korvel
