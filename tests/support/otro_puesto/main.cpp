// Another workstation on the same database, as a program of its own: its locks are its
// own, as those of a second computer on a shared folder would be. The tests drive it
// line by line (tests/support/otro_puesto.h). Its argument is the database's path; each
// line read is a statement, "espera <ms>" for the busy wait (none at first) or "dormir
// <ms>" to stay idle that long (holding whatever it holds). Each
// answer is one line: "ok" and the first value of the first row, if any; "ocupada" when
// another holds the database; "error" and the engine's words otherwise.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

std::string ejecutar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr);
    std::string valor;
    bool primera = true;
    while (rc == SQLITE_OK && st) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (primera && sqlite3_column_count(st) > 0) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                valor = t ? reinterpret_cast<const char*>(t) : "";
            }
            primera = false;
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
            break;
        }
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) return valor.empty() ? "ok" : "ok " + valor;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return "ocupada";
    return std::string("error ") + sqlite3_errmsg(db);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cout << "error " << sqlite3_errmsg(db) << std::endl;
        return 1;
    }
    sqlite3_extended_result_codes(db, 1);
    std::string linea;
    while (std::getline(std::cin, linea)) {
        if (linea.rfind("espera ", 0) == 0) {
            sqlite3_busy_timeout(db, std::atoi(linea.c_str() + 7));
            std::cout << "ok" << std::endl;
        } else if (linea.rfind("dormir ", 0) == 0) {
            sqlite3_sleep(std::atoi(linea.c_str() + 7));
            std::cout << "ok" << std::endl;
        } else {
            std::cout << ejecutar(db, linea) << std::endl;
        }
    }
    sqlite3_close(db);
    return 0;
}
