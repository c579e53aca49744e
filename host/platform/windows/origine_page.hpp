#pragma once
// The one origin the application's page runs on in the Windows window, and the test every
// address from the web view goes through before the host trusts or serves it.
#include <string>
#include <string_view>

namespace korvel {

// It keys every user's database: it never changes once released. An https origin is a secure
// context (IndexedDB, crypto.subtle) served by the runtime's documented route for local content
// (a resource filter), and a host under ".invalid" never resolves, so a request the filter did not
// catch reaches no server anywhere.
inline constexpr std::wstring_view kOriginePage = L"https://app.korvel.invalid";

// The path of an address on the page's origin, without its query or fragment ("/" for the origin
// itself); empty when the address belongs to anything else.
std::string cheminSurOrigine(std::wstring_view adresse);

}  // namespace korvel
