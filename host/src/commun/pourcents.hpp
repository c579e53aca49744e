#pragma once
#include <string>
#include <string_view>

namespace korvel {

enum class PlusDansUrl { Garde, Espace };

// Percent-escapes become bytes; an invalid escape is kept as it is. Query strings also read "+"
// as a space; paths served from the asset table do not.
std::string decoderPourcents(std::string_view texte, PlusDansUrl plus = PlusDansUrl::Garde);

}  // namespace korvel
