#pragma once
#include <string>
#include <string_view>

namespace korvel {

// Media type of a served file: from its extension, else guessed from its first bytes.
std::string typeContenu(std::string_view chemin, std::string_view contenu);

bool estTypeHtml(std::string_view type);

}  // namespace korvel
