/*
 * Extends a content security policy with the hashes of injected scripts, or returns it unchanged
 * when there are none.
 */
#include "actifs/politique_securite.hpp"

#include "cryptographie/cryptographie.hpp"

namespace korvel {

namespace {

// From "default-src 'self' data:; img-src x" this takes "'self' data:". Without a semicolon it
// takes the rest.
std::string_view sourcesParDefaut(std::string_view directives) {
    constexpr std::string_view kDefaut = "default-src ";
    const auto debut = directives.find(kDefaut);
    if (debut == std::string_view::npos) return "'self'";
    auto sources = directives.substr(debut + kDefaut.size());
    return sources.substr(0, sources.find(';'));
}

}  // namespace

std::string sourceHachageScript(std::string_view script) {
    return "'sha256-" + enBase64(sha256(script)) + "'";
}

std::string politiqueSecuriteEntete(std::string_view directives, std::span<const std::string> hachagesScripts) {
    std::string politique(directives);
    if (hachagesScripts.empty()) return politique;
    politique += "; script-src ";
    // A script-src replaces default-src for scripts, so its sources must be repeated.
    politique += sourcesParDefaut(directives);
    for (const auto& hachage : hachagesScripts) politique += " " + hachage;
    return politique;
}

}  // namespace korvel
