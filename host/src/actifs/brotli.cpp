/*
 * Inflates a Brotli stream held in memory, growing the output string one block at a time.
 */
#include "actifs/brotli.hpp"

#include <brotli/decode.h>

#include <memory>

namespace korvel {

namespace {
constexpr std::size_t kTailleBloc = 64 * 1024;
}

std::optional<std::string> decompresserBrotli(std::span<const std::uint8_t> compresse) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> etat(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!etat) return std::nullopt;

    std::string sortie;
    std::size_t disponible = compresse.size();
    const std::uint8_t* entree = compresse.data();
    for (;;) {
        const std::size_t deja = sortie.size();
        // resize may move the buffer, so the write cursor is worked out again from deja on each
        // turn.
        sortie.resize(deja + kTailleBloc);
        std::size_t libre = kTailleBloc;
        auto* curseur = reinterpret_cast<std::uint8_t*>(sortie.data() + deja);
        const auto resultat =
            BrotliDecoderDecompressStream(etat.get(), &disponible, &entree, &libre, &curseur, nullptr);
        // Drops the unused tail: with 10000 bytes left free, 55536 of the 65536 are kept.
        sortie.resize(deja + kTailleBloc - libre);
        if (resultat == BROTLI_DECODER_RESULT_SUCCESS) return sortie;
        // All the input was given at once, so a request for more means a truncated stream.
        if (resultat != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
    }
}

}  // namespace korvel
