#pragma once
#include <span>
#include <string>
#include <string_view>

namespace korvel {

// "'sha256-…'" source of a script that the window injects into the page.
std::string sourceHachageScript(std::string_view script);

// The header sent with every HTML page: the build's directives plus a script-src that repeats
// default-src and allows the injected scripts by hash (the page itself has no inline script).
std::string politiqueSecuriteEntete(std::string_view directives, std::span<const std::string> hachagesScripts);

}  // namespace korvel
