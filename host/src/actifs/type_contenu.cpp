/*
 * Picks a media type in two stages: the lower-cased extension is looked up in a small table, and
 * only a name without a known extension is judged by its content. The content stage tests binary
 * signatures first, then markup and JSON openings, and ends on a plain text or binary guess, so
 * there is an answer for every input. No state is kept between calls.
 */
#include "actifs/type_contenu.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "commun/texte_utf8.hpp"

namespace korvel {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kParExtension{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"ico", "image/x-icon"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain; charset=utf-8"},
    {"pdf", "application/pdf"},
    {"wasm", "application/wasm"},
}};

std::string typeDepuisContenu(std::string_view contenu) {
    const auto debut = contenu.find_first_not_of(" \t\r\n");
    // Markup is compared on at most 64 lower-cased bytes after leading white space, so a blank
    // line followed by "<!DOCTYPE HTML>" still matches.
    const std::string tete =
        enMinusculesAscii(contenu.substr(debut == std::string_view::npos ? contenu.size() : debut, 64));
    if (contenu.starts_with("\x89PNG\r\n\x1a\n")) return "image/png";
    // The explicit length is needed: built from the bare literal, the view would end at the first
    // zero byte, and an empty prefix matches everything.
    if (contenu.starts_with(std::string_view("\0\0\1\0", 4))) return "image/x-icon";
    if (contenu.starts_with("\xff\xd8\xff")) return "image/jpeg";
    if (contenu.starts_with("%PDF-")) return "application/pdf";
    if (tete.starts_with("<!doctype html") || tete.starts_with("<html")) return "text/html; charset=utf-8";
    if (tete.starts_with("<svg") || (tete.starts_with("<?xml") && contenu.find("<svg") != std::string_view::npos))
        return "image/svg+xml";
    if (tete.starts_with("{") || tete.starts_with("[")) return "application/json";
    // Bytes from 0x80 up pass, so accented UTF-8 counts as text; empty content passes too and
    // becomes text/plain.
    const bool texte = std::all_of(contenu.begin(), contenu.begin() + std::min<std::size_t>(contenu.size(), 512),
                                   [](unsigned char c) { return c >= 0x20 || c == '\n' || c == '\r' || c == '\t'; });
    return texte ? "text/plain; charset=utf-8" : "application/octet-stream";
}

}  // namespace

std::string typeContenu(std::string_view chemin, std::string_view contenu) {
    // Only the last path segment is searched for a dot: in "/v1.2/notice" the dot belongs to the
    // folder, so the content decides.
    const auto nom = chemin.substr(chemin.rfind('/') == std::string_view::npos ? 0 : chemin.rfind('/') + 1);
    const auto point = nom.rfind('.');
    if (point != std::string_view::npos) {
        const std::string extension = enMinusculesAscii(nom.substr(point + 1));
        for (const auto& [ext, type] : kParExtension)
            if (ext == extension) return std::string(type);
    }
    return typeDepuisContenu(contenu);
}

bool estTypeHtml(std::string_view type) {
    return type.starts_with("text/html");
}

}  // namespace korvel
