#pragma once
// The interface's build output, compressed with Brotli and compiled into the program.
// The table itself is generated at build time (see outils/empaqueter_actifs.cpp).
#include <cstdint>
#include <span>
#include <string_view>

namespace korvel {

struct EntreeActif {
    std::string_view cle;  // path in the build output, beginning with "/"
    std::span<const std::uint8_t> donneesBrotli;
};

// Exact lookup through the perfect hash generated with gperf; nullptr when absent.
const EntreeActif* chercherEntreeActif(std::string_view cle);

// Every entry, for the checks that walk the whole table.
std::span<const EntreeActif> toutesLesEntreesActifs();

}  // namespace korvel
