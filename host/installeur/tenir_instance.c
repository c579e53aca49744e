/* Stands in for a running program in the installer's journey: holds the program's one-instance
   mutex for the given number of milliseconds, as the program does while its window is open.
   It creates the file "tenu" in the given folder once it holds it, and "libere" just before it
   lets it go. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static void marquer(const char* dossier, const char* nom) {
    char chemin[MAX_PATH];
    snprintf(chemin, sizeof chemin, "%s\\%s", dossier, nom);
    FILE* fichier = fopen(chemin, "w");
    if (fichier) fclose(fichier);
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HANDLE verrou = CreateMutexW(NULL, TRUE, L"Local\\com.korvel.scenarel.instance");
    if (!verrou) return 1;
    marquer(argv[2], "tenu");
    Sleep((DWORD)atoi(argv[1]));
    marquer(argv[2], "libere");
    CloseHandle(verrou);
    return 0;
}
