#pragma once
// The five module tables: the only tables a team member's change may touch.
#include <algorithm>
#include <array>
#include <string_view>

namespace korvel {

inline constexpr std::array<std::string_view, 5> kTablesModules = {
    "creations_pieces_theatre", "repetitions_troupe_theatre", "representations_tournees_theatre",
    "costumes_decors_regie", "tresorerie_scenarel"};

inline bool estTableModule(std::string_view table) {
    return std::find(kTablesModules.begin(), kTablesModules.end(), table) != kTablesModules.end();
}

}  // namespace korvel
