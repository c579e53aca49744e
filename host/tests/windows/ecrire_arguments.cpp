// A program for the launcher's tests: writes the arguments it received after the first, one a
// line and in UTF-8, into the file the first one names. The C runtime splits its command line,
// as it does for every Windows program the host starts.
#include <cstdio>
#include <string>

#include "platform/windows/utf16.hpp"

int wmain(int nombre, wchar_t** arguments) {
    if (nombre < 2) return 2;
    std::string texte;
    for (int i = 2; i < nombre; ++i) texte += korvel::depuisUtf16(arguments[i]) + "\n";
    // Written aside then renamed, so that the test never reads half a file.
    const std::wstring partiel = std::wstring(arguments[1]) + L".partiel";
    std::FILE* fichier = ::_wfopen(partiel.c_str(), L"wb");
    if (!fichier) return 3;
    std::fwrite(texte.data(), 1, texte.size(), fichier);
    std::fclose(fichier);
    return ::_wrename(partiel.c_str(), arguments[1]) == 0 ? 0 : 4;
}
